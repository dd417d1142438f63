// The result of segmenting one subpicture: its text lines, top to bottom, their character boxes, left to right, and
// the ink of each box. Fixed storage allocated once; lines and boxes are numbered from 1 as everywhere the program
// shows them.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

namespace pelkin {

struct CharBox {
    uint16_t X = 0;
    uint16_t Y = 0;
    uint16_t Width = 0;
    uint16_t Height = 0;
    uint8_t Top = 0; // Y minus the top row of the box's line, at most 44 as a glyph's Top.
    bool SpaceAfter = false; // A space stands between this box and the next of its line.
    // The automatic spacing's doubt of that: the gap stands a pixel or more from the threshold (GapClear), or within
    // a pixel of it (SpaceDoubtful), where the letters' sides may yet make a letter gap a space, or a space beside
    // a digit a letter gap.
    bool GapClear = false;
    bool SpaceDoubtful = false;
    int32_t InkGap = 0; // The automatic spacing's gap after the box, between the ink, in quarters of a pixel.
    bool JoinedToMark = false; // A gap as wide as a space that the rule of marks joins to the mark beside it.
    // The two letters stand on the base and their bottom rows reach closer together than their bodies: the feet of
    // serifs drawn tight, where the gap between the stems is no word gap however the letters' sides are learned.
    bool FeetClose = false;
};

inline constexpr int MaxBoxesPerLine = 500;
inline constexpr int MaxLines = 10;

// A run of a box's ink along one row: columns X to End - 1.
struct InkRun {
    int Y;
    int X;
    int End;
};

struct LineBoxes {
    uint16_t BoxCount = 0;
    std::array<CharBox, MaxBoxesPerLine> Boxes {};
    // The pixels of each box's mark in its rectangle, box by box and row by row: the runs of box j begin at
    // InkStarts[j - 1], and one more start ends the last box's.
    std::vector<InkRun> Ink;
    std::vector<std::size_t> InkStarts;

    CharBox& Box(int box) { return Boxes[box - 1]; }
    const CharBox& Box(int box) const { return Boxes[box - 1]; }
    // The ink of boxes first..last.
    std::span<const InkRun> InkOf(int first, int last) const
    {
        return {Ink.data() + InkStarts[static_cast<std::size_t>(first - 1)],
            Ink.data() + InkStarts[static_cast<std::size_t>(last)]};
    }
};

struct LineTable {
    uint8_t LineCount = 0;
    std::array<LineBoxes, MaxLines> Lines {};

    LineBoxes& Line(int line) { return Lines[line - 1]; }
    const LineBoxes& Line(int line) const { return Lines[line - 1]; }
};

} // namespace pelkin
