#include "ocr/TouchingLetters.h"

#include "ocr/Matching.h"

#include <algorithm>
#include <numeric>
#include <vector>

namespace pelkin {

namespace {

constexpr int MaxLetters = 3;
// The columns of least ink tried as cuts: the touch of two letters is among the thinnest; trying more finds
// more touches but also reads an unknown m as the r and n it resembles.
constexpr int CutsTried = 2;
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

// Columns x0 up to x1 (exclusive) of the character, cut to the box of their ink, with its Top; false when they
// hold no ink.
bool CutPart(const Picture& character, Rgb ink, int x0, int x1, int top, Picture& part, int& partTop)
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
    part.Reset(right - left + 1, last - first + 1);
    CopyRect(character, left, first, right - left + 1, last - first + 1, part, 0, 0);
    partTop = top + first;
    return true;
}

std::optional<RecognisedChar> ReadParts(
    const CharMatrix& matrix, const OcrSettings& settings, const Picture& character, Rgb ink, int top, int letters);

// The text of one part: its matching glyph's, or, while more letters may stand in it, the texts of its parts.
std::optional<RecognisedChar> ReadPart(const CharMatrix& matrix, const OcrSettings& settings, const Picture& character,
    Rgb ink, int x0, int x1, int top, int letters)
{
    Picture part;
    int partTop = 0;
    if (!CutPart(character, ink, x0, x1, top, part, partTop))
        return std::nullopt;
    // A glyph learned as nothing is a piece of a letter, not a letter.
    if (const int found = FindMatchingChar(matrix, settings, part, ink, partTop);
        found != 0 && !matrix.CharAt(found).Text.empty())
        return RecognisedChar {matrix.CharAt(found).Text, matrix.CharAt(found).Italic};
    if (letters > 1)
        return ReadParts(matrix, settings, part, ink, partTop, letters);
    return std::nullopt;
}

// A cut before column x gives the left part one letter and the right one the rest; the column of the touch
// itself is tried on either side.
std::optional<RecognisedChar> ReadParts(
    const CharMatrix& matrix, const OcrSettings& settings, const Picture& character, Rgb ink, int top, int letters)
{
    const int width = character.Width();
    if (width < 2 * MinPartWidth)
        return std::nullopt;
    const std::vector<int> counts = InkPerColumn(character, ink);
    std::vector<int> cuts(static_cast<std::size_t>(width - 2 * MinPartWidth + 1));
    std::iota(cuts.begin(), cuts.end(), MinPartWidth);
    std::stable_sort(cuts.begin(), cuts.end(), [&](int a, int b) { return counts[a] < counts[b]; });
    cuts.resize(std::min<std::size_t>(cuts.size(), CutsTried));
    const auto thickest = [&](int x0, int x1) { return *std::max_element(counts.begin() + x0, counts.begin() + x1); };
    for (const int cut : cuts) {
        for (const int x : {cut, cut + 1}) {
            // A touch is thin beside the letters on both sides of it: a hyphen or a bar is no touch.
            if (x > width - MinPartWidth || 2 * counts[cut] > thickest(0, x) || 2 * counts[cut] > thickest(x, width))
                continue;
            const std::optional<RecognisedChar> left = ReadPart(matrix, settings, character, ink, 0, x, top, 1);
            if (!left)
                continue;
            if (const std::optional<RecognisedChar> right
                = ReadPart(matrix, settings, character, ink, x, width, top, letters - 1))
                return RecognisedChar {left->Text + right->Text, left->Italic && right->Italic};
        }
    }
    return std::nullopt;
}

} // namespace

std::optional<RecognisedChar> ReadTouchingLetters(
    const CharMatrix& matrix, const OcrSettings& settings, const Picture& character, Rgb ink, int top)
{
    return ReadParts(matrix, settings, character, ink, top, MaxLetters);
}

} // namespace pelkin
