#include "imaging/TextColor.h"

#include "imaging/FloodFill.h"

#include <algorithm>
#include <array>
#include <cstdlib>
#include <cstring>
#include <iterator>
#include <utility>
#include <vector>

namespace pelkin {

namespace {

// Four pixels compared at once: every pixel of the picture is visited by the detection and the crop, so they run
// several times faster this way than pixel by pixel.
using Lanes = Rgb __attribute__((vector_size(16)));
constexpr int LaneCount = 4;

Lanes LoadLanes(const Rgb* pixels)
{
    Lanes lanes;
    std::memcpy(&lanes, pixels, sizeof lanes);
    return lanes;
}

// Whether any lane is not zero.
bool AnyLane(Lanes matches)
{
    uint64_t halves[2];
    std::memcpy(halves, &matches, sizeof halves);
    return (halves[0] | halves[1]) != 0;
}

// Whether any of the block's pixels is colour. Four lanes' worth are tested together, so that most of a row's
// pixels cost no branch.
constexpr int BlockSize = 4 * LaneCount;

bool BlockHolds(const Rgb* block, Rgb colour)
{
    return AnyLane((LoadLanes(block) == colour) | (LoadLanes(block + LaneCount) == colour)
        | (LoadLanes(block + 2 * LaneCount) == colour) | (LoadLanes(block + 3 * LaneCount) == colour));
}

// Per lane, the number of pixels of each grey: a comparison gives -1 in each lane that matches.
struct GreyLanes {
    Lanes N0 {};
    Lanes N1 {};
    Lanes N2 {};
    Lanes N3 {};

