#include "ocr/OcrDriver.h"

#include "document/TextMarkup.h"
#include "ocr/MarkColors.h"
#include "ocr/RecogniseChar.h"
#include "ocr/Segmentation.h"
#include "ocr/Slant.h"

#include <string>
#include <utility>
#include <vector>

namespace pelkin {

namespace {

// The characters of one line as they are recognised, with the spaces between them.
class LinePieces {
public:
    explicit LinePieces(bool joinQuotes)
        : joinQuotes_(joinQuotes)
    {
    }

    void Add(RecognisedChar character, bool spaceFollows)
    {
        boxPieces_.push_back(pieces_.size());
        pieces_.push_back({std::move(character.Text), character.Italic});
        if (joinQuotes_ && JoinsPreviousQuote()) {
            pieces_[pieces_.size() - 2].Text = "\"";
            pieces_.back().Text.clear();
        }
        spaceAfter_.push_back(spaceFollows);
        letters_.push_back(HasLetter(pieces_.back().Text));
        if (spaceFollows)
            pieces_.push_back({" ", false});
    }

    // The text with its italic runs tagged: glyphs learned upright are italic too where their word leans.
    std::string Text(const Picture& marked, const LineTable& table, int line)
    {
        const std::vector<bool> leaning = LeaningBoxes(marked, table, line, spaceAfter_, letters_);
        for (std::size_t box = 0; box < leaning.size(); ++box)
            pieces_[boxPieces_[box]].Italic = pieces_[boxPieces_[box]].Italic || leaning[box];
        return MarkItalicRuns(pieces_);
    }

private:
    // The two strokes of a double quote stand apart, so they are two boxes, each read as an apostrophe (or as a
    // double quote, where that was the answer): two such boxes with no space between them are one double quote.
    bool JoinsPreviousQuote() const
    {
        const std::string& text = pieces_.back().Text;
        return (text == "'" || text == "\"") && !spaceAfter_.empty() && !spaceAfter_.back()
            && pieces_[pieces_.size() - 2].Text == text;
    }

    bool joinQuotes_;
    std::vector<TextPiece> pieces_;
    std::vector<std::size_t> boxPieces_; // Where the text of each box stands among the pieces.
    std::vector<bool> spaceAfter_;
    std::vector<bool> letters_; // Whether each box was read as a letter.
};

} // namespace

void RecogniseSubPicture(OcrContext& context, TimeCode start, TimeCode end, bool shownAtTop)
{
    Picture character; // One raster for every character of the subpicture.
    std::vector<std::string> lines;
    context.Outcome = OcrOutcome::GoOn;
    // Nothing to read, and no text whose colour could be chosen for the run: the next subpicture decides it.
    if (!context.TextColor.Chosen() && !HasInk(context.CurrentPicture))
        return;
    if (!context.TextColor.Chosen()) {
        context.Ports.View.ShowPicture(context.CurrentPicture);
        // A skip takes effect at the first character box.
        if (!ChooseTextColor(context.Ports.TextColors, context.CurrentPicture, context.TextColor))
            context.Outcome = OcrOutcome::SkipSubPicture;
        context.TextColor.EdgeIndex = context.Settings.GreyEdgeInText
            ? TextEdgeGrey(context.CurrentPicture, context.TextColor.TextColorIndex)
            : NoTextColorIndex;
    }
    JoinEdgeToText(context.CurrentPicture, context.TextColor);
    CropToText(context.CurrentPicture, context.TextColor.TextColor);
    if (context.ShowSubPict)
        context.Ports.View.ShowPicture(context.CurrentPicture);
    SegmentPicture(context.CurrentPicture, context.TextColor.TextColor, context.Settings, context.Lines);

    for (int line = 1; line <= context.Lines.LineCount; ++line) {
        const LineBoxes& boxes = context.Lines.Line(line);
        // Spaces set by a number leave the strokes of a double quote as the recogniser reads them.
        LinePieces pieces(context.Settings.AutoSpaceWidth);
        bool skipped = false;
        for (int j = 1; j <= boxes.BoxCount; ++j) {
            const CharBox& b = boxes.Box(j);
            character.Reset(b.Width, b.Height);
            CopyRect(context.CurrentPicture, b.X, b.Y, b.Width, b.Height, character, 0, 0);
            RecognisedChar recognised;
            if (context.Outcome == OcrOutcome::GoOn)
                recognised = RecogniseChar(context, character, MarkOfBox(j), b.Top, line, j);
            if (context.Outcome == OcrOutcome::SkipLine) {
                context.Outcome = OcrOutcome::GoOn;
                skipped = true;
                break;
            }
            if (context.Outcome == OcrOutcome::SkipSubPicture) {
                context.Outcome = OcrOutcome::GoOn;
                return; // Not even the lines already recognised are kept.
            }
            pieces.Add(std::move(recognised), b.SpaceAfter);
        }
        if (skipped)
            continue;
        if (std::string text = pieces.Text(context.CurrentPicture, context.Lines, line); !text.empty())
            lines.push_back(std::move(text)); // A line of spaces stays.
    }
    if (shownAtTop && !lines.empty())
        lines.front().insert(0, TopPosition);
    context.Document.AppendSubtitle(std::move(lines), true, start, end);
}

} // namespace pelkin
