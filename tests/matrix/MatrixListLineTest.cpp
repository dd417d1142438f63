/*
 * Checks the line that stands for a matrix entry in a list, the way back from such a line to its
 * index, the search by a typed character, and the enlarged picture of a glyph. Lines made by
 * MatrixListLine are fed to IndexOfListLine and FindTypedChar, which ties the line format to both
 * readers.
 */
#include "matrix/MatrixListLine.h"
#include "matrix/GlyphPicture.h"
#include "matrix/MatrixTestKit.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace pelkin {
namespace {

// A matrix whose entry i has texts[i - 1] and a 1 x 1 glyph.
CharMatrix MatrixOfTexts(const std::vector<std::string>& texts)
{
    test::RecordingEditor editor;
    CharMatrix matrix;
    for (const std::string& text : texts)
        matrix.AddChar(Picture(1, 1), White, 0, text, editor);
    return matrix;
}

TEST(MatrixListLine, QuotesTheTextAndEndsWithAnIndexReadBackFromTheLastThreeCharacters)
{
    // Index 512 fills the three characters read back; a shorter index has spaces before it.
    std::vector<std::string> texts(512, "x");
    texts[6] = "e";
    texts[11] = "ab";
    texts[511] = std::string(20, 'T');
    const CharMatrix matrix = MatrixOfTexts(texts);

    EXPECT_EQ(MatrixListLine(matrix, 7), "\"e\"    7");
    EXPECT_EQ(MatrixListLine(matrix, 12), "\"ab\"    12");
    // 20 letters, 2 quotes, 4 spaces and 3 digits make 29: the long text is not cut.
    EXPECT_EQ(MatrixListLine(matrix, 512).size(), 29u);
    for (const int index : {1, 7, 12, 99, 100, 512}) {
        SCOPED_TRACE(index);
        EXPECT_EQ(IndexOfListLine(MatrixListLine(matrix, index)), index);
    }
    // Blanks in the last three characters, or a line shorter than three, give 0, which is no
    // entry's index.
    EXPECT_EQ(IndexOfListLine("\"a\"    "), 0);
    EXPECT_EQ(IndexOfListLine("7"), 0);
}

TEST(MatrixListLine, TypedCharacterSelectsTheFirstLineFromTheTopWhoseTextBeginsWithIt)
{
    const CharMatrix matrix = MatrixOfTexts({"xy", "", "X", "x", "\xE9"});
    // The list's own order, as an alphabetical list might show it.
    const std::vector<std::string> lines = {MatrixListLine(matrix, 2), MatrixListLine(matrix, 3),
        MatrixListLine(matrix, 4), MatrixListLine(matrix, 1), MatrixListLine(matrix, 5)};

    // Results are positions in lines, counted from 0: entry 4 stands at 2, ahead of entry 1's "xy"
    // at 3. Case counts, so 'X' finds entry 3 at 1.
    EXPECT_EQ(FindTypedChar(matrix, lines, 'x'), 2);
    EXPECT_EQ(FindTypedChar(matrix, lines, 'X'), 1);
    EXPECT_EQ(FindTypedChar(matrix, lines, '\xE9'), 4);
    EXPECT_EQ(FindTypedChar(matrix, lines, 'y'), std::nullopt);
    EXPECT_EQ(FindTypedChar(matrix, lines, '"'), std::nullopt); // The quote is the line's, not the text's.
    EXPECT_EQ(FindTypedChar(matrix, {}, 'x'), std::nullopt);
}

TEST(GlyphPicture, DrawsEveryCellAsATwoByTwoBlockOfWhiteInkOnBlack)
{
    const CharMatrix matrix = [] {
        test::RecordingEditor editor;
        CharMatrix m;
        m.AddChar(test::DrawGlyph({"#.", "..", ".#"}), White, 0, "", editor);
        m.CharAt(1).Glyph[5] = 1; // Outside the 2 x 3 glyph: never drawn.
        return m;
    }();
    const Picture picture = GlyphPicture(matrix.CharAt(1));
    EXPECT_EQ(picture, test::DrawGlyph({"##..", "##..", "....", "....", "..##", "..##"}));
    // Entry 44 is 1 + 44 % 45 = 45 cells wide, doubled to 90.
    EXPECT_EQ(GlyphPicture(test::SampleMatrix(44).CharAt(44)).Width(), 90);
}

} // namespace
} // namespace pelkin
