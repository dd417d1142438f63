/*
 * Checks the time arithmetic: milliseconds, 90 kHz clock ticks, time codes and the BCD cell times
 * with their frame rates. Expected values are worked out by hand and kept in tables, or built as
 * pack headers by the two helpers that place a clock value in its bits. The tests fix the
 * behaviour at the limits, where fields wrap, round down or stop at zero.
 */
#include "core/TimeCode.h"

#include <gtest/gtest.h>

#include <array>

namespace pelkin {
namespace {

// The casts spare the tables a narrowing error for each number; a value too large for its field
// would wrap silently.
TimeCode Tc(int h, int m, int s, int ms)
{
    return TimeCode {
        static_cast<uint8_t>(h), static_cast<uint8_t>(m), static_cast<uint8_t>(s), static_cast<uint16_t>(ms)};
}

TEST(TimeCode, ConvertsMillisecondsBothWaysAndWrapsHoursAt256)
{
    struct Case {
        int64_t Ms;
        TimeCode Expected;
    };
    // 1:02:03,004 is 3,600,000 + 120,000 + 3,000 + 4 ms. At 256 hours the hour starts again at 0,
    // while a negative time becomes zero instead of wrapping.
    const Case cases[] = {
        {0, ZeroTimeCode},
        {3'723'004, Tc(1, 2, 3, 4)},
        {999, Tc(0, 0, 0, 999)},
        {255 * 3'600'000LL + 59 * 60'000 + 59'999, Tc(255, 59, 59, 999)},
        {256 * 3'600'000LL + 1, Tc(0, 0, 0, 1)},
        {-5, ZeroTimeCode},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Ms);
        EXPECT_EQ(MsToTimeCode(c.Ms), c.Expected);
    }
    EXPECT_EQ(TimeCodeToMs(Tc(1, 2, 3, 4)), 3'723'004);
    // Fields beyond their usual range are multiplied out as they are, without a clamp: 255 minutes
    // count as 15,300,000 ms.
    EXPECT_EQ(TimeCodeToMs(Tc(255, 255, 255, 65535)), 918'000'000 + 15'300'000 + 255'000 + 65'535);
}

TEST(TimeCode, AddsWithOneCarryPerField)
{
    struct Case {
        TimeCode A, B, Sum;
    };
    // In the second case 500 + 600 ms leaves 100 and carries into the seconds, which carry into
    // the minutes and these into the hour. In the third, 300 hours wrap to 44.
    const Case cases[] = {
        {Tc(0, 0, 59, 999), Tc(0, 0, 0, 1), Tc(0, 1, 0, 0)},
        {Tc(0, 59, 59, 500), Tc(0, 0, 0, 600), Tc(1, 0, 0, 100)},
        {Tc(200, 0, 0, 0), Tc(100, 0, 0, 0), Tc(44, 0, 0, 0)},
        {Tc(1, 30, 30, 0), Tc(0, 30, 30, 0), Tc(2, 1, 0, 0)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(TimeCodeToText(c.A) + " + " + TimeCodeToText(c.B));
        EXPECT_EQ(AddTimeCodes(c.A, c.B), c.Sum);
    }
}

TEST(TimeCode, TextPadsEachFieldToAMinimumWidth)
{
    EXPECT_EQ(TimeCodeToText(ZeroTimeCode), "00:00:00,000");
    EXPECT_EQ(TimeCodeToText(Tc(1, 2, 3, 4)), "01:02:03,004");
    EXPECT_EQ(TimeCodeToText(Tc(123, 0, 0, 0)), "123:00:00,000");
    EXPECT_EQ(ZeroPad(7, 6), "000007");
    EXPECT_EQ(ZeroPad(1234567, 6), "1234567");
    EXPECT_EQ(ZeroPad(0, 0), "0");
}

TEST(TimeCode, TicksAreNinetyToTheMillisecond)
{
    EXPECT_EQ(TicksToMs(89), 0);
    EXPECT_EQ(TicksToMs(90), 1);
    // Division truncates towards zero: -179 / 90 gives -1, not -2.
    EXPECT_EQ(TicksToMs(-179), -1);
    EXPECT_EQ(MsToTicks(1000), 90'000);
    // 06:37:40,930 and later no longer fit 32-bit ticks; the 64-bit result stays exact.
    EXPECT_EQ(MsToTicks(23'860'930), 2'147'483'700LL);
}

std::array<uint8_t, PackSize> PackWithScr(uint64_t scr)
{
    std::array<uint8_t, PackSize> pack {};
    // MPEG-2 pack header: '01' SCR[32..30] 1 SCR[29..15] 1 SCR[14..0] 1 extension(9) 1.
    const uint64_t bits = (uint64_t {1} << 46) | (((scr >> 30) & 7) << 43) | (uint64_t {1} << 42)
        | (((scr >> 15) & 0x7FFF) << 27) | (uint64_t {1} << 26) | ((scr & 0x7FFF) << 11) | (uint64_t {1} << 10) | 1;
    // The 48 bits go out highest byte first into bytes 4 to 9, behind the four bytes of the start
    // code, which stay zero.
    for (int i = 0; i < 6; ++i)
        pack[4 + i] = static_cast<uint8_t>(bits >> (40 - 8 * i));
    return pack;
}

// The five PTS bytes start at 23, after a 14-byte pack header and 9 bytes of PES header. The clock
// is split into 3, 15 and 15 bits, each group followed by a marker bit, which is why bytes 23, 25
// and 27 have their lowest bit set.
std::array<uint8_t, PackSize> PackWithPts(uint64_t pts)
{
    std::array<uint8_t, PackSize> pack {};
    pack[23] = static_cast<uint8_t>(0x21 | ((pts >> 29) & 0x0E));
    pack[24] = static_cast<uint8_t>(pts >> 22);
    pack[25] = static_cast<uint8_t>(((pts >> 14) & 0xFE) | 1);
    pack[26] = static_cast<uint8_t>(pts >> 7);
    pack[27] = static_cast<uint8_t>(((pts << 1) & 0xFE) | 1);
    return pack;
}

TEST(TimeCode, ReadsScrAndPtsSkippingMarkerBits)
{
    // The last value needs 33 bits; the expected results keep the lower 32, so 0x1234567AB reads
    // as 0x234567AB.
    for (const uint64_t clock : {0ULL, 1ULL, 900'000ULL, 0x7FFFFFFFULL, 0x1234567ABULL}) {
        SCOPED_TRACE(clock);
        const auto scrPack = PackWithScr(clock);
        EXPECT_EQ(ClockTicks(ScrFromPackHeader(scrPack)), static_cast<int64_t>(clock & 0xFFFFFFFF));
        const auto ptsPack = PackWithPts(clock);
        EXPECT_EQ(PtsToTimeCode(ptsPack), MsToTimeCode((clock & 0xFFFFFFFF) / 90));
    }
    // A clock past 2^31 ticks keeps counting up instead of turning negative.
    EXPECT_EQ(ClockToTimeCode(ScrFromPackHeader(PackWithScr(0x80000000ULL))), Tc(6, 37, 40, 929));
}

// The offset is the last time code minus the clock of the pack: ten minutes less 900,000 ticks, or
// 10 s, is 9:50. A clock ahead of the time code gives zero, never a negative offset.
TEST(TimeCode, TimeBaseOffsetPlacesThePackAtTheLastTimeCode)
{
    const TimeCode tenMinutes = Tc(0, 10, 0, 0);
    EXPECT_EQ(TimeBaseOffset(tenMinutes, 0), tenMinutes);
    EXPECT_EQ(TimeBaseOffset(tenMinutes, 10 * 60 * 90'000), ZeroTimeCode);
    EXPECT_EQ(TimeBaseOffset(tenMinutes, 10 * 60 * 90'000 + 1), ZeroTimeCode);
    EXPECT_EQ(TimeBaseOffset(tenMinutes, 10 * 90'000), Tc(0, 9, 50, 0));
    EXPECT_EQ(TimeBaseOffset(Tc(0, 0, 5, 0), 10 * 90'000), ZeroTimeCode);
    EXPECT_EQ(TimeBaseOffset(Tc(255, 59, 59, 999), 0), Tc(255, 59, 59, 999));
}

TEST(CellTime, DecodesBcdAfterTakingTheFlagsOffTheFrames)
{
    // The top two bits of the frame byte are flags: 0x52 without them is 0x12, 12 frames. Digits
    // above 9 are not refused, so 0xFF gives 15 * 10 + 15 = 165 hours.
    EXPECT_EQ(CellTimeFromBcd(0x01, 0x23, 0x45, 0x52, PalMode), (CellTime {1, 23, 45, 12}));
    EXPECT_EQ(CellTimeFromBcd(0x00, 0x00, 0x10, 0xD9, NtscMode), (CellTime {0, 0, 10, 19}));
    EXPECT_EQ(CellTimeFromBcd(0xFF, 0x0A, 0, 0x40, PalMode), (CellTime {165, 10, 0, 0}));
}

TEST(CellTime, AddsFramesUnderTheModeAndComparesFieldByField)
{
    // 20 + 10 frames is one second and 5 frames at 25 a second, but exactly one second at 30.
    EXPECT_EQ(AddCellTimes({0, 0, 0, 20}, {0, 0, 0, 10}, PalMode), (CellTime {0, 0, 1, 5}));
    EXPECT_EQ(AddCellTimes({0, 0, 0, 20}, {0, 0, 0, 10}, NtscMode), (CellTime {0, 0, 1, 0}));
    EXPECT_EQ(AddCellTimes({0, 59, 59, 24}, {0, 0, 0, 1}, PalMode), (CellTime {1, 0, 0, 0}));
    const CellTime x {1, 2, 3, 4};
    EXPECT_FALSE(CellTimeBefore(x, x));
    EXPECT_TRUE(CellTimeBefore({1, 2, 3, 3}, x));
    // The hour decides before the larger minutes, seconds and frames are looked at.
    EXPECT_TRUE(CellTimeBefore({0, 59, 59, 29}, x));
    EXPECT_FALSE(CellTimeBefore({2, 0, 0, 0}, x));
}

TEST(CellTime, FramesBecomeMillisecondsAtTheModesRate)
{
    EXPECT_EQ(CellTimeToTimeCode({1, 2, 3, 12}, PalMode), Tc(1, 2, 3, 480));
    EXPECT_EQ(CellTimeToTimeCode({0, 0, 0, 12}, NtscMode), Tc(0, 0, 0, 400));
    // 29 * 1000 / 30 is 966.67; the fraction is cut off, not rounded.
    EXPECT_EQ(CellTimeToTimeCode({0, 0, 0, 29}, NtscMode), Tc(0, 0, 0, 966));
}

TEST(FrameRate, BothTopBitsSelectNtsc)
{
    // One of the two bits alone still means PAL, and the lower bits, as in 0xC5, do not matter.
    EXPECT_EQ(DetectFrameRate(0x80), PalMode);
    EXPECT_EQ(DetectFrameRate(0x40), PalMode);
    EXPECT_EQ(DetectFrameRate(0xC5), NtscMode);
    EXPECT_EQ(FrameRateName(PalMode), "PAL 25 Fps");
    EXPECT_EQ(FrameRateName(NtscMode), "NTSC 30 Fps");
}

} // namespace
} // namespace pelkin
