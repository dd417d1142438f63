#include "matrix/GlyphPicture.h"

namespace pelkin {

Picture GlyphPicture(const MatrixChar& entry)
{
    Picture picture(2 * entry.Width, 2 * entry.Height, Black);
    for (int y = 0; y < entry.Height; ++y)
        for (int x = 0; x < entry.Width; ++x)
            if (entry.Cell(x, y) != 0)
                picture.FillRect(2 * x, 2 * y, 2, 2, White);
    return picture;
}

Picture InkPicture(const MatrixChar& entry)
{
    Picture picture(entry.Width, entry.Height, Black);
    for (int y = 0; y < entry.Height; ++y)
        for (int x = 0; x < entry.Width; ++x)
            if (entry.Cell(x, y) != 0)
                picture.Set(x, y, White);
    return picture;
}

} // namespace pelkin
