#include "ocr/CharPreview.h"

#include <gtest/gtest.h>

namespace pelkin {
namespace {

// One line whose top is row 18: a box of the given width at column 200, row 20, and a lower box reaching row 40.
LineTable LineWithBoxOfWidth(int width)
{
    LineTable table;
    table.LineCount = 1;
    table.Line(1).BoxCount = 2;
    table.Line(1).Box(1) = {200, 20, static_cast<uint16_t>(width), 10, 2};
    table.Line(1).Box(2) = {230, 30, 8, 11, 12};
    return table;
}

TEST(PreviewGeometryOf, CentresTheBoxAndTheLineBand)
{
    struct Case {
        int Width;
        int XOff;
    };
    for (const Case c : {Case {10, 70}, Case {11, 69}, Case {149, 0}, Case {150, 0}, Case {160, 0}}) {
        SCOPED_TRACE(c.Width);
        const CharPreviewGeometry geometry = PreviewGeometryOf(LineWithBoxOfWidth(c.Width), 1, 1);
        EXPECT_EQ(geometry.XOff, c.XOff);
        EXPECT_EQ(geometry.LineTop, 18);
        EXPECT_EQ(geometry.Band, 41 - 18 + 1);
        EXPECT_EQ(geometry.YOff, (50 - 24) / 2);
    }
}

TEST(PreviewGeometryOf, TheBandHoldsAnAccentStandingAboveTheLettersTop)
{
    // Box 2 is a capital whose accent reaches row 14, above the letters' top at row 18 from which Tops count.
    LineTable table = LineWithBoxOfWidth(10);
    table.Line(1).BoxCount = 3;
    table.Line(1).Box(3) = {250, 14, 8, 16, 0};
    for (const int box : {1, 3}) {
        SCOPED_TRACE(box);
        const CharPreviewGeometry geometry = PreviewGeometryOf(table, 1, box);
        EXPECT_EQ(geometry.LineTop, 14);
        EXPECT_EQ(geometry.Band, 41 - 14 + 1);
    }
    Picture marked(300, 60, White);
    marked.Set(200, 20, RgbOf(0, 0, 255));
    Picture preview;
    DrawCharPreview(marked, table, 1, 1, preview);
    // yOff (50 - 28) / 2 = 11; the box's row 20 lands 6 rows below the band's top.
    EXPECT_EQ(preview.At(70, 17), RgbOf(0, 0, 255));
    EXPECT_EQ(preview.At(69, 16), CharFrameColor);
}

TEST(DrawCharPreview, CopiesTheBandAroundTheCharacterAndFramesIt)
{
    Picture marked(250, 60, White);
    marked.Set(200, 20, RgbOf(0, 0, 255)); // The box's top-left pixel.
    const LineTable table = LineWithBoxOfWidth(10);
    Picture preview;
    DrawCharPreview(marked, table, 1, 1, preview);
    ASSERT_EQ(preview.Width(), PreviewWidth);
    ASSERT_EQ(preview.Height(), PreviewHeight);
    // xOff 70, yOff 13, the box's Top 2: its top-left pixel lands at (70, 15), its frame just outside.
    EXPECT_EQ(preview.At(70, 15), RgbOf(0, 0, 255));
    EXPECT_EQ(preview.At(69, 14), CharFrameColor);
    EXPECT_EQ(preview.At(80, 25), CharFrameColor);
    EXPECT_EQ(preview.At(75, 14), CharFrameColor);
    EXPECT_EQ(preview.At(81, 26), White);
    // Rows above and below the band, and columns past the picture's right edge, stay black.
    EXPECT_EQ(preview.At(0, 12), Black);
    EXPECT_EQ(preview.At(0, 13), White);
    EXPECT_EQ(preview.At(0, 13 + 24), Black);
    EXPECT_EQ(preview.At(119, 20), White); // Column 249, the picture's last.
    EXPECT_EQ(preview.At(120, 20), Black);
}

} // namespace
} // namespace pelkin
