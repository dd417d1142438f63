#include "extraction/PackLayout.h"

namespace pelkin {

namespace {

constexpr uint32_t PackStartCode = 0x000001BA;
constexpr uint32_t SystemHeaderStartCode = 0x000001BB;
constexpr uint32_t PrivateStream1StartCode = 0x000001BD;
constexpr uint32_t PaddingStartCode = 0x000001BE;

// The first packet follows a pack header of 14 bytes; its stuffing length is not read.
constexpr std::size_t FirstPacket = 14;
// The PES packet length counts the bytes after the field at 18..19, so the packet ends before 20 + L.
constexpr std::size_t PacketLengthEnd = 20;
constexpr std::size_t HeaderDataLength = 22;
// The sub-stream id follows the H bytes of header data that begin at 23.
constexpr std::size_t HeaderData = 23;
// A padding packet is looked for only where its start code and length still fit the pack.
constexpr std::size_t LastPaddingStart = 2042;

} // namespace

bool HasPackStartCode(PackBytes pack)
{
    return ReadBe32(pack, 0) == PackStartCode;
}

bool IsNavigationPack(PackBytes pack)
{
    return ReadBe32(pack, FirstPacket) == SystemHeaderStartCode;
}

std::optional<SubPicturePacket> FindSubPicturePacket(PackBytes pack)
{
    if (ReadBe32(pack, FirstPacket) != PrivateStream1StartCode)
        return std::nullopt;
    const std::size_t length = ReadBe16(pack, 18);
    const std::size_t headerLength = pack[HeaderDataLength];
    // The flags, H, the header data and the sub-stream id must lie inside the packet, and the packet inside the pack.
    if (length < headerLength + 4 || PacketLengthEnd + length > PackSize)
        return std::nullopt;
    const std::size_t next = PacketLengthEnd + length;
    return SubPicturePacket {
        pack[HeaderData + headerLength],
        HeaderData + headerLength + 1,
        length - headerLength - 4,
        next <= LastPaddingStart && ReadBe32(pack, next) == PaddingStartCode,
    };
}

} // namespace pelkin
