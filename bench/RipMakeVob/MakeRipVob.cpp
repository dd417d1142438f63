// pelkin_make_rip_vob SAMPLE.VOB FILE MIB: writes a VOB of MIB MiB for bench/rip-vs-cat.sh, the title of
// pelkin_make_vob in which every unit of sub-stream 0x20 is one of the real subtitle units of the sample, in turn,
// so that a recognising run over it recognises real text with the sample's taught matrix.
#include "ReaderSyntheticVob.h"
#include "ocr/SampleUnits.h"

#include <cstdlib>
#include <iostream>
#include <string>

namespace pelkin::bench {
namespace {

constexpr std::size_t FirstPacketBytes = 2019; // After a header with a PTS.
constexpr std::size_t PacketBytes = 2024;
constexpr uint64_t FirstUnitSlot = 10; // Where pelkin_make_vob puts its units in a GOP; up to 6 packs.

// The packet of a unit's bytes from offset at, in a pack of its own: a short last one is padded.
Pack UnitPacket(const std::vector<uint8_t>& unit, std::size_t at, uint32_t scr)
{
    const bool first = at == 0;
    const std::size_t bytes = std::min(unit.size() - at, first ? FirstPacketBytes : PacketBytes);
    const std::span<const uint8_t> payload(unit.data() + at, bytes);
    const std::size_t room = (first ? FirstPacketBytes : PacketBytes) - bytes;
    // Too little room for a padding packet: the header takes the rest.
    const std::size_t stuffing = room < 6 ? room : 0;
    PackBuilder builder(scr);
    if (first)
        builder.SubPicture(0x20, payload, scr + 27'000, stuffing);
    else
        builder.SubPicture(0x20, payload, std::nullopt, stuffing);
    return room >= 6 ? builder.Padding() : builder;
}

void WriteRipVob(const std::string& sample, const std::filesystem::path& path, uint64_t packs)
{
    const std::vector<test::SampleUnit> units = test::ReadSampleUnits(sample, 0x20);
    if (units.empty())
        throw std::runtime_error("no units of sub-stream 0x20 in " + sample);
    SyntheticVob vob;
    std::size_t nextUnit = 0;
    WritePacks(path, packs, [&](uint64_t index) {
        Pack pack = vob.NextPack();
        const uint64_t gop = index / SyntheticVob::PacksPerGop;
        const uint64_t inGop = index % SyntheticVob::PacksPerGop;
        const uint32_t scr
            = uint32_t(gop * SyntheticVob::TicksPerGop + inGop * SyntheticVob::TicksPerGop / SyntheticVob::PacksPerGop);
        if (gop % SyntheticVob::GopsPerUnit == 0 && inGop >= FirstUnitSlot && inGop < FirstUnitSlot + 6) {
            const std::vector<uint8_t>& unit = units[nextUnit % units.size()].Bytes;
            const uint64_t packet = inGop - FirstUnitSlot;
            const std::size_t at = packet == 0 ? 0 : FirstPacketBytes + (packet - 1) * PacketBytes;
            pack = at < unit.size() ? UnitPacket(unit, at, scr) : Pack(PackBuilder(scr).Video());
            if (inGop == FirstUnitSlot + 5)
                ++nextUnit;
        }
        return pack;
    });
}

} // namespace
} // namespace pelkin::bench

int main(int argc, char** argv)
{
    if (argc != 4 || std::atoll(argv[3]) <= 0) {
        std::cerr << "usage: pelkin_make_rip_vob SAMPLE.VOB FILE MIB\n";
        return 2;
    }
    try {
        pelkin::bench::WriteRipVob(argv[1], argv[2], std::stoull(argv[3]) * 512);
    } catch (const std::exception& error) {
        std::cerr << "pelkin_make_rip_vob: " << error.what() << "\n";
        return 1;
    }
    return 0;
}
