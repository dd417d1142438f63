// What the learning step shows of a new character: the marked picture with the character framed, and the
// 150 x 50 preview of the character's line band, centred on the character.
#pragma once

#include "core/Picture.h"
#include "ocr/LineTable.h"

namespace pelkin {

inline constexpr int PreviewWidth = 150;
inline constexpr int PreviewHeight = 50;
inline constexpr Rgb CharFrameColor = RgbOf(255, 51, 51);

struct CharPreviewGeometry {
    int XOff; // Column of the preview at which the box's left column appears.
    int YOff; // Row of the preview at which the line's top row appears.
    int LineTop; // Top row of the line in the picture.
    int Band; // Rows of the picture copied: one more than the line's lowest box reaches.
};

CharPreviewGeometry PreviewGeometryOf(const LineTable& table, int line, int box);

// Draws the preview of box j of line L of the marked picture; what lies outside the picture stays black.
void DrawCharPreview(const Picture& marked, const LineTable& table, int line, int box, Picture& preview);

// A one-pixel frame of CharFrameColor just outside the rectangle at (x, y); parts outside the picture are not drawn.
void FrameOutside(Picture& picture, int x, int y, int width, int height);

} // namespace pelkin
