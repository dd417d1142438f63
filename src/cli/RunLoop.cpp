#include "cli/RunLoop.h"

#include "cli/HeadlessPorts.h"
#include "cli/InterruptSignal.h"
#include "cli/TerminalDialogs.h"
#include "cli/TerminalRunView.h"
#include "extraction/Dispatch.h"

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

// The ports of one run at the terminal.
struct TerminalPorts {
    TerminalPorts(RipSession& session, TerminalMessagePort& messages)
        : Messages(messages)
        , View(session, StderrIsTerminal())
        , TextColors(session, View)
        , NewChar(session, View)
    {
        messages.BeforeWriting = [this] { View.ClearProgress(); };
    }
    ~TerminalPorts()
    {
        View.ClearProgress();
        Messages.BeforeWriting = nullptr;
    }
    TerminalPorts(const TerminalPorts&) = delete;
    TerminalPorts& operator=(const TerminalPorts&) = delete;

    TerminalMessagePort& Messages;
    TerminalRunView View;
    HeadlessPorts Headless;
    TerminalTextColorDialog TextColors;
    TerminalNewCharDialog NewChar;
    ProgramPorts Ports {View, Messages, Headless, Headless, TextColors, NewChar, Headless, Headless};
};

} // namespace

RunOutcome RunFiles(RipSession& session, TerminalMessagePort& messages, std::vector<std::filesystem::path> files)
{
    PelkinState& state = session.State;
    ExtractionRun& run = state.Run;
    TerminalPorts terminal(session, messages);
    TerminalRunView& view = terminal.View;
    ProgramPorts& ports = terminal.Ports;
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
            // What the run read is written as a run that ended would write it.
            SpaceRunAgain(state);
            outcome.Stopped = true;
            break;
        }
        TogglePause(run, view);
    }
    return outcome;
}

TaughtAnswers AnswerUnknownsAtTheEnd(
    RipSession& session, TerminalMessagePort& messages, const std::vector<ClassAnswer>& answers)
{
    TerminalPorts terminal(session, messages);
    return AnswerUnknowns(session.State, terminal.Ports, answers);
}

} // namespace pelkin
