// What the start dialog's Start decides, and the Last TimeCode its fields show.
#include "extraction/StartDialogChoices.h"

#include "DispatchFixture.h"
#include "extraction/ProgressionController.h"

#include <gtest/gtest.h>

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

TEST(ShowLastTimeCode, OnlyAValueOtherThanTheOneInForceReanchorsTheClock)
{
    ExtractionRun run;
    run.LastTimeCode = {0, 41, 7, 520};
    run.Clock.Reanchor = false;
    ShowLastTimeCode(run, {0, 41, 7, 520});
    EXPECT_FALSE(run.Clock.Reanchor);
    ShowLastTimeCode(run, {0, 41, 8, 520});
    EXPECT_TRUE(run.Clock.Reanchor);
    EXPECT_EQ(run.LastTimeCode, (TimeCode {0, 41, 8, 520}));
}

class StartFromDialogTest : public ::testing::Test {
protected:
    StartOutcome Start(RunAction action, std::vector<std::filesystem::path> checked = {"a.vob", "b.vob"})
    {
        return StartFromDialog(State, {F.View, F.Messages, F.FileDialogs}, action, std::move(checked));
    }
    bool Started() const { return !State.Run.Paused && State.Run.Files.size() == 2; }

    test::DispatchFixture F;
    PelkinState& State = *F.State;
};

TEST_F(StartFromDialogTest, WithoutACheckedFileWarnsAndChangesNothing)
{
    F.Messages.Answers = {MessageAnswer::Ok};
    EXPECT_EQ(Start(RunAction::SaveBmp, {}), StartOutcome::StaysOpen);
    EXPECT_EQ(F.Messages.Texts(), std::vector<std::string> {"No VOB selected !!"});
    EXPECT_EQ(F.Messages.Asked[0].Kind, MessageKind::Warning);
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
        test::DispatchFixture f;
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
    F.FileDialogs.Answers = {std::nullopt, std::filesystem::path("out/sub")};
    EXPECT_EQ(Start(RunAction::SaveSup), StartOutcome::StaysOpen);
    EXPECT_EQ(State.Run.Action, RunAction::SaveSup);
    EXPECT_TRUE(State.Run.Paused);
    EXPECT_EQ(Start(RunAction::SaveBmp), StartOutcome::StartedWithSubtitles);
    ASSERT_EQ(F.FileDialogs.Saved.size(), 2u);
    EXPECT_EQ(F.FileDialogs.Saved[0].Title, SaveSupsTitle);
    EXPECT_EQ(F.FileDialogs.Saved[1].Title, SaveBmpsTitle);
    EXPECT_EQ(F.FileDialogs.Saved[1].StartFolder, "dvd");
    EXPECT_EQ(State.ExportPrefix, "out/sub");
    EXPECT_EQ(State.ExportFolder, "out");
    EXPECT_TRUE(Started());
}

TEST_F(StartFromDialogTest, ShowingStopsAtEverySubpictureAgainAndHasTheTextColourChosenAgain)
{
    State.Run.NoStop = true;
    State.TextColor = {2, GreyOfCode(2)};
    EXPECT_EQ(Start(RunAction::OnlyShow), StartOutcome::Started);
    EXPECT_FALSE(State.Run.NoStop);
    EXPECT_FALSE(State.TextColor.Chosen());
    EXPECT_TRUE(F.Messages.Asked.empty());
    EXPECT_TRUE(Started());
}

} // namespace
} // namespace pelkin
