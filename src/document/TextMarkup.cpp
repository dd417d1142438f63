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
    std::size_t CoreFirst; // From the first piece with a letter or digit to the last: CoreFirst .. CoreEnd - 1.
    std::size_t CoreEnd;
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
        Word word {at, at, at, at, std::nullopt};
        int vote = 0;
        for (; word.End < pieces.size() && !IsSpace(pieces[word.End]); ++word.End) {
            if (!HasLetterOrDigit(pieces[word.End]))
                continue;
            if (word.CoreEnd == word.CoreFirst)
                word.CoreFirst = word.End;
            word.CoreEnd = word.End + 1;
            vote += pieces[word.End].Italic ? 1 : -1;
        }
        if (vote != 0)
            word.Italic = vote > 0;
        at = word.End;
        words.push_back(word);
    }
    return words;
}

// The style of each piece. Punctuation at the edge of a word, or making a word of its own, is italic when the
// decided words on both sides of it are; where no word stands on one side, when the whole line is italic.
class PieceStyles {
public:
    explicit PieceStyles(std::span<const TextPiece> pieces)
        : pieces_(pieces)
        , words_(WordsOf(pieces))
        , italic_(pieces.size(), false)
    {
        const bool anyDecided = std::any_of(words_.begin(), words_.end(), [](const Word& w) { return w.Italic; });
        allItalic_ = anyDecided
            && std::all_of(words_.begin(), words_.end(), [](const Word& w) { return w.Italic.value_or(true); });
        for (std::size_t w = 0; w < words_.size(); ++w)
            anyDecided ? StyleWord(w) : StyleByOwnFlags(words_[w]);
        // A space is italic between two italic pieces only.
        for (std::size_t at = 1; at + 1 < pieces.size(); ++at) {
            if (IsSpace(pieces[at]) && italic_[at - 1]) {
                std::size_t next = at;
                while (next < pieces.size() && IsSpace(pieces[next]))
                    ++next;
                if (next < pieces.size() && italic_[next])
                    std::fill(italic_.begin() + at, italic_.begin() + next, true);
                at = next;
            }
        }
    }

    bool Italic(std::size_t at) const { return italic_[at]; }

private:
    void Fill(std::size_t first, std::size_t end, bool italic)
    {
        std::fill(italic_.begin() + first, italic_.begin() + end, italic);
    }

    bool Between(std::optional<bool> before, std::optional<bool> after) const
    {
        return before.value_or(allItalic_) && after.value_or(allItalic_);
    }

    std::optional<bool> DecidedBefore(std::size_t w) const
    {
        for (std::size_t k = w; k > 0; --k) {
            if (words_[k - 1].Italic)
                return words_[k - 1].Italic;
        }
        return std::nullopt;
    }

    std::optional<bool> DecidedAfter(std::size_t w) const
    {
        for (std::size_t k = w + 1; k < words_.size(); ++k) {
            if (words_[k].Italic)
                return words_[k].Italic;
        }
        return std::nullopt;
    }

    void StyleWord(std::size_t w)
    {
        const Word& word = words_[w];
        if (!word.Italic)
            return Fill(word.First, word.End, Between(DecidedBefore(w), DecidedAfter(w)));
        Fill(word.First, word.CoreFirst, Between(DecidedBefore(w), word.Italic));
        Fill(word.CoreFirst, word.CoreEnd, *word.Italic);
        Fill(word.CoreEnd, word.End, Between(word.Italic, DecidedAfter(w)));
    }

    // With no word of letters in the line, each word of punctuation goes by most of its pieces.
    void StyleByOwnFlags(const Word& word)
    {
        const auto italics = std::count_if(
            pieces_.begin() + word.First, pieces_.begin() + word.End, [](const TextPiece& p) { return p.Italic; });
        Fill(word.First, word.End, 2 * italics > static_cast<std::ptrdiff_t>(word.End - word.First));
    }

    std::span<const TextPiece> pieces_;
    std::vector<Word> words_;
    std::vector<bool> italic_;
    bool allItalic_ = false;
};

} // namespace

std::string MarkItalicRuns(std::span<const TextPiece> allPieces)
{
    // A piece of no text (a glyph given none) is not there at all: no tags stand around nothing.
    std::vector<TextPiece> kept;
    std::copy_if(allPieces.begin(), allPieces.end(), std::back_inserter(kept),
        [](const TextPiece& piece) { return !piece.Text.empty(); });
    const PieceStyles styles(kept);
    std::string line;
    bool open = false;
    for (std::size_t at = 0; at < kept.size(); ++at) {
        if (styles.Italic(at) != open) {
            line += open ? ItalicEnd : ItalicStart;
            open = styles.Italic(at);
        }
        line += kept[at].Text;
    }
    if (open)
        line += ItalicEnd;
    return line;
}

// The accented letters of Windows-1252 lie from 0xC0 up, less the two signs among them, the capitals before the
// small ones; a few more are scattered below.
bool IsLetter(char c)
{
    const auto u = static_cast<unsigned char>(c);
    if ((u >= 'A' && u <= 'Z') || (u >= 'a' && u <= 'z'))
        return true;
    if (u >= 0xC0)
        return u != 0xD7 && u != 0xF7;
    constexpr std::string_view scattered = "\x8A\x8C\x8E\x9A\x9C\x9E\x9F\xAA\xB5\xBA";
    return scattered.find(c) != std::string_view::npos;
}

bool IsLetterOrDigit(char c)
{
    return (c >= '0' && c <= '9') || IsLetter(c);
}

bool IsCapitalLetter(char c)
{
    const auto u = static_cast<unsigned char>(c);
    if (u >= 'A' && u <= 'Z')
        return true;
    if (u >= 0xC0 && u <= 0xDE)
        return u != 0xD7;
    constexpr std::string_view scattered = "\x8A\x8C\x8E\x9F"; // Š Œ Ž Ÿ
    return scattered.find(c) != std::string_view::npos;
}

bool HasLetter(std::string_view text)
{
    return std::any_of(text.begin(), text.end(), IsLetter);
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
