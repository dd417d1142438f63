/*
 * Draws small pictures from rows of characters or stacked blocks, cuts them into lines and
 * character boxes, and compares both the resulting table and the marks painted into the picture.
 * Segmentation repaints the picture it is given, so the cases that share a drawing work on a copy.
 * In the marks read back, a digit belongs to a character that was cut and '#' is text left alone.
 * Lines and boxes are numbered from 1, while rows and columns of pixels start at 0. The last test
 * needs no picture: it fills a table by hand to try the decision about spaces.
 */
#include "ocr/Segmentation.h"
#include "ocr/Spacing.h"

#include "DrawnPicture.h"
#include "support/Combinations.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string_view>
#include <utility>
#include <vector>

namespace pelkin {
namespace {

using test::DrawnText;
using test::DrawPicture;
using test::ReadMarks;
using Rows = std::vector<std::string>;

// Blocks of text rows: each block is the given number of rows of width 4, after the given number of empty rows.
struct Block {
    int EmptyRowsBefore;
    int Rows;
};

// Goes over the blocks twice, because the height must be known before the picture is made. Blocks
// {0, 3} and {5, 3} give 11 rows, with text in rows 0 to 2 and 8 to 10.
Picture StackBlocks(std::initializer_list<Block> blocks)
{
    int height = 0;
    for (const Block& block : blocks)
        height += block.EmptyRowsBefore + block.Rows;
    Picture picture(4, height);
    int y = 0;
    for (const Block& block : blocks) {
        y += block.EmptyRowsBefore;
        picture.FillRect(0, y, 4, block.Rows, DrawnText);
        y += block.Rows;
    }
    return picture;
}

// The settings as numbers, lines and spaces decided by them alone.
OcrSettings FixedSettings()
{
    OcrSettings settings;
    settings.AutoInterLine = false;
    settings.AutoSpaceWidth = false;
    return settings;
}

// Takes the picture by reference because the marks are painted into it, and callers read them
// afterwards. The gaps start empty and are dropped on return, so no call depends on the pictures
// cut before it.
LineTable Segment(Picture& picture, const OcrSettings& settings = FixedSettings())
{
    LineTable table;
    RunGaps gaps;
    SegmentPicture(picture, DrawnText, settings, gaps, table);
    return table;
}

TEST(SegmentPicture, JoinsBlocksCloserThanMinInterLine)
{
    struct Case {
        int Gap;
        int Lines;
        int SecondLineBottom;
    };
    OcrSettings settings = FixedSettings();
    // Zero leaves the decision to MinInterLine alone; a larger value can keep empty rows inside a
    // line, as the next test shows.
    settings.LineMinHeight = 0;
    settings.MinInterLine = 6;
    // Five empty rows are fewer than 6, so one box spans 3 + 5 + 3 = 11 rows. Six are enough to
    // split: the second block starts at row 9 and its bottom row is 11. The third number is not
    // used when a single line is expected.
    for (const Case c : {Case {5, 1, 0}, Case {6, 2, 3 + 6 + 2}}) {
        SCOPED_TRACE(c.Gap);
        Picture picture = StackBlocks({{0, 3}, {c.Gap, 3}});
        const LineTable table = Segment(picture, settings);
        // Stops the test on a wrong count, before lines that were not cut are read.
        ASSERT_EQ(table.LineCount, c.Lines);
        const CharBox& first = table.Line(1).Box(1);
        EXPECT_EQ(first.Y, 0);
        EXPECT_EQ(first.Height, c.Lines == 1 ? 3 + c.Gap + 3 : 3);
        if (c.Lines == 2) {
            EXPECT_EQ(table.Line(2).Box(1).Y + table.Line(2).Box(1).Height - 1, c.SecondLineBottom);
        }
    }
}

TEST(SegmentPicture, EmptyRowsWithinLineMinHeightKeepAnAccentInItsLine)
{
    struct Case {
        // An int, since a uint8_t would be printed in the trace as a character and not as a
        // number.
        int LineMinHeight;
        int Lines;
    };
    OcrSettings settings = FixedSettings();
    // At 1, the two empty rows under the accent are enough to split the line, unless LineMinHeight
    // prevents it. The drawing is 7 rows high, so a minimum of 8 holds it together and 0 does not.
    settings.MinInterLine = 1;
    for (const Case c : {Case {8, 1}, Case {0, 2}}) {
        SCOPED_TRACE(c.LineMinHeight);
        settings.LineMinHeight = static_cast<uint8_t>(c.LineMinHeight);
        Picture picture = DrawPicture({
            ".##.",
            "....",
            "....",
            "####",
            "#..#",
            "####",
            "#..#",
        });
        const LineTable table = Segment(picture, settings);
        ASSERT_EQ(table.LineCount, c.Lines);
        if (c.Lines == 1) {
            // The accent lies above the letter in its columns and joins it.
            ASSERT_EQ(table.Line(1).BoxCount, 1);
            EXPECT_EQ(table.Line(1).Box(1).Height, 7);
        }
    }
}

TEST(SegmentPicture, PassesOverABlockTallerThanLineMaxHeight)
{
    Picture picture = StackBlocks({{0, 46}, {10, 3}});
    const LineTable table = Segment(picture);
    ASSERT_EQ(table.LineCount, 1);
    EXPECT_EQ(table.Line(1).Box(1).Y, 56);
    EXPECT_EQ(ReadMarks(picture)[0], "####"); // Not repainted.
}

TEST(SegmentPicture, CutsTheTenTopmostOfTwelveLines)
{
    // Two rows of text and eight empty ones repeat every 10 rows, so line n starts at row (n - 1)
    // * 10 and the eleventh block at row 100.
    Picture picture
        = StackBlocks({{0, 2}, {8, 2}, {8, 2}, {8, 2}, {8, 2}, {8, 2}, {8, 2}, {8, 2}, {8, 2}, {8, 2}, {8, 2}, {8, 2}});
    const LineTable table = Segment(picture);
    ASSERT_EQ(table.LineCount, 10);
    for (int line = 1; line <= 10; ++line) {
        SCOPED_TRACE(line);
        ASSERT_EQ(table.Line(line).BoxCount, 1);
        EXPECT_EQ(table.Line(line).Box(1).Y, (line - 1) * 10);
    }
    EXPECT_EQ(ReadMarks(picture)[100], "####"); // The eleventh line is not examined.
}

TEST(SegmentPicture, GivesOneBoxForAGlyphInSeveralParts)
{
    struct Case {
        const char* Name;
        Picture Drawn;
        // The values stand for X, Y, Width, Height and Top, in that order.
        CharBox Box;
        Rows Marked;
    };
    const Case cases[] = {
        {"dot of i", DrawPicture({"##", "..", "##", "##", "##"}), {0, 0, 2, 5, 0}, {"00", "..", "00", "00", "00"}},
        // The cedilla is first cut as a box of its own, then merged into the c above it.
        {"cedilla", DrawPicture({"####.", "#....", "####.", ".....", ".##..", "..#.."}), {0, 0, 4, 6, 0},
            {"0000.", "0....", "0000.", ".....", ".00..", "..0.."}},
        // A dot as wide as the bar above seeds the character; the bar joins by the column rule.
        {"dot under a bar", DrawPicture({"###", "...", "###"}), {0, 0, 3, 3, 0}, {"000", "...", "000"}},
        {"touching letters", DrawPicture({"##.##", "#####", "##.##"}), {0, 0, 5, 3, 0}, {"00.00", "00000", "00.00"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        // The cases are const and segmentation paints into its picture, so it gets a copy.
        Picture picture = c.Drawn;
        const LineTable table = Segment(picture);
        ASSERT_EQ(table.LineCount, 1);
        ASSERT_EQ(table.Line(1).BoxCount, 1);
        const CharBox& box = table.Line(1).Box(1);
        EXPECT_EQ(box.X, c.Box.X);
        EXPECT_EQ(box.Y, c.Box.Y);
        EXPECT_EQ(box.Width, c.Box.Width);
        EXPECT_EQ(box.Height, c.Box.Height);
        EXPECT_EQ(box.Top, c.Box.Top);
        // All parts must carry the same digit, also across the empty rows between them, for they
        // belong to one box.
        EXPECT_EQ(ReadMarks(picture), c.Marked);
    }
}

TEST(SegmentPicture, DropsANarrowBlobWhichKeepsTheMarkOfTheNextCharacter)
{
    // The blob in column 0 is one pixel wide and gets no box. It is still painted with 0, and the
    // character after it gets 0 as well, so the marks alternate over the boxes kept and not over
    // the blobs found.
    Picture picture = DrawPicture({"#..##.##", "#..##.##"});
    const LineTable table = Segment(picture);
    ASSERT_EQ(table.Line(1).BoxCount, 2);
    EXPECT_EQ(table.Line(1).Box(1).X, 3);
    EXPECT_EQ(table.Line(1).Box(2).X, 6);
    EXPECT_EQ(ReadMarks(picture), (Rows {"0..00.11", "0..00.11"}));
}

// Outlined text: '#' the fill, 'o' the outline, anything else background.
Picture DrawOutlined(std::initializer_list<std::string_view> rows)
{
    Picture picture = DrawPicture(rows);
    int y = 0;
    for (std::string_view row : rows) {
        // Each row must be at least as long as the picture is wide, since row[x] is not checked
        // against the end.
        for (int x = 0; x < picture.Width(); ++x)
            if (row[x] == 'o')
                picture.Set(x, y, GreyOfCode(2));
        ++y;
    }
    return picture;
}

// A full stop of a single pixel of fill, as a small face draws it where the anti-aliasing lies outside the
// outline, is below the least character size; enclosed by its outline on the baseline it is kept all the same.
TEST(SegmentPicture, KeepsAPixelOfFillInItsOutlineOnTheBaselineAsAStop)
{
    struct Case {
        const char* Name;
        std::string_view StopRow; // Row 6, the baseline of the two stems.
        std::string_view AboveRow; // Row 4, half way up.
        bool Automatic;
        // Two for the stems alone, three when the single pixel is kept as a stop.
        int Boxes;
    };
    for (const Case& c : {
             Case {"in its outline on the baseline", ".o##oo##oo#oo.", ".o##oo##ooooo.", true, 3},
             Case {"the settings as numbers", ".o##oo##oo#oo.", ".o##oo##ooooo.", false, 2},
             Case {"in the background", ".o##oo##o...o.", ".o##oo##ooooo.", true, 2},
             Case {"two pixels from a stem", ".o##oo##o#ooo.", ".o##oo##ooooo.", true, 2},
             Case {"above the baseline", ".o##oo##ooooo.", ".o##oo##oo#oo.", true, 2},
         }) {
        SCOPED_TRACE(c.Name);
        Picture picture = DrawOutlined({
            "..............",
            ".oooooooooooo.",
            ".o##oo##ooooo.",
            ".o##oo##ooooo.",
            c.AboveRow,
            ".o##oo##ooooo.",
            c.StopRow,
            ".oooooooooooo.",
            "..............",
        });
        // The first two cases have the same drawing and differ only here, so whether the pixel is
        // kept depends on the switches that FixedSettings turns off.
        const LineTable table = Segment(picture, c.Automatic ? OcrSettings {} : FixedSettings());
        ASSERT_EQ(table.LineCount, 1);
        ASSERT_EQ(table.Line(1).BoxCount, c.Boxes);
        if (c.Boxes == 3) {
            const CharBox& stop = table.Line(1).Box(3);
            // The stems fill columns 2 to 3 and 6 to 7; the pixel stands at column 10 of row 6,
            // two columns of outline away from the second stem.
            EXPECT_EQ(std::vector<int>({stop.X, stop.Y, stop.Width, stop.Height}), std::vector<int>({10, 6, 1, 1}));
        }
    }
}

TEST(SegmentPicture, JoinsADiagonalNeighbourOnlyWithDetachedChar)
{
    struct Case {
        bool DetachedChar;
        Rows Marked;
    };
    // The two halves touch only at a corner, from column 1 of row 1 to column 2 of row 2, and
    // share no column. With the setting on they make one box 4 wide; with it off, two boxes 2 wide
    // with different marks.
    for (const Case& c :
        {Case {true, {"0...", "00..", "..00", "..00"}}, Case {false, {"0...", "00..", "..11", "..11"}}}) {
        SCOPED_TRACE(c.DetachedChar);
        OcrSettings settings = FixedSettings();
        settings.DetachedChar = c.DetachedChar;
        Picture picture = DrawPicture({"#...", "##..", "..##", "..##"});
        const LineTable table = Segment(picture, settings);
        EXPECT_EQ(table.Line(1).BoxCount, c.DetachedChar ? 1 : 2);
        EXPECT_EQ(table.Line(1).Box(1).Width, c.DetachedChar ? 4 : 2);
        EXPECT_EQ(ReadMarks(picture), c.Marked);
    }
}

TEST(SegmentPicture, AlternatesMarksFromTheFirstBoxOfEveryLine)
{
    Picture picture = DrawPicture({
        "##.##.##",
        "##.##.##",
        "........",
        "........",
        "........",
        "........",
        "........",
        "........",
        "........",
        "##.##...",
        "##.##...",
    });
    // The first line has three boxes, marked 0, 1, 0. Were the marks carried on, the second line
    // would begin with 1; it must begin with 0 again.
    const LineTable table = Segment(picture);
    ASSERT_EQ(table.LineCount, 2);
    EXPECT_EQ(table.Line(1).BoxCount, 3);
    EXPECT_EQ(table.Line(2).BoxCount, 2);
    EXPECT_EQ(table.Line(2).Box(2).Top, 0);
    const Rows marked = ReadMarks(picture);
    EXPECT_EQ(marked[0], "00.11.00");
    EXPECT_EQ(marked[10], "00.11...");
}

TEST(SegmentPicture, StaysWithinItsTablesOnHostilePictures)
{
    struct Case {
        const char* Name;
        Picture Drawn;
    };
    Picture noise(720, 576);
    // The fixed seed gives the same noise in every run, and unsigned arithmetic may wrap without
    // harm. A pixel is text when the top byte is below 40, which is about 40 in 256 of them.
    uint32_t seed = 12345;
    for (int y = 0; y < noise.Height(); ++y) {
        for (int x = 0; x < noise.Width(); ++x) {
            seed = seed * 1664525 + 1013904223;
            if ((seed >> 24) < 40)
                noise.Set(x, y, DrawnText);
        }
    }
    // Every column a speck of its own: a thousand boxes for a line of five hundred.
    Picture specks(1000, 3);
    // Neighbours within a group of three touch at their corners, so DetachedChar has to be off
    // below to keep them apart.
    for (int x = 0; x < specks.Width(); ++x)
        specks.Set(x, x % 3, DrawnText);
    const Case cases[] = {
        {"1 x 1 text", Picture(1, 1, DrawnText)},
        {"1 x 1 background", Picture(1, 1)},
        {"empty", Picture()},
        {"all text", Picture(1000, 577, DrawnText)},
        {"larger than segmented", Picture(1200, 700, DrawnText)},
        {"noise", noise},
        {"specks", specks},
    };
    OcrSettings settings = FixedSettings();
    // At a least size of 1 x 1 no speck is dropped for being small, which puts the most pressure
    // on the table of boxes.
    settings.CharMinWidth = 1;
    settings.CharMinHeight = 1;
    settings.DetachedChar = false;
    OcrSettings automatic = settings;
    automatic.AutoInterLine = automatic.AutoSpaceWidth = true;
    const OcrSettings* both[] = {&settings, &automatic};
    for (const auto& [c, chosen] : test::Combinations(cases, both)) {
        SCOPED_TRACE(std::string(c.Name) + (chosen->AutoInterLine ? ", automatic" : ", numbers"));
        Picture picture = c.Drawn;
        const LineTable table = Segment(picture, *chosen);
        // Fatal, as is the check of the box count below, because the loops use these counts to
        // index the table.
        ASSERT_LE(table.LineCount, MaxLines);
        for (int line = 1; line <= table.LineCount; ++line) {
            ASSERT_LE(table.Line(line).BoxCount, MaxBoxesPerLine);
            for (int box = 1; box <= table.Line(line).BoxCount; ++box) {
                const CharBox& b = table.Line(line).Box(box);
                EXPECT_LE(b.X + b.Width, picture.Width());
                EXPECT_LE(b.Y + b.Height, picture.Height());
            }
        }
    }
    Picture picture = specks;
    // The loop only shows that the limit is not passed; this shows that a line with more specks
    // than it can hold is filled right up to it.
    EXPECT_EQ(Segment(picture, settings).Line(1).BoxCount, MaxBoxesPerLine);
}

TEST(SegmentPicture, IgnoresTextBeyondItsLargestPicture)
{
    Picture picture(MaxSegmentedWidth + 200, MaxSegmentedHeight + 100);
    // The first square lies inside. The other two start at the first column and the first row past
    // the limit, so they must leave neither a box nor a line.
    for (const auto& [x, y] :
        {std::pair {10, 10}, std::pair {MaxSegmentedWidth, 10}, std::pair {10, MaxSegmentedHeight}})
        picture.FillRect(x, y, 3, 3, DrawnText);
    const LineTable table = Segment(picture);
    ASSERT_EQ(table.LineCount, 1);
    ASSERT_EQ(table.Line(1).BoxCount, 1);
    EXPECT_EQ(table.Line(1).Box(1).X, 10);
}

TEST(SpaceFollows, CountsEmptyColumnsInSignedArithmetic)
{
    struct Case {
        int Gap;
        int MinSpaceWidth;
        bool Space;
    };
    // A space needs a gap of at least MinSpaceWidth. A gap of -2 means the boxes overlap by two
    // columns: it reaches -5 and -2 but not -1. Taken as unsigned, it would be a huge gap and pass
    // for a space each time.
    const Case cases[] = {{3, 7, false}, {3, 3, true}, {3, 4, false}, {-2, -5, true}, {-2, -2, true}, {-2, -1, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.Gap << " " << c.MinSpaceWidth);
        LineTable table;
        table.LineCount = 1;
        table.Line(1).BoxCount = 2;
        table.Line(1).Box(1) = {10, 0, 5, 8, 0};
        // The first box ends before column 15, so the second starts at 15 + Gap: 18 for a gap of
        // 3, 13 for -2. The sum stays positive, so the cast keeps its value.
        table.Line(1).Box(2) = {static_cast<uint16_t>(15 + c.Gap), 0, 5, 8, 0};
        // AutoSpaceWidth must be off here, so that MinSpaceWidth alone decides.
        OcrSettings settings = FixedSettings();
        settings.MinSpaceWidth = c.MinSpaceWidth;
        EXPECT_EQ(SpaceFollows(table, 1, 1, settings), c.Space);
        EXPECT_FALSE(SpaceFollows(table, 1, 2, settings)); // Never after the last box.
    }
}

} // namespace
} // namespace pelkin
