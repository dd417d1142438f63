#include "ocr/Slant.h"

#include "ocr/MarkColors.h"

#include <algorithm>
#include <array>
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

// A run of ink along one row: columns X to End - 1.
struct InkRun {
    int Y;
    int X;
    int End;
};

constexpr int ShearCount = MaxShear / ShearStep + 1;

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

// The ink of one line, gathered once box by box as runs along its rows, so that any run of its boxes is a run
// of its runs.
class LineInk {
public:
    LineInk(const Picture& marked, const LineBoxes& boxes)
    {
        starts_.reserve(static_cast<std::size_t>(boxes.BoxCount) + 1);
        for (int j = 1; j <= boxes.BoxCount; ++j) {
            starts_.push_back(runs_.size());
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
                    runs_.push_back({y, start, x});
                }
            }
        }
        starts_.push_back(runs_.size());
    }

    // The sums of the squared column counts of the ink of boxes first..last once each row is moved left by the
    // shear, in hundredths of a pixel for every row it lies above the group's bottom: largest when the stems
    // stand upright. Each run adds one to a span of columns: marked at its two ends, summed along the row.
    Concentrations Measure(int first, int last)
    {
        const auto begin = runs_.begin() + static_cast<std::ptrdiff_t>(starts_[static_cast<std::size_t>(first - 1)]);
        const auto end = runs_.begin() + static_cast<std::ptrdiff_t>(starts_[static_cast<std::size_t>(last)]);
        Concentrations result;
        if (begin == end)
            return result;
        int minX = begin->X;
        int maxEnd = begin->End;
        int minY = begin->Y;
        int maxY = begin->Y;
        for (auto r = begin; r != end; ++r) {
            minX = std::min(minX, r->X);
            maxEnd = std::max(maxEnd, r->End);
            minY = std::min(minY, r->Y);
            maxY = std::max(maxY, r->Y);
        }
        result.Rows = maxY - minY + 1;
        const int maxShift = (MaxShear * result.Rows + 50) / 100;
        // One column more than the ink spans, for the end mark of the rightmost run.
        edges_.resize(static_cast<std::size_t>(maxEnd - minX + maxShift + 1));
        shifts_.resize(static_cast<std::size_t>(result.Rows));
        for (int k = 0; k < ShearCount; ++k) {
            // The offset keeps every column at 0 or more.
            for (int row = 0; row < result.Rows; ++row) {
                shifts_[static_cast<std::size_t>(row)]
                    = minX - maxShift + (k * ShearStep * (result.Rows - 1 - row) + 50) / 100;
            }
            std::fill(edges_.begin(), edges_.end(), 0);
            for (auto r = begin; r != end; ++r) {
                const int shift = shifts_[static_cast<std::size_t>(r->Y - minY)];
                ++edges_[static_cast<std::size_t>(r->X - shift)];
                --edges_[static_cast<std::size_t>(r->End - shift)];
            }
            int64_t sum = 0;
            int64_t count = 0;
            for (const int e : edges_) {
                count += e;
                sum += count * count;
            }
            result.AtShear[static_cast<std::size_t>(k)] = sum;
        }
        return result;
    }

private:
    std::vector<InkRun> runs_;
    std::vector<std::size_t> starts_; // Where the runs of box j begin: starts_[j - 1]; one more at the end.
    std::vector<int> edges_; // For each column, the runs that begin there less those that end there.
    std::vector<int> shifts_;
};

struct WordBoxes {
    int First;
    int Last;
    Concentrations Ink;
};

} // namespace

int LineShear(const Picture& marked, const LineBoxes& boxes)
{
    if (boxes.BoxCount == 0)
        return 0;
    // Each box stood upright about its own bottom, as LeaningBoxes stands each word.
    LineInk ink(marked, boxes);
    Concentrations whole;
    for (int box = 1; box <= boxes.BoxCount; ++box)
        whole += ink.Measure(box, box);
    const Lean lean = LeanOf(whole);
    return LineLeans(lean) ? lean.Shear : 0;
}

std::vector<bool> LeaningBoxes(const Picture& marked, const LineTable& table, int line,
    const std::vector<bool>& spaceAfter, const std::vector<bool>& letters)
{
    const int count = table.Line(line).BoxCount;
    std::vector<bool> leaning(static_cast<std::size_t>(count), false);
    LineInk ink(marked, table.Line(line));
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
