#include "ocr/Spacing.h"

#include "ocr/Slant.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <iterator>
#include <memory>
#include <optional>
#include <vector>

namespace pelkin {

namespace {

// Gaps are measured in quarters of a pixel: the mean of several rows of a gap keeps what a single row rounds off.
constexpr int32_t Quarters = 4;

int32_t GapAfter(const LineBoxes& boxes, int box)
{
    const CharBox& left = boxes.Box(box);
    const CharBox& right = boxes.Box(box + 1);
    return int32_t {right.X} - (int32_t {left.X} + left.Width);
}

// The rightmost (or leftmost) ink column of box j of the line in each of its rows, or -1 for a row without ink.
void InkEdges(const LineBoxes& boxes, int box, bool right, std::vector<int>& edges)
{
    const CharBox& b = boxes.Box(box);
    edges.assign(b.Height, -1);
    // A row's runs go from left to right.
    for (const InkRun& run : boxes.InkOf(box, box)) {
        int& edge = edges[static_cast<std::size_t>(run.Y - b.Y)];
        if (right)
            edge = run.End - 1;
        else if (edge < 0)
            edge = run.X;
    }
}

// The empty columns between the ink of two neighbouring letters, in quarters of a pixel, each row of the right one
// against the rows of the left one beside it: an italic pair whose boxes overlap still stands apart, and so does a pair
// where a tail below the line's base (of a j, y or J) reaches under the neighbour. What stands above the base keeps the
// ink about as close as the boxes: the bar of a T over a u and the hook of a ? over the letter before it keep those
// together. A mark as low as punctuation (a comma under the bar of a 7, an apostrophe over the foot of an L) keeps the
// gap of the boxes, but for a letter's tail that reaches back below the base towards it (a j after a comma), and so
// does a pair without ink side by side.
class InkGaps {
public:
    explicit InkGaps(int letterHeight)
        : letterHeight_(letterHeight)
        , band_(std::max(1, letterHeight / 3))
    {
    }

    // The gap after the box in a line whose letters stand on row base. In a line that leans by shear
    // (hundredths of a pixel per row above its bottom row), the gap is also measured with the line stood
    // upright, and the wider of the two counts: an italic letter that reaches under its neighbour (an f, a J)
    // squeezes the gap of the leaning boxes only.
    int32_t After(const LineBoxes& boxes, int box, int base, int shear, int bottom)
    {
        const int32_t gap = After(boxes, box, base);
        const CharBox& left = boxes.Box(box);
        const CharBox& right = boxes.Box(box + 1);
        if (shear == 0 || 2 * std::min(left.Height, right.Height) < letterHeight_)
            return gap;
        Deslant(leftEdges_, left.Y, shear, bottom);
        Deslant(rightEdges_, right.Y, shear, bottom);
        const int32_t edgeGap = EdgeGap(left, right, bottom);
        if (edgeGap == INT32_MIN)
            return gap;
        const int32_t inkGap = RowGap(left, right);
        return std::max(gap, inkGap == INT32_MAX ? Quarters * edgeGap : Held(inkGap, edgeGap));
    }

    // Whether the boxes of the last gap measured stand on the base with feet that meet: the bottom row of ink of
    // each reaches farther towards the other than its upright side FeetHeight rows above, to FeetMeet columns of
    // it at most.
    bool FeetClose() const { return feetClose_; }

private:
    bool FeetReachCloser(const CharBox& left, const CharBox& right, int base) const
    {
        const int bottom = left.Y + left.Height - 1;
        if (bottom != right.Y + right.Height - 1 || bottom < base || left.Height <= FeetHeight + 1
            || right.Height <= FeetHeight + 1)
            return false;
        // A foot stands out of an upright side; a leaning or a curved one (an italic, an A's leg) has none.
        const auto reach = [](const std::vector<int>& edges, int height, int outwards) {
            const int foot = edges[static_cast<std::size_t>(height - 1)];
            const int side = edges[static_cast<std::size_t>(height - 1 - FeetHeight)];
            return foot >= 0 && side >= 0 && edges[static_cast<std::size_t>(height - 2 - FeetHeight)] == side
                && outwards * (foot - side) >= 1;
        };
        const int feetGap = rightEdges_.back() - leftEdges_.back() - 1;
        return reach(leftEdges_, left.Height, 1) && reach(rightEdges_, right.Height, -1) && feetGap <= FeetMeet;
    }

