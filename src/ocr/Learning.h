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
// lines, when the box's parts that match learned glyphs spell the answer around parts that match none, no two of
// them side by side, only those parts are learned, each with the answer's letters it stands for: letters that
// then match wherever they stand. Otherwise the box is learned whole, one entry.
RecognisedChar LearnNewChar(OcrContext& context, const Picture& character, Rgb mark, int top, int line, int box);

// Prepares the question about box j of line L (the preview, the index of the new entry) and asks it.
NewCharAnswer AskCharText(OcrContext& context, int line, int box);

} // namespace pelkin
