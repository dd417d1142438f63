// The classes of unknown glyphs: the matcher's verdict sorts them, the first glyph of a class stands for it, and
// the storage is bounded by what a matrix can learn.
#include "ocr/UnknownGlyphs.h"

#include <gtest/gtest.h>

namespace pelkin {
namespace {

constexpr Rgb Ink = RgbOf(0, 0, 255);

// A filled rectangle of ink with a hole at (holeX, holeY) when the hole is inside it.
Picture Glyph(int width, int height, int holeX = -1, int holeY = -1)
{
    Picture glyph(width, height, Ink);
    if (glyph.Contains(holeX, holeY))
        glyph.FillRect(holeX - 1, holeY - 1, 3, 3, Black);
    return glyph;
}

// One line of boxes side by side in a picture of its own.
struct OneLine {
    Picture Marked {400, 40};
    LineTable Lines;

    void Add(int width, int height)
    {
        LineBoxes& boxes = Lines.Line(1);
        const int x = boxes.BoxCount == 0 ? 0 : boxes.Box(boxes.BoxCount).X + boxes.Box(boxes.BoxCount).Width + 4;
        boxes.Box(++boxes.BoxCount)
            = {static_cast<uint16_t>(x), 5, static_cast<uint16_t>(width), static_cast<uint16_t>(height), 0};
        Lines.LineCount = 1;
    }
};

TEST(UnknownGlyphs, SortsTheSameShapeIntoOneClassWhereverItStands)
{
    OcrSettings settings;
    OneLine line;
    UnknownGlyphs unknowns;
    const Picture o = Glyph(12, 16, 6, 8);
    const Picture bar = Glyph(4, 16);
    const Picture oAgain = Glyph(12, 16, 6, 8);
    const Picture other = Glyph(12, 16); // The same size as o without its hole: another shape.
    unknowns.BeginSubPicture(7, MsToTimeCode(1500));
    int box = 0;
    for (const Picture* glyph : {&o, &bar, &oAgain, &other, &bar, &o}) {
        line.Add(glyph->Width(), glyph->Height());
        unknowns.Gather(line.Marked, line.Lines, settings, *glyph, Ink, 0, 1, ++box);
    }
    std::vector<int> classes;
    for (const UnknownOccurrence& occurrence : unknowns.Occurrences)
        classes.push_back(occurrence.Class);
    EXPECT_EQ(classes, (std::vector<int> {1, 2, 1, 3, 2, 1}));
    EXPECT_EQ(unknowns.ByFrequency(), (std::vector<int> {1, 2, 3})); // 3, 2 and 1 times.
    EXPECT_EQ(unknowns.FirstOf(2).Box, 2);
    EXPECT_EQ(unknowns.FirstOf(2).SubPicture, 7);
    EXPECT_EQ(unknowns.FirstOf(3).Where.X, line.Lines.Line(1).Box(4).X);
    EXPECT_EQ(unknowns.Shapes.Count, 3);
    EXPECT_EQ(unknowns.Class(1).Preview.Width(), 150);

    unknowns.Clear();
    EXPECT_TRUE(unknowns.Classes.empty() && unknowns.Occurrences.empty() && unknowns.Shapes.Count == 0);
}

TEST(UnknownGlyphs, EqualCountsKeepTheOrderInWhichTheClassesWereMade)
{
    OcrSettings settings;
    OneLine line;
    UnknownGlyphs unknowns;
    int box = 0;
    for (const int width : {20, 10, 10, 30, 20, 30}) {
        line.Add(width, 16);
        unknowns.Gather(line.Marked, line.Lines, settings, Glyph(width, 16), Ink, 0, 1, ++box);
    }
    EXPECT_EQ(unknowns.ByFrequency(), (std::vector<int> {1, 2, 3}));
}

TEST(UnknownGlyphs, MakesNoMoreClassesThanAMatrixCanLearn)
{
    OcrSettings settings;
    settings.OcrWidthDiff = 0; // Every size is a shape of its own.
    settings.OcrHeightDiff = 0;
    UnknownGlyphs unknowns;
    OneLine line;
    line.Add(1, 1);
    for (int n = 0; n <= MaxChars; ++n) {
        const Picture glyph = Glyph(1 + n % GlyphSize, 1 + n / GlyphSize);
        line.Lines.Line(1).Box(1).Width = static_cast<uint16_t>(glyph.Width());
        line.Lines.Line(1).Box(1).Height = static_cast<uint16_t>(glyph.Height());
        const int made = unknowns.Gather(line.Marked, line.Lines, settings, glyph, Ink, 0, 1, 1);
        EXPECT_EQ(made, n < MaxChars ? n + 1 : 0);
    }
    EXPECT_EQ(unknowns.Classes.size(), std::size_t {MaxChars});
    EXPECT_EQ(unknowns.Unclassified, 1);
    EXPECT_EQ(unknowns.Occurrences.size(), std::size_t {MaxChars});
}

} // namespace
} // namespace pelkin
