// A title of the labelled corpus that tools/make-corpus.py writes: its VOB files, its subtitles with their true
// times, lines and glyphs, and for every subtitle the picture of its display area with the glyph owning each pixel.
#pragma once

#include <cstdint>
#include <filesystem>
#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace pelkin::corpus {

struct LabelGlyph {
    int Line = 0; // From 1.
    bool Italic = false;
    std::string Text; // Windows-1252, never a space.
    int Pixels = 0; // Text pixels it owns.
    // Its leftmost text pixel (the lowest of them), in display-area coordinates: the piece of a glyph drawn in
    // several pieces that holds it is the one a user names.
    int AnchorX = 0;
    int AnchorY = 0;
};

struct LabelSubtitle {
    int32_t StartMs = 0;
    int32_t EndMs = 0;
    int X = 0; // The display area on the screen.
    int Y = 0;
    int Width = 0;
    int Height = 0;
    bool Top = false;
    int FillCode = 0;
    std::vector<std::string> Lines; // Windows-1252, italic runs in <i>...</i>.
    std::vector<LabelGlyph> Glyphs; // Glyph K is Glyphs[K - 1].
    // Width x Height values, row by row: the pixel code plus 4 x the owning glyph's number (0 for none).
    std::vector<uint16_t> Pixels;

    int Code(int x, int y) const { return Pixels[static_cast<std::size_t>(y) * Width + x] & 3; }
    int Owner(int x, int y) const { return Pixels[static_cast<std::size_t>(y) * Width + x] >> 2; }
};

struct LabelledTitle {
    std::string Name;
    std::map<std::string, std::string> Style; // The style's settings as the labels give them.
    std::vector<LabelSubtitle> Subtitles; // In display order.
    std::vector<std::filesystem::path> Vobs; // VTS_01_1.VOB, VTS_01_2.VOB, ...
};

// Reads the title in folder; throws std::runtime_error naming the file and line of what is wrong.
LabelledTitle ReadLabelledTitle(const std::filesystem::path& folder);

// The line without its <i> and </i> tags and without a leading {\an8}.
std::string PlainText(std::string_view tagged);

} // namespace pelkin::corpus
