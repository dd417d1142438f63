/*
 * Draws a picture as lines of Unicode block characters in a frame, for showing it as text. The
 * picture is divided into squares of scale x scale pixels, a square counts as ink if any of its
 * pixels does, and each character shows two squares above each other, or four as quadrants.
 * ScaleToFit finds a scale for a given width, which BlockLines then takes.
 */
#include "cli/BlockPicture.h"

#include <algorithm>
#include <array>

namespace pelkin {

namespace {

// Indexed by the ink of the cell's parts: bit 0 top left, 1 top right, 2 bottom left, 3 bottom right.
constexpr std::array<const char*, 16> QuadrantCharacters {" ", "\u2598", "\u259D", "\u2580", "\u2596", "\u258C",
    "\u259E", "\u259B", "\u2597", "\u259A", "\u2590", "\u259C", "\u2584", "\u2599", "\u259F", "\u2588"};
// Bit 0 the top pixel, bit 1 the bottom one.
constexpr std::array<const char*, 4> HalfBlockCharacters {" ", "\u2580", "\u2584", "\u2588"};

// Whether any pixel of the scale x scale square at cell (x, y) is ink.
bool InkAt(const Picture& picture, const std::function<bool(Rgb)>& ink, int x, int y, int scale)
{
    // Squares at the right and bottom edges are clipped to the picture; one wholly outside it has
    // no pixels to visit and is blank.
    for (int row = y * scale; row < (y + 1) * scale && row < picture.Height(); ++row) {
        for (int column = x * scale; column < (x + 1) * scale && column < picture.Width(); ++column) {
            if (ink(picture.At(column, row)))
                return true;
        }
    }
    return false;
}

} // namespace

int ScaleToFit(int width, int columns, BlockCells cells)
{
    const int perCharacter = cells == BlockCells::Quadrants ? 2 : 1;
    const int capacity = std::max(1, columns) * perCharacter;
    // Rounded up, so that the picture fits: 720 pixels in 80 columns of quadrants give 879 / 160 =
    // 5, which makes 144 squares or 72 characters. The frame's two characters come on top of
    // columns.
    return std::max(1, (width + capacity - 1) / capacity);
}

std::vector<std::string> BlockLines(
    const Picture& picture, const std::function<bool(Rgb)>& ink, BlockCells cells, int scale)
{
    scale = std::max(1, scale);
    const int columnsPerCharacter = cells == BlockCells::Quadrants ? 2 : 1;
    // Rounded up so that a partial square at the edge is still drawn: 721 pixels at scale 5 make
    // 145 squares and 73 characters.
    const int cellColumns = (picture.Width() + scale - 1) / scale;
    const int cellRows = (picture.Height() + scale - 1) / scale;
    const int width = (cellColumns + columnsPerCharacter - 1) / columnsPerCharacter;
    const std::string border = "+" + std::string(static_cast<std::size_t>(width), '-') + "+";
    std::vector<std::string> lines {border};
    for (int y = 0; y < cellRows; y += 2) {
        std::string line = "|";
        for (int x = 0; x < cellColumns; x += columnsPerCharacter) {
            const auto at = [&](int dx, int dy) { return InkAt(picture, ink, x + dx, y + dy, scale) ? 1 : 0; };
            if (cells == BlockCells::Quadrants)
                line += QuadrantCharacters[at(0, 0) | at(1, 0) << 1 | at(0, 1) << 2 | at(1, 1) << 3];
            else
                line += HalfBlockCharacters[at(0, 0) | at(0, 1) << 1];
        }
        lines.push_back(line + "|");
    }
    lines.push_back(border);
    return lines;
}

} // namespace pelkin
