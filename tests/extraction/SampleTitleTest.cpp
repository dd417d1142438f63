// The reader on real DVD titles made by independent tools, against the times that were fed to them.
#include "extraction/ExtractionRun.h"

#include "extraction/Dispatch.h"
#include "extraction/RunFakes.h"
#include "extraction/RunTexts.h"
#include "ocr/SampleUnits.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <deque>
#include <memory>
#include <string>

namespace pelkin {
namespace {

const std::filesystem::path Samples = PELKIN_SAMPLES;

// Every unit's start and end as the dispatch works them out from its time and its two control sequences.
class TimingSink final : public SubPictureSink {
public:
    void OnSubPictureUnit(const ExtractionRun& run) override
    {
        DecodeSubPicture(run.Unit.Data, run.Unit.Fill, Picture_, First_, Second_);
        Times.push_back(SetSubPictureTimes(run.Unit.Time, First_, Second_, document_));
    }

    std::vector<SubtitleTimes> Times;

private:
    Picture Picture_ {MaxSubPictureWidth, MaxSubPictureHeight};
    ControlSequence First_;
    ControlSequence Second_;
    SubtitleDocument document_;
};

struct TimedRun {
    std::vector<SubtitleTimes> Times;
    std::vector<test::AskedMessage> Messages;
    StreamClock Clock;
};

// Answers a message only where one is expected.
TimedRun ReadTitle(const std::filesystem::path& title, std::vector<std::string> files, TimeLine timeLine,
    uint8_t subStreamId = 0x20, std::deque<MessageAnswer> answers = {})
{
    test::RunFixture f;
    TimingSink sink;
    RunPorts ports {f.View, f.Messages, sink};
    f.Messages.Answers = std::move(answers);
    f.Run.Clock.Choice = timeLine;
    f.Run.SubStreamId = subStreamId;
    std::vector<std::filesystem::path> paths;
    for (const std::string& file : files)
        paths.push_back(title / "VIDEO_TS" / file);
    f.Start(paths);
    while (f.Run.FileIndex <= f.Run.Files.size())
        RunReadingStep(f.Run, ports);
    return {sink.Times, f.Messages.Asked, f.Run.Clock};
}

TEST(SampleTitles, EveryUnitStartsAtItsGroundTruthOnTheFilmsTimeLineAnd540MsLaterOnTheStreams)
{
    // The stream's time line counts from the clock of the first pack, a navigation pack with SCR 0; the film's,
    // as a player, from the first video frame, whose PTS is 48,600 ticks.
    struct Case {
        const char* Title;
        uint8_t SubStreamId;
        const char* Truth;
    };
    const Case cases[]
        = {{"title1", 0x20, "truth-en.tsv"}, {"title1", 0x21, "truth-fr.tsv"}, {"title2", 0x20, "truth-en.tsv"}};
    for (const Case& c : cases) {
        for (const auto& [timeLine, lateMs] : {std::pair {TimeLine::Film, 0}, std::pair {TimeLine::Stream, 540}}) {
            SCOPED_TRACE(std::string(c.Title) + "/" + c.Truth + (timeLine == TimeLine::Film ? " film" : " stream"));
            const std::vector<test::TruthSubtitle> truth = test::ReadTruth((Samples / c.Title / c.Truth).string());
            ASSERT_FALSE(truth.empty());
            const TimedRun run = ReadTitle(Samples / c.Title, {"VTS_01_1.VOB"}, timeLine, c.SubStreamId);
            EXPECT_TRUE(run.Messages.empty());
            ASSERT_EQ(run.Times.size(), truth.size());
            for (std::size_t i = 0; i < truth.size(); ++i)
                EXPECT_EQ(TimeCodeToMs(run.Times[i].Start) - truth[i].StartMs, lateMs) << "unit " << i + 1;
            EXPECT_EQ(run.Clock.FrameRate, PalMode);
            EXPECT_EQ(run.Clock.Chapters, 4); // Cells at 0, 15, 30 and 45 s.
        }
    }
}

TEST(SampleTitles, EveryStartAndEndLiesWithinAFrameOfTheTruthAcrossClockRestartsAndTheFileSplit)
{
    // Titles of many dvdauthor inputs, each starting its clocks at 0 again, with a subtitle right after every
    // restart and one unit cut by the end of the first VOB file. A time line that slips at a restart ends up
    // further from the truth at every one; this one stays at the millisecond rounding of the truth.
    struct Case {
        const char* Title;
        int32_t FrameMs;
        FrameRateMode Mode;
        std::size_t Subtitles;
    };
    for (const Case& c : {Case {"title3", 40, PalMode, 42}, Case {"title4", 34, NtscMode, 12}}) {
        SCOPED_TRACE(c.Title);
        const std::vector<test::TruthSubtitle> truth = test::ReadTruth((Samples / c.Title / "truth-en.tsv").string());
        const TimedRun run = ReadTitle(Samples / c.Title, {"VTS_01_1.VOB", "VTS_01_2.VOB"}, TimeLine::Film);
        EXPECT_TRUE(run.Messages.empty());
        EXPECT_EQ(run.Clock.FrameRate, c.Mode);
        ASSERT_EQ(truth.size(), c.Subtitles);
        ASSERT_EQ(run.Times.size(), truth.size());
        int32_t earliest = 0;
        int32_t latest = 0;
        for (std::size_t i = 0; i < truth.size(); ++i) {
            SCOPED_TRACE(i + 1);
            const int32_t startError = TimeCodeToMs(run.Times[i].Start) - truth[i].StartMs;
            EXPECT_LT(std::abs(startError), c.FrameMs);
            EXPECT_LT(std::abs(TimeCodeToMs(run.Times[i].End) - truth[i].EndMs), c.FrameMs);
            earliest = std::min(earliest, startError);
            latest = std::max(latest, startError);
        }
        EXPECT_LE(latest - earliest, 1);
    }
}

TEST(SampleTitles, ASecondRunStartedAtTheTimeReachedGoesOnWhereAPlayerWould)
{
    // Two titles of one minute, read as two runs: the second starts at the Last TimeCode that the start dialog
    // proposes after the first, the end of its last frame.
    test::RunFixture f;
    TimingSink sink;
    RunPorts ports {f.View, f.Messages, sink};
    f.Run.Clock.Choice = TimeLine::Film;
    uint8_t minutes = 0;
    for (const char* title : {"title1", "title2"}) {
        f.Start({Samples / title / "VIDEO_TS" / "VTS_01_1.VOB"});
        while (f.Run.FileIndex <= f.Run.Files.size())
            RunReadingStep(f.Run, ports);
        ASSERT_EQ(TimeReached(f.Run.Clock), (TimeCode {0, ++minutes, 0, 0}));
        f.Run.LastTimeCode = TimeReached(f.Run.Clock);
        f.Run.Clock.Reanchor = true;
    }
    const std::vector<test::TruthSubtitle> first = test::ReadTruth((Samples / "title1/truth-en.tsv").string());
    const std::vector<test::TruthSubtitle> second = test::ReadTruth((Samples / "title2/truth-en.tsv").string());
    ASSERT_EQ(sink.Times.size(), first.size() + second.size());
    for (std::size_t i = 0; i < second.size(); ++i)
        EXPECT_EQ(TimeCodeToMs(sink.Times[first.size() + i].Start), 60'000 + second[i].StartMs) << "unit " << i + 1;
}

TEST(SampleTitles, TheSecondFileReadOnItsOwnBeginsOnTheStreamClockAndSaysSoOnce)
{
    const std::filesystem::path title = Samples / "title3";
    const TimedRun whole = ReadTitle(title, {"VTS_01_1.VOB", "VTS_01_2.VOB"}, TimeLine::Film);
    const TimedRun second = ReadTitle(title, {"VTS_01_2.VOB"}, TimeLine::Film, 0x20, {MessageAnswer::Ok});
    ASSERT_EQ(second.Messages.size(), 1u);
    EXPECT_EQ(second.Messages[0].Text, StreamClockFallbackText);
    // The file begins with the second half of a unit, read as a unit of its own; the whole units that follow
    // never go back in time, and keep the spacing of the film's.
    ASSERT_GT(second.Times.size(), 2u);
    ASSERT_LT(second.Times.size(), whole.Times.size());
    const std::size_t skipped = whole.Times.size() - second.Times.size();
    const int32_t shift = TimeCodeToMs(second.Times[1].Start) - TimeCodeToMs(whole.Times[skipped + 1].Start);
    for (std::size_t i = 2; i < second.Times.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_GE(TimeCodeToMs(second.Times[i].Start), TimeCodeToMs(second.Times[i - 1].Start));
        EXPECT_NEAR(TimeCodeToMs(second.Times[i].Start) - TimeCodeToMs(whole.Times[skipped + i].Start), shift, 1);
    }
}

} // namespace
} // namespace pelkin
