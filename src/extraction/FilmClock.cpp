#include "extraction/FilmClock.h"

namespace pelkin {

namespace {

// From a to b on the 32-bit presentation clock, which wraps after 13 h 15 min.
int64_t PtsDistance(uint32_t a, uint32_t b)
{
    return static_cast<int32_t>(b - a);
}

} // namespace

void PlaceVobu(FilmClock& clock, const VobuTimes& vobu)
{
    if (!clock.Anchored) {
        clock.VobuTicks = clock.AnchorTicks;
        clock.Anchored = true;
    } else if (vobu.VobId != clock.Vobu.VobId || PtsDistance(clock.Vobu.StartPts, vobu.StartPts) < 0) {
        // Another VOB, whose presentation clock has started again: the film goes on from the last frame's end.
        clock.VobuTicks = FilmTicks(clock, clock.Vobu.EndPts);
    } else {
        clock.VobuTicks = FilmTicks(clock, vobu.StartPts);
    }
    clock.Vobu = vobu;
}

int64_t FilmTicks(const FilmClock& clock, uint32_t pts)
{
    return clock.VobuTicks + PtsDistance(clock.Vobu.StartPts, pts);
}

} // namespace pelkin
