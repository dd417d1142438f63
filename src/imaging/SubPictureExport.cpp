/*
 * Turns a decoded picture of four greys into the bytes of a 4-bit bitmap and writes it, or the raw
 * unit, to a numbered file. Both savers build the name with SubPictureFileName and hand the
 * finished bytes to WriteFileAtomically. Disc colours are optional: the result of DiscColoursOf
 * serves either PaintInDiscColours, which changes the pixels in place, or EncodeBmp4, which leaves
 * them alone and puts the palette in the file. Both recover the pixel code from the grey with
 * CodeOfGrey, so a picture already repainted must not be encoded with disc colours.
 */
#include "imaging/SubPictureExport.h"

#include "core/AtomicFile.h"
#include "core/TimeCode.h"
#include "imaging/SubPictureDecoder.h"

#include <algorithm>
#include <array>
#include <string_view>

namespace pelkin {

namespace {

constexpr std::array<Rgb, 16> Bmp4Colours {
    0x000000, 0x800000, 0x008000, 0x808000, 0x000080, 0x800080, 0x008080, 0x808080, // Dark colours.
    0xC0C0C0, 0xFF0000, 0x00FF00, 0xFFFF00, 0x0000FF, 0xFF00FF, 0x00FFFF, 0xFFFFFF, // Light colours.
};

constexpr uint32_t FileHeaderSize = 14;
constexpr uint32_t InfoHeaderSize = 40;
// Four bytes for each table entry: 14 + 40 + 4 * 16 = 118.
constexpr uint32_t PixelDataOffset = FileHeaderSize + InfoHeaderSize + 4 * Bmp4Colours.size();

// The nearest entry by the distance in RGB space; of two at equal distance the lower index.
uint8_t NearestBmp4Index(Rgb colour)
{
    // The squared distance orders the entries as the true one would, so no root is taken; at most
    // 3 * 255 * 255, it fits an int.
    const auto distance = [colour](Rgb entry) {
        const int red = RedOf(colour) - RedOf(entry);
        const int green = GreenOf(colour) - GreenOf(entry);
        const int blue = BlueOf(colour) - BlueOf(entry);
        return red * red + green * green + blue * blue;
    };
    // min_element keeps the first of equal entries, which gives the lower index on a tie.
    const auto nearest = std::min_element(
        Bmp4Colours.begin(), Bmp4Colours.end(), [&](Rgb a, Rgb b) { return distance(a) < distance(b); });
    return static_cast<uint8_t>(nearest - Bmp4Colours.begin());
}

// Lowest byte first, as the bitmap headers need: 118 in 4 bytes gives 76 00 00 00 in hexadecimal.
// A size above 4 would shift by the full width of value.
void AppendLe(std::string& bytes, uint32_t value, int size)
{
    for (int i = 0; i < size; ++i)
        bytes += static_cast<char>((value >> (8 * i)) & 0xFF);
}

} // namespace

std::filesystem::path SubPictureFileName(
    const std::filesystem::path& beginning, int64_t number, const std::string& extension)
{
    std::filesystem::path name = beginning;
    // Appending with += adds no directory separator, so the number continues the last part of the
    // path.
    name += ZeroPad(number, 6) + "." + extension;
    return name;
}

std::optional<DiscColours> DiscColoursOf(
    const std::optional<std::array<Rgb, 16>>& palette, const ControlSequence& first)
{
    // A sequence that the unit lacks has a contrast of 0, which would paint everything black, but
    // it has no colours either and ends here.
    if (!palette || !first.Colours)
        return std::nullopt;
    return DiscColours {*palette, *first.Colours, first.Contrast};
}

void PaintInDiscColours(Picture& picture, const DiscColours& disc)
{
    // Mixed once for each code, so that each pixel costs only a lookup.
    std::array<Rgb, 4> shown {};
    for (unsigned code = 0; code < shown.size(); ++code) {
        const Rgb colour = disc.Palette[NibbleOfCode(disc.Colours, code)];
        const unsigned opacity = NibbleOfCode(disc.Contrast, code);
        // Adding 7 rounds to the nearest: channel 200 at opacity 8 gives 1607 / 15 = 107. Opacity
        // 15 leaves the channel as it is, 0 makes it 0.
        const auto mix = [opacity](uint8_t channel) { return static_cast<uint8_t>((channel * opacity + 7) / 15); };
        shown[code] = RgbOf(mix(RedOf(colour)), mix(GreenOf(colour)), mix(BlueOf(colour)));
    }
    for (int y = 0; y < picture.Height(); ++y) {
        Rgb* row = picture.Row(y);
        std::transform(row, row + picture.Width(), row, [&shown](Rgb grey) { return shown[CodeOfGrey(grey)]; });
    }
}

std::string EncodeBmp4(const Picture& picture, const DiscColours* disc)
{
    const std::array<Rgb, 16>& table = disc ? disc->Palette : Bmp4Colours;
    // The contrast plays no part here: the file holds the palette entries undarkened.
    const auto indexOf = [disc](Rgb colour) {
        return disc ? NibbleOfCode(disc->Colours, CodeOfGrey(colour)) : NearestBmp4Index(colour);
    };
    const auto width = static_cast<uint32_t>(picture.Width());
    const auto height = static_cast<uint32_t>(picture.Height());
    // Width 9 needs 36 bits: 67 / 32 * 4 = 8 bytes.
    const uint32_t rowSize = (width * 4 + 31) / 32 * 4; // Each row padded to a multiple of 4 bytes.
    const uint32_t imageSize = rowSize * height;
    std::string bytes;
    bytes.reserve(PixelDataOffset + imageSize);
    bytes += "BM";
    AppendLe(bytes, PixelDataOffset + imageSize, 4);
    AppendLe(bytes, 0, 4); // Reserved.
    AppendLe(bytes, PixelDataOffset, 4);
    AppendLe(bytes, InfoHeaderSize, 4);
    AppendLe(bytes, width, 4);
    AppendLe(bytes, height, 4); // Positive: the rows are stored from the bottom up.
    AppendLe(bytes, 1, 2); // Planes.
    AppendLe(bytes, 4, 2); // Bits per pixel.
    AppendLe(bytes, 0, 4); // Uncompressed.
    AppendLe(bytes, imageSize, 4);
    AppendLe(bytes, 0, 4); // No resolution.
    AppendLe(bytes, 0, 4);
    AppendLe(bytes, static_cast<uint32_t>(table.size()), 4); // Colours used.
    AppendLe(bytes, 0, 4); // All of them important.
    for (Rgb colour : table) {
        // The bitmap's table stores blue first and ends each entry with a reserved zero byte.
        bytes += static_cast<char>(BlueOf(colour));
        bytes += static_cast<char>(GreenOf(colour));
        bytes += static_cast<char>(RedOf(colour));
        bytes += '\0';
    }
    std::string row(rowSize, '\0');
    // The remembered pair must match from the start, since a first pixel of this colour takes
    // lastIndex without a lookup.
    Rgb lastColour = Black;
    uint8_t lastIndex = indexOf(lastColour);
    for (int y = picture.Height() - 1; y >= 0; --y) {
        // Pixels are combined into the row with OR, so what the row before left must go. This also
        // keeps the padding and the unused low half after an odd width at zero.
        std::fill(row.begin(), row.end(), '\0');
        const Rgb* pixels = picture.Row(y);
        for (int x = 0; x < picture.Width(); ++x) {
            if (pixels[x] != lastColour) { // Runs of one colour are the rule: look each up once.
                lastColour = pixels[x];
                lastIndex = indexOf(lastColour);
            }
            // The left pixel of each pair goes into the high half of the byte.
            row[x / 2] = static_cast<char>(row[x / 2] | (x % 2 == 0 ? lastIndex << 4 : lastIndex));
        }
        bytes += row;
    }
    return bytes;
}

void SaveSubPictureBmp(
    const Picture& picture, const std::filesystem::path& beginning, int64_t number, const DiscColours* disc)
{
    WriteFileAtomically(SubPictureFileName(beginning, number, "bmp"), EncodeBmp4(picture, disc));
}

void SaveSubPictureSup(
    std::span<const uint8_t> data, std::size_t fill, const std::filesystem::path& beginning, int64_t number)
{
    // The span's first() must not be asked for more than it holds, so a larger fill is cut to the
    // buffer.
    const std::span<const uint8_t> unit = data.first(std::min(fill, data.size()));
    WriteFileAtomically(SubPictureFileName(beginning, number, "sup"),
        std::string_view(reinterpret_cast<const char*>(unit.data()), unit.size()));
}

} // namespace pelkin
