// Learning a new character: the user is shown a character that matches no matrix entry and names it, skips its
// line or subpicture, pauses the run or asks for a new text colour.
#pragma once

#include "core/Picture.h"
#include "ocr/NewCharDialog.h"
#include "ocr/OcrContext.h"

namespace pelkin {

// Asks about box j of line L, whose picture, mark and Top are given, and adds the answer to the matrix unless
// the user skipped or paused; a full matrix is only reported. Adds at most one entry.
void LearnNewChar(OcrContext& context, const Picture& character, Rgb mark, int top, int line, int box);

// Prepares the question about box j of line L (the preview, the index of the new entry) and asks it.
NewCharAnswer AskCharText(OcrContext& context, int line, int box);

} // namespace pelkin
