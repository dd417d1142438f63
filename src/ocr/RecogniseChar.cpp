#include "ocr/RecogniseChar.h"

#include "ocr/Learning.h"
#include "ocr/Matching.h"
#include "ocr/TouchingLetters.h"

#include <optional>

namespace pelkin {

namespace {

// Letters drawn touching are read from the glyphs already learned, where their box cuts into them, and a per cent
// sign from its pieces where they were learned apart.
std::optional<RecognisedChar> ReadFromLearnedParts(
    const OcrContext& context, const Picture& character, Rgb mark, int top)
{
    if (std::optional<RecognisedChar> parts
        = ReadTouchingLetters(context.Matrix, context.Settings, character, mark, top))
        return parts;
    return ReadPerCentPieces(context.Matrix, context.Settings, character, mark, top);
}

} // namespace

RecognisedChar RecogniseChar(OcrContext& context, const Picture& character, Rgb mark, int top, int line, int box)
{
    const int found = FindMatchingChar(context.Matrix, context.Settings, character, mark, top);
    if (found == 0) {
        if (context.Settings.AutoInterLine) {
            // A gathered glyph is never learned, so its shape comes back unread while the matrix stays.
            UnreadShapes* unread = context.Unknowns != nullptr ? &context.Unknowns->Unread : nullptr;
            if (unread == nullptr || !unread->Holds(context.Matrix, context.Settings, character, mark, top)) {
                if (std::optional<RecognisedChar> read = ReadFromLearnedParts(context, character, mark, top))
                    return *read;
                if (unread != nullptr)
                    unread->Add(character, mark, top);
            }
        }
        if (context.Unknowns != nullptr) {
            context.Unknowns->Gather(
                context.CurrentPicture, context.Lines, context.Settings, character, mark, top, line, box);
            return {};
        }
        return LearnNewChar(context, character, mark, top, line, box);
    }
    const MatrixChar& entry = context.Matrix.CharAt(found);
    RecognisedChar read {entry.Text, entry.Italic};
    if (IsAmbiguousBar(entry, context.Settings, character, mark))
        read.Bars = {0};
    return read;
}

} // namespace pelkin
