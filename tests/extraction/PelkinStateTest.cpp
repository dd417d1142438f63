// The program state as the main window creates it, and the run driven through it: the ticks that wire the
// dispatch into the reader, and the learning step's pause that has the current unit read again.
#include "extraction/PelkinState.h"

#include "DispatchFixture.h"
#include "PackBuilder.h"
#include "core/AtomicFile.h"
#include "extraction/ExtractionRunControl.h"
#include "extraction/RunTexts.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

namespace pelkin {
namespace {

TEST(PelkinState, StartsAsTheMainWindowIsCreated)
{
    const auto state = std::make_unique<PelkinState>();
    EXPECT_TRUE(state->Run.Paused);
    EXPECT_FALSE(state->Run.Reading);
    EXPECT_TRUE(state->Run.Files.empty());
    EXPECT_EQ(state->Run.SubStreamId, 0x20);
    EXPECT_FALSE(state->Run.NoStop);
    EXPECT_TRUE(state->CurrentPicture.Empty());
    EXPECT_FALSE(state->TextColor.Chosen());
    EXPECT_EQ(state->TextColor.TextColor, White);
    EXPECT_EQ(state->Outcome, OcrOutcome::GoOn);
    OcrSettings defaults;
    SetOcrDefaults(defaults);
    EXPECT_EQ(state->Settings, defaults);
    EXPECT_EQ(state->Matrix.Count, 0);
    EXPECT_FALSE(state->Matrix.Modified);
    EXPECT_EQ(state->Document.List.Count(), 0u);
    EXPECT_TRUE(state->ShowSubPict);
    EXPECT_FALSE(state->ChangeColorPending);

    SetDialogFolders(*state, "home");
    for (const auto& folder :
        {state->MatrixFolder.Folder, state->ExportFolder, state->Document.SaveFolder, state->Document.OpenFolder})
        EXPECT_EQ(folder, "home");
}

TEST(PelkinState, RunEndTextCountsThisRunsSubtitlesAndTheGlyphsLeftWithoutText)
{
    const auto state = std::make_unique<PelkinState>();
    state->Document.AppendSubtitle({"Before"}, true, ZeroTimeCode, ZeroTimeCode);
    state->Kept.SubtitlesBefore = 1;
    state->Document.AppendSubtitle({"Found"}, true, ZeroTimeCode, ZeroTimeCode);
    state->Run.SubPicturesTotal = 2;
    state->Unknowns.Unclassified = 3;
    EXPECT_EQ(RunEndText(*state, 3'725'400),
        "Run ended: 2 subpictures read, 1 subtitle found, 3 unknown glyphs given no text, time taken 01:02:05.");
    state->Run.SubPicturesTotal = 1;
    state->Unknowns.Unclassified = 1;
    EXPECT_EQ(RunEndText(*state, 999),
        "Run ended: 1 subpicture read, 1 subtitle found, 1 unknown glyph given no text, time taken 00:00:00.");
}

// A unit of one white block of 4 x 8 pixels near the bottom of the picture, shown for 2,275 ms: one character to
// learn.
std::vector<uint8_t> BlockUnit()
{
    UnitBuilder builder;
    builder.PictureArea = {0, 3, 400, 407};
    builder.Top = Bits("1111 0111 | 1111 0111 | 1111 0111 | 1111 0111");
    builder.Bottom = builder.Top;
    builder.SecondDelay = 200;
    std::vector<uint8_t> unit = builder.Build();
    unit.resize(builder.Size());
    return unit;
}

class PelkinStateRunTest : public ::testing::Test {
protected:
    // These files carry no navigation: read on the stream clock's time line, the run says nothing of it.
    PelkinStateRunTest() { State.Run.Clock.Choice = TimeLine::Stream; }

