#include "ocr/OcrDriver.h"

#include "ocr/MarkColors.h"
#include "ocr/RecogniseChar.h"
#include "ocr/Segmentation.h"

#include <string>
#include <utility>
#include <vector>

namespace pelkin {

void RecogniseSubPicture(OcrContext& context, TimeCode start, TimeCode end)
{
    Picture character; // One raster for every character of the subpicture.
    std::vector<std::string> lines;
    context.Outcome = OcrOutcome::GoOn;
    if (!context.TextColor.Chosen()) {
        context.Ports.View.ShowPicture(context.CurrentPicture);
        // A skip takes effect at the first character box.
        if (!ChooseTextColor(context.Ports.TextColors, context.CurrentPicture, context.TextColor))
            context.Outcome = OcrOutcome::SkipSubPicture;
    }
    CropToText(context.CurrentPicture, context.TextColor.TextColor);
    if (context.ShowSubPict)
        context.Ports.View.ShowPicture(context.CurrentPicture);
    SegmentPicture(context.CurrentPicture, context.TextColor.TextColor, context.Settings, context.Lines);

    for (int line = 1; line <= context.Lines.LineCount; ++line) {
        const LineBoxes& boxes = context.Lines.Line(line);
        std::string& text = lines.emplace_back();
        for (int j = 1; j <= boxes.BoxCount; ++j) {
            const CharBox& b = boxes.Box(j);
            character.Reset(b.Width, b.Height);
            CopyRect(context.CurrentPicture, b.X, b.Y, b.Width, b.Height, character, 0, 0);
            std::string charText;
            if (context.Outcome == OcrOutcome::GoOn)
                charText = RecogniseChar(context, character, MarkOfBox(j), b.Top, line, j);
            if (context.Outcome == OcrOutcome::SkipLine) {
                context.Outcome = OcrOutcome::GoOn;
                text.clear();
                break;
            }
            if (context.Outcome == OcrOutcome::SkipSubPicture) {
                context.Outcome = OcrOutcome::GoOn;
                return; // Not even the lines already recognised are kept.
            }
            text += charText;
            if (b.SpaceAfter)
                text += ' ';
        }
        if (text.empty())
            lines.pop_back(); // A line of spaces stays.
    }
    context.Document.AppendSubtitle(std::move(lines), true, start, end);
}

} // namespace pelkin
