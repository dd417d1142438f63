// The run's time line: the film's, placed through the navigation packs, or the stream clock of every pack with the
// offset that makes it continuous across clock restarts and runs; and the navigation time, frame rate and cell
// counter taken from the navigation packs.
#pragma once

#include "core/Pack.h"
#include "core/TimeCode.h"
#include "extraction/FilmClock.h"
#include "extraction/RunView.h"

#include <cstdint>

namespace pelkin {

struct StreamClock {
    // The start dialog's "Film time" or "Stream time", the command line's --clock.
    TimeLine Choice = TimeLine::Film;
    // Follows the navigation packs whatever the choice, so that a change of choice between runs stays continuous.
    FilmClock Film;
    // Packs came before the first VOBU after a re-anchor: the film's time line goes on from the stream's.
    bool PacksBeforeNavigation = false;
    // At the next pack, StartOffset is recomputed from the Last TimeCode.
    bool Reanchor = true;
    // Added to every stream time to place it on the time line.
    TimeCode StartOffset;
    // Clock values are stored as the low 32 bits of the MPEG clock; read them with ClockTicks.
    int32_t Scr = 0;
    // The SCR of the pack before the current one; at a clock restart, the time reached.
    int32_t PrevScr = 0;
    uint16_t ScrStep = 0;
    FrameRateMode FrameRate;
    CellTime CellNow;
    CellTime CellBefore;
    // Total navigation time at which the current cell began.
    CellTime CellBase;
    CellTime CellTotal;
    // Frames between two navigation packs that fall in the same second.
    uint8_t FrameStep = 0;
    uint16_t Chapters = 1;
};

// For every pack whose header is valid, before it is sorted.
void OnPackClock(StreamClock& clock, TimeCode lastTimeCode, PackBytes pack);
void OnNavigationPack(StreamClock& clock, RunView& view, PackBytes pack);
// The start dialog's Reset button: the Last TimeCode goes to zero and the clock re-anchors at the next pack.
void ResetTimeBase(StreamClock& clock, TimeCode& lastTimeCode, RunView& view);
// The time line reached: the end of the last VOBU on the film's, or the stream clock's; what the main window's
// reached-time label shows and the start dialog proposes as Last TimeCode.
TimeCode TimeReached(const StreamClock& clock);
// The time of a subpicture unit whose first packet is in pack.
TimeCode SubPictureTime(const StreamClock& clock, PackBytes pack);
// The film's time line was chosen but no VOBU has been placed yet: times come from the stream clock.
bool FallsBackOnStreamClock(const StreamClock& clock);

} // namespace pelkin