    void Count(Lanes pixels)
    {
        N0 -= pixels == GreyOfCode(0);
        N1 -= pixels == GreyOfCode(1);
        N2 -= pixels == GreyOfCode(2);
        N3 -= pixels == GreyOfCode(3);
    }
};

// Adds the number of pixels of each grey in the row to counts. A block that is all black, as most of a subpicture
// is, is only tested; the others are counted lane by lane.
void CountGreys(const Rgb* row, int width, std::array<int64_t, 4>& counts)
{
    GreyLanes lanes;
    int x = 0;
    for (; x + BlockSize <= width; x += BlockSize) {
        const Lanes a = LoadLanes(row + x);
        const Lanes b = LoadLanes(row + x + LaneCount);
        const Lanes c = LoadLanes(row + x + 2 * LaneCount);
        const Lanes d = LoadLanes(row + x + 3 * LaneCount);
        if (!AnyLane(a | b | c | d)) {
            counts[0] += BlockSize;
            continue;
        }
        lanes.Count(a);
        lanes.Count(b);
        lanes.Count(c);
        lanes.Count(d);
    }
    for (int i = 0; i < LaneCount; ++i) {
        counts[0] += lanes.N0[i];
        counts[1] += lanes.N1[i];
        counts[2] += lanes.N2[i];
        counts[3] += lanes.N3[i];
    }
    for (; x < width; ++x)
        for (unsigned code = 0; code < 4; ++code)
            counts[code] += row[x] == GreyOfCode(code);
}

// The last x in [from, to) whose pixel is colour, or from - 1.
int LastOf(const Rgb* row, int from, int to, Rgb colour)
{
    int x = to;
    while (x - BlockSize >= from && !BlockHolds(row + x - BlockSize, colour))
        x -= BlockSize;
    while (--x >= from && row[x] != colour) { }
    return x;
}

// Where the pixels of each grey lie: the sum of their distances to the pixels outside the text, in steps left,
// right, up or down (beyond the picture is outside).
struct Depths {
    std::array<int64_t, 4> Sum {};
};

// The codes that count as outside.
using Outside = std::array<bool, 4>;

bool IsOutside(const Outside& outside, Rgb pixel)
{
    for (unsigned code = 0; code < 4; ++code)
        if (outside[code] && pixel == GreyOfCode(code))
            return true;
    return false;
}

// Only the rows from top to bottom hold text.
Depths DepthsOf(const Picture& picture, const Outside& outside, int top, int bottom)
{
    const int width = picture.Width();
    const int rows = bottom - top + 1;
    std::vector<int32_t> depth(static_cast<std::size_t>(width) * static_cast<std::size_t>(rows));
    const auto at = [&](int x, int y) -> int32_t& {
        return depth[static_cast<std::size_t>(y) * static_cast<std::size_t>(width) + static_cast<std::size_t>(x)];
    };
    for (int y = 0; y < rows; ++y) {
        const Rgb* row = picture.Row(top + y);
        for (int x = 0; x < width; ++x) {
            const int32_t up = y > 0 ? at(x, y - 1) : 0;
            const int32_t left = x > 0 ? at(x - 1, y) : 0;
            at(x, y) = IsOutside(outside, row[x]) ? 0 : std::min(up, left) + 1;
        }
    }
    Depths depths;
    for (int y = rows - 1; y >= 0; --y) {
        const Rgb* row = picture.Row(top + y);
        for (int x = width - 1; x >= 0; --x) {
            const int32_t down = y + 1 < rows ? at(x, y + 1) : 0;
            const int32_t right = x + 1 < width ? at(x + 1, y) : 0;
            int32_t& d = at(x, y);
            d = std::min(d, std::min(down, right) + 1);
            for (unsigned code = 0; code < 4; ++code)
                depths.Sum[code] += row[x] == GreyOfCode(code) ? d : 0;
        }
    }
    return depths;
}

// The pixels of each grey that have the background beside them (left, right, above or below; beyond the picture
// is background).
std::array<int64_t, 4> BackgroundContacts(const Picture& picture, Rgb background)
{
    std::array<int64_t, 4> contacts {};
    const auto isBackground = [&](int x, int y) {
        return x < 0 || y < 0 || x >= picture.Width() || y >= picture.Height() || picture.At(x, y) == background;
    };
    for (int y = 0; y < picture.Height(); ++y) {
        for (int x = 0; x < picture.Width(); ++x) {
            const Rgb pixel = picture.At(x, y);
            if (pixel == background
                || !(isBackground(x - 1, y) || isBackground(x + 1, y) || isBackground(x, y - 1)
                    || isBackground(x, y + 1)))
                continue;
            for (unsigned code = 0; code < 4; ++code)
                contacts[code] += pixel == GreyOfCode(code);
        }
    }
    return contacts;
}

// A grey with fewer pixels than this share of the text, in hundredths, is a speck of noise, not the fill.
constexpr int64_t MinFillShare = 5;
// A grey whose pixels touch the background in less than this share, in hundredths, lies enclosed by the others.
constexpr int64_t EnclosedShare = 5;

// How many pixels of each grey the picture's edges hold.
std::array<int64_t, 4> BorderCounts(const Picture& picture)
{
    std::array<int64_t, 4> counts {};
    const auto count = [&](int x, int y) {
        for (unsigned code = 0; code < 4; ++code)
            counts[code] += picture.At(x, y) == GreyOfCode(code);
    };
    for (int x = 0; x < picture.Width(); ++x) {
        count(x, 0);
        count(x, picture.Height() - 1);
    }
    for (int y = 1; y + 1 < picture.Height(); ++y) {
        count(0, y);
        count(picture.Width() - 1, y);
    }
    return counts;
}

// The code of the most pixels of counts, starting from code start: another wins only with more.
uint8_t MostOf(const std::array<int64_t, 4>& counts, uint8_t start)
{
    uint8_t most = start;
    for (uint8_t code = 0; code < 4; ++code)
        if (counts[code] > counts[most])
            most = code;
    return most;
}

} // namespace

uint8_t BorderGrey(const Picture& picture, uint8_t mostFrequent)
{
    return MostOf(BorderCounts(picture), mostFrequent);
}

uint8_t BorderGrey(const Picture& picture)
{
    const std::array<int64_t, 4> border = BorderCounts(picture);
    // Only edges that hold two greys equally often need the whole picture counted.
    if (std::count(border.begin(), border.end(), *std::max_element(border.begin(), border.end())) == 1)
        return MostOf(border, 0);
    return MostOf(border, MostOf(CountGreyPixels(picture, picture.Width(), picture.Height()), 0));
}

namespace {

// Two greys whose mean depths differ by less than this share, in hundredths, lie as deep: a thin stroke of fill
// between its anti-aliasing, where the outlines of close letters run together.
constexpr int64_t DepthTolerance = 5;

// The pixels of grey a with a grey other than a and b beside them (left, right, above or below).
int64_t TouchingOthers(const Picture& picture, int a, int b)
{
    const Rgb greyA = GreyOfCode(static_cast<unsigned>(a));
    const Rgb greyB = GreyOfCode(static_cast<unsigned>(b));
    const auto other = [&](Rgb pixel) { return pixel != greyA && pixel != greyB; };
    int64_t touching = 0;
    for (int y = 0; y < picture.Height(); ++y) {
        const Rgb* row = picture.Row(y);
        for (int x = 0; x < picture.Width(); ++x) {
            touching += row[x] == greyA
                && ((x > 0 && other(row[x - 1])) || (x + 1 < picture.Width() && other(row[x + 1]))
                    || (y > 0 && other(picture.At(x, y - 1)))
                    || (y + 1 < picture.Height() && other(picture.At(x, y + 1))));
        }
    }
    return touching;
}

// Whether grey a is the fill rather than grey b: a larger mean depth (in depths); of two as deep, the
// one inside the other, whose pixels touch the outline or the background in a smaller share (the anti-alias grey
// of thin letters can outnumber their fill); of two as inside, more pixels.
bool MoreLikeFill(const Picture& picture, const Depths& depths, const std::array<int64_t, 4>& counts, int a, int b)
{
    const int64_t deepA = depths.Sum[a] * counts[b];
    const int64_t deepB = depths.Sum[b] * counts[a];
    if (100 * std::abs(deepA - deepB) > DepthTolerance * std::max(deepA, deepB))
        return deepA > deepB;
    const int64_t outsideA = TouchingOthers(picture, a, b) * counts[b];
    const int64_t outsideB = TouchingOthers(picture, b, a) * counts[a];
    if (outsideA != outsideB)
        return outsideA < outsideB;
    return counts[a] > counts[b];
}

// A grey of the text's edge touches the fill in most of its pixels, or most of the fill touches it (thin letters
// hold strokes of grey alone), in hundredths.
constexpr int64_t EdgeTouchShare = 50;
// The fewer of two opposite sides on which the grey touches the fill, against the more, in hundredths: as often
// left as right and above as below, give or take the letters' shapes.
constexpr int64_t EdgeBalance = 50;
// Fill pixels touching the background, in hundredths of the fill's edge pixels, that tell no outline encloses it.
constexpr int64_t ExposedFillShare = 5;

// How the pixels of one grey lie against the fill: beside it on each side.
struct FillContacts {
    int64_t Pixels = 0;
    int64_t Touching = 0; // Pixels with the fill on at least one side.
    int64_t FillTouching = 0; // Fill pixels with this grey on at least one side.
    int64_t Exposed = 0; // Pixels with the background on at least one side.
    int64_t Left = 0;
    int64_t Right = 0;
    int64_t Above = 0;
    int64_t Below = 0;

