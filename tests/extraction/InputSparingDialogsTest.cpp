/*
 * Both save commands run against scripted dialogs wrapped in InputSparingDialogs, which holds the
 * list of files being read and stands between the command and the user's choice.
 */
#include "extraction/InputSparingDialogs.h"

#include "core/AtomicFile.h"
#include "document/SaveAs.h"
#include "matrix/MatrixCommands.h"
#include "matrix/MatrixFile.h"
#include "matrix/MatrixTestKit.h"
#include "support/ScriptedPorts.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

namespace pelkin {
namespace {

// The subtitles' and the matrix's "Save as" while a run reads a VOB file: choosing it, or a link to it, is refused
// with a message and the dialog comes again.
TEST(InputSparingDialogs, ASaveDialogNeverGivesAVobFileOfTheRun)
{
    test::TempFolder folder;
    const auto vob = folder / "VTS_01_1.VOB";
    WriteFileAtomically(vob, "the film");
    std::filesystem::create_symlink(vob, folder / "link.vob");
    // The link is not listed, so refusing it takes more than comparing path names.
    const std::vector<std::filesystem::path> read {vob};
    for (const auto& slip : {vob, folder / "link.vob"}) {
        SCOPED_TRACE(slip.string());
        test::ScriptedMessages messages({MessageAnswer::Ok, MessageAnswer::Ok});
        // Answers are used in order: each command first gets the refused path, then a good one,
        // which also takes one Ok from the messages.
        test::ScriptedDialogs dialogs({slip, folder / "film.plk", slip, folder / "film.sum"});
        InputSparingDialogs spared(dialogs, messages, read);

        SubtitleDocument document;
        document.AppendSubtitle({"text"}, true, ZeroTimeCode, ZeroTimeCode);
        EXPECT_EQ(SaveAs(document, messages, spared), SaveOutcome::Saved);
        CharMatrix matrix = test::SampleMatrix(2);
        test::RecordingEditor editor;
        test::RecordingFileBox box;
        MatrixDialogFolder matrixFolder;
        EXPECT_EQ(SaveMatrixAs(matrix, matrixFolder, {messages, spared, editor, box}), SaveOutcome::Saved);

        // One refusal for each command, naming the path as chosen, so the link and not its target.
        EXPECT_EQ(messages.Texts(), std::vector<std::string>(2, FileBeingReadText(slip)));
        EXPECT_TRUE(std::filesystem::exists(folder / "film.plk"));
        EXPECT_EQ(ReadMatrixFile(folder / "film.sum").Count, 2);
        EXPECT_EQ(ReadWholeFile(vob, 100), "the film");
        // Left behind, these files would let the next round's checks pass without a save.
        std::filesystem::remove(folder / "film.plk");
        std::filesystem::remove(folder / "film.sum");
    }
}

} // namespace
} // namespace pelkin
