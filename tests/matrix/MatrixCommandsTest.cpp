/*
 * Runs the matrix commands (save, save as, confirm, new and open) against scripted dialogs and
 * messages and real files in a scratch folder. A test queues the answers a user would give, calls
 * a command, and then compares the recorded questions, the files on disk, the matrix and what the
 * editor and the file box were told. The queues must be filled before the call, in the order the
 * questions come. An empty answer queue afterwards shows that no expected question was left out.
 * Commands that are refused, cancelled or fail must leave the matrix and the existing files as
 * they were.
 */
#include "matrix/MatrixCommands.h"

#include "core/AtomicFile.h"
#include "matrix/MatrixFile.h"
#include "matrix/MatrixTestKit.h"
#include "matrix/MatrixTexts.h"

#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <string>

namespace pelkin {
namespace {

void PutFile(const std::filesystem::path& path, const std::string& bytes)
{
    // Binary mode keeps the bytes as given on each platform. The stream is a temporary, so the
    // file is flushed and closed at the end of this statement and can be read back at once.
    std::ofstream(path, std::ios::binary) << bytes;
}

std::string FileBytes(const std::filesystem::path& path)
{
    return ReadWholeFile(path, MaxMatrixFileSize);
}

// The ports of one test, the folder state the program keeps for the matrix dialogs and a scratch folder.
struct MatrixCommandsTest : testing::Test {
    // These four must be declared before Ports, which is built from them: members are initialised
    // in order of declaration. The tests script and inspect them here while the commands reach
    // them through Ports.
    test::ScriptedMessages Messages;
    test::ScriptedDialogs Dialogs;
    test::RecordingEditor Editor;
    test::RecordingFileBox FileBox;
    MatrixPorts Ports {Messages, Dialogs, Editor, FileBox};
    MatrixDialogFolder Folder {"program-folder"};
    test::TempFolder Scratch;

