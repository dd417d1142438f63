#include "extraction/StartDialogChoices.h"

#include "core/CodePage.h"
#include "core/StartDialogLists.h"
#include "extraction/ProgressionController.h"
#include "extraction/VobSubIndex.h"

#include <algorithm>
#include <exception>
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

// What the companion file of the checked files says of their title, if it can be read: for a checked VobSub index
// also the run's files and times, its .sub in its place. False after a warning.
bool TakeCompanionFile(PelkinState& state, MessagePort& messages, std::vector<std::filesystem::path>& checked,
    std::optional<TitleInfo>& title)
{
    state.Run.IndexTimes.clear();
    if (std::none_of(checked.begin(), checked.end(), IsVobSubIndex)) {
        title = FindIfo(checked.front()).Info; // A missing or damaged IFO was told in the language list's tooltip.
        return true;
    }
    try {
        if (checked.size() > 1)
            throw std::runtime_error(IndexAloneText);
        VobSubIndex index = ReadVobSubIndex(checked.front());
        state.Run.IndexTimes = std::move(index.Times);
        title = std::move(index.Title);
        checked = {index.SubFile};
        return true;
    } catch (const std::exception& error) { // The file names in the message are the system's UTF-8.
        messages.Ask(MessageKind::Warning, MessageButtons::Ok, Utf8ToWindows1252(error.what()));
        return false;
    }
}

} // namespace

std::vector<std::string> LanguageItems(const TitleInfo* info)
{
    std::vector<std::string> items;
    for (int n = 1; n <= LanguageItemCount; ++n) {
        const auto id = static_cast<uint8_t>(FirstSubStreamId - 1 + n);
        items.push_back(info && FindStream(*info, id) ? StreamLabel(id, info) : LanguageItemText(n));
    }
    return items;
}

TitleInfoLookup TitleInfoOfFiles(const std::vector<std::filesystem::path>& files)
{
    if (files.empty())
        return {};
    const auto index = std::find_if(files.begin(), files.end(), IsVobSubIndex);
    if (index == files.end())
        return FindIfo(files.front());
    try {
        return {ReadVobSubIndex(*index).Title, {}};
    } catch (const std::exception& error) {
        return {std::nullopt, error.what()};
    }
}

StartOutcome StartFromDialog(PelkinState& state, const StartPorts& ports, RunAction action,
    std::vector<std::filesystem::path> checked, bool discColours)
{
    if (checked.empty()) {
        ports.Messages.Ask(MessageKind::Warning, MessageButtons::Ok, NoVobSelectedText);
        return StartOutcome::StaysOpen;
    }
    state.Run.Action = action; // At once, also when a question keeps the run from starting.
    std::optional<TitleInfo> title;
    if (!TakeCompanionFile(state, ports.Messages, checked, title) || !ActionQuestionsAnswered(state, ports, action))
        return StartOutcome::StaysOpen;
    if (action == RunAction::OnlyShow)
        state.Run.NoStop = false;
    state.DiscPalette = discColours && title ? title->Palette : std::nullopt;
    state.HalfHeightPicture = title && title->Video && title->Video->HalfHeight;
    StartRun(state, ports.View, std::move(checked));
    ports.View.ShowLabel(RunLabel::LabelStream, StreamLabel(state.Run.SubStreamId, title ? &*title : nullptr));
    const bool writes = action == RunAction::Recognise || action == RunAction::SaveBmp || action == RunAction::SaveSup;
    return writes ? StartOutcome::StartedWithSubtitles : StartOutcome::Started;
}

} // namespace pelkin
