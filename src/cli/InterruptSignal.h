// Ctrl-C, a closed terminal (SIGHUP) or a polite kill (SIGTERM) during a run: the first such signal only sets a
// flag, which the run reads at its next pause point so that it can stop there, save the matrix and write what it
// has; a second one ends the program at once. Saving is atomic, so no file is ever left cut short either way.
#pragma once

namespace pelkin {

// Installs the handler for SIGINT, SIGHUP and SIGTERM, without SA_RESTART, so that a read at the prompt returns
// when the signal comes.
void CatchInterrupt();
bool Interrupted();
// 128 + the number of the signal that came, as a shell reports a program that a signal ended: 130 for Ctrl-C.
int InterruptedExitStatus();

} // namespace pelkin
