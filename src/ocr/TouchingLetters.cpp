#include "ocr/TouchingLetters.h"

#include "document/TextMarkup.h"
#include "matrix/GlyphPicture.h"
#include "ocr/Matching.h"
#include "ocr/Segmentation.h"

#include <algorithm>
#include <limits>
#include <map>
#include <numeric>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

namespace pelkin {

namespace {

// A box is read as at most this many letters: words drawn tight touch along several letters at once.
constexpr int MaxLetters = 6;
// The columns of least ink tried as cuts: the touch of two letters is among the thin ones, but not always the
// thinnest (the end of an r's arm is thinner than where it meets an e). The bound keeps a wide box cheap: each
// start of a part tries at most twice CutsTried ends.
constexpr int CutsTried = 16;
// No part is narrower: a letter's stroke is at least this wide.
constexpr int MinPartWidth = 2;

std::vector<int> InkPerColumn(const Picture& character, Rgb ink)
{
    std::vector<int> counts(static_cast<std::size_t>(character.Width()), 0);
    for (int y = 0; y < character.Height(); ++y) {
        const Rgb* row = character.Row(y);
        for (int x = 0; x < character.Width(); ++x)
            counts[x] += row[x] == ink;
    }
    return counts;
}

// The reading of a part that an entry matched, marked a bar where it is one.
TouchingReading MatchedPart(const MatrixChar& entry, const OcrSettings& settings, const Picture& part, Rgb ink)
{
    TouchingReading read {entry.Text, entry.Italic, {}};
    if (IsAmbiguousBar(entry, settings, part, ink))
        read.Bars = {0};
    return read;
}

// Puts text, whose bars are given, before what read holds, and moves read's bars along by text's length.
void Prepend(const std::string& text, std::vector<std::size_t> bars, TouchingReading& read)
{
    for (std::size_t& bar : read.Bars)
        bar += text.size();
    bars.insert(bars.end(), read.Bars.begin(), read.Bars.end());
    read.Text.insert(0, text);
    read.Bars = std::move(bars);
}

struct NoEditor : MatrixEditorView {
    void ReloadEditor() override { }
    void EditorCharAdded(int) override { }
};

// The rows of ink in each column: from the first to the last, or an empty span.
struct InkRows {
    int First = std::numeric_limits<int>::max();
    int Last = -1;
};

std::vector<InkRows> InkRowsPerColumn(const Picture& character, Rgb ink)
{
    std::vector<InkRows> rows(static_cast<std::size_t>(character.Width()));
    for (int y = 0; y < character.Height(); ++y) {
        const Rgb* row = character.Row(y);
        for (int x = 0; x < character.Width(); ++x) {
            if (row[x] == ink)
                rows[x] = {std::min(rows[x].First, y), y};
        }
    }
    return rows;
}

// The place of a part in the box it was cut from: its columns and rows cut to its ink.
struct PartRect {
    int X = 0;
    int Y = 0;
    int Width = 0;
    int Height = 0;
};

// Columns x0 up to x1 (exclusive) of the character cut to the box of their ink, and that box's place in the
// character; false when they hold no ink.
bool CutPart(const Picture& character, Rgb ink, int x0, int x1, Picture& part, PartRect& place)
{
    int left = x1;
    int right = x0 - 1;
    int first = character.Height();
    int last = -1;
    for (int y = 0; y < character.Height(); ++y) {
        const Rgb* row = character.Row(y);
        for (int x = x0; x < x1; ++x) {
            if (row[x] != ink)
                continue;
            left = std::min(left, x);
            right = std::max(right, x);
            first = std::min(first, y);
            last = y;
        }
    }
    if (last < 0)
        return false;
    place = {left, first, right - left + 1, last - first + 1};
    part.Reset(place.Width, place.Height);
    CopyRect(character, left, first, place.Width, place.Height, part, 0, 0);
    return true;
}

// The answer the user gave for a box, if any, which the texts of its parts must spell. Without one, any texts do.
class Spelling {
public:
    explicit Spelling(const std::string* answer)
        : answer_(answer)
    {
    }

    bool Given() const { return answer_ != nullptr; }
    int Length() const { return answer_ ? static_cast<int>(answer_->size()) : 0; }

