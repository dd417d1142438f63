#include "ocr/Segmentation.h"

#include "imaging/FloodFill.h"
#include "imaging/TextColor.h"
#include "matrix/CharMatrix.h"
#include "ocr/MarkColors.h"
#include "ocr/Spacing.h"
#include "ocr/TextLines.h"

#include <algorithm>
#include <cstdlib>
#include <optional>
#include <tuple>
#include <vector>

namespace pelkin {

namespace {

struct CharStart {
    int Left;
    int Marked; // The character goes on at least to this column: its blob's parts joined by the edge grey.
};

struct CharEnd {
    int Right;
    int Resume; // The column from which the next character of the line is sought.
};

// Whether upper and lower stand as the two dots of a colon (or a semicolon's dot and comma) in a line whose letters
// mostly fill the rows of core: upper wholly above lower and within the letters' rows, as wide as lower give or
// take a pixel, no taller than it by more than a pixel and no flatter than a dot (a hyphen is), and lower on the
// baseline.
bool DotOverDot(const TextBlob& upper, const TextBlob& lower, TextLineSpan core)
{
    const int upperWidth = upper.Right - upper.Left + 1;
    const int lowerWidth = lower.Right - lower.Left + 1;
    return upper.Bottom < lower.Top && upper.Top >= core.Top - 1 && lower.Bottom >= core.Bottom - 1
        && std::abs(upperWidth - lowerWidth) <= 1 && upper.Height() <= lower.Height() + 1
        && upperWidth <= upper.Height() + 1;
}

// One segmentation: the picture with its text colour and settings, and the flood-fill stack that every fill of
// this picture reuses.
class Segmenter {
public:
    Segmenter(Picture& picture, Rgb textColor, const OcrSettings& settings, std::optional<uint8_t> background)
        : picture_(picture)
        , text_(textColor)
        , settings_(settings)
        , background_(background)
        , backgroundGrey_(GreyOfCode(background ? *background : BorderGrey(picture)))
        , width_(std::min(picture.Width(), MaxSegmentedWidth))
        , height_(std::min(picture.Height(), MaxSegmentedHeight))
    {
    }

    void CutLines(LineTable& table);
    // Whether any mark took its grey.
    bool ShapeLoneMarks(LineTable& table);
    // Whether any sign was joined.
    bool JoinPerCentSigns(LineTable& table);

private:
    void CutRowBlocks(LineTable& table);
    void CutTextLines(LineTable& table);
    void ParkOtherLines(int line);
    void UnparkOtherLines();
    Rgb Pixel(int x, int y) const { return picture_.Row(y)[x]; }
    void Fill(int x, int y, Rgb from, Rgb to) { FloodFill(picture_, x, y, from, to, stack_); }

    bool RowHolds(int y, int x0, int x1, Rgb c) const;
    std::optional<int> FindFirstRow(int y0, int y1, int x0, int x1, Rgb c) const;
    int FindBlockEnd(int y0, int y1, int x0, int x1, int gap, Rgb c) const;
    uint16_t CutChars(int top, int bottom, int topRow, std::optional<TextLineSpan> core, LineBoxes& line);
    std::optional<CharStart> FindCharStart(int x0, int top, int bottom, Rgb m);
    CharEnd FindCharEnd(CharStart start, int top, int bottom, Rgb m);
    void MarkBlob(int32_t label, Rgb m);
    // A rectangle of the picture, its edges included.
    struct PixelRect {
        int Left;
        int Top;
        int Right;
        int Bottom;
    };
    int ShapeMarksByGrey(int left, int right, int top, int bottom, Rgb m);
    static bool ThinMark(const TextBlob& blob);
    std::vector<int32_t> ThinMarksOnly(const CharBox& box, Rgb m) const;
    PixelRect PaintOwnGrey(int32_t label, PixelRect area, Rgb m);
    int TakeLetterOfMark(int32_t label, int top, int bottom, Rgb m);
    std::optional<int32_t> DotTwin(int32_t label) const;
    bool DotOfNextLetter(int32_t label, int bottom, Rgb m) const;
    bool ColonDots(const TextBlob& a, const TextBlob& b) const;
    bool JoinsDiagonally(int x, int y, int top, int bottom, Rgb m) const;
    bool MergeWithPrevious(LineBoxes& line, int k, std::optional<TextLineSpan> core);
    bool PartUnderStroke(const CharBox& prev, const CharBox& cur, int k, TextLineSpan core) const;
    bool StemUnderMark(const CharBox& prev, const CharBox& cur, int k, TextLineSpan core) const;
    bool UprightStem(const CharBox& cur, int k, TextLineSpan core) const;
    bool DotUnderDot(const CharBox& prev, const CharBox& cur, int k, TextLineSpan core) const;
    bool JoinDoubledMark(LineBoxes& line, int k, TextLineSpan core);
    bool JoinRingsOfStroke(LineBoxes& line, int k);
    bool TooSmall(PixelRect box, std::optional<TextLineSpan> core) const;
    bool StopInOutline(PixelRect box, std::optional<TextLineSpan> core) const;
    template <typename Test> bool RingHolds(PixelRect ring, Test test) const;

