// Cuts the text picture of one subpicture into lines and characters and paints each character in its mark colour.
// Only pixels exactly of the text colour are text; matching and the learning preview read the marked picture.
#pragma once

#include "core/Picture.h"
#include "ocr/LineTable.h"
#include "ocr/OcrSettings.h"
#include "ocr/Spacing.h"

#include <cstdint>
#include <optional>

namespace pelkin {

// Segmentation looks at this top-left part of a picture at most; text beyond it is ignored. The decoder makes
// pictures of at most 720 x 576.
inline constexpr int MaxSegmentedWidth = 1000;
inline constexpr int MaxSegmentedHeight = 577;

// Whether the boxes first and second are the rings of a per cent sign around the stroke between them: about one
// size, at most two thirds as tall as the stroke, each reaching into its columns, the first at its top and the
// second at its bottom. With the automatic lines the three are one box.
bool RingsOfStroke(const CharBox& first, const CharBox& stroke, const CharBox& second);

// Fills the table with the lines found, top to bottom, at most MaxLines of them, each with at most
// MaxBoxesPerLine boxes and the spaces between them (automatic spaces also read the run's gaps so far, and add
// the picture's), and repaints the pixels of every character with its mark, which each box's ink then holds.
// background is the code of the subpicture's background, where the picture was cut from it tight around the
// text; without it the background is read from the picture's edges.
void SegmentPicture(Picture& picture, Rgb textColor, const OcrSettings& settings, RunGaps& run, LineTable& table,
    std::optional<uint8_t> background = std::nullopt);

} // namespace pelkin
