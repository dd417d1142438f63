#include "ocr/TextLines.h"

#include "DrawnPicture.h"
#include "ocr/Segmentation.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace pelkin {
namespace {

using test::DrawnText;
using test::DrawPicture;

// The boxes of each line found with the default settings, as "x,y wxh" from left to right.
std::vector<std::vector<std::string>> Boxes(Picture picture)
{
    LineTable table;
    SegmentPicture(picture, DrawnText, OcrSettings {}, table);
    std::vector<std::vector<std::string>> lines;
    for (int line = 1; line <= table.LineCount; ++line) {
        std::vector<std::string>& boxes = lines.emplace_back();
        for (int box = 1; box <= table.Line(line).BoxCount; ++box) {
            const CharBox& b = table.Line(line).Box(box);
            boxes.push_back(std::to_string(b.X) + "," + std::to_string(b.Y) + " " + std::to_string(b.Width) + "x"
                + std::to_string(b.Height));
        }
    }
    return lines;
}

using Lines = std::vector<std::vector<std::string>>;

TEST(AutomaticLines, PartLinesOneEmptyRowApartAndKeepEachMarkWithItsLetter)
{
    struct Case {
        const char* Name;
        Picture Drawn;
        Lines Expected;
    };
    const Case cases[] = {
        {"one empty row", DrawPicture({"##.##", "##.##", "##.##", ".....", "##.##", "##.##", "##.##"}),
            {{"0,0 2x3", "3,0 2x3"}, {"0,4 2x3", "3,4 2x3"}}},
        // The accent of the capital stands in the rows of the descender above, one empty row over its letter.
        {"accent beside a descender",
            DrawPicture({
                "##.##....##",
                "##.##....##",
                "##.##....##",
                "##.##....##",
                "##.##....##",
                "##.##....##",
                "##.........",
                "##....##...",
                "##....##...",
                "...........",
                "......##...",
                "......##...",
                "##....##.##",
                "##....##.##",
                "##....##.##",
                "##....##.##",
                "##....##.##",
            }),
            {{"0,0 2x9", "3,0 2x6", "9,0 2x6"}, {"0,12 2x5", "6,7 2x10", "9,12 2x5"}}},
        {"cedilla over the next line",
            DrawPicture({
                "##.##.##",
                "##.##.##",
                "##.##.##",
                "##.##.##",
                "...#....",
                "........",
                "##.##.##",
                "##.##.##",
                "##.##.##",
                "##.##.##",
            }),
            {{"0,0 2x4", "3,0 2x5", "6,0 2x4"}, {"0,6 2x4", "3,6 2x4", "6,6 2x4"}}},
        // A comma hangs below a line with no descenders, sharing one of its rows with the letters.
        {"comma below the baseline",
            DrawPicture({
                "##.##..",
                "##.##..",
                "##.##..",
                "##.##..",
                "##.##..",
                "##.##..",
                "##.##..",
                "##.##..",
                "##.##..",
                "##.##.#",
                "......#",
                "......#",
                "......#",
                ".......",
                ".......",
                ".......",
                "##.##..",
                "##.##..",
                "##.##..",
                "##.##..",
                "##.##..",
                "##.##..",
                "##.##..",
                "##.##..",
                "##.##..",
                "##.##..",
            }),
            {{"0,0 2x10", "3,0 2x10", "6,9 1x4"}, {"0,16 2x10", "3,16 2x10"}}},
        {"dot of an i", DrawPicture({"##.##", ".....", "##.##", "##.##", "##.##", "##.##"}), {{"0,0 2x6", "3,0 2x6"}}},
        // A one-row hyphen and a one-column stroke are characters; only specks small both ways are not.
        {"thin marks", DrawPicture({"........#", "........#", "####..#.#", "........#", "........#"}),
            {{"0,2 4x1", "8,0 1x5"}}},
        {"lone hyphen", DrawPicture({"####"}), {{"0,0 4x1"}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        EXPECT_EQ(Boxes(c.Drawn), c.Expected);
    }
}

TEST(AutomaticLines, KeepsALineTallerThanLineMaxHeight)
{
    Picture picture(4, 60);
    picture.FillRect(0, 0, 4, 50, DrawnText);
    EXPECT_EQ(Boxes(picture), (Lines {{"0,0 4x50"}}));
}

} // namespace
} // namespace pelkin
