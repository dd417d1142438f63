// The English names of the two-letter language codes that DVDs and VobSub files give their streams.
#pragma once

#include <string>
#include <string_view>

namespace pelkin {

// The name of the code, in Windows-1252 ("fr" gives "French"), or empty for a code that names no language. The
// letter case of the code does not matter; the codes that were withdrawn but are found on older discs ("iw",
// "in", "ji") are known too.
std::string_view LanguageName(std::string_view code);

// "en English", the code alone when it names no language, or nothing when there is no code.
std::string LanguageLabel(std::string_view code);

} // namespace pelkin
