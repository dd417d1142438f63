/*
 * Ties one reading run to the rest of the program's state: it clears what an earlier run gathered,
 * passes each timer tick to the reader, spaces the letters again when the run ends and words the
 * closing status line. The functions StartRun and RunReadingStep here wrap those of the same name
 * that take only state.Run.
 */
#include "extraction/PelkinState.h"

#include "extraction/Dispatch.h"
#include "extraction/RunTexts.h"
#include "ocr/OcrDriver.h"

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
    // Needs the earlier run's gaps, so it comes before they are cleared.
    SpaceRunAgain(state);
    state.Gaps.Clear();
    state.Shapes.Clear();
    state.Kept.Units.clear();
    // Subtitles already listed are counted now, so that RunEndText can subtract them: 5 before and
    // 23 at the end give 18 found.
    state.Kept.SubtitlesBefore = state.Document.List.Count();
    state.Kept.ListClears = state.Document.Clears();
    StartRun(state.Run, view, std::move(paths));
}

void RunReadingStep(PelkinState& state, ProgramPorts& ports)
{
    // Comes first, so that the step below already sees the pause ended.
    TimerChangeColorTimer(state, ports.View);
    DispatchSink sink(state, ports);
    RunPorts runPorts {ports.View, ports.Messages, sink};
    // Taken before the step, so that the lines are spaced only on the tick that ends the run and
    // not on each tick after it.
    const bool ended = RunHasEnded(state.Run);
    RunReadingStep(state.Run, runPorts);
    if (!ended && RunHasEnded(state.Run))
        SpaceRunAgain(state);
}

void SpaceRunAgain(PelkinState& state)
{
    if (SpaceLettersAgain(state.Gaps, state.Document.List))
        state.Document.RebuildText();
}

std::string RunEndText(const PelkinState& state, int64_t elapsedMs)
{
    const auto found = static_cast<int64_t>(state.Document.List.Count() - state.Kept.SubtitlesBefore);
    const int64_t untexted = static_cast<int64_t>(state.Unknowns.Classes.size()) + state.Unknowns.Unclassified;
    const TimeCode taken = MsToTimeCode(elapsedMs);
    return "Run ended: " + Counted(state.Run.SubPicturesTotal, "subpicture") + " read, " + Counted(found, "subtitle")
        + " found, " + Counted(untexted, "unknown glyph") + " given no text, time taken " + ZeroPad(taken.Hours, 2)
        + ":" + ZeroPad(taken.Minutes, 2) + ":" + ZeroPad(taken.Seconds, 2) + ".";
}

bool TimerChangeColorTimer(PelkinState& state, RunView& view)
{
    if (!state.ChangeColorPending)
        return false;
    if (state.Run.Reading)
        return true;
    state.ChangeColorPending = false;
    // This is a toggle: calling it on a run that is not paused would pause it.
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