    // Whether text stands in the answer at offset, ending it (toEnd) or leaving some of it for what follows.
    bool Fits(const std::string& text, int offset, bool toEnd) const
    {
        if (!answer_)
            return true;
        const std::size_t end = static_cast<std::size_t>(offset) + text.size();
        return answer_->compare(static_cast<std::size_t>(offset), text.size(), text) == 0
            && (toEnd ? end == answer_->size() : end < answer_->size());
    }

    // Where what follows a text at offset starts: the offsets count only when there is an answer to spell.
    int After(const std::string& text, int offset) const
    {
        return answer_ ? offset + static_cast<int>(text.size()) : 0;
    }

    // The answer's letters from offset up to end, or to its end.
    std::string Between(int offset, int end) const
    {
        return answer_->substr(static_cast<std::size_t>(offset), static_cast<std::size_t>(end - offset));
    }
    std::string From(int offset) const { return answer_->substr(static_cast<std::size_t>(offset)); }

private:
    const std::string* answer_;
};

// How a box is read: every part must match, or, given the user's answer for the box, the parts that match glyphs
// spell the answer's letters around the parts that match none, no two of which stand side by side. A part is known
// by its columns, the letters it may hold, where its text starts in the answer and whether it may or must not
// begin with an unknown part, so each is read once however many cuts lead to it.
class Reader {
public:
    Reader(const CharMatrix& matrix, const OcrSettings& settings, const Picture& character, Rgb ink, int top,
        Spelling spelling)
        : matrix_(matrix)
        , settings_(settings)
        , character_(character)
        , ink_(ink)
        , top_(top)
        , spelling_(spelling)
        , counts_(InkPerColumn(character, ink))
        , rows_(InkRowsPerColumn(character, ink))
    {
    }

    // The whole box in two parts or more, up to letters, its text starting at offset in the answer.
    std::optional<TouchingReading> Read(int letters, int offset) { return Split(0, letters, offset, false); }

private:
    // The reading of columns x0 up to x1 (exclusive), cut to their ink, with its text at offset in the answer: the
    // text of their matching glyph, or, while more letters may stand in them, the texts of their parts, or else,
    // given an answer and unless it must be known (it follows an unknown part), an unknown part.
    std::optional<TouchingReading> Part(int x0, int x1, int letters, int offset, bool firstKnown)
    {
        const auto key = std::tuple {x0, x1, letters, offset, firstKnown};
        if (const auto known = parts_.find(key); known != parts_.end())
            return known->second;
        std::optional<TouchingReading> read = ReadPart(x0, x1, letters, offset, firstKnown);
        parts_.emplace(key, read);
        return read;
    }

    std::optional<TouchingReading> ReadPart(int x0, int x1, int letters, int offset, bool firstKnown)
    {
        Picture part;
        PartRect place;
        if (!CutPart(character_, ink_, x0, x1, part, place))
            return std::nullopt;
        const bool last = x1 == character_.Width();
        // A glyph learned as nothing is a piece of a letter, not a letter.
        if (const int found = Match(x0, x1, part, place); found != 0 && !matrix_.CharAt(found).Text.empty()
            && spelling_.Fits(matrix_.CharAt(found).Text, offset, last))
            return MatchedPart(matrix_.CharAt(found), settings_, part, ink_);
        if (letters > 1 && place.X + place.Width == character_.Width()) {
            if (std::optional<TouchingReading> parts = Split(place.X, letters, offset, firstKnown))
                return parts;
        }
        // An unknown part at the box's end takes the rest of the answer, which must hold a letter; one before
        // other parts gets its text once they are read.
        if (!spelling_.Given() || firstKnown || place.Width < MinPartWidth || (last && offset >= spelling_.Length()))
            return std::nullopt;
        const std::string text = last ? spelling_.From(offset) : std::string();
        return TouchingReading {text, true, {UnknownPart {{std::move(part), top_ + place.Y}, text}}};
    }

