#include "cli/InterruptSignal.h"

#include <csignal>
#include <fcntl.h>
#include <unistd.h>

namespace pelkin {

namespace {

constexpr int CaughtSignals[] = {SIGINT, SIGHUP, SIGTERM};

volatile std::sig_atomic_t caught = 0;
int nullInput = -1; // /dev/null, opened beforehand: the handler may only call what is safe in a signal.

void OnInterrupt(int signal)
{
    if (caught != 0) {
        // The second signal, of whatever kind: the program ends as that signal ends it.
        std::signal(signal, SIG_DFL);
        std::raise(signal);
        return;
    }
    caught = signal;
    // A signal that comes just before the prompt starts reading would leave the read waiting for a line that never
    // comes; from now on standard input is empty, so that the prompt sees its end and the run stops.
    if (nullInput >= 0)
        dup2(nullInput, STDIN_FILENO);
}

} // namespace

void CatchInterrupt()
{
    struct sigaction action { };
    nullInput = open("/dev/null", O_RDONLY | O_CLOEXEC);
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
