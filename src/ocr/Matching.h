// Glyph matching: a character is compared with the matrix entries in index order and the first entry close
// enough gives its text, or with OneWayShift the one of them that fits its size and place best.
#pragma once

#include "core/Picture.h"
#include "matrix/CharMatrix.h"
#include "ocr/OcrSettings.h"

#include <cstdint>

namespace pelkin {

// Whether an entry is near enough in width, height and Top to be compared at all; all bounds inclusive.
bool PassesSizeTest(const MatrixChar& entry, int width, int height, int top, const OcrSettings& settings);

// Whether the character, whose ink is the pixels of colour ink, is one plain stroke, upright or slanted: in each
// row one run of ink of the same width, give or take the pixel where the slant steps, with no serif or tail. A
// sans-serif I and l are drawn so, and such a stroke has no shape to tell them apart by, only its size.
bool IsPlainStroke(const Picture& character, Rgb ink);

// Whether the character is a plain stroke with serifs at its top and foot that reach at most a pixel past it on
// either side. At small sizes the serifs of an I and of an l are that pixel, drawn or not by where the stroke falls
// between the pixels, so such a stroke does not tell the two apart either.
bool IsSmallSerifedStroke(const Picture& character, Rgb ink);

// Whether the character that the entry matched is an I or an l that its shape cannot tell: with OneWayShift, a
// plain stroke, or one with small serifs, matched as either. Its letter is the one its line reads.
bool IsAmbiguousBar(const MatrixChar& entry, const OcrSettings& settings, const Picture& character, Rgb ink);

struct GlyphScore {
    int Score;
    int Ratio; // Score in thousandths of the larger rectangle, truncated toward zero; negative when Score is.
};

// Scores the character, whose ink is the pixels of colour ink, against one entry. The area outside the common
// rectangle counts 4/5 of a point a pixel, an agreeing pixel (or one that a horizontal shift by one pixel would
// make agree) 1, and a disagreeing pixel costs the penalty, which doubles up to 16 along a run of them. The
// penalty is carried in and out so that it runs on from one candidate entry to the next.
GlyphScore ScoreGlyph(const Picture& character, Rgb ink, const MatrixChar& entry, uint8_t& penalty);

// The index of the first entry that passes the size test and reaches Sensibility, or 0 when none does. With
// OneWayShift it is the entry of those whose width, height and Top are nearest the character's, the better
// score and then the lower index deciding between equals; and a character that is all ink, a bar, is compared
// only with entries all ink of its own height, and any other only with entries that are not all ink.
int FindMatchingChar(const CharMatrix& matrix, const OcrSettings& settings, const Picture& character, Rgb ink, int top);

} // namespace pelkin
