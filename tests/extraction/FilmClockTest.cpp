// The film's time line through the navigation packs: restarts of the presentation clock, the anchor at the Last
// TimeCode, the stream clock before the first navigation pack, and navigation packs that cannot be trusted.
#include "extraction/StreamClock.h"

#include "extraction/PackBuilder.h"
#include "extraction/RunFakes.h"

#include <gtest/gtest.h>

namespace pelkin {
namespace {

using test::PackBuilder;

constexpr uint32_t FrameTicks = 3600; // PAL.

// A clock fed pack by pack as the reader feeds it.
struct FilmFixture {
    StreamClock Clock;
    test::FakeRunView View;
    TimeCode Last;

    void Read(const test::Pack& pack)
    {
        OnPackClock(Clock, Last, pack);
        if (IsNavigationPack(pack))
            OnNavigationPack(Clock, View, pack);
    }
    void Vobu(uint32_t startPts, uint32_t endPts, uint16_t vobId, uint32_t scr = 0)
    {
        Read(PackBuilder(scr).Navigation(0, 0, 0, 0x40).Vobu(startPts, endPts, vobId));
    }
    int32_t UnitMs(uint32_t pts, uint32_t scr = 0)
    {
        const test::Pack pack = PackBuilder(scr).SubPicture(0x20, test::UnitBytes(10, 10), pts).Padding();
        Read(pack);
        return TimeCodeToMs(SubPictureTime(Clock, pack));
    }
};

TEST(FilmClock, PutsTimeZeroAtTheFirstVideoFrameAndFollowsThePresentationClockInsideAVob)
{
    FilmFixture f;
    f.Vobu(48'600, 48'600 + 15 * FrameTicks, 1);
    EXPECT_EQ(f.UnitMs(48'600 + 25 * FrameTicks), 1'000); // Muxed ahead of the frames it is shown with.
    EXPECT_EQ(f.UnitMs(48'600), 0);
    // A VOBU lost to a damaged pack leaves its time on the line: the presentation clock still says where.
    f.Vobu(48'600 + 30 * FrameTicks, 48'600 + 45 * FrameTicks, 1);
    EXPECT_EQ(f.View.Labels[RunLabel::LabelTime], "00:00:01,200");
    EXPECT_EQ(f.UnitMs(48'600 + 50 * FrameTicks), 2'000);
    EXPECT_EQ(TimeReached(f.Clock), (TimeCode {0, 0, 1, 800}));
    EXPECT_EQ(f.View.Labels[RunLabel::LabelTimeReached], "00:00:01,800");
}

TEST(FilmClock, GoesOnWhereTheLastVobuEndedWhenTheClockStartsAgain)
{
    // Each case: the VOBU after one that ran from 48,600 to 48,600 + 20 frames in VOB 1.
    struct Case {
        const char* Name;
        uint32_t StartPts;
        uint16_t VobId;
    };
    const Case cases[] = {
        {"next VOB, clock at its start again", 48'600, 2},
        {"next VOB, clock somewhere later", 9'000'000, 2},
        {"next VOB, the same clock going on", 48'600 + 20 * FrameTicks, 2},
        {"same VOB number, clock back", 1'000, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        FilmFixture f;
        f.Vobu(48'600, 48'600 + 20 * FrameTicks, 1);
        f.Vobu(c.StartPts, c.StartPts + 12 * FrameTicks, c.VobId);
        EXPECT_EQ(f.View.Labels[RunLabel::LabelTime], "00:00:00,800");
        EXPECT_EQ(f.UnitMs(c.StartPts + FrameTicks), 840); // A subtitle right after the restart.
        EXPECT_EQ(TimeReached(f.Clock), (TimeCode {0, 0, 1, 280}));
    }
}

TEST(FilmClock, AddsNoErrorOverManyRestartsOrAWrapOfThePresentationClock)
{
    FilmFixture f;
    int64_t filmMs = 0;
    for (uint16_t vob = 1; vob <= 200; ++vob) {
        // Lengths of 1 to 13 frames; every fourth VOB crosses the 2^32 wrap of the clock.
        const uint32_t start = vob % 4 == 0 ? 0xFFFF'F000u : 48'600u;
        const uint32_t frames = 1 + vob * 7 % 13;
        f.Vobu(start, start + frames * FrameTicks, vob);
        ASSERT_EQ(f.UnitMs(start + FrameTicks), filmMs + 40) << "VOB " << vob;
        filmMs += frames * 40;
    }
    EXPECT_EQ(TimeCodeToMs(TimeReached(f.Clock)), filmMs);
}

TEST(FilmClock, AnchorsAtTheLastTimeCodeAndAgainAfterAReset)
{
    FilmFixture f;
    f.Last = TimeCode {0, 10, 0, 0};
    f.Vobu(90'000 * 100, 90'000 * 101, 1, 90'000 * 3);
    EXPECT_EQ(f.UnitMs(90'000 * 100 + 9'000), 600'100);
    EXPECT_EQ(f.View.Labels[RunLabel::LabelTime], "00:10:00,000");
    ResetTimeBase(f.Clock, f.Last, f.View);
    f.Vobu(48'600, 102'600, 1);
    EXPECT_EQ(f.UnitMs(48'600), 0);
}

TEST(FilmClock, FollowsTheStreamClockFromPacksReadBeforeTheFirstNavigationPack)
{
    // A file that begins inside a VOBU: the units there can only be timed by the stream clock, and the film's time
    // line then goes on from it instead of jumping back to zero.
    FilmFixture f;
    f.Read(PackBuilder(90'000 * 600).Video());
    EXPECT_TRUE(FallsBackOnStreamClock(f.Clock));
    EXPECT_EQ(f.UnitMs(90'000 * 601, 90'000 * 600), 601'000);
    f.Vobu(90'000 * 602, 90'000 * 603, 7, 90'000 * 601);
    EXPECT_FALSE(FallsBackOnStreamClock(f.Clock));
    EXPECT_EQ(f.UnitMs(90'000 * 602 + 900), 602'010);
}

TEST(FilmClock, TakesNoTimeFromANavigationPackWhosePacketsAreNotWhereTheirLengthsSay)
{
    const auto good = [] { return PackBuilder().Navigation(0, 0, 0, 0x40).Vobu(48'600, 102'600, 1); };
    struct Case {
        const char* Name;
        test::Pack Pack;
    };
    const Case cases[] = {
        {"no presentation control packet", PackBuilder().Navigation(0, 0, 0, 0x40)},
        {"PCI start code", good().Put32(38, 0x000001BE)},
        {"PCI sub-stream", good().Put16(44, 0x0100)},
        {"PCI too short for the end time", good().Put16(42, 20)},
        {"PCI length past the pack", good().Put16(42, 0xFFF0)},
        {"system header longer, PCI not there", good().Put16(18, 30)},
        {"system header length past the pack", good().Put16(18, 0xFFFF)},
        {"DSI start code", good().Put32(1024, 0)},
        {"DSI sub-stream", good().Put16(1030, 0x0000)},
        {"DSI too short for the VOB number", good().Put16(1028, 10)},
        {"DSI length past the pack", good().Put16(1028, 0x0400)},
        {"end before start", good().Put32(61, 48'000)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        FilmFixture f;
        f.Read(c.Pack);
        EXPECT_TRUE(FallsBackOnStreamClock(f.Clock));
        EXPECT_EQ(f.View.Labels[RunLabel::LabelFPS], "PAL 25 Fps"); // The cell time is read as before.
    }
    FilmFixture f;
    f.Read(good());
    EXPECT_FALSE(FallsBackOnStreamClock(f.Clock));
}

TEST(FilmClock, LeavesTheStreamTimeLineAsItWasWhenThatIsChosen)
{
    FilmFixture f;
    f.Clock.Choice = TimeLine::Stream;
    f.Vobu(48'600, 102'600, 1);
    EXPECT_FALSE(FallsBackOnStreamClock(f.Clock));
    EXPECT_EQ(f.UnitMs(52'200, 40'000), 580);
    f.Vobu(48'600, 102'600, 2, 0); // The SCR restarts at 0 after the last pack's 40,000 ticks.
    EXPECT_EQ(f.View.Labels[RunLabel::LabelTime], "00:00:00,000");
    EXPECT_EQ(TimeReached(f.Clock), AddTimeCodes(f.Clock.StartOffset, ClockToTimeCode(f.Clock.Scr)));
    const int32_t offset = TimeCodeToMs(f.Clock.StartOffset);
    EXPECT_EQ(f.UnitMs(52'200, 100), offset + 580);
}

} // namespace
} // namespace pelkin
