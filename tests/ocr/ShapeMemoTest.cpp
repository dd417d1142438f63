#include "ocr/ShapeMemo.h"

#include "matrix/MatrixEditorView.h"

#include <gtest/gtest.h>

namespace pelkin {
namespace {

constexpr Rgb Ink = RgbOf(0, 0, 255);

struct NoEditor final : MatrixEditorView {
    void ReloadEditor() override { }
    void EditorCharAdded(int) override { }
};

// A filled rectangle of ink with a hole at (holeX, holeY) when the hole is inside it.
Picture Glyph(int width, int height, int holeX = -1, int holeY = -1)
{
    Picture glyph(width, height, Ink);
    if (glyph.Contains(holeX, holeY))
        glyph.FillRect(holeX - 1, holeY - 1, 3, 3, Black);
    return glyph;
}

TEST(ShapeMemo, AShapeIsKnownByItsSizeTopAndInkUntilTheMatrixOrTheSettingsChange)
{
    CharMatrix matrix;
    OcrSettings settings;
    ShapeMemo memo;
    const Picture o = Glyph(12, 16, 6, 8);
    EXPECT_EQ(memo.Find(matrix, settings, o, Ink, 0), nullptr);
    memo.Keep(o, Ink, 0, RecognisedChar {"o", true});
    const std::optional<RecognisedChar>* known = memo.Find(matrix, settings, o, Ink, 0);
    ASSERT_TRUE(known && *known);
    EXPECT_EQ((*known)->Text, "o");
    EXPECT_TRUE((*known)->Italic);
    // Only the ink counts, not the colours around it.
    Picture otherBackground = o;
    otherBackground.Set(6, 8, White);
    EXPECT_NE(memo.Find(matrix, settings, otherBackground, Ink, 0), nullptr);
    EXPECT_EQ(memo.Find(matrix, settings, o, Ink, 1), nullptr);
    EXPECT_EQ(memo.Find(matrix, settings, Glyph(12, 16), Ink, 0), nullptr);
    // A shape that read as nothing is known too; the same ink pixels in rows of another length are another shape.
    memo.Keep(Glyph(16, 12), Ink, 0, std::nullopt);
    known = memo.Find(matrix, settings, Glyph(16, 12), Ink, 0);
    ASSERT_NE(known, nullptr);
    EXPECT_FALSE(*known);
    EXPECT_EQ(memo.Find(matrix, settings, Glyph(12, 16), Ink, 0), nullptr);

    OcrSettings changed = settings;
    changed.OcrTopDiff = 5;
    EXPECT_EQ(memo.Find(matrix, changed, o, Ink, 0), nullptr);
    memo.Keep(o, Ink, 0, std::nullopt);
    NoEditor editor;
    matrix.AddChar(o, Ink, 0, "o", editor);
    EXPECT_EQ(memo.Find(matrix, changed, o, Ink, 0), nullptr);
}

TEST(ShapeMemo, KeepsNoMoreThanMaxShapes)
{
    const CharMatrix matrix;
    const OcrSettings settings;
    ShapeMemo memo;
    const Picture dot = Glyph(1, 1);
    memo.Find(matrix, settings, dot, Ink, 0);
    for (int top = 0; top <= static_cast<int>(ShapeMemo::MaxShapes); ++top)
        memo.Keep(dot, Ink, top, std::nullopt);
    EXPECT_NE(memo.Find(matrix, settings, dot, Ink, static_cast<int>(ShapeMemo::MaxShapes) - 1), nullptr);
    EXPECT_EQ(memo.Find(matrix, settings, dot, Ink, static_cast<int>(ShapeMemo::MaxShapes)), nullptr);
}

} // namespace
} // namespace pelkin
