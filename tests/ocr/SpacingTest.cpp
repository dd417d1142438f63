#include "ocr/Spacing.h"

#include "DrawnPicture.h"
#include "ocr/Segmentation.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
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

// The boxes of the picture as "x", each followed by a space where one is decided, the picture read after the
// gaps of the run so far.
std::string SpacedInRun(Picture picture, RunGaps& run, const OcrSettings& settings = {})
{
    LineTable table;
    SegmentPicture(picture, DrawnText, settings, run, table);
    std::string text;
    for (int line = 1; line <= table.LineCount; ++line)
        for (int box = 1; box <= table.Line(line).BoxCount; ++box)
            text += table.Line(line).Box(box).SpaceAfter ? "x " : "x";
    return text;
}

std::string Spaced(Picture picture, const OcrSettings& settings = {})
{
    RunGaps run;
    return SpacedInRun(std::move(picture), run, settings);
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
        // Letters drawn touching: most boxes are whole words, so the usual gap is a word gap.
        {"touching letters", {6, 6, 5, 6, 2, 6, 2}, 13, 0, "x x x x xx xx"},
        // Letters drawn tight: the narrower word gap stands hardly a word step from the usual gap.
        {"tight letters", {3, 2, 2, 3, 5, 6, 3}, 13, 0, "xxxxx x xx"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        EXPECT_EQ(Spaced(LetterBlocks(c.Gaps, c.Height, c.Slant)), c.Spaced);
    }
}

