// The extraction run: the chosen VOB files read one after the other in reading steps that the main window's
// timer starts, with the Pause/Continue protocol, and the reading step itself.
#pragma once

#include "core/Ports.h"
#include "core/TimeCode.h"
#include "extraction/PackLayout.h"
#include "extraction/RunView.h"
#include "extraction/StreamClock.h"
#include "extraction/SubPictureSink.h"
#include "extraction/SubPictureUnit.h"

#include <cstdint>
#include <filesystem>
#include <map>
#include <vector>

namespace pelkin {

enum class RunAction : uint8_t { None = 0, Recognise = 1, SaveBmp = 2, SaveSup = 3, OnlyShow = 4 };

// What the run met, each told to the user as it happened, for a front end that sums the run up at its end.
struct RunReport {
    // Missing, unreadable, or not read to their end: what was read of them before has been dispatched.
    std::vector<std::filesystem::path> FailedFiles;
    // Packs without a pack start code that the user let the run skip.
    int64_t SkippedPacks = 0;
    // Exported files that could not be written: each ended the file being read.
    int64_t FailedWrites = 0;
    // Packs with a pack start code: a run that met none read no VOB file at all.
    int64_t ValidPacks = 0;
    // The full matrix has been told of; the run recognises on without learning.
    bool FullMatrixTold = false;
};

struct ExtractionRun {
    // Full paths, in the order of the start dialog's list.
    std::vector<std::filesystem::path> Files;
    // 1-based number of the file being read or to be read next.
    uint16_t FileIndex = 0;
    // A reading step is running.
    bool Reading = false;
    // True at program start, so that nothing is read before the first run.
    bool Paused = true;
    // Record at which the next reading step of the current file starts.
    int32_t ResumePosition = 0;
    // Record of the first pack of the unit being assembled or dispatched.
    int32_t SubPictureFirstPack = 0;
    // The FileIndex of that pack: a unit cut by the end of one file is completed from the next, and a unit read
    // again must be read from the file where it began.
    uint16_t SubPictureFirstFile = 0;
    uint8_t SubStreamId = 0x20;
    RunAction Action = RunAction::None;
    int32_t SubPicturesInVob = 0;
    // Also the running number of exported files.
    int32_t SubPicturesTotal = 0;
    SubPictureUnit Unit;
    StreamClock Clock;
    // The start dialog's Last TimeCode, at which the time line goes on when the clock re-anchors.
    TimeCode LastTimeCode;
    // When the run reads the .sub of a VobSub pair: per sub-stream, the index's time of the unit that begins at
    // each record, which takes the place of the time its packets carry. Empty for VOB files.
    VobSubTimes IndexTimes;
    // The run has said that its first subpictures are timed by the stream clock.
    bool StreamClockTold = false;
    // The progression controller's "No &Stop >>": a show run goes on without stopping at each subpicture.
    bool NoStop = false;
    // Since StartRun.
    RunReport Report;
};

struct RunPorts {
    RunView& View;
    MessagePort& Messages;
    SubPictureSink& Sink;
};

// The start dialog has set Action and SubStreamId and asked its questions; it also has the text colour chosen
// again, which it owns.
void StartRun(ExtractionRun& run, RunView& view, std::vector<std::filesystem::path> paths);
// The main window's timer: starts one reading step over the current file when the run is active, not paused and
// no step is running. The command line calls it in a loop.
void RunReadingStep(ExtractionRun& run, RunPorts& ports);
// Every file of the run has been read, or given up.
inline bool RunHasEnded(const ExtractionRun& run)
{
    return !run.Reading && !run.Files.empty() && run.FileIndex > run.Files.size();
}
// The Pause/Continue button; a running step stops at its next pause point. Also ends NoStop.
void TogglePause(ExtractionRun& run, RunView& view);
// One reading step over the file at path, from ResumePosition to the end of the file or to a pause point.
void ReadVobFile(ExtractionRun& run, RunPorts& ports, const std::filesystem::path& path);
// The end of the current file; the next tick starts the next one.
void EndVobFile(ExtractionRun& run, RunView& view);
// The current file, at path, cannot be read (on): the user is told, the file is counted as failed and ended.
void GiveUpVobFile(ExtractionRun& run, MessagePort& messages, RunView& view, const std::filesystem::path& path);
// The position label and the progress bar; then pending events run.
void ShowReadProgress(RunView& view, int32_t position, int32_t size);
// A packet of the chosen sub-stream in the pack at record; a complete unit is counted and handed to the sink.
void OnSubPicturePacket(
    ExtractionRun& run, RunPorts& ports, PackBytes pack, const SubPicturePacket& packet, int32_t record);

} // namespace pelkin
