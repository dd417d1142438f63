// Forced subpictures, those a player shows even with subtitles off: probe counts them, rip --forced-only keeps
// only them. The fixture (tests/data/forced/make-forced.py) holds a sample unit twice, the second one forced.
#include "CliRunner.h"

#include <gtest/gtest.h>

namespace pelkin {
namespace {

using test::FileText;
using test::Quoted;
using test::RunPelkinCli;
using test::SamplePath;

const std::string ForcedVob = Quoted(std::filesystem::path(PELKIN_TEST_DATA) / "forced/forced.vob");

TEST(ForcedSubtitles, ProbeCountsThemAndRipForcedOnlyKeepsOnlyThem)
{
    test::TempFolder folder;
    const test::CliOutcome probe = RunPelkinCli(folder, "probe " + ForcedVob);
    EXPECT_EQ(probe.Status, 0) << probe.Err;
    EXPECT_EQ(probe.Out.substr(0, probe.Out.find('\n')),
        "sub-stream 0x20: 2 units, first 00:00:00,000, last 00:00:03,800, 1 forced");

    std::filesystem::copy_file(SamplePath("title1/title1-en.sum"), folder / "m.sum");
    const std::string rip = "rip " + ForcedVob + " --matrix m.sum --no-teach --min-space-width 11 --min-inter-line 2";
    ASSERT_EQ(RunPelkinCli(folder, rip + " -o all.plk").Status, 0);
    const test::CliOutcome forced = RunPelkinCli(folder, rip + " --forced-only -o forced.plk");
    EXPECT_EQ(forced.Status, 0) << forced.Err;
    EXPECT_EQ(FileText(folder / "all.plk").substr(0, 5), "1\r\n00");
    EXPECT_NE(FileText(folder / "all.plk").find("\r\n2\r\n00:00:03,800 --> "), std::string::npos);
    EXPECT_EQ(FileText(folder / "forced.plk"), "1\r\n00:00:03,800 --> 00:00:06,200\r\nGood evening, everyone.\r\n\r\n");
}

} // namespace
} // namespace pelkin
