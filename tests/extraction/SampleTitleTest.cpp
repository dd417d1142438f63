// The reader on real DVD titles made by independent tools, against the times that were fed to them.
#include "extraction/ExtractionRun.h"

#include "extraction/RunFakes.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>

namespace pelkin {
namespace {

const std::filesystem::path Samples = PELKIN_SAMPLES;

// The start of each subtitle of a ground-truth file: start_ms TAB end_ms TAB lines.
std::vector<int32_t> TruthStarts(const std::filesystem::path& path)
{
    std::ifstream file(path);
    std::vector<int32_t> starts;
    for (std::string line; std::getline(file, line);)
        starts.push_back(std::stoi(line.substr(0, line.find('\t'))));
    return starts;
}

TEST(SampleTitles, EveryUnitLiesAFixedDistanceAfterItsGroundTruthStart)
{
    // The time line counts from the clock of the first pack, a navigation pack with SCR 0; a player counts from
    // the first video frame, whose PTS is 48,600 ticks. Each unit is stamped at its start plus that 540 ms.
    constexpr int32_t FirstVideoFrameMs = 540;
    struct Case {
        const char* Title;
        uint8_t SubStreamId;
        const char* Truth;
    };
    const Case cases[]
        = {{"title1", 0x20, "truth-en.tsv"}, {"title1", 0x21, "truth-fr.tsv"}, {"title2", 0x20, "truth-en.tsv"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.Title) + "/" + c.Truth);
        const std::vector<int32_t> starts = TruthStarts(Samples / c.Title / c.Truth);
        ASSERT_FALSE(starts.empty());
        test::RunFixture f;
        f.Run.SubStreamId = c.SubStreamId;
        f.Start({Samples / c.Title / "VIDEO_TS" / "VTS_01_1.VOB"});
        f.TickUntilStopped();
        EXPECT_TRUE(f.Messages.Asked.empty());
        ASSERT_EQ(f.Sink.Units.size(), starts.size());
        for (std::size_t i = 0; i < starts.size(); ++i)
            EXPECT_EQ(TimeCodeToMs(f.Sink.Units[i].Time) - starts[i], FirstVideoFrameMs) << "unit " << i + 1;
        EXPECT_EQ(f.View.Labels[RunLabel::LabelFPS], "PAL 25 Fps");
        EXPECT_EQ(f.Run.Clock.Chapters, 4); // Cells at 0, 15, 30 and 45 s.
    }
}

} // namespace
} // namespace pelkin
