#include "ocr/TextLines.h"

#include "imaging/TextColor.h"
#include "ocr/Median.h"

#include <algorithm>
#include <array>
#include <cstdlib>
#include <limits>
#include <numeric>
#include <optional>
#include <utility>

namespace pelkin {

namespace {

int Root(std::vector<int32_t>& parent, int32_t i)
{
    while (parent[i] != i)
        i = parent[i] = parent[parent[i]];
    return i;
}

// Whether the grey of code encloses the text as an outline does: fewer than a tenth of the text pixels at the
// text's edge touch any other colour side by side (a one-pixel outline lets the background touch the text at a
// corner). An anti-alias grey covers only the part of the edge that the letters' curves and thin strokes cross,
// so the fill meets the outline or the background beside it too.
bool Encloses(const Picture& picture, Rgb text, int code, int width, int height)
{
    const Rgb grey = GreyOfCode(static_cast<unsigned>(code));
    int64_t edge = 0;
    int64_t beyond = 0;
    for (int y = 0; y < height; ++y) {
        const Rgb* row = picture.Row(y);
        for (int x = 0; x < width; ++x) {
            if (row[x] != text)
                continue;
            bool touchesGrey = false;
            bool touchesOther = false;
            const auto look = [&](Rgb pixel) {
                touchesGrey |= pixel == grey;
                touchesOther |= pixel != grey && pixel != text;
            };
            if (x > 0)
                look(row[x - 1]);
            if (x + 1 < width)
                look(row[x + 1]);
            if (y > 0)
                look(picture.Row(y - 1)[x]);
            if (y + 1 < height)
                look(picture.Row(y + 1)[x]);
            edge += touchesGrey || touchesOther;
            beyond += touchesOther;
        }
    }
    return 10 * beyond < edge;
}

// The anti-alias grey at the edge of the letters' fill, and the background it was told from.
struct EdgeColours {
    Rgb Grey;
    Rgb Background;
};

// What stands around the pixels of one row, each pixel with its eight neighbours: the text, the background, both
// or neither. Rows are entered from the top down; each is summed once, column by column with its two neighbours.
class Surroundings {
public:
    static constexpr uint8_t Text = 1;
    static constexpr uint8_t Background = 2;

    Surroundings(const Picture& picture, Rgb text, Rgb background, int width, int height)
        : picture_(picture)
        , text_(text)
        , background_(background)
        , width_(width)
        , height_(height)
    {
    }

    // Makes row y the row read: the rows before it were entered in order.
    void Enter(int y)
    {
        if (y == 0)
            Sum(0);
        if (y + 1 < height_)
            Sum(y + 1);
        y_ = y;
    }

    uint8_t At(int x) const
    {
        uint8_t around = beside_[Slot(y_)][static_cast<std::size_t>(x)];
        if (y_ > 0)
            around |= beside_[Slot(y_ - 1)][static_cast<std::size_t>(x)];
        if (y_ + 1 < height_)
            around |= beside_[Slot(y_ + 1)][static_cast<std::size_t>(x)];
        return around;
    }

private:
    static std::size_t Slot(int y) { return static_cast<std::size_t>(y % 3); }

    // What row y holds in each column and the two beside it.
    void Sum(int y)
    {
        std::vector<uint8_t>& beside = beside_[Slot(y)];
        beside.resize(static_cast<std::size_t>(width_));
        const Rgb* row = picture_.Row(y);
        const auto holds = [&](int x) -> uint8_t {
            return static_cast<uint8_t>((row[x] == text_ ? Text : 0) | (row[x] == background_ ? Background : 0));
        };
        uint8_t before = 0;
        uint8_t here = width_ > 0 ? holds(0) : 0;
        for (int x = 0; x < width_; ++x) {
            const uint8_t after = x + 1 < width_ ? holds(x + 1) : 0;
            beside[static_cast<std::size_t>(x)] = before | here | after;
            before = here;
            here = after;
        }
    }

