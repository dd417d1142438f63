// The PNG writer against an independent decoder: ImageMagick reads every file back to the same pixels.
#include "core/PngFile.h"
#include "core/AtomicFile.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <random>
#include <sstream>

namespace pelkin {
namespace {

// Three bytes a pixel, row by row from the top without padding: the layout that convert writes for
// "-depth 8 rgb:", so both strings compare directly.
std::string PixelsOf(const Picture& picture)
{
    std::string bytes;
    for (int y = 0; y < picture.Height(); ++y) {
        for (int x = 0; x < picture.Width(); ++x)
            bytes += {static_cast<char>(RedOf(picture.At(x, y))), static_cast<char>(GreenOf(picture.At(x, y))),
                static_cast<char>(BlueOf(picture.At(x, y)))};
    }
    return bytes;
}

// What ImageMagick makes of the file: its size as identify tells it, and its pixels as raw RGB.
std::string Decoded(const test::TempFolder& folder, const std::filesystem::path& png, std::string& size)
{
    const std::string command = "identify -format '%w x %h %m' '" + png.string() + "' >'" + (folder / "size").string()
        + "' && convert '" + png.string() + "' -depth 8 rgb:'" + (folder / "raw").string() + "'";
    // The text is 14 bytes long, which is no multiple of three, so it can never equal the pixels
    // of a picture.
    if (std::system(command.c_str()) != 0)
        return "decoder failed";
    std::ifstream sizeFile(folder / "size");
    std::getline(sizeFile, size);
    std::ifstream raw(folder / "raw", std::ios::binary);
    std::ostringstream bytes;
    bytes << raw.rdbuf();
    return bytes.str();
}

TEST(PngFile, DecodesToTheSamePixels)
{
    // The fixed seed gives the same noise in each run, so a failure can be repeated.
    std::mt19937 random(7);
    Picture noise(97, 31);
    for (int y = 0; y < noise.Height(); ++y) {
        for (int x = 0; x < noise.Width(); ++x)
            noise.Set(x, y, random() & 0xFFFFFF);
    }
    Picture text(720, 576, GreyOfCode(1)); // Long runs, matches reaching back a whole row and beyond the window.
    for (int y = 100; y < 150; ++y) {
        for (int x = 40; x < 680; ++x)
            text.Set(x, y, (x / 7 + y / 5) % 3 == 0 ? White : GreyOfCode(2));
    }
    // About a quarter of the pixels take their grey from the column and the rest from the row:
    // short runs with frequent breaks, between the pure noise and the regular text.
    Picture greys(300, 100);
    for (int y = 0; y < greys.Height(); ++y) {
        for (int x = 0; x < greys.Width(); ++x)
            greys.Set(x, y, GreyOfCode(static_cast<unsigned>(random() % 4 == 0 ? x / 3 : y / 4)));
    }
    const struct Case {
        const char* Name;
        Picture Shown;
    } cases[] = {{"one pixel", Picture(1, 1, RgbOf(255, 51, 51))}, {"noise", noise}, {"text", text}, {"greys", greys},
        {"scaled", Scaled(noise, 2)}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        // A new folder for each case, so that no output of the previous case can be read by
        // mistake.
        test::TempFolder folder;
        WriteFileAtomically(folder / "p.png", PngFileBytes(c.Shown));
        std::string size;
        const std::string pixels = Decoded(folder, folder / "p.png", size);
        EXPECT_EQ(size, std::to_string(c.Shown.Width()) + " x " + std::to_string(c.Shown.Height()) + " PNG");
        // Compared inside EXPECT_TRUE because EXPECT_EQ would print both strings on a failure,
        // over a megabyte each for the 720x576 picture.
        EXPECT_TRUE(pixels == PixelsOf(c.Shown));
    }
}

TEST(PngFile, ScalesEachPixelToASquareAndDrawsAnEmptyPictureAsOneBlackPixel)
{
    Picture two(2, 1);
    two.Set(1, 0, White);
    const Picture scaled = Scaled(two, 2);
    ASSERT_EQ(scaled.Width(), 4);
    ASSERT_EQ(scaled.Height(), 2);
    // Two black pixels and two white ones, six bytes each; the second row repeats the first
    // because scaling by 2 doubles the height too.
    const std::string row = std::string(6, '\0') + std::string(6, '\xFF');
    EXPECT_EQ(PixelsOf(scaled), row + row);
    EXPECT_EQ(PngFileBytes(Picture()), PngFileBytes(Picture(1, 1)));
}

} // namespace
} // namespace pelkin