    void ExpectAsked(std::size_t index, MessageButtons buttons, const std::string& text)
    {
        // A failed ASSERT leaves only this helper, which is enough to keep the lines below from
        // indexing past the recorded messages; the calling test goes on.
        ASSERT_LT(index, Messages.Asked.size());
        EXPECT_EQ(Messages.Asked[index].Kind, MessageKind::Warning);
        EXPECT_EQ(Messages.Asked[index].Buttons, buttons);
        EXPECT_EQ(Messages.Asked[index].Text, text);
    }
};

TEST_F(MatrixCommandsTest, SaveAsAsksForAFileAndWritesIt)
{
    CharMatrix matrix = test::SampleMatrix(3);
    const auto path = Scratch / "dvd.sum";
    Dialogs.Answers = {path};

    EXPECT_EQ(SaveMatrixAs(matrix, Folder, Ports), SaveOutcome::Saved);

    ASSERT_EQ(Dialogs.Saved.size(), 1u);
    const FileDialogRequest& request = Dialogs.Saved[0];
    EXPECT_EQ(request.Title, "Save current Character Matrix File");
    EXPECT_EQ(request.Filter, "Pelkin Charater Matrix (*.sum)|*.sum");
    EXPECT_EQ(request.DefaultExtension, "sum");
    // The request still has the folder from before the save; only the chosen file moves the
    // remembered folder to the scratch one.
    EXPECT_EQ(request.StartFolder, "program-folder");
    EXPECT_EQ(Folder.Folder, Scratch.Path);
    EXPECT_EQ(matrix.FileName, path);
    EXPECT_FALSE(matrix.Modified);
    EXPECT_EQ(FileBox.Shown, (std::vector<std::string> {"dvd.sum"}));
    EXPECT_EQ(FileBytes(path), MatrixFileBytes(matrix));
    EXPECT_TRUE(Messages.Asked.empty());
}

TEST_F(MatrixCommandsTest, SaveAsAsksBeforeReplacingAFileAndNoKeepsIt)
{
    CharMatrix matrix = test::SampleMatrix(2);
    matrix.FileName = "kept.sum";
    const auto path = Scratch / "old.sum";
    PutFile(path, "old");
    Dialogs.Answers = {path, path};
    // One dialog answer and one message answer for each of the two calls below: the first call
    // declines to replace the file, the second agrees.
    Messages.Answers = {MessageAnswer::No, MessageAnswer::Yes};

    EXPECT_EQ(SaveMatrixAs(matrix, Folder, Ports), SaveOutcome::NotSaved);
    ExpectAsked(0, MessageButtons::YesNo, "File old.sum already exist ! Replace ?");
    EXPECT_EQ(FileBytes(path), "old");
    // Declining changes none of the state either: the old name, the remembered folder and the
    // modified flag stay, so the matrix still counts as unsaved.
    EXPECT_EQ(matrix.FileName, "kept.sum");
    EXPECT_EQ(Folder.Folder, "program-folder");
    EXPECT_TRUE(matrix.Modified);

    EXPECT_EQ(SaveMatrixAs(matrix, Folder, Ports), SaveOutcome::Saved);
    EXPECT_EQ(FileBytes(path), MatrixFileBytes(matrix));
}

TEST_F(MatrixCommandsTest, AnEmptyMatrixIsNeverWrittenNorIsADialogShown)
{
    CharMatrix matrix;
    // This marks the matrix as modified while Count stays 0, which shows that emptiness is judged
    // by the entries and not by the description or the flag.
    matrix.SetDescription("only a description");
    Messages.Answers = {MessageAnswer::Ok, MessageAnswer::Ok};

    EXPECT_EQ(SaveMatrix(matrix, Folder, Ports), SaveOutcome::NotSaved);
    EXPECT_EQ(SaveMatrixAs(matrix, Folder, Ports), SaveOutcome::NotSaved);

    ExpectAsked(0, MessageButtons::Ok, "The Character Matrix is Empty !");
    ExpectAsked(1, MessageButtons::Ok, "The Character Matrix is Empty !");
    EXPECT_TRUE(Dialogs.Saved.empty());
    EXPECT_TRUE(matrix.Modified);
}

TEST_F(MatrixCommandsTest, SaveWritesToAnExistingFileAndOtherwiseAsksForOne)
{
    CharMatrix matrix = test::SampleMatrix(2);
    const auto path = Scratch / "dvd.sum";
    PutFile(path, "old");
    matrix.FileName = path;
    // The stamp has to be taken after the file is written. With the stamp matching the file on
    // disk, SaveMatrix overwrites it without a question or a dialog.
    matrix.Stamp = StampOf(path); // As it was read.
    EXPECT_EQ(SaveMatrix(matrix, Folder, Ports), SaveOutcome::Saved);
    EXPECT_EQ(FileBytes(path), MatrixFileBytes(matrix));
    EXPECT_TRUE(Dialogs.Saved.empty());

    std::filesystem::remove(path); // Deleted since it was loaded: the dialog comes.
    // The save above cleared the flag; it is set again to show that cancelling the dialog leaves
    // it set.
    matrix.Modified = true;
    Dialogs.Answers = {std::nullopt};
    EXPECT_EQ(SaveMatrix(matrix, Folder, Ports), SaveOutcome::NotSaved);
    EXPECT_EQ(Dialogs.Saved.size(), 1u);
    EXPECT_TRUE(matrix.Modified);
}

// Two runs teaching one matrix: the one that saves last must not throw away the glyphs the other saved.
TEST_F(MatrixCommandsTest, AFileWrittenByAnotherProgramSinceItWasReadIsKeptAndTheMatrixGoesBesideIt)
{
    const auto path = Scratch / "dvd.sum";
    WriteMatrixFile(test::SampleMatrix(2), path);
    // Reading has to come between the two writes: the matrix then belongs to the two-entry file,
    // while the disk holds the three-entry one by the time it is saved.
    CharMatrix matrix = ReadMatrixFile(path);
    WriteMatrixFile(test::SampleMatrix(3), path); // The other run saves first.
    // With the first numbered name in use, the save has to go on to the next one, dvd.2.sum.
    PutFile(Scratch / "dvd.1.sum", "taken");
    matrix.Modified = true;
    Messages.Answers = {MessageAnswer::Ok};
    EXPECT_EQ(SaveMatrix(matrix, Folder, Ports), SaveOutcome::Saved);
    // The counts tell the two apart: 3 entries in the file left alone, 2 in the one written beside
    // it.
    EXPECT_EQ(ReadMatrixFile(path).Count, 3);
    EXPECT_EQ(ReadMatrixFile(Scratch / "dvd.2.sum").Count, 2);
    EXPECT_EQ(matrix.FileName, Scratch / "dvd.2.sum");
    EXPECT_FALSE(matrix.Modified);
    ExpectAsked(0, MessageButtons::Ok, MatrixSavedBesideText("dvd.sum", "dvd.2.sum"));
    EXPECT_EQ(FileBox.Shown.back(), "dvd.2.sum");

    // Saved again with nothing in between: the file it went to is its own now.
    EXPECT_EQ(SaveMatrix(matrix, Folder, Ports), SaveOutcome::Saved);
    // No answer is queued for this second save. It must go straight to dvd.2.sum, neither asking
    // again nor moving on to another number.
    EXPECT_EQ(matrix.FileName, Scratch / "dvd.2.sum");
    EXPECT_EQ(Messages.Asked.size(), 1u);
}

TEST_F(MatrixCommandsTest, AFailedSaveKeepsTheTargetReportsTheSystemAndLeavesTheMatrixAsItWas)
{
    CharMatrix matrix = test::SampleMatrix(2);
    matrix.FileName = "earlier.sum";
    const CharMatrix before = matrix;
    const auto occupied = Scratch / "occupied.sum"; // A folder in the way: the rename over it fails.
    // The inner folder makes the target a directory that is not empty, so a rename cannot replace
    // it.
    std::filesystem::create_directories(occupied / "inside");
    const auto missing = Scratch / "no-such-folder" / "dvd.sum";
    for (const auto& target : {occupied, missing}) {
        SCOPED_TRACE(target.string());
        Messages.Asked.clear();
        Dialogs.Answers = {target};
        Messages.Answers = {MessageAnswer::Ok};
        // Only the occupied name exists, so only there is the question about replacing asked,
        // ahead of the failure report. For the missing folder the report is the sole message.
        if (target == occupied)
            Messages.Answers.push_front(MessageAnswer::Yes); // Replace it.

        EXPECT_EQ(SaveMatrixAs(matrix, Folder, Ports), SaveOutcome::Failed);

        ASSERT_FALSE(Messages.Asked.empty());
        const test::AskedMessage& report = Messages.Asked.back();
        EXPECT_EQ(report.Kind, MessageKind::Warning);
        EXPECT_EQ(report.Buttons, MessageButtons::Ok);
        // The full path and a colon come before the system's reason. The reason itself is not
        // compared, as it differs between the two failures.
        EXPECT_NE(report.Text.find(target.string() + ": "), std::string::npos) << report.Text;
        EXPECT_TRUE(Messages.Answers.empty());
        EXPECT_EQ(matrix, before);
        EXPECT_TRUE(FileBox.Shown.empty());
    }
    // The folder in the way keeps its content, and a save does not create a missing parent folder.
    EXPECT_TRUE(std::filesystem::is_directory(occupied / "inside"));
    EXPECT_FALSE(std::filesystem::exists(missing.parent_path()));
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(Scratch.Path), {}), 1); // No temporary left.
}

