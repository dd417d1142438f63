// PNG pictures for the pages a browser shows: 8-bit RGB, compressed with deflate (fixed codes, matches found
// through a hash of three bytes), which suits the few flat colours of a subpicture.
#pragma once

#include "core/Picture.h"

#include <string>

namespace pelkin {

// The bytes of a PNG file of the picture. An empty picture gives a 1 x 1 black one: PNG has no empty picture.
std::string PngFileBytes(const Picture& picture);

// Each pixel as a square of factor x factor pixels.
Picture Scaled(const Picture& picture, int factor);

} // namespace pelkin
