// The two colours that segmentation paints into the characters of a line, alternating from box to box.
// Neither is a grey, so neither can be the text colour or any other colour of a decoded picture.
#pragma once

#include "core/Picture.h"

namespace pelkin {

inline constexpr Rgb MarkColors[2] = {RgbOf(0, 0, 255), RgbOf(0, 0, 254)};

// The mark of the box with 1-based number box in its line: mark (box - 1) mod 2.
inline constexpr Rgb MarkOfBox(int box)
{
    return MarkColors[(box - 1) % 2];
}

} // namespace pelkin
