// The subpicture unit being assembled from the packets of the chosen sub-stream.
#pragma once

#include "core/TimeCode.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <map>
#include <optional>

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

// A VobSub index's times: per sub-stream, the time of the unit that begins at each record of the .sub.
using VobSubTimes = std::map<uint8_t, std::map<int32_t, TimeCode>>;

// The index's time of the unit of the sub-stream that begins at the record, or nothing.
inline std::optional<TimeCode> IndexTime(const VobSubTimes& times, uint8_t subStreamId, int32_t record)
{
    const auto stream = times.find(subStreamId);
    if (stream == times.end())
        return std::nullopt;
    const auto found = stream->second.find(record);
    return found == stream->second.end() ? std::nullopt : std::optional(found->second);
}

} // namespace pelkin