    // The entry that the ink of columns x0 up to x1, cut to part at place, matches, or 0: found once for all the
    // places in the answer where the part may stand.
    int Match(int x0, int x1, const Picture& part, const PartRect& place)
    {
        const auto key = std::pair {x0, x1};
        if (const auto known = matches_.find(key); known != matches_.end())
            return known->second;
        const int found = FindMatchingChar(matrix_, settings_, part, ink_, top_ + place.Y);
        matches_.emplace(key, found);
        return found;
    }

    // Whether the ink of columns x0 up to x and that of columns x up to x1 share a row. Letters stand side by side
    // on one line; two marks one over the other (the dots of a leaning colon) are one character, not two.
    bool SideBySide(int x0, int x, int x1) const
    {
        const auto span = [&](int from, int to) {
            InkRows all;
            for (int c = from; c < to; ++c)
                all = {std::min(all.First, rows_[c].First), std::max(all.Last, rows_[c].Last)};
            return all;
        };
        const InkRows left = span(x0, x);
        const InkRows right = span(x, x1);
        return left.First <= right.Last && right.First <= left.Last;
    }

    // The part of columns x0 up to x, one letter, and the rest of the box after it: the rest begins with a known
    // part when the first is unknown, and then the first's text is the answer's letters up to the rest's.
    std::optional<TouchingReading> Parts(int x0, int x, int letters, int offset, bool firstKnown)
    {
        std::optional<TouchingReading> left = Part(x0, x, 1, offset, firstKnown);
        if (!left)
            return std::nullopt;
        const int width = character_.Width();
        std::optional<TouchingReading> right;
        if (left->Unknowns.empty()) {
            right = Part(x, width, letters - 1, spelling_.After(left->Text, offset), false);
        } else {
            for (int start = offset + 1; start < spelling_.Length() && !right; ++start) {
                if ((right = Part(x, width, letters - 1, start, true))) {
                    left->Text = spelling_.Between(offset, start);
                    left->Unknowns.front().Text = left->Text;
                }
            }
            if (!right && (right = Doubled(left->Unknowns.front().Part, x, letters - 1, offset + 1))) {
                left->Text = spelling_.Between(offset, offset + 1);
                left->Unknowns.front().Text = left->Text;
            }
        }
        if (!right)
            return std::nullopt;
        right->Italic = left->Italic && right->Italic;
        right->Unknowns.insert(right->Unknowns.begin(), left->Unknowns.begin(), left->Unknowns.end());
        Prepend(left->Text, left->Bars, *right);
        return right;
    }

    // After an unknown part (first), the answer's letter at offset when it is the first's again: the columns from x
    // up to a cut whose ink matches first, unknown as well, and what follows them read as known letters. A letter
    // drawn twice (ll, zz, 00) is the proof of the cut between its two unknown parts.
    std::optional<TouchingReading> Doubled(const BoxPart& first, int x, int letters, int offset)
    {
        const int width = character_.Width();
        if (offset >= spelling_.Length()
            || spelling_.Between(offset - 1, offset) != spelling_.Between(offset, offset + 1))
            return std::nullopt;
        if (!firstGlyph_)
            firstGlyph_.emplace();
        firstGlyph_->Clear();
        NoEditor none;
        firstGlyph_->AddChar(first.Ink, ink_, static_cast<uint8_t>(first.Top), "", none);
        for (int end = x + MinPartWidth; end <= width; ++end) {
            Picture part;
            PartRect place;
            const bool last = end == width;
            if ((!last && width - end < MinPartWidth) || (last != (offset + 1 == spelling_.Length()))
                || !CutPart(character_, ink_, x, end, part, place)
                || FindMatchingChar(*firstGlyph_, settings_, part, ink_, top_ + place.Y) == 0)
                continue;
            const std::string text = spelling_.Between(offset, offset + 1);
            TouchingReading second {text, true, {UnknownPart {{std::move(part), top_ + place.Y}, text}}};
            if (last)
                return second;
            if (std::optional<TouchingReading> rest = Part(end, width, letters - 1, offset + 1, true)) {
                rest->Unknowns.insert(rest->Unknowns.begin(), second.Unknowns.front());
                Prepend(second.Text, {}, *rest);
                return rest;
            }
        }
        return std::nullopt;
    }

