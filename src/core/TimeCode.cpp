/*
 * Converts between 90 kHz ticks, milliseconds, subtitle times and cell times. Stream clocks become
 * time codes in two steps, TicksToMs and then MsToTimeCode, after being widened to 64 bits as
 * unsigned values. Both kinds of time are added by first carrying out of their smallest field,
 * milliseconds or frames, and leaving the rest to AddClocks. Cell times also need a FrameRateMode,
 * which DetectFrameRate takes from the frames byte.
 */
#include "core/TimeCode.h"

#include <algorithm>
#include <limits>

namespace pelkin {

namespace {

// Hours, minutes and seconds, shared by subtitle times and cell times.
struct Clock {
    uint8_t Hours;
    uint8_t Minutes;
    uint8_t Seconds;
};

// Adds with the carry out of the smallest field; each field is corrected once, which suffices for operands in
// their normal ranges, and hours wrap at 256.
Clock AddClocks(Clock a, Clock b, int carry)
{
    // The largest normal sum, 59 + 59 + 1 = 119, leaves 59 and a carry of 1, so a second
    // correction is never needed there.
    int sec = a.Seconds + b.Seconds + carry;
    carry = sec > 59 ? 1 : 0;
    sec -= 60 * carry;
    int min = a.Minutes + b.Minutes + carry;
    carry = min > 59 ? 1 : 0;
    min -= 60 * carry;
    return Clock {
        static_cast<uint8_t>((a.Hours + b.Hours + carry) & 0xFF), static_cast<uint8_t>(min), static_cast<uint8_t>(sec)};
}

} // namespace

TimeCode MsToTimeCode(int64_t ms)
{
    if (ms < 0)
        return ZeroTimeCode;
    // For example, 3,723,004 ms is 3723 s, which gives 01:02:03,004.
    const int64_t s = ms / 1000;
    return TimeCode {
        static_cast<uint8_t>((s / 3600) & 0xFF),
        static_cast<uint8_t>((s % 3600) / 60),
        static_cast<uint8_t>(s % 60),
        static_cast<uint16_t>(ms % 1000),
    };
}

int32_t TimeCodeToMs(TimeCode t)
{
    // The largest value, 255 h with minutes and seconds of 255 and 65535 ms, stays below 2^31.
    return t.Hours * 3'600'000 + t.Minutes * 60'000 + t.Seconds * 1'000 + t.Milliseconds;
}

TimeCode AddTimeCodes(TimeCode a, TimeCode b)
{
    int ms = a.Milliseconds + b.Milliseconds;
    const int carry = ms > 999 ? 1 : 0;
    ms -= 1000 * carry;
    const Clock sum = AddClocks({a.Hours, a.Minutes, a.Seconds}, {b.Hours, b.Minutes, b.Seconds}, carry);
    return TimeCode {sum.Hours, sum.Minutes, sum.Seconds, static_cast<uint16_t>(ms)};
}

std::string ZeroPad(int64_t number, std::size_t width)
{
    std::string text = std::to_string(number);
    if (text.size() < width)
        text.insert(0, width - text.size(), '0');
    return text;
}

std::string TimeCodeToText(TimeCode t)
{
    return ZeroPad(t.Hours, 2) + ":" + ZeroPad(t.Minutes, 2) + ":" + ZeroPad(t.Seconds, 2) + ","
        + ZeroPad(t.Milliseconds, 3);
}

int32_t TicksToMs(int64_t ticks)
{
    // One millisecond is 90 ticks. A 32-bit clock gives at most 47,721,858 ms, so the clamp acts
    // only on wider input.
    const int64_t ms = ticks / 90;
    return static_cast<int32_t>(
        std::clamp<int64_t>(ms, std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::max()));
}

int64_t MsToTicks(int32_t ms)
{
    // Widened before the multiplication, as the product passes 32 bits from about 6 h 37 min on.
    return int64_t {ms} * 90;
}

TimeCode ClockToTimeCode(int32_t storedTicks)
{
    return MsToTimeCode(TicksToMs(ClockTicks(storedTicks)));
}

int32_t ScrFromPackHeader(PackBytes pack)
{
    const uint64_t w = ReadBe32(pack, 4);
    const uint64_t v = ReadBe16(pack, 8);
    // The marker bits between the pieces are skipped.
    const uint64_t base
        = (((w >> 27) & 0x7) << 30) | (((w >> 11) & 0x7FFF) << 15) | ((w & 0x3FF) << 5) | ((v >> 11) & 0x1F);
    return StoreClockTicks(static_cast<int64_t>(base & 0xFFFFFFFF));
}

uint32_t PtsFromPack(PackBytes pack)
{
    // Put together in 32 bits, so that bit 32 of the PTS drops out.
    return ((uint32_t {pack[23]} >> 1 & 0x7) << 30) | ((uint32_t {ReadBe16(pack, 24)} >> 1) << 15)
        | (uint32_t {ReadBe16(pack, 26)} >> 1);
}

TimeCode PtsToTimeCode(PackBytes pack)
{
    return MsToTimeCode(TicksToMs(PtsFromPack(pack)));
}

TimeCode TimeBaseOffset(TimeCode lastTimeCode, int32_t scr)
{
    // With a last time of 10 s (900,000 ticks) and a clock of 180,000, the difference of 720,000
    // ticks gives an offset of 8 s.
    const int64_t b = MsToTicks(TimeCodeToMs(lastTimeCode));
    const int64_t clock = ClockTicks(scr);
    const int64_t x = clock < b ? b - clock : 0;
    return MsToTimeCode(TicksToMs(x));
}

CellTime CellTimeFromBcd(uint8_t h, uint8_t m, uint8_t s, uint8_t f, FrameRateMode mode)
{
    const auto decode = [](uint8_t bcd) { return static_cast<uint8_t>((bcd >> 4) * 10 + (bcd & 0x0F)); };
    // The flags must go before decoding, or they would count as tens: in NTSC mode 0xE9 - 0xC0 =
    // 0x29, which reads as 29 frames.
    return CellTime {decode(h), decode(m), decode(s), decode(static_cast<uint8_t>(f - mode.FrameFlags))};
}

CellTime AddCellTimes(CellTime a, CellTime b, FrameRateMode mode)
{
    int frames = a.Frames + b.Frames;
    const int carry = frames > mode.MaxFrame ? 1 : 0;
    // MaxFrame is the highest frame number, so a second has one more: in PAL, 20 + 10 frames give
    // 5 and a carry of 1.
    frames -= (mode.MaxFrame + 1) * carry;
    const Clock sum = AddClocks({a.Hours, a.Minutes, a.Seconds}, {b.Hours, b.Minutes, b.Seconds}, carry);
    return CellTime {sum.Hours, sum.Minutes, sum.Seconds, static_cast<uint8_t>(frames)};
}

bool CellTimeBefore(CellTime a, CellTime b)
{
    if (a.Hours != b.Hours)
        return a.Hours < b.Hours;
    if (a.Minutes != b.Minutes)
        return a.Minutes < b.Minutes;
    if (a.Seconds != b.Seconds)
        return a.Seconds < b.Seconds;
    return a.Frames < b.Frames;
}

TimeCode CellTimeToTimeCode(CellTime c, FrameRateMode mode)
{
    // Before detection FpsTimes100 is 1: the milliseconds are then meaningless and kept in 16 bits.
    const uint32_t ms = uint32_t {c.Frames} * 100'000 / std::max<uint32_t>(mode.FpsTimes100, 1);
    return TimeCode {c.Hours, c.Minutes, c.Seconds, static_cast<uint16_t>(ms & 0xFFFF)};
}

FrameRateMode DetectFrameRate(uint8_t framesByte)
{
    // A byte reaches 0xC0 only when both top bits are set, whatever the frame digits below them.
    return framesByte >= 0xC0 ? NtscMode : PalMode;
}

std::string FrameRateName(FrameRateMode mode)
{
    return mode.FpsTimes100 == NtscMode.FpsTimes100 ? "NTSC 30 Fps" : "PAL 25 Fps";
}

} // namespace pelkin
