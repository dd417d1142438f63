// A synthetic VOB with the mix of a real DVD title: a navigation pack every 0.5 s of clock, video and audio packs
// at the highest DVD bit rate, and every 3 s a subpicture unit of three packets in each of two sub-streams.
#pragma once

#include "extraction/PackBuilder.h"

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <stdexcept>
#include <vector>

namespace pelkin::bench {

using test::Pack;
using test::PackBuilder;

class SyntheticVob {
public:
    static constexpr uint64_t PacksPerGop = 300; // 0.5 s of clock at about 10 Mbit/s.
    static constexpr uint64_t TicksPerGop = 45'000;
    static constexpr uint64_t GopsPerUnit = 6;

    Pack NextPack()
    {
        const uint64_t gop = Index / PacksPerGop;
        const uint64_t inGop = Index % PacksPerGop;
        const uint32_t scr = uint32_t(gop * TicksPerGop + inGop * TicksPerGop / PacksPerGop);
        ++Index;
        if (inGop == 0)
            return NavigationPack(gop, scr);
        // Units of 0x20 and 0x21 in packs 10..15 of every sixth GOP, so that they interleave with video.
        if (gop % GopsPerUnit == 0 && inGop >= 10 && inGop < 16)
            return UnitPack(uint8_t(0x20 + (inGop - 10) % 2), (inGop - 10) / 2, scr);
        if (inGop % 50 == 25)
            return PackBuilder(scr).SubPicture(0x80, Payload(1536), scr + 9000).Padding(); // AC-3 audio.
        return PackBuilder(scr).Video();
    }

private:
    static Pack NavigationPack(uint64_t gop, uint32_t scr)
    {
        const auto bcd = [](uint64_t n) { return uint8_t((n / 10 % 10) << 4 | n % 10); };
        const uint64_t seconds = gop / 2;
        // The VOBU's video starts 0.3 s after its pack clock, as a multiplexer leaves room for the decoder.
        const auto start = uint32_t(gop * TicksPerGop + 27'000);
        return PackBuilder(scr)
            .Navigation(
                bcd(seconds / 3600), bcd(seconds / 60 % 60), bcd(seconds % 60), uint8_t(0x40 | bcd(gop % 2 * 12)))
            .Vobu(start, start + uint32_t(TicksPerGop), 1);
    }

    // A unit of 5,000 bytes: 2,019 bytes after a PTS, 2,024, then 957 followed by padding.
    static Pack UnitPack(uint8_t subStreamId, uint64_t packet, uint32_t scr)
    {
        static const std::vector<uint8_t> unit = Payload(5000);
        const std::span<const uint8_t> bytes(unit);
        if (packet == 0)
            return PackBuilder(scr).SubPicture(subStreamId, bytes.first(2019), scr + 27'000);
        if (packet == 1)
            return PackBuilder(scr).SubPicture(subStreamId, bytes.subspan(2019, 2024), std::nullopt);
        return PackBuilder(scr).SubPicture(subStreamId, bytes.subspan(4043), std::nullopt).Padding();
    }

    static std::vector<uint8_t> Payload(std::size_t size) { return test::UnitBytes(size, uint16_t(size)); }

    uint64_t Index = 0;
};

// Writes the packs that nextPack(index) makes for index 0 .. packs - 1, a MiB at a time.
template <typename NextPack> void WritePacks(const std::filesystem::path& path, uint64_t packs, NextPack nextPack)
{
    std::FILE* file = std::fopen(path.c_str(), "wb");
    if (!file)
        throw std::runtime_error("cannot create " + path.string());
    std::vector<uint8_t> block;
    for (uint64_t index = 0; index < packs; ++index) {
        const Pack pack = nextPack(index);
        block.insert(block.end(), pack.begin(), pack.end());
        if (block.size() == 512 * pack.size() || index + 1 == packs) {
            if (std::fwrite(block.data(), 1, block.size(), file) != block.size()) {
                std::fclose(file);
                throw std::runtime_error("cannot write " + path.string());
            }
            block.clear();
        }
    }
    if (std::fclose(file) != 0)
        throw std::runtime_error("cannot write " + path.string());
}

// Writes packs of a SyntheticVob.
inline void WriteSyntheticVob(const std::filesystem::path& path, uint64_t packs)
{
    SyntheticVob vob;
    WritePacks(path, packs, [&vob](uint64_t) { return vob.NextPack(); });
}

} // namespace pelkin::bench
