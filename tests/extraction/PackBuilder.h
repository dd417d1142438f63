// Builds 2048-byte packs field by field, as a DVD multiplexer lays them out, and writes them to VOB files.
#pragma once

#include "core/Pack.h"

#include <array>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <optional>
#include <span>
#include <stdexcept>
#include <vector>

namespace pelkin::test {

using Pack = std::array<uint8_t, PackSize>;

class PackBuilder {
public:
    // A pack header with its SCR base, a mux rate and no stuffing.
    explicit PackBuilder(uint32_t scr = 0)
    {
        Put32(0, 0x000001BA);
        Bytes[4] = uint8_t(0x44 | (scr >> 27 & 0x38) | (scr >> 28 & 0x03));
        Bytes[5] = uint8_t(scr >> 20);
        Bytes[6] = uint8_t(0x04 | (scr >> 12 & 0xF8) | (scr >> 13 & 0x03));
        Bytes[7] = uint8_t(scr >> 5);
        Bytes[8] = uint8_t(0x04 | (scr << 3 & 0xF8));
        Bytes[9] = 0x01;
        Bytes[10] = 0x01;
        Bytes[11] = 0x89;
        Bytes[12] = 0xC3;
        Bytes[13] = 0xF8;
    }

    // A navigation pack: the system header, then the cell elapsed time as raw BCD bytes at 69..72.
    PackBuilder& Navigation(uint8_t hours, uint8_t minutes, uint8_t seconds, uint8_t frames)
    {
        Put32(14, 0x000001BB);
        Put16(18, 18);
        Bytes[69] = hours;
        Bytes[70] = minutes;
        Bytes[71] = seconds;
        Bytes[72] = frames;
        return *this;
    }

    // After Navigation: the presentation control packet at 38 with the VOBU's start and end PTS, and the data
    // search packet at 1024 with its VOB number, as a DVD authoring tool lays them out.
    PackBuilder& Vobu(uint32_t startPts, uint32_t endPts, uint16_t vobId)
    {
        Put32(38, 0x000001BF);
        Put16(42, 0x03D4);
        Bytes[44] = 0x00;
        Put32(57, startPts);
        Put32(61, endPts);
        Put32(1024, 0x000001BF);
        Put16(1028, 0x03FA);
        Bytes[1030] = 0x01;
        Put16(1055, vobId);
        End = PackSize;
        return *this;
    }

    // A private-stream-1 packet of the sub-stream at byte 14. A first packet carries a PTS; headerStuffing bytes
    // of 0xFF follow in the header data, as in a short last packet that padding cannot fill.
    PackBuilder& SubPicture(uint8_t subStreamId, std::span<const uint8_t> payload, std::optional<uint32_t> pts,
        std::size_t headerStuffing = 0)
    {
        const std::size_t headerLength = (pts ? 5 : 0) + headerStuffing;
        Put32(14, 0x000001BD);
        Put16(18, uint16_t(3 + headerLength + 1 + payload.size()));
        Bytes[20] = 0x81;
        Bytes[21] = pts ? 0x80 : 0x00;
        Bytes[22] = uint8_t(headerLength);
        std::size_t at = 23;
        if (pts) {
            Bytes[at++] = uint8_t(0x21 | (*pts >> 29 & 0x0E));
            Put16(at, uint16_t((*pts >> 14 & 0xFFFE) | 1));
            Put16(at + 2, uint16_t((*pts << 1 & 0xFFFE) | 1));
            at += 4;
        }
        for (std::size_t i = 0; i < headerStuffing; ++i)
            Bytes.at(at++) = 0xFF;
        Bytes.at(at++) = subStreamId;
        for (const uint8_t byte : payload)
            Bytes.at(at++) = byte;
        End = at;
        return *this;
    }

    // A padding packet after the last packet, to the end of the pack.
    PackBuilder& Padding()
    {
        Put32(End, 0x000001BE);
        Put16(End + 4, uint16_t(PackSize - End - 6));
        for (std::size_t i = End + 6; i < PackSize; ++i)
            Bytes[i] = 0xFF;
        End = PackSize;
        return *this;
    }

    // A video packet filling the pack: a pack of another stream, where a pause takes effect.
    PackBuilder& Video()
    {
        Put32(14, 0x000001E0);
        Put16(18, uint16_t(PackSize - 20));
        End = PackSize;
        return *this;
    }

    PackBuilder& Put16(std::size_t offset, uint16_t value)
    {
        Bytes.at(offset) = uint8_t(value >> 8);
        Bytes.at(offset + 1) = uint8_t(value);
        return *this;
    }

    PackBuilder& Put32(std::size_t offset, uint32_t value)
    {
        Put16(offset, uint16_t(value >> 16));
        return Put16(offset + 2, uint16_t(value));
    }

    operator Pack() const { return Bytes; }

    Pack Bytes {};
    std::size_t End = 14;
};

// A payload of n bytes whose first two bytes announce size and the rest count up.
inline std::vector<uint8_t> UnitBytes(std::size_t n, uint16_t size, uint8_t seed = 1)
{
    std::vector<uint8_t> bytes(n);
    for (std::size_t i = 0; i < n; ++i)
        bytes[i] = uint8_t(seed + i);
    if (n > 0)
        bytes[0] = uint8_t(size >> 8);
    if (n > 1)
        bytes[1] = uint8_t(size);
    return bytes;
}

inline void WriteVob(const std::filesystem::path& path, const std::vector<Pack>& packs, std::size_t extraBytes = 0)
{
    std::ofstream file(path, std::ios::binary | std::ios::trunc);
    for (const Pack& pack : packs)
        file.write(reinterpret_cast<const char*>(pack.data()), pack.size());
    const std::vector<char> tail(extraBytes, 0x5A);
    file.write(tail.data(), std::streamsize(tail.size()));
    if (!file)
        throw std::runtime_error("cannot write " + path.string());
}

} // namespace pelkin::test
