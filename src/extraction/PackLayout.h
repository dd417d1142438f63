// Where the reader finds things in a 2048-byte pack: the pack start code, the kind of its first packet, for a
// packet of private stream 1 the sub-stream id and the payload, and for a navigation pack the presentation times
// of its VOBU, each checked against the pack's bounds.
#pragma once

#include "core/Pack.h"

#include <cstddef>
#include <cstdint>
#include <optional>

namespace pelkin {

// Bytes 0..3 are 00 00 01 BA.
bool HasPackStartCode(PackBytes pack);
// The first packet, at byte 14, is a system header (00 00 01 BB): the pack carries navigation data.
bool IsNavigationPack(PackBytes pack);

struct SubPicturePacket {
    uint8_t SubStreamId = 0;
    std::size_t PayloadOffset = 0; // 24 + H.
    std::size_t PayloadLength = 0; // L - H - 4.
    bool PaddingFollows = false; // The next packet of the pack, at 20 + L, is a padding packet.
};

// The first packet when it is a private-stream-1 packet (00 00 01 BD) whose lengths fit the pack; a packet whose
// PES length L and header length H put the sub-stream id or the payload outside its own bytes or the pack is not
// a subpicture packet.
std::optional<SubPicturePacket> FindSubPicturePacket(PackBytes pack);

// What a navigation pack says of the video object unit (VOBU) it begins: the presentation times, low 32 bits of
// the 90 kHz clock, of its first video frame and of the end of its last, and the number of its VOB.
struct VobuTimes {
    uint32_t StartPts = 0;
    uint32_t EndPts = 0;
    uint16_t VobId = 0;
};

// The times of a navigation pack whose system header, presentation control packet (PCI) and data search packet
// (DSI) follow one another with lengths that hold the fields, and whose VOBU does not end before it starts.
std::optional<VobuTimes> FindVobuTimes(PackBytes pack);

} // namespace pelkin
