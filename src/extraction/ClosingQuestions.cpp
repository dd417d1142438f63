/*
 * Turns the user's answers and the state of the reading step into one decision, which is left to
 * the caller to carry out.
 */
#include "extraction/ClosingQuestions.h"

namespace pelkin {

CloseDecision DecideClose(PelkinState& state, const MatrixPorts& ports, RunView& view)
{
    if (!ConfirmMatrixSaved(state.Matrix, state.MatrixFolder, ports))
        return CloseDecision::Refused;
    if (state.Document.TextNotSaved
        && ports.Messages.Ask(MessageKind::Confirmation, MessageButtons::YesNo, QuitQuestionText) == MessageAnswer::No)
        return CloseDecision::RefusedToShowText;
    if (!state.Run.Reading)
        return CloseDecision::Close;
    // A toggle would end a pause already asked for, and the step would read on past its next pause
    // point.
    if (!state.Run.Paused)
        TogglePause(state.Run, view);
    return CloseDecision::CloseAfterStep;
}

} // namespace pelkin
