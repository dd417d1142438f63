// Builds subpicture units in code: the header, the two fields and up to two control sequences, laid out in the
// usual order (fields first, then the control table), in a 65,536-byte buffer like the assembled unit's.
#pragma once

#include "imaging/SubPictureDecoder.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace pelkin {

struct Area {
    int X1 = 0;
    int X2 = 0;
    int Y1 = 0;
    int Y2 = 0;
};

inline std::vector<uint8_t> AreaCommandBytes(Area area)
{
    return {0x05, static_cast<uint8_t>(area.X1 >> 4), static_cast<uint8_t>(((area.X1 & 0xF) << 4) | (area.X2 >> 8)),
        static_cast<uint8_t>(area.X2), static_cast<uint8_t>(area.Y1 >> 4),
        static_cast<uint8_t>(((area.Y1 & 0xF) << 4) | (area.Y2 >> 8)), static_cast<uint8_t>(area.Y2)};
}

// Bytes from a text of bits; other characters are only for reading, missing low bits of the last byte are zero.
inline std::vector<uint8_t> Bits(const std::string& text)
{
    std::vector<uint8_t> bytes;
    int bit = 0;
    for (char c : text) {
        if (c != '0' && c != '1')
            continue;
        if (bit % 8 == 0)
            bytes.push_back(0);
        if (c == '1')
            bytes.back() |= static_cast<uint8_t>(0x80 >> (bit % 8));
        ++bit;
    }
    return bytes;
}

struct UnitBuilder {
    std::vector<uint8_t> Top;
    std::vector<uint8_t> Bottom;
    Area PictureArea {0, 3, 0, 1};
    bool SetsPicture = true; // The first sequence gets the area and field-offset commands before its own.
    uint16_t FirstDelay = 0;
    std::vector<uint8_t> FirstCommands {0x01};
    std::optional<uint16_t> FirstNext; // Defaults to the second sequence, or the first itself without one.
    std::optional<uint16_t> SecondDelay; // A second sequence only with a delay.
    std::vector<uint8_t> SecondCommands {0x02};

    // The unit, padded with zeros to the 65,536 bytes of the buffer; its size is the offset after the table.
    std::vector<uint8_t> Build() const
    {
        std::vector<uint8_t> unit {0, 0, 0, 0};
        const auto topOffset = static_cast<uint16_t>(unit.size());
        unit.insert(unit.end(), Top.begin(), Top.end());
        const auto bottomOffset = static_cast<uint16_t>(unit.size());
        unit.insert(unit.end(), Bottom.begin(), Bottom.end());
        const auto table = static_cast<uint16_t>(unit.size());
        std::vector<uint8_t> first;
        if (SetsPicture) {
            first = AreaCommandBytes(PictureArea);
            first.insert(first.end(), {0x06, Hi(topOffset), Lo(topOffset), Hi(bottomOffset), Lo(bottomOffset)});
        }
        first.insert(first.end(), FirstCommands.begin(), FirstCommands.end());
        first.push_back(0xFF);
        const auto second = static_cast<uint16_t>(table + 4 + first.size());
        const uint16_t next = FirstNext.value_or(SecondDelay ? second : table);
        unit.insert(unit.end(), {Hi(FirstDelay), Lo(FirstDelay), Hi(next), Lo(next)});
        unit.insert(unit.end(), first.begin(), first.end());
        if (SecondDelay) {
            unit.insert(unit.end(), {Hi(*SecondDelay), Lo(*SecondDelay), Hi(second), Lo(second)});
            unit.insert(unit.end(), SecondCommands.begin(), SecondCommands.end());
            unit.push_back(0xFF);
        }
        const auto size = static_cast<uint16_t>(unit.size());
        unit[0] = Hi(size);
        unit[1] = Lo(size);
        unit[2] = Hi(table);
        unit[3] = Lo(table);
        unit.resize(65536);
        return unit;
    }

    std::size_t Size() const
    {
        const std::vector<uint8_t> unit = Build();
        return static_cast<std::size_t>((unit[0] << 8) | unit[1]);
    }

private:
    static uint8_t Hi(uint16_t value) { return static_cast<uint8_t>(value >> 8); }
    static uint8_t Lo(uint16_t value) { return static_cast<uint8_t>(value); }
};

struct DecodedUnit {
    Picture Bitmap;
    ControlSequence First;
    ControlSequence Second;
};

inline DecodedUnit Decode(const std::vector<uint8_t>& buffer, std::size_t fill)
{
    DecodedUnit decoded;
    DecodeSubPicture(buffer, fill, decoded.Bitmap, decoded.First, decoded.Second);
    return decoded;
}

inline DecodedUnit Decode(const UnitBuilder& builder)
{
    return Decode(builder.Build(), builder.Size());
}

// The picture's pixel codes, one string per row; a pixel that is none of the four greys reads '?'.
inline std::vector<std::string> Codes(const Picture& picture)
{
    std::vector<std::string> rows;
    for (int y = 0; y < picture.Height(); ++y) {
        std::string row;
        for (int x = 0; x < picture.Width(); ++x) {
            const Rgb pixel = picture.At(x, y);
            row += pixel % 0x555555 == 0 && pixel <= White ? static_cast<char>('0' + pixel / 0x555555) : '?';
        }
        rows.push_back(row);
    }
    return rows;
}

} // namespace pelkin