    const Picture& picture_;
    const Rgb text_;
    const Rgb background_;
    const int width_;
    const int height_;
    int y_ = 0;
    std::array<std::vector<uint8_t>, 3> beside_; // Rows y - 1, y and y + 1, each in slot y mod 3.
};

// The anti-alias grey at the edge of thin letters' fill, where there is one: of the greys other than the text and
// the background, the one of whose pixels few touch the background without touching the text, more of them the
// text than the background (an outline or a shadow has a far side that touches no text), and that has at least a
// third as many pixels as the text: only strokes this thin break where the anti-aliasing turns a pixel grey,
// while the letters of a bold fill can stand one grey pixel apart. A thin outline that encloses the text is no
// such grey: where letters drawn close share it, it would join them.
std::optional<EdgeColours> EdgeGrey(
    const Picture& picture, Rgb text, int width, int height, std::optional<uint8_t> subPictureBackground)
{
    const auto codeOf = [](Rgb pixel) -> int {
        const unsigned code = CodeOfGrey(pixel);
        return pixel == GreyOfCode(code) ? static_cast<int>(code) : -1;
    };
    const std::array<int64_t, 4> pixels = CountGreyPixels(picture, width, height);
    // The picture is cut tight around the text, where an outline can outnumber the background, even at its edges
    // where a line of capitals reaches them all along.
    const int background = subPictureBackground
        ? *subPictureBackground
        : BorderGrey(picture, static_cast<uint8_t>(std::max_element(pixels.begin(), pixels.end()) - pixels.begin()));
    const int textCode = codeOf(text);
    const int64_t textPixels = textCode >= 0 ? pixels[textCode] : 0;
    std::array<bool, 4> candidate {};
    for (int code = 0; code < 4; ++code)
        candidate[code] = code != background && code != textCode && pixels[code] > 0 && 3 * pixels[code] >= textPixels;
    if (std::none_of(candidate.begin(), candidate.end(), [](bool c) { return c; }))
        return std::nullopt;
    std::array<int, 4> farFromText {};
    std::array<int, 4> nearBackground {};
    const Rgb backgroundGrey = GreyOfCode(static_cast<unsigned>(background));
    Surroundings surroundings(picture, text, backgroundGrey, width, height);
    for (int y = 0; y < height; ++y) {
        const Rgb* pixelRow = picture.Row(y);
        surroundings.Enter(y);
        for (int x = 0; x < width; ++x) {
            if (pixelRow[x] == backgroundGrey)
                continue;
            const int code = codeOf(pixelRow[x]);
            if (code < 0 || !candidate[code])
                continue;
            const uint8_t around = surroundings.At(x);
            const bool touchesText = (around & Surroundings::Text) != 0;
            const bool touchesBackground = (around & Surroundings::Background) != 0;
            nearBackground[code] += touchesBackground;
            // A grey is given up as soon as a tenth of its pixels touch the background and no text, as the far
            // side of an outline does. The anti-aliasing of a hairline that a light face draws in its grey alone
            // lies inside the outline, away from the fill: it touches neither.
            if (!touchesText && touchesBackground && 10 * ++farFromText[code] > pixels[code]) {
                candidate[code] = false;
                if (std::none_of(candidate.begin(), candidate.end(), [](bool c) { return c; }))
                    return std::nullopt;
            }
        }
    }
    // Of two greys that pass, the one touching the background least lies inside the other: a thin outline
    // beyond the anti-aliasing can pass too.
    int best = -1;
    for (int code = 0; code < 4; ++code) {
        if (!candidate[code] || pixels[code] - farFromText[code] <= nearBackground[code]
            || Encloses(picture, text, code, width, height))
            continue;
        if (best < 0 || nearBackground[code] * pixels[best] < nearBackground[best] * pixels[code])
            best = code;
    }
    if (best < 0)
        return std::nullopt;
    return EdgeColours {GreyOfCode(static_cast<unsigned>(best)), backgroundGrey};
}

void Unite(std::vector<int32_t>& parent, int32_t a, int32_t b)
{
    a = Root(parent, a);
    b = Root(parent, b);
    if (a != b)
        parent[std::max(a, b)] = std::min(a, b);
}

// Joins the text pixels around every pixel of the edge grey, and around two greys that together are the only ink
// of a thin stroke: two that meet only at a corner across the outline, the lower one on the left, where a stroke
// leaves a stem rising to the right (the shoulder of a small n, h or m); two side by side with the outline above
// both and below one, a stroke one grey thick along a row (the second arch of a small m); and two one above the
// other, a stroke running down (the arm of a w). Down a column and across such corners the join runs on from grey
// to grey, as far as the stroke goes grey (the tail of a small y). The greys of letters drawn close meet side by side
// along their sides, with more grey above and below, at a corner across the background, or where the left one reaches
// down to the next; letters of one line never stand one above the other.
void BridgeThroughGrey(const Picture& picture, EdgeColours colours, int width, int height, TextLayout& layout,
    std::vector<int32_t>& parent)
{
    const auto joinAround = [&](int x, int y, int32_t& first) {
        for (int ny = std::max(0, y - 1); ny <= std::min(height - 1, y + 1); ++ny) {
            for (int nx = std::max(0, x - 1); nx <= std::min(width - 1, x + 1); ++nx) {
                const int32_t label = layout.Label(nx, ny);
                if (label < 0)
                    continue;
                if (first < 0)
                    first = label;
                else
                    Unite(parent, first, label);
            }
        }
    };
    const auto outline = [&](int x, int y) {
        const Rgb pixel = picture.Row(y)[x];
        return pixel != colours.Grey && pixel != colours.Background && layout.Label(x, y) < 0;
    };
    // A stroke along a row leaves a stem going down from one of its ends (an arch, a bar): text two rows below
    // the end. A dot beside the end of an f's arm is no such stroke.
    const auto stemBelow
        = [&](int x, int y) { return x >= 0 && x < width && y + 2 < height && layout.Label(x, y + 2) >= 0; };
    // Per column, the text a grey of this row and of the next is joined to through the greys above it.
    std::vector<int32_t> carried(static_cast<std::size_t>(width), -1);
    std::vector<int32_t> carriedDown(static_cast<std::size_t>(width), -1);
    const auto carryDown = [&](int x, int32_t label) {
        if (carriedDown[x] < 0)
            carriedDown[x] = label;
        else
            Unite(parent, carriedDown[x], label);
    };
    for (int y = 0; y < height; ++y) {
        const Rgb* row = picture.Row(y);
        for (int x = 0; x < width; ++x) {
            if (row[x] != colours.Grey)
                continue;
            int32_t first = carried[x];
            joinAround(x, y, first);
            if (y + 1 == height)
                continue;
            const bool thinAlongRow = y > 0 && x + 1 < width && row[x + 1] == colours.Grey && outline(x, y - 1)
                && outline(x + 1, y - 1) && (outline(x, y + 1) || outline(x + 1, y + 1))
                && (stemBelow(x - 1, y) || stemBelow(x + 2, y));
            if (thinAlongRow)
                joinAround(x + 1, y, first);
            if (first < 0)
                continue;
            if (x > 0 && picture.Row(y + 1)[x - 1] == colours.Grey && outline(x - 1, y) && outline(x, y + 1))
                carryDown(x - 1, first);
            if (picture.Row(y + 1)[x] == colours.Grey)
                carryDown(x, first);
        }
        carried.swap(carriedDown);
        std::fill(carriedDown.begin(), carriedDown.end(), -1);
    }
}

// A run of text pixels along one row, columns X to End - 1, with its label before the blobs are numbered.
struct LabelledRun {
    int Y;
    int X;
    int End;
    int32_t Label;
};

// The runs of text pixels of the area, row by row, each labelled by union-find with the runs of the row above
// that it touches, 8-connected: a run touches those reaching from the column before it to the column after it.
std::vector<LabelledRun> LabelRuns(
    const Picture& picture, Rgb text, int width, int height, std::vector<int32_t>& parent)
{
    std::vector<LabelledRun> runs;
    std::size_t aboveBegin = 0;
    std::size_t aboveEnd = 0;
    for (int y = 0; y < height; ++y) {
        const Rgb* row = picture.Row(y);
        const std::size_t rowBegin = runs.size();
        std::size_t above = aboveBegin;
        for (int x = FirstPixelOf(row, 0, width, text); x < width; x = FirstPixelOf(row, x, width, text)) {
            int end = x + 1;
            while (end < width && row[end] == text)
                ++end;
            while (above < aboveEnd && runs[above].End < x)
                ++above;
            int32_t label = -1;
            for (std::size_t k = above; k < aboveEnd && runs[k].X <= end; ++k) {
                if (label < 0) {
                    label = Root(parent, runs[k].Label);
                    continue;
                }
                Unite(parent, label, runs[k].Label);
                label = Root(parent, label);
            }
            if (label < 0) {
                label = static_cast<int32_t>(parent.size());
                parent.push_back(label);
            }
            runs.push_back({y, x, end, label});
            x = end;
        }
        aboveBegin = rowBegin;
        aboveEnd = runs.size();
    }
    return runs;
}

// Union-find labelling over 8-connected pixels of colour text, run by run. A pixel of the edge grey joins the
// blobs it touches, so that a letter whose thin stroke came out grey stays one blob; two greys side by side, as
// between two letters, join nothing. Blobs are numbered in the order their first pixels come, row by row.
void LabelBlobs(
    const Picture& picture, Rgb text, std::optional<EdgeColours> edge, int width, int height, TextLayout& layout)
{
    layout.Width = width;
    layout.Labels.assign(static_cast<std::size_t>(width) * height, -1);
    layout.Blobs.clear();
    std::vector<int32_t> parent;
    const std::vector<LabelledRun> runs = LabelRuns(picture, text, width, height, parent);
    const auto pixels = [&](const LabelledRun& run) {
        return layout.Labels.begin() + static_cast<std::ptrdiff_t>(static_cast<std::size_t>(run.Y) * width + run.X);
    };
    if (edge) {
        for (const LabelledRun& run : runs)
            std::fill_n(pixels(run), run.End - run.X, run.Label);
        BridgeThroughGrey(picture, *edge, width, height, layout, parent);
    }
    std::vector<int32_t> blobOf(parent.size(), -1);
    for (const LabelledRun& run : runs) {
        const int32_t root = Root(parent, run.Label);
        if (blobOf[root] < 0) {
            blobOf[root] = static_cast<int32_t>(layout.Blobs.size());
            layout.Blobs.push_back({run.X, run.Y, run.End - 1, run.Y});
        }
        TextBlob& blob = layout.Blobs[blobOf[root]];
        blob.Left = std::min(blob.Left, run.X);
        blob.Right = std::max(blob.Right, run.End - 1);
        blob.Bottom = run.Y;
        std::fill_n(pixels(run), run.End - run.X, blobOf[root]);
    }
}

int Overlap(int top1, int bottom1, int top2, int bottom2)
{
    return std::min(bottom1, bottom2) - std::max(top1, top2) + 1;
}

// A blob at least this share of the tallest one's height is a letter's body and founds or joins a line by
// height; smaller ones (dots, accents, cedillas, punctuation) go to the line they belong to. So does a body that
// shares a few rows with a line but not half of its own, when it is under half the tallest or hangs from the line's
// baseline: a comma hanging below the baseline of a line with no descenders. The letters of the next line stand
// below that baseline, however tight the lines.
constexpr int BodyShareInTenths = 3;

// The line whose span shares at least half of the smaller height with the body, or -1.
int LineSharingRows(const TextBlob& body, const std::vector<TextLineSpan>& lines)
{
    int best = -1;
    int bestOverlap = 0;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        const int overlap = Overlap(body.Top, body.Bottom, lines[i].Top, lines[i].Bottom);
        const int smaller = std::min(body.Height(), lines[i].Bottom - lines[i].Top + 1);
        if (2 * overlap >= smaller && overlap > bestOverlap) {
            best = static_cast<int>(i);
            bestOverlap = overlap;
        }
    }
    return best;
}

bool SharesRows(const TextBlob& blob, const std::vector<TextLineSpan>& lines)
{
    return std::any_of(lines.begin(), lines.end(),
        [&](const TextLineSpan& line) { return Overlap(blob.Top, blob.Bottom, line.Top, line.Bottom) > 0; });
}

// Whether the blob hangs from a line: its top lies in the line's rows no lower than the line's baseline, the
// middle of the bottoms of the line's bodies (of two middles the higher: the tallest bodies come first, and half
// of them can be descenders), and it reaches below that baseline.
bool HangsFromBaseline(
    const TextBlob& blob, const std::vector<TextLineSpan>& lines, const std::vector<std::vector<int>>& bottoms)
{
    for (std::size_t i = 0; i < lines.size(); ++i) {
        if (blob.Top < lines[i].Top || blob.Top > lines[i].Bottom)
            continue;
        std::vector<int> line = bottoms[i];
        const auto middle = line.begin() + static_cast<std::ptrdiff_t>((line.size() - 1) / 2);
        std::nth_element(line.begin(), middle, line.end());
        if (blob.Top <= *middle && blob.Bottom > *middle)
            return true;
    }
    return false;
}

// The number of rows between two spans, 0 when they overlap.
int RowsApart(int top1, int bottom1, int top2, int bottom2)
{
    return std::max({0, top2 - bottom1 - 1, top1 - bottom2 - 1});
}

// The rows that most letters of a line fill: from the median top to the median bottom of its bodies, so that
// neither ascenders nor descenders widen it.
std::vector<TextLineSpan> LineCores(const std::vector<TextBlob>& blobs, std::size_t lineCount)
{
    std::vector<TextLineSpan> cores(lineCount);
    for (std::size_t line = 0; line < lineCount; ++line) {
        std::vector<int> tops;
        std::vector<int> bottoms;
        for (const TextBlob& blob : blobs) {
            if (blob.Line == static_cast<int>(line)) {
                tops.push_back(blob.Top);
                bottoms.push_back(blob.Bottom);
            }
        }
        std::sort(tops.begin(), tops.end());
        std::sort(bottoms.begin(), bottoms.end());
        cores[line] = {tops[tops.size() / 2], bottoms[bottoms.size() / 2]};
    }
    return cores;
}

// The rows between a small blob and the nearest pixel of a body in the small blob's columns give or take one, or
// nothing when the body has none there: the bowl of a q, not the descender beside the accent in its box, but the
// stems of a u under its circumflex. Above the small blob only the body's rows down to a row below its line's
// baseline count: no mark hangs from a descender, so the accent under a p's tail goes by the letter above the tail.
std::optional<int> RowsToBodyInColumns(const TextLayout& layout, int32_t body, const TextBlob& small)
{
    const TextBlob& box = layout.Blobs[body];
    const int lowestAbove = layout.Cores[static_cast<std::size_t>(box.Line)].Bottom + 1;
    std::optional<int> rows;
    for (int y = box.Top; y <= box.Bottom; ++y) {
        if (y > lowestAbove && y < small.Top)
            continue;
        for (int x = std::max(box.Left, small.Left - 1); x <= std::min(box.Right, small.Right + 1); ++x) {
            if (layout.Label(x, y) == body) {
                rows = std::min(
                    rows.value_or(std::numeric_limits<int>::max()), RowsApart(small.Top, small.Bottom, y, y));
                break;
            }
        }
    }
    return rows;
}

// The line of a small blob: the one whose core holds its middle row when only one does. Otherwise the line of
// the nearest body standing straight above or below it (an accent's letter, the c over a cedilla); a line with
// no such body counts one row farther than its core, and of two lines as near the lower wins, as accents and
// dots stand above their letters.
int LineOfSmallBlob(const TextLayout& layout, const std::vector<int32_t>& bodies, const TextBlob& small)
{
    const std::vector<TextLineSpan>& cores = layout.Cores;
    const int middle = (small.Top + small.Bottom) / 2;
    int holding = -1;
    int holders = 0;
    for (std::size_t i = 0; i < cores.size(); ++i) {
        if (middle >= cores[i].Top && middle <= cores[i].Bottom) {
            holding = static_cast<int>(i);
            ++holders;
        }
    }
    if (holders == 1)
        return holding;
    std::vector<int> rows(cores.size());
    for (std::size_t i = 0; i < cores.size(); ++i)
        rows[i] = RowsApart(small.Top, small.Bottom, cores[i].Top, cores[i].Bottom) + 1;
    for (const int32_t i : bodies) {
        const TextBlob& body = layout.Blobs[i];
        if (body.Right < small.Left || body.Left > small.Right)
            continue;
        if (const std::optional<int> apart = RowsToBodyInColumns(layout, i, small))
            rows[body.Line] = std::min(rows[body.Line], *apart);
    }
    int best = 0;
    for (std::size_t i = 1; i < rows.size(); ++i) {
        if (rows[i] <= rows[best])
            best = static_cast<int>(i);
    }
    return best;
}

// Lines founded by the bodies, from the tallest down, so that every line is founded by its tallest letters; each
// span runs from the top to the bottom of its bodies. The smaller blobs keep Line -1.
std::vector<TextLineSpan> FoundLines(std::vector<TextBlob>& blobs)
{
    int tallest = 0;
    for (const TextBlob& blob : blobs)
        tallest = std::max(tallest, blob.Height());
    std::vector<int> order(blobs.size());
    std::iota(order.begin(), order.end(), 0);
    std::stable_sort(order.begin(), order.end(), [&](int a, int b) { return blobs[a].Height() > blobs[b].Height(); });
    std::vector<TextLineSpan> lines;
    std::vector<std::vector<int>> bottoms; // Of each line's bodies.
    for (int i : order) {
        TextBlob& blob = blobs[i];
        if (10 * blob.Height() < BodyShareInTenths * tallest)
            break;
        blob.Line = LineSharingRows(blob, lines);
        if (blob.Line < 0
            && ((2 * blob.Height() < tallest && SharesRows(blob, lines)) || HangsFromBaseline(blob, lines, bottoms)))
            continue;
        if (blob.Line < 0) {
            blob.Line = static_cast<int>(lines.size());
            lines.push_back({blob.Top, blob.Bottom});
            bottoms.emplace_back();
        }
        bottoms[static_cast<std::size_t>(blob.Line)].push_back(blob.Bottom);
        lines[blob.Line].Top = std::min(lines[blob.Line].Top, blob.Top);
        lines[blob.Line].Bottom = std::max(lines[blob.Line].Bottom, blob.Bottom);
    }
    return lines;
}

// Where the letters of a line, its bodies at least a given height, lie wholly one above the other: between the
// highest bottom and the lowest top among them.
struct Stacking {
    int HighestBottom = std::numeric_limits<int>::max();
    int LowestTop = -1;
    bool ReachesBoth(const TextBlob& blob) const
    {
        return HighestBottom < LowestTop && blob.Top <= HighestBottom && blob.Bottom >= LowestTop;
    }
};

// The blobs in which two lines' ink touches. Where such a blob (a descender on the accent or capital below) founds
// one line over both, the line holds letters wholly one above the other, counting as letters the bodies at least
// as tall as the median body (not the circles of a %, nor an apostrophe over a comma); the blob reaches into both
// and is at least half again as tall as any letter that does not.
std::vector<int> JoinedLineBlobs(const std::vector<TextBlob>& blobs, std::size_t lineCount)
{
    std::vector<int> heights;
    for (const TextBlob& blob : blobs)
        if (blob.Line >= 0)
            heights.push_back(blob.Height());
    if (heights.empty())
        return {};
    const int median = Median(heights);
    std::vector<Stacking> stackings(lineCount);
    for (const TextBlob& blob : blobs) {
        if (blob.Line >= 0 && blob.Height() >= median) {
            Stacking& stacking = stackings[blob.Line];
            stacking.HighestBottom = std::min(stacking.HighestBottom, blob.Bottom);
            stacking.LowestTop = std::max(stacking.LowestTop, blob.Top);
        }
    }
    const auto reachesBoth
        = [&](const TextBlob& blob) { return blob.Line >= 0 && stackings[blob.Line].ReachesBoth(blob); };
    std::vector<int> tallestLetter(lineCount, 0);
    for (const TextBlob& blob : blobs)
        if (blob.Line >= 0 && !reachesBoth(blob))
            tallestLetter[blob.Line] = std::max(tallestLetter[blob.Line], blob.Height());
    // A blob that joined one of two lines founded apart (a comma on the ascender below) reaches into the cores of
    // both and is taller than every body that reaches into one.
    const std::vector<TextLineSpan> cores = LineCores(blobs, lineCount);
    const auto coresHeld = [&](const TextBlob& blob) {
        return std::count_if(cores.begin(), cores.end(),
            [&](TextLineSpan core) { return blob.Top <= core.Bottom && blob.Bottom >= core.Top; });
    };
    int tallestInOne = 0;
    for (const TextBlob& blob : blobs)
        if (blob.Line >= 0 && coresHeld(blob) <= 1)
            tallestInOne = std::max(tallestInOne, blob.Height());
    std::vector<int> joined;
    for (std::size_t i = 0; i < blobs.size(); ++i) {
        const TextBlob& blob = blobs[i];
        if ((reachesBoth(blob) && 2 * blob.Height() >= 3 * tallestLetter[blob.Line])
            || (blob.Line >= 0 && coresHeld(blob) >= 2 && blob.Height() > tallestInOne))
            joined.push_back(static_cast<int>(i));
    }
    return joined;
}

struct CutCost {
    int Links = 0; // Links between 8-connected pixels of the blob that the cut severs.
    int Distance = 0; // Rows from the middle of the rows the cut may take, summed over the columns.
    auto operator<=>(const CutCost&) const = default;
    CutCost operator+(CutCost other) const { return {Links + other.Links, Distance + other.Distance}; }
};

// The cut through a blob of two touching lines: for each of its columns, the first row that goes to the lower
// line. It runs from below the upper line's core (its baseline) to the top of the lower line's core (its small
// letters' top), moves at most a row from column to column, and severs the fewest links; of cuts as good, the one
// nearest the middle of those rows.
std::vector<int> LeastInkCut(const TextLayout& layout, int32_t label, TextLineSpan upperCore, TextLineSpan lowerCore)
{
    const TextBlob& blob = layout.Blobs[label];
    const int first = upperCore.Bottom + 1;
    const int rows = lowerCore.Top - first + 1;
    const int columns = blob.Right - blob.Left + 1;
    const auto ink = [&](int x, int y) {
        return x >= blob.Left && x <= blob.Right && y >= blob.Top && y <= blob.Bottom && layout.Label(x, y) == label;
    };
    // Cutting column x at row cut after column x - 1 at row before: the link in the column across the cut, and
    // those to the previous column whose ends fall on either side.
    const auto cost = [&](int x, int before, int cut) {
        CutCost c {ink(x, cut - 1) && ink(x, cut) ? 1 : 0, std::abs(2 * cut - (2 * first + rows - 1))};
        if (x > blob.Left) {
            for (int y = std::min(before, cut) - 1; y <= std::max(before, cut); ++y)
                for (int dy = -1; dy <= 1; ++dy)
                    c.Links += ink(x - 1, y) && ink(x, y + dy) && (y < before) != (y + dy < cut);
        }
        return c;
    };
    std::vector<CutCost> best(static_cast<std::size_t>(columns) * rows);
    std::vector<int> from(best.size(), 0);
    const auto at = [&](int column, int row) { return static_cast<std::size_t>(column) * rows + row; };
    for (int r = 0; r < rows; ++r)
        best[at(0, r)] = cost(blob.Left, first + r, first + r);
    for (int c = 1; c < columns; ++c) {
        for (int r = 0; r < rows; ++r) {
            for (int p = std::max(0, r - 1); p <= std::min(rows - 1, r + 1); ++p) {
                const CutCost total = best[at(c - 1, p)] + cost(blob.Left + c, first + p, first + r);
                if (p == std::max(0, r - 1) || total < best[at(c, r)]) {
                    best[at(c, r)] = total;
                    from[at(c, r)] = p;
                }
            }
        }
    }
    int r = 0;
    for (int p = 1; p < rows; ++p)
        if (best[at(columns - 1, p)] < best[at(columns - 1, r)])
            r = p;
    std::vector<int> cut(columns);
    for (int c = columns - 1; c >= 0; --c) {
        cut[c] = first + r;
        r = from[at(c, r)];
    }
    return cut;
}

// Gives each 8-connected part of the blob's pixels between the same cuts a blob of its own: the first part keeps
// the blob's index, the others are added.
void RelabelParts(TextLayout& layout, int32_t label, const std::vector<std::vector<int>>& cuts)
{
    const TextBlob box = layout.Blobs[label];
    const int width = box.Right - box.Left + 1;
    const auto side = [&](int x, int y) {
        return std::count_if(
            cuts.begin(), cuts.end(), [&](const std::vector<int>& cut) { return y >= cut[x - box.Left]; });
    };
    std::vector<char> seen(static_cast<std::size_t>(width) * box.Height(), 0);
    const auto unseen = [&](int x, int y) {
        char& s = seen[static_cast<std::size_t>(y - box.Top) * width + (x - box.Left)];
        const bool first = layout.Label(x, y) == label && !s;
        s = 1;
        return first;
    };
    std::vector<std::pair<int, int>> stack;
    bool firstPart = true;
    for (int y = box.Top; y <= box.Bottom; ++y) {
        for (int x = box.Left; x <= box.Right; ++x) {
            if (!unseen(x, y))
                continue;
            const int32_t part = firstPart ? label : static_cast<int32_t>(layout.Blobs.size());
            if (!firstPart)
                layout.Blobs.emplace_back();
            firstPart = false;
            const auto partSide = side(x, y);
            layout.Blobs[part] = {x, y, x, y};
            stack.push_back({x, y});
            while (!stack.empty()) {
                const auto [px, py] = stack.back();
                stack.pop_back();
                layout.Labels[static_cast<std::size_t>(py) * layout.Width + px] = part;
                TextBlob& blob = layout.Blobs[part];
                blob = {std::min(blob.Left, px), std::min(blob.Top, py), std::max(blob.Right, px),
                    std::max(blob.Bottom, py)};
                for (int ny = std::max(box.Top, py - 1); ny <= std::min(box.Bottom, py + 1); ++ny)
                    for (int nx = std::max(box.Left, px - 1); nx <= std::min(box.Right, px + 1); ++nx)
                        if (side(nx, ny) == partSide && unseen(nx, ny))
                            stack.push_back({nx, ny});
            }
        }
    }
}

// Cuts every blob in which two lines' ink touches, found among the lines founded so far, between the lines that
// the other letters found; true when it cut one, and then no blob has a line.
bool CutJoinedLines(TextLayout& layout, std::size_t lineCount)
{
    std::vector<TextBlob>& blobs = layout.Blobs;
    const std::vector<int> joined = JoinedLineBlobs(blobs, lineCount);
    if (joined.empty())
        return false;
    bool cut = false;
    std::vector<TextBlob> others;
    for (std::size_t i = 0; i < blobs.size(); ++i)
        if (!std::binary_search(joined.begin(), joined.end(), static_cast<int>(i)))
            others.push_back({blobs[i].Left, blobs[i].Top, blobs[i].Right, blobs[i].Bottom});
    const std::vector<TextLineSpan> spans = FoundLines(others);
    const std::vector<TextLineSpan> cores = LineCores(others, spans.size());
    std::vector<int> byTop(spans.size());
    std::iota(byTop.begin(), byTop.end(), 0);
    std::sort(byTop.begin(), byTop.end(), [&](int a, int b) { return cores[a].Top < cores[b].Top; });
    for (int label : joined) {
        std::vector<std::vector<int>> cuts;
        const TextBlob blob = blobs[label];
        int tallestOther = 0;
        for (std::size_t i = 0; i < blobs.size(); ++i)
            if (static_cast<int>(i) != label)
                tallestOther = std::max(tallestOther, blobs[i].Height());
        // Two lines are at least as tall together as the blob that joins them, unless no other letter is two thirds
        // as tall as the blob: then it is the ink of two lines, whose only descender or ascender it holds, and not
        // a whole letter beside its own strokes broken in two.
        const bool tallerThanLetters = 2 * blob.Height() >= 3 * tallestOther;
        const auto holds = [&](int line) {
            return (tallerThanLetters || 2 * (spans[line].Bottom - spans[line].Top + 1) >= blob.Height())
                && blob.Top <= cores[line].Bottom && blob.Bottom >= cores[line].Top;
        };
        for (std::size_t i = 0; i + 1 < byTop.size(); ++i) {
            const int upper = byTop[i];
            const int lower = byTop[i + 1];
            if (cores[upper].Bottom < cores[lower].Top && holds(upper) && holds(lower))
                cuts.push_back(LeastInkCut(layout, label, cores[upper], cores[lower]));
        }
        if (!cuts.empty())
            RelabelParts(layout, label, cuts);
        cut |= !cuts.empty();
    }
    if (cut)
        for (TextBlob& blob : blobs)
            blob.Line = -1;
    return cut;
}

// The leftmost and rightmost columns of a blob's pixels from a row down.
std::pair<int, int> ColumnsFromRow(const TextLayout& layout, int32_t label, int row)
{
    const TextBlob& blob = layout.Blobs[label];
    std::pair<int, int> columns {blob.Right, blob.Left};
    for (int y = row; y <= blob.Bottom; ++y) {
        for (int x = blob.Left; x <= blob.Right; ++x) {
            if (layout.Label(x, y) == label) {
                columns.first = std::min(columns.first, x);
                columns.second = std::max(columns.second, x);
            }
        }
    }
    return columns;
}

// Where lines stand tight, the accent of a capital can touch the bottom of a letter of the line above and come
// into its blob. Such a letter reaches below its line's baseline by two rows or more, but by no more than a quarter
// of the line's core, which no descender is as short as; and a letter of the next line rising above that line's
// core (a capital or an ascender) stands one or two empty rows under the middle of that lowest part, as an accent
// stands over its letter. The letter is cut below the baseline; the parts cut off are returned with the lower
// line, to be placed there as marks.
std::vector<std::pair<int32_t, int>> CutAccentsOffTheLineAbove(TextLayout& layout, std::size_t lineCount)
{
    const std::vector<TextLineSpan>& cores = layout.Cores;
    std::vector<int> byTop(lineCount);
    std::iota(byTop.begin(), byTop.end(), 0);
    std::sort(byTop.begin(), byTop.end(), [&](int a, int b) { return cores[a].Top < cores[b].Top; });
    const auto blobCount = static_cast<int32_t>(layout.Blobs.size());
    std::vector<std::pair<int32_t, int>> accents;
    for (std::size_t i = 0; i + 1 < byTop.size(); ++i) {
        const int upper = byTop[i];
        const int lower = byTop[i + 1];
        const int baseline = cores[upper].Bottom;
        for (int32_t label = 0; label < blobCount; ++label) {
            const TextBlob letter = layout.Blobs[label];
            const int depth = letter.Bottom - baseline;
            if (letter.Line != upper || letter.Top > cores[upper].Top || depth < 2
                || 4 * depth > cores[upper].Bottom - cores[upper].Top + 1)
                continue;
            const std::pair<int, int> columns = ColumnsFromRow(layout, label, baseline + 1);
            const int middleTwice = columns.first + columns.second;
            const bool letterUnder
                = std::any_of(layout.Blobs.begin(), layout.Blobs.begin() + blobCount, [&](const TextBlob& body) {
                      const int below = body.Top - letter.Bottom;
                      return body.Top < cores[lower].Top && body.Bottom >= cores[lower].Top
                          && 2 * body.Left <= middleTwice && middleTwice <= 2 * body.Right && below >= 2 && below <= 3;
                  });
            if (!letterUnder)
                continue;
            const std::size_t parts = layout.Blobs.size();
            RelabelParts(layout, label,
                {std::vector<int>(static_cast<std::size_t>(letter.Right - letter.Left + 1), baseline + 1)});
            layout.Blobs[label].Line = upper;
            for (std::size_t part = parts; part < layout.Blobs.size(); ++part) {
                if (layout.Blobs[part].Top > baseline)
                    accents.emplace_back(static_cast<int32_t>(part), lower);
                else
                    layout.Blobs[part].Line = upper;
            }
        }
    }
    return accents;
}

} // namespace