    int32_t After(const LineBoxes& boxes, int box, int base)
    {
        const CharBox& left = boxes.Box(box);
        const CharBox& right = boxes.Box(box + 1);
        InkEdges(boxes, box, true, leftEdges_);
        InkEdges(boxes, box + 1, false, rightEdges_);
        feetClose_ = FeetReachCloser(left, right, base);
        const int32_t boxGap = GapAfter(boxes, box);
        if (2 * std::min(left.Height, right.Height) < letterHeight_) {
            // A letter after the mark stands where its ink above the base does.
            const int leftmost = 2 * right.Height < letterHeight_ ? -1 : Extreme(rightEdges_, right.Y, base, false);
            return Quarters * (leftmost < 0 ? boxGap : std::max(boxGap, leftmost - (left.X + left.Width)));
        }
        const int32_t inkGap = RowGap(left, right);
        return inkGap == INT32_MAX ? Quarters * boxGap : Held(inkGap, std::max(boxGap, EdgeGap(left, right, base)));
    }

    // The ink gap, in quarters, as held by what overhangs it when the ink of the two boxes comes tipGap columns
    // close at its nearest. An overhang that covers half or more of the gap its rows beside the other letter leave
    // (the bar of a T over a u) holds the letters about as close as its tip. One that covers less (the arm of an
    // f stopping short of the next word) counts half: the gap is then the mean of its tip's and the ink's.
    int32_t Held(int32_t inkGap, int32_t tipGap) const
    {
        const int32_t held = Widened(tipGap);
        if (2 * tipGap <= closest_)
            return std::min(inkGap, held);
        return std::min(inkGap, std::max(held, (Quarters * tipGap + inkGap) / 2));
    }

    // The farthest apart, in quarters, that the ink of boxes gap columns apart is taken to stand: a quarter
    // farther, and a pixel at least for a curve's rounding. Letters close together stay close whatever overhangs
    // them, while the hollow side of an r or an f still widens a word gap.
    static int32_t Widened(int32_t gap) { return Quarters * (gap + std::max(1, gap / 4)); }

    // The empty columns, in quarters, between the ink of the two boxes over a band of their rows a third of the
    // letter height thick: in each row of the right box the fewest to the left box's ink beside it, and of those
    // the band's closest, averaged. A lone stroke that reaches out (the arm of an r, the bar of a t, the tips of a
    // y) narrows the gap less than the letters' bodies, and the mean tells a pixel's part apart at small sizes;
    // INT32_MAX when no row has ink beside ink.
    int32_t RowGap(const CharBox& left, const CharBox& right)
    {
        rowGaps_.clear();
        for (int y = 0; y < right.Height; ++y) {
            if (rightEdges_[y] < 0)
                continue;
            const int from = std::max(0, right.Y + y - Reach - left.Y);
            const int to = std::min<int>(left.Height - 1, right.Y + y + Reach - left.Y);
            int32_t rowGap = INT32_MAX;
            for (int ly = from; ly <= to; ++ly)
                if (leftEdges_[ly] >= 0)
                    rowGap = std::min(rowGap, rightEdges_[y] - leftEdges_[ly] - 1);
            if (rowGap != INT32_MAX)
                rowGaps_.push_back(rowGap);
        }
        if (rowGaps_.empty())
            return INT32_MAX;
        closest_ = *std::min_element(rowGaps_.begin(), rowGaps_.end());
        const std::ptrdiff_t rows = std::min<std::ptrdiff_t>(band_, std::ssize(rowGaps_));
        std::nth_element(rowGaps_.begin(), rowGaps_.begin() + rows - 1, rowGaps_.end());
        int64_t sum = 0;
        for (auto gap = rowGaps_.begin(); gap != rowGaps_.begin() + rows; ++gap)
            sum += *gap;
        return static_cast<int32_t>(std::lround(static_cast<double>(Quarters * sum) / static_cast<double>(rows)));
    }

