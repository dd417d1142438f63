/*
 * Walks VOB files pack by pack and counts, for each subpicture sub-stream, its units and forced
 * units, and notes the times of its first and last unit. A pack with a start code is first shown
 * to the clock; a subpicture packet then joins its sub-stream's unit until that unit is complete.
 * One state serves all the files, so clock, unfinished units and counts carry over from one to the
 * next.
 */
#include "extraction/Probe.h"

#include "extraction/PackFile.h"
#include "extraction/PackLayout.h"
#include "extraction/RunTexts.h"
#include "extraction/StreamClock.h"
#include "extraction/SubPictureAssembly.h"
#include "extraction/SubPictureUnit.h"
#include "imaging/SubPictureDecoder.h"

#include <exception>
#include <memory>
#include <utility>

namespace pelkin {

namespace {

struct ProbeState {
    StreamClock Clock;
    bool StreamClockTold = false;
    std::array<SubPictureUnit, SubStreamCount> Units;
    // The record of the first pack of each unit being assembled.
    std::array<int32_t, SubStreamCount> FirstRecords {};
    VobSubTimes Index;
    SilentRunView View;
    ProbeResult Result;
};

void ProbePack(ProbeState& state, PackBytes pack, int32_t record, MessagePort& messages)
{
    OnPackClock(state.Clock, ZeroTimeCode, pack);
    if (IsNavigationPack(pack))
        return OnNavigationPack(state.Clock, state.View, pack);
    const auto packet = FindSubPicturePacket(pack);
    // Keeps index inside the arrays, which have one slot for each id from FirstSubStreamId on.
    if (!packet || packet->SubStreamId < FirstSubStreamId || packet->SubStreamId >= FirstSubStreamId + SubStreamCount)
        return;
    const std::size_t index = packet->SubStreamId - FirstSubStreamId;
    SubPictureUnit& unit = state.Units[index];
    // The exchange stands last, so the flag is set only when the message is really due, and the
    // message comes once for the whole probe.
    if (unit.Fill == 0 && state.Index.empty() && FallsBackOnStreamClock(state.Clock)
        && !std::exchange(state.StreamClockTold, true))
        messages.Ask(MessageKind::Information, MessageButtons::Ok, StreamClockFallbackText);
    // Noted before the append, which fills the unit: afterwards a Fill of 0 would no longer mark
    // its first pack.
    if (unit.Fill == 0)
        state.FirstRecords[index] = record;
    if (!AppendSubPicturePacket(unit, pack, *packet, state.Clock))
        return;
    if (const std::optional<TimeCode> indexed = IndexTime(state.Index, packet->SubStreamId, state.FirstRecords[index]))
        unit.Time = *indexed;
    SubStreamProbe& stream = state.Result.SubStreams[index];
    if (stream.Units++ == 0)
        stream.FirstTime = unit.Time;
    stream.LastTime = unit.Time;
    ControlSequence first;
    ControlSequence second;
    ReadControlSequences(unit.Data, unit.Fill, first, second);
    stream.Forced += IsForced(first, second);
    unit.Fill = 0;
}

void ProbeFile(ProbeState& state, const std::filesystem::path& path, MessagePort& messages)
{
    try {
        PackFile file(path);
        while (!file.AtEnd()) {
            const int32_t position = file.Position();
            const PackBytes pack = file.Read();
            // A No ends this file only and leaves ReadFailed as it is; any other answer skips the
            // pack and goes on.
            if (HasPackStartCode(pack))
                ProbePack(state, pack, position, messages);
            else if (messages.Ask(MessageKind::Warning, MessageButtons::YesNo, BadPackHeaderText(position))
                == MessageAnswer::No)
                return;
        }
    } catch (const std::exception&) {
        // What was counted before the failure stays in the result, and the files after this one
        // are still probed.
        messages.Ask(MessageKind::Warning, MessageButtons::Ok, CantOpenFileText(path));
        state.Result.ReadFailed = true;
    }
}

} // namespace

ProbeResult ProbeVobFiles(const std::vector<std::filesystem::path>& paths, TimeLine timeLine, MessagePort& messages,
    const VobSubTimes& indexTimes)
{
    // Two MiB of units: kept off the stack.
    const auto state = std::make_unique<ProbeState>();
    state->Clock.Choice = timeLine;
    state->Index = indexTimes;
    for (const std::filesystem::path& path : paths)
        ProbeFile(*state, path, messages);
    state->Result.FrameRate = state->Clock.FrameRate;
    state->Result.Chapters = state->Clock.Chapters;
    return state->Result;
}

} // namespace pelkin