void FindTextLines(
    const Picture& picture, Rgb text, int width, int height, TextLayout& layout, std::optional<uint8_t> background)
{
    const std::optional<EdgeColours> edge = EdgeGrey(picture, text, width, height, background);
    layout.EdgeGrey = edge ? std::optional<Rgb>(edge->Grey) : std::nullopt;
    LabelBlobs(picture, text, edge, width, height, layout);
    std::vector<TextBlob>& blobs = layout.Blobs;
    std::vector<TextLineSpan>& lines = layout.Lines;
    lines = FoundLines(blobs);
    if (CutJoinedLines(layout, lines.size()))
        lines = FoundLines(blobs);
    // The bodies placed alone decide where the other blobs go; then these widen the spans.
    layout.Cores = LineCores(blobs, lines.size());
    const std::vector<TextLineSpan>& cores = layout.Cores;
    const std::vector<std::pair<int32_t, int>> accents = CutAccentsOffTheLineAbove(layout, lines.size());
    // The bodies once, so that a picture of many specks costs specks times bodies, not specks squared.
    std::vector<int32_t> bodies;
    for (std::size_t i = 0; i < blobs.size(); ++i)
        if (blobs[i].Line >= 0)
            bodies.push_back(static_cast<int32_t>(i));
    std::vector<int> bodyTops;
    for (const TextLineSpan& line : lines)
        bodyTops.push_back(line.Top);
    std::vector<int> smallLines(blobs.size(), -1);
    for (std::size_t i = 0; i < blobs.size(); ++i)
        if (blobs[i].Line < 0)
            smallLines[i] = LineOfSmallBlob(layout, bodies, blobs[i]);
    for (const auto& [accent, line] : accents)
        smallLines[static_cast<std::size_t>(accent)] = line;
    for (std::size_t i = 0; i < blobs.size(); ++i) {
        blobs[i].Mark = smallLines[i] >= 0;
        if (blobs[i].Mark)
            blobs[i].Line = smallLines[i];
        TextLineSpan& span = lines[blobs[i].Line];
        span.Top = std::min(span.Top, blobs[i].Top);
        span.Bottom = std::max(span.Bottom, blobs[i].Bottom);
    }

    // Top to bottom, with the blobs' line indices following.
    std::vector<int> byTop(lines.size());
    std::iota(byTop.begin(), byTop.end(), 0);
    std::stable_sort(byTop.begin(), byTop.end(), [&](int a, int b) { return lines[a].Top < lines[b].Top; });
    std::vector<int> rank(lines.size());
    std::vector<TextLineSpan> sorted;
    std::vector<TextLineSpan> sortedCores;
    layout.BodyTops.clear();
    for (std::size_t r = 0; r < byTop.size(); ++r) {
        rank[byTop[r]] = static_cast<int>(r);
        sorted.push_back(lines[byTop[r]]);
        sortedCores.push_back(cores[byTop[r]]);
        layout.BodyTops.push_back(bodyTops[byTop[r]]);
    }
    lines = sorted;
    layout.Cores = sortedCores;
    for (TextBlob& blob : blobs)
        blob.Line = rank[blob.Line];
}

} // namespace pelkin