    static void Deslant(std::vector<int>& edges, int top, int shear, int bottom)
    {
        for (std::size_t y = 0; y < edges.size(); ++y) {
            if (edges[y] >= 0)
                edges[y] -= (shear * (bottom - top - static_cast<int>(y)) + 50) / 100;
        }
    }

    // The empty columns between the rightmost ink of the left box and the leftmost of the right one, of their
    // rows down to row lowest; INT32_MIN when either has no ink there.
    int32_t EdgeGap(const CharBox& left, const CharBox& right, int lowest) const
    {
        const int rightmost = Extreme(leftEdges_, left.Y, lowest, true);
        const int leftmost = Extreme(rightEdges_, right.Y, lowest, false);
        if (rightmost < 0 || leftmost < 0)
            return INT32_MIN;
        return leftmost - rightmost - 1;
    }

    // The rightmost (or leftmost) of the edges of rows top..lowest, or -1 when none of them holds ink.
    static int Extreme(const std::vector<int>& edges, int top, int lowest, bool rightmost)
    {
        int extreme = -1;
        for (int y = 0; y < static_cast<int>(edges.size()) && top + y <= lowest; ++y) {
            if (edges[y] >= 0 && (extreme < 0 || (rightmost ? edges[y] > extreme : edges[y] < extreme)))
                extreme = edges[y];
        }
        return extreme;
    }

    // The rows up and down beside a row where ink is sought, for the steps of a slanted stroke.
    static constexpr int Reach = 1;
    // A serif's foot is a row or two thick and reaches a pixel or more out of its stem. Feet meet where no more
    // than the anti-aliasing of their two edges parts them.
    static constexpr int FeetHeight = 2;
    static constexpr int FeetMeet = 2;

