#include "cli/RunLoop.h"

#include "cli/HeadlessPorts.h"
#include "cli/InterruptSignal.h"
#include "cli/TerminalDialogs.h"
#include "cli/TerminalRunView.h"
#include "extraction/Dispatch.h"
#include "extraction/RunTexts.h"

namespace pelkin {

namespace {

// Passes every message on and counts the files that the reading step gave up.
class FailedFileCounter final : public MessagePort {
public:
    FailedFileCounter(MessagePort& messages, const ExtractionRun& run)
        : Messages(messages)
        , Run(run)
    {
    }
    MessageAnswer Ask(MessageKind kind, MessageButtons buttons, const std::string& text) override
    {
        if (Run.FileIndex >= 1 && Run.FileIndex <= Run.Files.size()
            && text == CantOpenFileText(Run.Files[Run.FileIndex - 1]))
            ++Failed;
        return Messages.Ask(kind, buttons, text);
    }
    int Failed = 0;

private:
    MessagePort& Messages;
    const ExtractionRun& Run;
};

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
        , Counted(messages, session.State.Run)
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
    FailedFileCounter Counted;
    HeadlessPorts Headless;
    TerminalTextColorDialog TextColors;
    TerminalNewCharDialog NewChar;
    ProgramPorts Ports {View, Counted, Headless, Headless, TextColors, NewChar, Headless, Headless};
};

} // namespace

RunOutcome RunFiles(RipSession& session, TerminalMessagePort& messages, std::vector<std::filesystem::path> files)
{
    PelkinState& state = session.State;
    ExtractionRun& run = state.Run;
    TerminalPorts terminal(session, messages);
    TerminalRunView& view = terminal.View;
    FailedFileCounter& counted = terminal.Counted;
    ProgramPorts& ports = terminal.Ports;
    RunOutcome outcome;
    StartRun(state, view, std::move(files));
    while (run.FileIndex >= 1 && run.FileIndex <= run.Files.size()) {
        std::error_code error;
        if (!std::filesystem::exists(run.Files[run.FileIndex - 1], error)) {
            // The desktop program waits for a file to come back; a command cannot wait for ever.
            counted.Ask(MessageKind::Warning, MessageButtons::Ok, CantOpenFileText(run.Files[run.FileIndex - 1]));
            EndVobFile(run, view);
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
    outcome.FailedFiles = counted.Failed;
    return outcome;
}

void RecogniseKeptUnitsAgain(RipSession& session, TerminalMessagePort& messages)
{
    TerminalPorts terminal(session, messages);
    RecogniseKeptUnits(session.State, terminal.Ports);
}

} // namespace pelkin
