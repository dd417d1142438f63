// Italic text told by its shape: the stems of italic glyphs lean, so the columns of their ink shift with height.
// A line read with glyphs learned upright still comes out italic where its words plainly lean.
#pragma once

#include "ocr/LineTable.h"

#include <vector>

namespace pelkin {

// The shear of a line whose letters lean, in hundredths of a pixel per row, each box's ink measured about its own
// bottom; 0 for a line that stands upright. The spacing measures a leaning line's gaps with it stood upright.
int LineShear(const LineBoxes& boxes);

// For each box of the line, whether the word it belongs to leans, read from the boxes' ink; spaceAfter[j - 1] tells
// whether a space follows box j, and letters[j - 1] whether box j was read as a letter. The lean of a group of
// boxes is the shear, in hundredths of a pixel per row, that best makes its ink stand upright: the one whose
// column counts are most concentrated. A word of too few letters to measure on its own (digits and signs lean by
// their shapes: 7, /) goes with the whole line.
std::vector<bool> LeaningBoxes(
    const LineBoxes& boxes, const std::vector<bool>& spaceAfter, const std::vector<bool>& letters);

} // namespace pelkin
