#include "ocr/Matching.h"

#include <algorithm>
#include <array>
#include <cstdlib>
#include <cstring>
#include <optional>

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

// A pixel that differs from its cell but equals the cell to its left or right counts as agreeing; only an
// exactly agreeing pixel resets the penalty.
Verdict Judge(const uint8_t* ink, const uint8_t* cells, int x, int minW)
{
    if (ink[x] == cells[x])
        return Verdict::Agree;
    if ((x > 0 && ink[x] == cells[x - 1]) || (x < minW - 1 && ink[x] == cells[x + 1]))
        return Verdict::Forgiven;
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

// The penalty after the rows from fromRow to the last, had they been compared: only the misses after the last
// agreeing pixel count, so the rows are read backwards up to that pixel.
uint8_t PenaltyAfterRows(
    const InkGrid& grid, const MatrixChar& entry, const Rectangles& r, int fromRow, uint8_t penalty)
{
    int misses = 0;
    for (int y = r.MinH - 1; y >= fromRow; --y) {
        for (int x = r.MinW - 1; x >= 0; --x) {
            const Verdict verdict = Judge(grid.Row(y), CellRow(entry, y), x, r.MinW);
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
std::optional<int> Compare(
    const InkGrid& grid, const MatrixChar& entry, uint8_t& penalty, std::optional<int> sensibility = std::nullopt)
{
    const Rectangles r = RectanglesOf(grid, entry);
    int score = r.Outside;
    for (int y = 0; y < r.MinH; ++y) {
        const uint8_t* ink = grid.Row(y);
        const uint8_t* cells = CellRow(entry, y);
        if (r.MinW > 0 && std::memcmp(ink, cells, r.MinW) == 0) {
            score += r.MinW;
            penalty = 1;
        } else {
            for (int x = 0; x < r.MinW; ++x) {
                if (Judge(ink, cells, x, r.MinW) != Verdict::Miss) {
                    ++score;
                    if (ink[x] == cells[x])
                        penalty = 1;
                } else {
                    score -= penalty;
                    penalty = Doubled(penalty, 1);
                }
            }
        }
        if (sensibility && RatioOf(score + (r.MinH - 1 - y) * r.MinW, r.Area) < *sensibility) {
            penalty = PenaltyAfterRows(grid, entry, r, y + 1, penalty);
            return std::nullopt;
        }
    }
    if (sensibility && RatioOf(score, r.Area) < *sensibility)
        return std::nullopt;
    return score;
}

} // namespace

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
    uint8_t penalty = 1;
    for (int k = 1; k <= matrix.Count; ++k) {
        const MatrixChar& entry = matrix.CharAt(k);
        if (!PassesSizeTest(entry, character.Width(), character.Height(), top, settings))
            continue;
        if (Compare(grid, entry, penalty, settings.Sensibility)) // Not abandoned: it reached Sensibility.
            return k;
    }
    return 0;
}

} // namespace pelkin
