// Conversions between the core's Windows-1252 bytes and the UTF-8 of the front ends.
// The five bytes that Windows-1252 leaves undefined map to the control characters of the same number, so every
// byte survives a round trip.
#pragma once

#include <string>
#include <string_view>

namespace pelkin {

std::string Windows1252ToUtf8(std::string_view bytes);
// Characters that Windows-1252 cannot hold, and malformed UTF-8, become "?".
std::string Utf8ToWindows1252(std::string_view utf8);

} // namespace pelkin
