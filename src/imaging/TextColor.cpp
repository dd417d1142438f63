#include "imaging/TextColor.h"

#include <algorithm>
#include <array>

namespace pelkin {

uint8_t DetectTextColor(const Picture& picture)
{
    std::array<int64_t, 4> counts {};
    int metFirst = -1; // The first code 1, 2 or 3 met; black is never recorded.
    for (int y = 0; y < picture.Height(); ++y) {
        const Rgb* row = picture.Row(y);
        for (int x = 0; x < picture.Width(); ++x) {
            const Rgb pixel = row[x];
            if (pixel == Black) {
                ++counts[0];
                continue;
            }
            const unsigned code = pixel / 0x555555;
            if (pixel % 0x555555 != 0 || code > 3)
                continue; // Not one of the four greys: not counted.
            ++counts[code];
            if (metFirst < 0)
                metFirst = static_cast<int>(code);
        }
    }
    std::array<uint8_t, 4> order {0, 1, 2, 3};
    // Stable: of equal counts the lower code stays first.
    std::stable_sort(order.begin(), order.end(), [&](uint8_t a, uint8_t b) { return counts[a] > counts[b]; });
    return order[1] == metFirst ? order[2] : order[1];
}

void TextColorPreview(const Picture& picture, Rgb textColor, Picture& preview)
{
    preview.Reset(picture.Width(), picture.Height());
    for (int y = 0; y < picture.Height(); ++y) {
        const Rgb* from = picture.Row(y);
        std::transform(from, from + picture.Width(), preview.Row(y),
            [textColor](Rgb pixel) { return pixel == textColor ? White : Black; });
    }
}

void CropToText(Picture& picture, Rgb textColor)
{
    const int width = picture.Width();
    int top = -1;
    int bottom = -1;
    int left = width;
    int right = -1;
    for (int y = 0; y < picture.Height(); ++y) {
        const Rgb* row = picture.Row(y);
        const int firstX = static_cast<int>(std::find(row, row + width, textColor) - row);
        if (firstX == width)
            continue;
        if (top < 0)
            top = y;
        bottom = y;
        left = std::min(left, firstX);
        // Only a pixel right of the rightmost one found so far can move the right edge.
        for (int x = width - 1; x > std::max(right, firstX); --x) {
            if (row[x] == textColor) {
                right = x;
                break;
            }
        }
        right = std::max(right, firstX);
    }
    if (top >= 0)
        picture.Crop(left, top, right - left + 1, bottom - top + 1);
}

} // namespace pelkin
