// Decoding an assembled subpicture unit into the picture of four greys and its first two display control sequences.
// The unit is untrusted: whatever its offsets and commands say, only its assembled bytes are read, in bounded time.
#pragma once

#include "core/Picture.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>

namespace pelkin {

inline constexpr int MaxSubPictureWidth = 720;
inline constexpr int MaxSubPictureHeight = 576;

enum class DisplayCommand : uint8_t { None = 0, Start = 1, Stop = 2 };

// The contrast that a sequence setting none reports.
inline constexpr uint16_t NoContrast = 0xFFF0;

// One display control sequence as decoded. A sequence that the unit does not have stays as it is here: all zero.
struct ControlSequence {
    bool Present = false;
    int32_t DelayMs = 0; // From the unit's time stamp.
    uint16_t NextOffset = 0;
    DisplayCommand Display = DisplayCommand::None;
    uint16_t Contrast = 0;
    int32_t AreaX1 = 0; // The display area's corners, both included, 0..4095.
    int32_t AreaY1 = 0;
    int32_t AreaX2 = 0;
    int32_t AreaY2 = 0;
    uint16_t TopFieldOffset = 0;
    uint16_t BottomFieldOffset = 0;
    // The colour command's two bytes: the palette entry of each pixel code. Kept for saving in the disc's own
    // colours; the decoded picture is in greys whatever they say.
    std::optional<uint16_t> Colours;
    // The sequence forces its display (command 0x00): a subtitle shown even to those who chose none, for a
    // foreign-language line of the film.
    bool Forced = false;
    friend bool operator==(const ControlSequence&, const ControlSequence&) = default;
};

// What a colour or contrast command gives pixel code 0..3, a palette entry or an opacity of 0..15: code 3 in the
// high nibble, code 0 in the low.
inline uint8_t NibbleOfCode(uint16_t command, unsigned code)
{
    return static_cast<uint8_t>((command >> (4 * code)) & 0x0F);
}

// Decodes the unit whose first fill bytes are assembled in data (the unit's 65,536-byte buffer), from offset 0.
// The picture is replaced: width 1..720 and height 1..576, pixel code c drawn as GreyOfCode(c). A unit whose first
// sequence sets no display area or no field offsets gives a 1 x 1 black picture.
void DecodeSubPicture(
    std::span<const uint8_t> data, std::size_t fill, Picture& picture, ControlSequence& first, ControlSequence& second);

// Only the two control sequences, as DecodeSubPicture reads them, without the picture.
void ReadControlSequences(
    std::span<const uint8_t> data, std::size_t fill, ControlSequence& first, ControlSequence& second);

// The unit is forced: one of its two sequences forces the display.
inline bool IsForced(const ControlSequence& first, const ControlSequence& second)
{
    return first.Forced || second.Forced;
}

} // namespace pelkin