    bool LooksLikeEdge(int64_t fillPixels) const
    {
        const auto balanced = [](int64_t a, int64_t b) { return 100 * std::min(a, b) >= EdgeBalance * std::max(a, b); };
        return Pixels > 0
            && (100 * Touching >= EdgeTouchShare * Pixels || 100 * FillTouching >= EdgeTouchShare * fillPixels)
            && balanced(Left, Right) && balanced(Above, Below);
    }
};

// The contacts of every grey with the fill, and whether the fill touches the background: one pass, the pixels
// beyond the picture taken as background.
struct EdgeSurvey {
    std::array<FillContacts, 4> Greys {};
    int64_t FillPixels = 0;
    int64_t FillEdge = 0; // Fill pixels with another grey on a side.
    int64_t FillExposed = 0; // Of them, those with the background on a side.

    EdgeSurvey(const Picture& picture, Rgb fill, Rgb background)
    {
        const int width = picture.Width();
        const int height = picture.Height();
        const auto at
            = [&](int x, int y) { return x < 0 || y < 0 || x >= width || y >= height ? background : picture.At(x, y); };
        for (int y = 0; y < height; ++y) {
            for (int x = 0; x < width; ++x) {
                const Rgb pixel = picture.At(x, y);
                if (pixel == background)
                    continue;
                const std::array<Rgb, 4> sides {at(x - 1, y), at(x + 1, y), at(x, y - 1), at(x, y + 1)};
                const auto any = [&](Rgb grey) { return std::find(sides.begin(), sides.end(), grey) != sides.end(); };
                if (pixel == fill) {
                    ++FillPixels;
                    const bool edge = std::any_of(sides.begin(), sides.end(), [&](Rgb side) { return side != fill; });
                    FillEdge += edge;
                    FillExposed += edge && any(background);
                    for (unsigned code = 0; code < 4; ++code)
                        Greys[code].FillTouching += any(GreyOfCode(code));
                    continue;
                }
                FillContacts& contacts = Greys[CodeOfGrey(pixel)];
                ++contacts.Pixels;
                contacts.Touching += any(fill);
                contacts.Exposed += any(background);
                contacts.Left += sides[0] == fill;
                contacts.Right += sides[1] == fill;
                contacts.Above += sides[2] == fill;
                contacts.Below += sides[3] == fill;
            }
        }
    }
};

// The grey at the edge of text of code fill without outline, and whether it lies inside the fill rather than
// around it: where thin letters hold more grey than fill, the proposal may take the grey for the fill, and the
// fill then shows as the grey's edge that touches the background less.
struct TextEdge {
    uint8_t Code = NoTextColorIndex;
    bool Inside = false;
};

TextEdge EdgeOf(const Picture& picture, uint8_t fill, uint8_t background)
{
    if (fill > 3 || fill == background)
        return {};
    const EdgeSurvey survey(picture, GreyOfCode(fill), GreyOfCode(background));
    if (100 * survey.FillExposed < ExposedFillShare * survey.FillEdge || survey.FillExposed == 0)
        return {};
    TextEdge edge;
    for (uint8_t code = 0; code < 4; ++code) {
        const FillContacts& contacts = survey.Greys[code];
        if (code == fill || code == background || !contacts.LooksLikeEdge(survey.FillPixels))
            continue;
        // Of two, the one that touches the fill in a larger share of its pixels.
        const FillContacts& best = survey.Greys[edge.Code > 3 ? code : edge.Code];
        if (edge.Code > 3 || contacts.Touching * best.Pixels > best.Touching * contacts.Pixels)
            edge = {code, contacts.Exposed * survey.FillPixels < survey.FillExposed * contacts.Pixels};
    }
    return edge;
}

} // namespace

int FirstPixelOf(const Rgb* row, int from, int to, Rgb colour)
{
    int x = from;
    while (x + BlockSize <= to && !BlockHolds(row + x, colour))
        x += BlockSize;
    return static_cast<int>(std::find(row + x, row + to, colour) - row);
}

bool HasInk(const Picture& picture)
{
    for (int y = 0; y < picture.Height(); ++y) {
        for (int x = 0; x < picture.Width(); ++x) {
            if (picture.At(x, y) != Black)
                return true;
        }
    }
    return false;
}

uint8_t DetectTextColor(const Picture& picture)
{
    std::array<int64_t, 4> counts {};
    int top = -1;
    int bottom = -1;
    for (int y = 0; y < picture.Height(); ++y) {
        const int64_t blackBefore = counts[0];
        CountGreys(picture.Row(y), picture.Width(), counts);
        if (counts[0] - blackBefore < picture.Width()) {
            top = top < 0 ? y : top;
            bottom = y;
        }
    }
    std::array<uint8_t, 4> order {0, 1, 2, 3};
    // Stable: of equal counts the lower code stays first.
    std::stable_sort(order.begin(), order.end(), [&](uint8_t a, uint8_t b) { return counts[a] > counts[b]; });
    const uint8_t background = BorderGrey(picture, order[0]);
    if (top < 0 || counts[background] == int64_t {picture.Width()} * picture.Height())
        return order[0] == background ? order[1] : order[0];
    Outside outside {};
    outside[background] = true;
    const Depths depths = DepthsOf(picture, outside, top, bottom);
    const std::array<int64_t, 4> exposed = BackgroundContacts(picture, GreyOfCode(background));
    const auto enclosed = [&](int code) { return 100 * exposed[code] < EnclosedShare * counts[code]; };
    const int64_t ink = int64_t {picture.Width()} * picture.Height() - counts[background];
    int best = -1;
    for (uint8_t code : order) {
        if (code == background || counts[code] == 0 || counts[code] * 100 < ink * MinFillShare)
            continue;
        if (best < 0) {
            best = code;
            continue;
        }
        // Two greys that both lie inside the others are as deep as they lie inside them: an outline widened on one
        // side by a drop shadow would make the grey on that side of the letters seem the deeper.
        const bool inside = enclosed(code) && enclosed(best);
        Outside others {};
        others.fill(true);
        others[code] = others[best] = false;
        if (MoreLikeFill(picture, inside ? DepthsOf(picture, others, top, bottom) : depths, counts, code, best))
            best = code;
    }
    const TextEdge edge = EdgeOf(picture, static_cast<uint8_t>(best), background);
    return edge.Inside ? edge.Code : static_cast<uint8_t>(best);
}

std::array<int64_t, 4> CountGreyPixels(const Picture& picture, int width, int height)
{
    std::array<int64_t, 4> counts {};
    for (int y = 0; y < height; ++y)
        CountGreys(picture.Row(y), width, counts);
    return counts;
}

uint8_t TextEdgeGrey(const Picture& picture, uint8_t fill)
{
    return EdgeOf(picture, fill, BorderGrey(picture)).Code;
}

void JoinEdgeToText(Picture& picture, const TextColorChoice& choice)
{
    if (choice.EdgeIndex > 3 || !choice.Chosen())
        return;
    const Rgb edge = GreyOfCode(choice.EdgeIndex);
    for (int y = 0; y < picture.Height(); ++y)
        std::replace(picture.Row(y), picture.Row(y) + picture.Width(), edge, choice.TextColor);
}

namespace {

// A grey whose pixels meet the background in less than this share of the other grey's, in hundredths, lies
// inside it.
constexpr int64_t InsideContactShare = 25;

} // namespace

OutlineGreys OutlineGreysOf(const Picture& picture, uint8_t fill)
{
    const std::array<int64_t, 4> counts = CountGreyPixels(picture, picture.Width(), picture.Height());
    const uint8_t background
        = BorderGrey(picture, static_cast<uint8_t>(std::max_element(counts.begin(), counts.end()) - counts.begin()));
    if (fill > 3 || background == fill || std::find(counts.begin(), counts.end(), 0) != counts.end())
        return {};
    std::array<uint8_t, 2> others {};
    for (uint8_t code = 0, k = 0; code < 4; ++code)
        if (code != fill && code != background)
            others[k++] = code;
    // The outline encloses the text with its anti-aliasing, so the background meets the outline and hardly ever
    // the anti-aliasing, even where the fill of stems drawn sharp meets the outline more often than the grey does.
    const std::array<int64_t, 4> contacts = BackgroundContacts(picture, GreyOfCode(background));
    const auto inside = [&](uint8_t a, uint8_t b) {
        return 100 * contacts[a] * counts[b] < InsideContactShare * contacts[b] * counts[a];
    };
    if (inside(others[1], others[0]))
        return {others[1], others[0]};
    if (inside(others[0], others[1]))
        return {others[0], others[1]};
    // A shadow without an outline leaves both greys beside the background: the anti-aliasing is the one just
    // before or after a run of the fill along a row more often.
    const EdgeSurvey survey(picture, GreyOfCode(fill), GreyOfCode(background));
    const auto beside = [&](uint8_t code) { return survey.Greys[code].Left + survey.Greys[code].Right; };
    if (beside(others[1]) > beside(others[0]))
        std::swap(others[0], others[1]);
    return {others[0], others[1]};
}

namespace {

// The regions of the anti-aliasing of outlined text that are enclosed by its outline, sought from a pixel where one
// may begin. A region is given up at its first pixel that is not enclosed, so that the wide regions of a thick
// outline cost a few steps each; a region given up is not sought again.
class GreyStrokeSearch {
public:
    GreyStrokeSearch(const Picture& picture, const OutlineGreys& greys)
        : picture_(picture)
        , antiAlias_(GreyOfCode(greys.AntiAlias))
        , outline_(GreyOfCode(greys.Outline))
    {
    }

