/*
 * Draws small pictures from rows of characters, runs one operation on them and turns the result
 * back into rows, so that a failure shows as readable text. Flood fill is checked the same way and
 * on one large picture by single pixels. The Windows-1252 conversions are checked on plain
 * strings.
 */
#include "core/Picture.h"
#include "core/CodePage.h"
#include "imaging/FloodFill.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace pelkin {
namespace {

// '#' is white, '.' black; rows are strings of equal length.
Picture Draw(const std::vector<std::string>& rows)
{
    // The first row sets the width, so there must be at least one row.
    Picture picture(static_cast<int>(rows[0].size()), static_cast<int>(rows.size()));
    for (int y = 0; y < picture.Height(); ++y)
        for (int x = 0; x < picture.Width(); ++x)
            picture.Set(x, y, rows[y][x] == '#' ? White : Black);
    return picture;
}

// Any colour other than ink becomes '.', so black and a third colour look the same in the result.
std::vector<std::string> Text(const Picture& picture, Rgb ink = White)
{
    std::vector<std::string> rows;
    for (int y = 0; y < picture.Height(); ++y) {
        std::string row;
        for (int x = 0; x < picture.Width(); ++x)
            row += picture.At(x, y) == ink ? '#' : '.';
        rows.push_back(row);
    }
    return rows;
}

TEST(Picture, CropResizeAndCopyKeepTheRightPixels)
{
    Picture picture = Draw({"#...", ".#..", "..#.", "...#"});
    Picture copy = picture;
    copy.Crop(1, 1, 2, 3);
    EXPECT_EQ(Text(copy), (std::vector<std::string> {"#.", ".#", ".."}));
    copy = picture;
    copy.Resize(6, 2);
    EXPECT_EQ(Text(copy), (std::vector<std::string> {"#.....", ".#...."}));
    Picture target(3, 3);
    // The source rectangle runs past the 4x4 picture and the target starts at x = -1. White (2,2)
    // would land on (-1,1) and is dropped; white (3,3) lands on (0,2).
    CopyRect(picture, 2, 2, 5, 5, target, -1, 1);
    EXPECT_EQ(Text(target), (std::vector<std::string> {"...", "...", "#.."}));
}

TEST(Picture, FrameAndFillAreClippedToThePicture)
{
    Picture picture(4, 3);
    // Both corners belong to the frame: the right side is x = 2, the bottom y = 2, and the left
    // side at x = -1 is cut off.
    picture.DrawFrame(-1, 0, 2, 2, White);
    EXPECT_EQ(Text(picture), (std::vector<std::string> {"###.", "..#.", "###."}));
    picture.FillRect(3, -5, 10, 10, White);
    EXPECT_EQ(Text(picture), (std::vector<std::string> {"####", "..##", "####"}));
}

TEST(FloodFill, RecoloursExactlyTheFourConnectedRegion)
{
    Picture picture = Draw({
        "##..#",
        ".#.##",
        ".###.",
        "#....",
    });
    FloodFill(picture, 1, 0, White, 0x0000FF);
    EXPECT_EQ(Text(picture, 0x0000FF), (std::vector<std::string> {"##..#", ".#.##", ".###.", "....."}));
    EXPECT_EQ(picture.At(0, 3), White); // Diagonal neighbours do not connect.
}

TEST(FloodFill, FillsAPictureWideRegionWithoutRecursion)
{
    Picture picture(1000, 577, White);
    // The wall at y = 1 leaves x = 999 open and the one at y = 3 leaves x = 0, so the white path
    // ends at (999,576).
    for (int y = 1; y < 577; y += 2) // A serpentine: the deepest possible region.
        picture.FillRect(y % 4 == 1 ? 0 : 1, y, 999, 1, Black);
    FloodFill(picture, 0, 0, White, 0x0000FE);
    EXPECT_EQ(picture.At(999, 576), 0x0000FEu);
    EXPECT_EQ(picture.At(0, 1), Black);
}

TEST(CodePage, EveryByteSurvivesTheRoundTrip)
{
    std::string all;
    for (int b = 0; b < 256; ++b)
        all += static_cast<char>(b);
    EXPECT_EQ(Utf8ToWindows1252(Windows1252ToUtf8(all)), all);
    EXPECT_EQ(Windows1252ToUtf8("\xB0\x80\xE9"), "\u00B0\u20AC\u00E9");
    // One '?' stands for the three-byte character that Windows-1252 lacks, the other for a byte
    // that is not UTF-8.
    EXPECT_EQ(Utf8ToWindows1252("\u4E2D\xFF"), "??");
}

} // namespace
} // namespace pelkin
