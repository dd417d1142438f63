#include "ocr/TextLines.h"

#include "DrawnPicture.h"
#include "ocr/Segmentation.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace pelkin {
namespace {

using test::DrawnText;
using test::DrawPicture;
using test::ReadMarks;

// The boxes of each line found with the default settings, as "x,y wxh" from left to right.
std::vector<std::vector<std::string>> Boxes(Picture picture, std::optional<uint8_t> background = std::nullopt)
{
    LineTable table;
    RunGaps gaps;
    SegmentPicture(picture, DrawnText, OcrSettings {}, gaps, table, background);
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
        // The accent stands inside the box of the q above, beside its descender, nearer its own letter's pixels.
        {"accent under the bowl of a q",
            DrawPicture({
                "####..##....##",
                "####..##....##",
                "####..##....##",
                "####..##....##",
                "####..##....##",
                "####..##....##",
                "...#..........",
                "...#..........",
                "...#..........",
                "##.#..........",
                "##............",
                "..............",
                "###...##....##",
                "###...##....##",
                "###...##....##",
                "###...##....##",
                "###...##....##",
                "###...##....##",
            }),
            {{"0,0 4x10", "6,0 2x6", "12,0 2x6"}, {"0,9 3x9", "6,12 2x6", "12,12 2x6"}}},
        // The circumflex stands over the gap between the stems of its u, as near them as the letter above.
        {"circumflex over a u",
            DrawPicture({"######..##", "######..##", "######..##", "######..##", "######..##", "######..##",
                "######..##", "######..##", "..........", "..##......", "..##......", "..........", "##..##..##",
                "##..##..##", "##..##..##", "##..##..##", "##..##..##", "##..##..##", "######..##", "######..##"}),
            {{"0,0 6x8", "8,0 2x8"}, {"0,9 6x11", "8,12 2x8"}}},
        // The accent stands nearer the tail of the p above than its own letter, but no mark hangs from a descender.
        {"accent under a descender",
            DrawPicture({
                "##..###..##",
                "##..#.#..##",
                "##..#.#..##",
                "##..#.#..##",
                "##..#.#..##",
                "##..#.#..##",
                "##..#.#..##",
                "##..###..##",
                "....##.....",
                "....##.....",
                "....##.....",
                "....##.....",
                "....##.....",
                "...........",
                "....###....",
                "....###....",
                "...........",
                "...........",
                "##..###..##",
                "##..#.#..##",
                "##..#.#..##",
                "##..#.#..##",
                "##..#.#..##",
                "##..#.#..##",
                "##..#.#..##",
                "##..###..##",
            }),
            {{"0,0 2x8", "4,0 3x13", "9,0 2x8"}, {"0,18 2x8", "4,14 3x12", "9,18 2x8"}}},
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
        // An italic comma half as tall as the letters hangs from their baseline, sharing two of its rows with them.
        {"tall comma below the baseline",
            DrawPicture({"##.##..", "##.##..", "##.##..", "##.##..", "##.##..", "##.##..", "##.##..", "##.##..",
                "##.##.#", "##.##.#", "......#", "......#", "......#"}),
            {{"0,0 2x10", "3,0 2x10", "6,8 1x5"}}},
        {"dot of an i", DrawPicture({"##.##", ".....", "##.##", "##.##", "##.##", "##.##"}), {{"0,0 2x6", "3,0 2x6"}}},
        // The left dot of an ï begins before its letter, the dot of a leaning ! a column before its stroke.
        {"marks met before their letter",
            DrawPicture({
                "##..##...##.",
                "##..##...##.",
                ".........##.",
                ".####....##.",
                ".####...##..",
                ".####...##..",
                ".####...##..",
                ".####...##..",
                ".####.......",
                ".####.##....",
                ".####.##....",
            }),
            {{"0,0 6x11", "6,0 5x11"}}},
        // The dots of a leaning colon stand a column apart, the lower one first: one character. A quote a
        // column after a full stop stands above the letters, a hyphen after it is flat: apart.
        {"dots of a leaning colon",
            DrawPicture({
                "##.......##",
                "##.......##",
                "##...##..##",
                "##...##..##",
                "##.......##",
                "##.......##",
                "##.##....##",
                "##.##....##",
            }),
            {{"0,0 2x8", "3,2 4x6", "9,0 2x8"}}},
        {"quote a column after a full stop",
            DrawPicture({
                "##......#.....",
                "##......#.....",
                "##.##.......##",
                "##.##.......##",
                "##.##.......##",
                "##.##.......##",
                "##.##.##....##",
                "##.##.##....##",
            }),
            {{"0,0 2x8", "3,2 2x6", "6,6 2x2", "8,0 1x2", "12,2 2x6"}}},
        {"hyphen a column after a full stop",
            DrawPicture({
                "##.........",
                "##.........",
                "##.##......",
                "##.##...###",
                "##.##......",
                "##.##......",
                "##.##.##...",
                "##.##.##...",
            }),
            {{"0,0 2x8", "3,2 2x6", "6,6 2x2", "8,3 3x1"}}},
        // The dot of a ? under its stroke, though the letter before touches the ? and reaches lower: one
        // character, and so is the cut end of a g's tail under its bowl. A full stop under the arm of an r
        // stands apart.
        {"dot of a ? touching the letter before",
            DrawPicture({
                "######..##.##",
                "##..##..##.##",
                "##..##..##.##",
                "##..##..##.##",
                "##..##..##.##",
                "##..##..##.##",
                "##......##.##",
                "##..##..##.##",
                "##..##..##.##",
                "##...........",
                "##...........",
            }),
            {{"0,0 6x11", "8,0 2x9", "11,0 2x9"}}},
        {"cut end of a g's tail",
            DrawPicture({
                "######.##.##",
                "##..##.##.##",
                "##..##.##.##",
                "##..##.##.##",
                "##..##.##.##",
                "##..##.##.##",
                "######.##.##",
                "....##......",
                "....##......",
                ".##.##......",
                ".##.##......",
            }),
            {{"0,0 6x11", "7,0 2x7", "10,0 2x7"}}},
        {"full stop under the arm of an r",
            DrawPicture({
                "##..........##",
                "##..........##",
                "##.######...##",
                "##.##.......##",
                "##.##.......##",
                "##.##.......##",
                "##.##.......##",
                "##.##..##...##",
                "##.##..##...##",
            }),
            {{"0,0 2x9", "3,2 6x7", "7,7 2x2", "12,0 2x9"}}},
        // The dot of an i touching the hook of the f before it: the f's box takes the stem under the dot too, and
        // the letter is not read twice, once with the f and once as the stem.
        {"dot of an i touching the f before it",
            DrawPicture({
                ".....######.....",
                ".....##..##.....",
                ".....##.........",
                "####.###.##.####",
                "#..#.##..##.#..#",
                "#..#.##..##.#..#",
                "#..#.##..##.#..#",
                "#..#.##..##.#..#",
                "#..#.##..##.#..#",
                "#..#.##..##.#..#",
            }),
            {{"0,3 4x7", "5,0 6x10", "12,3 4x7"}}},
        // The same with the i's foot turned out past its dot, as an italic i's is: the box widens to take it.
        {"dot of an i with a foot touching the f before it",
            DrawPicture({
                ".....######......",
                ".....##..##......",
                ".....##..........",
                "####.###.##..####",
                "#..#.##..##..#..#",
                "#..#.##..##..#..#",
                "#..#.##..##..#..#",
                "#..#.##..##..#..#",
                "#..#.##..##..#..#",
                "#..#.##..##..#..#",
                "#..#.##..##..#..#",
                "#..#.##..##..#..#",
                "#..#.##..###.#..#",
            }),
            {{"0,3 4x10", "5,0 7x13", "13,3 4x10"}}},
        // The same with a serif face's i, whose feet make its box wider than a third of the letters.
        {"dot of a serif i touching the f before it",
            DrawPicture({
                ".....######......",
                ".....##..##......",
                ".....##..........",
                "####.###.##..####",
                "#..#.##..##..#..#",
                "#..#.##..##..#..#",
                "#..#.##..##..#..#",
                "#..#.##..##..#..#",
                "#..#.##..##..#..#",
                "#..#.##.####.#..#",
            }),
            {{"0,3 4x7", "5,0 7x10", "13,3 4x7"}}},
        // The left dot of an ï stands over the stem of the a before it, the right one over the v after it: the
        // stem under their middle takes both. The dots of a ü stand over its own ink.
        {"dots of an ï over the letters beside it",
            DrawPicture({
                "...##...##...",
                "...##...##...",
                ".............",
                "#####.##.####",
                "#..##.##.#..#",
                "#..##.##.#..#",
                "#..##.##.#..#",
                "#..##.##.#..#",
                "#..##.##.#..#",
                "#####.##.####",
            }),
            {{"0,3 5x7", "3,0 7x10", "9,3 4x7"}}},
        {"dots of a ü",
            DrawPicture({
                "....##.##....",
                "....##.##....",
                ".............",
                "##.##...##.##",
                "##.##...##.##",
                "##.##...##.##",
                "##.##...##.##",
                "##.##...##.##",
                "##.##...##.##",
                "##.#######.##",
            }),
            {{"0,3 2x7", "3,0 7x10", "11,3 2x7"}}},
        // The upper dot of a colon touching the arm of the r before it: the r's box takes the lower dot too.
        {"colon touching the r before it",
            DrawPicture({
                "##..........##",
                "##..........##",
                "##.######...##",
                "##.##..##...##",
                "##.##..##...##",
                "##.##.......##",
                "##.##.......##",
                "##.##..##...##",
                "##.##..##...##",
            }),
            {{"0,0 2x9", "3,2 6x7", "12,0 2x9"}}},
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

// Where a descender of the upper line touches a capital of the lower, the joined ink is cut where the fewest pixels
// hold it together between the lines' baselines; tall letters that merely hold marks one above the other, or a
// letter drawn in pieces, leave one line.
TEST(AutomaticLines, CutInkJoiningTwoLinesAndNothingElse)
{
    struct Case {
        const char* Name;
        Picture Drawn;
        Lines Expected;
    };
    const Case cases[] = {
        {"descender on a capital",
            DrawPicture({
                "##............",
                "##............",
                "##............",
                "##.##.##....##",
                "##.##.##....##",
                "##.##.##....##",
                "##.##.##....##",
                "##.##.##....##",
                "##.##.##....##",
                "......##......",
                "......##......",
                "......##......",
                ".......###..##",
                ".......###..##",
                ".......###..##",
                "##.##..###..##",
                "##.##..###..##",
                "##.##..###..##",
                "##.##..###..##",
                "##.##..###..##",
                "##.##..###..##",
            }),
            {{"0,0 2x9", "3,3 2x6", "6,3 2x9", "12,3 2x6"}, {"0,15 2x6", "3,15 2x6", "7,12 3x9", "12,12 2x9"}}},
        // The comma of the upper line touches an ascender of the lower, which founded the lines apart.
        {"comma on an ascender",
            DrawPicture({
                "##............",
                "##............",
                "##............",
                "##.......##.##",
                "##.......##.##",
                "##.......##.##",
                "##.......##.##",
                "##.......##.##",
                "##..##...##.##",
                "##..##...##.##",
                "....##........",
                "....##........",
                "....##........",
                "......##......",
                "......##......",
                "......##.##...",
                "......##.##...",
                "##....##.##.##",
                "##....##.##.##",
                "##....##.##.##",
                "##....##.##.##",
                "##....##.##.##",
                "##....##.##.##",
                "##....##.##.##",
                "##....##.##.##",
            }),
            {{"0,0 2x10", "4,8 2x5", "9,3 2x7", "12,3 2x7"}, {"0,17 2x8", "6,13 2x12", "9,15 2x10", "12,17 2x8"}}},
        // An apostrophe over a comma beside a bracket as tall as both.
        {"marks beside a tall bracket",
            DrawPicture({
                "##.##........",
                "##.##........",
                "##.##........",
                "##....##.##..",
                "##....##.##..",
                "##....##.##..",
                "##....##.##.#",
                "##....##.##.#",
                "##..........#",
                "##..........#",
            }),
            {{"0,0 2x10", "3,0 2x3", "6,3 2x5", "9,3 2x5", "12,6 1x4"}}},
        // The only descender of the upper line touches the only ascender of the lower, rows below the upper line's
        // letters: each line is under half as tall as the ink that joins them.
        {"lone descender on a lone ascender",
            DrawPicture({"##.##.##", "##.##.##", "##.##.##", "##.##.##", "##.##.##", "##.##.##", "...##...", "...##...",
                "...##...", "...##...", "...##...", "##.##.##", "##.##.##", "##.##.##", "##.##.##", "##.##.##",
                "##.##.##"}),
            {{"0,0 2x6", "3,0 2x8", "6,0 2x6"}, {"0,11 2x6", "3,8 2x9", "6,11 2x6"}}},
        // Lines drawn tight: the accent of the capital below touches the bottom of a letter of the line above. The
        // part below that line's baseline is the accent; a descender, which runs deeper, stays whole.
        {"accent on a letter above",
            DrawPicture({
                "##....####..##",
                "##....####..##",
                "##....####..##",
                "##....####..##",
                "##....####..##",
                "##....####..##",
                "##....####..##",
                "##....####..##",
                "........##....",
                ".......####...",
                "..............",
                "......#####...",
                "......#####...",
                "......#####...",
                "......#####...",
                "##....#####.##",
                "##....#####.##",
                "##....#####.##",
                "##....#####.##",
                "##....#####.##",
                "##....#####.##",
                "##....#####.##",
                "##....#####.##",
            }),
            {{"0,0 2x8", "6,0 4x8", "12,0 2x8"}, {"0,15 2x8", "6,8 5x15", "12,15 2x8"}}},
        {"descender over a capital",
            DrawPicture({
                "##....####..##",
                "##....####..##",
                "##....####..##",
                "##....####..##",
                "##....####..##",
                "##....####..##",
                "##....####..##",
                "##....####..##",
                "......##......",
                "......##......",
                "......##......",
                "..............",
                "......#####...",
                "......#####...",
                "......#####...",
                "......#####...",
                "##....#####.##",
                "##....#####.##",
                "##....#####.##",
                "##....#####.##",
                "##....#####.##",
                "##....#####.##",
                "##....#####.##",
                "##....#####.##",
            }),
            {{"0,0 2x8", "6,0 4x11", "12,0 2x8"}, {"0,16 2x8", "6,12 5x12", "12,16 2x8"}}},
        // The upper and lower strokes of thin letters lie one above the other, broken apart between whole ones.
        {"letters in pieces",
            DrawPicture({
                "##.##.##.##.##",
                "##.##.##.##.##",
                "##.......##...",
                "##.##.##.##.##",
                "##.##.##.##.##",
            }),
            {{"0,0 2x5", "3,0 2x5", "6,0 2x5", "9,0 2x5", "12,0 2x5"}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        EXPECT_EQ(Boxes(c.Drawn), c.Expected);
    }
}

// '#' is text, '+' the anti-alias grey at its edge, drawn three pixels in from the picture's edges and ringed
// with a two-pixel outline, with empty rows below: without them the outline is the most frequent grey, as in a
// picture cut tight around outlined text.
Picture DrawOutlined(std::initializer_list<std::string_view> rows, int emptyRowsBelow = 10)
{
    constexpr int Margin = 3;
    const int width = static_cast<int>(rows.begin()->size());
    const int height = static_cast<int>(rows.size());
    Picture picture(width + 2 * Margin, height + 2 * Margin + emptyRowsBelow, GreyOfCode(0));
    int y = Margin;
    for (std::string_view row : rows) {
        for (int x = 0; x < width; ++x) {
            if (row[x] == '.')
                continue;
            for (int dy = -2; dy <= 2; ++dy)
                for (int dx = -2; dx <= 2; ++dx)
                    if (picture.At(Margin + x + dx, y + dy) == GreyOfCode(0))
                        picture.Set(Margin + x + dx, y + dy, GreyOfCode(1));
        }
        ++y;
    }
    y = Margin;
    for (std::string_view row : rows) {
        for (int x = 0; x < width; ++x)
            if (row[x] != '.')
                picture.Set(Margin + x, y, row[x] == '#' ? DrawnText : GreyOfCode(2));
        ++y;
    }
    return picture;
}

TEST(AutomaticLines, ThinLettersBrokenByTheirAntiAliasGreyStayWhole)
{
    struct Case {
        const char* Name;
        Picture Drawn;
        std::vector<std::string> Expected;
    };
    const Case cases[] = {
        // One grey pixel joins the parts of a thin letter; two greys in a row with more grey under them, as
        // where the sides of letters drawn close meet, do not.
        {"thin strokes", DrawOutlined({"#+#..#++#", "#.#..#++#", "#.#..#..#", "+.+..+..+"}),
            {"3,3 3x3", "8,3 1x3", "11,3 1x3"}},
        {"cut tight", DrawOutlined({"#+#..#++#", "#.#..#++#", "#.#..#..#", "+.+..+..+"}, 0),
            {"3,3 3x3", "8,3 1x3", "11,3 1x3"}},
        // Letters of a bold fill stand one grey pixel apart where they nearly touch.
        {"bold fill", DrawOutlined({"###+###", "###.###", "###.###"}), {"3,3 3x3", "7,3 3x3"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        EXPECT_EQ(Boxes(c.Drawn), Lines {c.Expected});
    }
}

// Thin letters drawn close without anti-aliasing, ringed by a one-pixel outline that they share where they
// nearly touch: the outline encloses the text, so it joins nothing, though nearly all its pixels touch the text.
// Such an outline may leave the background touching a letter at a corner.
TEST(AutomaticLines, AThinOutlineIsNoAntiAliasGrey)
{
    const std::string_view ringed = ".ooooooooo.";
    const std::string_view openCorners = "..o.o.o.o..";
    for (const std::string_view bottom : {ringed, openCorners}) {
        SCOPED_TRACE(bottom);
        const std::vector<std::string_view> rows {"...........", ringed, ".o#o#o#o#o.", ".o#o#o#o#o.", ".o#o#o#o#o.",
            ".o#o#o#o#o.", ".o#o#o#o#o.", ".o#o#o#o#o.", bottom, "..........."};
        Picture picture(static_cast<int>(rows[0].size()), static_cast<int>(rows.size()), GreyOfCode(0));
        for (int y = 0; y < picture.Height(); ++y)
            for (int x = 0; x < picture.Width(); ++x)
                if (rows[y][x] != '.')
                    picture.Set(x, y, rows[y][x] == '#' ? DrawnText : GreyOfCode(1));
        EXPECT_EQ(Boxes(picture), (Lines {{"2,2 1x6", "4,2 1x6", "6,2 1x6", "8,2 1x6"}}));
    }
}

// '#' is text, '+' the anti-alias grey, 'o' the outline, '.' the background.
Picture DrawCodes(const std::vector<std::string>& rows)
{
    Picture picture(static_cast<int>(rows[0].size()), static_cast<int>(rows.size()), GreyOfCode(0));
    for (int y = 0; y < picture.Height(); ++y)
        for (int x = 0; x < picture.Width(); ++x)
            if (rows[y][x] != '.')
                picture.Set(x, y, rows[y][x] == '#' ? DrawnText : GreyOfCode(rows[y][x] == '+' ? 2 : 1));
    return picture;
}

// Thin letters broken by their anti-alias grey ('+'), ringed by a one-pixel outline ('o') that they share: both
// greys touch the text nearly everywhere, and the one inside, touching the background least, is the edge grey.
TEST(AutomaticLines, TheGreyInsideAThinOutlineIsTheEdgeGrey)
{
    const Picture picture = DrawCodes({"...........", ".ooooooooo.", ".o#o#o#o#o.", ".o+o+o+o+o.", ".o#o#o#o#o.",
        ".o+o+o+o+o.", ".o#o#o#o#o.", ".o+o+o+o+o.", ".o#o#o#o#o.", ".ooooooooo.", "..........."});
    EXPECT_EQ(Boxes(picture), (Lines {{"2,2 1x7", "4,2 1x7", "6,2 1x7", "8,2 1x7"}}));
}

// A line of capitals cut tight from its subpicture shows its outline ('o') all along the picture's edges, more of
// it there than of the background: the subpicture's own background tells which grey is the edge grey ('+'), which
// keeps the arms of a T whole where the grey breaks their fill.
TEST(AutomaticLines, TheSubPicturesBackgroundTellsTheEdgeGreyOfTextCutTight)
{
    const Picture picture = DrawCodes({"ooooooooooo", "o###+#+###o", "oooo+#+oooo", "...o+#+o...", "...o+#+o...",
        "...o+#+o...", "..o+###+o..", "..ooooooo.."});
    EXPECT_EQ(Boxes(picture, 0), (Lines {{"1,1 9x6"}}));
    EXPECT_EQ(Boxes(picture), (Lines {{"1,1 3x1", "4,1 3x6", "7,1 3x1"}}));
}

// A light face draws a hairline in its anti-alias grey alone ('+'), inside the outline ('o') and away from the fill:
// that grey touches no text there, nor the background, as the far side of an outline does. It is still the edge
// grey; the outline is not.
TEST(AutomaticLines, AHairlineOfGreyInsideTheOutlineLeavesItTheEdgeGrey)
{
    const Picture picture = DrawCodes({"...........", ".ooooooooo.", ".o+++++++o.", ".o+++++++o.", ".o#+ooo+#o.",
        ".o#+o.o+#o.", ".o#+o.o+#o.", ".o#+o.o+#o.", ".o#+ooo+#o.", ".ooooooooo.", "..........."});
    TextLayout layout;
    FindTextLines(picture, DrawnText, picture.Width(), picture.Height(), layout);
    EXPECT_EQ(layout.EdgeGrey, std::optional<Rgb>(GreyOfCode(2)));
}

// The two thin marks of a semicolon take their own edge grey ('+') as a lone mark does: the tail of its comma, grey
// alone under the line, is what tells it from a colon.
TEST(AutomaticLines, TheThinMarksOfASemicolonTakeTheirGrey)
{
    const Picture picture = DrawCodes(
        {"............", ".ooo........", ".o#o........", ".o#o.ooooo..", ".o#o.o+#+o..", ".o#o.o+#+o..", ".o#o.ooooo..",
            ".o#o.ooooo..", ".o#o.o+#+o..", ".o#o.o+#+o..", ".ooo.oo+oo..", ".....ooooo..", "............"});
    EXPECT_EQ(Boxes(picture, 0), (Lines {{"2,2 1x8", "6,4 3x7"}}));
}

// '#' is text, '+' the anti-alias grey, 'o' the outline: a small n whose stem and arch meet only where two greys
// touch at a corner, the outline filling the other two pixels of their square. Where the background fills them, or
// the stroke falls to the right (as the left of two letters drawn close reaches down to the next), the pieces stay
// apart.
TEST(AutomaticLines, AThinLetterJoinedByGreysMeetingAtACornerIsWhole)
{
    const auto draw = [](char corner, bool mirrored = false) {
        std::vector<std::string> rows {
            "...........",
            "...oo.oooo.",
            "..o+#o+##+o",
            "..o+#+oo+#o",
            ".oo+#+o.o#+",
            ".oo+#o..o##",
            ".oo+#o..o+#",
            "..o+#o..o+#",
            "..o+#o..o+#",
            "...oo....oo",
            "...........",
        };
        rows[2][5] = corner;
        rows[3][6] = corner;
        if (mirrored)
            for (std::string& row : rows)
                std::reverse(row.begin(), row.end());
        return DrawCodes(rows);
    };
    EXPECT_EQ(Boxes(draw('o')), (Lines {{"4,2 7x7"}}));
    EXPECT_EQ(Boxes(draw('.')), (Lines {{"4,2 1x7", "7,2 4x7"}}));
    EXPECT_EQ(Boxes(draw('o', true)), (Lines {{"0,2 4x7", "6,2 1x7"}}));
}

// A thin stroke whose only ink is greys: two along a row under the outline (the second arch of a small serif m,
// its last stem otherwise apart), or a run down a column and across corners (the arm of a w, its top otherwise a
// dot; the tail of a y). Where grey lies above the two side by side, as along the sides of letters drawn close,
// the stems stay apart, and so do two ends with no stem going down.
TEST(AutomaticLines, AThinStrokeOfGreysJoinsItsLetter)
{
    struct Case {
        const char* Name;
        std::vector<std::string> Rows;
        Lines Expected;
    };
    const Case cases[] = {
        {"arch under the outline",
            {"..........", ".oooooooo.", "+##++#+o..", "+#ooo#+o..", "+#o.o#+o..", "+#o.o#+o..", "+#o.o#+o..",
                "+#o.o#+o..", ".oo.ooo...", ".........."},
            {{"1,2 5x6"}}},
        {"grey above the two",
            {"..........", ".ooo++ooo.", "+##++#+o..", "+#ooo#+o..", "+#o.o#+o..", "+#o.o#+o..", "+#o.o#+o..",
                "+#o.o#+o..", ".oo.ooo...", ".........."},
            {{"1,2 2x6", "5,2 1x6"}}},
        // The end of an f's arm drawn close to the dot of the i after it: neither end of the two greys has a
        // stem going down.
        {"dot beside an arm's end",
            {"............", ".oooooooooo.", "o+###++#+o..", "o+#+oo+#+o..", "o+#+o.ooooo.", "o+#+o.+#+o..",
                "o+#+o.+#+o..", "o+#+o.+#+o..", "o+#+o.+#+o..", "o+#+o.+#+o..", ".ooo..ooo...", "............"},
            {{"2,2 3x8", "7,2 2x8"}}},
        {"stroke down a column",
            {".........", "...ooo...", "..o+#+o..", "..o+#+o..", "...o+o...", "...o+o...", "..o+#+o..", "..o+#+o..",
                "..o+#+o..", "..o+#+o..", "...ooo...", "........."},
            {{"4,2 1x8"}}},
        {"stroke down a column and across a corner",
            {"...........", "..o+#+o.+#+", "..o+#+o.+#+", "..o+#+o.+#+", "..o+#+o.+#+", "...o+o..+#+", "..oo+o..+#+",
                "..o+oo..+#+", ".o+#+o..+#+", ".o+#+o..+#+", ".o+#+o..+#+", ".o+#+o..+#+", "..ooo...+#+",
                "..........."},
            {{"3,1 2x11", "9,1 1x12"}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        EXPECT_EQ(Boxes(DrawCodes(c.Rows)), c.Expected);
    }
}

// Letters eight rows tall around two marks of the given rows, two columns wide with one empty column between.
Picture DrawMarksBetweenLetters(int top, int rows, int gap = 1)
{
    const int right = 6 + gap;
    Picture picture(right + 6, 8, Black);
    picture.FillRect(0, 0, 2, 8, DrawnText);
    picture.FillRect(4, top, 2, rows, DrawnText);
    picture.FillRect(right, top, 2, rows, DrawnText);
    picture.FillRect(right + 4, 0, 2, 8, DrawnText);
    return picture;
}

TEST(AutomaticLines, AMarkDrawnTwiceIsOneCharacter)
{
    struct Case {
        const char* Name;
        Picture Drawn;
        std::vector<std::string> Expected;
    };
    const Case cases[] = {
        {"guillemet", DrawMarksBetweenLetters(2, 4), {"0,0 2x8", "4,2 5x4", "11,0 2x8"}},
        // The strokes of a double quote are joined once each is read.
        {"double quote", DrawMarksBetweenLetters(0, 3), {"0,0 2x8", "4,0 2x3", "7,0 2x3", "11,0 2x8"}},
        {"halves farther apart than one is wide", DrawMarksBetweenLetters(2, 4, 3),
            {"0,0 2x8", "4,2 2x4", "9,2 2x4", "13,0 2x8"}},
        {"dots on the baseline", DrawMarksBetweenLetters(6, 2), {"0,0 2x8", "4,6 2x2", "7,6 2x2", "11,0 2x8"}},
        // Letters a row short of the others at the top and the bottom, as round and flat letters may be.
        {"letters", DrawMarksBetweenLetters(1, 6), {"0,0 2x8", "4,1 2x6", "7,1 2x6", "11,0 2x8"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        EXPECT_EQ(Boxes(c.Drawn), Lines {c.Expected});
    }
    // Both halves are painted in the mark of their box.
    Picture picture = DrawMarksBetweenLetters(2, 4);
    LineTable table;
    RunGaps gaps;
    SegmentPicture(picture, DrawnText, OcrSettings {}, gaps, table);
    EXPECT_EQ(ReadMarks(picture)[3], "00..11.11..00");
}

// The fill of a small accent is one pixel, the same for an acute and a grave: the grey beside it in the line's rows,
// which only the accent touches, is painted into the character, and so the two are told apart. An accent whose
// fill has a shape of its own (two rows and two columns) keeps it alone.
TEST(AutomaticLines, AMarkOfASingleRowOfFillTakesItsOwnGrey)
{
    struct Case {
        const char* Name;
        std::string_view Accent[3];
        std::vector<std::string> Marked;
    };
    const Case cases[] = {
        {"acute", {"...+", "..#.", ".+.."}, {"....", "..0.", ".0.."}},
        {"grave", {".+..", "..#.", "...+"}, {"....", "..0.", "...0"}},
        {"accent of two rows and columns", {"..+#", "..##", ".+.."}, {"...0", "..00", "...."}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        Picture picture
            = DrawOutlined({c.Accent[0], c.Accent[1], c.Accent[2], "....", "+##+", "#..#", "####", "#...", "+##+"});
        LineTable table;
        RunGaps gaps;
        SegmentPicture(picture, DrawnText, OcrSettings {}, gaps, table);
        std::vector<std::string> accent;
        for (int y = 3; y < 6; ++y)
            accent.push_back(ReadMarks(picture)[y].substr(3, 4));
        EXPECT_EQ(accent, c.Marked);
    }
}

// A small comma's fill is a full stop's, one column of two pixels; its tail is grey below the line's rows. A box of
// nothing but such a mark takes the grey that only it touches, so the two differ.
TEST(AutomaticLines, ALoneMarkOfASingleColumnOfFillTakesItsOwnGrey)
{
    const auto drawn = [](std::string_view tail) {
        return DrawOutlined({"++..++......", "##..##......", "##..##......", "##..##......", "##..##......",
            "##..##......", "##..##......", "##..##.+#+..", "##..##.+#+..", tail});
    };
    EXPECT_EQ(Boxes(drawn("++..++.++...")), (Lines {{"3,4 2x8", "7,4 2x8", "10,10 3x3"}}));
    EXPECT_EQ(Boxes(drawn("++..++......")), (Lines {{"3,4 2x8", "7,4 2x8", "10,10 3x2"}}));
}

TEST(AutomaticLines, APerCentSignIsOneCharacter)
{
    // A stem, the sign (a ring, the stroke, a ring) and a stem.
    const auto drawn = [] {
        return DrawPicture({
            "##..###.....##...##",
            "##..#.#....##....##",
            "##..###...##.....##",
            "##.......##......##",
            "##......##.......##",
            "##.....##........##",
            "##....##...###...##",
            "##...##....#.#...##",
            "##...#.....###...##",
        });
    };
    EXPECT_EQ(Boxes(drawn()), (Lines {{"0,0 2x9", "4,0 10x9", "17,0 2x9"}}));
    // The stroke takes the rings' mark.
    Picture picture = drawn();
    LineTable table;
    RunGaps gaps;
    SegmentPicture(picture, DrawnText, OcrSettings {}, gaps, table);
    EXPECT_EQ(ReadMarks(picture)[1], "00..1.1....11....00");
    EXPECT_EQ(ReadMarks(picture)[7], "00...11....1.1...00");
    // The fixed-number lines cut it as before, in three.
    Picture fixed = drawn();
    OcrSettings settings;
    settings.AutoInterLine = false;
    settings.AutoSpaceWidth = false;
    SegmentPicture(fixed, DrawnText, settings, gaps, table);
    EXPECT_EQ(table.Line(1).BoxCount, 5);
}

// The Tops of the boxes of each line, from left to right.
std::vector<std::vector<int>> Tops(Picture picture, bool automatic)
{
    OcrSettings settings;
    settings.AutoInterLine = automatic;
    settings.AutoSpaceWidth = automatic;
    LineTable table;
    RunGaps gaps;
    SegmentPicture(picture, DrawnText, settings, gaps, table);
    std::vector<std::vector<int>> tops;
    for (int line = 1; line <= table.LineCount; ++line) {
        std::vector<int>& lineTops = tops.emplace_back();
        for (int box = 1; box <= table.Line(line).BoxCount; ++box)
            lineTops.push_back(table.Line(line).Box(box).Top);
    }
    return tops;
}

TEST(AutomaticLines, TopsCountFromTheLettersNotFromTheAccentOfACapital)
{
    // A capital, a small letter and a full stop, with or without an accent over the capital.
    const auto drawn = [](std::string_view accent) {
        return DrawPicture({accent, "...........", "####.......", "#..........", "#....###...", "###..#.#...",
            "#....###...", "#......#.##", "####.###.##"});
    };
    struct Case {
        const char* Name;
        std::string_view Accent;
        bool Automatic;
        std::vector<std::vector<int>> Expected;
    };
    const Case cases[] = {
        {"no accent", "...........", true, {{0, 2, 5}}},
        // The accent stands over the capital alone: the other letters keep their Tops, the capital counts from
        // its own top.
        {"accent", ".##........", true, {{0, 2, 5}}},
        {"accent, fixed-number lines", ".##........", false, {{0, 4, 7}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        EXPECT_EQ(Tops(drawn(c.Accent), c.Automatic), c.Expected);
    }
}

// The capital of a tight line stands beside the descenders of the line above, as tall as they are and reaching
// into their rows, but below that line's baseline: it is a letter of its own line, and counts its Top from there.
TEST(AutomaticLines, ACapitalBesideTheDescendersAboveIsALetterOfItsOwnLine)
{
    const Picture drawn = DrawPicture({
        "##.##...........",
        "##.##...........",
        "##.##...........",
        "##.##...........",
        "##.##.##.##..##.",
        "##.##.##.##..##.",
        "##.##.##.##..##.",
        "##.##.##.##..##.",
        "##.##.##.##..##.",
        "##.##.##.##..##.",
        "##.##.##.##..##.",
        "##.##.##.##..##.",
        "......##.##.....",
        "......##.##.....",
        "......##.##..##.",
        "......##.##..##.",
        ".............##.",
        ".............##.",
        "##.##........##.",
        "##.##........##.",
        "##.##........##.",
        "##.##........##.",
        "##.##........##.",
        "##.##........##.",
        "##.##........##.",
        "##.##........##.",
    });
    EXPECT_EQ(Tops(drawn, true), (std::vector<std::vector<int>> {{0, 0, 4, 4, 4}, {4, 4, 0}}));
}

TEST(AutomaticLines, KeepsALineTallerThanLineMaxHeight)
{
    Picture picture(4, 60);
    picture.FillRect(0, 0, 4, 50, DrawnText);
    EXPECT_EQ(Boxes(picture), (Lines {{"0,0 4x50"}}));
}

} // namespace
} // namespace pelkin