    // The columns from x0 to the box's end cut before column x: the left part one letter, the right one the rest;
    // the column of the touch itself is tried on either side. A reading of known parts only comes before any, and
    // of the others the one whose unknown parts hold the fewest letters together, then the one with the fewest
    // unknown parts, and then the narrowest, is taken.
    std::optional<TouchingReading> Split(int x0, int letters, int offset, bool firstKnown)
    {
        const int width = character_.Width();
        if (width - x0 < 2 * MinPartWidth)
            return std::nullopt;
        std::vector<int> cuts(static_cast<std::size_t>(width - x0 - 2 * MinPartWidth + 1));
        std::iota(cuts.begin(), cuts.end(), x0 + MinPartWidth);
        std::stable_sort(cuts.begin(), cuts.end(), [&](int a, int b) { return counts_[a] < counts_[b]; });
        cuts.resize(std::min<std::size_t>(cuts.size(), CutsTried));
        const auto thickest = [&](int a, int b) { return *std::max_element(counts_.begin() + a, counts_.begin() + b); };
        const auto unknownWidth = [](const TouchingReading& read) {
            std::size_t together = 0;
            int sum = 0;
            for (const UnknownPart& part : read.Unknowns) {
                together += part.Text.size() - 1;
                sum += part.Part.Ink.Width();
            }
            return std::tuple {together, read.Unknowns.size(), sum};
        };
        std::optional<TouchingReading> best;
        for (const int cut : cuts) {
            for (const int x : {cut, cut + 1}) {
                // A touch is thin beside the letters on both sides of it: a hyphen or a bar is no touch.
                if (x > width - MinPartWidth || 2 * counts_[cut] > thickest(x0, x)
                    || 2 * counts_[cut] > thickest(x, width) || !SideBySide(x0, x, width))
                    continue;
                std::optional<TouchingReading> both = Parts(x0, x, letters, offset, firstKnown);
                if (!both)
                    continue;
                if (both->Unknowns.empty())
                    return both;
                if (!best || unknownWidth(*both) < unknownWidth(*best))
                    best = std::move(both);
            }
        }
        return best;
    }