    // Video, then the unit in one pack at record 1, then video unless the unit ends the file.
    std::filesystem::path BlockVob(bool unitLast = false)
    {
        const auto path = Folder / (unitLast ? "last.vob" : "a.vob");
        std::vector<test::Pack> packs {
            test::PackBuilder().Video(), test::PackBuilder().SubPicture(0x20, BlockUnit(), 90'000).Padding()};
        if (!unitLast)
            packs.insert(packs.end(), 2, test::PackBuilder().Video());
        test::WriteVob(path, packs);
        return path;
    }

    // The unit's first half ends the first file, its second half begins the second, then video.
    std::vector<std::filesystem::path> SplitBlockVobs()
    {
        const std::vector<uint8_t> unit = BlockUnit();
        const std::size_t half = unit.size() / 2;
        const std::vector<uint8_t> head(unit.begin(), unit.begin() + half);
        const std::vector<uint8_t> tail(unit.begin() + half, unit.end());
        test::WriteVob(
            Folder / "head.vob", {test::PackBuilder().Video(), test::PackBuilder().SubPicture(0x20, head, 90'000)});
        test::WriteVob(Folder / "tail.vob",
            {test::PackBuilder().SubPicture(0x20, tail, std::nullopt).Padding(), test::PackBuilder().Video(),
                test::PackBuilder().Video()});
        return {Folder / "head.vob", Folder / "tail.vob"};
    }

    // A line "ab" read by the run, whose letter gap the sides the run has learned by now leave as wide as a word
    // gap.
    void ReadLineWithAWordGap()
    {
        State.Document.AppendSubtitle({"ab"}, true, ZeroTimeCode, ZeroTimeCode);
        const int a = LetterSides::Side('a', false);
        const int b = LetterSides::Side('b', false);
        for (int gap = 0; gap < 5; ++gap) {
            State.Gaps.InkSides.Learn(a, b, 8, false);
            State.Gaps.InkSides.Learn(a, b, 24, true);
        }
        State.Gaps.LinesRead.push_back({1, 0, "ab", {{a, b, 20, 1}}});
    }

    void ExpectSpacedAgain()
    {
        EXPECT_EQ(State.Document.List.Entry(1).Lines, std::vector<std::string> {"a b"});
        const LineStore& text = State.Document.TextLines();
        EXPECT_NE(std::find(text.begin(), text.end(), "a b"), text.end());
    }

    test::TempFolder Folder;
    test::DispatchFixture F;
    PelkinState& State = *F.State;
};

// The reading step that ends the run reads the letter gaps of the run's lines again, and shows the text anew.
TEST_F(PelkinStateRunTest, TheStepThatEndsTheRunSpacesItsLettersAgain)
{
    State.Run.Action = RunAction::Recognise;
    StartRun(State, F.View, {BlockVob()});
    ReadLineWithAWordGap();
    F.TextColors.Script = {3};
    F.NewChar.Script = {{"I", NewCharButton::Ok}};
    for (int tick = 0; tick < 10 && !RunHasEnded(State.Run); ++tick) {
        EXPECT_EQ(State.Document.List.Entry(1).Lines, std::vector<std::string> {"ab"});
        RunReadingStep(State, F.Ports);
    }
    ASSERT_TRUE(RunHasEnded(State.Run));
    ExpectSpacedAgain();
}

// A run left at a pause ends when the next one starts: its lines are spaced again as at the end of a run.
TEST_F(PelkinStateRunTest, ARunLeftAtAPauseSpacesItsLettersAgainWhenTheNextStarts)
{
    State.Run.Action = RunAction::Recognise;
    StartRun(State, F.View, {BlockVob()});
    F.TextColors.Script = {3};
    F.NewChar.Script = {{"", NewCharButton::Pause}};
    RunReadingStep(State, F.Ports);
    ASSERT_TRUE(State.Run.Paused);
    ASSERT_FALSE(RunHasEnded(State.Run));
    ReadLineWithAWordGap();
    StartRun(State, F.View, {BlockVob()});
    ExpectSpacedAgain();
    EXPECT_TRUE(State.Gaps.LinesRead.empty());
}

TEST_F(PelkinStateRunTest, StartRunAlsoHasTheTextColourChosenAgain)
{
    State.TextColor = {2, GreyOfCode(2)};
    StartRun(State, F.View, {"a.vob"});
    EXPECT_FALSE(State.TextColor.Chosen());
    EXPECT_FALSE(State.Run.Paused);
    EXPECT_EQ(State.Run.FileIndex, 1);
}

TEST_F(PelkinStateRunTest, PausingOnANewCharacterReadsTheSameUnitAgainAndCountsItOnce)
{
    struct Case {
        NewCharButton Button;
        bool UnitLast; // No pause point follows the unit in its file.
    };
    for (const Case c : {Case {NewCharButton::Pause, false}, Case {NewCharButton::ChangeTextColor, false},
             Case {NewCharButton::Pause, true}}) {
        const NewCharButton button = c.Button;
        const bool changeColor = button == NewCharButton::ChangeTextColor;
        SCOPED_TRACE(changeColor ? "change text colour" : "pause");
        SCOPED_TRACE(c.UnitLast ? "unit last in its file" : "unit inside its file");
        test::DispatchFixture f;
        PelkinState& state = *f.State;
        state.Run.Clock.Choice = TimeLine::Stream;
        state.Run.Action = RunAction::Recognise;
        const auto vob = BlockVob(c.UnitLast);
        StartRun(state, f.View, {vob, vob});
        f.TextColors.Script = {3, 3};
        f.NewChar.Script = {{"", button}, {"I", NewCharButton::Ok}};

        RunReadingStep(state, f.Ports);
        EXPECT_TRUE(state.Run.Paused);
        EXPECT_FALSE(state.Run.Reading);
        EXPECT_EQ(state.Run.FileIndex, 1);
        EXPECT_EQ(state.Run.ResumePosition, 1); // The unit's first pack.
        EXPECT_EQ(state.Run.SubPicturesTotal, 0);
        EXPECT_EQ(state.ChangeColorPending, changeColor);
        EXPECT_EQ(state.Matrix.Count, 0);

        int continued = 0; // How often the user pressed Continue.
        for (int tick = 0; tick < 10 && state.Run.FileIndex <= state.Run.Files.size(); ++tick) {
            if (state.Run.Paused && !state.ChangeColorPending) {
                ++continued;
                TogglePause(state.Run, f.View);
            }
            RunReadingStep(state, f.Ports);
        }
        EXPECT_EQ(continued, changeColor ? 0 : 1);
        EXPECT_FALSE(state.ChangeColorPending);
        EXPECT_EQ(f.TextColors.Asked, changeColor ? 2 : 1); // Asked again for the unit read again.
        ASSERT_EQ(f.NewChar.Asked.size(), 2u);
        EXPECT_EQ(f.NewChar.Asked[1].SymbolIndexText, f.NewChar.Asked[0].SymbolIndexText);
        EXPECT_EQ(f.NewChar.Asked[1].Preview, f.NewChar.Asked[0].Preview);
        EXPECT_EQ(state.Run.SubPicturesInVob, 1);
        EXPECT_EQ(state.Run.SubPicturesTotal, 2); // Once in each file.
        ASSERT_EQ(state.Document.List.Count(), 2u);
        EXPECT_EQ(state.Document.List.Entry(1).Lines, std::vector<std::string> {"I"});
        EXPECT_EQ(state.Matrix.Count, 1);
    }
}

TEST_F(PelkinStateRunTest, PausingOnAUnitThatBeganInThePreviousFileReadsItAgainFromThere)
{
    State.Run.Action = RunAction::Recognise;
    StartRun(State, F.View, SplitBlockVobs());
    F.TextColors.Script = {3, 3};
    F.NewChar.Script = {{"", NewCharButton::Pause}, {"I", NewCharButton::Ok}};
    for (int tick = 0; tick < 3 && !State.Run.Paused; ++tick)
        RunReadingStep(State, F.Ports);
    ASSERT_TRUE(State.Run.Paused);
    EXPECT_EQ(State.Run.FileIndex, 1);
    EXPECT_EQ(State.Run.ResumePosition, 1);

    TogglePause(State.Run, F.View);
    for (int tick = 0; tick < 10 && State.Run.FileIndex <= State.Run.Files.size(); ++tick)
        RunReadingStep(State, F.Ports);
    EXPECT_EQ(F.NewChar.Asked.size(), 2u);
    ASSERT_EQ(State.Document.List.Count(), 1u);
    EXPECT_EQ(State.Document.List.Entry(1).Lines, std::vector<std::string> {"I"});
    EXPECT_EQ(State.Run.SubPicturesTotal, 1);
}

TEST_F(PelkinStateRunTest, TheChangeColourTimerWaitsForTheStepToStop)
{
    ExtractionRunControl control(State, F.View);
    State.Run.Paused = false;
    State.Run.Reading = true;
    control.PauseAndReadAgain();
    control.EndPauseOnceStopped();
    EXPECT_TRUE(TimerChangeColorTimer(State, F.View));
    EXPECT_TRUE(State.Run.Paused);
    State.Run.Reading = false; // The step has reached its pause point.
    EXPECT_FALSE(TimerChangeColorTimer(State, F.View));
    EXPECT_FALSE(State.Run.Paused);
    EXPECT_FALSE(TimerChangeColorTimer(State, F.View)); // Once only.
    EXPECT_FALSE(State.Run.Paused);
}

TEST_F(PelkinStateRunTest, PausingOnANewCharacterKeepsAPauseAskedForMeanwhile)
{
    // The user pressed the main window's Pause while the question was open, then the dialog's.
    ExtractionRunControl control(State, F.View);
    State.Run.Paused = true;
    State.Run.SubPictureFirstPack = 12;
    State.Run.SubPicturesInVob = State.Run.SubPicturesTotal = 3;
    control.PauseAndReadAgain();
    EXPECT_TRUE(State.Run.Paused);
    EXPECT_EQ(State.Run.ResumePosition, 12);
    EXPECT_EQ(State.Run.SubPicturesInVob, 2);
    EXPECT_EQ(State.Run.SubPicturesTotal, 2);
}

// A failed export blames the output and says why, never the VOB file; an export never writes over a VOB file of
// the run, also one reached under another name.
TEST_F(PelkinStateRunTest, AFailedExportNamesTheOutputAndEndsTheFile)
{
    const auto vob = BlockVob();
    const std::string vobBytes = ReadWholeFile(vob, 1 << 20);
    std::filesystem::create_hard_link(vob, Folder / "same000001.bmp");
    struct Case {
        std::filesystem::path Prefix;
        std::string Says;
    };
    for (const Case& c : {Case {Folder / "missing" / "sub", "sub000001.bmp: No such file or directory"},
             Case {Folder / "same", "same000001.bmp: is the VOB file being read, and is not written over"}}) {
        SCOPED_TRACE(c.Says);
        test::DispatchFixture f;
        PelkinState& state = *f.State;
        state.Run.Clock.Choice = TimeLine::Stream;
        state.Run.Action = RunAction::SaveBmp;
        state.ExportPrefix = c.Prefix;
        StartRun(state, f.View, {vob, vob});
        f.Messages.Answers = {MessageAnswer::Ok};
        RunReadingStep(state, f.Ports);
        ASSERT_EQ(f.Messages.Asked.size(), 1u);
        EXPECT_TRUE(f.Messages.Asked[0].Text.ends_with(c.Says)) << f.Messages.Asked[0].Text;
        EXPECT_EQ(state.Run.Report.FailedWrites, 1);
        EXPECT_TRUE(state.Run.Report.FailedFiles.empty());
        EXPECT_EQ(state.Run.FileIndex, 2); // The run goes on with the next file.
        EXPECT_FALSE(state.Run.Reading);
    }
    EXPECT_EQ(ReadWholeFile(vob, 1 << 20), vobBytes);
}

} // namespace
} // namespace pelkin
