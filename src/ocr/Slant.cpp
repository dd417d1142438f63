#include "ocr/Slant.h"

#include "ocr/MarkColors.h"

#include <algorithm>
#include <cstdint>

namespace pelkin {

namespace {

// Shears tried, in hundredths of a pixel per row: upright to about 22 degrees.
constexpr int ShearStep = 4;
constexpr int MaxShear = 40;
// Italic fonts lean by 12 to 28 hundredths. A whole line of upright text measures 0: its stems outweigh its
// diagonals, so a line that leans at all is italic. A single word is held to more: upright words of diagonals
// ("we", "WAY") lean by their shapes, more steeply than italics and with less gain.
constexpr int MinItalicShear = 12;
constexpr int MaxWordShear = 28;
constexpr int MinLineGainPercent = 102;
constexpr int MinWordGainPercent = 108;
// Fewer boxes or rows than this are too little ink to tell a lean from the shapes of the letters.
constexpr int MinMeasuredBoxes = 3;
constexpr int MinMeasuredRows = 10;

struct InkPixel {
    int X;
    int Y;
};

struct Lean {
    int Shear = 0;
    int64_t Best = 0; // The concentration at Shear and upright.
    int64_t Upright = 0;
    int Rows = 0;
};

std::vector<InkPixel> InkOf(const Picture& marked, const LineTable& table, int line, int first, int last)
{
    std::vector<InkPixel> ink;
    const LineBoxes& boxes = table.Line(line);
    for (int j = first; j <= last; ++j) {
        const CharBox& b = boxes.Box(j);
        const Rgb mark = MarkOfBox(j);
        for (int y = b.Y; y < b.Y + b.Height && y < marked.Height(); ++y) {
            const Rgb* row = marked.Row(y);
            for (int x = b.X; x < b.X + b.Width && x < marked.Width(); ++x) {
                if (row[x] == mark)
                    ink.push_back({x, y});
            }
        }
    }
    return ink;
}

// The sum of the squared column counts of the ink once each row is moved left by shear hundredths of a pixel for
// every row it lies above the bottom: largest when the stems stand upright.
int64_t Concentration(
    const std::vector<InkPixel>& ink, int left, int bottom, int reach, int shear, std::vector<int>& counts)
{
    counts.assign(static_cast<std::size_t>(reach), 0);
    const int maxShift = (MaxShear * (bottom + 1) + 50) / 100;
    for (const InkPixel& p : ink)
        ++counts[static_cast<std::size_t>(p.X - left + maxShift - (shear * (bottom - p.Y) + 50) / 100)];
    int64_t sum = 0;
    for (const int c : counts)
        sum += int64_t {c} * c;
    return sum;
}

Lean MeasureLean(const Picture& marked, const LineTable& table, int line, int first, int last)
{
    const std::vector<InkPixel> ink = InkOf(marked, table, line, first, last);
    Lean lean;
    if (ink.empty())
        return lean;
    const auto [minX, maxX]
        = std::minmax_element(ink.begin(), ink.end(), [](const InkPixel& a, const InkPixel& b) { return a.X < b.X; });
    const auto [minY, maxY]
        = std::minmax_element(ink.begin(), ink.end(), [](const InkPixel& a, const InkPixel& b) { return a.Y < b.Y; });
    const int left = minX->X;
    const int top = minY->Y;
    const int bottom = maxY->Y - top; // Rows counted from the group's top.
    std::vector<InkPixel> shifted(ink);
    for (InkPixel& p : shifted)
        p.Y -= top;
    const int reach = maxX->X - left + 1 + (MaxShear * (bottom + 1) + 50) / 100 + 1;
    std::vector<int> counts;
    lean.Rows = bottom + 1;
    lean.Upright = Concentration(shifted, left, bottom, reach, 0, counts);
    lean.Best = lean.Upright;
    for (int shear = ShearStep; shear <= MaxShear; shear += ShearStep) {
        const int64_t c = Concentration(shifted, left, bottom, reach, shear, counts);
        if (c > lean.Best) {
            lean.Best = c;
            lean.Shear = shear;
        }
    }
    return lean;
}

bool GainsAtLeast(const Lean& lean, int percent)
{
    return lean.Best * 100 >= lean.Upright * percent;
}

} // namespace

std::vector<bool> LeaningBoxes(
    const Picture& marked, const LineTable& table, int line, const std::vector<bool>& spaceAfter)
{
    const int count = table.Line(line).BoxCount;
    std::vector<bool> leaning(static_cast<std::size_t>(count), false);
    if (count == 0)
        return leaning;
    const Lean whole = MeasureLean(marked, table, line, 1, count);
    const bool lineLeans = whole.Shear >= MinItalicShear && GainsAtLeast(whole, MinLineGainPercent);
    for (int first = 1; first <= count;) {
        int last = first;
        while (last < count && !spaceAfter[static_cast<std::size_t>(last - 1)])
            ++last;
        const Lean word = MeasureLean(marked, table, line, first, last);
        const bool measured = last - first + 1 >= MinMeasuredBoxes && word.Rows >= MinMeasuredRows;
        // In a leaning line only a word that plainly stands upright is upright; in an upright line only a word
        // that plainly leans is italic.
        const bool italic = lineLeans ? !(measured && word.Shear == 0)
                                      : measured && word.Shear >= MinItalicShear && word.Shear <= MaxWordShear
                && GainsAtLeast(word, MinWordGainPercent);
        std::fill(leaning.begin() + (first - 1), leaning.begin() + last, italic);
        first = last + 1;
    }
    return leaning;
}

} // namespace pelkin
