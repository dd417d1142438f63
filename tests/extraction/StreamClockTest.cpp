/*
 * Feeds hand-built packs to the clock functions and checks the StreamClock they share. A pack's
 * clock goes through OnPackClock, which keeps the offset, the last clock and the step between
 * packs; the time reached is the offset plus the clock. Navigation packs go through
 * OnNavigationPack, which adds up cell times and writes the labels of a fake view. The time
 * reached that it shows comes from the stream clock, so the pack's clock has to be read first.
 * ResetTimeBase prepares both for a new time line.
 */
#include "extraction/StreamClock.h"

#include "extraction/PackBuilder.h"
#include "extraction/RunFakes.h"

#include <gtest/gtest.h>

namespace pelkin {
namespace {

using test::PackBuilder;

// 90 ticks make a millisecond, hence the divisions by 90 below.
constexpr uint32_t TicksPerSecond = 90'000;

TimeCode Tc(int h, int m, int s, int ms)
{
    return TimeCode {uint8_t(h), uint8_t(m), uint8_t(s), uint16_t(ms)};
}

// On a fresh clock the first call anchors the offset to lastTimeCode; the calls after it only move
// the clock on.
void ReadClock(StreamClock& clock, TimeCode lastTimeCode, uint32_t scr)
{
    const test::Pack pack = PackBuilder(scr).Video();
    OnPackClock(clock, lastTimeCode, pack);
}

TEST(OnPackClock, ReanchorsTheFirstPackAtTheLastTimeCodeUnlessItsClockIsLater)
{
    struct Case {
        TimeCode Last;
        uint32_t Scr;
        TimeCode Offset;
    };
    // The offset is the last time minus the pack's clock: 10:00 less 10 s is 9:50. In the second
    // case 5 s less 10 s would be negative, so the offset is zero. In the third, 0x9000'0000 ticks
    // are 7:27:23,546 to the nearest millisecond, which leaves 2:32:36,454 of the 10 hours.
    const Case cases[] = {
        {Tc(0, 10, 0, 0), 10 * TicksPerSecond, Tc(0, 9, 50, 0)},
        {Tc(0, 0, 5, 0), 10 * TicksPerSecond, ZeroTimeCode},
        // A clock past 2^31 ticks counts on as a time instead of turning negative.
        {Tc(10, 0, 0, 0), 0x9000'0000, Tc(2, 32, 36, 454)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(TimeCodeToText(c.Last));
        StreamClock clock;
        // Leftovers that anchoring must ignore. At 10 s the clock is 900,000 ticks, of which the
        // 16-bit step keeps 48,032.
        clock.PrevScr = 1234;
        clock.ScrStep = 99;
        ReadClock(clock, c.Last, c.Scr);
        EXPECT_EQ(clock.StartOffset, c.Offset);
        EXPECT_FALSE(clock.Reanchor);
        EXPECT_EQ(TimeReached(clock), AddTimeCodes(c.Offset, ClockToTimeCode(StoreClockTicks(c.Scr))));
        EXPECT_EQ(clock.ScrStep, uint16_t(c.Scr)); // Counted from 0, not from the PrevScr of before.
        ReadClock(clock, c.Last, c.Scr + 100);
        EXPECT_EQ(clock.StartOffset, c.Offset); // Only the first pack re-anchors.
    }
}

TEST(OnPackClock, GoesOnFromTheTimeReachedWhenTheClockStartsAgainAtZero)
{
    for (const uint32_t x : {90'000u, 0x7FFF'FFF0u, 0xFFFF'FF00u}) {
        SCOPED_TRACE(x);
        StreamClock clock;
        ReadClock(clock, ZeroTimeCode, x);
        ReadClock(clock, ZeroTimeCode, x + 146);
        EXPECT_EQ(clock.ScrStep, 146);
        const TimeCode before = clock.StartOffset;
        ReadClock(clock, ZeroTimeCode, 0);
        // The restarted pack is placed one step after the last one: the last clock, x + 146, plus
        // the step of 146. For x = 90,000 that is 90,292 ticks, so the offset grows by 1,003 ms;
        // for the largest x the sum wraps to 36 ticks, which is 0 ms.
        const uint32_t reached = x + 292; // Wraps at 2^32 like the stored clock.
        EXPECT_EQ(clock.StartOffset, AddTimeCodes(before, MsToTimeCode(reached / 90)));
        EXPECT_EQ(clock.PrevScr, 0);
        EXPECT_EQ(clock.Scr, 0);
    }
}

TEST(OnPackClock, KeepsTheStepBetweenTwoPacksIn16Bits)
{
    StreamClock clock;
    ReadClock(clock, ZeroTimeCode, 1000);
    ReadClock(clock, ZeroTimeCode, 1000 + 0x1'0005);
    EXPECT_EQ(clock.ScrStep, 5);
    ReadClock(clock, ZeroTimeCode, 500); // Backwards: the difference wraps.
    // 500 - 66,541 is -66,041, which is 65,031 in 16 bits.
    EXPECT_EQ(clock.ScrStep, uint16_t(500 - (1000 + 0x1'0005)));
}

TEST(OnNavigationPack, CountsANewCellWhenTheCellTimeGoesBack)
{
    test::FakeRunView view;
    StreamClock clock;
    TimeCode last;
    ResetTimeBase(clock, last, view);
    // The label starts at "0" although the counter itself is reset to 1.
    EXPECT_EQ(view.Labels[RunLabel::LabelChapters], "0");

    // Both bytes are in BCD, so 0x10 is ten seconds. The top two bits of the frame byte give the
    // rate, and the rest is the frame: 0x52 is 0x40 for PAL plus frame 12.
    const auto navigation = [&](uint8_t seconds, uint8_t frames) {
        const test::Pack pack = PackBuilder().Navigation(0x00, 0x00, seconds, frames);
        OnNavigationPack(clock, view, pack);
    };
    navigation(0x10, 0x40); // 00:00:10 frame 0, PAL flags.
    EXPECT_EQ(view.Labels[RunLabel::LabelFPS], "PAL 25 Fps");
    EXPECT_EQ(clock.Chapters, 1); // The first pack after a reset is never a new cell.
    navigation(0x10, 0x52); // Frame 12.
    // Twelve frames of 40 ms are the 480 ms in the label.
    EXPECT_EQ(clock.FrameStep, 12);
    EXPECT_EQ(view.Labels[RunLabel::LabelTime], "00:00:10,480");
    navigation(0x00, 0x40);
    // The finished cell is taken to last one more step than its last time: frame 12 plus the step
    // of 12 is frame 24, or 960 ms. Times in the new cell are added to this base.
    EXPECT_EQ(clock.CellBase, (CellTime {0, 0, 10, 24}));
    EXPECT_EQ(clock.CellTotal, (CellTime {0, 0, 10, 24}));
    EXPECT_EQ(clock.Chapters, 2);
    EXPECT_EQ(view.Labels[RunLabel::LabelChapters], "2");
    EXPECT_EQ(view.Labels[RunLabel::LabelTime], "00:00:10,960");
    navigation(0x01, 0x40);
    EXPECT_EQ(view.Labels[RunLabel::LabelTime], "00:00:11,960");

    // The rate is detected once per run: a later NTSC flag does not change it.
    navigation(0x02, 0xC0);
    EXPECT_EQ(clock.FrameRate, PalMode);
}

TEST(OnNavigationPack, ShowsTheTimeLineReachedByTheStreamClock)
{
    test::FakeRunView view;
    StreamClock clock;
    // Gives an offset of 50 s, so the time reached is one minute although the cell time in the
    // pack is 0.
    ReadClock(clock, Tc(0, 1, 0, 0), 10 * TicksPerSecond);
    const test::Pack pack = PackBuilder(10 * TicksPerSecond).Navigation(0, 0, 0, 0xC0);
    OnNavigationPack(clock, view, pack);
    EXPECT_EQ(view.Labels[RunLabel::LabelFPS], "NTSC 30 Fps");
    EXPECT_EQ(view.Labels[RunLabel::LabelTimeReached], "00:01:00,000");
}

TEST(ResetTimeBase, ClearsTheNavigationStateAndAsksForAReanchor)
{
    test::FakeRunView view;
    StreamClock clock;
    // Each field gets a value that a reset would visibly change, so that those left alone can be
    // told from those cleared.
    clock.Reanchor = false;
    clock.StartOffset = Tc(0, 0, 3, 0);
    clock.Scr = clock.PrevScr = 77;
    clock.ScrStep = 5;
    clock.CellNow = clock.CellBefore = clock.CellBase = clock.CellTotal = CellTime {1, 2, 3, 4};
    clock.FrameStep = 12;
    clock.Chapters = 9;
    clock.FrameRate = NtscMode;
    TimeCode last = Tc(0, 5, 0, 0);
    ResetTimeBase(clock, last, view);
    EXPECT_TRUE(clock.Reanchor);
    EXPECT_EQ(last, ZeroTimeCode);
    EXPECT_EQ(clock.CellNow, ZeroCellTime);
    EXPECT_EQ(clock.CellBase, ZeroCellTime);
    EXPECT_EQ(clock.CellTotal, ZeroCellTime);
    EXPECT_EQ(clock.Chapters, 1);
    EXPECT_EQ(clock.FrameStep, 0);
    EXPECT_EQ(clock.Scr, 0);
    EXPECT_EQ(clock.PrevScr, 0);
    EXPECT_EQ(clock.ScrStep, 0);
    // Left for the next pack and the next run.
    EXPECT_EQ(clock.StartOffset, Tc(0, 0, 3, 0));
    EXPECT_EQ(clock.CellBefore, (CellTime {1, 2, 3, 4}));
    EXPECT_EQ(clock.FrameRate, NtscMode);
}

} // namespace
} // namespace pelkin