    Rgb AntiAlias() const { return antiAlias_; }

    // Whether a region of the anti-aliasing can begin at (x, y), the first pixel of a run of it: a region is met
    // first, row by row, at a pixel with the outline before it in its row and in the three pixels above.
    bool MayBegin(int x, int y) const
    {
        return Outline(x - 1, y) && Outline(x, y - 1) && Outline(x - 1, y - 1) && Outline(x + 1, y - 1)
            && (state_.empty() || At(x, y) != Touching);
    }

    // The pixels of the region of the anti-aliasing that holds (x, y), 8-connected, when every one of them is
    // enclosed; nothing otherwise.
    const std::vector<FillSeed>* StrokeFrom(int x, int y)
    {
        state_.resize(static_cast<std::size_t>(picture_.Width()) * picture_.Height(), Unknown);
        region_.assign(1, {x, y});
        At(x, y) = Sought;
        bool stroke = true;
        for (std::size_t next = 0; stroke && next < region_.size(); ++next) {
            const auto [px, py] = region_[next];
            stroke = Enclosed(px, py);
            for (int ny = py - 1; stroke && ny <= py + 1; ++ny) {
                for (int nx = px - 1; stroke && nx <= px + 1; ++nx) {
                    if (picture_.At(nx, ny) != antiAlias_ || At(nx, ny) == Sought)
                        continue;
                    stroke = At(nx, ny) == Unknown;
                    At(nx, ny) = Sought;
                    region_.push_back({nx, ny});
                }
            }
        }
        if (stroke)
            return &region_;
        for (const FillSeed& pixel : region_)
            At(pixel.X, pixel.Y) = Touching;
        return nullptr;
    }

private:
    enum : uint8_t { Unknown, Sought, Touching };

