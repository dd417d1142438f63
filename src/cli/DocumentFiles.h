// The subtitle files of the document commands: read as the "Open" command reads them, written as "Save as" writes
// them, through a temporary file, so that the file named is replaced only by a complete one.
#pragma once

#include "cli/ArgumentParser.h"
#include "cli/TerminalMessagePort.h"
#include "document/PelkinFormatReader.h"
#include "document/SubtitleDocument.h"

#include <filesystem>
#include <iosfwd>

namespace pelkin {

// Reads the file into the empty document and renders it in the document's format; the reader's messages go to
// messages, and how many records could not be read is said once at the end. Throws FileError when the file cannot
// be read, or when it is not empty and gave no subtitle at all.
PelkinReadResult OpenDocumentFile(SubtitleDocument& document, const std::filesystem::path& file,
    TerminalMessagePort& messages, std::ostream& err, const std::string& prefix);

// Throws FileError; the previous file is then as it was.
void SaveDocumentFile(SubtitleDocument& document, const std::filesystem::path& file);

// "plk" or "sub".
SubtitleFormat FormatArgument(const std::string& text);

// "utf-8" or "windows-1252".
TextEncoding EncodingArgument(const std::string& text);

// --no-italics and --no-position: the Pelkin text format without <i>...</i> or without {\an8}.
inline constexpr OptionFlag NoItalicsFlag {"--no-italics"};
inline constexpr OptionFlag NoPositionFlag {"--no-position"};
void SetMarkupOptions(OutputOptions& options, const ParsedArguments& arguments);

} // namespace pelkin
