// The eleven parameters of the recogniser: how lines and characters are cut and how close a glyph must come.
// They live only in the running program and start at their defaults at every program start.
#pragma once

#include <cstdint>

namespace pelkin {

struct OcrSettings {
    uint8_t LineMinHeight = 8;
    uint8_t MinInterLine = 6;
    uint8_t LineMaxHeight = 45;
    uint8_t CharMinWidth = 2;
    uint8_t CharMinHeight = 2;
    int32_t MinSpaceWidth = 7;
    bool DetachedChar = true;
    uint16_t Sensibility = 980;
    uint8_t OcrHeightDiff = 2;
    uint8_t OcrWidthDiff = 2;
    uint8_t OcrTopDiff = 6;
    friend bool operator==(const OcrSettings&, const OcrSettings&) = default;
};

void SetOcrDefaults(OcrSettings& settings);

} // namespace pelkin
