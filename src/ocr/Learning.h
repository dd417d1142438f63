// Learning a new character: the user is shown a character that matches no matrix entry and names it, skips its
// line or subpicture, pauses the run or asks for a new text colour.
#pragma once

#include "core/Picture.h"
#include "ocr/NewCharDialog.h"
#include "ocr/OcrContext.h"
#include "ocr/RecogniseChar.h"
#include "ocr/TouchingLetters.h"

namespace pelkin {

// Asks about box j of line L, whose picture, mark and Top are given, and adds the answer to the matrix unless
// the user skipped or paused; a full matrix is only reported. Adds at most one entry.
void LearnNewChar(OcrContext& context, const Picture& character, Rgb mark, int top, int line, int box);

// Asks about box j of line L, letters drawn touching of which all but the one part read Unknown match entries, as
// LearnNewChar does, and returns the answer's text. When the answer is the known letters' texts with something
// between them, only that part is learned, with that text: a letter that then matches wherever it stands. Any
// other answer shows the box is not those letters, and the box is learned whole.
RecognisedChar LearnTouchingLetters(
    OcrContext& context, const Picture& character, Rgb mark, int top, int line, int box, const TouchingReading& read);

// Prepares the question about box j of line L (the preview, the index of the new entry) and asks it.
NewCharAnswer AskCharText(OcrContext& context, int line, int box);

} // namespace pelkin
