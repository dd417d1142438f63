// Recognises one character of the subpicture being read: the matching matrix entry gives its text, and a
// character that matches none is learned from the user.
#pragma once

#include "core/Picture.h"
#include "ocr/OcrContext.h"

#include <cstddef>
#include <string>
#include <vector>

namespace pelkin {

struct RecognisedChar {
    std::string Text;
    bool Italic = false; // The entry that gave the text was learned from an italic glyph.
    // Where in Text the plain strokes matched as I or l stand (a box of touching letters may hold several): their
    // shape cannot tell the two apart, so their letters are the ones their line reads.
    std::vector<std::size_t> Bars {};
};

// The text of box j of line L, whose picture, mark and Top are given. A character that matches no entry and
// gets none (the user skipped or paused, or the matrix is full) has the empty text, and so has one that is gathered.
// With OneWayShift a plain stroke that an entry reads as I or l is marked a bar; one the user has just named is
// not.
RecognisedChar RecogniseChar(OcrContext& context, const Picture& character, Rgb mark, int top, int line, int box);

} // namespace pelkin
