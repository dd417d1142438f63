#include "cli/InterruptSignal.h"

#include <csignal>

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