TEST(AutomaticSpacing, ReadsTheGapsOfTheRunSoFarOfLettersAboutAsTall)
{
    // Alone, one word gap two columns wider than the letter gaps is too narrow a step at this height.
    const std::vector<int> oneWordGap {2, 2, 4, 2, 2};
    struct Case {
        const char* Name;
        std::vector<std::vector<int>> Before;
        int HeightBefore;
        std::string Spaced;
    };
    const Case cases[] = {
        {"first of the run", {}, 12, "xxxxxx"},
        {"after a clear parting", {{2, 2, 2, 5, 2, 2, 5, 2}}, 12, "xxx xxx"},
        {"after a clear parting of other letters", {{4, 4, 4, 10, 4, 4, 10, 4}}, 24, "xxxxxx"},
        // Two marks half the screen apart say nothing of the words.
        {"after a parting and two pieces far apart", {{2, 2, 2, 5, 2, 2, 5, 2}, {300}}, 12, "xxx xxx"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        RunGaps run;
        for (const std::vector<int>& gaps : c.Before)
            SpacedInRun(LetterBlocks(gaps, c.HeightBefore), run);
        EXPECT_EQ(SpacedInRun(LetterBlocks(oneWordGap, 12), run), c.Spaced);
    }
}

TEST(AutomaticSpacing, CountsNoMoreThanItsBoundOfDifferentGaps)
{
    RunGaps run;
    for (int32_t gap = 0; gap < static_cast<int32_t>(RunGaps::MaxCounts); ++gap)
        run.Add(500, gap);
    run.Add(500, 0);
    run.Add(12, 8);
    EXPECT_TRUE(run.Near(12).empty());
    EXPECT_EQ(run.Near(500).at(0), 2);
    run.Clear();
    run.Add(12, 8);
    EXPECT_EQ(run.Near(12).size(), 1U);
}

// A run of clear gaps between the letters of a face whose 'a' leaves one column on its right, 'r' three on its
// left and every other side none, drawn a column apart and four columns more between words; a 'p' only begins
// words, and an italic 'a' leaves five columns on its right.
void LearnARun(LetterSides& sides, bool withWords = true)
{
    const auto side = [](char c) { return LetterSides::Side(static_cast<unsigned char>(c), false); };
    for (int time = 0; time < 3; ++time) {
        sides.Learn(side('a'), side('n'), 2, false);
        sides.Learn(side('n'), side('a'), 1, false);
        sides.Learn(side('n'), side('r'), 4, false);
        sides.Learn(side('o'), side('n'), 1, false);
        sides.Learn(side('n'), side('o'), 1, false);
        sides.Learn(side('o'), side('r'), 4, false);
        if (withWords) {
            sides.Learn(side('n'), side('o'), 5, true);
            sides.Learn(side('o'), side('n'), 5, true);
            sides.Learn(side('o'), side('p'), 5, true);
        }
        sides.Learn(LetterSides::Side('a', true), side('n'), 5, false);
    }
}

LetterSides SidesOfARun(bool withWords = true)
{
    LetterSides sides;
    LearnARun(sides, withWords);
    return sides;
}

// The run, and a j seen once, after an o and a word gap that the threshold of the run's first subpicture took for a
// letter gap.
LetterSides SidesOfARunWithAWordGapTakenForLetters()
{
    LetterSides sides = SidesOfARun();
    sides.Learn(LetterSides::Side('o', false), LetterSides::Side('j', false), 5, false);
    return sides;
}

TEST(AutomaticSpacing, TellsAWordGapByTheSidesOfItsLettersLearnedInTheRun)
{
    const auto side
        = [](char c, bool italic = false) { return LetterSides::Side(static_cast<unsigned char>(c), italic); };
    struct Case {
        const char* Name;
        LetterSides Sides;
        int Left;
        int Right;
        int32_t BoxGap;
        bool Wider;
    };
    Case cases[] = {
        // Five columns between an a and an r are as close as those letters stand; between an a and an o they are a
        // word gap.
        {"a letter gap between wide sides", SidesOfARun(), side('a'), side('r'), 5, false},
        {"a word gap between narrow sides", SidesOfARun(), side('a'), side('o'), 5, true},
        {"a letter gap between narrow sides", SidesOfARun(), side('a'), side('o'), 2, false},
        // A side never seen is taken as half the usual letter gap.
        {"a word gap beside a side never seen", SidesOfARun(), side('z'), side('o'), 5, true},
        {"a letter gap beside a side never seen", SidesOfARun(), side('z'), side('o'), 1, false},
        // A p that only begins words shows its left side after the spaces.
        {"a word gap before a side seen after spaces only", SidesOfARun(), side('a'), side('p'), 5, true},
        {"a letter gap before a side seen after spaces only", SidesOfARun(), side('a'), side('p'), 2, false},
        {"no word gap in the run yet", SidesOfARun(false), side('a'), side('o'), 5, false},
        {"an italic side learned apart", SidesOfARun(), side('a', true), side('o'), 5, false},
        // The other gaps set the j's side, and the gap it was seen beside counts as a word gap.
        {"a word gap beside a side seen once beside a word gap taken for letters",
            SidesOfARunWithAWordGapTakenForLetters(), side('n'), side('j'), 5, true},
        {"a letter gap beside that side", SidesOfARunWithAWordGapTakenForLetters(), side('n'), side('j'), 1, false},
    };
    for (Case& c : cases) {
        SCOPED_TRACE(c.Name);
        EXPECT_EQ(c.Sides.WiderThanLetters(c.Left, c.Right, c.BoxGap), c.Wider);
    }
    LetterSides sides = SidesOfARun();
    sides.Clear();
    EXPECT_FALSE(sides.WiderThanLetters(side('a'), side('o'), 5));
}

TEST(AutomaticSpacing, TellsALetterGapBesideAWideSideLearnedInTheRun)
{
    const auto side = [](char c) { return LetterSides::Side(static_cast<unsigned char>(c), false); };
    struct Case {
        const char* Name;
        LetterSides Sides;
        int Left;
        int Right;
        int32_t BoxGap;
        bool Narrow;
    };
    Case cases[] = {
        // Four columns before an r are as close as letters stand before it; before an o they are a word gap.
        {"a letter gap before a wide side", SidesOfARun(), side('n'), side('r'), 4, true},
        {"a word gap before a wide side", SidesOfARun(), side('n'), side('r'), 7, false},
        {"a word gap between narrow sides", SidesOfARun(), side('n'), side('o'), 4, false},
        {"a letter gap between narrow sides", SidesOfARun(), side('n'), side('o'), 1, true},
        {"a side never seen before a wide side", SidesOfARun(), side('z'), side('r'), 4, true},
        // Without a gap beside either side, the run tells nothing of them.
        {"two sides never seen", SidesOfARun(), side('z'), side('q'), 1, false},
        {"no word gap in the run yet", SidesOfARun(false), side('n'), side('r'), 4, false},
    };
    for (Case& c : cases) {
        SCOPED_TRACE(c.Name);
        EXPECT_EQ(c.Sides.NarrowAsLetters(c.Left, c.Right, c.BoxGap), c.Narrow);
    }
}

TEST(AutomaticSpacing, LearnsNoMoreThanItsBoundOfDifferentSidesAndGaps)
{
    const auto side = [](char c) { return LetterSides::Side(static_cast<unsigned char>(c), false); };
    LetterSides sides;
    for (int32_t gap = 0; gap < static_cast<int32_t>(LetterSides::MaxCounts); ++gap)
        sides.Learn(side('x'), side('y'), gap, true);
    LearnARun(sides);
    EXPECT_FALSE(sides.WiderThanLetters(side('a'), side('o'), 5));
    sides.Clear();
    LearnARun(sides);
    EXPECT_TRUE(sides.WiderThanLetters(side('a'), side('o'), 5));
}

TEST(AutomaticSpacing, ReadsALineOfMarksAloneUnderALineOfLetters)
{
    // The lower line has no box half as tall as the letters, so it has no base for its marks to stand on.
    Picture picture(80, 70);
    for (const int x : {2, 20, 38})
        picture.FillRect(x, 2, 15, 30, DrawnText);
    for (const int x : {2, 14, 26})
        picture.FillRect(x, 50, 4, 9, DrawnText);
    RunGaps run;
    LineTable table;
    SegmentPicture(picture, DrawnText, OcrSettings {}, run, table);
    ASSERT_EQ(table.LineCount, 2);
    EXPECT_EQ(table.Line(2).BoxCount, 3);
}

TEST(AutomaticSpacing, DoubtsALetterGapJustUnderTheThresholdUnlessAMarkFollows)
{
    // A run whose letter and word gaps part at 5.75 columns, at this letter height.
    RunGaps run;
    for (int gap = 0; gap < 60; ++gap) {
        run.Add(6, 18);
        run.Add(6, 23);
    }
    // Two letters five columns apart, a full stop a column after the second; five columns after it another, and a
    // column after that the last.
    Picture picture(40, 12);
    picture.FillRect(2, 2, 3, 6, DrawnText);
    picture.FillRect(10, 2, 3, 6, DrawnText);
    picture.FillRect(14, 6, 2, 2, DrawnText);
    picture.FillRect(21, 6, 2, 2, DrawnText);
    picture.FillRect(24, 6, 2, 2, DrawnText);
    LineTable table;
    SegmentPicture(picture, DrawnText, OcrSettings {}, run, table);
    ASSERT_EQ(table.LineCount, 1);
    const LineBoxes& boxes = table.Line(1);
    ASSERT_EQ(boxes.BoxCount, 5);
    for (int box = 1; box <= boxes.BoxCount; ++box)
        EXPECT_FALSE(boxes.Box(box).SpaceAfter) << box;
    EXPECT_TRUE(boxes.Box(1).SpaceDoubtful);
    EXPECT_FALSE(boxes.Box(1).GapClear);
    EXPECT_TRUE(boxes.Box(2).GapClear);
    EXPECT_FALSE(boxes.Box(3).SpaceDoubtful);
}

TEST(AutomaticSpacing, DoubtsASpaceJustOverTheThresholdUnlessAHookNarrowsTheBoxesGap)
{
    // A run whose letter and word gaps part at 4.75 columns, at this letter height.
    RunGaps run;
    for (int gap = 0; gap < 60; ++gap) {
        run.Add(8, 12);
        run.Add(8, 19);
    }
    // Three letters, the second five columns after the first, the third eight after it, with a tail that reaches
    // back to three columns from the second: the ink stands as far apart as a space, the boxes as letters.
    Picture picture(40, 14);
    picture.FillRect(2, 2, 3, 6, DrawnText);
    picture.FillRect(10, 2, 3, 6, DrawnText);
    picture.FillRect(21, 2, 3, 8, DrawnText);
    picture.FillRect(16, 8, 8, 2, DrawnText);
    LineTable table;
    SegmentPicture(picture, DrawnText, OcrSettings {}, run, table);
    ASSERT_EQ(table.LineCount, 1);
    const LineBoxes& boxes = table.Line(1);
    ASSERT_EQ(boxes.BoxCount, 3);
    for (const int box : {1, 2}) {
        SCOPED_TRACE(box);
        EXPECT_TRUE(boxes.Box(box).SpaceAfter);
        EXPECT_FALSE(boxes.Box(box).GapClear);
    }
    EXPECT_TRUE(boxes.Box(1).SpaceDoubtful);
    EXPECT_FALSE(boxes.Box(2).SpaceDoubtful);
}

TEST(AutomaticSpacing, MeasuresTheGapBetweenTheInkNotTheBoxes)
{
    // The fourth letter's hook reaches under the third letter: their boxes are 6 columns apart, their ink 14,
    // the other letters' 2.
    const Rect stem {2 + 3 * 10 + 2 + 2 + 14, 22, 10, 2};
    const Rect hook {stem.X - 8, 24, 18, 3};
    EXPECT_EQ(Spaced(LetterBlocks({2, 2, 14, 2}, 20, 0, {stem, hook})), "xxx xx");
}

// A line of glyphs drawn as rectangles on a base at row 21: a letter 'a' is a block of the x-height (rows 8..21);
// 'T' has a bar over a stem of capital height that reaches 6 columns beyond it on either side; '?' a hook at the
// top that reaches 6 columns to the left of its stem; 'j' a tail two rows below the base that reaches 6 columns to
// the left of its stem; 'r' a thin arm at the top of its stem that reaches 4 columns to the right; 'f' a hook at the
// top of a stem of capital height that reaches 4 columns to the right; 'i' a stem of the x-height on a foot two rows
// thick that reaches 2 columns out on either side; '.' a small block on the base. Each number is the empty columns
// before the next glyph's box.
Picture Glyphs(const std::string& glyphs, const std::vector<int>& gaps)
{
    Picture picture(400, 30);
    int x = 2;
    for (std::size_t i = 0; i < glyphs.size(); ++i) {
        int width = 7;
        switch (glyphs[i]) {
        case 'T':
            width = 15;
            picture.FillRect(x, 2, width, 2, DrawnText);
            picture.FillRect(x + 6, 2, 3, 20, DrawnText);
            break;
        case '?':
            width = 9;
            picture.FillRect(x, 2, width, 2, DrawnText);
            picture.FillRect(x + 6, 2, 3, 20, DrawnText);
            break;
        case 'f':
            picture.FillRect(x, 2, width, 2, DrawnText);
            picture.FillRect(x, 2, 3, 20, DrawnText);
            break;
        case 'r':
            picture.FillRect(x, 8, 3, 14, DrawnText);
            picture.FillRect(x, 8, width, 1, DrawnText);
            break;
        case 'i':
            picture.FillRect(x + 2, 8, 3, 14, DrawnText);
            picture.FillRect(x, 20, width, 2, DrawnText);
            break;
        case '.':
            width = 3;
            picture.FillRect(x, 19, width, 3, DrawnText);
            break;
        case '\'':
            width = 2;
            picture.FillRect(x, 2, width, 6, DrawnText);
            break;
        case 'j':
            width = 9;
            picture.FillRect(x + 6, 8, 3, 15, DrawnText);
            picture.FillRect(x, 23, width, 3, DrawnText);
            break;
        default:
            picture.FillRect(x, 8, width, 14, DrawnText);
        }
        x += width + (i < gaps.size() ? gaps[i] : 0);
    }
    return picture;
}

TEST(AutomaticSpacing, ReadsGapsBesideOverhangsTailsAndLowMarks)
{
    struct Case {
        const char* Name;
        const char* Glyphs;
        std::vector<int> Gaps;
        std::string Spaced;
    };
    const Case cases[] = {
        // The bar of the T stands 2 columns from the a, its stem 8: a letter gap.
        {"bar over the next letter", "aaaTaaaa", {2, 1, 6, 2, 2, 6, 1}, "xxx xxx xx"},
        // The hook of the ? stands 2 columns from the a, its stem 8.
        {"hook over the letter before", "aaaa?aaa", {1, 8, 2, 2, 8, 2, 1}, "xx xxx xxx"},
        // The tail of the j stands 2 columns from the a, its stem 8: a word gap.
        {"tail under the letter before", "aaajaaa", {1, 2, 2, 2, 1, 8}, "xxx xxx x"},
        // The tail of the j reaches back under the full stop, its stem 7 columns off: a word gap.
        {"tail under the mark before", "aa.jaaaa", {1, 1, 1, 1, 1, 8, 1}, "xxx xxx xx"},
        // The arm of the r stands 4 columns from the a, its stem 8: the word gap of a hollow side.
        {"arm over a word gap", "aaaraaaaa", {2, 3, 2, 4, 2, 3, 8, 2}, "xxxx xxx xx"},
        // The hook of the f stands 6 columns from the a, its stem 10: it covers less than half the gap, which is
        // then a word gap beside letter gaps of 5 and 6.
        {"hook short of the next word", "aaafaaaaa", {5, 6, 5, 6, 5, 6, 9, 5}, "xxxx xxx xx"},
        // A full stop belongs to the word it stands closer to, and at the end of the line to the word before.
        {"full stop nearer the word before", "aa.aa", {1, 6, 8, 1}, "xxx xx"},
        {"full stop ending the line", "aaaa.", {1, 8, 1, 8}, "xx xxx"},
        {"dots nearer the word after", "aa...aa", {1, 8, 2, 2, 8, 1}, "xx xxx xx"},
        // So does a quote, or its two strokes, and at the start of the line to the word after: a closing quote
        // drawn as far from a ? as words stand apart still ends its word.
        {"closing quote nearer the word before", "aa?''aa", {1, 1, 6, 1, 8, 1}, "xxxxx xx"},
        {"opening quote nearer the word after", "aa''fa", {1, 8, 1, 6, 1}, "xx xxxx"},
        {"quote ending the line", "aaa?''", {8, 1, 1, 6, 1}, "x xxxxx"},
        {"quote starting the line", "''faaa", {1, 6, 1, 8, 1}, "xxxx xx"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        EXPECT_EQ(Spaced(Glyphs(c.Glyphs, c.Gaps)), c.Spaced);
    }
}

// Letters drawn tight whose feet meet stand their stems as far apart as a narrow word gap; the gap is marked, so that
// the sides the run learns beside other letters do not take it for a space.
TEST(AutomaticSpacing, MarksTheGapWhereTheFeetOfTwoLettersMeet)
{
    struct Case {
        const char* Name;
        const char* Glyphs;
        int Gap;
        bool FeetClose;
    };
    const Case cases[] = {
        {"feet parted by two columns", "ii", 2, true},
        {"feet parted by one", "ii", 1, true},
        {"feet farther apart", "ii", 3, false},
        {"a foot beside a letter without one", "ai", 1, false},
        {"a letter without a foot beside a foot", "ia", 1, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        Picture picture = Glyphs(c.Glyphs, {c.Gap});
        LineTable table;
        RunGaps run;
        SegmentPicture(picture, DrawnText, OcrSettings {}, run, table);
        ASSERT_EQ(table.LineCount, 1);
        ASSERT_EQ(table.Line(1).BoxCount, 2);
        EXPECT_EQ(table.Line(1).Box(1).FeetClose, c.FeetClose);
        EXPECT_FALSE(table.Line(1).Box(2).FeetClose);
    }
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