    bool Outline(int x, int y) const { return picture_.At(x, y) == outline_; }

    // Whether the pixel has only the anti-aliasing and the outline around it, within the picture.
    bool Enclosed(int x, int y) const
    {
        if (x == 0 || y == 0 || x + 1 == picture_.Width() || y + 1 == picture_.Height())
            return false;
        for (int ny = y - 1; ny <= y + 1; ++ny)
            for (int nx = x - 1; nx <= x + 1; ++nx)
                if (const Rgb pixel = picture_.At(nx, ny); pixel != antiAlias_ && pixel != outline_)
                    return false;
        return true;
    }

    uint8_t& At(int x, int y) { return state_[static_cast<std::size_t>(y) * picture_.Width() + x]; }
    uint8_t At(int x, int y) const { return state_[static_cast<std::size_t>(y) * picture_.Width() + x]; }

    const Picture& picture_;
    Rgb antiAlias_;
    Rgb outline_;
    std::vector<uint8_t> state_; // Per pixel, once a region has been sought.
    std::vector<FillSeed> region_;
};

// The strokes of outlined text that continue its fill in the anti-aliasing alone: the tail of an apostrophe, the
// thin top of an o, the hairline joining an m's stem to its arch. A stroke narrower than a pixel spreads over at
// most two pixels across, so a run of the anti-aliasing at most two pixels long with the outline at both ends,
// along the row or the column, lies across such a stroke. The regions of such runs, 4-connected, that touch the
// fill are the strokes; the anti-aliasing along a letter's edge lies between its fill and its outline, and the
// anti-aliasing of two letters that touch lies between their fills, so neither is a stroke.
class ThinGreyRuns {
public:
    ThinGreyRuns(Picture& picture, const OutlineGreys& greys, Rgb fill)
        : picture_(picture)
        , antiAlias_(GreyOfCode(greys.AntiAlias))
        , outline_(GreyOfCode(greys.Outline))
        , fill_(fill)
    {
    }

