// Learning a new character: the user is shown a character that matches no matrix entry and names it, skips its
// line or subpicture, pauses the run or asks for a new text colour.
#pragma once

#include "core/Picture.h"
#include "ocr/NewCharDialog.h"
#include "ocr/OcrContext.h"
#include "ocr/RecogniseChar.h"
#include "ocr/TouchingLetters.h"

namespace pelkin {

// Asks about box j of line L, whose picture, mark and Top are given, and learns the answer unless the user skipped
// or paused; a full matrix is only reported. Returns the text learned, empty when nothing was. With the automatic
// lines, when the answer is letters of which all but one part of the box match learned glyphs, spelling the
// answer before and after that part, only the part is learned, with the answer's letters between: a letter that
// then matches wherever it stands. Otherwise the box is learned whole. Adds at most one entry.
RecognisedChar LearnNewChar(OcrContext& context, const Picture& character, Rgb mark, int top, int line, int box);

// Prepares the question about box j of line L (the preview, the index of the new entry) and asks it.
NewCharAnswer AskCharText(OcrContext& context, int line, int box);

} // namespace pelkin
