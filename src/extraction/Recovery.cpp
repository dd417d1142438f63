/*
 * Carries unsaved work from one session to the next through two files in one folder. One function
 * writes the matrix and the subtitles, each only if changed and not empty; the other loads them
 * back into the state and marks them unsaved again. The presence of the files is the only signal
 * between the two.
 */
#include "extraction/Recovery.h"

#include "core/AtomicFile.h"
#include "document/PelkinFormatReader.h"
#include "document/SaveAs.h"
#include "matrix/MatrixFile.h"

namespace pelkin {

void WriteRecoveryFiles(const PelkinState& state, const std::filesystem::path& folder)
{
    std::error_code made;
    std::filesystem::create_directories(folder, made);
    if (state.Matrix.Modified && state.Matrix.Count > 0)
        WriteMatrixFile(state.Matrix, folder / RecoveryMatrixName);
    if (state.Document.TextNotSaved && state.Document.List.Count() > 0) {
        // RebuildText changes the document it is called on and the state is const, so a separate
        // document takes the list and the options.
        SubtitleDocument kept;
        kept.List = state.Document.List;
        kept.Options = state.Document.Options;
        kept.RebuildText();
        WriteDocumentFile(kept, folder / RecoverySubtitlesName);
    }
}

void OfferRecoveryFiles(PelkinState& state, const std::filesystem::path& folder, MessagePort& messages)
{
    const std::filesystem::path matrixFile = folder / RecoveryMatrixName;
    const std::filesystem::path subtitlesFile = folder / RecoverySubtitlesName;
    std::error_code error;
    const bool matrixKept = std::filesystem::exists(matrixFile, error);
    const bool subtitlesKept = std::filesystem::exists(subtitlesFile, error);
    if (!matrixKept && !subtitlesKept)
        return;
    const bool open
        = messages.Ask(MessageKind::Confirmation, MessageButtons::YesNo, RecoveryQuestionText) == MessageAnswer::Yes;
    try {
        if (open && matrixKept) {
            state.Matrix = ReadMatrixFile(matrixFile);
            // Without name and stamp the matrix is not tied to the recovery file, which is deleted
            // below; Modified lets WriteRecoveryFiles keep it again.
            state.Matrix.FileName.clear();
            state.Matrix.Stamp.reset();
            state.Matrix.Modified = true;
        }
        if (open && subtitlesKept) {
            state.Document.List.Clear();
            ReadPelkinRecords(state.Document, ReadWholeFile(subtitlesFile, MaxPelkinFileBytes), messages);
            state.Document.RebuildText();
            state.Document.TextNotSaved = true;
        }
    } catch (const FileError& failure) {
        messages.Ask(MessageKind::Warning, MessageButtons::Ok, failure.what());
    }
    // Either file may be missing here; the overload with an error code does not throw.
    std::filesystem::remove(matrixFile, error);
    std::filesystem::remove(subtitlesFile, error);
}

} // namespace pelkin
