#include "extraction/StartDialogChoices.h"

#include "extraction/ProgressionController.h"

#include <utility>

namespace pelkin {

RunAction ActionOfLine(int index)
{
    if (index < 0 || index >= static_cast<int>(RunAction::OnlyShow))
        return RunAction::None;
    return static_cast<RunAction>(index + 1);
}

void ShowLastTimeCode(ExtractionRun& run, TimeCode shown)
{
    if (shown == run.LastTimeCode)
        return;
    run.LastTimeCode = shown;
    run.Clock.Reanchor = true;
}

namespace {

// The questions of the action; false when the user cancelled one.
bool ActionQuestionsAnswered(PelkinState& state, const StartPorts& ports, RunAction action)
{
    switch (action) {
    case RunAction::Recognise:
        return state.Document.List.Count() == 0
            || ports.Messages.Ask(MessageKind::Information, MessageButtons::OkCancel, AddSubtitlesQuestionText)
            != MessageAnswer::Cancel;
    case RunAction::SaveBmp:
        return AskExportPrefix(state, ports.Dialogs, SaveBmpsTitle);
    case RunAction::SaveSup:
        return AskExportPrefix(state, ports.Dialogs, SaveSupsTitle);
    case RunAction::OnlyShow:
    case RunAction::None:
        return true;
    }
    return true;
}

} // namespace

StartOutcome StartFromDialog(
    PelkinState& state, const StartPorts& ports, RunAction action, std::vector<std::filesystem::path> checked)
{
    if (checked.empty()) {
        ports.Messages.Ask(MessageKind::Warning, MessageButtons::Ok, NoVobSelectedText);
        return StartOutcome::StaysOpen;
    }
    state.Run.Action = action; // At once, also when a question keeps the run from starting.
    if (!ActionQuestionsAnswered(state, ports, action))
        return StartOutcome::StaysOpen;
    if (action == RunAction::OnlyShow)
        state.Run.NoStop = false;
    StartRun(state, ports.View, std::move(checked));
    const bool writes = action == RunAction::Recognise || action == RunAction::SaveBmp || action == RunAction::SaveSup;
    return writes ? StartOutcome::StartedWithSubtitles : StartOutcome::Started;
}

} // namespace pelkin
