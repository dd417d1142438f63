// The units of a recognising run kept as the reader assembled them (a few KiB each, where their pictures would
// take a MiB), so that they can be recognised again once their unknown glyphs are named, or shown for review,
// without reading the VOB files again.
#pragma once

#include "core/TimeCode.h"

#include <cstddef>
#include <cstdint>
#include <vector>

namespace pelkin {

struct KeptUnit {
    std::vector<uint8_t> Data; // The unit's bytes, its size first.
    TimeCode Time; // Its PTS on the run's time line.
    int32_t SubPicture = 0; // Its number in the run.
    std::size_t Subtitle = 0; // The subtitle it gave, or 0.
    bool Recognised = false; // Only units that start a long enough display are.
};

struct KeptUnits {
    // Set by the front end before the run starts; the run keeps every unit it decodes.
    bool Keep = false;
    // The subtitles in the list when the run started, which recognising again leaves as they are.
    std::size_t SubtitlesBefore = 0;
    // The document's Clears() when the run started: once it differs, the run's subtitles are no longer in the list.
    std::size_t ListClears = 0;
    std::vector<KeptUnit> Units;
};

} // namespace pelkin
