// Where the spaces of a line stand: either at a fixed number of empty columns between two boxes, or decided from
// the gaps of the subpicture itself, measured against the height of its letters.
#pragma once

#include "core/Picture.h"
#include "ocr/LineTable.h"
#include "ocr/OcrSettings.h"

namespace pelkin {

// True when at least MinSpaceWidth empty columns stand between box j and box j + 1 of the line, a number that
// is negative when the boxes overlap. Never after the last box.
bool SpaceFollows(const LineTable& table, int line, int box, const OcrSettings& settings);

// Sets SpaceAfter of every box: by SpaceFollows, or with AutoSpaceWidth from the subpicture's own gaps, read
// from the picture as segmentation marked it.
void DecideSpaces(const Picture& marked, const OcrSettings& settings, LineTable& table);

} // namespace pelkin
