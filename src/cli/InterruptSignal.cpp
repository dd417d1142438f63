#include "cli/InterruptSignal.h"

#include <csignal>

#include <fcntl.h>
#include <unistd.h>

namespace pelkin {

namespace {

constexpr int CaughtSignals[] = {SIGINT, SIGHUP, SIGTERM};

volatile std::sig_atomic_t caught = 0;

void OnInterrupt(int signal)
{
    if (caught != 0) {
        // The second signal, of whatever kind: the program ends as that signal ends it.
        std::signal(signal, SIG_DFL);
        std::raise(signal);
        return;
    }
    caught = signal;
    // A read at the prompt that the signal did not interrupt, because it had not begun yet, would wait for a line
    // that no one is going to type: from now on the input is at its end.
    const int nothing = open("/dev/null", O_RDONLY);
    if (nothing >= 0) {
        dup2(nothing, STDIN_FILENO);
        close(nothing);
    }
}

} // namespace

void CatchInterrupt()
{
    struct sigaction action { };
    action.sa_handler = OnInterrupt;
    sigemptyset(&action.sa_mask);
    action.sa_flags = 0;
    for (const int signal : CaughtSignals)
        sigaction(signal, &action, nullptr);
}

bool Interrupted()
{
    return caught != 0;
}

int InterruptedExitStatus()
{
    return 128 + caught;
}

} // namespace pelkin
