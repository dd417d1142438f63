// The picture of a matrix entry that the editor window shows centred in its 90 x 90 box: every glyph cell as a
// 2 x 2 block, white for ink and black for background, so a 45 x 45 glyph fills the box exactly.
#pragma once

#include "core/Picture.h"
#include "matrix/CharMatrix.h"

namespace pelkin {

// 2 x Width by 2 x Height pixels.
Picture GlyphPicture(const MatrixChar& entry);

// Width by Height pixels, one a cell: what AddChar learns the entry from again, with White as the ink.
Picture InkPicture(const MatrixChar& entry);

} // namespace pelkin
