#include "extraction/SubPictureAssembly.h"

#include <algorithm>
#include <limits>

namespace pelkin {

bool AppendSubPicturePacket(
    SubPictureUnit& unit, PackBytes pack, const SubPicturePacket& packet, const StreamClock& clock)
{
    if (unit.Fill == 0) {
        // Read from the pack, not the payload: a payload shorter than two bytes still gives a size, garbage as
        // for any unit that does not really begin here.
        unit.Size = ReadBe16(pack, packet.PayloadOffset);
        unit.Time = SubPictureTime(clock, pack);
    }
    // Fill is 16 bits; a real unit never grows past the size it announces, which is at most 65,535.
    if (unit.Fill + packet.PayloadLength > std::numeric_limits<uint16_t>::max()) {
        unit.Fill = 0;
        return false;
    }
    const auto payload = pack.subspan(packet.PayloadOffset, packet.PayloadLength);
    std::copy(payload.begin(), payload.end(), unit.Data.begin() + unit.Fill);
    unit.Fill = static_cast<uint16_t>(unit.Fill + packet.PayloadLength);
    // A packet with nothing in it before padding leaves nothing to dispatch.
    return unit.Fill > 0 && (packet.PaddingFollows || unit.Fill >= unit.Size);
}

} // namespace pelkin
