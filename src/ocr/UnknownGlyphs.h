// The glyphs of an unattended run that the matrix does not know, sorted into classes of the same shape: the
// matcher compares each with the first glyph of every class in the order the classes were made, exactly as it
// would compare it with entries learned at the prompt, so naming a class teaches what naming its first glyph would.
#pragma once

#include "core/Picture.h"
#include "core/TimeCode.h"
#include "matrix/CharMatrix.h"
#include "ocr/LineTable.h"
#include "ocr/OcrSettings.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace pelkin {

struct UnknownOccurrence {
    int Class = 0; // From 1, as every number shown.
    int32_t SubPicture = 0; // Its number in the run.
    TimeCode Start;
    int Line = 0; // Box Box of BoxCount in line Line of LineCount, all from 1.
    int LineCount = 0;
    int Box = 0;
    int BoxCount = 0;
    CharBox Where; // In the cropped subpicture.
};

// "subpicture 4 at 00:00:10,540, line 1 of 2, character 3 of 20", as the new-character prompt names a place.
std::string PlaceText(const UnknownOccurrence& o);

struct UnknownClass {
    int Occurrences = 0;
    std::size_t First = 0; // Its first occurrence, an index into UnknownGlyphs::Occurrences.
    Picture Preview; // The learning window's preview of the first occurrence: its line band, the glyph framed.
};

class UnknownGlyphs {
public:
    // Class k's first glyph is entry k, with no text. At most MaxChars classes, as many as a matrix can learn.
    CharMatrix Shapes;
    std::vector<UnknownClass> Classes;
    std::vector<UnknownOccurrence> Occurrences;
    // Glyphs that matched no class once MaxChars classes were made.
    int Unclassified = 0;

    void Clear();
    // The subpicture whose glyphs come next.
    void BeginSubPicture(int32_t number, TimeCode start);
    // Box j of line L of the marked picture, which matched no matrix entry: its class, or 0 for none.
    int Gather(const Picture& marked, const LineTable& lines, const OcrSettings& settings, const Picture& character,
        Rgb mark, int top, int line, int box);

    const UnknownClass& Class(int c) const { return Classes[static_cast<std::size_t>(c) - 1]; }
    const UnknownOccurrence& FirstOf(int c) const { return Occurrences[Class(c).First]; }
    // Every class number, the most frequent first; classes as frequent in the order they were made.
    std::vector<int> ByFrequency() const;

private:
    int32_t subPicture_ = 0;
    TimeCode start_;
};

} // namespace pelkin
