// A look at VOB files without ripping them: read as one run with one time line, every subpicture sub-stream
// 0x20..0x3F is assembled at once, and for each the number of complete units and the times of the first and last.
#pragma once

#include "core/Ports.h"
#include "core/StartDialogLists.h"
#include "core/TimeCode.h"
#include "extraction/FilmClock.h"
#include "extraction/SubPictureUnit.h"

#include <array>
#include <cstdint>
#include <filesystem>
#include <vector>

namespace pelkin {

inline constexpr std::size_t SubStreamCount = 32;

struct SubStreamProbe {
    int32_t Units = 0;
    TimeCode FirstTime;
    TimeCode LastTime;
    // Units whose control sequence forces their display.
    int32_t Forced = 0;
};

struct ProbeResult {
    // Indexed by sub-stream id - 0x20.
    std::array<SubStreamProbe, SubStreamCount> SubStreams {};
    FrameRateMode FrameRate;
    // The number of cells read, the first counting as 1.
    uint16_t Chapters = 1;
    // A file could not be opened or read; the others were read all the same.
    bool ReadFailed = false;
};

// Reports a bad pack header and a file that cannot be read with the reading step's own messages. The .sub of a
// VobSub pair is probed with its index's times, which take the place of the times its packets carry.
ProbeResult ProbeVobFiles(const std::vector<std::filesystem::path>& paths, TimeLine timeLine, MessagePort& messages,
    const VobSubTimes& indexTimes = {});

} // namespace pelkin