// One run of ConfirmMatrixSaved. Allowed is its return value, whether the caller may go on;
// StillModified is the flag afterwards. The two are separate: after a No the caller may go on
// although the changes are unsaved.
struct ConfirmCase {
    const char* Name;
    bool Modified;
    std::vector<MessageAnswer> Answers;
    std::optional<std::string> SaveTo; // What the save dialog gives; "" cancels it, nothing: no dialog expected.
    bool Allowed;
    bool StillModified;
};

TEST_F(MatrixCommandsTest, ConfirmMatrixSavedLetsTheCallerGoOnUnlessCancelledOrTheSaveFailed)
{
    // A folder that is not empty under the name the last case chooses, so that its save fails
    // after the user agreed to replace it.
    std::filesystem::create_directories(Scratch / "blocked.sum" / "inside");
    // Cancelling the question stops the caller, but cancelling the save dialog after a Yes does
    // not: the result is true with the matrix still modified. The failing case needs three
    // answers: Yes to saving, Yes to replacing blocked.sum and Ok to the error report. The saved
    // case needs only one, because dvd.sum is not there yet when it runs.
    const ConfirmCase cases[] = {
        {"unchanged", false, {}, std::nullopt, true, false},
        {"cancel", true, {MessageAnswer::Cancel}, std::nullopt, false, true},
        {"no", true, {MessageAnswer::No}, std::nullopt, true, true},
        {"yes and saved", true, {MessageAnswer::Yes}, "dvd.sum", true, false},
        {"yes and the dialog cancelled", true, {MessageAnswer::Yes}, "", true, true},
        {"yes and the save failed", true, {MessageAnswer::Yes, MessageAnswer::Yes, MessageAnswer::Ok}, "blocked.sum",
            false, true},
    };
    for (const ConfirmCase& c : cases) {
        SCOPED_TRACE(c.Name);
        Messages.Asked.clear();
        Dialogs.Saved.clear();
        // The sample has no file name, so a Yes leads to the save dialog and not straight to a
        // file. That is also why the expected question has two spaces where the name would stand.
        CharMatrix matrix = test::SampleMatrix(2);
        matrix.Modified = c.Modified;
        Messages.Answers.assign(c.Answers.begin(), c.Answers.end());
        if (c.SaveTo)
            Dialogs.Answers = {c.SaveTo->empty() ? std::nullopt : std::optional(Scratch / *c.SaveTo)};

        EXPECT_EQ(ConfirmMatrixSaved(matrix, Folder, Ports), c.Allowed);

        EXPECT_EQ(matrix.Modified, c.StillModified);
        EXPECT_EQ(Dialogs.Saved.size(), c.SaveTo ? 1u : 0u);
        // Together with the expected first question this shows that each scripted answer was used,
        // so the error report in the failing case did come.
        EXPECT_TRUE(Messages.Answers.empty());
        if (c.Modified)
            ExpectAsked(
                0, MessageButtons::YesNoCancel, "Character Matrix  have been modified.\rDo you want to save it ?");
        else
            EXPECT_TRUE(Messages.Asked.empty());
    }
}

