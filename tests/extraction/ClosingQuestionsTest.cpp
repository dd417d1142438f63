// The questions of closing the main window, and what a close does to a reading step.
#include "extraction/ClosingQuestions.h"

#include "DispatchFixture.h"
#include "extraction/RunTexts.h"
#include "matrix/MatrixTestKit.h"

#include <gtest/gtest.h>

namespace pelkin {
namespace {

// The text is compared exactly, so the two spaces before "have" belong to it.
constexpr char MatrixQuestion[] = "Character Matrix  have been modified.\rDo you want to save it ?";

// The order of the questions matters: a cancelled matrix question ends the close before the text
// question is put. A No means different things in the two: for the matrix the close goes on
// unsaved, for the text it is refused.
TEST(DecideClose, AsksAboutTheMatrixThenTheTextAndPausesAReadingStepOnlyWhenTheCloseGoesOn)
{
    struct Case {
        const char* Name;
        bool Reading;
        std::deque<MessageAnswer> Answers; // To the matrix question, then to the text question.
        CloseDecision Expected;
        std::vector<std::string> Asked;
    };
    const Case cases[] = {
        {"matrix cancelled", true, {MessageAnswer::Cancel}, CloseDecision::Refused, {MatrixQuestion}},
        {"text kept", true, {MessageAnswer::No, MessageAnswer::No}, CloseDecision::RefusedToShowText,
            {MatrixQuestion, QuitQuestionText}},
        {"quit while reading", true, {MessageAnswer::No, MessageAnswer::Yes}, CloseDecision::CloseAfterStep,
            {MatrixQuestion, QuitQuestionText}},
        {"quit", false, {MessageAnswer::No, MessageAnswer::Yes}, CloseDecision::Close,
            {MatrixQuestion, QuitQuestionText}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        test::DispatchFixture f;
        test::RecordingFileBox fileBox;
        PelkinState& state = *f.State;
        // Both parts are marked as changed so that each question has a reason to be asked.
        state.Matrix.Modified = true;
        state.Document.TextNotSaved = true;
        state.Run.Reading = c.Reading;
        // The run starts unpaused, so a pause seen afterwards was set by the decision itself.
        state.Run.Paused = false;
        f.Messages.Answers = c.Answers;
        const CloseDecision decision = DecideClose(state, {f.Messages, f.FileDialogs, f.Editor, fileBox}, f.View);
        EXPECT_EQ(decision, c.Expected);
        EXPECT_EQ(f.Messages.Texts(), c.Asked);
        // A step that is still reading cannot be left midway: the run is paused and the close
        // waits for the step to end. The empty caption stands for a view that was never told to
        // change it.
        const bool paused = decision == CloseDecision::CloseAfterStep;
        EXPECT_EQ(state.Run.Paused, paused); // A refused close leaves the run going.
        EXPECT_EQ(f.View.PauseCaption, paused ? ContinueCaption : "");
    }
}

// The run is paused before the close is asked for. Toggling the pause here instead of setting it
// would start the run again.
TEST(DecideClose, AsksNothingWhenAllIsSavedAndLeavesAPausedStepPaused)
{
    test::DispatchFixture f;
    test::RecordingFileBox fileBox;
    f.State->Run.Reading = true;
    f.State->Run.Paused = true;
    EXPECT_EQ(
        DecideClose(*f.State, {f.Messages, f.FileDialogs, f.Editor, fileBox}, f.View), CloseDecision::CloseAfterStep);
    EXPECT_TRUE(f.Messages.Asked.empty());
    EXPECT_TRUE(f.State->Run.Paused);
    EXPECT_EQ(f.View.PauseCaption, ""); // Not toggled back to running.
}

} // namespace
} // namespace pelkin
