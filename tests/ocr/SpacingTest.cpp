#include "ocr/Spacing.h"

#include "DrawnPicture.h"
#include "ocr/Segmentation.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace pelkin {
namespace {

using test::DrawnText;

struct Rect {
    int X;
    int Y;
    int Width;
    int Height;
};

// One line of letters, each a block of the given height and half as wide, with the given empty columns between
// their ink, row by row; a slant moves the rows to the right by slant/10 of a column for each row up, as italics
// do, so that boxes overlap where their ink does not.
Picture LetterBlocks(const std::vector<int>& gaps, int height, int slant = 0, const std::vector<Rect>& extra = {})
{
    Picture picture(600, height + 10);
    int x = 2;
    for (std::size_t i = 0; i <= gaps.size(); ++i) {
        for (int row = 0; row < height; ++row)
            picture.FillRect(x + (height - 1 - row) * slant / 10, 2 + row, height / 2, 1, DrawnText);
        x += height / 2 + (i < gaps.size() ? gaps[i] : 0);
    }
    for (const Rect& r : extra)
        picture.FillRect(r.X, r.Y, r.Width, r.Height, DrawnText);
    return picture;
}

std::string Spaced(Picture picture, const OcrSettings& settings = {})
{
    LineTable table;
    SegmentPicture(picture, DrawnText, settings, table);
    std::string text;
    for (int line = 1; line <= table.LineCount; ++line)
        for (int box = 1; box <= table.Line(line).BoxCount; ++box)
            text += table.Line(line).Box(box).SpaceAfter ? "x " : "x";
    return text;
}

TEST(AutomaticSpacing, PartsWordGapsFromLetterGapsMeasuredAgainstTheLineItself)
{
    struct Case {
        const char* Name;
        std::vector<int> Gaps;
        int Height;
        int Slant;
        std::string Spaced;
    };
    const Case cases[] = {
        {"proportional letters", {2, 3, 1, 2, 9, 2, 3, 10, 1, 2}, 20, 0, "xxxxx xxx xxx"},
        // A wide outline moves every letter apart: more than the fixed default of 7 columns between letters.
        {"wide outline", {9, 10, 8, 9, 18, 9, 10, 17, 9}, 22, 0, "xxxxx xxx xx"},
        {"one word", {2, 4, 3, 2, 3, 5}, 20, 0, "xxxxxxx"},
        {"small font", {1, 1, 1, 1, 4, 1, 1, 5, 1}, 9, 0, "xxxxx xxx xx"},
        // Boxes three columns into each other, the words' boxes four apart.
        {"italics", {3, 2, 3, 10, 2, 3, 2}, 20, 3, "xxxx xxxx"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        EXPECT_EQ(Spaced(LetterBlocks(c.Gaps, c.Height, c.Slant)), c.Spaced);
    }
}

TEST(AutomaticSpacing, MeasuresTheGapBetweenTheInkNotTheBoxes)
{
    // The fourth letter's hook reaches under the third letter: their boxes are 6 columns apart, their ink 14,
    // the other letters' 2.
    const Rect stem {2 + 3 * 10 + 2 + 2 + 14, 22, 10, 2};
    const Rect hook {stem.X - 8, 24, 18, 3};
    EXPECT_EQ(Spaced(LetterBlocks({2, 2, 14, 2}, 20, 0, {stem, hook})), "xxx xx");
}

TEST(AutomaticSpacing, LeavesTheNumberToDecideWhenSet)
{
    OcrSettings settings;
    settings.AutoSpaceWidth = false;
    settings.MinSpaceWidth = 3;
    EXPECT_EQ(Spaced(LetterBlocks({2, 3, 1, 2, 9, 2, 3, 10}, 20), settings), "xx xxx xx x x");
}

} // namespace
} // namespace pelkin
