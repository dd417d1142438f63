// Pictures drawn at the terminal with block characters: a glyph with two pixel rows per character line, a preview
// with one character per 2 x 2 pixels, so that the 150 x 50 preview takes 75 columns and 25 lines.
#pragma once

#include "core/Picture.h"

#include <functional>
#include <string>
#include <vector>

namespace pelkin {

enum class BlockCells {
    HalfBlocks, // A character is 1 x 2 pixels: nearly square pixels.
    Quadrants, // A character is 2 x 2 pixels.
};

// The picture in UTF-8 lines framed by a border of "+", "-" and "|"; a character cell of pixels is scale x scale
// pixels of the picture, ink when any of them is.
std::vector<std::string> BlockLines(
    const Picture& picture, const std::function<bool(Rgb)>& ink, BlockCells cells, int scale = 1);

// The smallest scale at which the picture's width takes at most columns characters.
int ScaleToFit(int width, int columns, BlockCells cells);

// Not one of the four greys: the marks that segmentation paints into characters and the frame around one.
inline bool IsColour(Rgb c)
{
    return RedOf(c) != GreenOf(c) || GreenOf(c) != BlueOf(c);
}

} // namespace pelkin
