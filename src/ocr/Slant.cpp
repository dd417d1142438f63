#include "ocr/Slant.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <utility>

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

constexpr int ShearCount = MaxShear / ShearStep + 1;

// Calls each with the index of every shear in turn, written out with no loop: the loops over the shears run for
// every run and every column of ink a line has, twice, and a counter's upkeep cost as much as their work.
template <typename Each> void ForEachShear(Each each)
{
    [&]<std::size_t... k>(std::index_sequence<k...>)
    {
        (each(k), ...);
    }
    (std::make_index_sequence<ShearCount> {});
}

// The concentration of a group's ink at each shear tried, and how many rows it spans.
struct Concentrations {
    std::array<int64_t, ShearCount> AtShear {};
    int Rows = 0;

    Concentrations& operator+=(const Concentrations& other)
    {
        for (std::size_t k = 0; k < AtShear.size(); ++k)
            AtShear[k] += other.AtShear[k];
        Rows = std::max(Rows, other.Rows);
        return *this;
    }
};

struct Lean {
    int Shear = 0;
    int64_t Best = 0; // The concentration at Shear and upright.
    int64_t Upright = 0;
    int Rows = 0;
};

// The shear of the largest concentration; the smallest of equals.
Lean LeanOf(const Concentrations& c)
{
    const auto best = std::max_element(c.AtShear.begin(), c.AtShear.end());
    return {static_cast<int>(best - c.AtShear.begin()) * ShearStep, *best, c.AtShear[0], c.Rows};
}

bool GainsAtLeast(const Lean& lean, int percent)
{
    return lean.Best * 100 >= lean.Upright * percent;
}

// Whether a whole line's measure says it leans: steeply enough, and gaining enough over upright.
bool LineLeans(const Lean& lean)
{
    return lean.Shear >= MinItalicShear && GainsAtLeast(lean, MinLineGainPercent);
}

// Measures the lean of groups of a line's boxes from their ink runs.
class InkMeter {
public:
    explicit InkMeter(const LineBoxes& boxes)
        : boxes_(boxes)
    {
        if (boxes.Ink.empty())
            return;
        const auto [low, high] = std::minmax_element(
            boxes.Ink.begin(), boxes.Ink.end(), [](const InkRun& a, const InkRun& b) { return a.Y < b.Y; });
        // Each column holds one mark for each shear side by side. A run of a row d rows above a group's bottom
        // is marked for shear k at places_[d][k] from its column's first.
        places_.resize(static_cast<std::size_t>(high->Y - low->Y + 1));
        for (std::size_t d = 0; d < places_.size(); ++d) {
            for (int k = 0; k < ShearCount; ++k) {
                const int shift = (k * ShearStep * static_cast<int>(d) + 50) / 100;
                places_[d][static_cast<std::size_t>(k)] = k - ShearCount * shift;
            }
        }
    }

    // The sums of the squared column counts of the ink of boxes first..last once each row is moved left by the
    // shear, in hundredths of a pixel for every row it lies above the group's bottom: largest when the stems
    // stand upright. Each run adds one to a span of columns: marked at its two ends, summed along the row.
    Concentrations Measure(int first, int last)
    {
        const std::span<const InkRun> runs = boxes_.InkOf(first, last);
        Concentrations result;
        if (runs.empty())
            return result;
        int minX = runs.front().X;
        int maxEnd = runs.front().End;
        int minY = runs.front().Y;
        int maxY = runs.front().Y;
        for (const InkRun& r : runs) {
            minX = std::min(minX, r.X);
            maxEnd = std::max(maxEnd, r.End);
            minY = std::min(minY, r.Y);
            maxY = std::max(maxY, r.Y);
        }
        result.Rows = maxY - minY + 1;
        const int maxShift = (MaxShear * result.Rows + 50) / 100;
        // One column more than the ink spans, for the end mark of the rightmost run; the offset keeps every
        // column at 0 or more. The marks of every shear are made in one pass over the runs.
        const int origin = minX - maxShift;
        const auto columns = static_cast<std::size_t>(maxEnd - origin + 1);
        edges_.assign(ShearCount * columns, 0);
        for (const InkRun& r : runs) {
            const std::array<int, ShearCount>& places = places_[static_cast<std::size_t>(maxY - r.Y)];
            int* const start = edges_.data() + ShearCount * (r.X - origin);
            int* const stop = edges_.data() + ShearCount * (r.End - origin);
            ForEachShear([&](std::size_t k) {
                ++start[places[k]];
                --stop[places[k]];
            });
        }
        std::array<int64_t, ShearCount> counts {};
        for (auto column = edges_.begin(); column != edges_.end(); column += ShearCount) {
            ForEachShear([&](std::size_t k) {
                counts[k] += column[static_cast<std::ptrdiff_t>(k)];
                result.AtShear[k] += counts[k] * counts[k];
            });
        }
        return result;
    }

private:
    const LineBoxes& boxes_;
    std::vector<std::array<int, ShearCount>> places_;
    // For each column and shear, the runs that begin there less those that end there.
    std::vector<int> edges_;
};

struct WordBoxes {
    int First;
    int Last;
    Concentrations Ink;
};

} // namespace

int LineShear(const LineBoxes& boxes)
{
    if (boxes.BoxCount == 0)
        return 0;
    // Each box stood upright about its own bottom, as LeaningBoxes stands each word.
    InkMeter ink(boxes);
    Concentrations whole;
    for (int box = 1; box <= boxes.BoxCount; ++box)
        whole += ink.Measure(box, box);
    const Lean lean = LeanOf(whole);
    return LineLeans(lean) ? lean.Shear : 0;
}

std::vector<bool> LeaningBoxes(
    const LineBoxes& boxes, const std::vector<bool>& spaceAfter, const std::vector<bool>& letters)
{
    const int count = boxes.BoxCount;
    std::vector<bool> leaning(static_cast<std::size_t>(count), false);
    InkMeter ink(boxes);
    // Each word is measured once; the line's concentrations are those of its words together, each word
    // straightened about its own bottom.
    std::vector<WordBoxes> words;
    Concentrations whole;
    for (int first = 1; first <= count;) {
        int last = first;
        while (last < count && !spaceAfter[static_cast<std::size_t>(last - 1)])
            ++last;
        words.push_back({first, last, ink.Measure(first, last)});
        whole += words.back().Ink;
        first = last + 1;
    }
    const Lean lineLean = LeanOf(whole);
    const bool lineLeans = LineLeans(lineLean);
    for (const WordBoxes& word : words) {
        const Lean lean = LeanOf(word.Ink);
        const auto letterBoxes = std::count(letters.begin() + (word.First - 1), letters.begin() + word.Last, true);
        // A word too small to measure goes with the line. In a leaning line only a word that stands upright
        // plainly better than at the line's lean is upright (a W leans both ways); in an upright line only a word
        // that plainly leans is italic.
        bool italic = lineLeans;
        if (letterBoxes >= MinMeasuredBoxes && lean.Rows >= MinMeasuredRows) {
            const int64_t atLineShear = word.Ink.AtShear[static_cast<std::size_t>(lineLean.Shear / ShearStep)];
            italic = lineLeans
                ? word.Ink.AtShear[0] * 100 < atLineShear * MinWordGainPercent
                : lean.Shear >= MinItalicShear && lean.Shear <= MaxWordShear && GainsAtLeast(lean, MinWordGainPercent);
        }
        std::fill(leaning.begin() + (word.First - 1), leaning.begin() + word.Last, italic);
    }
    return leaning;
}

} // namespace pelkin