    // Repaints the strokes in the fill.
    void Join()
    {
        for (int y = 0; y < picture_.Height(); ++y) {
            const Rgb* row = picture_.Row(y);
            for (int x = FirstPixelOf(row, 0, picture_.Width(), antiAlias_); x < picture_.Width();
                 x = FirstPixelOf(row, x + 1, picture_.Width(), antiAlias_))
                if (Thin(x, y) && TouchesFill(x, y))
                    Spread(x, y);
        }
        for (const FillSeed& pixel : stroke_)
            picture_.Set(pixel.X, pixel.Y, fill_);
    }

private:
    // Marks a pixel of a stroke until all are found, so that the runs are measured on the picture as drawn.
    static constexpr Rgb Found = 0xFF0000;
    // The columns beyond a hairline's ends in which the fill of a letter's top would come down beside it.
    static constexpr int FootMargin = 2;

    bool Inside(int x, int y) const { return x >= 0 && y >= 0 && x < picture_.Width() && y < picture_.Height(); }
    bool Is(int x, int y, Rgb colour) const { return Inside(x, y) && picture_.At(x, y) == colour; }
    bool Grey(int x, int y) const { return Is(x, y, antiAlias_) || Is(x, y, Found); }

    // Whether the run of pixels that are in() through (x, y) along the step (dx, dy) is at most two pixels long and
    // has the outline at both ends.
    template <typename In> bool NarrowAcross(int x, int y, int dx, int dy, In in) const
    {
        int before = 1;
        while (before <= 2 && in(x - before * dx, y - before * dy))
            ++before;
        int after = 1;
        while (after <= 2 && in(x + after * dx, y + after * dy))
            ++after;
        return before + after <= 3 && Is(x - before * dx, y - before * dy, outline_)
            && Is(x + after * dx, y + after * dy, outline_);
    }

