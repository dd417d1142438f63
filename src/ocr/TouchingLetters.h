// Reads a box that is two to six letters drawn touching: it is cut at its thin columns, and a cut holds
// when every part matches a learned glyph, or when all but one part do, which is then the letter to learn.
#pragma once

#include "core/Picture.h"
#include "matrix/CharMatrix.h"
#include "ocr/OcrSettings.h"
#include "ocr/RecogniseChar.h"

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

namespace pelkin {

// A part of a box of letters: its ink cut to its own box, and its Top.
struct BoxPart {
    Picture Ink;
    int Top = 0;
};

// A part of a box that matches no learned glyph of its letters, and what the user's answer for the box names it.
struct UnknownPart {
    BoxPart Part;
    std::string Text;
};

// The letters of a box drawn touching: the texts of its parts in reading order, the unknown parts' from the answer.
struct TouchingReading {
    std::string Text;
    bool Italic = true; // Every matching part was learned from an italic glyph.
    std::vector<UnknownPart> Unknowns;
    std::vector<std::size_t> Bars {}; // Where in Text the parts that are I or l bars stand, as RecognisedChar's.
};

// The texts of the parts of the character, whose ink is the pixels of colour ink and whose Top is given, joined in
// reading order; nothing when no cut into two to six parts that all match is found. Letters that share columns
// are parted by laying a learned glyph over the first of them and reading what it leaves.
std::optional<RecognisedChar> ReadTouchingLetters(
    const CharMatrix& matrix, const OcrSettings& settings, const Picture& character, Rgb ink, int top);

// A per cent sign, which the automatic lines cut as one box, read from the glyphs of its three pieces where a matrix
// learned them apart (taught on boxes cut before the pieces were joined): their texts joined, the rings' empty.
// Nothing when the box is no such sign or a piece matches no entry.
std::optional<RecognisedChar> ReadPerCentPieces(
    const CharMatrix& matrix, const OcrSettings& settings, const Picture& character, Rgb ink, int top);

// The box read as the letters of the user's answer for it, when the parts that match learned glyphs spell the
// answer around parts that match none, each one letter or more and no two side by side, unless they are one letter
// drawn twice (the second matching the first): the answer then shows what each unknown part is. Of such readings
// the one whose unknown parts hold the fewest letters together is taken, then the one with the fewest unknown
// parts, and then the narrowest; the letters may also share columns, as ReadTouchingLetters reads them. Nothing
// for an answer of one character, or when no such reading is found.
std::optional<TouchingReading> ReadTouchingLettersAs(const CharMatrix& matrix, const OcrSettings& settings,
    const Picture& character, Rgb ink, int top, const std::string& answer);

} // namespace pelkin
