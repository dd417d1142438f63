// The questions before the program ends, asked when the main window is closed (menu, close box or the system).
#pragma once

#include "extraction/PelkinState.h"
#include "matrix/MatrixCommands.h"

namespace pelkin {

inline constexpr char QuitQuestionText[] = "Text not Saved !\rDo you really want to quit ?";

enum class CloseDecision {
    Refused, // The user kept the matrix's changes unsaved by cancelling.
    RefusedToShowText, // The text is not saved: the Subtitles window is shown.
    Close,
    CloseAfterStep, // The reading step is paused; the program ends once the step has returned.
};

// The unsaved matrix first, then the unsaved text. Only a close that goes on pauses a reading step: a refused close
// leaves the run as it was.
CloseDecision DecideClose(PelkinState& state, const MatrixPorts& ports, RunView& view);

} // namespace pelkin