    bool ThinAcross(int x, int y, int dx, int dy) const
    {
        return NarrowAcross(x, y, dx, dy, [this](int px, int py) { return Grey(px, py); });
    }

    // Whether (x, y) is fill of a stroke at most two pixels wide along its row, its anti-aliasing included.
    bool ThinFill(int x, int y) const
    {
        return Is(x, y, fill_)
            && NarrowAcross(x, y, 1, 0, [this](int px, int py) { return Grey(px, py) || Is(px, py, fill_); });
    }

    bool Thin(int x, int y) const { return ThinAcross(x, y, 1, 0) || ThinAcross(x, y, 0, 1); }

    // Whether the run of the anti-aliasing along the row through (x, y) lies where two letters drawn close meet.
    // It has the fill at both ends, and at one end at least a single pixel of it: the side of a stroke that runs
    // up or down, not a stroke along the row that goes on in the grey (the top of an m's arch). Or it is a hairline
    // on the bottom row of the ink between wider fill, with the outline over it, and under it, its ends and the
    // columns beyond them: two feet meet so (serifs, an e's bottom against an n's foot), while a stroke along the
    // row at the top of a letter has its fill going down close beside it.
    bool BetweenLetters(int x, int y) const
    {
        int left = x - 1;
        while (Grey(left, y))
            --left;
        int right = x + 1;
        while (Grey(right, y))
            ++right;
        if (!Is(left, y, fill_) || !Is(right, y, fill_))
            return false;
        if (!(Is(left - 1, y, fill_) && Is(right + 1, y, fill_)))
            return true;
        for (int k = left + 1; k < right; ++k)
            if (!Is(k, y - 1, outline_))
                return false;
        for (int k = left - FootMargin; k <= right + FootMargin; ++k)
            if (!Is(k, y + 1, outline_))
                return false;
        return true;
    }

    bool TouchesFill(int x, int y) const
    {
        return Is(x - 1, y, fill_) || Is(x + 1, y, fill_) || Is(x, y - 1, fill_) || Is(x, y + 1, fill_);
    }

    // Whether two neighbouring pixels of thin runs lie one after the other along a stroke: one above the other
    // across runs along the rows, side by side across runs along the columns.
    bool AlongStroke(int x, int y, int nx, int ny) const
    {
        const int dx = ny == y ? 0 : 1;
        return ThinAcross(x, y, dx, 1 - dx) && ThinAcross(nx, ny, dx, 1 - dx);
    }

    // Marks the region of thin runs that holds (x, y), when it is a stroke: two of its pixels at least follow one
    // another along it, and a stroke down the column hangs from a thin stroke of fill (the tail of an apostrophe,
    // a stem thinned between two pieces of fill); or runs down the column have the fill before them low and after
    // them higher, a stroke rising along the row that steps up a row in the grey (the shoulder of an h or an m
    // leaving its stem). A single run with the fill on one side is the anti-aliasing at
    // the end of a stroke or at the bottom of a round letter where the outline is drawn tight; grey standing on a
    // wide stroke is a mark drawn onto it (the dot of an i that tight text sets on its stem). A region that lies
    // anywhere between the sides or the feet of two letters drawn tight is where they meet, which would join them.
    void Spread(int x, int y)
    {
        const std::size_t first = stroke_.size();
        picture_.Set(x, y, Found);
        stroke_.push_back({x, y});
        bool alongRow = false;
        bool downColumn = false;
        bool hangs = false;
        int fillBefore = -1; // The lowest row with the fill just before a run down the column,
        int fillAfter = picture_.Height(); // and the highest with the fill just after one.
        bool betweenLetters = false;
        for (std::size_t next = first; next < stroke_.size(); ++next) {
            const auto [px, py] = stroke_[next];
            hangs = hangs || ThinFill(px, py - 1);
            if (ThinAcross(px, py, 0, 1)) {
                if (Is(px - 1, py, fill_))
                    fillBefore = std::max(fillBefore, py);
                if (Is(px + 1, py, fill_))
                    fillAfter = std::min(fillAfter, py);
            }
            betweenLetters = betweenLetters || BetweenLetters(px, py);
            for (const auto [nx, ny] : {FillSeed {px - 1, py}, {px + 1, py}, {px, py - 1}, {px, py + 1}}) {
                if (!Grey(nx, ny) || !Thin(nx, ny))
                    continue;
                if (AlongStroke(px, py, nx, ny))
                    (ny == py ? alongRow : downColumn) = true;
                if (Is(nx, ny, antiAlias_)) {
                    picture_.Set(nx, ny, Found);
                    stroke_.push_back({nx, ny});
                }
            }
        }
        if (!betweenLetters && (alongRow || (downColumn && hangs) || fillAfter < fillBefore))
            return;
        for (std::size_t k = first; k < stroke_.size(); ++k)
            picture_.Set(stroke_[k].X, stroke_[k].Y, antiAlias_);
        stroke_.resize(first);
    }

