// Subtitle times, DVD cell times and the frame rate, with their conversions from the 90 kHz stream clock.
// All arithmetic is done wide and brought back to the field widths of the formats with explicit wraps.
#pragma once

#include "core/Pack.h"

#include <cstdint>
#include <string>

namespace pelkin {

struct TimeCode {
    uint8_t Hours = 0;
    uint8_t Minutes = 0;
    uint8_t Seconds = 0;
    uint16_t Milliseconds = 0;
    friend bool operator==(const TimeCode&, const TimeCode&) = default;
};

// The very beginning, and at the same time the marker for "no time": test TimeCodeToMs(t) == 0.
inline constexpr TimeCode ZeroTimeCode {};

struct CellTime {
    uint8_t Hours = 0;
    uint8_t Minutes = 0;
    uint8_t Seconds = 0;
    uint8_t Frames = 0;
    friend bool operator==(const CellTime&, const CellTime&) = default;
};

inline constexpr CellTime ZeroCellTime {};

inline constexpr uint16_t FrameRateUndetected = 1;

// NTSC is handled as exactly 30 frames per second, not 29.97.
struct FrameRateMode {
    uint16_t FpsTimes100 = FrameRateUndetected;
    uint8_t FrameFlags = 0;
    uint8_t MaxFrame = 0;
    friend bool operator==(const FrameRateMode&, const FrameRateMode&) = default;
};

inline constexpr FrameRateMode PalMode {2500, 0x40, 24};
inline constexpr FrameRateMode NtscMode {3000, 0xC0, 29};

// Milliseconds of 0 or more; a negative count gives ZeroTimeCode. Hours wrap at 256.
TimeCode MsToTimeCode(int64_t ms);
int32_t TimeCodeToMs(TimeCode t);
// Each field is corrected once, which suffices for operands in their normal ranges; hours wrap at 256.
TimeCode AddTimeCodes(TimeCode a, TimeCode b);
// 00:00:00,000; the widths are minimums, so 123 hours read "123:...".
std::string TimeCodeToText(TimeCode t);
// The decimal text of number, with "0" put in front until it is width characters long; never cut.
std::string ZeroPad(int64_t number, std::size_t width);

// Ticks of the 90 kHz clock to milliseconds, truncated toward zero.
int32_t TicksToMs(int64_t ticks);
int64_t MsToTicks(int32_t ms);

// Clock values are the low 32 bits of the 33-bit MPEG clock. They are stored as signed 32-bit numbers, as the
// run state defines them, but read as unsigned wherever they become times, so that a clock past 2^31 ticks
// (6 h 37 min) keeps counting up instead of turning negative.
inline int64_t ClockTicks(int32_t stored)
{
    return static_cast<int64_t>(static_cast<uint32_t>(stored));
}
inline int32_t StoreClockTicks(int64_t ticks)
{
    return static_cast<int32_t>(static_cast<uint32_t>(ticks & 0xFFFFFFFF));
}
TimeCode ClockToTimeCode(int32_t storedTicks);

// The system clock reference base of the pack header (bytes 4..9), low 32 bits; the extension is not used.
int32_t ScrFromPackHeader(PackBytes pack);
// The PTS in bytes 23..27 of the first PES header of the pack, low 32 bits.
uint32_t PtsFromPack(PackBytes pack);
// The same PTS as a time code.
TimeCode PtsToTimeCode(PackBytes pack);
// The offset that puts a pack whose clock reads scr at lastTimeCode; zero when the clock is already past it.
TimeCode TimeBaseOffset(TimeCode lastTimeCode, int32_t scr);

// BCD bytes of a navigation pack's cell elapsed time; the mode's flags are taken off the frames byte first.
// Nibbles are not checked: a non-decimal nibble gives a number outside the field's normal range.
CellTime CellTimeFromBcd(uint8_t h, uint8_t m, uint8_t s, uint8_t f, FrameRateMode mode);
CellTime AddCellTimes(CellTime a, CellTime b, FrameRateMode mode);
bool CellTimeBefore(CellTime a, CellTime b);
TimeCode CellTimeToTimeCode(CellTime c, FrameRateMode mode);

// The mode named by the two top bits of a navigation pack's frames byte: both set is NTSC, anything else PAL.
FrameRateMode DetectFrameRate(uint8_t framesByte);
// "PAL 25 Fps" or "NTSC 30 Fps", what the main window's frame-rate label shows once the mode is detected.
std::string FrameRateName(FrameRateMode mode);

} // namespace pelkin
