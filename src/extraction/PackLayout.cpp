#include "extraction/PackLayout.h"

namespace pelkin {

namespace {

constexpr uint32_t PackStartCode = 0x000001BA;
constexpr uint32_t SystemHeaderStartCode = 0x000001BB;
constexpr uint32_t PrivateStream1StartCode = 0x000001BD;
constexpr uint32_t PaddingStartCode = 0x000001BE;
constexpr uint32_t PrivateStream2StartCode = 0x000001BF;

// The first packet follows a pack header of 14 bytes; its stuffing length is not read.
constexpr std::size_t FirstPacket = 14;
// The PES packet length counts the bytes after the field at 18..19, so the packet ends before 20 + L.
constexpr std::size_t PacketLengthEnd = 20;
constexpr std::size_t HeaderDataLength = 22;
// The sub-stream id follows the H bytes of header data that begin at 23.
constexpr std::size_t HeaderData = 23;
// A padding packet is looked for only where its start code and length still fit the pack.
constexpr std::size_t LastPaddingStart = 2042;

// A navigation pack's packets after the system header: start code, length, then a sub-stream byte (0 for the PCI,
// 1 for the DSI) before the data.
constexpr std::size_t NavigationDataOffset = 7;
constexpr std::size_t PciStartPts = 12;
constexpr std::size_t PciEndPts = 16;
constexpr std::size_t DsiVobId = 24;

// The packet at offset when it is a private-stream-2 packet of the sub-stream that holds at least dataLength data
// bytes inside the pack; gives the offset of the packet after it.
std::optional<std::size_t> NavigationPacketEnd(
    PackBytes pack, std::size_t offset, uint8_t subStream, std::size_t dataLength)
{
    if (offset + NavigationDataOffset > PackSize || ReadBe32(pack, offset) != PrivateStream2StartCode)
        return std::nullopt;
    const std::size_t length = ReadBe16(pack, offset + 4);
    const std::size_t end = offset + 6 + length;
    if (pack[offset + 6] != subStream || length < 1 + dataLength || end > PackSize)
        return std::nullopt;
    return end;
}

} // namespace

bool HasPackStartCode(PackBytes pack)
{
    return ReadBe32(pack, 0) == PackStartCode;
}

bool IsNavigationPack(PackBytes pack)
{
    return ReadBe32(pack, FirstPacket) == SystemHeaderStartCode;
}

std::optional<VobuTimes> FindVobuTimes(PackBytes pack)
{
    if (!IsNavigationPack(pack))
        return std::nullopt;
    const std::size_t pci = PacketLengthEnd + ReadBe16(pack, 18);
    const auto dsi = NavigationPacketEnd(pack, pci, 0x00, PciEndPts + 4);
    if (!dsi || !NavigationPacketEnd(pack, *dsi, 0x01, DsiVobId + 2))
        return std::nullopt;
    const VobuTimes times {ReadBe32(pack, pci + NavigationDataOffset + PciStartPts),
        ReadBe32(pack, pci + NavigationDataOffset + PciEndPts), ReadBe16(pack, *dsi + NavigationDataOffset + DsiVobId)};
    // The end is read on a clock that may wrap at 2^32 between the two times.
    if (static_cast<int32_t>(times.EndPts - times.StartPts) < 0)
        return std::nullopt;
    return times;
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
