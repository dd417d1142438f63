#include "extraction/ExtractionRun.h"

#include "core/AtomicFile.h"
#include "core/CodePage.h"
#include "extraction/PackFile.h"
#include "extraction/RunTexts.h"
#include "extraction/SubPictureAssembly.h"

#include <exception>
#include <string>
#include <utility>

namespace pelkin {

namespace {

// ResumePosition while a step runs and nothing has asked for a position to read again from. A sentinel and not 0,
// because the unit to read again may begin at record 0.
constexpr int32_t ResumePositionUnset = -1;

void BeginReadingStep(ExtractionRun& run, RunView& view)
{
    run.Reading = true;
    view.EnablePauseButton(true);
    view.EnableOpenVobs(false);
    if (run.ResumePosition == 0) {
        run.SubPicturesInVob = 0;
        view.SetProgress(0);
        view.ShowLabel(RunLabel::LabelNbSup, "0");
        view.ShowLabel(RunLabel::LabelTotalNbSup, std::to_string(run.SubPicturesTotal));
    }
}

// A pack of another stream while no unit is being assembled, with a pause requested.
void StopAtPausePoint(ExtractionRun& run, RunView& view, int32_t position)
{
    view.EnableOpenVobs(true);
    run.Reading = false;
    if (run.ResumePosition == ResumePositionUnset)
        run.ResumePosition = position + 1;
}

// Sorts a pack with a valid header; true at a pack where a pause may take effect.
bool SortPack(ExtractionRun& run, RunPorts& ports, PackBytes pack, int32_t position, uint8_t subStreamId)
{
    OnPackClock(run.Clock, run.LastTimeCode, pack);
    if (IsNavigationPack(pack)) {
        OnNavigationPack(run.Clock, ports.View, pack);
        return false;
    }
    const auto packet = FindSubPicturePacket(pack);
    if (packet && packet->SubStreamId == subStreamId) {
        OnSubPicturePacket(run, ports, pack, *packet, position);
        return false;
    }
    return true;
}

} // namespace

void StartRun(ExtractionRun& run, RunView& view, std::vector<std::filesystem::path> paths)
{
    run.SubPicturesTotal = 0;
    run.StreamClockTold = false;
    run.Report = {};
    run.Files = std::move(paths);
    run.FileIndex = 1;
    run.ResumePosition = 0;
    run.SubPictureFirstPack = 0;
    if (CellTimeBefore(ZeroCellTime, run.Clock.CellTotal))
        run.Unit.Fill = 0;
    run.Clock.FrameStep = 0;
    run.Clock.FrameRate = FrameRateMode {};
    run.Reading = false;
    if (run.Paused)
        TogglePause(run, view);
}

void RunReadingStep(ExtractionRun& run, RunPorts& ports)
{
    if (run.Reading || run.Paused || run.FileIndex == 0 || run.FileIndex > run.Files.size())
        return;
    const std::filesystem::path& path = run.Files[run.FileIndex - 1];
    ports.View.ShowLabel(RunLabel::LabelVobFile, Utf8ToWindows1252(path.filename().string()));
    ports.View.ShowLabel(RunLabel::LabelVobNum, std::to_string(run.FileIndex));
    ports.View.ShowLabel(RunLabel::LabelVobNb, std::to_string(run.Files.size()));
    ReadVobFile(run, ports, path);
}

void TogglePause(ExtractionRun& run, RunView& view)
{
    run.NoStop = false;
    run.Paused = !run.Paused;
    view.SetPauseCaption(run.Paused ? ContinueCaption : PauseCaption);
}

void ReadVobFile(ExtractionRun& run, RunPorts& ports, const std::filesystem::path& path)
{
    std::error_code error;
    if (!std::filesystem::exists(path, error))
        return; // The timer tries again at its next tick.
    BeginReadingStep(run, ports.View);
    try {
        PackFile file(path);
        file.Seek(std::exchange(run.ResumePosition, ResumePositionUnset));
        const uint8_t subStreamId = run.SubStreamId;
        while (!file.AtEnd()) {
            const int32_t position = file.Position();
            if (position % PacksPerMiB == 0)
                ShowReadProgress(ports.View, position, file.SizeInRecords()); // Events run here.
            const PackBytes pack = file.Read();
            if (!HasPackStartCode(pack)) {
                if (ports.Messages.Ask(MessageKind::Warning, MessageButtons::YesNo, BadPackHeaderText(position))
                    == MessageAnswer::No)
                    return EndVobFile(run, ports.View);
                ++run.Report.SkippedPacks; // Yes skips this pack only.
                continue;
            }
            ++run.Report.ValidPacks;
            if (SortPack(run, ports, pack, position, subStreamId) && run.Paused && run.Unit.Fill == 0)
                return StopAtPausePoint(run, ports.View, position);
        }
        // A unit to read again may be the file's last: the pause then keeps the file instead of moving on.
        if (run.Paused && run.ResumePosition != ResumePositionUnset)
            return StopAtPausePoint(run, ports.View, file.Position());
        EndVobFile(run, ports.View);
        ports.View.SetProgress(100);
    } catch (const WriteError& failed) { // An export that failed: the output is to blame, not the VOB file.
        ++run.Report.FailedWrites;
        ports.Messages.Ask(MessageKind::Warning, MessageButtons::Ok, failed.what());
        EndVobFile(run, ports.View);
    } catch (const std::exception&) { // Also failures raised while a subpicture is processed.
        GiveUpVobFile(run, ports.Messages, ports.View, path);
    }
}

void GiveUpVobFile(ExtractionRun& run, MessagePort& messages, RunView& view, const std::filesystem::path& path)
{
    run.Report.FailedFiles.push_back(path);
    messages.Ask(MessageKind::Warning, MessageButtons::Ok, CantOpenFileText(path));
    EndVobFile(run, view);
}

void EndVobFile(ExtractionRun& run, RunView& view)
{
    run.Reading = false;
    view.EnablePauseButton(false);
    view.EnableOpenVobs(true);
    run.ResumePosition = 0;
    // A unit that goes on in the next file keeps its first pack, so that it can still be read again.
    if (run.Unit.Fill == 0)
        run.SubPictureFirstPack = 0;
    ++run.FileIndex;
}

void ShowReadProgress(RunView& view, int32_t position, int32_t size)
{
    view.ShowLabel(RunLabel::LabelPos, ReadProgressText(position, size));
    view.SetProgress(size > 0 ? static_cast<int>(int64_t {position} * 100 / size) : 100);
    view.LetEventsRun();
}

void OnSubPicturePacket(
    ExtractionRun& run, RunPorts& ports, PackBytes pack, const SubPicturePacket& packet, int32_t record)
{
    if (run.Unit.Fill == 0) {
        run.SubPictureFirstPack = record;
        run.SubPictureFirstFile = run.FileIndex;
        // A VobSub index times every unit itself: its .sub has no navigation pack to miss.
        if (run.IndexTimes.empty() && FallsBackOnStreamClock(run.Clock) && !std::exchange(run.StreamClockTold, true))
            ports.Messages.Ask(MessageKind::Information, MessageButtons::Ok, StreamClockFallbackText);
    }
    if (!AppendSubPicturePacket(run.Unit, pack, packet, run.Clock))
        return;
    if (const std::optional<TimeCode> indexed = IndexTime(run.IndexTimes, run.SubStreamId, run.SubPictureFirstPack))
        run.Unit.Time = *indexed;
    ++run.SubPicturesInVob;
    ++run.SubPicturesTotal;
    // The unit is emptied once the sink has returned, also when it throws: a unit whose dispatch failed must not
    // go on growing in the next file.
    struct Emptier {
        SubPictureUnit& Unit;
        ~Emptier() { Unit.Fill = 0; }
    } emptier {run.Unit};
    ports.Sink.OnSubPictureUnit(run);
}

} // namespace pelkin
