#include "cli/DocumentFiles.h"

#include "cli/ArgumentChecks.h"
#include "core/AtomicFile.h"
#include "document/PelkinFormatReader.h"
#include "document/SaveAs.h"

#include <ostream>

namespace pelkin {

void OpenDocumentFile(SubtitleDocument& document, const std::filesystem::path& file, TerminalMessagePort& messages,
    std::ostream& err, const std::string& prefix)
{
    const std::string bytes = ReadWholeFile(file, MaxPelkinFileBytes);
    const int before = messages.Notices;
    document.SetDocumentName(file.string());
    ReadPelkinRecords(document, bytes, messages);
    document.RebuildText();
    document.TextNotSaved = false;
    if (messages.Notices > before)
        err << prefix << file.string() << ": " << messages.Notices - before << " records could not be read\n";
}

void SaveDocumentFile(SubtitleDocument& document, const std::filesystem::path& file)
{
    WriteFileAtomically(file, DocumentFileBytes(document));
    document.TextNotSaved = false;
    document.SetDocumentName(file.string());
}

SubtitleFormat FormatArgument(const std::string& text)
{
    return ChoiceArgument(text, "--format", {"plk", "sub"}) == "sub" ? SubtitleFormat::SubViewer
                                                                     : SubtitleFormat::Pelkin;
}

TextEncoding EncodingArgument(const std::string& text)
{
    return ChoiceArgument(text, "--encoding", {"utf-8", "windows-1252"}) == "utf-8" ? TextEncoding::Utf8
                                                                                    : TextEncoding::Windows1252;
}

} // namespace pelkin
