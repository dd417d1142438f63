// What the start dialog's Start decides, and the Last TimeCode its fields show.
#include "extraction/StartDialogChoices.h"

#include "DispatchFixture.h"
#include "extraction/ProgressionController.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <fstream>

namespace pelkin {
namespace {

TEST(ActionOfLine, FollowsTheRadioGroupAndGivesNoneForNoLine)
{
    EXPECT_EQ(ActionOfLine(0), RunAction::Recognise);
    EXPECT_EQ(ActionOfLine(1), RunAction::SaveBmp);
    EXPECT_EQ(ActionOfLine(2), RunAction::SaveSup);
    EXPECT_EQ(ActionOfLine(3), RunAction::OnlyShow);
    EXPECT_EQ(ActionOfLine(-1), RunAction::None);
    EXPECT_EQ(ActionOfLine(4), RunAction::None);
}

// The new value is compared with the one in force before it is stored. Showing the same time again
// must leave a running clock's offset alone, while a change of a single second is enough to ask
// for a new anchor.
TEST(ShowLastTimeCode, OnlyAValueOtherThanTheOneInForceReanchorsTheClock)
{
    ExtractionRun run;
    run.LastTimeCode = {0, 41, 7, 520};
    // Cleared by hand, so that the first check can tell a flag left alone from one that was set.
    run.Clock.Reanchor = false;
    ShowLastTimeCode(run, {0, 41, 7, 520});
    EXPECT_FALSE(run.Clock.Reanchor);
    ShowLastTimeCode(run, {0, 41, 8, 520});
    EXPECT_TRUE(run.Clock.Reanchor);
    EXPECT_EQ(run.LastTimeCode, (TimeCode {0, 41, 8, 520}));
}

// Drives the start through the fakes of the dispatch fixture: a test queues answers in F, calls
// Start, then reads the outcome, the recorded questions and State.
class StartFromDialogTest : public ::testing::Test {
protected:
    // The default names are only text to the start: no such files exist, and it still succeeds
    // with them.
    StartOutcome Start(RunAction action, std::vector<std::filesystem::path> checked = {"a.vob", "b.vob"})
    {
        return StartFromDialog(State, {F.View, F.Messages, F.FileDialogs}, action, std::move(checked));
    }
    // Counts on the two default names of Start; a test that passes a list of its own has to check
    // the files itself.
    bool Started() const { return !State.Run.Paused && State.Run.Files.size() == 2; }

