// Where the spaces of a line stand: either at a fixed number of empty columns between two boxes, or decided from
// the gaps of the subpicture and of those before it in the run, measured against the height of their letters.
#pragma once

#include "core/Picture.h"
#include "ocr/LineTable.h"
#include "ocr/OcrSettings.h"

#include <cstddef>
#include <cstdint>
#include <map>
#include <utility>

namespace pelkin {

// Gaps, each width in quarters of a pixel once with its count, narrowest first.
using GapCounts = std::map<int32_t, int64_t>;

// The gaps between the boxes of the subpictures read so far in a run, counted by the letter height of their
// subpicture and their width in quarters of a pixel. One subpicture has few word gaps, and at a small size drawn
// tight its letter and word gaps lie a pixel apart; the run's many gaps show the parting its own few may hide.
class RunGaps {
public:
    // A title meets a few thousand different heights and widths; a hostile one is counted no further than this.
    static constexpr std::size_t MaxCounts = 1 << 16;

    void Clear() { counts_.clear(); }
    // Counts the gap, unless the run holds MaxCounts others already.
    void Add(int letterHeight, int32_t gap);
    // The gaps of letters within an eighth of letterHeight.
    GapCounts Near(int letterHeight) const;

private:
    std::map<std::pair<int, int32_t>, int64_t> counts_;
};

// True when at least MinSpaceWidth empty columns stand between box j and box j + 1 of the line, a number that
// is negative when the boxes overlap. Never after the last box.
bool SpaceFollows(const LineTable& table, int line, int box, const OcrSettings& settings);

// Sets SpaceAfter of every box: by SpaceFollows, or with AutoSpaceWidth from the subpicture's own gaps, read
// from the picture as segmentation marked it, and those of the run so far, to which its gaps are added.
void DecideSpaces(const Picture& marked, const OcrSettings& settings, RunGaps& run, LineTable& table);

} // namespace pelkin
