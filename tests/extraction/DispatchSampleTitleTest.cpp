// A whole recognising run over a real DVD title made by independent tools, taught from its ground truth by a user
// who also pauses and asks for a new text colour on the way.
#include "extraction/Dispatch.h"

#include "DispatchFixture.h"
#include "core/CodePage.h"
#include "document/PostOcrCorrection.h"
#include "ocr/SampleUnits.h"
#include "ocr/TruthTeacher.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace pelkin {
namespace {

const std::string Title1 = std::string(PELKIN_SAMPLES) + "/title1";

// Answers from the ground truth of the unit being recognised, which is the run's unit number SubPicturesTotal;
// pauses at one question and asks for a new text colour at another.
struct RunTeacher : NewCharDialog {
    const PelkinState& State;
    std::vector<test::TruthSubtitle> Truth;
    int PauseAt = 1;
    int ChangeColorAt = 20;
    test::TruthTeacher Teacher;

    RunTeacher(const PelkinState& state, std::vector<test::TruthSubtitle> truth)
        : State(state)
        , Truth(std::move(truth))
    {
    }

    NewCharAnswer AskCharText(const NewCharQuestion& question) override
    {
        const int asked = ++Teacher.Questions;
        if (asked == PauseAt)
            return {"", NewCharButton::Pause};
        if (asked == ChangeColorAt)
            return {"", NewCharButton::ChangeTextColor};
        --Teacher.Questions;
        Teacher.Lines.clear();
        for (const std::string& line : Truth.at(State.Run.SubPicturesTotal - 1).Lines)
            Teacher.Lines.push_back(test::BoxTexts(Utf8ToWindows1252(line)));
        return Teacher.AskCharText(question);
    }
};

TEST(DispatchSampleTitle, RecognisesTheTitleIntoItsGroundTruthWithItsTimes)
{
    test::DispatchFixture f;
    PelkinState& state = *f.State;
    RunTeacher teacher(state, test::ReadTruth(Title1 + "/truth-en.tsv"));
    ProgramPorts ports {f.View, f.Messages, f.FileDialogs, f.Pictures, f.TextColors, teacher, f.Editor, f.Progression};
    state.Settings.MinSpaceWidth = 11;
    state.Settings.MinInterLine = 2;
    state.Run.Action = RunAction::Recognise;
    f.TextColors.Script = {2, 2};
    StartRun(state, f.View, {Title1 + "/VIDEO_TS/VTS_01_1.VOB"});
    int continued = 0;
    for (int tick = 0; tick < 20 && state.Run.FileIndex <= state.Run.Files.size(); ++tick) {
        if (state.Run.Paused && !state.ChangeColorPending) {
            ++continued;
            TogglePause(state.Run, f.View);
        }
        RunReadingStep(state, ports);
    }

    EXPECT_EQ(continued, 1);
    EXPECT_EQ(f.TextColors.Asked, 2);
    EXPECT_EQ(teacher.Teacher.SkippedLines, 0);
    EXPECT_TRUE(f.Messages.Asked.empty());
    const std::vector<test::TruthSubtitle>& truth = teacher.Truth;
    EXPECT_EQ(state.Run.SubPicturesTotal, static_cast<int32_t>(truth.size()));
    ASSERT_EQ(state.Document.List.Count(), truth.size());
    for (std::size_t i = 0; i < truth.size(); ++i) {
        SCOPED_TRACE(i + 1);
        const Subtitle& got = state.Document.List.Entry(i + 1);
        EXPECT_EQ(TimeCodeToMs(got.Start), truth[i].StartMs);
        // The stop's delay is stored in steps of 1024/90 ms: the end lies within half a step.
        EXPECT_NEAR(TimeCodeToMs(got.End), truth[i].EndMs, 6);
        std::vector<std::string> lines = got.Lines;
        for (std::string& line : lines)
            CorrectQuotes(line); // A double quote is taught as two apostrophes.
        std::vector<std::string> expected;
        for (const std::string& line : truth[i].Lines)
            expected.push_back(Utf8ToWindows1252(line));
        EXPECT_EQ(lines, expected);
    }
}

} // namespace
} // namespace pelkin
