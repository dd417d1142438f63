// The subpicture unit being assembled from the packets of the chosen sub-stream.
#pragma once

#include "core/TimeCode.h"

#include <array>
#include <cstddef>
#include <cstdint>

namespace pelkin {

inline constexpr std::size_t SubPictureUnitCapacity = 65'536;

struct SubPictureUnit {
    // Begins with the unit's own size, big-endian; Fill bytes are valid.
    std::array<uint8_t, SubPictureUnitCapacity> Data {};
    // Bytes assembled so far; 0 means no unit is being assembled.
    uint16_t Fill = 0;
    // The size announced by the first two bytes of the unit.
    uint16_t Size = 0;
    // The unit's PTS placed on the run's time line.
    TimeCode Time;
};

} // namespace pelkin