    const CharMatrix& matrix_;
    const OcrSettings& settings_;
    const Picture& character_;
    const Rgb ink_;
    const int top_;
    const Spelling spelling_;
    const std::vector<int> counts_;
    const std::vector<InkRows> rows_;
    std::map<std::tuple<int, int, int, int, bool>, std::optional<TouchingReading>> parts_;
    std::map<std::pair<int, int>, int> matches_;
    std::optional<CharMatrix> firstGlyph_; // The unknown part that a letter drawn twice must match again.
};

// Whether the glyph laid over the character's first columns, dy rows from its top, has ink only where the
// character has.
bool LiesOn(const MatrixChar& glyph, const Picture& character, Rgb ink, int dy)
{
    if (dy < 0 || dy + glyph.Height > character.Height() || glyph.Width + MinPartWidth > character.Width())
        return false;
    for (int y = 0; y < glyph.Height; ++y) {
        const Rgb* row = character.Row(dy + y);
        for (int x = 0; x < glyph.Width; ++x) {
            if (glyph.Cell(x, y) && row[x] != ink)
                return false;
        }
    }
    return true;
}

// The i-th of the rows from the character's top at which the glyph is laid, i from 0 to 2 * topDiff: at its own
// Top, or as near it as a match allows (a line's top row moves with the letters in it), the nearest place first.
int PlaceNearTop(const MatrixChar& glyph, int top, int i)
{
    // Shifts 0, +1, -1, +2, -2 and so on.
    return glyph.Top - top + (i % 2 == 1 ? (i + 1) / 2 : -i / 2);
}

// Whether the glyph laid dy rows from the character's top is a cut through a stroke (a full stop laid on the end of
// an H's crossbar, or on a serif that runs on into the next letter), not a letter beside another: the rest of the
// character's ink (left, once the glyph's is taken away) meets it in every row it has, and in its columns and the
// next none stands in the row right above or below it, so the stroke goes on as thick as it is. A letter beside
// another touches it where a stroke ends or a serif reaches, and a mark against a taller stroke (a quote against a
// bar) is met by ink above or below it.
bool CutsThroughStroke(const MatrixChar& glyph, const Picture& left, Rgb ink, int dy)
{
    const auto restAt = [&](int x, int y) { return left.Contains(x, y) && left.At(x, y) == ink; };
    for (int x = 0; x <= glyph.Width; ++x) {
        if (restAt(x, dy - 1) || restAt(x, dy + glyph.Height))
            return false;
    }
    for (int y = 0; y < glyph.Height; ++y) {
        bool meets = false;
        for (int x = 0; x < glyph.Width && !meets; ++x) {
            meets = glyph.Cell(x, y)
                && (restAt(x - 1, dy + y) || restAt(x + 1, dy + y) || restAt(x, dy + y - 1) || restAt(x, dy + y + 1));
        }
        if (!meets)
            return false;
    }
    return true;
}

// The rest of the character, whose Top is given, once the glyph laid over its first columns dy rows from its top
// takes its ink away. Nothing when the glyph has ink where the character has none, or the rest does not begin in
// the glyph's right half: then the glyph only lies inside a letter (a stem inside a b), not beside one; nor when
// the rest shares no row with the glyph, as no letter beside another does, or the glyph cuts through a stroke.
std::optional<BoxPart> RestAt(const MatrixChar& glyph, const Picture& character, Rgb ink, int top, int dy)
{
    if (!LiesOn(glyph, character, ink, dy))
        return std::nullopt;
    Picture left = character;
    for (int y = 0; y < glyph.Height; ++y) {
        for (int x = 0; x < glyph.Width; ++x) {
            if (glyph.Cell(x, y))
                left.Set(x, dy + y, Black);
        }
    }
    if (CutsThroughStroke(glyph, left, ink, dy))
        return std::nullopt;
    BoxPart rest;
    PartRect place;
    if (!CutPart(left, ink, 0, left.Width(), rest.Ink, place) || 2 * place.X <= glyph.Width
        || place.Y >= dy + glyph.Height || place.Y + place.Height <= dy)
        return std::nullopt;
    rest.Top = top + place.Y;
    return rest;
}

// How many rows from its own Top a glyph may be laid: as far as a match allows for a letter or a digit, but for a
// mark (a full stop, a hyphen, a quote) only as far as its size is told, since so small a shape lies on any stroke
// as thick as it, such as the crossbar of an H never learned.
int PlaceReach(const MatrixChar& glyph, const OcrSettings& settings)
{
    return std::ranges::any_of(glyph.Text, IsLetterOrDigit) ? settings.OcrTopDiff
                                                            : std::min(settings.OcrTopDiff, settings.OcrHeightDiff);
}

// The rest after the glyph laid at the first of its places near its own Top that leaves one.
std::optional<BoxPart> RestAfter(
    const MatrixChar& glyph, const Picture& character, Rgb ink, int top, const OcrSettings& settings)
{
    for (int i = 0; i <= 2 * PlaceReach(glyph, settings); ++i) {
        if (std::optional<BoxPart> rest = RestAt(glyph, character, ink, top, PlaceNearTop(glyph, top, i)))
            return rest;
    }
    return std::nullopt;
}

int InkOf(const MatrixChar& glyph)
{
    int count = 0;
    for (int y = 0; y < glyph.Height; ++y) {
        for (int x = 0; x < glyph.Width; ++x)
            count += glyph.Cell(x, y);
    }
    return count;
}

// The entries of learned glyphs with ink that lie wholly on the character's first columns near their own Top, the
// one with the most ink first, and of equal ink the earlier entry. Only these are worth cutting the rest for: the
// test that a glyph lies there is cheap, the rest is a copy of the character.
std::vector<int> FirstLetterCandidates(
    const CharMatrix& matrix, const OcrSettings& settings, const Picture& character, Rgb ink, int top)
{
    std::vector<std::pair<int, int>> found; // Minus the ink, and the entry.
    for (int i = 1; i <= matrix.Count; ++i) {
        const MatrixChar& glyph = matrix.CharAt(i);
        if (glyph.Text.empty())
            continue;
        bool lies = false;
        for (int place = 0; place <= 2 * PlaceReach(glyph, settings) && !lies; ++place)
            lies = LiesOn(glyph, character, ink, PlaceNearTop(glyph, top, place));
        if (const int glyphInk = lies ? InkOf(glyph) : 0; glyphInk > 0)
            found.emplace_back(-glyphInk, i);
    }
    std::sort(found.begin(), found.end());
    std::vector<int> entries;
    for (const auto& [minusInk, entry] : found)
        entries.push_back(entry);
    return entries;
}

// Letters drawn so tight that they share columns (an f's arm over the i after it, a serif under the next letter's)
// part at no column. The learned glyph with the most ink that lies wholly on the first columns near its own Top,
// and whose text stands at offset in the answer, is taken as the first letter, and the rest is read as a box of the
// letters left, or, given an answer, left as the one unknown part.
std::optional<TouchingReading> ReadOverlapping(const CharMatrix& matrix, const OcrSettings& settings,
    const Picture& character, Rgb ink, int top, int letters, Spelling spelling, int offset)
{
    // A box all of ink is a bar or a dash, never letters.
    const std::vector<int> counts = InkPerColumn(character, ink);
    if (letters < 2 || std::ranges::all_of(counts, [&](int count) { return count == character.Height(); }))
        return std::nullopt;
    int first = 0;
    std::optional<BoxPart> rest;
    for (const int entry : FirstLetterCandidates(matrix, settings, character, ink, top)) {
        if (spelling.Fits(matrix.CharAt(entry).Text, offset, false)
            && (rest = RestAfter(matrix.CharAt(entry), character, ink, top, settings))) {
            first = entry;
            break;
        }
    }
    if (first == 0)
        return std::nullopt;
    const MatrixChar& glyph = matrix.CharAt(first);
    const int next = spelling.After(glyph.Text, offset);
    // The glyph laid over the first letter is a bar where its own shape is one.
    std::vector<std::size_t> bars;
    if (IsAmbiguousBar(glyph, settings, InkPicture(glyph), White))
        bars = {0};
    const auto after = [&](TouchingReading read) {
        Prepend(glyph.Text, bars, read);
        read.Italic = read.Italic && glyph.Italic;
        return read;
    };
    if (const int found = FindMatchingChar(matrix, settings, rest->Ink, ink, rest->Top);
        found != 0 && !matrix.CharAt(found).Text.empty() && spelling.Fits(matrix.CharAt(found).Text, next, true))
        return after(MatchedPart(matrix.CharAt(found), settings, rest->Ink, ink));
    if (std::optional<TouchingReading> read
        = Reader(matrix, settings, rest->Ink, ink, rest->Top, spelling).Read(letters - 1, next))
        return after(std::move(*read));
    if (std::optional<TouchingReading> read
        = ReadOverlapping(matrix, settings, rest->Ink, ink, rest->Top, letters - 1, spelling, next))
        return after(std::move(*read));
    if (spelling.Given())
        return after({spelling.From(next), true, {UnknownPart {std::move(*rest), spelling.From(next)}}});
    return std::nullopt;
}

// The 8-connected pieces of the character's ink, left to right by their first column, each drawn alone in its own
// box; nothing once there are more than most.
std::optional<std::vector<std::pair<Picture, PartRect>>> InkPieces(const Picture& character, Rgb ink, std::size_t most)
{
    const int width = character.Width();
    std::vector<int> piece(static_cast<std::size_t>(width) * character.Height(), -1);
    std::vector<std::vector<std::pair<int, int>>> pixels;
    std::vector<std::pair<int, int>> stack;
    for (int y = 0; y < character.Height(); ++y) {
        for (int x = 0; x < width; ++x) {
            if (character.At(x, y) != ink || piece[static_cast<std::size_t>(y) * width + x] >= 0)
                continue;
            if (pixels.size() == most)
                return std::nullopt;
            const int label = static_cast<int>(pixels.size());
            std::vector<std::pair<int, int>>& own = pixels.emplace_back();
            piece[static_cast<std::size_t>(y) * width + x] = label;
            stack.push_back({x, y});
            while (!stack.empty()) {
                const auto [px, py] = stack.back();
                stack.pop_back();
                own.push_back({px, py});
                for (int ny = std::max(0, py - 1); ny <= std::min(character.Height() - 1, py + 1); ++ny)
                    for (int nx = std::max(0, px - 1); nx <= std::min(width - 1, px + 1); ++nx)
                        if (int& at = piece[static_cast<std::size_t>(ny) * width + nx];
                            at < 0 && character.At(nx, ny) == ink) {
                            at = label;
                            stack.push_back({nx, ny});
                        }
            }
        }
    }
    std::vector<std::pair<Picture, PartRect>> pieces;
    for (const std::vector<std::pair<int, int>>& own : pixels) {
        PartRect place {width, character.Height(), 0, 0};
        int right = 0;
        int bottom = 0;
        for (const auto& [x, y] : own) {
            place.X = std::min(place.X, x);
            place.Y = std::min(place.Y, y);
            right = std::max(right, x);
            bottom = std::max(bottom, y);
        }
        place.Width = right - place.X + 1;
        place.Height = bottom - place.Y + 1;
        Picture drawn(place.Width, place.Height);
        for (const auto& [x, y] : own)
            drawn.Set(x - place.X, y - place.Y, ink);
        pieces.emplace_back(std::move(drawn), place);
    }
    std::ranges::sort(pieces, {}, [](const auto& p) { return p.second.X; });
    return pieces;
}

} // namespace

std::optional<RecognisedChar> ReadPerCentPieces(
    const CharMatrix& matrix, const OcrSettings& settings, const Picture& character, Rgb ink, int top)
{
    const std::optional<std::vector<std::pair<Picture, PartRect>>> pieces = InkPieces(character, ink, 3);
    if (!pieces || pieces->size() != 3)
        return std::nullopt;
    const auto box = [](const PartRect& r) {
        return CharBox {static_cast<uint16_t>(r.X), static_cast<uint16_t>(r.Y), static_cast<uint16_t>(r.Width),
            static_cast<uint16_t>(r.Height)};
    };
    if (!RingsOfStroke(box((*pieces)[0].second), box((*pieces)[1].second), box((*pieces)[2].second)))
        return std::nullopt;
    RecognisedChar read;
    // The two rings are one glyph, which may have been learned only where the upper one stands: a piece learned
    // as nothing matches only at its own place, so the lower ring is sought there too.
    const int upperRingTop = top + pieces->front().second.Y;
    for (const auto& [part, place] : *pieces) {
        int found = FindMatchingChar(matrix, settings, part, ink, top + place.Y);
        if (found == 0 && &place == &pieces->back().second)
            found = FindMatchingChar(matrix, settings, part, ink, upperRingTop);
        if (found == 0)
            return std::nullopt;
        read.Text += matrix.CharAt(found).Text;
        read.Italic = read.Italic || matrix.CharAt(found).Italic;
    }
    if (read.Text.empty())
        return std::nullopt;
    return read;
}

std::optional<RecognisedChar> ReadTouchingLetters(
    const CharMatrix& matrix, const OcrSettings& settings, const Picture& character, Rgb ink, int top)
{
    const Spelling any(nullptr);
    std::optional<TouchingReading> read = Reader(matrix, settings, character, ink, top, any).Read(MaxLetters, 0);
    if (!read)
        read = ReadOverlapping(matrix, settings, character, ink, top, MaxLetters, any, 0);
    if (!read)
        return std::nullopt;
    return RecognisedChar {read->Text, read->Italic, read->Bars};
}

std::optional<TouchingReading> ReadTouchingLettersAs(const CharMatrix& matrix, const OcrSettings& settings,
    const Picture& character, Rgb ink, int top, const std::string& answer)
{
    if (answer.size() < 2)
        return std::nullopt;
    const Spelling spelling(&answer);
    std::optional<TouchingReading> read = Reader(matrix, settings, character, ink, top, spelling).Read(MaxLetters, 0);
    if (!read || read->Unknowns.empty())
        read = ReadOverlapping(matrix, settings, character, ink, top, MaxLetters, spelling, 0);
    if (!read || read->Unknowns.empty())
        return std::nullopt;
    return read;
}

} // namespace pelkin
