// Finds the text lines of a picture from the shapes of its letters: every 8-connected blob of the text colour
// belongs to one line, so lines part even where no empty row, or only one, stands between them, and accents,
// dots and cedillas stay with the letter they sit on.
#pragma once

#include "core/Picture.h"

#include <cstdint>
#include <optional>
#include <vector>

namespace pelkin {

struct TextBlob {
    int Left;
    int Top;
    int Right;
    int Bottom;
    int Line = -1; // Index into TextLayout::Lines.
    bool Mark = false; // Placed with its letter, not by its height: a dot, an accent, a cedilla, a full stop.
    int Height() const { return Bottom - Top + 1; }
};

struct TextLineSpan {
    int Top;
    int Bottom;
};

struct TextLayout {
    std::vector<int32_t> Labels; // Per pixel of the searched area, the blob index, or -1 where no text is.
    std::vector<TextBlob> Blobs;
    std::vector<TextLineSpan> Lines; // Top to bottom.
    // Per line, the rows that most of its letters fill: from the median top to the median bottom of its bodies.
    std::vector<TextLineSpan> Cores;
    // Per line, the top row of its bodies, its letters drawn whole: only marks (the accent of a capital) stand
    // higher, so the rows below it place a glyph the same in every line, whatever accents the line holds.
    std::vector<int> BodyTops;
    std::optional<Rgb> EdgeGrey; // The anti-alias grey at the edge of the letters' fill, where one is found.
    int Width = 0;
    int32_t Label(int x, int y) const { return Labels[static_cast<std::size_t>(y) * Width + x]; }
};

// The blobs and lines of the pixels of colour text in the top-left width x height part of the picture, whose
// background has the code given, or where none is given, the one its edges hold most.
void FindTextLines(const Picture& picture, Rgb text, int width, int height, TextLayout& layout,
    std::optional<uint8_t> background = std::nullopt);

} // namespace pelkin
