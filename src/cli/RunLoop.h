// A run of the core driven from the command line: StartRun, then the main window's timer tick called in a loop
// without waiting, until the last file is read or the user stops at a pause point.
#pragma once

#include "cli/RipSession.h"
#include "cli/TerminalMessagePort.h"
#include "ocr/UnknownsFolder.h"

#include <filesystem>
#include <vector>

namespace pelkin {

struct RunOutcome {
    bool Stopped = false; // Before the end of the last file: by the user, the end of the input or Ctrl-C.
};

// The run's Action, SubStreamId, the matrix and the settings are set in the session's state. Messages and
// questions go to messages; the questions of a recognising run to the terminal's dialogs. The run's Report says
// what it met.
RunOutcome RunFiles(RipSession& session, TerminalMessagePort& messages, std::vector<std::filesystem::path> files);

// After a run that gathered its unknown glyphs and kept its units: teaches the answers and recognises the units
// again.
TaughtAnswers AnswerUnknownsAtTheEnd(
    RipSession& session, TerminalMessagePort& messages, const std::vector<ClassAnswer>& answers);

} // namespace pelkin
