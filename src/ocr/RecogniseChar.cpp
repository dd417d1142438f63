#include "ocr/RecogniseChar.h"

#include "ocr/Learning.h"
#include "ocr/Matching.h"
#include "ocr/TouchingLetters.h"

#include <optional>

namespace pelkin {

RecognisedChar RecogniseChar(OcrContext& context, const Picture& character, Rgb mark, int top, int line, int box)
{
    int found = FindMatchingChar(context.Matrix, context.Settings, character, mark, top);
    const bool matched = found != 0;
    // Letters drawn touching are read from the glyphs already learned, where their box cuts into them; where all
    // but one part match, the user's answer for the box tells that part's text.
    if (found == 0 && context.Settings.AutoInterLine) {
        if (std::optional<RecognisedChar> parts
            = ReadTouchingLetters(context.Matrix, context.Settings, character, mark, top))
            return *parts;
        if (context.Unknowns == nullptr) {
            if (const std::optional<TouchingReading> read
                = ReadTouchingLettersAroundOne(context.Matrix, context.Settings, character, mark, top);
                read && read->Unknown)
                return LearnTouchingLetters(context, character, mark, top, line, box, *read);
        }
    }
    if (found == 0 && context.Unknowns != nullptr) {
        context.Unknowns->Gather(
            context.CurrentPicture, context.Lines, context.Settings, character, mark, top, line, box);
        return {};
    }
    if (found == 0) {
        const int count = context.Matrix.Count;
        LearnNewChar(context, character, mark, top, line, box);
        // Only an entry just added gives the text: a full matrix must not lend its last entry's text.
        if (context.Matrix.Count > count)
            found = context.Matrix.Count;
    }
    if (found == 0)
        return {};
    const MatrixChar& entry = context.Matrix.CharAt(found);
    RecognisedChar read {entry.Text, entry.Italic};
    if (matched && IsAmbiguousBar(entry, context.Settings, character, mark))
        read.Bars = {0};
    return read;
}

} // namespace pelkin
