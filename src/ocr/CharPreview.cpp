#include "ocr/CharPreview.h"

#include <algorithm>

namespace pelkin {

CharPreviewGeometry PreviewGeometryOf(const LineTable& table, int line, int box)
{
    const LineBoxes& boxes = table.Line(line);
    const CharBox& b = boxes.Box(box);
    const int xOff = b.Width < PreviewWidth ? (PreviewWidth - b.Width) / 2 : 0;
    // A box's Top counts from its line's top row, or from the top of the line's letters when only the accent of
    // a capital stands higher; the band shows that accent too.
    int lineTop = b.Y - b.Top;
    int lineEnd = 0;
    for (int j = 1; j <= boxes.BoxCount; ++j) {
        lineTop = std::min<int>(lineTop, boxes.Box(j).Y);
        lineEnd = std::max(lineEnd, boxes.Box(j).Y + boxes.Box(j).Height);
    }
    const int band = lineEnd - lineTop + 1;
    return {xOff, (PreviewHeight - band) / 2, lineTop, band};
}

void DrawCharPreview(const Picture& marked, const LineTable& table, int line, int box, Picture& preview)
{
    const CharBox& b = table.Line(line).Box(box);
    const CharPreviewGeometry geometry = PreviewGeometryOf(table, line, box);
    preview.Reset(PreviewWidth, PreviewHeight, Black);
    CopyRect(marked, b.X - geometry.XOff, geometry.LineTop, PreviewWidth, geometry.Band, preview, 0, geometry.YOff);
    FrameOutside(preview, geometry.XOff, geometry.YOff + b.Y - geometry.LineTop, b.Width, b.Height);
}

void FrameOutside(Picture& picture, int x, int y, int width, int height)
{
    picture.DrawFrame(x - 1, y - 1, x + width, y + height, CharFrameColor);
}

} // namespace pelkin
