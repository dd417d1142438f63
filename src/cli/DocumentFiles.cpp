/*
 * Moves a subtitle document between a file and memory for the document commands, and translates
 * their format, encoding and markup options into the document's own types. Opening reads the
 * bytes, fills the document, builds its text and then reports what went wrong on the error stream.
 * Saving writes the text and then marks it as saved.
 */
#include "cli/DocumentFiles.h"

#include "cli/ArgumentChecks.h"
#include "core/AtomicFile.h"
#include "document/DocumentTexts.h"
#include "document/SaveAs.h"
#include "extraction/RunTexts.h"

#include <ostream>

namespace pelkin {

PelkinReadResult OpenDocumentFile(SubtitleDocument& document, const std::filesystem::path& file,
    TerminalMessagePort& messages, std::ostream& err, const std::string& prefix)
{
    const std::string bytes = ReadWholeFile(file, MaxPelkinFileBytes);
    document.SetDocumentName(file.string());
    const PelkinReadResult result = ReadPelkinRecords(document, bytes, messages);
    document.RebuildText();
    // Cleared after the records are in and the text is built, so that loading does not count as an
    // unsaved change.
    document.TextNotSaved = false;
    // An empty file is let through as an empty document. The exception comes before the counts
    // below, so a file that gave nothing is reported by this one line.
    if (result.Subtitles == 0 && !bytes.empty())
        throw FileError(file.string() + ": no subtitle could be read; nothing written");
    if (result.FailedRecords > 0)
        err << prefix << file.string() << ": " << Counted(static_cast<int64_t>(result.FailedRecords), "record")
            << " could not be read\n";
    if (result.LostCharacters > 0)
        err << prefix << file.string() << ": " << LostCharactersText(result.LostCharacters) << "\n";
    if (result.EndingBeforeStart > 0)
        err << prefix << file.string() << ": " << result.EndingBeforeStart
            << (result.EndingBeforeStart == 1 ? " subtitle ends before it starts" : " subtitles end before they start")
            << "; kept\n";
    return result;
}

void SaveDocumentFile(SubtitleDocument& document, const std::filesystem::path& file)
{
    // If the write throws, the two lines below are skipped: the document still counts as unsaved
    // and keeps its previous name.
    WriteDocumentFile(document, file);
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

void SetMarkupOptions(OutputOptions& options, const ParsedArguments& arguments)
{
    // The flags are negative and the options positive, so without a flag italics and position are
    // kept.
    options.Italics = !arguments.Has(NoItalicsFlag.Long);
    options.ScreenPosition = !arguments.Has(NoPositionFlag.Long);
}

} // namespace pelkin
