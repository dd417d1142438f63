// The 4-connected flood fill that segmentation paints characters with.
// Scan lines with an explicit stack: a region as large as the picture never deepens the call stack.
#pragma once

#include "core/Picture.h"

#include <vector>

namespace pelkin {

struct FillSeed {
    int X;
    int Y;
};

// Every pixel of oldColour reachable from (x, y) by steps left, right, up or down over pixels of oldColour takes
// newColour. Nothing happens when (x, y) is outside the picture or not of oldColour, or when the colours are equal.
// The stack is the caller's, so that repeated fills allocate nothing once it has grown.
void FloodFill(Picture& picture, int x, int y, Rgb oldColour, Rgb newColour, std::vector<FillSeed>& stack);
void FloodFill(Picture& picture, int x, int y, Rgb oldColour, Rgb newColour);

} // namespace pelkin
