/*
 * Copies a picture row by row into a 32-bit QImage; an empty picture gives a null image.
 */
#include "ui/PictureImage.h"

#include <algorithm>

namespace pelkin {

QImage PictureImage(const Picture& picture)
{
    if (picture.Empty())
        return {};
    QImage image(picture.Width(), picture.Height(), QImage::Format_RGB32);
    for (int y = 0; y < picture.Height(); ++y) {
        const Rgb* from = picture.Row(y);
        auto* to = reinterpret_cast<QRgb*>(image.scanLine(y));
        // Sets the top byte to opaque: 0x00102030 becomes 0xFF102030.
        std::transform(from, from + picture.Width(), to, [](Rgb c) { return QRgb {0xFF000000 | c}; });
    }
    return image;
}

} // namespace pelkin
