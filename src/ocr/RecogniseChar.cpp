#include "ocr/RecogniseChar.h"

#include "ocr/Learning.h"
#include "ocr/Matching.h"
#include "ocr/ShapeMemo.h"
#include "ocr/TouchingLetters.h"

#include <optional>

namespace pelkin {

namespace {

// The text of the entry that the character matches or, where none does, of the learned glyphs that its parts
// match: letters drawn touching, where their box cuts into them, and a per cent sign from its pieces where they were
// learned apart. Nothing when neither holds.
std::optional<RecognisedChar> ReadWithoutAsking(const OcrContext& context, const Picture& character, Rgb mark, int top)
{
    if (const int found = FindMatchingChar(context.Matrix, context.Settings, character, mark, top); found != 0) {
        const MatrixChar& entry = context.Matrix.CharAt(found);
        RecognisedChar read {entry.Text, entry.Italic};
        if (IsAmbiguousBar(entry, context.Settings, character, mark))
            read.Bars = {0};
        return read;
    }
    if (!context.Settings.AutoInterLine)
        return std::nullopt;
    if (std::optional<RecognisedChar> parts
        = ReadTouchingLetters(context.Matrix, context.Settings, character, mark, top))
        return parts;
    return ReadPerCentPieces(context.Matrix, context.Settings, character, mark, top);
}

} // namespace

RecognisedChar RecogniseChar(OcrContext& context, const Picture& character, Rgb mark, int top, int line, int box)
{
    std::optional<RecognisedChar> read;
    if (const std::optional<RecognisedChar>* known
        = context.Shapes.Find(context.Matrix, context.Settings, character, mark, top)) {
        read = *known;
    } else {
        read = ReadWithoutAsking(context, character, mark, top);
        context.Shapes.Keep(character, mark, top, read);
    }
    if (read)
        return *read;
    if (context.Unknowns != nullptr) {
        context.Unknowns->Gather(
            context.CurrentPicture, context.Lines, context.Settings, character, mark, top, line, box);
        return {};
    }
    return LearnNewChar(context, character, mark, top, line, box);
}

} // namespace pelkin
