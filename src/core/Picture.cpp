/*
 * Sizes, cuts and paints a raster held as rows without gaps in one vector. The vector may be
 * longer than the picture, so the code counts by width_ and height_ instead of the vector's size.
 * Drawing and copying clip first and then work row by row.
 */
#include "core/Picture.h"

#include <algorithm>
#include <cstring>

namespace pelkin {

Picture::Picture(int width, int height, Rgb fill)
{
    Reset(width, height, fill);
}

void Picture::Reset(int width, int height, Rgb fill)
{
    width_ = std::max(width, 0);
    height_ = std::max(height, 0);
    if (pixels_.size() < PixelCount())
        pixels_.resize(PixelCount());
    if (fill == Black && PixelCount() > 0) // The usual case, many times faster as a byte fill than pixel by pixel.
        std::memset(pixels_.data(), 0, PixelCount() * sizeof(Rgb));
    else
        std::fill_n(pixels_.begin(), PixelCount(), fill);
}

void Picture::Resize(int width, int height)
{
    // Goes through a second picture because a new width moves the start of the rows; its black
    // fill supplies the added area.
    Picture resized(width, height);
    CopyRect(*this, 0, 0, width_, height_, resized, 0, 0);
    *this = std::move(resized);
}

void Picture::Crop(int x, int y, int width, int height)
{
    // Clamping right to at least left keeps the size from going negative. On a picture 100 wide, x
    // = -5 with width 20 keeps columns 0 to 14.
    const int left = std::clamp(x, 0, width_);
    const int top = std::clamp(y, 0, height_);
    const int right = std::clamp(x + width, left, width_);
    const int bottom = std::clamp(y + height, top, height_);
    const int newWidth = right - left;
    // Rows move toward the front of the storage, never past a row still to be read.
    for (int row = top; row < bottom; ++row) {
        // Still steps by the old width_, which is why the size is updated after the loop.
        const Rgb* from = pixels_.data() + static_cast<std::size_t>(row) * width_ + left;
        std::copy(from, from + newWidth, pixels_.data() + static_cast<std::size_t>(row - top) * newWidth);
    }
    width_ = newWidth;
    height_ = bottom - top;
}

void Picture::FillRect(int x, int y, int width, int height, Rgb colour)
{
    const int left = std::max(x, 0);
    const int top = std::max(y, 0);
    const int right = std::min(x + width, width_);
    const int bottom = std::min(y + height, height_);
    // A rectangle beside the picture has right below left; the maximum makes that an empty range.
    for (int row = top; row < bottom; ++row)
        std::fill(Row(row) + left, Row(row) + std::max(right, left), colour);
}

void Picture::DrawFrame(int x1, int y1, int x2, int y2, Rgb colour)
{
    FillRect(x1, y1, x2 - x1 + 1, 1, colour);
    FillRect(x1, y2, x2 - x1 + 1, 1, colour);
    FillRect(x1, y1, 1, y2 - y1 + 1, colour);
    FillRect(x2, y1, 1, y2 - y1 + 1, colour);
}

void CopyRect(const Picture& from, int x, int y, int width, int height, Picture& to, int toX, int toY)
{
    // Clip the source rectangle to both pictures, moving the destination with it.
    const int left = std::max({x, 0, x - toX});
    const int top = std::max({y, 0, y - toY});
    // The target's edge is expressed in source columns: x = 10, toX = 90 and a target 100 wide put
    // the limit at 20, so ten columns are copied.
    const int right = std::min({x + width, from.Width(), x + to.Width() - toX});
    const int bottom = std::min({y + height, from.Height(), y + to.Height() - toY});
    for (int row = top; row < bottom; ++row) {
        const Rgb* source = from.Row(row);
        std::copy(source + left, source + std::max(right, left), to.Row(row - y + toY) + (left - x + toX));
    }
}

} // namespace pelkin
