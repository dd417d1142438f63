#include "ocr/OcrDriver.h"

#include "document/TextMarkup.h"
#include "ocr/MarkColors.h"
#include "ocr/RecogniseChar.h"
#include "ocr/Segmentation.h"
#include "ocr/Slant.h"

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

namespace pelkin {

namespace {

bool IsDigit(const std::string& text)
{
    return text.size() == 1 && text[0] >= '0' && text[0] <= '9';
}

// A full stop or a colon between two digits is a number's own mark (15.5, 11:45).
bool IsNumberMark(const std::string& text)
{
    return text == "." || text == ":";
}

// The characters of one line as they are recognised, with the spaces between them. With the automatic spacing
// the texts mend what the gaps alone cannot tell, once the whole line is read.
class LinePieces {
public:
    LinePieces(const LineBoxes& boxes, bool automatic)
        : boxes_(boxes)
        , automatic_(automatic)
    {
    }

    void Add(RecognisedChar character, bool spaceFollows)
    {
        chars_.push_back(std::move(character));
        spaceAfter_.push_back(spaceFollows);
    }

    // The text with its italic runs tagged: glyphs learned upright are italic too where their word leans.
    std::string Text(const Picture& marked, const LineTable& table, int line)
    {
        if (automatic_) {
            JoinQuotes();
            CloseNumbers();
        }
        std::vector<bool> letters;
        for (const RecognisedChar& c : chars_)
            letters.push_back(HasLetter(c.Text));
        const std::vector<bool> leaning = LeaningBoxes(marked, table, line, spaceAfter_, letters);
        std::vector<TextPiece> pieces;
        for (std::size_t box = 0; box < chars_.size(); ++box) {
            pieces.push_back({std::move(chars_[box].Text), chars_[box].Italic || leaning[box]});
            if (spaceAfter_[box])
                pieces.push_back({" ", false});
        }
        return MarkItalicRuns(pieces);
    }

private:
    // The two strokes of a double quote stand apart, so they are two boxes, each read as an apostrophe (or as a
    // double quote, where that was the answer): two such boxes with no space between them are one double quote.
    void JoinQuotes()
    {
        for (std::size_t box = 1; box < chars_.size(); ++box) {
            const std::string& text = chars_[box].Text;
            if ((text == "'" || text == "\"") && !spaceAfter_[box - 1] && chars_[box - 1].Text == text) {
                chars_[box - 1].Text = "\"";
                chars_[box].Text.clear();
            }
        }
    }

    // Digits are drawn on equal advances, so a narrow one (a 1) stands farther from its neighbours than letters
    // do: between two digits only a gap that takes their centres a digit's height apart is a space, as a word
    // space adds a third of that to the advance. A number's full stop or colon stands in the number.
    void CloseNumbers()
    {
        const auto centre = [&](std::size_t box) {
            const CharBox& b = boxes_.Box(static_cast<int>(box) + 1);
            return 2 * b.X + b.Width;
        };
        const auto digit = [&](std::size_t box) { return box < chars_.size() && IsDigit(chars_[box].Text); };
        for (std::size_t box = 0; box + 1 < chars_.size(); ++box) {
            if (!spaceAfter_[box])
                continue;
            const int height
                = std::max(boxes_.Box(static_cast<int>(box) + 1).Height, boxes_.Box(static_cast<int>(box) + 2).Height);
            const bool closeDigits = digit(box) && digit(box + 1) && centre(box + 1) - centre(box) < 2 * height;
            const bool beforeMark = digit(box) && IsNumberMark(chars_[box + 1].Text) && digit(box + 2);
            const bool afterMark = box > 0 && digit(box - 1) && IsNumberMark(chars_[box].Text) && digit(box + 1);
            if (closeDigits || beforeMark || afterMark)
                spaceAfter_[box] = false;
        }
    }

    const LineBoxes& boxes_;
    bool automatic_;
    std::vector<RecognisedChar> chars_;
    std::vector<bool> spaceAfter_;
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
    SegmentPicture(context.CurrentPicture, context.TextColor.TextColor, context.Settings, context.Gaps, context.Lines);

    for (int line = 1; line <= context.Lines.LineCount; ++line) {
        const LineBoxes& boxes = context.Lines.Line(line);
        // Spaces set by a number leave the texts as the recogniser reads them.
        LinePieces pieces(boxes, context.Settings.AutoSpaceWidth);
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
