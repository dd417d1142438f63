#include "cli/RunLoop.h"

#include "cli/HeadlessPorts.h"
#include "cli/InterruptSignal.h"
#include "cli/TerminalDialogs.h"
#include "cli/TerminalRunView.h"

namespace pelkin {

namespace {

// At a pause point: whether the user goes on.
bool AskToContinue(RipSession& session)
{
    if (!session.Term.Interactive || session.StopRequested || Interrupted())
        return false;
    while (const auto typed = session.Term.Ask("paused: continue or stop? ")) {
        if (*typed == "continue" || *typed == "c")
            return true;
        if (*typed == "stop" || *typed == "s")
            return false;
    }
    return false;
}

} // namespace

RunOutcome RunFiles(RipSession& session, TerminalMessagePort& messages, std::vector<std::filesystem::path> files)
{
    PelkinState& state = session.State;
    ExtractionRun& run = state.Run;
    TerminalRunView view(session, StderrIsTerminal());
    messages.BeforeWriting = [&view] { view.ClearProgress(); };
    HeadlessPorts headless;
    TerminalTextColorDialog textColors(session, view);
    TerminalNewCharDialog newChar(session, view);
    ProgramPorts ports {view, messages, headless, headless, textColors, newChar, headless, headless};
    RunOutcome outcome;
    StartRun(state, view, std::move(files));
    while (run.FileIndex >= 1 && run.FileIndex <= run.Files.size()) {
        std::error_code error;
        if (!std::filesystem::exists(run.Files[run.FileIndex - 1], error)) {
            // The desktop program waits for a file to come back; a command cannot wait for ever.
            GiveUpVobFile(run, messages, view, run.Files[run.FileIndex - 1]);
            continue;
        }
        RunReadingStep(state, ports);
        if (!run.Paused || run.Reading || state.ChangeColorPending)
            continue; // The next tick goes on, or ends the change-colour pause.
        view.ClearProgress();
        if (!AskToContinue(session)) {
            outcome.Stopped = true;
            break;
        }
        TogglePause(run, view);
    }
    view.ClearProgress();
    messages.BeforeWriting = nullptr;
    return outcome;
}

} // namespace pelkin
