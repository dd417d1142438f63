// Ctrl-C during a run: the first SIGINT only sets a flag, which the run reads at its next pause point so that it
// can stop there and write what it has; a second one ends the program at once. Saving is atomic, so no file is
// ever left cut short either way.
#pragma once

namespace pelkin {

inline constexpr int ExitInterrupted = 130;

// Installs the handler, without SA_RESTART, so that a read at the prompt returns when the signal comes.
void CatchInterrupt();
bool Interrupted();

} // namespace pelkin
