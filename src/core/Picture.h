// The 24-bit raster on which the decoder, the crop, segmentation, matching and the exports work.
// Pixels are packed 0xRRGGBB values, compared for exact equality; storage grows only when a picture gets larger.
#pragma once

#include <algorithm>
#include <cstdint>
#include <vector>

namespace pelkin {

using Rgb = uint32_t;

inline constexpr Rgb RgbOf(uint8_t red, uint8_t green, uint8_t blue)
{
    return (Rgb {red} << 16) | (Rgb {green} << 8) | Rgb {blue};
}
inline constexpr uint8_t RedOf(Rgb c)
{
    return static_cast<uint8_t>(c >> 16);
}
inline constexpr uint8_t GreenOf(Rgb c)
{
    return static_cast<uint8_t>(c >> 8);
}
inline constexpr uint8_t BlueOf(Rgb c)
{
    return static_cast<uint8_t>(c);
}

inline constexpr Rgb Black = 0x000000;
inline constexpr Rgb White = 0xFFFFFF;

// The grey of the 2-bit pixel code c of a subpicture: c x 0x555555.
inline constexpr Rgb GreyOfCode(unsigned code)
{
    return (code & 3) * 0x555555;
}
// The pixel code whose grey is nearest to the colour's blue, the inverse of GreyOfCode.
inline constexpr unsigned CodeOfGrey(Rgb grey)
{
    return (BlueOf(grey) + 42u) / 85u;
}

class Picture {
public:
    Picture() = default;
    Picture(int width, int height, Rgb fill = Black);

    int Width() const { return width_; }
    int Height() const { return height_; }
    bool Empty() const { return width_ == 0 || height_ == 0; }

    Rgb* Row(int y) { return pixels_.data() + static_cast<std::size_t>(y) * width_; }
    const Rgb* Row(int y) const { return pixels_.data() + static_cast<std::size_t>(y) * width_; }
    Rgb At(int x, int y) const { return Row(y)[x]; }
    void Set(int x, int y, Rgb colour) { Row(y)[x] = colour; }
    bool Contains(int x, int y) const { return x >= 0 && y >= 0 && x < width_ && y < height_; }

    // A new size filled with one colour; keeps the storage when it is large enough.
    void Reset(int width, int height, Rgb fill = Black);
    // A new size that keeps the top-left part; new pixels are black.
    void Resize(int width, int height);
    // Cuts the picture in place to the rectangle at (x, y), clipped to the picture.
    void Crop(int x, int y, int width, int height);
    // Fills the rectangle, clipped to the picture.
    void FillRect(int x, int y, int width, int height, Rgb colour);
    // A one-pixel frame from corner (x1, y1) to corner (x2, y2), both included; parts outside are not drawn.
    void DrawFrame(int x1, int y1, int x2, int y2, Rgb colour);

    friend bool operator==(const Picture& a, const Picture& b)
    {
        return a.width_ == b.width_ && a.height_ == b.height_
            && std::equal(a.pixels_.begin(), a.pixels_.begin() + a.PixelCount(), b.pixels_.begin());
    }

private:
    std::size_t PixelCount() const { return static_cast<std::size_t>(width_) * height_; }

    int width_ = 0;
    int height_ = 0;
    std::vector<Rgb> pixels_;
};

// Copies the rectangle of from at (x, y) into to at (toX, toY); whatever lies outside either picture is skipped.
void CopyRect(const Picture& from, int x, int y, int width, int height, Picture& to, int toX, int toY);

} // namespace pelkin
