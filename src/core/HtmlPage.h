// The pieces of the self-contained pages that a browser shows: text made safe for HTML, pictures carried inside
// the page, and the page's frame with its light and dark colours.
#pragma once

#include <string>
#include <string_view>

namespace pelkin {

// Windows-1252 text as UTF-8 with the characters that HTML gives a meaning (& < > " ') written as references.
std::string HtmlText(std::string_view bytes);

// A data URI of PNG file bytes, for an img element's src.
std::string PngDataUri(std::string_view png);

// A whole page in UTF-8: the title, the page's own style rules after the shared ones (colours for light and dark,
// a card grid), the body and a script, which may be empty.
std::string HtmlPage(std::string_view title, std::string_view style, std::string body, std::string_view script);

} // namespace pelkin
