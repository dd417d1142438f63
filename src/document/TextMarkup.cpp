#include "document/TextMarkup.h"

#include <algorithm>
#include <array>
#include <iterator>
#include <optional>

namespace pelkin {

namespace {

constexpr std::array<std::string_view, 3> Tags = {ItalicStart, ItalicEnd, TopPosition};

// The length of the tag that starts at position at, or 0 when text starts there.
std::size_t TagLengthAt(std::string_view line, std::size_t at)
{
    for (const std::string_view tag : Tags) {
        if (line.substr(at).starts_with(tag))
            return tag.size();
    }
    return 0;
}

// A letter or a digit of Windows-1252: the accented letters lie from 0xC0 up, less the two signs among them,
// and a few more are scattered below.
bool IsLetterOrDigit(char c)
{
    const auto u = static_cast<unsigned char>(c);
    if ((u >= '0' && u <= '9') || (u >= 'A' && u <= 'Z') || (u >= 'a' && u <= 'z'))
        return true;
    if (u >= 0xC0)
        return u != 0xD7 && u != 0xF7;
    constexpr std::string_view scattered = "\x8A\x8C\x8E\x9A\x9C\x9E\x9F\xAA\xB5\xBA";
    return scattered.find(c) != std::string_view::npos;
}

bool IsSpace(const TextPiece& piece)
{
    return !piece.Text.empty() && piece.Text.find_first_not_of(' ') == std::string::npos;
}

bool HasLetterOrDigit(const TextPiece& piece)
{
    return std::any_of(piece.Text.begin(), piece.Text.end(), IsLetterOrDigit);
}

struct Word {
    std::size_t First; // Pieces First .. End - 1.
    std::size_t End;
    std::optional<bool> Italic; // Nothing: punctuation only, or as many upright letters as italic ones.
};

std::vector<Word> WordsOf(std::span<const TextPiece> pieces)
{
    std::vector<Word> words;
    for (std::size_t at = 0; at < pieces.size();) {
        if (IsSpace(pieces[at])) {
            ++at;
            continue;
        }
        Word word {at, at, std::nullopt};
        int vote = 0;
        for (; word.End < pieces.size() && !IsSpace(pieces[word.End]); ++word.End) {
            if (HasLetterOrDigit(pieces[word.End]))
                vote += pieces[word.End].Italic ? 1 : -1;
        }
        if (vote != 0)
            word.Italic = vote > 0;
        at = word.End;
        words.push_back(word);
    }
    return words;
}

// An undecided word is italic when the decided words on both sides of it are, or the only one beside it is; with
// none decided in the line, when most of its pieces are.
bool UndecidedWordItalic(std::span<const TextPiece> pieces, const std::vector<Word>& words, std::size_t w)
{
    std::optional<bool> before;
    for (std::size_t k = w; k > 0 && !before; --k)
        before = words[k - 1].Italic;
    std::optional<bool> after;
    for (std::size_t k = w + 1; k < words.size() && !after; ++k)
        after = words[k].Italic;
    if (before && after)
        return *before && *after;
    if (before || after)
        return before ? *before : *after;
    const Word& word = words[w];
    const auto italics = std::count_if(
        pieces.begin() + word.First, pieces.begin() + word.End, [](const TextPiece& p) { return p.Italic; });
    return 2 * italics > static_cast<std::ptrdiff_t>(word.End - word.First);
}

} // namespace

std::string MarkItalicRuns(std::span<const TextPiece> allPieces)
{
    // A piece of no text (a glyph given none) is not there at all: no tags stand around nothing.
    std::vector<TextPiece> kept;
    std::copy_if(allPieces.begin(), allPieces.end(), std::back_inserter(kept),
        [](const TextPiece& piece) { return !piece.Text.empty(); });
    const std::span<const TextPiece> pieces = kept;
    const std::vector<Word> words = WordsOf(pieces);
    std::vector<bool> italic(pieces.size(), false);
    for (std::size_t w = 0; w < words.size(); ++w) {
        const bool wordItalic = words[w].Italic.value_or(UndecidedWordItalic(pieces, words, w));
        std::fill(italic.begin() + words[w].First, italic.begin() + words[w].End, wordItalic);
        // The spaces before this word join a run that goes on through it.
        if (w > 0 && wordItalic && italic[words[w - 1].First])
            std::fill(italic.begin() + words[w - 1].End, italic.begin() + words[w].First, true);
    }
    std::string line;
    bool open = false;
    for (std::size_t at = 0; at < pieces.size(); ++at) {
        if (italic[at] != open) {
            line += open ? ItalicEnd : ItalicStart;
            open = italic[at];
        }
        line += pieces[at].Text;
    }
    if (open)
        line += ItalicEnd;
    return line;
}

std::vector<std::size_t> TextPositions(std::string_view line)
{
    std::vector<std::size_t> positions;
    positions.reserve(line.size());
    for (std::size_t at = 0; at < line.size();) {
        if (const std::size_t tag = TagLengthAt(line, at); tag > 0) {
            at += tag;
            continue;
        }
        positions.push_back(at++);
    }
    return positions;
}

std::string WithoutMarkup(std::string_view line)
{
    return LineAsWritten(line, false, false);
}

std::string LineAsWritten(std::string_view line, bool italics, bool position)
{
    if (italics && position)
        return std::string(line);
    std::string written;
    written.reserve(line.size());
    for (std::size_t at = 0; at < line.size();) {
        const std::size_t tag = TagLengthAt(line, at);
        if (tag == 0) {
            written += line[at++];
            continue;
        }
        const bool kept = line.substr(at, tag) == TopPosition ? position : italics;
        if (kept)
            written += line.substr(at, tag);
        at += tag;
    }
    return written;
}

} // namespace pelkin
