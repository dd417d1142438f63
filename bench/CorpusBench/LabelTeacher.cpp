/*
 * Answers the recogniser's learning questions from labelled subtitles instead of a user. The first
 * question of a new unit makes the teacher find where the current picture lies in that subtitle
 * and work out the text of every box at once; the unit's later questions read from that stored
 * result. Placement relies on the grey pixels alone, since segmentation has painted others, while
 * the box texts use that paint to tell a box's own ink from a neighbour's ink inside its frame.
 * The picture must therefore already be segmented when the first question arrives.
 */
#include "LabelTeacher.h"

#include "ocr/MarkColors.h"

#include <algorithm>
#include <map>

namespace pelkin::corpus {

namespace {

// Segmentation paints the text it cuts in colours that are not greys; every grey pixel keeps its code.
bool SamePixels(const Picture& picture, const LabelSubtitle& subtitle, Offset at)
{
    for (int y = 0; y < picture.Height(); ++y) {
        const Rgb* row = picture.Row(y);
        for (int x = 0; x < picture.Width(); ++x) {
            const Rgb grey = GreyOfCode(static_cast<unsigned>(subtitle.Code(x + at.X, y + at.Y)));
            // Only multiples of 0x555555 up to White are held to the area's code: 0xAAAAAA must
            // match, while a colour such as 0x0000FF is passed over.
            if (row[x] != grey && row[x] % 0x555555 == 0 && row[x] <= White)
                return false;
        }
    }
    return true;
}

// Glyph number to its pixels inside the box.
std::map<int, int> GlyphPixelsIn(const LabelSubtitle& subtitle, const CharBox& box, Offset at)
{
    std::map<int, int> held;
    // The box is shifted into the display area and clipped to it, so that no pixel outside the
    // area is looked up.
    const int left = std::max(box.X + at.X, 0);
    const int right = std::min(box.X + at.X + box.Width, subtitle.Width);
    for (int y = std::max(box.Y + at.Y, 0); y < std::min(box.Y + at.Y + box.Height, subtitle.Height); ++y) {
        for (int x = left; x < right; ++x) {
            // Owner 0 means no glyph, so every entry in the map counts at least one pixel.
            if (const int owner = subtitle.Owner(x, y))
                ++held[owner];
        }
    }
    return held;
}

// Whether the box's own ink, the pixels that segmentation painted with its mark, holds a pixel of the glyph: a
// leaning letter's box can take in the edge of the quote before it.
bool ShowsGlyph(
    const LabelSubtitle& subtitle, const CharBox& box, Rgb mark, const Picture& marked, Offset at, int glyph)
{
    for (int y = box.Y; y < box.Y + box.Height; ++y) {
        for (int x = box.X; x < box.X + box.Width; ++x) {
            if (marked.At(x, y) == mark && subtitle.Owner(x + at.X, y + at.Y) == glyph)
                return true;
        }
    }
    return false;
}

} // namespace

std::optional<Offset> PlacePicture(const Picture& picture, const LabelSubtitle& subtitle)
{
    // Rows are tried from the top and columns from the left. A picture larger than the area in
    // either direction never reaches a comparison and gives nothing.
    for (int dy = 0; dy + picture.Height() <= subtitle.Height; ++dy) {
        for (int dx = 0; dx + picture.Width() <= subtitle.Width; ++dx) {
            if (SamePixels(picture, subtitle, {dx, dy}))
                return Offset {dx, dy};
        }
    }
    return std::nullopt;
}

std::vector<std::vector<NewCharAnswer>> BoxTexts(
    const LineTable& lines, const Picture& marked, const LabelSubtitle& subtitle, Offset at)
{
    struct Holder {
        bool Shows = false;
        int Pixels = 0;
        int Line = 0;
        int Box = 0;
    };
    std::vector<Holder> most(subtitle.Glyphs.size() + 1);
    std::vector<std::vector<std::map<int, int>>> held(lines.LineCount);
    for (int line = 1; line <= lines.LineCount; ++line) {
        for (int box = 1; box <= lines.Line(line).BoxCount; ++box) {
            const CharBox& frame = lines.Line(line).Box(box);
            held[line - 1].push_back(GlyphPixelsIn(subtitle, frame, at));
            for (const auto& [glyph, pixels] : held[line - 1].back()) {
                // A box whose own ink shows none of the glyph only frames it (a full stop under an r's arm, cut as
                // a box of its own): the user names it where it is seen.
                const bool shows = ShowsGlyph(subtitle, frame, MarkOfBox(box), marked, at, glyph);
                // Showing the glyph outranks the pixel count: 3 pixels in a box that shows it beat
                // 40 in one that only frames it. On a tie the earlier box keeps the glyph.
                if (std::pair {shows, pixels} > std::pair {most[glyph].Shows, most[glyph].Pixels})
                    most[glyph] = {shows, pixels, line, box};
            }
        }
    }
    std::vector<std::vector<NewCharAnswer>> texts(lines.LineCount);
    for (int line = 1; line <= lines.LineCount; ++line) {
        for (int box = 1; box <= lines.Line(line).BoxCount; ++box) {
            NewCharAnswer& answer = texts[line - 1].emplace_back();
            int named = 0;
            int italic = 0;
            for (const auto& [glyph, pixels] : held[line - 1][box - 1]) {
                const LabelGlyph& labelled = subtitle.Glyphs[glyph - 1];
                // A quote of 20 pixels split 10 and 10 is a piece in both boxes; with all 20 in
                // one box it is named whole there.
                const bool quotePiece = labelled.Text == "\"" && pixels < labelled.Pixels;
                if (quotePiece && ShowsGlyph(subtitle, lines.Line(line).Box(box), MarkOfBox(box), marked, at, glyph))
                    answer.Text += "'";
                else if (!quotePiece && most[glyph].Line == line && most[glyph].Box == box)
                    answer.Text += labelled.Text;
                else
                    continue;
                ++named;
                italic += labelled.Italic;
            }
            // Needs a strict majority: 2 italic of 3 named gives 4 > 3, but 1 of 2 gives 2 > 2 and
            // stays upright, as does an empty box.
            answer.Italic = 2 * italic > named;
        }
    }
    return texts;
}

NewCharAnswer LabelTeacher::AskCharText(const NewCharQuestion& question)
{
    ++Questions;
    const int unit = State.Run.SubPicturesTotal;
    // A failed placement is remembered too: the unit is not tried again, and each of its questions
    // counts as unplaced.
    if (unit != taughtUnit_) {
        taughtUnit_ = unit;
        boxTexts_.reset();
        if (unit >= 1 && unit <= static_cast<int>(Title.Subtitles.size())) {
            const LabelSubtitle& subtitle = Title.Subtitles[unit - 1];
            if (const std::optional<Offset> at = PlacePicture(State.CurrentPicture, subtitle)) {
                at_ = *at;
                boxTexts_ = BoxTexts(State.Lines, State.CurrentPicture, subtitle, *at);
            }
        }
    }
    if (!boxTexts_) {
        ++Unplaced;
        return {};
    }
    NewCharAnswer answer = boxTexts_->at(question.Line - 1).at(question.Box - 1);
    const CharBox& box = State.Lines.Line(question.Line).Box(question.Box);
    // Stored texts exist only for a unit within range, so this index holds. Empty text with glyph
    // pixels in the frame means that the glyph was named elsewhere.
    if (answer.Text.empty() && !GlyphPixelsIn(Title.Subtitles[unit - 1], box, at_).empty())
        ++Pieces;
    answer.Italic = answer.Italic && MarkItalics;
    return answer;
}

} // namespace pelkin::corpus