    test::DispatchFixture F;
    // Bound to the state that F owns, so F must stay declared before it: members are initialised
    // in the order of declaration.
    PelkinState& State = *F.State;
};

TEST_F(StartFromDialogTest, WithoutACheckedFileWarnsAndChangesNothing)
{
    F.Messages.Answers = {MessageAnswer::Ok};
    EXPECT_EQ(Start(RunAction::SaveBmp, {}), StartOutcome::StaysOpen);
    EXPECT_EQ(F.Messages.Texts(), std::vector<std::string> {"No VOB selected !!"});
    EXPECT_EQ(F.Messages.Asked[0].Kind, MessageKind::Warning);
    // The empty list is refused before the action is stored, unlike a cancelled question, which
    // leaves the new action behind.
    EXPECT_EQ(State.Run.Action, RunAction::None);
    EXPECT_TRUE(F.FileDialogs.Asked.empty());
    EXPECT_TRUE(State.Run.Paused);
}

TEST_F(StartFromDialogTest, RecognisingAsksBeforeAddingToATextThatIsNotEmpty)
{
    EXPECT_EQ(Start(RunAction::Recognise), StartOutcome::StartedWithSubtitles); // An empty text: no question.
    EXPECT_TRUE(F.Messages.Asked.empty());
    EXPECT_TRUE(Started());

    for (const MessageAnswer answer : {MessageAnswer::Cancel, MessageAnswer::Ok}) {
        // A fixture of its own for each answer: the start above has already unpaused the member's
        // run, and an accepted one would do the same to the next round.
        test::DispatchFixture f;
        // One subtitle is enough to make the text count as not empty and so bring up the question.
        f.State->Document.AppendSubtitle({"Hello"}, true, ZeroTimeCode, ZeroTimeCode);
        f.Messages.Answers = {answer};
        const StartOutcome outcome
            = StartFromDialog(*f.State, {f.View, f.Messages, f.FileDialogs}, RunAction::Recognise, {"a.vob"});
        EXPECT_EQ(outcome, answer == MessageAnswer::Ok ? StartOutcome::StartedWithSubtitles : StartOutcome::StaysOpen);
        EXPECT_EQ(f.Messages.Texts(),
            std::vector<std::string> {"Subtitles text file isn't empty.\rAdd new subtitles at the end of file ?"});
        EXPECT_EQ(f.State->Run.Action, RunAction::Recognise); // Set before the question, also when cancelled.
        EXPECT_EQ(f.State->Run.Paused, answer == MessageAnswer::Cancel);
    }
}

TEST_F(StartFromDialogTest, ExportsAskForTheFileNameAndACancelStartsNothing)
{
    State.ExportFolder = "dvd";
    // Answers are used up in order: the SUP export gets the cancel, the BMP export after it gets
    // the path.
    F.FileDialogs.Answers = {std::nullopt, std::filesystem::path("out/sub")};
    EXPECT_EQ(Start(RunAction::SaveSup), StartOutcome::StaysOpen);
    EXPECT_EQ(State.Run.Action, RunAction::SaveSup);
    EXPECT_TRUE(State.Run.Paused);
    EXPECT_EQ(Start(RunAction::SaveBmp), StartOutcome::StartedWithSubtitles);
    ASSERT_EQ(F.FileDialogs.Saved.size(), 2u);
    EXPECT_EQ(F.FileDialogs.Saved[0].Title, SaveSupsTitle);
    EXPECT_EQ(F.FileDialogs.Saved[1].Title, SaveBmpsTitle);
    // The cancelled dialog left the folder as it was, so the second one still opens in "dvd". Only
    // an accepted name moves it, here to "out", the parent of "out/sub".
    EXPECT_EQ(F.FileDialogs.Saved[1].StartFolder, "dvd");
    EXPECT_EQ(State.ExportPrefix, "out/sub");
    EXPECT_EQ(State.ExportFolder, "out");
    EXPECT_TRUE(Started());
}

TEST_F(StartFromDialogTest, ShowingStopsAtEverySubpictureAgainAndHasTheTextColourChosenAgain)
{
    // Both values are set away from what the start must leave, otherwise the checks below would
    // pass without any reset.
    State.Run.NoStop = true;
    State.TextColor = {2, GreyOfCode(2)};
    // Showing gives plain Started, where recognising and the exports give StartedWithSubtitles;
    // the caller can tell from the outcome which kind of run began.
    EXPECT_EQ(Start(RunAction::OnlyShow), StartOutcome::Started);
    EXPECT_FALSE(State.Run.NoStop);
    EXPECT_FALSE(State.TextColor.Chosen());
    EXPECT_TRUE(F.Messages.Asked.empty());
    EXPECT_TRUE(Started());
}

// A checked VobSub index is read alone: the run reads its .sub, timed by the index, and a fault is told with its
// line before any question.
TEST_F(StartFromDialogTest, AVobSubIndexIsReadAloneInPlaceOfItsSub)
{
    test::TempFolder folder;
    // One pack of 2048 bytes, so that file position 0 lies inside the .sub. The stream is a
    // temporary, closed at the end of the statement, so the file is complete before the start
    // reads it.
    std::ofstream(folder / "film.sub", std::ios::binary) << std::string(2048, '\xFF');
    std::ofstream(folder / "film.idx") << "id: fr, index: 1\ntimestamp: 00:00:02:000, filepos: 0\n";
    // Left over from an earlier index. The comparison below is with the whole map, so it fails if
    // the new times are merged into the old ones instead of replacing them.
    State.Run.IndexTimes[0x20] = {{5, ZeroTimeCode}};
    EXPECT_EQ(Start(RunAction::OnlyShow, {folder / "film.idx"}), StartOutcome::Started);
    EXPECT_EQ(State.Run.Files, std::vector<std::filesystem::path> {folder / "film.sub"});
    // Index 1 becomes sub-stream 0x20 + 1 = 0x21, and file position 0 becomes pack 0, timed at 2
    // seconds.
    EXPECT_EQ(State.Run.IndexTimes, (VobSubTimes {{0x21, {{0, {0, 0, 2, 0}}}}}));

    const struct {
        std::vector<std::filesystem::path> Checked;
        std::string Warning;
    } refused[] = {
        {{folder / "film.idx", "a.vob"}, IndexAloneText},
        {{folder / "other.idx"}, "other.idx: no other.sub beside it"},
    };
    // Written without an other.sub, which is the fault the second case expects.
    std::ofstream(folder / "other.idx") << "id: fr, index: 1\n";
    for (const auto& c : refused) {
        SCOPED_TRACE(c.Warning);
        test::DispatchFixture f;
        f.Messages.Answers = {MessageAnswer::Ok};
        // An export is chosen because it would ask for a file name: with no dialog recorded, the
        // warning must have come first.
        EXPECT_EQ(StartFromDialog(*f.State, {f.View, f.Messages, f.FileDialogs}, RunAction::SaveBmp, c.Checked),
            StartOutcome::StaysOpen);
        EXPECT_EQ(f.Messages.Texts(), std::vector<std::string> {c.Warning});
        EXPECT_TRUE(f.FileDialogs.Saved.empty()); // Told before the export's question.
        EXPECT_TRUE(f.State->Run.Paused);
    }
}

// The main window shows the run's stream with the language of the checked files' companion file, whose palette
// the run takes when the disc's colours are chosen.
TEST_F(StartFromDialogTest, ShowsTheStreamWithItsLanguageAndTakesThePaletteWhenAsked)
{
    test::TempFolder folder;
    std::ofstream(folder / "film.sub", std::ios::binary) << std::string(2048, '\xFF');
    std::string palette = "palette: 102030";
    // The first colour is already there; fifteen more make the sixteen that the index parser
    // insists on.
    for (int entry = 1; entry < 16; ++entry)
        palette += ", 000000";
    std::ofstream(folder / "film.idx") << palette << "\nid: fr, index: 1\n";
    const std::filesystem::path vob = std::filesystem::path(PELKIN_SAMPLES) / "title1/VIDEO_TS/VTS_01_1.VOB";
    // The label and the palette are independent. Stream 0x23 is not named by the companion file
    // and shows its id alone, yet the palette is taken; 0x20 has a language, but without the
    // disc's colours no palette is kept; a.vob has no companion file, so asking for its colours
    // gives none.
    const struct {
        std::filesystem::path Checked;
        uint8_t SubStreamId;
        bool DiscColours;
        const char* Label;
        std::optional<Rgb> FirstColour;
    } cases[] = {
        {vob, 0x21, true, "0x21 fr French", 0xFFFFFF},
        {vob, 0x20, false, "0x20 en English", std::nullopt},
        {vob, 0x23, true, "0x23", 0xFFFFFF},
        {"a.vob", 0x20, true, "0x20", std::nullopt},
        {folder / "film.idx", 0x21, true, "0x21 fr French", 0x102030},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Label);
        State.Run.SubStreamId = c.SubStreamId;
        // Set anew for each case, so that an empty result proves the start cleared it and not that
        // it was never filled.
        State.DiscPalette = std::array<Rgb, 16> {0xABCDEF}; // A previous run's.
        EXPECT_EQ(StartFromDialog(
                      State, {F.View, F.Messages, F.FileDialogs}, RunAction::OnlyShow, {c.Checked}, c.DiscColours),
            StartOutcome::Started);
        EXPECT_EQ(F.View.Labels[RunLabel::LabelStream], c.Label);
        EXPECT_EQ(State.DiscPalette ? std::optional((*State.DiscPalette)[0]) : std::nullopt, c.FirstColour);
    }
}

TEST(LanguageItems, NameTheStreamsOfTheCompanionFileAndLeaveTheOthersPlain)
{
    TitleInfo info;
    // Deliberately not in order of id: the names must be found by id and not by position in the
    // list.
    info.Streams = {{0x21, "fr"}, {0x3F, "nb"}, {0x22, ""}};
    const std::vector<std::string> items = LanguageItems(&info);
    // One item for each id from 0x20 to 0x3F, so the item's position is the id minus 0x20, with or
    // without a companion file.
    ASSERT_EQ(items.size(), 32u);
    // An id that the file does not list keeps its plain text with its number from 1; 0x22 is
    // listed without a language and shows only the id.
    EXPECT_EQ(items[0], "0x 20  (1)");
    EXPECT_EQ(items[1], "0x21 fr French");
    EXPECT_EQ(items[2], "0x22");
    // The name is in a single-byte encoding, with E5 for the a with ring. The escape ends before
    // the l because that is no hexadecimal digit.
    EXPECT_EQ(items[31], "0x3F nb Norwegian Bokm\xE5l");
    EXPECT_EQ(LanguageItems(nullptr)[31], "0x 3F  (32)");
}

TEST(TitleInfoOfFiles, TakesTheFirstIndexOrElseTheIfoOfTheFirstVob)
{
    test::TempFolder folder;
    // An empty .sub is enough here: the index has no timestamps, so no file position has to fit in
    // it.
    std::ofstream(folder / "b.sub") << "";
    std::ofstream(folder / "b.idx") << "id: de, index: 0\n";
    std::ofstream(folder / "c.idx") << "bad\n";
    std::ofstream(folder / "c.sub") << "";
    const std::filesystem::path sample = std::filesystem::path(PELKIN_SAMPLES) / "title1/VIDEO_TS/VTS_01_1.VOB";
    EXPECT_EQ(TitleInfoOfFiles({sample}).Info->Streams.size(), 2u);
    // The index wins although the VOB stands before it in the list.
    EXPECT_EQ(TitleInfoOfFiles({sample, folder / "b.idx"}).Info->Streams.at(0).Language, "de");
    // The first index decides even when it is damaged: the good b.idx after it is not tried, and
    // the fault comes back as a notice instead of an exception.
    const TitleInfoLookup damaged = TitleInfoOfFiles({folder / "c.idx", folder / "b.idx"});
    EXPECT_FALSE(damaged.Info);
    EXPECT_EQ(damaged.Notice, "c.idx: line 1: no \"name: value\"");
    EXPECT_FALSE(TitleInfoOfFiles({}).Info);
}

} // namespace
} // namespace pelkin
