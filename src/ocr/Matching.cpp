#include "ocr/Matching.h"

#include <algorithm>
#include <array>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <utility>

namespace pelkin {

namespace {

// The ink of the character's top-left 45 x 45 pixels, 1 or 0 like the cells of an entry: no entry is larger, so
// no other pixel is ever compared. Made once per character, it serves every candidate.
struct InkGrid {
    int Width = 0;
    int Height = 0;
    std::array<uint8_t, GlyphCells> Cells;

    InkGrid(const Picture& character, Rgb ink)
        : Width(character.Width())
        , Height(character.Height())
    {
        for (int y = 0; y < std::min(Height, GlyphSize); ++y) {
            const Rgb* row = character.Row(y);
            for (int x = 0; x < std::min(Width, GlyphSize); ++x)
                Cells[y * GlyphSize + x] = row[x] == ink ? 1 : 0;
        }
    }
    const uint8_t* Row(int y) const { return Cells.data() + y * GlyphSize; }
};

const uint8_t* CellRow(const MatrixChar& entry, int y)
{
    return entry.Glyph.data() + y * GlyphSize;
}

enum class Verdict { Agree, Forgiven, Miss };

// Row y of the character's ink and of the entry's cells and, where edge pixels are forgiven or strokes sought, the
// rows above and below them; a missing row of ink is background.
struct ComparedRows {
    const uint8_t* Ink;
    const uint8_t* Cells;
    bool Edges;
    const uint8_t* InkAbove;
    const uint8_t* InkBelow;
    const uint8_t* CellsAbove;
    const uint8_t* CellsBelow;
};

ComparedRows RowsAt(const InkGrid& grid, const MatrixChar& entry, int y, int minH, bool edges)
{
    if (!edges)
        return {grid.Row(y), CellRow(entry, y), false, nullptr, nullptr, nullptr, nullptr};
    const int inkRows = std::min(grid.Height, GlyphSize);
    return {grid.Row(y), CellRow(entry, y), true, y > 0 ? grid.Row(y - 1) : nullptr,
        y + 1 < inkRows ? grid.Row(y + 1) : nullptr, y > 0 ? CellRow(entry, y - 1) : nullptr,
        y + 1 < minH ? CellRow(entry, y + 1) : nullptr};
}

uint8_t InkOf(const uint8_t* row, int x)
{
    return row ? row[x] : 0;
}

// The cells beside a pixel that may forgive it.
enum class Side { Both, Left, Right };

// Whether row a (between rows above and below) has a one-pixel gap at x, open above or below, where row b is ink
// at x and on both sides: one glyph's stroke is parted where the other's is whole (an r and an n drawn close
// against an m), which no shift explains. A pinhole inside a stroke is not such a gap.
bool PartsAStroke(const uint8_t* above, const uint8_t* a, const uint8_t* below, const uint8_t* b, int x, int width)
{
    if (x == 0 || x + 1 == width || a[x] != 0 || a[x - 1] != 1 || a[x + 1] != 1 || b[x - 1] != 1 || b[x] != 1
        || b[x + 1] != 1)
        return false;
    const auto open = [&](const uint8_t* row) { return !row || !row[x - 1] || !row[x] || !row[x + 1]; };
    return open(above) || open(below);
}

// A pixel that differs from its cell but equals the cell on the given side of it counts as agreeing. With
// EdgeTolerance so does a pixel on the character's own upper or lower edge that equals the cell above or below
// it: the same letter drawn half a pixel lower or higher. A pixel inside a stroke is never forgiven this way,
// so the gap under the dot of an i still tells it from an l. Only an exactly agreeing pixel resets the penalty.
Verdict Judge(const ComparedRows& rows, int x, int minW, Side side)
{
    const uint8_t ink = rows.Ink[x];
    if (ink == rows.Cells[x])
        return Verdict::Agree;
    if (side == Side::Both) {
        if ((x > 0 && ink == rows.Cells[x - 1]) || (x < minW - 1 && ink == rows.Cells[x + 1]))
            return Verdict::Forgiven;
    } else {
        // Read as the glyph moved a pixel right (Left) or left (Right): the pixel equals the cell it came from,
        // and the cell's own pixel lies where the move took it. A stroke one pixel wide that is missing is then
        // a miss: beside it the background always equals the background.
        const auto inkAt = [&](int i) -> uint8_t { return i >= 0 && i < minW ? rows.Ink[i] : 0; };
        const int from = side == Side::Left ? x - 1 : x + 1;
        const int to = side == Side::Left ? x + 1 : x - 1;
        if (from >= 0 && from < minW && ink == rows.Cells[from] && inkAt(to) == rows.Cells[x])
            return Verdict::Forgiven;
    }
    if (rows.Edges) {
        const bool lowerEdge = InkOf(rows.InkBelow, x) != ink;
        const bool upperEdge = InkOf(rows.InkAbove, x) != ink;
        if ((lowerEdge && rows.CellsAbove && ink == rows.CellsAbove[x])
            || (upperEdge && rows.CellsBelow && ink == rows.CellsBelow[x]))
            return Verdict::Forgiven;
    }
    return Verdict::Miss;
}

uint8_t Doubled(uint8_t penalty, int times)
{
    for (; times > 0 && penalty < 16; --times)
        penalty = static_cast<uint8_t>(penalty * 2);
    return penalty;
}

int RatioOf(int score, int area)
{
    return static_cast<int>(int64_t {score} * 1000 / area);
}

struct Rectangles {
    int MinW;
    int MinH;
    int Area; // Of the larger rectangle.
    int Outside; // 4/5 of a point for each pixel outside the common rectangle.
};

Rectangles RectanglesOf(const InkGrid& grid, const MatrixChar& entry)
{
    const int minW = std::min<int>(grid.Width, entry.Width);
    const int maxW = std::max<int>(grid.Width, entry.Width);
    const int minH = std::min<int>(grid.Height, entry.Height);
    const int maxH = std::max<int>(grid.Height, entry.Height);
    return {minW, minH, maxW * maxH, 4 * ((maxW - minW) * minH + (maxH - minH) * maxW) / 5};
}

// Whether a stroke of the character or of the entry is parted where the other's is whole, anywhere in the common
// rectangle: sought only once a comparison reaches the ratio needed, as few do.
bool PartsAnyStroke(const InkGrid& grid, const MatrixChar& entry, const Rectangles& r)
{
    for (int y = 0; y < r.MinH; ++y) {
        if (r.MinW < 3 || std::memcmp(grid.Row(y), CellRow(entry, y), static_cast<std::size_t>(r.MinW)) == 0)
            continue;
        const ComparedRows rows = RowsAt(grid, entry, y, r.MinH, true);
        for (int x = 1; x + 1 < r.MinW; ++x) {
            if (rows.Ink[x] != rows.Cells[x]
                && (PartsAStroke(rows.InkAbove, rows.Ink, rows.InkBelow, rows.Cells, x, r.MinW)
                    || PartsAStroke(rows.CellsAbove, rows.Cells, rows.CellsBelow, rows.Ink, x, r.MinW)))
                return true;
        }
    }
    return false;
}

// Whether either shape has ink outside the other's rectangle that no shift by one pixel explains: ink beyond the
// other's last column or row, unless it lies right beside it and the other has ink at that edge in the same row
// or column. The glyph at another sub-pixel position is a pixel wider or taller at most; ink farther out is a
// piece the other lacks (the dot of an i beside an f, the end of an e's tail cut off).
bool InkBeyondShift(const InkGrid& grid, const MatrixChar& entry)
{
    const auto beyond = [](int width, int height, auto ink, int otherWidth, int otherHeight, auto otherInk) {
        for (int y = 0; y < height; ++y) {
            for (int x = y < otherHeight ? otherWidth : 0; x < width; ++x) {
                if (!ink(x, y))
                    continue;
                const bool besideColumn = x == otherWidth && y < otherHeight && otherInk(x - 1, y);
                const bool besideRow = y == otherHeight && x < otherWidth && otherInk(x, y - 1);
                if (!besideColumn && !besideRow)
                    return true;
            }
        }
        return false;
    };
    const int width = std::min(grid.Width, GlyphSize);
    const int height = std::min(grid.Height, GlyphSize);
    const auto inkAt = [&](int x, int y) { return grid.Row(y)[x] != 0; };
    const auto cellAt = [&](int x, int y) { return entry.Cell(x, y) != 0; };
    return beyond(width, height, inkAt, entry.Width, entry.Height, cellAt)
        || beyond(entry.Width, entry.Height, cellAt, width, height, inkAt);
}

// The penalty after the rows from fromRow to the last, had they been compared: only the misses after the last
// agreeing pixel count, so the rows are read backwards up to that pixel.
uint8_t PenaltyAfterRows(const InkGrid& grid, const MatrixChar& entry, const Rectangles& r, int fromRow,
    uint8_t penalty, bool edges, Side side)
{
    int misses = 0;
    for (int y = r.MinH - 1; y >= fromRow; --y) {
        const ComparedRows rows = RowsAt(grid, entry, y, r.MinH, edges);
        for (int x = r.MinW - 1; x >= 0; --x) {
            const Verdict verdict = Judge(rows, x, r.MinW, side);
            if (verdict == Verdict::Agree)
                return Doubled(1, misses);
            misses += verdict == Verdict::Miss;
        }
    }
    return Doubled(penalty, misses);
}

// The score of the comparison, row by row from the top and each row from the left, the order in which the
// penalty grows. With a sensibility, a comparison that can no longer reach it even if every pixel left agreed
// is abandoned, and nothing is returned; the penalty is then brought to what the whole comparison leaves.
std::optional<int> Compare(const InkGrid& grid, const MatrixChar& entry, uint8_t& penalty,
    std::optional<int> sensibility = std::nullopt, bool edges = false, Side side = Side::Both)
{
    const Rectangles r = RectanglesOf(grid, entry);
    int score = r.Outside;
    // With a one-way shift, the parts of a glyph that blank rows keep apart (an accent, the dot of an i, the dots
    // of a colon) must each reach Sensibility on their own, so that the few pixels telling é from ê are not lost
    // among the letter's many. A band runs from bandStart to the row before a row blank in both, or to the last.
    const bool bands = side != Side::Both;
    int bandStart = 0;
    int bandScore = 0;
    for (int y = 0; y < r.MinH; ++y) {
        const ComparedRows rows = RowsAt(grid, entry, y, r.MinH, edges);
        const int before = score;
        bool blank = false;
        if (r.MinW > 0 && std::memcmp(rows.Ink, rows.Cells, static_cast<std::size_t>(r.MinW)) == 0) {
            score += r.MinW;
            penalty = 1;
            blank = bands && std::all_of(rows.Ink, rows.Ink + r.MinW, [](uint8_t cell) { return cell == 0; });
        } else {
            for (int x = 0; x < r.MinW; ++x) {
                if (rows.Ink[x] == rows.Cells[x]) {
                    ++score;
                    penalty = 1;
                } else if (Judge(rows, x, r.MinW, side) == Verdict::Forgiven) {
                    ++score;
                } else {
                    score -= penalty;
                    penalty = Doubled(penalty, 1);
                }
            }
        }
        if (bands && !blank)
            bandScore += score - before;
        bool fails = sensibility && RatioOf(score + (r.MinH - 1 - y) * r.MinW, r.Area) < *sensibility;
        if (bands && (blank || y == r.MinH - 1)) {
            const int bandArea = ((blank ? y : y + 1) - bandStart) * r.MinW;
            fails = fails || (sensibility && bandArea > 0 && RatioOf(bandScore, bandArea) < *sensibility);
            bandStart = y + 1;
            bandScore = 0;
        }
        if (fails) {
            penalty = PenaltyAfterRows(grid, entry, r, y + 1, penalty, edges, side);
            return std::nullopt;
        }
    }
    if (sensibility
        && (RatioOf(score, r.Area) < *sensibility
            || (bands && (PartsAnyStroke(grid, entry, r) || InkBeyondShift(grid, entry)))))
        return std::nullopt;
    return score;
}

// The score of the comparison when it reaches the ratio needed, Sensibility or more. With OneWayShift a pixel is
// forgiven only by the cell on its left, and if that fails, only by the cell on its right: a glyph drawn at
// another sub-pixel position moves every row the same way, while an accent and its mirror (é, è) differ by
// opposite shifts of their rows, and a stroke parted in one but whole in the other is no shift at all: that fails
// the comparison whatever its score. Both passes start from the penalty carried in, as two readings of one
// comparison, so neither side is judged by the other's misses; the last pass run carries its penalty on to the
// next entry.
std::optional<int> Reaches(
    const InkGrid& grid, const MatrixChar& entry, uint8_t& penalty, const OcrSettings& settings, int needed)
{
    if (!settings.OneWayShift)
        return Compare(grid, entry, penalty, needed, settings.EdgeTolerance);
    const uint8_t carried = penalty;
    if (const std::optional<int> score = Compare(grid, entry, penalty, needed, settings.EdgeTolerance, Side::Left))
        return score;
    penalty = carried;
    return Compare(grid, entry, penalty, needed, settings.EdgeTolerance, Side::Right);
}

// Whether every cell of width x height cells, their rows GlyphSize apart as in the matrix, is ink.
bool AllInk(const uint8_t* cells, int width, int height)
{
    for (int y = 0; y < height; ++y) {
        const uint8_t* row = cells + y * GlyphSize;
        if (std::find(row, row + width, 0) != row + width)
            return false;
    }
    return true;
}

// Whether every pixel of the character is ink: a bar (I, l, | in many fonts) has no shape to tell it by, only its
// size. Its height is its own (cap height, ascender, x-height), while its width changes with the sub-pixel
// position it is drawn at; a flat top and bottom keep the height wherever the bar stands.
bool IsBar(const InkGrid& grid)
{
    return grid.Width <= GlyphSize && grid.Height <= GlyphSize && AllInk(grid.Cells.data(), grid.Width, grid.Height);
}

// Whether every cell of the entry is ink: a bar learned.
bool IsBar(const MatrixChar& entry)
{
    return AllInk(entry.Glyph.data(), entry.Width, entry.Height);
}

// Whether the entry is a piece of a letter, learned as nothing, that stands elsewhere than the character: such a
// piece has the plain shape of a dot or a stub, which only its place tells from a mark (the cut tail of a j below
// the line from a full stop on it), give or take the two pixels another sub-pixel position moves it.
bool PieceElsewhere(const MatrixChar& entry, int top)
{
    return entry.Text.empty() && std::abs(entry.Top - top) > 2;
}

// How many pixels an entry's width, height and Top are off the character's. Of two near-equal glyphs (I and l,
// o and a rounder o) the one of the character's own size and place is the likelier letter.
int MisfitOf(const MatrixChar& entry, const InkGrid& grid, int top)
{
    return std::abs(entry.Width - grid.Width) + std::abs(entry.Height - grid.Height) + std::abs(entry.Top - top);
}

// The columns of the one run of ink in row y, left and one past right; nothing when the row has no ink or more
// than one run.
std::optional<std::pair<int, int>> OneRun(const Picture& character, Rgb ink, int y)
{
    const Rgb* row = character.Row(y);
    const Rgb* end = row + character.Width();
    const Rgb* first = std::find(row, end, ink);
    const Rgb* last = std::find_if(first, end, [&](Rgb c) { return c != ink; });
    if (first == end || std::find(last, end, ink) != end)
        return std::nullopt;
    return std::pair {static_cast<int>(first - row), static_cast<int>(last - row)};
}

// Whether rows from up to to of the character are one plain stroke, as IsPlainStroke says of them all.
bool IsPlainStroke(const Picture& character, Rgb ink, int from, int to)
{
    int minWidth = character.Width();
    int maxWidth = 0;
    int firstWidth = 0;
    int lastWidth = 0;
    int previousLeft = 0;
    int previousRight = 0;
    int lean = 0; // -1 or 1 once an edge has moved: every move goes the same way.
    bool leftMoved = false;
    bool rightMoved = false;
    for (int y = from; y < to; ++y) {
        const auto run = OneRun(character, ink, y);
        if (!run)
            return false;
        const auto [left, right] = *run;
        for (const int move : {left - previousLeft, right - previousRight}) {
            if (y == from || move == 0)
                continue;
            if (std::abs(move) > 1 || (lean != 0 && move != lean))
                return false;
            lean = move;
        }
        leftMoved = leftMoved || (y > from && left != previousLeft);
        rightMoved = rightMoved || (y > from && right != previousRight);
        previousLeft = left;
        previousRight = right;
        lastWidth = right - left;
        firstWidth = y == from ? lastWidth : firstWidth;
        minWidth = std::min(minWidth, lastWidth);
        maxWidth = std::max(maxWidth, lastWidth);
    }
    // Where an edge steps before the other the row is one pixel wider. A stroke that leans (both its edges step)
    // may begin or end on such a row: its ends go the lean's way, where a flag or a tail would not.
    const bool ends = firstWidth == minWidth && lastWidth == minWidth;
    return to > from && maxWidth <= minWidth + 1 && ((leftMoved && rightMoved) || ends);
}

// Whether row y of the character is a serif of the stroke's row next to it: one run that holds that row's and
// reaches at most a pixel past it on either side.
bool IsSmallSerif(const Picture& character, Rgb ink, int y, int next)
{
    const auto serif = OneRun(character, ink, y);
    const auto stroke = OneRun(character, ink, next);
    return serif && stroke && serif->first <= stroke->first && serif->first >= stroke->first - 1
        && serif->second >= stroke->second && serif->second <= stroke->second + 1;
}

} // namespace

bool IsPlainStroke(const Picture& character, Rgb ink)
{
    return IsPlainStroke(character, ink, 0, character.Height());
}

bool IsSmallSerifedStroke(const Picture& character, Rgb ink)
{
    const int last = character.Height() - 1;
    return last >= 4 && IsPlainStroke(character, ink, 1, last) && IsSmallSerif(character, ink, 0, 1)
        && IsSmallSerif(character, ink, last, last - 1);
}

bool IsAmbiguousBar(const MatrixChar& entry, const OcrSettings& settings, const Picture& character, Rgb ink)
{
    return settings.OneWayShift && (entry.Text == "I" || entry.Text == "l")
        && (IsPlainStroke(character, ink) || IsSmallSerifedStroke(character, ink));
}

bool PassesSizeTest(const MatrixChar& entry, int width, int height, int top, const OcrSettings& settings)
{
    return std::abs(entry.Width - width) <= settings.OcrWidthDiff
        && std::abs(entry.Height - height) <= settings.OcrHeightDiff
        && std::abs(entry.Top - top) <= settings.OcrTopDiff;
}

GlyphScore ScoreGlyph(const Picture& character, Rgb ink, const MatrixChar& entry, uint8_t& penalty)
{
    const InkGrid grid(character, ink);
    const int score = *Compare(grid, entry, penalty);
    return {score, RatioOf(score, RectanglesOf(grid, entry).Area)};
}

int FindMatchingChar(const CharMatrix& matrix, const OcrSettings& settings, const Picture& character, Rgb ink, int top)
{
    const InkGrid grid(character, ink);
    const bool bar = settings.OneWayShift && IsBar(grid);
    uint8_t penalty = 1;
    int best = 0;
    int bestMisfit = 0;
    int bestRatio = 0;
    for (int k = 1; k <= matrix.Count; ++k) {
        const MatrixChar& entry = matrix.CharAt(k);
        if (!PassesSizeTest(entry, character.Width(), character.Height(), top, settings)
            || (bar && entry.Height != character.Height()) || (settings.OneWayShift && PieceElsewhere(entry, top)))
            continue;
        // After a match (with OneWayShift) an entry farther off in size and place cannot win, and one as near
        // must beat the score so far: it is not compared, or compared against that score.
        const int misfit = MisfitOf(entry, grid, top);
        const bool asNear = best != 0 && misfit == bestMisfit;
        if ((best != 0 && misfit > bestMisfit) || (asNear && bestRatio == 1000))
            continue;
        // A bar has no shape but its size, and a glyph with a shape is no bar: a block two columns wide (a full
        // stop) is not the comma of its size whose empty cells a shift by one pixel would forgive.
        if (settings.OneWayShift && bar != IsBar(entry))
            continue;
        const std::optional<int> score
            = Reaches(grid, entry, penalty, settings, asNear ? bestRatio + 1 : settings.Sensibility);
        if (!score)
            continue;
        if (!settings.OneWayShift)
            return k;
        best = k;
        bestMisfit = misfit;
        bestRatio = RatioOf(*score, RectanglesOf(grid, entry).Area);
    }
    return best;
}

} // namespace pelkin
