// The markup that subtitle lines carry in the Pelkin text format, as players read it: <i>...</i> around italic
// text, and {\an8} at the start of a subtitle shown at the top of the picture. All else in a line is text.
#pragma once

#include <cstddef>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace pelkin {

inline constexpr std::string_view ItalicStart = "<i>";
inline constexpr std::string_view ItalicEnd = "</i>";
inline constexpr std::string_view TopPosition = "{\\an8}";

// One piece of a recognised line: the text of one character, or a space, and whether it was read as italic.
struct TextPiece {
    std::string Text;
    bool Italic = false;
};

// The pieces as one line with each run of italic words in <i>...</i>. A word (the pieces between two spaces) is
// italic when most of its letters and digits are. Punctuation at its edges, and words of punctuation only, are
// italic between two italic words, and at the ends of a line whose every word is italic: "<i>Who? Me.</i>",
// "I said <i>never</i>." Spaces between two italic words stay inside the run.
std::string MarkItalicRuns(std::span<const TextPiece> pieces);

// Whether the character is a letter of Windows-1252, accented ones included, a letter or a digit, and a capital
// letter.
bool IsLetter(char c);
bool IsLetterOrDigit(char c);
bool IsCapitalLetter(char c);

// Whether the text holds a letter of Windows-1252, accented ones included.
bool HasLetter(std::string_view text);

// Where the characters of the line's text stand, in order: every position that is not part of a tag.
std::vector<std::size_t> TextPositions(std::string_view line);

// The line's text alone.
std::string WithoutMarkup(std::string_view line);

// The line with the italic tags taken out unless italics is set, and the position tag unless position is.
std::string LineAsWritten(std::string_view line, bool italics, bool position);

} // namespace pelkin
