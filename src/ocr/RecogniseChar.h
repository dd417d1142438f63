// Recognises one character of the subpicture being read: the matching matrix entry gives its text, and a
// character that matches none is learned from the user.
#pragma once

#include "core/Picture.h"
#include "ocr/OcrContext.h"

#include <string>

namespace pelkin {

struct RecognisedChar {
    std::string Text;
    bool Italic = false; // The entry that gave the text was learned from an italic glyph.
    // A plain stroke matched as I or l: its shape cannot tell the two apart, so its letter is the one its line reads.
    bool AmbiguousBar = false;
};

// The text of box j of line L, whose picture, mark and Top are given. A character that matches no entry and
// gets none (the user skipped or paused, or the matrix is full) has the empty text, and so has one that is gathered.
// With OneWayShift a plain stroke that an entry reads as I or l is marked ambiguous; one the user has just named
// is not.
RecognisedChar RecogniseChar(OcrContext& context, const Picture& character, Rgb mark, int top, int line, int box);

} // namespace pelkin