    Picture& picture_;
    const Rgb text_;
    const OcrSettings& settings_;
    const std::optional<uint8_t> background_;
    const Rgb backgroundGrey_;
    const int width_;
    const int height_;
    std::vector<FillSeed> stack_;
    TextLayout layout_;
    struct ParkedPixel {
        int X;
        int Y;
        Rgb Colour;
    };
    std::vector<ParkedPixel> parked_;
};

// The Top of a box whose first row is y, counted from row topRow: what stands higher (the accent of a capital
// over a line's letters) counts from the box's own top.
uint8_t TopBelow(int y, int topRow)
{
    return static_cast<uint8_t>(std::clamp(y - topRow, 0, GlyphSize - 1));
}

// The colour that hides the pixels of other lines while a line is cut: neither a grey nor a mark.
constexpr Rgb ParkedColour = RgbOf(0, 0, 253);

void Segmenter::CutLines(LineTable& table)
{
    if (settings_.AutoInterLine)
        CutTextLines(table);
    else
        CutRowBlocks(table);
}

// Every line found is cut, however tall: a subpicture with text always gives lines.
void Segmenter::CutTextLines(LineTable& table)
{
    FindTextLines(picture_, text_, width_, height_, layout_, background_);
    const int count = std::min<int>(static_cast<int>(layout_.Lines.size()), MaxLines);
    for (int i = 0; i < count; ++i) {
        const TextLineSpan& span = layout_.Lines[i];
        ParkOtherLines(i);
        LineBoxes& line = table.Line(i + 1);
        line.BoxCount = CutChars(span.Top, span.Bottom, layout_.BodyTops[i], layout_.Cores[i], line);
        UnparkOtherLines();
    }
    table.LineCount = static_cast<uint8_t>(count);
}

// Hides the pixels of the other lines that stand in the rows of this one, so that its cut sees only its own.
void Segmenter::ParkOtherLines(int line)
{
    const TextLineSpan& span = layout_.Lines[line];
    bool shared = false;
    for (std::size_t i = 0; i < layout_.Lines.size(); ++i)
        shared |= static_cast<int>(i) != line && layout_.Lines[i].Top <= span.Bottom
            && layout_.Lines[i].Bottom >= span.Top;
    if (!shared)
        return;
    for (int y = span.Top; y <= span.Bottom; ++y) {
        Rgb* row = picture_.Row(y);
        for (int x = 0; x < width_; ++x) {
            const int32_t label = layout_.Label(x, y);
            if (label >= 0 && layout_.Blobs[label].Line != line) {
                parked_.push_back({x, y, row[x]});
                row[x] = ParkedColour;
            }
        }
    }
}

void Segmenter::UnparkOtherLines()
{
    for (const ParkedPixel& p : parked_)
        picture_.Set(p.X, p.Y, p.Colour);
    parked_.clear();
}

void Segmenter::CutRowBlocks(LineTable& table)
{
    int lines = 0;
    int r = 0;
    while (r < height_) {
        const std::optional<int> top = FindFirstRow(r, height_ - 1, 0, width_ - 1, text_);
        if (!top)
            break;
        int bottom = FindBlockEnd(*top, height_ - 1, 0, width_ - 1, settings_.LineMinHeight, text_);
        // Blocks with fewer than MinInterLine empty rows between them are one line.
        std::optional<int> next = FindFirstRow(bottom + 1, height_ - 1, 0, width_ - 1, text_);
        while (next && *next - bottom - 1 < settings_.MinInterLine) {
            bottom = FindBlockEnd(*next, height_ - 1, 0, width_ - 1, settings_.LineMinHeight, text_);
            next = FindFirstRow(bottom + 1, height_ - 1, 0, width_ - 1, text_);
        }
        r = bottom + 1;
        if (bottom - *top + 1 > settings_.LineMaxHeight)
            continue; // No text line: passed over, its pixels left as they are.
        ++lines;
        LineBoxes& line = table.Line(lines);
        line.BoxCount = CutChars(*top, bottom, *top, std::nullopt, line);
        if (lines == MaxLines)
            break;
    }
    table.LineCount = static_cast<uint8_t>(lines);
}

bool Segmenter::RowHolds(int y, int x0, int x1, Rgb c) const
{
    const Rgb* row = picture_.Row(y);
    return std::find(row + x0, row + x1 + 1, c) != row + x1 + 1;
}

std::optional<int> Segmenter::FindFirstRow(int y0, int y1, int x0, int x1, Rgb c) const
{
    for (int y = y0; y <= y1; ++y) {
        if (RowHolds(y, x0, x1, c))
            return y;
    }
    return std::nullopt;
}

int Segmenter::FindBlockEnd(int y0, int y1, int x0, int x1, int gap, Rgb c) const
{
    int last = height_ - 1;
    for (int y = y0; y <= y1; ++y) {
        if (RowHolds(y, x0, x1, c))
            last = y;
        else if (y - y0 >= gap)
            break;
    }
    return last;
}

// A box's Top counts from row topRow. With the rows that most of the line's letters fill (core), a mark drawn
// twice is one character.
uint16_t Segmenter::CutChars(int top, int bottom, int topRow, std::optional<TextLineSpan> core, LineBoxes& line)
{
    int k = 0;
    int x = 0;
    // The line stops at MaxBoxesPerLine boxes, which only pictures of many tiny specks reach.
    while (x < width_ && k < MaxBoxesPerLine) {
        const Rgb m = MarkColors[k % 2];
        const std::optional<CharStart> start = FindCharStart(x, top, bottom, m);
        if (!start)
            break;
        const int left = start->Left;
        CharEnd end = FindCharEnd(*start, top, bottom, m);
        if (core)
            end.Right = std::max(end.Right, ShapeMarksByGrey(left, end.Right, top, bottom, m));
        // The seed of the character lies in column left, so a row holding m exists.
        const int charTop = *FindFirstRow(top, bottom, left, end.Right, m);
        const int charBottom = FindBlockEnd(charTop, bottom, left, end.Right, bottom - charTop + 1, m);
        x = end.Resume;
        // A character too small is dropped and its pixels keep m, the mark of the next character.
        if (!TooSmall({left, charTop, end.Right, charBottom}, core)) {
            ++k;
            line.Box(k) = CharBox {static_cast<uint16_t>(left), static_cast<uint16_t>(charTop),
                static_cast<uint16_t>(end.Right - left + 1), static_cast<uint16_t>(charBottom - charTop + 1),
                TopBelow(charTop, topRow)};
            if (k > 1 && (MergeWithPrevious(line, k, core) || (core && JoinDoubledMark(line, k, *core))))
                --k;
        }
    }
    return static_cast<uint16_t>(k);
}

std::optional<CharStart> Segmenter::FindCharStart(int x0, int top, int bottom, Rgb m)
{
    // Each column from the bottom up: the blob with the lowest text pixel of the first column seeds the character.
    for (int x = x0; x < width_; ++x) {
        for (int y = bottom; y >= top; --y) {
            if (Pixel(x, y) != text_)
                continue;
            if (!settings_.AutoInterLine) {
                Fill(x, y, text_, m);
                return CharStart {x, x};
            }
            const int32_t label = layout_.Label(x, y);
            MarkBlob(label, m);
            return CharStart {x, TakeLetterOfMark(label, top, bottom, m)};
        }
    }
    return std::nullopt;
}

CharEnd Segmenter::FindCharEnd(CharStart start, int top, int bottom, Rgb m)
{
    const int left = start.Left;
    bool first = true;
    CharEnd end {left, width_};
    for (int x = left; x < width_; ++x) {
        bool found = false;
        for (int y = bottom; y >= top; --y) {
            const Rgb pixel = Pixel(x, y);
            if (pixel == m) {
                found = true;
            } else if (pixel == text_) {
                // Text above a part of the character in this column (a dot, an accent) joins it, and with
                // DetachedChar so does text touching it diagonally from the previous column.
                const bool joins = found || (settings_.DetachedChar && JoinsDiagonally(x, y, top, bottom, m));
                if (joins && !(settings_.AutoInterLine && DotOfNextLetter(layout_.Label(x, y), bottom, m))) {
                    Fill(x, y, text_, m);
                    found = true;
                } else if (first) {
                    end.Resume = x;
                    first = false;
                }
            }
        }
        if (found) {
            end.Right = x;
        } else if (x - left >= settings_.CharMinWidth && x > start.Marked) {
            if (first)
                end.Resume = x;
            return end;
        }
    }
    return end; // Resume stays at the width when no other character was met.
}

// With lines found from the letters' shapes, only a speck small both ways is dropped: the thin stroke of a small
// font's l or apostrophe and the one-row hyphen are characters. Nor is a lone speck in a ring of outline dropped:
// where the anti-aliasing lies outside the outline, a small full stop is a single pixel of fill, and noise has no
// such ring.
bool Segmenter::TooSmall(PixelRect box, std::optional<TextLineSpan> core) const
{
    const bool narrow = box.Right - box.Left + 1 < settings_.CharMinWidth;
    const bool low = box.Bottom - box.Top + 1 < settings_.CharMinHeight;
    return settings_.AutoInterLine ? narrow && low && !StopInOutline(box, core) : narrow || low;
}

// Whether the box stands on the baseline of the line whose letters fill the rows of core, enclosed by a grey that
// is neither the text nor the background, with no other text in the ring beyond: a piece of a stroke whose fill
// broke has more of the stroke within two pixels.
bool Segmenter::StopInOutline(PixelRect box, std::optional<TextLineSpan> core) const
{
    if (!core || std::abs(box.Bottom - core->Bottom) > 1)
        return false;
    if (box.Left < 2 || box.Top < 2 || box.Right + 2 >= width_ || box.Bottom + 2 >= height_)
        return false;
    const auto isGrey = [&](int x, int y) { return Pixel(x, y) == GreyOfCode(CodeOfGrey(Pixel(x, y))); };
    const auto outline
        = [&](int x, int y) { return isGrey(x, y) && Pixel(x, y) != text_ && Pixel(x, y) != backgroundGrey_; };
    const auto noText = [&](int x, int y) { return isGrey(x, y) && Pixel(x, y) != text_; };
    return RingHolds({box.Left - 1, box.Top - 1, box.Right + 1, box.Bottom + 1}, outline)
        && RingHolds({box.Left - 2, box.Top - 2, box.Right + 2, box.Bottom + 2}, noText);
}

// Whether every pixel on the edge of the rectangle passes the test.
template <typename Test> bool Segmenter::RingHolds(PixelRect ring, Test test) const
{
    for (int x = ring.Left; x <= ring.Right; ++x)
        if (!test(x, ring.Top) || !test(x, ring.Bottom))
            return false;
    for (int y = ring.Top + 1; y < ring.Bottom; ++y)
        if (!test(ring.Left, y) || !test(ring.Right, y))
            return false;
    return true;
}

// All the text pixels of a blob, which the edge grey may have joined from parts that touch no other.
void Segmenter::MarkBlob(int32_t label, Rgb m)
{
    const TextBlob& blob = layout_.Blobs[label];
    for (int y = blob.Top; y <= blob.Bottom; ++y) {
        Rgb* row = picture_.Row(y);
        for (int x = blob.Left; x <= blob.Right; ++x)
            if (row[x] == text_ && layout_.Label(x, y) == label)
                row[x] = m;
    }
}

// The marks of a letter (an accent, the dot of an i) drawn in a single row or column of fill, as a small face
// draws them, take their own edge grey into the character: such fill cannot show which way a mark leans (the fill
// of a grave and of an acute can be the same pixel), only the grey beside it does. Of the character marked m in
// columns left to right, and only where it holds a body; the rightmost column painted.
int Segmenter::ShapeMarksByGrey(int left, int right, int top, int bottom, Rgb m)
{
    if (!layout_.EdgeGrey)
        return right;
    std::vector<int32_t> marks;
    bool body = false;
    for (int y = top; y <= bottom; ++y) {
        for (int x = left; x <= right; ++x) {
            const int32_t label = Pixel(x, y) == m ? layout_.Label(x, y) : -1;
            if (label < 0)
                continue;
            const TextBlob& blob = layout_.Blobs[label];
            body |= !blob.Mark;
            if (ThinMark(blob) && std::find(marks.begin(), marks.end(), label) == marks.end())
                marks.push_back(label);
        }
    }
    if (body)
        for (const int32_t label : marks)
            right = std::max(right, PaintOwnGrey(label, {left, top, width_ - 1, bottom}, m).Right);
    return right;
}

// A mark whose fill is a single row or column.
bool Segmenter::ThinMark(const TextBlob& blob)
{
    return blob.Mark && (blob.Left == blob.Right || blob.Top == blob.Bottom);
}

// A box that holds nothing but thin marks (a full stop, a comma, an apostrophe, the two of a colon or a semicolon,
// as a small face draws them) takes those marks' own edge grey too, once the spaces are decided on the fill: below
// the line's rows as well, as the tail of a comma may be grey alone. The box grows to the grey; it never reaches
// above its line.
bool Segmenter::ShapeLoneMarks(LineTable& table)
{
    bool shaped = false;
    if (!layout_.EdgeGrey)
        return shaped;
    for (int line = 1; line <= table.LineCount; ++line) {
        const int lineTop = layout_.Lines[static_cast<std::size_t>(line) - 1].Top;
        LineBoxes& boxes = table.Line(line);
        for (int k = 1; k <= boxes.BoxCount; ++k) {
            CharBox& box = boxes.Box(k);
            PixelRect painted {width_, height_, -1, -1};
            for (const int32_t mark : ThinMarksOnly(box, MarkOfBox(k))) {
                const PixelRect own = PaintOwnGrey(mark, {0, lineTop, width_ - 1, height_ - 1}, MarkOfBox(k));
                if (own.Right >= 0)
                    painted = {std::min(painted.Left, own.Left), std::min(painted.Top, own.Top),
                        std::max(painted.Right, own.Right), std::max(painted.Bottom, own.Bottom)};
            }
            if (painted.Right < 0)
                continue;
            shaped = true;
            const int left = std::min<int>(box.X, painted.Left);
            const int top = std::min<int>(box.Y, painted.Top);
            const int right = std::max(box.X + box.Width - 1, painted.Right);
            const int bottom = std::max(box.Y + box.Height - 1, painted.Bottom);
            box.Top = TopBelow(top, layout_.BodyTops[static_cast<std::size_t>(line) - 1]);
            box.X = static_cast<uint16_t>(left);
            box.Y = static_cast<uint16_t>(top);
            box.Width = static_cast<uint16_t>(right - left + 1);
            box.Height = static_cast<uint16_t>(bottom - top + 1);
        }
    }
    return shaped;
}

// The thin marks that the box's pixels of mark m belong to, if they all belong to thin marks; none otherwise.
std::vector<int32_t> Segmenter::ThinMarksOnly(const CharBox& box, Rgb m) const
{
    std::vector<int32_t> marks;
    for (int y = box.Y; y < box.Y + box.Height; ++y) {
        for (int x = box.X; x < box.X + box.Width; ++x) {
            const int32_t label = Pixel(x, y) == m ? layout_.Label(x, y) : -1;
            if (label < 0 || std::find(marks.begin(), marks.end(), label) != marks.end())
                continue;
            if (!ThinMark(layout_.Blobs[label]))
                return {};
            marks.push_back(label);
        }
    }
    return marks;
}

// Paints in m the pixels of the edge grey that touch the blob and no other text, within the area; the rectangle
// painted, Right -1 when none.
Segmenter::PixelRect Segmenter::PaintOwnGrey(int32_t label, PixelRect area, Rgb m)
{
    const TextBlob& blob = layout_.Blobs[label];
    // Whether the labels of the pixels around x, y are only this blob's (touching it) or another's.
    const auto around = [&](int x, int y, bool other) {
        for (int ny = std::max(0, y - 1); ny <= std::min(height_ - 1, y + 1); ++ny)
            for (int nx = std::max(0, x - 1); nx <= std::min(width_ - 1, x + 1); ++nx)
                if (const int32_t near = layout_.Label(nx, ny); near >= 0 && (near != label) == other)
                    return true;
        return false;
    };
    PixelRect painted {width_, height_, -1, -1};
    for (int y = std::max(area.Top, blob.Top - 1); y <= std::min(area.Bottom, blob.Bottom + 1); ++y) {
        for (int x = std::max(area.Left, blob.Left - 1); x <= std::min(area.Right, blob.Right + 1); ++x) {
            if (Pixel(x, y) == *layout_.EdgeGrey && around(x, y, false) && !around(x, y, true)) {
                picture_.Set(x, y, m);
                painted = {std::min(painted.Left, x), std::min(painted.Top, y), std::max(painted.Right, x),
                    std::max(painted.Bottom, y)};
            }
        }
    }
    return painted;
}

// A mark met before its letter (the left dot of an ï, a circumflex wider than its i, the dot under a leaning !)
// takes the letter with it: the bodies of its line not cut yet that stand straight below it, or straight above
// it give or take a column, as a slanted stroke stands over its dot. So does one dot of a leaning colon take the
// other. They are sought among the line's text pixels in those columns. The rightmost column of what is marked.
int Segmenter::TakeLetterOfMark(int32_t label, int top, int bottom, Rgb m)
{
    TextBlob mark = layout_.Blobs[label];
    if (!mark.Mark)
        return mark.Right;
    // The two dots of a diaeresis are one mark, over the letter under their middle.
    int right = mark.Right;
    if (const std::optional<int32_t> twin = DotTwin(label)) {
        MarkBlob(*twin, m);
        right = layout_.Blobs[*twin].Right;
        const int span = mark.Left + right;
        mark.Left = span / 2;
        mark.Right = (span + 1) / 2;
    }
    for (int x = std::max(0, mark.Left - 1); x <= std::min(width_ - 1, mark.Right + 1); ++x) {
        for (int y = top; y <= bottom; ++y) {
            if (Pixel(x, y) != text_)
                continue;
            const int32_t other = layout_.Label(x, y);
            const TextBlob& body = layout_.Blobs[other];
            if (other == label || body.Line != mark.Line || (body.Mark && !ColonDots(mark, body)))
                continue;
            const bool below = body.Top > mark.Bottom && x >= mark.Left && x <= mark.Right;
            const bool above = body.Bottom < mark.Top;
            if (below || above) {
                MarkBlob(other, m);
                right = std::max(right, body.Right);
            }
        }
    }
    return right;
}

// The dot that stands with the dot (label) as the right one of a diaeresis over the stem of an i: a mark of the same
// size in the same rows, less than two of its widths to the right, both wholly above their line's letters, and the
// first ink under their middle of a stem between their outer edges, no wider than the gap between them and a pixel
// on each side. A dot is no taller than wide, give or take a pixel (the ticks of a quote are taller); an acute and a
// circumflex over the letters of "éâ" stand over wider bodies, and the dots of a ü over its own.
std::optional<int32_t> Segmenter::DotTwin(int32_t label) const
{
    const TextBlob& dot = layout_.Blobs[label];
    const int width = dot.Right - dot.Left + 1;
    const TextLineSpan core = layout_.Cores[dot.Line];
    if (dot.Bottom >= core.Top || std::abs(width - dot.Height()) > 1)
        return std::nullopt;
    std::optional<int32_t> twin;
    for (int x = dot.Right + 1; !twin && x <= std::min(width_ - 1, dot.Right + 2 * width); ++x) {
        for (int y = dot.Top; !twin && y <= dot.Bottom; ++y) {
            if (const int32_t other = layout_.Label(x, y); other >= 0 && other != label)
                twin = other;
        }
    }
    if (!twin)
        return std::nullopt;
    const TextBlob& right = layout_.Blobs[*twin];
    if (!right.Mark || right.Line != dot.Line || std::abs(right.Top - dot.Top) > 1
        || std::abs(right.Height() - dot.Height()) > 1 || std::abs(right.Right - right.Left + 1 - width) > 1
        || right.Bottom >= core.Top)
        return std::nullopt;
    const int span = dot.Left + right.Right;
    for (int y = std::max(dot.Bottom, right.Bottom) + 1; y <= core.Bottom; ++y) {
        for (int x = span / 2; x <= (span + 1) / 2; ++x) {
            const int32_t below = layout_.Label(x, y);
            if (below < 0)
                continue;
            const TextBlob& stem = layout_.Blobs[below];
            const int gap = right.Left - dot.Right - 1;
            if (stem.Line != dot.Line || stem.Left < dot.Left || stem.Right > right.Right
                || stem.Right - stem.Left + 1 > gap + 2)
                return std::nullopt;
            return twin;
        }
    }
    return std::nullopt;
}

// Whether the dot (label) over the character being cut (mark m) is the left dot of a diaeresis over the stem of an
// i not cut yet (an ï beside an a), which takes both dots.
bool Segmenter::DotOfNextLetter(int32_t label, int bottom, Rgb m) const
{
    if (label < 0 || !layout_.Blobs[label].Mark)
        return false;
    const std::optional<int32_t> twin = DotTwin(label);
    if (!twin)
        return false;
    const TextBlob& left = layout_.Blobs[label];
    const int span = left.Left + layout_.Blobs[*twin].Right;
    for (int y = left.Bottom + 1; y <= bottom; ++y) {
        for (int x = span / 2; x <= (span + 1) / 2; ++x) {
            if (const Rgb pixel = Pixel(x, y); pixel == m || pixel == text_)
                return pixel == text_;
        }
    }
    return false;
}

// Whether two marks are the dots of a colon (or a semicolon's dot and comma), which a leaning colon draws a
// column or more apart. Quotes and accents stand above the letters.
bool Segmenter::ColonDots(const TextBlob& a, const TextBlob& b) const
{
    const bool aAbove = a.Bottom < b.Top;
    return DotOverDot(aAbove ? a : b, aAbove ? b : a, layout_.Cores[a.Line]);
}

bool Segmenter::JoinsDiagonally(int x, int y, int top, int bottom, Rgb m) const
{
    if (x == 0)
        return false;
    return (y > top && Pixel(x - 1, y - 1) == m) || (y < bottom && Pixel(x - 1, y + 1) == m);
}

// With the rows that most of the line's letters fill (core), a part under the previous character's stroke joins it
// though that character reaches lower than the part (the dot of a ? touching the letter before).
bool Segmenter::MergeWithPrevious(LineBoxes& line, int k, std::optional<TextLineSpan> core)
{
    CharBox& prev = line.Box(k - 1);
    const CharBox& cur = line.Box(k);
    const int prevRight = prev.X + prev.Width - 1;
    const int curRight = cur.X + cur.Width - 1;
    const int prevBottom = prev.Y + prev.Height - 1;
    const int curBottom = cur.Y + cur.Height - 1;
    const Rgb curMark = MarkOfBox(k);
    const Rgb prevMark = MarkOfBox(k - 1);
    // A leaning stem may reach a column past its dot.
    const bool stem = core && StemUnderMark(prev, cur, k, *core);
    if (!stem
        && (prevRight < curRight
            || (cur.Y <= prevBottom
                && !(core && (PartUnderStroke(prev, cur, k, *core) || DotUnderDot(prev, cur, k, *core))))))
        return false;
    // Only the first region of cur's mark, met row by row from the top, takes prev's mark.
    for (int y = cur.Y; y <= curBottom; ++y) {
        const Rgb* row = picture_.Row(y);
        const Rgb* hit = std::find(row + cur.X, row + curRight + 1, curMark);
        if (hit != row + curRight + 1) {
            Fill(static_cast<int>(hit - row), y, curMark, prevMark);
            break;
        }
    }
    prev.Width = static_cast<uint16_t>(std::max(prevRight, curRight) - prev.X + 1);
    prev.Height = static_cast<uint16_t>(std::max(prevBottom, curBottom) - prev.Y + 1);
    return true;
}

// Whether the box k, in the columns of box k - 1 (prev) but not below all of it, is a part of prev's character:
// under prev's ink in each of its columns, where in one of them prev's stroke comes down below the middle of the
// line's letters (core). So the dot of a ? or a ! stays with its stroke when the letter before touches it and
// reaches lower, and so does the cut end of a g's tail. The arm of an r or the hook of an f over a full stop
// stands higher.
bool Segmenter::PartUnderStroke(const CharBox& prev, const CharBox& cur, int k, TextLineSpan core) const
{
    const Rgb prevMark = MarkOfBox(k - 1);
    bool stroke = false;
    for (int x = cur.X; x < cur.X + cur.Width; ++x) {
        int lowest = -1;
        for (int y = prev.Y; y < std::max(prev.Y + prev.Height, cur.Y + cur.Height); ++y) {
            if (Pixel(x, y) != prevMark)
                continue;
            if (y >= cur.Y)
                return false;
            lowest = y;
        }
        if (lowest < 0)
            return false;
        stroke = stroke || 2 * lowest > core.Top + core.Bottom;
    }
    return stroke;
}

// Whether the box k is the stem of an i (or ï, î, j) whose dot or accent the letter before (box k - 1, prev)
// touches, so that prev holds it: a stroke narrower than a third of the letters' rows (core) that starts at their
// top, and over the ink of its top row, in each of those columns, ink of prev that stands wholly above those rows, as
// a mark does. The arm of an r or an f's crossbar stands in the letters' top row, and an l or a t rises higher.
bool Segmenter::StemUnderMark(const CharBox& prev, const CharBox& cur, int k, TextLineSpan core) const
{
    const int rows = core.Bottom - core.Top + 1;
    if (std::abs(cur.Y - core.Top) > 1 || (3 * cur.Width > rows && !UprightStem(cur, k, core)))
        return false;
    const Rgb prevMark = MarkOfBox(k - 1);
    for (int x = cur.X; x < cur.X + cur.Width; ++x) {
        if (Pixel(x, cur.Y) != MarkOfBox(k))
            continue;
        bool over = false;
        for (int y = prev.Y; y < prev.Y + prev.Height; ++y) {
            if (Pixel(x, y) != prevMark)
                continue;
            if (y >= core.Top)
                return false;
            over = true;
        }
        if (!over)
            return false;
    }
    return true;
}

// Whether the box k is an upright stem narrower than a third of the letters' rows (core) whose feet make it wider,
// alike on both sides give or take a pixel (a serif face's i): its ink is one run in the same columns a quarter of
// the letters down and a quarter up. The arm of an r or the second stem of an n stands out on one side only.
bool Segmenter::UprightStem(const CharBox& cur, int k, TextLineSpan core) const
{
    const int rows = core.Bottom - core.Top + 1;
    const Rgb mark = MarkOfBox(k);
    const auto inkOf = [&](int y) {
        const Rgb* row = picture_.Row(y) + cur.X;
        const Rgb* first = std::find(row, row + cur.Width, mark);
        const Rgb* end = std::find_if(first, row + cur.Width, [&](Rgb pixel) { return pixel != mark; });
        const bool alone = std::find(end, row + cur.Width, mark) == row + cur.Width;
        return std::tuple {first - row, end - first, alone};
    };
    const auto upper = inkOf(core.Top + rows / 4);
    const auto [left, width, alone] = upper;
    const auto right = cur.Width - left - width;
    return upper == inkOf(core.Bottom - rows / 4) && alone && width > 0 && 3 * width <= rows
        && std::abs(left - right) <= 1;
}

// Whether the box k, in the columns of box k - 1 (prev), is the lower dot of a colon whose upper dot the letter
// before touches, so that prev holds the letter and the upper dot: a solid mark shorter than half the letters
// (core), and over it, in its columns, one part of prev that stands with it as the dots of a colon do. Cut out of a
// letter's ink, that part is held to more: a clear row above the mark, and no flatter than square, as the end of a
// stroke over a full stop (the arm of an r) is.
bool Segmenter::DotUnderDot(const CharBox& prev, const CharBox& cur, int k, TextLineSpan core) const
{
    const Rgb prevMark = MarkOfBox(k - 1);
    const int curRight = cur.X + cur.Width - 1;
    const int curBottom = cur.Y + cur.Height - 1;
    // The rectangle of prev's ink in the mark's columns, which must be one part above the mark.
    int left = curRight + 1;
    int right = -1;
    int top = -1;
    int bottom = -1;
    for (int y = prev.Y; y < prev.Y + prev.Height; ++y) {
        const Rgb* row = picture_.Row(y);
        const Rgb* first = std::find(row + cur.X, row + curRight + 1, prevMark);
        if (first == row + curRight + 1)
            continue;
        if (y >= cur.Y || (bottom >= 0 && bottom < y - 1))
            return false; // Beside the mark, or a second part above it.
        int last = curRight;
        while (row[last] != prevMark)
            --last;
        left = std::min(left, static_cast<int>(first - row));
        right = std::max(right, last);
        top = top < 0 ? y : top;
        bottom = y;
    }
    if (top < 0 || 2 * cur.Height >= core.Bottom - core.Top + 1 || bottom >= cur.Y - 1 || bottom - top < right - left
        || !DotOverDot({left, top, right, bottom}, {cur.X, cur.Y, curRight, curBottom}, core))
        return false;
    // A dot is solid: one run of ink along each of its rows (the ring of a per cent sign under its stroke is not).
    const Rgb curMark = MarkOfBox(k);
    for (int y = cur.Y; y <= curBottom; ++y) {
        const Rgb* row = picture_.Row(y);
        const Rgb* first = std::find(row + cur.X, row + curRight + 1, curMark);
        const Rgb* end = std::find_if(first, row + curRight + 1, [&](Rgb pixel) { return pixel != curMark; });
        if (std::find(end, row + curRight + 1, curMark) != row + curRight + 1)
            return false;
    }
    return true;
}

// A guillemet is a chevron drawn twice side by side: one character to a reader, though its halves stand apart.
// Two boxes of about one size and top, no farther apart than one of them is wide, shorter than the line's letters
// and ending above its baseline but below the middle of its letters (core: the rows that most of them fill), are
// such a mark. Quotes stand higher: the two strokes of a double quote are joined as text, once each is read.
bool Segmenter::JoinDoubledMark(LineBoxes& line, int k, TextLineSpan core)
{
    CharBox& prev = line.Box(k - 1);
    const CharBox& cur = line.Box(k);
    const auto near = [](int a, int b) { return std::abs(a - b) <= 1; };
    // A letter may fall short of the core by a row at its top or its bottom, as round and flat letters differ.
    const auto halfOfMark = [&](const CharBox& b) {
        const int bottom = b.Y + b.Height - 1;
        return bottom < core.Bottom && 2 * bottom > core.Top + core.Bottom && b.Height <= core.Bottom - core.Top - 1;
    };
    const int gap = cur.X - (prev.X + prev.Width);
    if (gap > std::min(prev.Width, cur.Width) || !near(prev.Width, cur.Width) || !near(prev.Height, cur.Height)
        || !near(prev.Y, cur.Y) || !halfOfMark(prev) || !halfOfMark(cur))
        return false;
    // The second half takes the first's mark: its own blobs, which begin within its columns.
    const Rgb curMark = MarkOfBox(k);
    const Rgb prevMark = MarkOfBox(k - 1);
    for (int y = cur.Y; y < cur.Y + cur.Height; ++y) {
        Rgb* row = picture_.Row(y);
        for (int x = cur.X; x < cur.X + cur.Width; ++x)
            if (row[x] == curMark && layout_.Blobs[layout_.Label(x, y)].Left >= cur.X)
                row[x] = prevMark;
    }
    const int bottom = std::max(prev.Y + prev.Height, cur.Y + cur.Height);
    if (cur.Y < prev.Y) {
        prev.Y = cur.Y;
        prev.Top = cur.Top;
    }
    prev.Height = static_cast<uint16_t>(bottom - prev.Y);
    prev.Width = static_cast<uint16_t>(cur.X + cur.Width - prev.X);
    return true;
}

// Gathers the ink of every box of the table: its mark's pixels in its rectangle, as runs along its rows.
void GatherInk(const Picture& marked, LineTable& table)
{
    for (int line = 1; line <= table.LineCount; ++line) {
        LineBoxes& boxes = table.Line(line);
        boxes.Ink.clear();
        boxes.InkStarts.clear();
        for (int j = 1; j <= boxes.BoxCount; ++j) {
            boxes.InkStarts.push_back(boxes.Ink.size());
            const CharBox& b = boxes.Box(j);
            const Rgb mark = MarkOfBox(j);
            const int right = std::min(b.X + b.Width, marked.Width());
            for (int y = b.Y; y < b.Y + b.Height && y < marked.Height(); ++y) {
                const Rgb* row = marked.Row(y);
                for (int x = b.X; x < right;) {
                    if (row[x] != mark) {
                        ++x;
                        continue;
                    }
                    const int start = x;
                    while (x < right && row[x] == mark)
                        ++x;
                    boxes.Ink.push_back({y, start, x});
                }
            }
        }
        boxes.InkStarts.push_back(boxes.Ink.size());
    }
}

// A per cent sign is a stroke with a ring on either side: three boxes to the cut, one character to a reader. They
// are joined once the spaces are decided, which take the gaps of the parts as they are, and the space after the
// sign is the one after its last ring. Removing two boxes keeps the marks of the boxes after them.
bool Segmenter::JoinPerCentSigns(LineTable& table)
{
    bool joined = false;
    for (int line = 1; line <= table.LineCount; ++line) {
        LineBoxes& boxes = table.Line(line);
        for (int k = 3; k <= boxes.BoxCount; ++k) {
            const bool spaceAfter = boxes.Box(k).SpaceAfter;
            if (!JoinRingsOfStroke(boxes, k))
                continue;
            boxes.Box(k - 2).SpaceAfter = spaceAfter;
            for (int j = k + 1; j <= boxes.BoxCount; ++j)
                boxes.Box(j - 2) = boxes.Box(j);
            boxes.BoxCount = static_cast<uint16_t>(boxes.BoxCount - 2);
            joined = true;
        }
    }
    return joined;
}

// Boxes k - 2 and k are the rings of a per cent sign around the stroke of box k - 1: they are joined into box k - 2.
bool Segmenter::JoinRingsOfStroke(LineBoxes& line, int k)
{
    CharBox& first = line.Box(k - 2);
    const CharBox& stroke = line.Box(k - 1);
    const CharBox& second = line.Box(k);
    const auto bottom = [](const CharBox& b) { return b.Y + b.Height - 1; };
    if (!RingsOfStroke(first, stroke, second))
        return false;
    // The stroke takes the rings' mark: its own blobs, which begin within its columns.
    const Rgb strokeMark = MarkOfBox(k - 1);
    const Rgb ringMark = MarkOfBox(k);
    for (int y = stroke.Y; y < stroke.Y + stroke.Height; ++y) {
        Rgb* row = picture_.Row(y);
        for (int x = stroke.X; x < stroke.X + stroke.Width; ++x)
            if (row[x] == strokeMark && layout_.Blobs[layout_.Label(x, y)].Left >= stroke.X)
                row[x] = ringMark;
    }
    const int top = std::min({first.Y, stroke.Y, second.Y});
    const int right = std::max({first.X + first.Width, stroke.X + stroke.Width, second.X + second.Width});
    const int end = std::max({bottom(first), bottom(stroke), bottom(second)}) + 1;
    if (top < first.Y)
        first.Top = static_cast<uint8_t>(std::max(0, first.Top - (first.Y - top)));
    first.Y = static_cast<uint16_t>(top);
    first.Width = static_cast<uint16_t>(right - first.X);
    first.Height = static_cast<uint16_t>(end - top);
    return true;
}

} // namespace

bool RingsOfStroke(const CharBox& first, const CharBox& stroke, const CharBox& second)
{
    const auto near = [](int a, int b) { return std::abs(a - b) <= 1; };
    const auto bottom = [](const CharBox& b) { return b.Y + b.Height - 1; };
    const auto ring = [&](const CharBox& b) {
        return 3 * b.Height <= 2 * stroke.Height && b.X <= stroke.X + stroke.Width - 1 && b.X + b.Width - 1 >= stroke.X;
    };
    return ring(first) && ring(second) && near(first.Width, second.Width) && near(first.Height, second.Height)
        && near(first.Y, stroke.Y) && near(bottom(second), bottom(stroke)) && second.X > first.X;
}

void SegmentPicture(Picture& picture, Rgb textColor, const OcrSettings& settings, RunGaps& run, LineTable& table,
    std::optional<uint8_t> background)
{
    Segmenter segmenter(picture, textColor, settings, background);
    segmenter.CutLines(table);
    GatherInk(picture, table);
    DecideSpaces(settings, run, table);
    if (settings.AutoInterLine) {
        // A per cent sign joined, or a mark that took its grey, has more ink.
        const bool joined = segmenter.JoinPerCentSigns(table);
        if (segmenter.ShapeLoneMarks(table) || joined)
            GatherInk(picture, table);
    }
}

} // namespace pelkin
