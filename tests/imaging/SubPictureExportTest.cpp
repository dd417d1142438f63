/*
 * Tests the path from a subtitle picture of four greys to numbered files on disk: naming, four-bit
 * BMP encoding, colouring from a disc's palette, and saving. The encoding tests compare raw bytes
 * at fixed offsets, and the save test then takes EncodeBmp4 as its reference. DiscColoursOf builds
 * the colours that EncodeBmp4 and PaintInDiscColours take, with one hex digit per pixel code and
 * code 3 in the highest. Only the tests on the fixture write files.
 */
#include "imaging/SubPictureExport.h"
#include "support/TempFolder.h"

#include "core/AtomicFile.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <vector>

namespace pelkin {
namespace {

namespace fs = std::filesystem;

// Goes from the highest byte down, so 76 00 00 00 gives 118. The cast stops a signed char such as
// 0x80 from filling the upper bits. The caller must make sure that four bytes follow the offset.
uint32_t Le32(const std::string& bytes, std::size_t offset)
{
    uint32_t value = 0;
    for (int i = 3; i >= 0; --i)
        value = value << 8 | static_cast<uint8_t>(bytes[offset + i]);
    return value;
}

class SubPictureExport : public testing::Test {
protected:
    // Must stay declared before folder_, whose initializer reads its Path.
    test::TempFolder scratch_;
    fs::path folder_ = scratch_.Path;
};

TEST(SubPictureFileName, AppendsTheNumberOfAtLeastSixDigitsAndTheExtension)
{
    EXPECT_EQ(SubPictureFileName(fs::path("subs") / "movie", 12, "bmp"), fs::path("subs") / "movie000012.bmp");
    EXPECT_EQ(SubPictureFileName("movie", 7, "sup"), fs::path("movie000007.sup"));
    EXPECT_EQ(SubPictureFileName("movie", 1234567, "bmp"), fs::path("movie1234567.bmp"));
    // A dot in the base name is kept: the extension is appended, not swapped.
    EXPECT_EQ(SubPictureFileName("movie.bmp", 1, "bmp"), fs::path("movie.bmp000001.bmp"));
}

TEST(EncodeBmp4, WritesFourBitsPerPixelBottomUpWithRowsPaddedToFourBytes)
{
    Picture picture(3, 1);
    // Pixel 0 stays code 0, so the row is entries 0, 7 and 15: nibbles 07 F0, then two bytes of
    // padding.
    picture.Set(1, 0, GreyOfCode(1));
    picture.Set(2, 0, GreyOfCode(3));
    const std::string bytes = EncodeBmp4(picture);
    ASSERT_EQ(bytes.size(), 14u + 40 + 64 + 4);
    EXPECT_EQ(bytes.substr(0, 2), "BM");
    EXPECT_EQ(Le32(bytes, 2), bytes.size());
    EXPECT_EQ(Le32(bytes, 10), 118u); // Where the pixels begin.
    EXPECT_EQ(Le32(bytes, 14), 40u);
    EXPECT_EQ(Le32(bytes, 18), 3u);
    EXPECT_EQ(Le32(bytes, 22), 1u);
    // The depth field has only 16 bits; the mask drops the start of the field after it.
    EXPECT_EQ(Le32(bytes, 28) & 0xFFFF, 4u);
    // The explicit length is needed because the literal contains zero bytes, at which a plain
    // conversion would stop.
    EXPECT_EQ(bytes.substr(54 + 7 * 4, 8), std::string("\x80\x80\x80\0\xC0\xC0\xC0\0", 8)); // Entries 7 and 8.
    EXPECT_EQ(bytes.substr(118), std::string("\x07\xF0\x00\x00", 4));

    // Rows from the bottom up; the grey of code 2 and colours other than greys take their nearest entry.
    Picture twoRows(2, 2);
    twoRows.Set(0, 0, GreyOfCode(2));
    twoRows.Set(1, 0, 0xF00010);
    twoRows.Set(0, 1, 0x0000FF);
    // The lower row comes first: blue is entry 12 and black 0, giving C0. The upper row gives 8
    // for the grey and 9 for the near red.
    EXPECT_EQ(EncodeBmp4(twoRows).substr(118), std::string("\xC0\0\0\0\x89\0\0\0", 8));
}

TEST(EncodeBmp4, InTheDiscsColoursTheTableIsThePaletteAndEachCodeItsEntry)
{
    DiscColours disc {{}, 0xE5A2}; // Code 3 takes entry 14, code 2 entry 5, code 1 entry 10, code 0 entry 2.
    for (std::size_t entry = 0; entry < 16; ++entry)
        disc.Palette[entry] = static_cast<Rgb>(0x010203 * entry);
    Picture picture(4, 1);
    for (int code = 0; code < 4; ++code)
        picture.Set(code, 0, GreyOfCode(static_cast<unsigned>(code)));
    const std::string bytes = EncodeBmp4(picture, &disc);
    EXPECT_EQ(bytes.substr(54 + 4 * 5, 4), std::string("\x0F\x0A\x05\0", 4)); // Entry 5, blue first.
    // Codes 0 to 3 become entries 2, 10, 5 and 14, hence 2A 5E.
    EXPECT_EQ(bytes.substr(118), std::string("\x2A\x5E\x00\x00", 4));
}

TEST(PaintInDiscColours, GivesEachCodeItsEntryDarkenedByItsOpacity)
{
    std::array<Rgb, 16> palette {};
    palette[1] = 0x102030;
    palette[5] = 0x00FF00;
    palette[14] = 0xFF8000;
    // Code 3 takes entry 14 at opacity 8, code 2 entry 5 opaque, code 1 entry 1 opaque, code 0 entry 5 transparent.
    const DiscColours disc {palette, 0xE515, 0x8FF0};
    Picture picture(5, 2);
    for (int code = 0; code < 4; ++code) {
        picture.Set(code, 0, GreyOfCode(static_cast<unsigned>(code)));
        picture.Set(code, 1, GreyOfCode(static_cast<unsigned>(code)));
    }
    picture.Set(4, 0, 0x5A5A5A); // Not quite a grey: the code of the nearest one.
    picture.Set(4, 1, 0xFFFFFF);
    PaintInDiscColours(picture, disc);
    // Opacity runs from 0 to 15: at 8, red 255 * 8 / 15 is 136 (0x88) and green 128 * 8 / 15 is 68
    // (0x44). Code 0 has opacity 0, so its green entry turns black.
    const Rgb expected[2][5] = {
        {0x000000, 0x102030, 0x00FF00, 0x884400, 0x102030},
        {0x000000, 0x102030, 0x00FF00, 0x884400, 0x884400},
    };
    for (int y = 0; y < 2; ++y)
        for (int x = 0; x < 5; ++x)
            EXPECT_EQ(picture.At(x, y), expected[y][x]) << x << "," << y;
}

TEST(DiscColoursOf, NeedBothAPaletteAndTheUnitsColourCommand)
{
    const std::array<Rgb, 16> palette {0x123456};
    ControlSequence first;
    first.Contrast = 0x1234;
    EXPECT_FALSE(DiscColoursOf(palette, first)); // A unit without a colour command keeps its greys.
    first.Colours = 0xE5A2;
    EXPECT_FALSE(DiscColoursOf(std::nullopt, first));
    const std::optional<DiscColours> disc = DiscColoursOf(palette, first);
    // Stops the test here if empty, before the optional is dereferenced.
    ASSERT_TRUE(disc);
    EXPECT_EQ(disc->Palette, palette);
    EXPECT_EQ(disc->Colours, 0xE5A2);
    EXPECT_EQ(disc->Contrast, 0x1234);
}

TEST_F(SubPictureExport, SavesTheBmpAndTheFirstFillBytesOfTheUnit)
{
    std::vector<uint8_t> data(65536, 0xEE);
    data[0] = 0x08;
    data[1] = 0x00;
    // Only 2048 of the buffer's 65536 bytes may reach the file.
    SaveSubPictureSup(data, 2048, folder_ / "movie", 3);
    const std::string sup = ReadWholeFile(folder_ / "movie000003.sup", 65536);
    ASSERT_EQ(sup.size(), 2048u);
    EXPECT_EQ(sup.substr(0, 3), std::string("\x08\x00\xEE", 3));
    SaveSubPictureBmp(Picture(3, 1), folder_ / "movie", 4);
    EXPECT_EQ(ReadWholeFile(folder_ / "movie000004.bmp", 1024), EncodeBmp4(Picture(3, 1)));
}

TEST_F(SubPictureExport, AFailedSaveReportsTheSystemErrorAndKeepsWhatWasThere)
{
    EXPECT_THROW(
        {
            try {
                SaveSubPictureBmp(Picture(3, 1), folder_ / "missing" / "movie", 1);
            } catch (const FileError& error) {
                EXPECT_NE(std::string(error.what()).find("No such file or directory"), std::string::npos);
                // Rethrown so that the outer EXPECT_THROW still sees the error once its text is
                // checked.
                throw;
            }
        },
        FileError);
    // Whatever holds the name stays as it was: here a folder, which no file can replace.
    fs::create_directories(folder_ / "movie000002.sup");
    // The unnamed stream closes at the end of this statement, so the text is on disk before the
    // save is tried.
    std::ofstream(folder_ / "movie000002.sup" / "kept") << "kept";
    const std::vector<uint8_t> data(16, 1);
    EXPECT_THROW(SaveSubPictureSup(data, 16, folder_ / "movie", 2), FileError);
    EXPECT_EQ(ReadWholeFile(folder_ / "movie000002.sup" / "kept", 16), "kept");
    // Counts direct entries only, so the one is the folder movie000002.sup; a created "missing"
    // folder would also fail this.
    EXPECT_EQ(std::distance(fs::directory_iterator(folder_), fs::directory_iterator()), 1); // No temporary left.
}

} // namespace
} // namespace pelkin