    const int letterHeight_;
    const int band_;
    std::vector<int> leftEdges_;
    std::vector<int> rightEdges_;
    std::vector<int32_t> rowGaps_;
    // The fewest empty columns of the rows that RowGap measured last.
    int32_t closest_ = 0;
    bool feetClose_ = false;
};

// The base of a line with no box at least half the letter height tall: nothing on it stands low or high.
constexpr int NoBase = INT_MAX;

// The row that the letters of a line stand on: the middle one of the bottom rows of its boxes at least half the
// letter height tall, so that neither punctuation nor the tails of a g or a y move it.
int BaseOf(const LineBoxes& boxes, int letterHeight)
{
    std::vector<int> bottoms;
    for (int box = 1; box <= boxes.BoxCount; ++box) {
        const CharBox& b = boxes.Box(box);
        if (2 * b.Height >= letterHeight)
            bottoms.push_back(b.Y + b.Height - 1);
    }
    if (bottoms.empty())
        return NoBase;
    const auto middle = bottoms.begin() + static_cast<std::ptrdiff_t>((bottoms.size() - 1) / 2);
    std::nth_element(bottoms.begin(), middle, bottoms.end());
    return *middle;
}

// A mark as low as a full stop or a comma: less than half the letter height tall, its foot on the base and its
// top in the lower half of the letters.
bool StandsLow(const CharBox& box, int base, int letterHeight)
{
    return base != NoBase && 2 * box.Height < letterHeight && box.Y + box.Height >= base
        && 2 * (base - box.Y) < letterHeight;
}

// A mark as high as a quote or an apostrophe: less than half the letter height tall, its foot above the middle of
// the letters.
bool StandsHigh(const CharBox& box, int base, int letterHeight)
{
    return base != NoBase && 2 * box.Height < letterHeight && 2 * (base - (box.Y + box.Height - 1)) > letterHeight;
}

// The gaps of a line that join its high marks to their words, by the box they follow: a high mark, or the strokes
// of one side by side, belongs to the word it stands closer to (a closing quote to the word it ends, however its
// face spaces it after a ? or a !), at the start of a line to the word after it and at its end to the word before.
// gaps holds the line's gaps in order.
std::vector<bool> GapsJoiningHighMarks(const LineBoxes& boxes, const int32_t* gaps, int base, int letterHeight)
{
    const int count = boxes.BoxCount;
    std::vector<bool> joins(static_cast<std::size_t>(count), false);
    for (int first = 1; first <= count;) {
        int end = first;
        while (end <= count && StandsHigh(boxes.Box(end), base, letterHeight))
            ++end;
        if (end == first) {
            ++first;
            continue;
        }
        // Boxes first to end - 1 are the mark; the gap before it follows box first - 1, the one after it box end - 1.
        if (first > 1 && (end > count || gaps[first - 2] <= gaps[end - 2]))
            joins[static_cast<std::size_t>(first) - 2] = true;
        else if (end <= count)
            joins[static_cast<std::size_t>(end) - 2] = true;
        first = end;
    }
    return joins;
}

// The height that letters of the subpicture reach: three quarters of its boxes are no taller, so capitals and
// ascenders set it, not the punctuation.
int LetterHeight(const LineTable& table)
{
    std::vector<int> heights;
    for (int line = 1; line <= table.LineCount; ++line)
        for (int box = 1; box <= table.Line(line).BoxCount; ++box)
            heights.push_back(table.Line(line).Box(box).Height);
    if (heights.empty())
        return 1;
    const auto at = heights.begin() + static_cast<std::ptrdiff_t>(heights.size() * 3 / 4);
    std::nth_element(heights.begin(), at, heights.end());
    return std::max(1, *at);
}

// The word gaps stand apart from the letter gaps by this share of the letter height at least, in hundredths.
constexpr int WordStepShare = 20;
// Without a clear parting of the gaps, only a gap this much wider than the usual one is a space.
constexpr int LoneSpaceShare = 50;
// A gap of more letter heights than this parts two pieces of text (a mark set apart, two speakers), not two words:
// it is a space, and the parting leaves it out, since one such gap among a run's words and letters would be all
// that the parting sets apart.
constexpr int FarGapHeights = 3;

// The smallest gap of the cut that parts the gaps into two groups most clearly (between-class variance, as for a
// grey-level threshold), of the cuts whose groups stand apart by a word step; none when no cut does. Gaps below
// floor count as floor in the variance, so that many letter gaps below it do not sway the cut; the word step is
// measured between the means of the gaps as they are, an overlap counting as letters that touch.
std::optional<int32_t> ClearestCut(const GapCounts& gaps, int64_t count, int32_t floor, int letterHeight)
{
    const int32_t touching = std::min<int32_t>(floor, 0);
    const double n = static_cast<double>(count);
    double total = 0;
    for (const auto& [gap, times] : gaps)
        total += static_cast<double>(times) * std::max(gap, floor);
    double k = 0;
    double below = 0;
    double belowAsTheyAre = 0;
    double bestScore = -1;
    std::optional<int32_t> cut;
    for (auto at = gaps.begin(), next = std::next(at); next != gaps.end(); at = next++) {
        const int32_t last = std::max(at->first, floor);
        const int32_t first = std::max(next->first, floor);
        const auto times = static_cast<double>(at->second);
        k += times;
        below += times * last;
        belowAsTheyAre += times * std::max(at->first, touching);
        if (first == last)
            continue;
        const double lower = below / k;
        const double upper = (total - below) / (n - k);
        const double step = upper - belowAsTheyAre / k;
        const double score = k * (n - k) * (upper - lower) * (upper - lower);
        if (100 * step >= WordStepShare * Quarters * letterHeight && score > bestScore) {
            bestScore = score;
            cut = first;
        }
    }
    return cut;
}

// How many values a list of (value, times) holds.
template <typename Counted> int64_t CountOf(const Counted& counted)
{
    int64_t count = 0;
    for (const auto& entry : counted)
        count += entry.second;
    return count;
}

// The middle one of the values of a sorted, non-empty list of (value, times): of an even count the lower of the two.
template <typename Counted> auto Middle(const Counted& counted)
{
    const int64_t count = CountOf(counted);
    int64_t passed = 0;
    for (const auto& [value, times] : counted) {
        passed += times;
        if (2 * passed > count - 1)
            return value;
    }
    return counted.rbegin()->first;
}

// The smallest gap that is a space.
int32_t SpaceThreshold(const GapCounts& gaps, int letterHeight)
{
    const int64_t count = CountOf(gaps);
    const int32_t usual = gaps.empty() ? 0 : Middle(gaps);
    // Letters drawn touching make boxes of whole words or parts of them: when the parting of all the gaps finds
    // the usual gap among the word gaps, that parting stands.
    const auto parting = ClearestCut(gaps, count, std::min<int32_t>(usual, 0), letterHeight);
    if (parting && usual >= *parting)
        return *parting;
    // Otherwise below the usual gap lie mostly letters, some overlapping (the parts of a %, an italic pair):
    // their depth says nothing of the words.
    if (const auto cut = ClearestCut(gaps, count, usual, letterHeight))
        return *cut;
    return usual + (LoneSpaceShare * Quarters * letterHeight + 99) / 100;
}

} // namespace

void LetterSides::Clear()
{
    index_.clear();
    gaps_.clear();
    letterWidths_.clear();
    wordWidths_.clear();
    rightSeen_.fill(0);
    leftSeen_.fill(0);
    fitted_ = false;
    warm_ = false;
}

void LetterSides::Learn(int left, int right, int32_t boxGap, bool space)
{
    const std::tuple key {left, right, boxGap, space};
    if (const auto at = index_.find(key); at != index_.end()) {
        ++gaps_[at->second].Times;
    } else if (gaps_.size() < MaxCounts) {
        index_.emplace(key, gaps_.size());
        gaps_.push_back({left, right, static_cast<double>(boxGap), space, space, 1});
    } else {
        return;
    }
    ++(space ? wordWidths_ : letterWidths_)[boxGap];
    ++rightSeen_[left];
    ++leftSeen_[right];
    fitted_ = false;
}

bool LetterSides::WiderThanLetters(int left, int right, int32_t boxGap)
{
    if (!fitted_)
        Fit();
    return space_ > 0 && boxGap - right_[left] - left_[right] > space_ / 2;
}

bool LetterSides::NarrowAsLetters(int left, int right, int32_t boxGap)
{
    if (!fitted_)
        Fit();
    return space_ > 0 && Seen(left, right) && boxGap - right_[left] - left_[right] < space_ / 2;
}

// The sides and what a space adds by least squares over the clear gaps, each side pulled a gap's weight towards half
// the usual letter gap so that a side seen once stays near it; what a space adds is the middle of the word gaps'
// excess over their sides. Word gaps teach the sides too: a letter that mostly begins words (a p, a b) shows its
// left side after a space. A run learns a line's gaps at a time, so the sides of the last fit need only a little
// refining.
// A gap is clear against the threshold of the gaps read so far, which the first subpictures of a run may set too
// high or too low: a gap that the sides learned from the other gaps set clearly among the other kind counts as that
// kind, so that a letter seen once beside a word gap taken for a letter gap does not keep that gap as its side.
void LetterSides::Fit()
{
    fitted_ = true;
    if (letterWidths_.empty() || wordWidths_.empty()) {
        space_ = 0;
        return;
    }
    const double usual = Middle(letterWidths_);
    double space = space_;
    if (!warm_) {
        right_.fill(usual / 2);
        left_.fill(usual / 2);
        space = Middle(wordWidths_) - usual;
    }
    for (Gap& gap : gaps_)
        gap.Space = gap.Taught;
    space = Sweep(usual, space, warm_ ? 2 : 8);
    warm_ = true;
    if (TakeOtherKinds(space))
        Sweep(usual, space, 1);
    space_ = MiddleExcess();
}

bool LetterSides::TakeOtherKinds(double space)
{
    bool taken = false;
    for (Gap& gap : gaps_) {
        // The two sides as the run's other gaps set them, without this one once.
        const double rightSeen = rightSeen_[gap.Right];
        const double leftSeen = leftSeen_[gap.Left];
        const double own = gap.Space ? space : 0.0;
        const double right = right_[gap.Right] + (right_[gap.Right] - (gap.Width - left_[gap.Left] - own)) / rightSeen;
        const double left = left_[gap.Left] + (left_[gap.Left] - (gap.Width - right_[gap.Right] - own)) / leftSeen;
        const double excess = gap.Width - right - left;
        if (gap.Space ? excess < (0.5 - OtherKindMargin) * space : excess > (0.5 + OtherKindMargin) * space) {
            gap.Space = !gap.Space;
            taken = true;
        }
    }
    return taken;
}

double LetterSides::Sweep(double usual, double space, int sweeps)
{
    std::array<double, Sides> sums {};
    for (int sweep = 0; sweep < sweeps; ++sweep) {
        sums.fill(usual / 2);
        for (const Gap& gap : gaps_)
            sums[gap.Right] += gap.Times * (gap.Width - left_[gap.Left] - (gap.Space ? space : 0.0));
        for (int side = 0; side < Sides; ++side)
            right_[side] = sums[side] / (rightSeen_[side] + 1);
        sums.fill(usual / 2);
        for (const Gap& gap : gaps_)
            sums[gap.Left] += gap.Times * (gap.Width - right_[gap.Right] - (gap.Space ? space : 0.0));
        for (int side = 0; side < Sides; ++side)
            left_[side] = sums[side] / (leftSeen_[side] + 1);
        // The word gaps' mean excess while the sides settle, and their middle one at the end.
        double excess = 0;
        double count = 0;
        for (const Gap& gap : gaps_) {
            if (gap.Space) {
                excess += gap.Times * (gap.Width - right_[gap.Right] - left_[gap.Left]);
                count += gap.Times;
            }
        }
        if (count > 0)
            space = excess / count;
    }
    return space;
}

double LetterSides::MiddleExcess() const
{
    std::vector<std::pair<double, int64_t>> words;
    for (const Gap& gap : gaps_)
        if (gap.Space)
            words.emplace_back(gap.Width - right_[gap.Right] - left_[gap.Left], static_cast<int64_t>(gap.Times));
    if (words.empty())
        return 0;
    std::sort(words.begin(), words.end());
    return std::max(0.0, Middle(words));
}

void RunGaps::Add(int letterHeight, int32_t gap)
{
    const std::pair key {letterHeight, gap};
    if (const auto at = counts_.find(key); at != counts_.end())
        ++at->second;
    else if (counts_.size() < MaxCounts)
        counts_.emplace(key, 1);
}

GapCounts RunGaps::Near(int letterHeight) const
{
    GapCounts near;
    const int reach = letterHeight / 8;
    for (auto at = counts_.lower_bound({letterHeight - reach, INT32_MIN});
         at != counts_.end() && at->first.first <= letterHeight + reach; ++at)
        near[at->first.second] += at->second;
    return near;
}

bool SpaceFollows(const LineTable& table, int line, int box, const OcrSettings& settings)
{
    const LineBoxes& boxes = table.Line(line);
    return box < boxes.BoxCount && GapAfter(boxes, box) >= settings.MinSpaceWidth;
}

void DecideSpaces(const OcrSettings& settings, RunGaps& run, LineTable& table)
{
    if (!settings.AutoSpaceWidth) {
        for (int line = 1; line <= table.LineCount; ++line) {
            for (int box = 1; box <= table.Line(line).BoxCount; ++box) {
                CharBox& b = table.Line(line).Box(box);
                b.SpaceAfter = SpaceFollows(table, line, box, settings);
                b.GapClear = false;
                b.SpaceDoubtful = false;
                b.InkGap = 0;
                b.JoinedToMark = false;
                b.FeetClose = false;
            }
        }
        return;
    }
    const int letterHeight = LetterHeight(table);
    InkGaps inkGaps(letterHeight);
    std::vector<int32_t> gaps;
    std::vector<bool> feetClose;
    std::vector<int> bases;
    for (int line = 1; line <= table.LineCount; ++line) {
        const LineBoxes& boxes = table.Line(line);
        const int shear = LineShear(boxes);
        int bottom = 0;
        for (int box = 1; box <= boxes.BoxCount; ++box)
            bottom = std::max(bottom, boxes.Box(box).Y + boxes.Box(box).Height - 1);
        bases.push_back(BaseOf(boxes, letterHeight));
        for (int box = 1; box < boxes.BoxCount; ++box) {
            gaps.push_back(inkGaps.After(boxes, box, bases.back(), shear, bottom));
            feetClose.push_back(inkGaps.FeetClose());
        }
    }
    if (gaps.empty())
        return;
    for (const int32_t gap : gaps)
        if (gap <= FarGapHeights * Quarters * letterHeight)
            run.Add(letterHeight, gap);
    const int32_t threshold = SpaceThreshold(run.Near(letterHeight), letterHeight);
    auto gap = gaps.begin();
    for (int line = 1; line <= table.LineCount; ++line) {
        LineBoxes& boxes = table.Line(line);
        const std::vector<bool> joinsHighMark
            = GapsJoiningHighMarks(boxes, std::to_address(gap), bases[line - 1], letterHeight);
        for (int box = 1; box < boxes.BoxCount; ++box, ++gap) {
            // A low mark belongs to the word it stands closer to, and at the end of the line to the word before.
            const bool joinsMark = (StandsLow(boxes.Box(box + 1), bases[line - 1], letterHeight)
                                       && (box + 1 == boxes.BoxCount || *gap <= gap[1]))
                || joinsHighMark[static_cast<std::size_t>(box) - 1];
            CharBox& b = boxes.Box(box);
            b.InkGap = *gap;
            b.FeetClose = feetClose[static_cast<std::size_t>(gap - gaps.begin())];
            b.SpaceAfter = *gap >= threshold && !joinsMark;
            b.JoinedToMark = *gap >= threshold && joinsMark;
            b.GapClear = std::abs(*gap - threshold) >= Quarters;
            // Not before a low or a high mark: which word it belongs to is the marks' own rule.
            const CharBox& next = boxes.Box(box + 1);
            // A space is doubted only where the ink stands about as far apart as the boxes: a hook or a tail that
            // reaches beside the other letter narrows the boxes' gap, which then says nothing of the sides.
            const bool overhang = *gap - Quarters * GapAfter(boxes, box) > Quarters;
            b.SpaceDoubtful = !joinsMark && std::abs(*gap - threshold) <= Quarters && !(b.SpaceAfter && overhang)
                && !StandsLow(next, bases[line - 1], letterHeight) && !StandsHigh(next, bases[line - 1], letterHeight);
        }
        if (boxes.BoxCount > 0) {
            CharBox& last = boxes.Box(boxes.BoxCount);
            last.SpaceAfter = false;
            last.GapClear = false;
            last.SpaceDoubtful = false;
            last.InkGap = 0;
            last.JoinedToMark = false;
            last.FeetClose = false;
        }
    }
}

} // namespace pelkin
