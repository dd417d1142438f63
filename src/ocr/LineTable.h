// The result of segmenting one subpicture: its text lines, top to bottom, and their character boxes, left to right.
// Fixed storage allocated once; lines and boxes are numbered from 1 as everywhere the program shows them.
#pragma once

#include <array>
#include <cstdint>

namespace pelkin {

struct CharBox {
    uint16_t X = 0;
    uint16_t Y = 0;
    uint16_t Width = 0;
    uint16_t Height = 0;
    uint8_t Top = 0; // Y minus the top row of the box's line, at most 44 as a glyph's Top.
    bool SpaceAfter = false; // A space stands between this box and the next of its line.
    // The automatic spacing's doubt of that: the gap stands a pixel or more from the threshold (GapClear), or is a
    // letter gap by less than a pixel (SpaceDoubtful), which the letters' sides may yet make a space.
    bool GapClear = false;
    bool SpaceDoubtful = false;
};

inline constexpr int MaxBoxesPerLine = 500;
inline constexpr int MaxLines = 10;

struct LineBoxes {
    uint16_t BoxCount = 0;
    std::array<CharBox, MaxBoxesPerLine> Boxes {};

    CharBox& Box(int box) { return Boxes[box - 1]; }
    const CharBox& Box(int box) const { return Boxes[box - 1]; }
};

struct LineTable {
    uint8_t LineCount = 0;
    std::array<LineBoxes, MaxLines> Lines {};

    LineBoxes& Line(int line) { return Lines[line - 1]; }
    const LineBoxes& Line(int line) const { return Lines[line - 1]; }
};

} // namespace pelkin
