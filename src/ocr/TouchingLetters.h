// Reads a box that is two or three letters drawn touching: it is cut where its ink is thinnest, and the cut holds
// when every part matches a learned glyph.
#pragma once

#include "core/Picture.h"
#include "matrix/CharMatrix.h"
#include "ocr/OcrSettings.h"
#include "ocr/RecogniseChar.h"

#include <optional>

namespace pelkin {

// The texts of the parts of the character, whose ink is the pixels of colour ink and whose Top is given, joined in
// reading order; nothing when no cut into two or three parts that all match is found.
std::optional<RecognisedChar> ReadTouchingLetters(
    const CharMatrix& matrix, const OcrSettings& settings, const Picture& character, Rgb ink, int top);

} // namespace pelkin
