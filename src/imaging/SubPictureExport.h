// Saving single subpictures: the picture as a 4-bit BMP file, the unit's raw bytes as a SUP file, each named from
// the chosen beginning of file name and the subpicture's running number.
#pragma once

#include "core/Picture.h"
#include "imaging/SubPictureDecoder.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>
#include <string>

namespace pelkin {

// The beginning exactly as chosen, the number with at least six digits, then the extension ("bmp" or "sup"):
// movie, 12 and "bmp" give movie000012.bmp.
std::filesystem::path SubPictureFileName(
    const std::filesystem::path& beginning, int64_t number, const std::string& extension);

// A disc's own colours for a decoded picture: the title's 16-entry palette and the unit's colour command, which
// picks an entry for each pixel code, and its contrast command, which gives each code an opacity.
struct DiscColours {
    std::array<Rgb, 16> Palette;
    uint16_t Colours;
    uint16_t Contrast = NoContrast;
};

// The colours of the unit whose first sequence is given, when a palette is chosen; none without either a palette or
// the unit's colour command (such a unit has no colours of its own, and keeps its greys).
std::optional<DiscColours> DiscColoursOf(
    const std::optional<std::array<Rgb, 16>>& palette, const ControlSequence& first);

// Repaints a decoded picture of greys as the disc shows it over a black film: each pixel takes the entry that the
// colour command gives its code, darkened in the proportion of the code's opacity (0 transparent, 15 opaque).
void PaintInDiscColours(Picture& picture, const DiscColours& disc);

// The bytes of a Windows bitmap of the picture with 4 bits per pixel. Without disc colours the table is the
// 16-colour one and each pixel takes the entry nearest to its colour: the four greys become the indexes 0, 7, 8
// and 15. With them the table is the disc's palette and each grey takes the entry that the colour command gives
// its pixel code.
std::string EncodeBmp4(const Picture& picture, const DiscColours* disc = nullptr);

// Both throw FileError with the system's message; an existing file is replaced only by a complete new one.
void SaveSubPictureBmp(
    const Picture& picture, const std::filesystem::path& beginning, int64_t number, const DiscColours* disc = nullptr);
// Writes the first fill bytes of the unit's buffer, exactly as assembled.
void SaveSubPictureSup(
    std::span<const uint8_t> data, std::size_t fill, const std::filesystem::path& beginning, int64_t number);

} // namespace pelkin
