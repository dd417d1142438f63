// How a dialog that interrupts a subpicture tells the OCR driver to drop the current line or the whole subpicture.
#pragma once

#include <cstdint>

namespace pelkin {

enum class OcrOutcome : uint8_t { GoOn = 0, SkipLine = 1, SkipSubPicture = 2 };

} // namespace pelkin
