// Changes the times of every subtitle at once, to fit a film whose timing differs from the DVD's: a constant
// offset, a proportional stretch of the whole file, and new durations from each subtitle's start. No undo.
#pragma once

#include "core/Ports.h"
#include "document/SubtitleDocument.h"

#include <cstdint>

namespace pelkin {

enum class DurationMethod : uint8_t { FixedTime = 0, ProportionalTime = 1 };

// The fields of the "Time correction" window with their start values.
struct TimeCorrectionSettings {
    // Added to every time, or taken from it with MinusOffset.
    TimeCode Offset;
    bool MinusOffset = false;
    // Added to the start of the last subtitle, or taken from it with MinusStretch; every time moves in proportion.
    TimeCode Stretch;
    bool MinusStretch = false;
    // "Modify the duration of each subtitles (Not recommended) :".
    bool SubDuration = false;
    DurationMethod Method = DurationMethod::ProportionalTime;
    uint16_t FixedDuration = 4000;
    // The proportional duration: OffsetDuration + MsPerChar for each character of the text.
    uint16_t OffsetDuration = 500;
    uint8_t MsPerChar = 50;
    friend bool operator==(const TimeCorrectionSettings&, const TimeCorrectionSettings&) = default;
};

// Each time the window is shown, offset and stretch are zero and the durations are off; the rest is kept.
void PrepareTimeCorrection(TimeCorrectionSettings& settings);

// What of a correction was not made; the user has been told of each.
struct TimeCorrectionResult {
    bool OffsetStopped = false; // No at a start that the offset takes to zero or below.
    bool StretchRefused = false;
};

// "Correct Time": the offset, then the stretch, then the durations, each when asked for, and the text rebuilt.
// A start that the offset takes to zero or below asks whether to go on; No stops the offset there, keeping what
// it changed. A stretch that cannot be applied is refused with a message, and the durations still follow.
TimeCorrectionResult CorrectTime(
    SubtitleDocument& document, const TimeCorrectionSettings& settings, MessagePort& messages);

} // namespace pelkin
