// A copy of a core picture as a Qt image, for the picture boxes of the windows.
#pragma once

#include "core/Picture.h"

#include <QImage>

namespace pelkin {

QImage PictureImage(const Picture& picture);

} // namespace pelkin
