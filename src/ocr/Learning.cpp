#include "ocr/Learning.h"

#include "matrix/MatrixTexts.h"
#include "ocr/CharPreview.h"
#include "ocr/NewCharTexts.h"

#include <optional>
#include <string>

namespace pelkin {

namespace {

// What the dialog's buttons do to the subpicture and the run; after OK the text is learned.
void ActOnButton(OcrContext& context, NewCharButton button)
{
    switch (button) {
    case NewCharButton::Ok:
        return;
    case NewCharButton::SkipLine:
        context.Outcome = OcrOutcome::SkipLine;
        return;
    case NewCharButton::SkipSubPicture:
        context.Outcome = OcrOutcome::SkipSubPicture;
        context.Run.UncountSubPicture();
        return;
    case NewCharButton::Pause:
        context.Outcome = OcrOutcome::SkipSubPicture;
        context.Run.PauseAndReadAgain();
        return;
    case NewCharButton::ChangeTextColor:
        context.TextColor.TextColorIndex = NoTextColorIndex;
        context.Outcome = OcrOutcome::SkipSubPicture;
        context.Run.PauseAndReadAgain();
        context.Run.EndPauseOnceStopped();
        return;
    }
}

// Asks about box j of line L: the answer, or nothing when the matrix is full or the user skipped or paused.
std::optional<NewCharAnswer> AskNewChar(OcrContext& context, int line, int box)
{
    if (context.Matrix.IsFull()) {
        if (context.Run.TellFullMatrix())
            context.Ports.Messages.Ask(MessageKind::Warning, MessageButtons::Ok, FullMatrixText(context.Matrix.Count));
        return std::nullopt;
    }
    // The main window shows the marked picture with the character framed; the frame is drawn on a copy only.
    const CharBox& b = context.Lines.Line(line).Box(box);
    Picture shown = context.CurrentPicture;
    FrameOutside(shown, b.X, b.Y, b.Width, b.Height);
    context.Ports.View.ShowPicture(shown);

    const NewCharAnswer answer = AskCharText(context, line, box);
    ActOnButton(context, answer.Button);
    if (context.Outcome != OcrOutcome::GoOn)
        return std::nullopt;
    return answer;
}

} // namespace

RecognisedChar LearnNewChar(OcrContext& context, const Picture& character, Rgb mark, int top, int line, int box)
{
    const std::optional<NewCharAnswer> answer = AskNewChar(context, line, box);
    if (!answer)
        return {};
    if (context.Settings.AutoInterLine) {
        if (const std::optional<TouchingReading> read
            = ReadTouchingLettersAs(context.Matrix, context.Settings, character, mark, top, answer->Text)) {
            for (const UnknownPart& part : read->Unknowns)
                context.Matrix.AddChar(part.Part.Ink, mark, static_cast<uint8_t>(part.Part.Top), part.Text,
                    context.Ports.Editor, answer->Italic);
            return {answer->Text, answer->Italic};
        }
    }
    // Only an entry just added gives the text: a full matrix must not lend its last entry's text.
    if (context.Matrix.AddChar(
            character, mark, static_cast<uint8_t>(top), answer->Text, context.Ports.Editor, answer->Italic)
        == 0)
        return {};
    const MatrixChar& entry = context.Matrix.CharAt(context.Matrix.Count);
    return {entry.Text, entry.Italic};
}

NewCharAnswer AskCharText(OcrContext& context, int line, int box)
{
    Picture preview;
    DrawCharPreview(context.CurrentPicture, context.Lines, line, box, preview);
    const NewCharQuestion question {preview, SymbolIndexText(context.Matrix.Count + 1), line, context.Lines.LineCount,
        box, context.Lines.Line(line).BoxCount};
    return context.Ports.NewChar.AskCharText(question);
}

} // namespace pelkin