TEST_F(MatrixCommandsTest, ConfirmMatrixSavedNamesTheFileWithoutItsFolder)
{
    CharMatrix matrix = test::SampleMatrix(1);
    // The file need not exist: Cancel ends the command before anything is written, and the
    // question uses just the last part of the path.
    matrix.FileName = Scratch / "movie.sum";
    Messages.Answers = {MessageAnswer::Cancel};
    EXPECT_FALSE(ConfirmMatrixSaved(matrix, Folder, Ports));
    ExpectAsked(
        0, MessageButtons::YesNoCancel, "Character Matrix movie.sum have been modified.\rDo you want to save it ?");
}

TEST_F(MatrixCommandsTest, NewMatrixEmptiesTheMatrixOnlyWhenAllowed)
{
    CharMatrix matrix = test::SampleMatrix(2);
    matrix.FileName = "dvd.sum";
    const CharMatrix before = matrix;
    // The sample counts as modified, so each of the two calls asks first: Cancel for the one that
    // must do nothing, No for the one that drops the changes.
    Messages.Answers = {MessageAnswer::Cancel, MessageAnswer::No};

    NewMatrix(matrix, Folder, Ports);
    EXPECT_EQ(matrix, before);
    EXPECT_EQ(Editor.Reloads, 0);

    NewMatrix(matrix, Folder, Ports);
    EXPECT_EQ(matrix.Count, 0);
    EXPECT_EQ(matrix.FileName, "");
    EXPECT_FALSE(matrix.Modified);
    EXPECT_EQ(Editor.Reloads, 1);
    // One text in all, so the cancelled call did not touch the box.
    EXPECT_EQ(FileBox.Shown, (std::vector<std::string> {"New File"}));
}

TEST_F(MatrixCommandsTest, OpenReplacesTheMatrixAndBothDialogsFollowTheChosenFile)
{
    const CharMatrix saved = test::SampleMatrix(4);
    const auto path = Scratch / "dvd.sum";
    WriteMatrixFile(saved, path);
    CharMatrix matrix = test::SampleMatrix(9);
    // The nine entries in memory are unsaved and No gives them up. The second call needs no
    // answer, because the matrix just read is unmodified.
    Messages.Answers = {MessageAnswer::No};
    Dialogs.Answers = {path, std::nullopt};

    OpenMatrix(matrix, Folder, Ports);

    ASSERT_EQ(Dialogs.Opened.size(), 1u);
    EXPECT_EQ(Dialogs.Opened[0].Title, "Open a previously created Character Matrix File");
    EXPECT_EQ(Dialogs.Opened[0].Filter, "Pelkin Charater Matrix (*.sum)|*.sum");
    EXPECT_EQ(Dialogs.Opened[0].StartFolder, "program-folder");
    EXPECT_EQ(matrix.Count, 4);
    EXPECT_EQ(matrix.CharAt(4), saved.CharAt(4));
    EXPECT_EQ(matrix.FileName, path);
    EXPECT_FALSE(matrix.Modified);
    EXPECT_EQ(Editor.Reloads, 1);
    EXPECT_EQ(FileBox.Shown, (std::vector<std::string> {"dvd.sum"}));

    OpenMatrix(matrix, Folder, Ports); // Cancelled: nothing happens, but the dialog started beside the file.
    EXPECT_EQ(Dialogs.Opened[1].StartFolder, Scratch.Path);
    EXPECT_EQ(Editor.Reloads, 1);
}

