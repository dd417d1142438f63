/*
 * Converts text between Windows-1252 and UTF-8 and judges which of the two a file was written in.
 * A file's bytes first go through DetectEncoding: Windows-1252 is passed on as it is, while UTF-8
 * loses its mark and is turned into single bytes, character by character. Detection and conversion
 * share SequenceLength and IsUtf8Sequence, so they agree on what is well formed. The functions
 * keep no state and do not consult the locale.
 */
#include "core/CodePage.h"

#include <array>
#include <cstdint>

namespace pelkin {

namespace {

// Code points of the bytes 0x80..0x9F; the undefined ones keep their own number.
constexpr std::array<char32_t, 32> HighControls = {0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};

// Needs no four-byte form, since its caller passes a byte's own value or a table entry, at most
// 0x2122. The euro sign 0x20AC becomes E2 82 AC.
void AppendUtf8(std::string& out, char32_t c)
{
    if (c < 0x80) {
        out += static_cast<char>(c);
    } else if (c < 0x800) {
        out += static_cast<char>(0xC0 | (c >> 6));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        out += static_cast<char>(0xE0 | (c >> 12));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    }
}

// Searches the table backwards: 0x20AC is found at index 0 and gives byte 0x80. Code point 0x80
// itself is not in the table and gives "?".
char FromCodePoint(char32_t c)
{
    if (c < 0x80 || (c >= 0xA0 && c <= 0xFF))
        return static_cast<char>(c);
    for (std::size_t i = 0; i < HighControls.size(); ++i) {
        if (HighControls[i] == c)
            return static_cast<char>(0x80 + i);
    }
    return '?';
}

constexpr std::string_view Utf8Mark = "\xEF\xBB\xBF";

// The length of the UTF-8 sequence that begins with lead, or 0 when no sequence begins so.
std::size_t SequenceLength(uint8_t lead)
{
    return lead < 0x80 ? 1 : (lead >> 5) == 0x6 ? 2 : (lead >> 4) == 0xE ? 3 : (lead >> 3) == 0x1E ? 4 : 0;
}

// Whether the sequence of that length at i is whole, its continuation bytes right and its value the shortest
// form of a code point (overlong forms and surrogates are what a Windows-1252 text produces by chance).
bool IsUtf8Sequence(std::string_view text, std::size_t i, std::size_t length)
{
    // Tested before a continuation byte is read, so a sequence cut off by the end of the text
    // counts as malformed.
    if (length == 0 || i + length > text.size())
        return false;
    // The mask keeps the lead's payload bits: 0x1F for two bytes, 0x0F for three, 0x07 for four.
    char32_t c = length == 1 ? static_cast<uint8_t>(text[i]) : static_cast<uint8_t>(text[i]) & (0x7F >> length);
    for (std::size_t k = 1; k < length; ++k) {
        const auto next = static_cast<uint8_t>(text[i + k]);
        if ((next & 0xC0) != 0x80)
            return false;
        c = (c << 6) | (next & 0x3F);
    }
    constexpr std::array<char32_t, 5> Least = {0, 0, 0x80, 0x800, 0x10000};
    // Indexed by length: C0 80 decodes to 0, below the 0x80 that two bytes must reach, and is
    // refused.
    return c >= Least[length] && c <= 0x10FFFF && (c < 0xD800 || c > 0xDFFF);
}

} // namespace

std::string Windows1252ToUtf8(std::string_view bytes)
{
    std::string out;
    out.reserve(bytes.size());
    for (const char ch : bytes) {
        const auto b = static_cast<uint8_t>(ch);
        AppendUtf8(out, b >= 0x80 && b < 0xA0 ? HighControls[b - 0x80] : char32_t {b});
    }
    return out;
}

std::string Utf8ToWindows1252(std::string_view utf8)
{
    std::string out;
    out.reserve(utf8.size());
    std::size_t i = 0;
    while (i < utf8.size()) {
        const auto lead = static_cast<uint8_t>(utf8[i]);
        const std::size_t length = SequenceLength(lead);
        if (!IsUtf8Sequence(utf8, i, length)) {
            out += '?';
            ++i;
            continue;
        }
        char32_t c = length == 1 ? lead : lead & (0x7F >> length);
        for (std::size_t k = 1; k < length; ++k)
            c = (c << 6) | (static_cast<uint8_t>(utf8[i + k]) & 0x3F);
        out += FromCodePoint(c);
        i += length;
    }
    return out;
}

std::string EncodeText(std::string_view windows1252, TextEncoding encoding)
{
    return encoding == TextEncoding::Utf8 ? Windows1252ToUtf8(windows1252) : std::string(windows1252);
}

TextEncoding DetectEncoding(std::string_view bytes)
{
    if (bytes.starts_with(Utf8Mark))
        return TextEncoding::Utf8;
    bool high = false;
    for (std::size_t i = 0; i < bytes.size();) {
        const std::size_t length = SequenceLength(static_cast<uint8_t>(bytes[i]));
        if (!IsUtf8Sequence(bytes, i, length))
            return TextEncoding::Windows1252;
        high = high || length > 1;
        i += length;
    }
    // Pure ASCII and empty text read the same either way and are reported as Windows-1252, which
    // spares DecodeFileText the conversion.
    return high ? TextEncoding::Utf8 : TextEncoding::Windows1252;
}

std::string AsciiLowered(std::string_view text)
{
    std::string lowered(text);
    for (char& c : lowered) {
        if (c >= 'A' && c <= 'Z')
            c = static_cast<char>(c - 'A' + 'a');
    }
    return lowered;
}

std::string DecodeFileText(std::string_view bytes)
{
    if (DetectEncoding(bytes) == TextEncoding::Windows1252)
        return std::string(bytes);
    if (bytes.starts_with(Utf8Mark))
        bytes.remove_prefix(Utf8Mark.size());
    return Utf8ToWindows1252(bytes);
}

} // namespace pelkin
