// The dispatch of each unit by the run's action, with the times of a recognising run and the progression
// controller of a show run.
#include "extraction/Dispatch.h"

#include "DispatchFixture.h"
#include "core/AtomicFile.h"
#include "imaging/SubPictureExport.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <string>

namespace pelkin {
namespace {

// Builds a sequence that is present in the unit, with the display command and delay that the time
// rules look at.
ControlSequence Sequence(DisplayCommand display, int32_t delayMs)
{
    ControlSequence sequence;
    sequence.Present = true;
    sequence.Display = display;
    sequence.DelayMs = delayMs;
    return sequence;
}

// A default sequence is not marked as present, which stands for a unit with just one sequence.
constexpr ControlSequence NoSequence {};
constexpr TimeCode UnitTime {0, 1, 2, 300}; // 00:01:02,300.
constexpr int32_t UnitMs = 62'300;

// Both delays count from the time of the unit, not from each other. An end of zero means open: it
// is left so when the second sequence is missing or does not stop the display.
TEST(SetSubPictureTimes, CountsBothDelaysFromTheUnitAndRecognisesOnlyUnitsShownLongerThan200Ms)
{
    struct Case {
        const char* Name;
        ControlSequence First;
        ControlSequence Second;
        int32_t StartMs;
        int32_t EndMs; // 0: open.
        bool Recognised;
    };
    // With a start at 100, a stop at 300 gives 200 ms and is not recognised, while a stop at 301
    // gives 201 ms and is. A stop before the start gives a negative length and fails the same
    // test. The first sequence must start the display; its times are worked out even when it does
    // not.
    const Case cases[] = {
        {"start at 0, stop at 2500", Sequence(DisplayCommand::Start, 0), Sequence(DisplayCommand::Stop, 2500), UnitMs,
            UnitMs + 2500, true},
        {"start at 100, stop at 2500", Sequence(DisplayCommand::Start, 100), Sequence(DisplayCommand::Stop, 2500),
            UnitMs + 100, UnitMs + 2500, true},
        {"shown 200 ms", Sequence(DisplayCommand::Start, 100), Sequence(DisplayCommand::Stop, 300), UnitMs + 100,
            UnitMs + 300, false},
        {"shown 201 ms", Sequence(DisplayCommand::Start, 100), Sequence(DisplayCommand::Stop, 301), UnitMs + 100,
            UnitMs + 301, true},
        {"stop before start", Sequence(DisplayCommand::Start, 500), Sequence(DisplayCommand::Stop, 100), UnitMs + 500,
            UnitMs + 100, false},
        {"no second sequence", Sequence(DisplayCommand::Start, 0), NoSequence, UnitMs, 0, true},
        {"a second sequence that starts", Sequence(DisplayCommand::Start, 0), Sequence(DisplayCommand::Start, 40),
            UnitMs, 0, true},
        {"a first sequence that stops", Sequence(DisplayCommand::Stop, 0), Sequence(DisplayCommand::Stop, 2500), UnitMs,
            UnitMs + 2500, false},
        {"a first sequence without display command", Sequence(DisplayCommand::None, 0), NoSequence, UnitMs, 0, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        SubtitleDocument document;
        const SubtitleTimes times = SetSubPictureTimes(UnitTime, c.First, c.Second, document);
        EXPECT_EQ(TimeCodeToMs(times.Start), c.StartMs);
        EXPECT_EQ(TimeCodeToMs(times.End), c.EndMs);
        EXPECT_EQ(ShouldRecognise(c.First, c.Second), c.Recognised);
    }
}

// The end given to the open subtitle is the start of the new unit: 62'300 + 100 = 62'400 ms. The
// first subtitle is open too and must stay so, since just the last one is looked at. An end
// already set, here 50 s, is not overwritten.
TEST(SetSubPictureTimes, ClosesOnlyAnOpenEndOfTheLastSubtitleWithThisStart)
{
    const ControlSequence start = Sequence(DisplayCommand::Start, 100);
    const ControlSequence stop = Sequence(DisplayCommand::Stop, 2000);
    for (const TimeCode lastEnd : {ZeroTimeCode, TimeCode {0, 0, 50, 0}}) {
        SCOPED_TRACE(TimeCodeToText(lastEnd));
        SubtitleDocument document;
        document.AppendSubtitle({"first"}, true, {0, 0, 40, 0}, TimeCode {});
        document.AppendSubtitle({"second", "line"}, true, {0, 0, 45, 0}, lastEnd);
        SetSubPictureTimes(UnitTime, start, stop, document);

        const TimeCode expectedEnd = lastEnd == ZeroTimeCode ? AddTimeCodes(UnitTime, MsToTimeCode(100)) : lastEnd;
        // The expected document is built afresh with the final times, so the comparison covers the
        // displayed text as well as the list.
        SubtitleDocument expected;
        expected.AppendSubtitle({"first"}, true, {0, 0, 40, 0}, TimeCode {});
        expected.AppendSubtitle({"second", "line"}, true, {0, 0, 45, 0}, expectedEnd);
        EXPECT_EQ(document.List, expected.List);
        EXPECT_EQ(document.TextLines(), expected.TextLines()); // The block shown anew, not added twice.
    }
}

// A 4 x 2 picture: codes 0 1 2 3 on both rows; the first sequence starts it after delay.
UnitBuilder SmallUnit(uint16_t firstDelay = 0, std::vector<uint8_t> firstCommands = {0x01})
{
    UnitBuilder builder;
    // Each group of four bits is one run: two bits of length, then two bits of colour code. 0101
    // is thus one pixel of code 1, and the four groups draw the codes 0 to 3. The top field holds
    // the even rows and the bottom field the odd ones.
    builder.Top = Bits("0100 0101 0110 0111");
    builder.Bottom = Bits("0100 0101 0110 0111");
    builder.FirstDelay = firstDelay;
    builder.FirstCommands = std::move(firstCommands);
    return builder;
}

// The column number serves as the colour code, which matches the runs of the small unit, and the
// greys are those the decoder gives for these codes.
Picture SmallPicture()
{
    Picture picture(4, 2);
    for (int y = 0; y < 2; ++y)
        for (int x = 0; x < 4; ++x)
            picture.Set(x, y, GreyOfCode(x));
    return picture;
}

// State refers into the fixture F, so F must be declared before it: members are initialised in the
// order of their declaration.
class DispatchTest : public ::testing::Test {
protected:
    test::DispatchFixture F;
    test::TempFolder Folder;
    PelkinState& State = *F.State;
};

TEST_F(DispatchTest, ShowsBothCountsForEveryUnitWhateverTheAction)
{
    // The value 9 is no named action; the counts must be shown for it all the same, and nothing
    // else done.
    for (const auto action : {RunAction::None, RunAction::OnlyShow, static_cast<RunAction>(9)}) {
        SCOPED_TRACE(static_cast<int>(action));
        State.Run.Action = action;
        // Without this the show action would open the progression controller, which has no
        // scripted answer and would fail the test.
        State.Run.NoStop = true;
        F.SetUnit(SmallUnit());
        F.Dispatch();
        EXPECT_EQ(F.View.Labels[RunLabel::LabelNbSup], std::to_string(State.Run.SubPicturesInVob));
        EXPECT_EQ(F.View.Labels[RunLabel::LabelTotalNbSup], std::to_string(State.Run.SubPicturesTotal));
    }
    EXPECT_EQ(F.Pictures.Shown.size(), 1u); // Only the show action showed anything.
}

TEST_F(DispatchTest, ANextUnitClosesTheOpenEndEvenWhenItIsNotRecognised)
{
    State.Run.Action = RunAction::Recognise;
    // A text colour is set in advance, so that a missing question cannot be put down to the colour
    // not being known.
    State.TextColor = {3, White};
    State.Document.AppendSubtitle({"open"}, true, {0, 0, 1, 0}, ZeroTimeCode);
    // A unit whose first sequence stops the display: decoded, never recognised.
    F.SetUnit(SmallUnit(90, {0x02}), UnitTime);
    F.Dispatch();
    EXPECT_EQ(State.Document.List.Count(), 1u);
    // The delay of 90 is in steps of 1024/90 ms, which makes exactly 1024 ms.
    EXPECT_EQ(TimeCodeToMs(State.Document.List.Entry(1).End), UnitMs + 1024);
    EXPECT_EQ(State.CurrentPicture, SmallPicture());
    EXPECT_TRUE(F.NewChar.Asked.empty());
}

TEST_F(DispatchTest, RecognisesAUnitThatStartsTheDisplayAskingForTheTextColourFirst)
{
    // No text colour is chosen: the recogniser asks for it, which shows that it ran; a skip adds nothing.
    State.Run.Action = RunAction::Recognise;
    // The empty answer stands for a user who skips the question.
    F.TextColors.Script = {std::nullopt};
    F.SetUnit(SmallUnit(), UnitTime);
    F.Dispatch();
    EXPECT_EQ(F.TextColors.Asked, 1);
    EXPECT_EQ(State.Document.List.Count(), 0u);
}

// Both edges of the area must lie in the upper half. A PAL picture has 576 rows, so row 287 is the
// last that counts; an NTSC picture has 480, which makes it row 239. The half-height pictures
// halve this again, to 143 and 119.
TEST(ShownAtTop, OnlyAnAreaWhollyInTheUpperHalfOfThePicture)
{
    struct Case {
        int32_t Y1;
        int32_t Y2;
        FrameRateMode Mode;
        bool Top;
        bool HalfHeight = false;
    };
    const Case cases[] = {
        {20, 80, PalMode, true},
        {20, 287, PalMode, true},
        {20, 288, PalMode, false},
        {200, 260, NtscMode, false},
        {20, 239, NtscMode, true},
        // Before the rate is known, the half of the shorter picture.
        {20, 250, FrameRateMode {}, false},
        {20, 239, FrameRateMode {}, true},
        {480, 540, PalMode, false},
        {80, 20, PalMode, false}, // The area wraps round to the bottom.
        // A picture of 352 × 288 or 352 × 240.
        {20, 143, PalMode, true, true},
        {20, 250, PalMode, false, true},
        {20, 119, NtscMode, true, true},
        {20, 200, NtscMode, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.Y1) + ".." + std::to_string(c.Y2));
        ControlSequence first;
        first.AreaY1 = c.Y1;
        first.AreaY2 = c.Y2;
        EXPECT_EQ(ShownAtTop(first, c.Mode, c.HalfHeight), c.Top);
    }
}

TEST_F(DispatchTest, ASubtitleShownAtTheTopOfThePictureIsMarkedSo)
{
    State.Run.Action = RunAction::Recognise;
    State.TextColor = {3, White};
    State.Run.Clock.FrameRate = PalMode;
    // One answer is enough for both units: the second block has the same shape as the first, which
    // has been learned by then.
    F.NewChar.Script = {{"x", NewCharButton::Ok}};
    // In a PAL picture rows 24 to 31 lie in the upper half and rows 500 to 507 in the lower one,
    // so the two units differ in nothing but their height on the screen.
    for (const int32_t top : {24, 500}) {
        // A white block of 4 x 8 pixels: four rows in each field.
        UnitBuilder builder;
        builder.PictureArea = {100, 103, top, top + 7};
        // The group 1111 is three pixels of code 3 and 0111 is one more, which fills the width of
        // four from column 100 to 103.
        builder.Top = Bits("1111 0111 | 1111 0111 | 1111 0111 | 1111 0111");
        builder.Bottom = builder.Top;
        // 200 steps of 1024/90 ms are about 2.3 s, well above the 200 ms a unit must be shown for
        // to be recognised.
        builder.SecondDelay = 200;
        F.SetUnit(builder, UnitTime);
        F.Dispatch();
    }
    ASSERT_EQ(State.Document.List.Count(), 2u);
    EXPECT_EQ(State.Document.List.Entry(1).Lines, std::vector<std::string> {"{\\an8}x"});
    EXPECT_EQ(State.Document.List.Entry(2).Lines, std::vector<std::string> {"x"});
}

TEST_F(DispatchTest, SavesABmpNamedByTheRunningNumberAndShowsItOnlyWhenAsked)
{
    State.Run.Action = RunAction::SaveBmp;
    State.ExportPrefix = Folder / "movie";
    // The file is written in both rounds; the setting decides just about the window. The running
    // number goes up with each unit, so the second round writes a second file.
    for (const bool show : {true, false}) {
        SCOPED_TRACE(show);
        State.ShowSubPict = show;
        F.Pictures.Shown.clear();
        F.SetUnit(SmallUnit());
        F.Dispatch();
        const auto file = SubPictureFileName(State.ExportPrefix, State.Run.SubPicturesTotal, "bmp");
        EXPECT_EQ(file.filename(), show ? "movie000001.bmp" : "movie000002.bmp");
        EXPECT_EQ(ReadWholeFile(file, 1 << 20), EncodeBmp4(SmallPicture()));
        EXPECT_EQ(F.Pictures.Shown, show ? std::vector<Picture> {SmallPicture()} : std::vector<Picture> {});
    }
}

TEST_F(DispatchTest, SavesTheUnitAsSupAndDecodesItOnlyToShowIt)
{
    State.Run.Action = RunAction::SaveSup;
    State.ExportPrefix = Folder / "sub";
    // A picture no unit here can decode to. If it is still in place after the dispatch, nothing
    // was decoded.
    const Picture untouched(3, 3, 0x123456);
    for (const bool show : {false, true}) {
        SCOPED_TRACE(show);
        State.ShowSubPict = show;
        State.CurrentPicture = untouched;
        F.SetUnit(SmallUnit(), UnitTime);
        // Set after the unit is placed, because placing it raises the count. The number goes into
        // the file name, so both rounds write the same file.
        State.Run.SubPicturesTotal = 7;
        F.Dispatch();
        const std::string& data = ReadWholeFile(Folder / "sub000007.sup", 1 << 20);
        // The file holds the filled part of the unit's buffer and not the unused space behind it.
        EXPECT_EQ(data, std::string(State.Run.Unit.Data.begin(), State.Run.Unit.Data.begin() + State.Run.Unit.Fill));
        EXPECT_EQ(State.CurrentPicture, show ? SmallPicture() : untouched);
        EXPECT_EQ(F.Pictures.Shown.size(), show ? 1u : 0u);
    }
}

// With a palette chosen, the window shows the picture in the disc's colours; the picture that a BMP is made of
// keeps its greys, and a unit without a colour command is shown in them.
TEST_F(DispatchTest, ShowsThePictureInTheDiscsColoursWhenAPaletteIsChosen)
{
    std::array<Rgb, 16> palette {};
    // Entry 1 belongs to code 0, which is transparent: red in the shown picture would mean that
    // the transparency was ignored.
    palette[1] = 0xFF0000;
    palette[2] = 0x00FF00;
    palette[4] = 0xFFFFFF;
    State.DiscPalette = palette;
    // Codes 3 to 0 take entries 4, 3, 2 and 1; codes 2 and 0 are transparent.
    const std::vector<uint8_t> colourCommands {0x03, 0x43, 0x21, 0x04, 0xF0, 0xF0, 0x01};
    Picture coloured(4, 2);
    for (int y = 0; y < 2; ++y) {
        coloured.Set(1, y, 0x00FF00);
        coloured.Set(3, y, 0xFFFFFF);
    }
    State.ExportPrefix = Folder / "movie";
    State.ShowSubPict = true;
    State.Run.NoStop = true;
    for (const auto action : {RunAction::SaveBmp, RunAction::SaveSup, RunAction::OnlyShow}) {
        for (const bool withColours : {true, false}) {
            SCOPED_TRACE(static_cast<int>(action) * 10 + withColours);
            State.Run.Action = action;
            F.Pictures.Shown.clear();
            F.SetUnit(SmallUnit(0, withColours ? colourCommands : std::vector<uint8_t> {0x01}));
            F.Dispatch();
            EXPECT_EQ(F.Pictures.Shown, std::vector<Picture> {withColours ? coloured : SmallPicture()});
            // The decoded picture must stay grey even when the window shows colours, because
            // recognition and export work from the greys.
            EXPECT_EQ(State.CurrentPicture, SmallPicture());
        }
    }
    // The first file comes from the first round, saving as BMP with a colour command. The colours
    // reach the encoder beside the grey picture, as the two values packed from the commands above.
    const DiscColours disc {palette, 0x4321, 0xF0F0};
    EXPECT_EQ(ReadWholeFile(Folder / "movie000001.bmp", 1 << 20), EncodeBmp4(SmallPicture(), &disc));
}

// The folder "missing" is never created, so opening the file fails. The error must leave the
// dispatch as an exception and not be swallowed there.
TEST_F(DispatchTest, AFailedExportReachesTheReadingStep)
{
    State.ExportPrefix = Folder / "missing" / "sub";
    for (const auto action : {RunAction::SaveBmp, RunAction::SaveSup}) {
        State.Run.Action = action;
        F.SetUnit(SmallUnit());
        EXPECT_THROW(F.Dispatch(), FileError);
    }
}

TEST_F(DispatchTest, ShowHoldsTheRunOnEachUnitUntilNoStopWhichThePauseButtonEnds)
{
    State.Run.Action = RunAction::OnlyShow;
    State.Run.Paused = false;
    F.Progression.Answers = {ProgressionChoice::Next, ProgressionChoice::NoStop};
    F.SetUnit(SmallUnit());
    // The same unit is dispatched again and again. The first two dispatches take one answer each,
    // and the second answer switches the stops off, so the third shows its picture without asking:
    // two questions for three pictures.
    F.Dispatch();
    F.Dispatch();
    EXPECT_TRUE(State.Run.NoStop);
    F.Dispatch(); // Goes through.
    EXPECT_EQ(F.Progression.Asked, 2);
    EXPECT_EQ(F.Pictures.Shown.size(), 3u);

    // Pausing and continuing leaves the run unpaused as before but clears the setting that let
    // units through, so the controller is asked again for the next unit.
    TogglePause(State.Run, F.View); // The main window's Pause, then Continue.
    TogglePause(State.Run, F.View);
    EXPECT_FALSE(State.Run.NoStop);
    F.Progression.Answers = {ProgressionChoice::Pause};
    F.Dispatch();
    EXPECT_EQ(F.Progression.Asked, 3);
    EXPECT_TRUE(State.Run.Paused);
    EXPECT_EQ(F.View.PauseCaption, "&Continue >");
}

// A save does not count as an answer that moves the run on: the controller is asked again until it
// gets Next. Four saves and one Next make five questions, and each save opens one file dialog.
TEST_F(DispatchTest, TheControllerSavesTheUnitOnShowAndStaysOpenAfterEachSave)
{
    State.Run.Action = RunAction::OnlyShow;
    State.ExportFolder = Folder.Path;
    std::filesystem::create_directory(Folder / "picked");
    F.Progression.Answers = {ProgressionChoice::SaveBmp, ProgressionChoice::SaveSup, ProgressionChoice::SaveBmp,
        ProgressionChoice::SaveSup, ProgressionChoice::Next};
    // The four answers in turn: a folder that exists, one that does not, a cancelled dialog, and
    // the folder of the test. The second save therefore fails and the third writes nothing.
    F.FileDialogs.Answers = {Folder / "picked" / "one", Folder / "gone" / "two", std::nullopt, Folder / "three"};
    F.Messages.Answers = {MessageAnswer::Ok};
    F.SetUnit(SmallUnit());
    // Fixes the number used in the dialog titles and in the file names.
    State.Run.SubPicturesTotal = 7;
    F.Dispatch();

    EXPECT_EQ(F.Progression.Asked, 5);
    ASSERT_EQ(F.FileDialogs.Asked.size(), 4u);
    EXPECT_EQ(F.FileDialogs.Asked[0].Title, "Save Subpicture N\xB0 7 as BMP, select beginning of File Name");
    EXPECT_EQ(F.FileDialogs.Asked[1].Title, "Save Subpicture N\xB0 7 as SUP, select beginning of File Name");
    // Each chosen name's folder is where the next dialog starts; a cancelled dialog changes nothing.
    EXPECT_EQ(F.FileDialogs.Asked[0].StartFolder, Folder.Path);
    EXPECT_EQ(F.FileDialogs.Asked[1].StartFolder, Folder / "picked");
    EXPECT_EQ(F.FileDialogs.Asked[2].StartFolder, Folder / "gone");
    EXPECT_EQ(F.FileDialogs.Asked[3].StartFolder, Folder / "gone");
    EXPECT_EQ(ReadWholeFile(Folder / "picked" / "one000007.bmp", 1 << 20), EncodeBmp4(SmallPicture()));
    EXPECT_EQ(ReadWholeFile(Folder / "three000007.sup", 1 << 20).size(), State.Run.Unit.Fill);
    // The failed save is told with the system's words and the controller stays open.
    ASSERT_EQ(F.Messages.Asked.size(), 1u);
    EXPECT_EQ(F.Messages.Asked[0].Kind, MessageKind::Warning);
    // The name of the file that could not be written must be in the message, so that the user can
    // tell which save failed.
    EXPECT_NE(F.Messages.Asked[0].Text.find("two000007.sup"), std::string::npos);
    // The last chosen name stays as the prefix for later exports.
    EXPECT_EQ(State.ExportPrefix, Folder / "three");
}

} // namespace
} // namespace pelkin
