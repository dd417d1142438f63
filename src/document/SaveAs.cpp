/*
 * Turns the document's rendered lines into file bytes and runs the save dialogue around them.
 * SaveAs picks the path and confirms replacement, WriteDocumentFile checks the size and writes,
 * and DocumentFileBytes supplies the content. The document is marked saved and renamed only after
 * the write returns.
 */
#include "document/SaveAs.h"

#include "core/AtomicFile.h"
#include "core/CodePage.h"
#include "document/DocumentTexts.h"
#include "document/PelkinFormatReader.h"
#include "document/PelkinFormatWriter.h"
#include "document/SubViewerWriter.h"

namespace pelkin {

namespace {

constexpr char LineEnd[] = "\r\n";

FileDialogRequest SaveDialogRequest(const SubtitleDocument& document)
{
    const bool subViewer = document.OutputFormat == SubtitleFormat::SubViewer;
    return FileDialogRequest {
        .Title = {},
        .Filter = subViewer ? SubViewerSaveFilter : PelkinSaveFilter,
        .DefaultExtension = subViewer ? SubViewerExtension : PelkinExtension,
        .ProposedName = document.ProposedSaveName(),
        .StartFolder = document.SaveFolder,
    };
}

} // namespace

std::string DocumentFileBytes(const SubtitleDocument& document)
{
    std::string bytes;
    for (const std::string_view line : document.TextLines())
        bytes.append(line).append(LineEnd);
    // The tail goes into the bytes only; the document's own lines stay without it.
    if (document.OutputFormat == SubtitleFormat::SubViewer) {
        for (const char* line : SubViewerTail)
            bytes.append(line).append(LineEnd);
    }
    return EncodeText(bytes, document.Options.Encoding);
}

void WriteDocumentFile(const SubtitleDocument& document, const std::filesystem::path& file)
{
    const std::string bytes = DocumentFileBytes(document);
    // The limit applies to encoded bytes, the same measure OpenPelkinFormat passes to
    // ReadWholeFile. The shift rounds down, so a file one byte over is reported as 16 MiB.
    if (document.OutputFormat == SubtitleFormat::Pelkin && bytes.size() > MaxPelkinFileBytes)
        throw WriteError(file.string() + ": " + std::to_string(bytes.size() >> 20)
            + " MiB of subtitles, more than the 16 MiB that a file of the Pelkin format may have to be read again");
    WriteFileAtomically(file, bytes);
}

SaveOutcome SaveAs(SubtitleDocument& document, MessagePort& messages, FileDialogPort& dialogs)
{
    if (document.TextLines().empty())
        return SaveOutcome::NotSaved;
    const std::optional<std::filesystem::path> chosen = dialogs.SaveFile(SaveDialogRequest(document));
    if (!chosen)
        return SaveOutcome::NotSaved;
    // With an error code exists does not throw; a failed check counts as no file, and no question
    // is asked.
    std::error_code ignored;
    if (std::filesystem::exists(*chosen, ignored)
        && messages.Ask(MessageKind::Warning, MessageButtons::YesNo,
               ReplaceFileText(Utf8ToWindows1252(chosen->filename().string())))
            == MessageAnswer::No)
        return SaveOutcome::NotSaved;
    // Set before writing, so the next dialogue starts in this folder even if the write fails.
    document.SaveFolder = chosen->parent_path();
    try {
        WriteDocumentFile(document, *chosen);
    } catch (const FileError& error) {
        // TextNotSaved and the document name keep their values here, so the text still counts as
        // unsaved if it did before.
        messages.Ask(MessageKind::Warning, MessageButtons::Ok, error.what());
        return SaveOutcome::Failed;
    }
    document.TextNotSaved = false;
    document.SetDocumentName(chosen->string());
    return SaveOutcome::Saved;
}

} // namespace pelkin
