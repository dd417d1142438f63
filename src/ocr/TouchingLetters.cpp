#include "ocr/TouchingLetters.h"

#include "ocr/Matching.h"

#include <algorithm>
#include <numeric>
#include <vector>

namespace pelkin {

namespace {

constexpr int MaxLetters = 3;
// The columns of least ink tried as cuts: the touch of two letters is among the thin ones, but not always the
// thinnest (the end of an r's arm is thinner than where it meets an e). The bound keeps a wide box cheap: the
// cuts of three letters cost CutsTried squared matches.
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

// Columns x0 up to x1 (exclusive) of the character, cut to the box of their ink, whose place in the character is
// given; false when they hold no ink.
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

// How a box is read: every part must match, or all but one.
struct Reader {
    const CharMatrix& Matrix;
    const OcrSettings& Settings;
    Rgb Ink;
    bool OneUnknown;

    // The reading of a part of the character at the place given (in the box first cut), with its Top.
    std::optional<TouchingReading> ReadPart(
        const Picture& character, int x0, int x1, PartRect at, int top, int letters) const
    {
        Picture part;
        PartRect place;
        if (!CutPart(character, Ink, x0, x1, part, place))
            return std::nullopt;
        place.X += at.X;
        place.Y += at.Y;
        const int partTop = top + place.Y - at.Y;
        // A glyph learned as nothing is a piece of a letter, not a letter.
        if (const int found = FindMatchingChar(Matrix, Settings, part, Ink, partTop);
            found != 0 && !Matrix.CharAt(found).Text.empty())
            return TouchingReading {Matrix.CharAt(found).Text, {}, Matrix.CharAt(found).Italic, std::nullopt};
        if (letters > 1) {
            if (std::optional<TouchingReading> parts = ReadParts(part, place, partTop, letters))
                return parts;
        }
        if (OneUnknown && place.Width >= MinPartWidth)
            return TouchingReading {{}, {}, true, place};
        return std::nullopt;
    }

    // A cut before column x gives the left part one letter and the right one the rest; the column of the touch
    // itself is tried on either side. Of the readings with an unknown part the one whose part is narrowest is
    // taken, and a reading of known parts only before any.
    std::optional<TouchingReading> ReadParts(const Picture& character, PartRect at, int top, int letters) const
    {
        const int width = character.Width();
        if (width < 2 * MinPartWidth)
            return std::nullopt;
        const std::vector<int> counts = InkPerColumn(character, Ink);
        std::vector<int> cuts(static_cast<std::size_t>(width - 2 * MinPartWidth + 1));
        std::iota(cuts.begin(), cuts.end(), MinPartWidth);
        std::stable_sort(cuts.begin(), cuts.end(), [&](int a, int b) { return counts[a] < counts[b]; });
        cuts.resize(std::min<std::size_t>(cuts.size(), CutsTried));
        const auto thickest
            = [&](int x0, int x1) { return *std::max_element(counts.begin() + x0, counts.begin() + x1); };
        std::optional<TouchingReading> best;
        for (const int cut : cuts) {
            for (const int x : {cut, cut + 1}) {
                // A touch is thin beside the letters on both sides of it: a hyphen or a bar is no touch.
                if (x > width - MinPartWidth || 2 * counts[cut] > thickest(0, x)
                    || 2 * counts[cut] > thickest(x, width))
                    continue;
                const std::optional<TouchingReading> left = ReadPart(character, 0, x, at, top, 1);
                if (!left)
                    continue;
                const std::optional<TouchingReading> right = ReadPart(character, x, width, at, top, letters - 1);
                if (!right || (left->Unknown && right->Unknown))
                    continue;
                TouchingReading both = left->Unknown
                    ? TouchingReading {left->Before, right->Before, left->Italic && right->Italic, left->Unknown}
                    : TouchingReading {
                        left->Before + right->Before, right->After, left->Italic && right->Italic, right->Unknown};
                if (!both.Unknown)
                    return both;
                if (!best || both.Unknown->Width < best->Unknown->Width)
                    best = std::move(both);
            }
        }
        return best;
    }
};

} // namespace

std::optional<RecognisedChar> ReadTouchingLetters(
    const CharMatrix& matrix, const OcrSettings& settings, const Picture& character, Rgb ink, int top)
{
    const std::optional<TouchingReading> read
        = Reader {matrix, settings, ink, false}.ReadParts(character, {}, top, MaxLetters);
    if (!read)
        return std::nullopt;
    return RecognisedChar {read->Before, read->Italic};
}

std::optional<TouchingReading> ReadTouchingLettersAroundOne(
    const CharMatrix& matrix, const OcrSettings& settings, const Picture& character, Rgb ink, int top)
{
    return Reader {matrix, settings, ink, true}.ReadParts(character, {}, top, MaxLetters);
}

} // namespace pelkin