    Picture& picture_;
    Rgb antiAlias_;
    Rgb outline_;
    Rgb fill_;
    std::vector<FillSeed> stroke_;
};

} // namespace

void JoinGreyStrokes(Picture& picture, const TextColorChoice& choice)
{
    const int width = picture.Width();
    const int height = picture.Height();
    if (choice.Outlined.AntiAlias > 3 || choice.Outlined.Outline > 3 || !choice.Chosen() || width < 3 || height < 3)
        return;
    GreyStrokeSearch search(picture, choice.Outlined);
    const Rgb antiAlias = search.AntiAlias();
    for (int y = 1; y + 1 < height; ++y) {
        const Rgb* row = picture.Row(y);
        int end = 1;
        for (int x = FirstPixelOf(row, 1, width - 1, antiAlias); x + 1 < width;
             x = FirstPixelOf(row, end, width - 1, antiAlias)) {
            end = x + 1;
            while (end + 1 < width && row[end] == antiAlias)
                ++end;
            if (!search.MayBegin(x, y))
                continue;
            if (const std::vector<FillSeed>* stroke = search.StrokeFrom(x, y))
                for (const FillSeed& pixel : *stroke)
                    picture.Set(pixel.X, pixel.Y, choice.TextColor);
        }
    }
    ThinGreyRuns(picture, choice.Outlined, choice.TextColor).Join();
}

void TextColorPreview(const Picture& picture, Rgb textColor, Picture& preview)
{
    preview.Reset(picture.Width(), picture.Height());
    for (int y = 0; y < picture.Height(); ++y) {
        const Rgb* from = picture.Row(y);
        std::transform(from, from + picture.Width(), preview.Row(y),
            [textColor](Rgb pixel) { return pixel == textColor ? White : Black; });
    }
}

namespace {

// Cuts the picture to the smallest rectangle that holds each row's span: span(row) gives the first and the last
// column of what is kept of a row, the first at the picture's width where the row keeps nothing.
template <typename RowSpan> void CropToSpans(Picture& picture, RowSpan span)
{
    const int width = picture.Width();
    int top = -1;
    int bottom = -1;
    int left = width;
    int right = -1;
    for (int y = 0; y < picture.Height(); ++y) {
        const auto [first, last] = span(picture.Row(y));
        if (first == width)
            continue;
        top = top < 0 ? y : top;
        bottom = y;
        left = std::min(left, first);
        right = std::max(right, last);
    }
    if (top >= 0)
        picture.Crop(left, top, right - left + 1, bottom - top + 1);
}

} // namespace

void CropToInk(Picture& picture, Rgb textColor)
{
    const Rgb background = GreyOfCode(BorderGrey(picture));
    const auto isInk = [&](Rgb pixel) { return pixel != background || pixel == textColor; };
    const int width = picture.Width();
    // Each row is searched from both ends, so the ink between its first and last pixel is never looked at.
    CropToSpans(picture, [&](const Rgb* row) {
        const Rgb* first = std::find_if(row, row + width, isInk);
        if (first == row + width)
            return std::pair {width, -1};
        const Rgb* end
            = std::find_if(std::make_reverse_iterator(row + width), std::make_reverse_iterator(first), isInk).base();
        return std::pair {static_cast<int>(first - row), static_cast<int>(end - row) - 1};
    });
}

void CropToText(Picture& picture, Rgb textColor)
{
    const int width = picture.Width();
    CropToSpans(picture, [&](const Rgb* row) {
        const int first = FirstPixelOf(row, 0, width, textColor);
        return std::pair {first, first == width ? -1 : LastOf(row, first, width, textColor)};
    });
}

} // namespace pelkin
