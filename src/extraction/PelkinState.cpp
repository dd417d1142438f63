#include "extraction/PelkinState.h"

#include "extraction/Dispatch.h"

#include <utility>

namespace pelkin {

PelkinState::PelkinState()
    : CurrentPicture(MaxSubPictureWidth, MaxSubPictureHeight)
{
    CurrentPicture.Reset(0, 0); // Empty, with its storage kept.
    SetOcrDefaults(Settings);
}

void SetDialogFolders(PelkinState& state, const std::filesystem::path& folder)
{
    state.MatrixFolder.Folder = folder;
    state.ExportFolder = folder;
    state.Document.SaveFolder = folder;
    state.Document.OpenFolder = folder;
}

void StartRun(PelkinState& state, RunView& view, std::vector<std::filesystem::path> paths)
{
    state.TextColor.TextColorIndex = NoTextColorIndex;
    state.Unknowns.Clear();
    state.Kept.Units.clear();
    state.Kept.SubtitlesBefore = state.Document.List.Count();
    state.Kept.ListClears = state.Document.Clears();
    StartRun(state.Run, view, std::move(paths));
}

void RunReadingStep(PelkinState& state, ProgramPorts& ports)
{
    TimerChangeColorTimer(state, ports.View);
    DispatchSink sink(state, ports);
    RunPorts runPorts {ports.View, ports.Messages, sink};
    RunReadingStep(state.Run, runPorts);
}

bool TimerChangeColorTimer(PelkinState& state, RunView& view)
{
    if (!state.ChangeColorPending)
        return false;
    if (state.Run.Reading)
        return true;
    state.ChangeColorPending = false;
    if (state.Run.Paused)
        TogglePause(state.Run, view);
    return false;
}

bool AskExportPrefix(PelkinState& state, FileDialogPort& dialogs, const std::string& title)
{
    FileDialogRequest request;
    request.Title = title;
    request.StartFolder = state.ExportFolder;
    const std::optional<std::filesystem::path> chosen = dialogs.SaveFile(request);
    if (!chosen)
        return false;
    state.ExportPrefix = *chosen;
    state.ExportFolder = chosen->parent_path();
    return true;
}

} // namespace pelkin
