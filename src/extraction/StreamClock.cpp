#include "extraction/StreamClock.h"

#include "extraction/PackLayout.h"

#include <string>

namespace pelkin {

namespace {

// The cell elapsed time of a navigation pack: BCD hours, minutes, seconds and frames; the two top bits of the
// frames byte are the frame-rate code.
constexpr std::size_t CellTimeHours = 69;
constexpr std::size_t CellTimeFrames = 72;

bool OnFilmTimeLine(const StreamClock& clock)
{
    return clock.Choice == TimeLine::Film && clock.Film.Anchored;
}

TimeCode TicksToTimeCode(int64_t ticks)
{
    return MsToTimeCode(TicksToMs(ticks));
}

// A presentation time on the stream clock's time line, in ticks.
int64_t StreamTicks(const StreamClock& clock, uint32_t pts)
{
    return MsToTicks(TimeCodeToMs(clock.StartOffset)) + pts;
}

void PlaceVobuOfPack(StreamClock& clock, PackBytes pack)
{
    const auto vobu = FindVobuTimes(pack);
    if (!vobu)
        return;
    if (!clock.Film.Anchored && clock.PacksBeforeNavigation)
        clock.Film.AnchorTicks = StreamTicks(clock, vobu->StartPts);
    PlaceVobu(clock.Film, *vobu);
}

} // namespace

void OnPackClock(StreamClock& clock, TimeCode lastTimeCode, PackBytes pack)
{
    const int32_t scr = ScrFromPackHeader(pack);
    clock.Scr = scr;
    if (clock.Reanchor) {
        // The first pack after a re-anchor lies at the Last TimeCode, or at its own clock time if that is later.
        clock.StartOffset = TimeBaseOffset(lastTimeCode, scr);
        clock.PrevScr = 0;
        clock.ScrStep = 0;
        clock.Reanchor = false;
        // Time 0 of the film is the first video frame read, placed at the Last TimeCode.
        clock.Film = FilmClock {};
        clock.Film.AnchorTicks = MsToTicks(TimeCodeToMs(lastTimeCode));
        clock.PacksBeforeNavigation = false;
    }
    if (!clock.Film.Anchored && !IsNavigationPack(pack))
        clock.PacksBeforeNavigation = true;
    if (scr == 0) {
        // The clock started again: the time line goes on from the time this pack would have had on the old clock.
        clock.PrevScr = StoreClockTicks(ClockTicks(clock.PrevScr) + clock.ScrStep);
        clock.StartOffset = AddTimeCodes(clock.StartOffset, ClockToTimeCode(clock.PrevScr));
    } else {
        clock.ScrStep = static_cast<uint16_t>((ClockTicks(scr) - ClockTicks(clock.PrevScr)) & 0xFFFF);
    }
    clock.PrevScr = scr;
}

void OnNavigationPack(StreamClock& clock, RunView& view, PackBytes pack)
{
    if (clock.FrameRate.FpsTimes100 == FrameRateUndetected) {
        clock.FrameRate = DetectFrameRate(pack[CellTimeFrames]);
        view.ShowLabel(RunLabel::LabelFPS, FrameRateName(clock.FrameRate));
    }
    clock.CellBefore = clock.CellNow;
    clock.CellNow = CellTimeFromBcd(
        pack[CellTimeHours], pack[CellTimeHours + 1], pack[CellTimeHours + 2], pack[CellTimeFrames], clock.FrameRate);
    if (CellTimeBefore(clock.CellNow, clock.CellBefore)) {
        // The cell time went back: a new cell follows the last navigation time by one navigation-pack interval.
        clock.CellBase = AddCellTimes(clock.CellTotal, CellTime {0, 0, 0, clock.FrameStep}, clock.FrameRate);
        ++clock.Chapters;
        view.ShowLabel(RunLabel::LabelChapters, std::to_string(clock.Chapters));
    } else if (clock.CellNow.Seconds == clock.CellBefore.Seconds) {
        clock.FrameStep = static_cast<uint8_t>(clock.CellNow.Frames - clock.CellBefore.Frames);
    }
    clock.CellTotal = AddCellTimes(clock.CellBase, clock.CellNow, clock.FrameRate);
    PlaceVobuOfPack(clock, pack);
    const TimeCode time = OnFilmTimeLine(clock) ? TicksToTimeCode(clock.Film.VobuTicks)
                                                : CellTimeToTimeCode(clock.CellTotal, clock.FrameRate);
    view.ShowLabel(RunLabel::LabelTime, TimeCodeToText(time));
    view.ShowLabel(RunLabel::LabelTimeReached, TimeCodeToText(TimeReached(clock)));
}

void ResetTimeBase(StreamClock& clock, TimeCode& lastTimeCode, RunView& view)
{
    // StartOffset, CellBefore, FrameRate and the unit stay: StartOffset is recomputed at the next pack.
    clock.Reanchor = true;
    lastTimeCode = ZeroTimeCode;
    clock.CellTotal = ZeroCellTime;
    clock.CellBase = ZeroCellTime;
    clock.CellNow = ZeroCellTime;
    clock.Chapters = 1;
    view.ShowLabel(RunLabel::LabelChapters, "0");
    clock.FrameStep = 0;
    clock.Scr = 0;
    clock.PrevScr = 0;
    clock.ScrStep = 0;
}

TimeCode TimeReached(const StreamClock& clock)
{
    if (OnFilmTimeLine(clock))
        return TicksToTimeCode(FilmTicks(clock.Film, clock.Film.Vobu.EndPts));
    return AddTimeCodes(clock.StartOffset, ClockToTimeCode(clock.Scr));
}

TimeCode SubPictureTime(const StreamClock& clock, PackBytes pack)
{
    if (OnFilmTimeLine(clock))
        return TicksToTimeCode(FilmTicks(clock.Film, PtsFromPack(pack)));
    return AddTimeCodes(clock.StartOffset, PtsToTimeCode(pack));
}

bool FallsBackOnStreamClock(const StreamClock& clock)
{
    return clock.Choice == TimeLine::Film && !clock.Film.Anchored;
}

} // namespace pelkin
