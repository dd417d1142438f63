/*
 * Builds HTML pages that carry their style, script and pictures inside themselves. HtmlText and
 * PngDataUri prepare the pieces from which a caller composes a body, and HtmlPage puts the frame
 * around it. HtmlPage inserts its arguments as they are, so plain text has to go through HtmlText
 * beforehand.
 */
#include "core/HtmlPage.h"

#include "core/CodePage.h"

#include <cstdint>

namespace pelkin {

namespace {

// Colours are named once as variables; the dark scheme redefines the variables and leaves the
// rules below alone.
constexpr std::string_view SharedStyle = R"(:root { color-scheme: light dark; --fg: #1d1d1f; --bg: #fafafa;
  --card: #ffffff; --line: #d0d0d7; --muted: #5b5b66; --flag: #b3261e; --flag-bg: #fde7e4; }
@media (prefers-color-scheme: dark) { :root { --fg: #e8e8ec; --bg: #17171a; --card: #222227; --line: #3a3a42;
  --muted: #a4a4b0; --flag: #ffb4a9; --flag-bg: #4a1f1b; } }
body { margin: 1.5rem; font: 15px/1.45 system-ui, sans-serif; color: var(--fg); background: var(--bg); }
h1 { font-size: 1.3rem; margin: 0 0 .3rem; }
p.summary, .where { color: var(--muted); }
.grid { display: grid; gap: .8rem; grid-template-columns: repeat(auto-fill, minmax(18rem, 1fr)); }
.card { background: var(--card); border: 1px solid var(--line); border-radius: .5rem; padding: .6rem; }
.card img { display: block; max-width: 100%; image-rendering: pixelated; background: #000; }
.flag { color: var(--flag); background: var(--flag-bg); border-radius: .3rem; padding: 0 .35rem; }
)";

} // namespace

std::string HtmlText(std::string_view bytes)
{
    std::string out;
    // Converting first does no harm to the escaping: bytes of multi-byte UTF-8 characters are 0x80
    // or above and match none of the cases.
    for (const char c : Windows1252ToUtf8(bytes)) {
        switch (c) {
        case '&':
            out += "&amp;";
            break;
        case '<':
            out += "&lt;";
            break;
        case '>':
            out += "&gt;";
            break;
        case '"':
            out += "&quot;";
            break;
        case '\'':
            out += "&#39;";
            break;
        default:
            out += c;
        }
    }
    return out;
}

std::string PngDataUri(std::string_view png)
{
    constexpr std::string_view digits = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    std::string out = "data:image/png;base64,";
    // Rounds up to whole groups: 4 bytes need 2 groups, hence 8 characters.
    out.reserve(out.size() + (png.size() + 2) / 3 * 4);
    for (std::size_t i = 0; i < png.size(); i += 3) {
        const std::size_t left = png.size() - i;
        // Three bytes form 24 bits, cut into four 6-bit digits. Missing bytes count as zero and
        // their digits become "=": the single byte 0x4D gives "TQ==".
        uint32_t group = uint32_t {static_cast<uint8_t>(png[i])} << 16;
        if (left > 1)
            group |= uint32_t {static_cast<uint8_t>(png[i + 1])} << 8;
        if (left > 2)
            group |= static_cast<uint8_t>(png[i + 2]);
        out += digits[(group >> 18) & 63];
        out += digits[(group >> 12) & 63];
        out += left > 1 ? digits[(group >> 6) & 63] : '=';
        out += left > 2 ? digits[group & 63] : '=';
    }
    return out;
}

std::string HtmlPage(std::string_view title, std::string_view style, std::string body, std::string_view script)
{
    std::string head = "<!DOCTYPE html>\n<html lang=\"en\">\n<head>\n<meta charset=\"utf-8\">\n"
                       "<meta name=\"viewport\" content=\"width=device-width, initial-scale=1\">\n<title>";
    head += title;
    head += "</title>\n<style>\n";
    head += SharedStyle;
    // Placed after the shared rules, so that a page's rule of equal weight wins.
    head += style;
    head += "</style>\n</head>\n<body>\n";
    // The body is the bulk of the page, pictures and all: it is wrapped where it lies, not copied.
    body.insert(0, head);
    // The script stands behind the body, so the elements it looks up already exist when it runs.
    if (!script.empty()) {
        body += "<script>\n";
        body += script;
        body += "</script>\n";
    }
    body += "</body>\n</html>\n";
    return body;
}

} // namespace pelkin
