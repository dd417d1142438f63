// What the glyphs of a run read as, remembered by their shapes while the matrix and the settings stay: a film draws
// the same letters in the same pixels again and again, and the matching and the readings of touching letters
// depend on nothing else.
#pragma once

#include "core/Picture.h"
#include "matrix/CharMatrix.h"
#include "ocr/OcrSettings.h"
#include "ocr/RecogniseChar.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <unordered_map>

namespace pelkin {

class ShapeMemo {
public:
    // Beyond this many shapes a run's new ones are read every time, so that a run of shapes never alike keeps its
    // memory bounded: a few megabytes.
    static constexpr std::size_t MaxShapes = 1 << 14;

    // What the ink of the character, with its Top, read as without asking (nothing when no entry matched it and no
    // reading of its parts held), if this shape was read with this matrix and these settings; nullptr when it was
    // not. Once either has changed, every shape is forgotten.
    const std::optional<RecognisedChar>* Find(
        const CharMatrix& matrix, const OcrSettings& settings, const Picture& character, Rgb ink, int top);
    // What a shape read as with the matrix and settings of the last Find.
    void Keep(const Picture& character, Rgb ink, int top, const std::optional<RecognisedChar>& read);
    void Clear();

private:
    uint64_t revision_ = 0;
    OcrSettings settings_;
    std::unordered_map<std::string, std::optional<RecognisedChar>> reads_;
};

} // namespace pelkin
