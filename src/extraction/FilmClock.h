// The film's time line, as a player counts it: each VOBU placed through the presentation times of its navigation
// pack, and where the presentation clock starts again (a new VOB), the new VOB going on where the last VOBU ended.
#pragma once

#include "extraction/PackLayout.h"

#include <cstdint>

namespace pelkin {

// Which time line a run's times are on: the film's, or the stream clock's that counts from the first pack.
enum class TimeLine : uint8_t { Film, Stream };

struct FilmClock {
    // A VOBU has been placed since the clock was re-anchored.
    bool Anchored = false;
    // Where the first VOBU placed after a re-anchor lies, in 90 kHz ticks.
    int64_t AnchorTicks = 0;
    // The film time, in 90 kHz ticks, of the start of the last VOBU placed.
    int64_t VobuTicks = 0;
    VobuTimes Vobu;
};

void PlaceVobu(FilmClock& clock, const VobuTimes& vobu);
// The film time of a presentation time of the last VOBU placed; the clock must be anchored.
int64_t FilmTicks(const FilmClock& clock, uint32_t pts);

} // namespace pelkin
