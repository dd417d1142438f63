/*
 * Checks how the glyph matrix in memory changes when characters are added, renamed, deleted or
 * cleared. Entries are numbered from 1 and stay without gaps, so the count is also the index of
 * the last one. The tests start from an empty matrix or from a sample of a given size, and reset
 * Modified where they need to see that a call sets it. A recording editor takes the notices
 * AddChar gives, so that the announced indices can be compared too.
 */
#include "matrix/CharMatrix.h"
#include "matrix/MatrixTestKit.h"
#include "matrix/MatrixTexts.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <set>
#include <string>

namespace pelkin {
namespace {

using test::RecordingEditor;

constexpr Rgb Ink = RgbOf(0, 0, 255);

// Ink where (x * 7 + y * 3) % 5 is 0, white (not ink) where it is 1, black elsewhere.
Picture PatternGlyph(int width, int height)
{
    Picture glyph(width, height);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            // Neighbours along a row or a column get different values, so a glyph stored with its
            // axes swapped or one column off would not match. At (0, 0) k is 0, so even the 1 x 1
            // glyph has ink; at (3, 0) it is 21 % 5 = 1, white.
            const int k = (x * 7 + y * 3) % 5;
            glyph.Set(x, y, k == 0 ? Ink : k == 1 ? White : Black);
        }
    return glyph;
}

// The picture and text to add, then what the entry must hold. Width and height are limited to 45
// separately: 45 x 46 loses one row and no column.
struct AddCase {
    int PictureWidth;
    int PictureHeight;
    std::string Text;
    uint8_t Width;
    uint8_t Height;
    std::string StoredText;
};

// The 25 letters keep their first 20. In the last text the first \xE9 ends at the t, which is no
// hexadecimal digit, so the text is three bytes, and those above 0x7F must be kept as they are.
const AddCase AddCases[] = {
    {60, 50, "W", 45, 45, "W"},
    {1, 1, "", 1, 1, ""},
    {3, 45, "abcdefghijklmnopqrstuvwxy", 3, 45, "abcdefghijklmnopqrst"},
    {45, 46, "\xE9t\xE9", 45, 45, "\xE9t\xE9"},
};

TEST(CharMatrix, AddCharCutsTheGlyphToItsTopLeft45By45AndTheTextTo20Bytes)
{
    for (const AddCase& c : AddCases) {
        SCOPED_TRACE(std::to_string(c.PictureWidth) + "x" + std::to_string(c.PictureHeight));
        RecordingEditor editor;
        CharMatrix matrix;
        Picture full(45, 45, Ink);
        matrix.AddChar(full, Ink, 0, "full", editor);
        matrix.Clear(); // Leaves the inked slot behind: the new entry must not show any of it.
        const Picture glyph = PatternGlyph(c.PictureWidth, c.PictureHeight);

        EXPECT_EQ(matrix.AddChar(glyph, Ink, 17, c.Text, editor), 1);

        EXPECT_EQ(matrix.Count, 1);
        EXPECT_TRUE(matrix.Modified);
        // Both additions were announced, and both as 1, because Clear had put the count back to
        // zero.
        EXPECT_EQ(editor.Added, (std::vector<int> {1, 1}));
        const MatrixChar& entry = matrix.CharAt(1);
        EXPECT_EQ(entry.Top, 17);
        EXPECT_EQ(entry.Width, c.Width);
        EXPECT_EQ(entry.Height, c.Height);
        EXPECT_EQ(entry.Text, c.StoredText);
        for (int y = 0; y < GlyphSize; ++y)
            for (int x = 0; x < GlyphSize; ++x) {
                const bool inGlyph = x < entry.Width && y < entry.Height;
                // The size test comes first, so At is asked only for pixels the picture has: the 1
                // x 1 glyph is read at (0, 0) alone and the other 2024 cells must be 0.
                ASSERT_EQ(entry.Cell(x, y), inGlyph && glyph.At(x, y) == Ink ? 1 : 0) << x << "," << y;
            }
    }
}

TEST(CharMatrix, DeleteCharMovesTheLastEntryIntoTheFreedIndex)
{
    CharMatrix matrix = test::SampleMatrix(10);
    const CharMatrix before = matrix;
    matrix.Modified = false;

    matrix.DeleteChar(3);
    EXPECT_EQ(matrix.Count, 9);
    EXPECT_TRUE(matrix.Modified);
    // Index 3 now holds the former number 10 and the others have not moved, so deleting changes
    // the meaning of only the freed index and the last one.
    for (int i = 1; i <= 9; ++i)
        EXPECT_EQ(matrix.CharAt(i), before.CharAt(i == 3 ? 10 : i)) << i;

    matrix.DeleteChar(9); // The last entry: the matrix only gets shorter.
    EXPECT_EQ(matrix.Count, 8);
    EXPECT_EQ(matrix.CharAt(8), before.CharAt(8));

    CharMatrix single = test::SampleMatrix(1);
    single.Modified = false;
    single.DeleteChar(1);
    EXPECT_EQ(single.Count, 0);
    EXPECT_TRUE(single.Modified);
    single.DeleteChar(1); // Nothing left to delete.
    EXPECT_EQ(single.Count, 0);
}

TEST(CharMatrix, HoldsExactly512EntriesAndSaysSoWhenFull)
{
    CharMatrix matrix = test::SampleMatrix(511);
    EXPECT_FALSE(matrix.IsFull());
    RecordingEditor editor;
    EXPECT_EQ(matrix.AddChar(Picture(2, 2, Ink), Ink, 0, "last", editor), 512);
    EXPECT_TRUE(matrix.IsFull());
    EXPECT_EQ(matrix.CharAt(512).Text, "last");
    // Indices start at 1, so 0 is free to say that nothing was added.
    EXPECT_EQ(matrix.AddChar(Picture(2, 2, Ink), Ink, 0, "one more", editor), 0);
    EXPECT_EQ(matrix.Count, 512);
    EXPECT_EQ(FullMatrixText(matrix.Count),
        "Maximum Number of Characters reached : 512\rYou have to use a different char. matrix for each DVD.");
}

TEST(CharMatrix, SettersCutAndMarkModifiedWhileClearStartsANewMatrix)
{
    CharMatrix matrix = test::SampleMatrix(2);
    matrix.Modified = false;
    matrix.SetCharText(2, std::string(21, 'x'));
    EXPECT_EQ(matrix.CharAt(2).Text, std::string(20, 'x'));
    EXPECT_TRUE(matrix.Modified);

    // Reset once more, or the flag left by the text change would hide a SetDescription that does
    // not mark the matrix.
    matrix.Modified = false;
    matrix.SetDescription(std::string(255, 'd') + "cut");
    EXPECT_EQ(matrix.Description, std::string(255, 'd'));
    EXPECT_TRUE(matrix.Modified);

    matrix.FileName = "dvd.sum";
    matrix.Clear();
    EXPECT_EQ(matrix.Count, 0);
    EXPECT_EQ(matrix.Description, "");
    EXPECT_EQ(matrix.FileName, "");
    EXPECT_FALSE(matrix.Modified);
}

TEST(CharMatrix, EveryChangeOfTheEntriesGivesARevisionNoMatrixHadBeforeAndEqualityIgnoresIt)
{
    CharMatrix matrix = test::SampleMatrix(3);
    const CharMatrix copy = matrix;
    EXPECT_EQ(copy.Revision(), matrix.Revision());
    std::set<uint64_t> seen {matrix.Revision(), CharMatrix().Revision()};
    RecordingEditor editor;
    // Applied in turn to the same matrix: Clear has to come last, since the changes before it need
    // entries 1 and 2.
    const std::function<void(CharMatrix&)> changes[] = {
        [&](CharMatrix& m) { m.AddChar(Picture(2, 2, Ink), Ink, 0, "x", editor); },
        [](CharMatrix& m) { m.SetCharText(1, "renamed"); },
        [](CharMatrix& m) { m.DeleteChar(2); },
        [](CharMatrix& m) { m.Clear(); },
    };
    for (const auto& change : changes) {
        change(matrix);
        // The insertion reports false for a number already in the set, so each revision is
        // compared with the starting one, the empty matrix's and those of the earlier changes.
        EXPECT_TRUE(seen.insert(matrix.Revision()).second);
    }
    // The description is no entry.
    const uint64_t cleared = matrix.Revision();
    matrix.SetDescription("film");
    EXPECT_EQ(matrix.Revision(), cleared);

    // Same content built separately: equal by value, yet with a revision of its own, whereas a
    // copy shares its source's.
    const CharMatrix madeApart = test::SampleMatrix(3);
    EXPECT_NE(madeApart.Revision(), copy.Revision());
    EXPECT_TRUE(madeApart == copy);
}

} // namespace
} // namespace pelkin
