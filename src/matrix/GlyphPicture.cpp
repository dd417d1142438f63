#include "matrix/GlyphPicture.h"

namespace pelkin {

namespace {

// Every cell as a scale x scale block, white for ink and black for background.
Picture CellPicture(const MatrixChar& entry, int scale)
{
    Picture picture(scale * entry.Width, scale * entry.Height, Black);
    for (int y = 0; y < entry.Height; ++y)
        for (int x = 0; x < entry.Width; ++x)
            if (entry.Cell(x, y) != 0)
                picture.FillRect(scale * x, scale * y, scale, scale, White);
    return picture;
}

} // namespace

Picture GlyphPicture(const MatrixChar& entry)
{
    return CellPicture(entry, 2);
}

Picture InkPicture(const MatrixChar& entry)
{
    return CellPicture(entry, 1);
}

} // namespace pelkin
