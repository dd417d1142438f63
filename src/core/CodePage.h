// Conversions between the core's Windows-1252 bytes and the UTF-8 of the front ends.
// The five bytes that Windows-1252 leaves undefined map to the control characters of the same number, so every
// byte survives a round trip.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace pelkin {

// How a subtitle file's text is stored. Windows-1252 is the program's own; UTF-8 is what most players expect.
enum class TextEncoding : uint8_t { Windows1252 = 0, Utf8 = 1 };

std::string Windows1252ToUtf8(std::string_view bytes);
// Characters that Windows-1252 cannot hold, and malformed UTF-8, become "?".
std::string Utf8ToWindows1252(std::string_view utf8);

// The core's bytes as a file of that encoding stores them (UTF-8 without a byte-order mark).
std::string EncodeText(std::string_view windows1252, TextEncoding encoding);
// A file's text as it was most likely written: a UTF-8 byte-order mark, or valid UTF-8 with bytes above 127,
// means UTF-8; anything else is Windows-1252.
TextEncoding DetectEncoding(std::string_view bytes);
// The letters A-Z made a-z, every other byte as it is: for names and codes that are compared without regard to
// letter case (".VOB", "EN"), in any locale.
std::string AsciiLowered(std::string_view text);

// The file's text in the core's bytes, whichever of the two encodings it was written in; the mark is dropped.
std::string DecodeFileText(std::string_view bytes);

} // namespace pelkin