// Spoil damages the bytes of a valid file with three entries in one place, so that the refusal can
// be traced to that fault.
struct BadFileCase {
    const char* Name;
    std::function<void(std::string&)> Spoil;
    std::string Fault; // Expected after the file's name and ": ", or the whole message when there is no name.
};

TEST_F(MatrixCommandsTest, ABadFileIsRefusedWithAClearMessageAndTheMatrixStaysExactlyAsItWas)
{
    // The offsets follow from 23 bytes of identification, 255 of description and 2 of count, 280
    // together, then 277 per entry beginning with top, width and height. So the width of character
    // 2 is at 280 + 277 + 1. The count has its low byte first: 1 + 2 * 256 = 513. "BM" is also too
    // short for a header, yet it is reported as no matrix file, so the identification is judged
    // first; the 200-byte file still has it and gets the header message.
    const BadFileCase cases[] = {
        {"identification", [](std::string& b) { b[22] = 'E'; }, NotValidMatrixFileText},
        {"not a matrix at all", [](std::string& b) { b = "BM"; }, NotValidMatrixFileText},
        {"short header", [](std::string& b) { b.resize(200); }, "the file ends inside its header"},
        {"short last entry", [](std::string& b) { b.pop_back(); },
            "the file ends inside character 3 of the 3 it announces"},
        {"count 513", [](std::string& b) { b[278] = 1, b[279] = 2; },
            "the file announces 513 characters, where a matrix holds at most 512"},
        {"width 0", [](std::string& b) { b[280 + 277 + 1] = 0; },
            "character 2 has a width of 0 pixels, where a glyph has 1 to 45"},
        {"width 46", [](std::string& b) { b[280 + 1] = 46; },
            "character 1 has a width of 46 pixels, where a glyph has 1 to 45"},
        {"height 46", [](std::string& b) { b[280 + 2 * 277 + 2] = 46; },
            "character 3 has a height of 46 pixels, where a glyph has 1 to 45"},
    };
    CharMatrix matrix = test::SampleMatrix(5);
    matrix.FileName = Scratch / "current.sum";
    // An unmodified matrix is opened over without a question, so the single Ok of each round goes
    // to the error message.
    matrix.Modified = false;
    const CharMatrix before = matrix;
    for (const BadFileCase& c : cases) {
        SCOPED_TRACE(c.Name);
        const auto path = Scratch / "bad.sum";
        // Built anew in each round, so the damage of one case does not carry over to the next.
        std::string bytes = MatrixFileBytes(test::SampleMatrix(3));
        c.Spoil(bytes);
        PutFile(path, bytes);
        Messages.Asked.clear();
        Messages.Answers = {MessageAnswer::Ok};
        Dialogs.Answers = {path};

        OpenMatrix(matrix, Folder, Ports);

        // Only the wrong identification gives a message without a path; for the other faults the
        // path comes first.
        const std::string expected = c.Fault == NotValidMatrixFileText ? c.Fault : path.string() + ": " + c.Fault;
        ExpectAsked(0, MessageButtons::Ok, expected);
        EXPECT_EQ(matrix, before);
        EXPECT_EQ(Editor.Reloads, 0);
        EXPECT_TRUE(FileBox.Shown.empty());
    }
    Messages.Asked.clear();
    Messages.Answers = {MessageAnswer::Ok};
    // A file that is not there takes the same way out: one warning with the path and the system's
    // text, and the matrix untouched.
    Dialogs.Answers = {Scratch / "gone.sum"};
    OpenMatrix(matrix, Folder, Ports);
    ExpectAsked(0, MessageButtons::Ok, (Scratch / "gone.sum").string() + ": No such file or directory");
    EXPECT_EQ(matrix, before);
}

} // namespace
} // namespace pelkin
