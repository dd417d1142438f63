#include "imaging/TextColor.h"

#include <algorithm>
#include <array>
#include <cstdlib>
#include <cstring>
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

// The first x in [from, to) whose pixel is colour, or to.
int FirstOf(const Rgb* row, int from, int to, Rgb colour)
{
    int x = from;
    while (x + BlockSize <= to && !BlockHolds(row + x, colour))
        x += BlockSize;
    return static_cast<int>(std::find(row + x, row + to, colour) - row);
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

// Where the pixels of each grey lie: the sum of their distances to the background, in steps left, right, up or
// down (beyond the picture is background).
struct Depths {
    std::array<int64_t, 4> Sum {};
};

// Only the rows from top to bottom hold text.
Depths DepthsOf(const Picture& picture, Rgb background, int top, int bottom)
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
            at(x, y) = row[x] == background ? 0 : std::min(up, left) + 1;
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

// A grey with fewer pixels than this share of the text, in hundredths, is a speck of noise, not the fill.
constexpr int64_t MinFillShare = 5;

} // namespace

uint8_t BorderGrey(const Picture& picture, uint8_t mostFrequent)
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
    uint8_t border = mostFrequent;
    for (uint8_t code = 0; code < 4; ++code)
        if (counts[code] > counts[border])
            border = code;
    return border;
}

namespace {

// Two greys whose mean depths differ by less than this share, in hundredths, lie as deep: a thin stroke of fill
// between its anti-aliasing, where the outlines of close letters run together.
constexpr int64_t DepthTolerance = 5;

// Whether grey a is the fill rather than grey b: a larger mean distance to the background, or as deep and more
// pixels.
bool MoreLikeFill(const Depths& depths, const std::array<int64_t, 4>& counts, int a, int b)
{
    const int64_t deepA = depths.Sum[a] * counts[b];
    const int64_t deepB = depths.Sum[b] * counts[a];
    if (100 * std::abs(deepA - deepB) > DepthTolerance * std::max(deepA, deepB))
        return deepA > deepB;
    return counts[a] > counts[b];
}

} // namespace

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
    const Depths depths = DepthsOf(picture, GreyOfCode(background), top, bottom);
    const int64_t ink = int64_t {picture.Width()} * picture.Height() - counts[background];
    int best = -1;
    for (uint8_t code : order) {
        if (code == background || counts[code] == 0 || counts[code] * 100 < ink * MinFillShare)
            continue;
        if (best < 0 || MoreLikeFill(depths, counts, code, best))
            best = code;
    }
    return static_cast<uint8_t>(best);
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

void CropToText(Picture& picture, Rgb textColor)
{
    const int width = picture.Width();
    int top = -1;
    int bottom = -1;
    int left = width;
    int right = -1;
    for (int y = 0; y < picture.Height(); ++y) {
        const Rgb* row = picture.Row(y);
        const int first = FirstOf(row, 0, width, textColor);
        if (first == width)
            continue;
        if (top < 0)
            top = y;
        bottom = y;
        left = std::min(left, first);
        right = std::max(right, LastOf(row, first, width, textColor));
    }
    if (top >= 0)
        picture.Crop(left, top, right - left + 1, bottom - top + 1);
}

} // namespace pelkin
