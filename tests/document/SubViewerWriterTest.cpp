/*
 * Checks the SubViewer text, which has whole seconds and puts all the lines of a subtitle on one
 * line. A block holds its own start and text; the end of a subtitle is written by the block after
 * it, and just when a gap lies between the two. Rendering a block therefore depends on the entry
 * before it, and on the rounding option.
 */
#include "document/SubViewerWriter.h"

#include <gtest/gtest.h>

namespace pelkin {
namespace {

TimeCode Ms(int64_t ms)
{
    return MsToTimeCode(ms);
}

TEST(RoundToSecond, GoesUpFrom501MsWithTheCarryIntoMinutesAndHours)
{
    struct Case {
        int64_t Ms;
        int64_t Rounded;
    };
    // Exactly half a second stays down: 2500 gives 2000, and 2501 gives 3000. The value 3,599,999
    // carries through seconds and minutes to one full hour.
    const Case cases[] = {
        {2500, 2000},
        {2501, 3000},
        {2000, 2000},
        {2999, 3000},
        {3'599'999, 3'600'000},
        {0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Ms);
        EXPECT_EQ(RoundToSecond(Ms(c.Ms)), Ms(c.Rounded));
    }
}

SubtitleList ListOf(std::initializer_list<Subtitle> subtitles)
{
    SubtitleList list;
    for (const Subtitle& subtitle : subtitles)
        list.Add(subtitle);
    return list;
}

std::vector<std::string> RenderAll(const SubtitleList& list, const OutputOptions& options)
{
    std::vector<std::string> lines;
    // Entries count from 1, and the list's order matters, as block i looks at the end of entry i -
    // 1.
    for (std::size_t i = 1; i <= list.Count(); ++i) {
        const std::vector<std::string> block = RenderSubViewerBlock(list, options, i);
        lines.insert(lines.end(), block.begin(), block.end());
    }
    return lines;
}

TEST(RenderSubViewerBlock, WritesThePreviousEndOnlyWhenAGapLiesBeforeTheStart)
{
    struct Case {
        const char* Name;
        int64_t PreviousEnd;
        int64_t Start;
        bool Round;
        std::vector<std::string> Expected;
    };
    // With rounding the rounded times are compared: 4400 and 4450 both become 4 s, so there is no
    // gap. Without it the milliseconds are compared, so the same pair has a gap although both
    // times print as 00:00:04.
    const Case cases[] = {
        {"gap, rounded", 3700, 5000, true, {"[00:00:01]", "x", "[00:00:04]", "", "[00:00:05]", "y"}},
        {"gap, cut", 3700, 5000, false, {"[00:00:01]", "x", "[00:00:03]", "", "[00:00:05]", "y"}},
        {"rounding closes the gap", 4400, 4450, true, {"[00:00:01]", "x", "[00:00:04]", "y"}},
        {"same second, not rounded", 4400, 4450, false, {"[00:00:01]", "x", "[00:00:04]", "", "[00:00:04]", "y"}},
        {"starts at the end", 4000, 4000, false, {"[00:00:01]", "x", "[00:00:04]", "y"}},
        {"starts earlier", 4000, 3000, false, {"[00:00:01]", "x", "[00:00:03]", "y"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        const SubtitleList list = ListOf({{Ms(1200), Ms(c.PreviousEnd), {"x"}}, {Ms(c.Start), Ms(9000), {"y"}}});
        OutputOptions options;
        options.RoundTimeCode = c.Round;
        EXPECT_EQ(RenderAll(list, options), c.Expected);
    }
}

TEST(RenderSubViewerBlock, PutsTheLinesOnOneLineWithTheTwoLineOptionAfterTheSecond)
{
    // The first start, 59:59.999, rounds to 01:00:00. The second subtitle starts at 0, where the
    // first ends, so no end time comes before it and its text is at index 1.
    const SubtitleList list = ListOf({{Ms(59 * 60'000 + 59'999), Ms(0), {"a", "b", "c", "d"}}, {Ms(0), Ms(0), {"e"}}});
    OutputOptions options;
    EXPECT_EQ(RenderSubViewerBlock(list, options, 1), std::vector<std::string>({"[01:00:00]", "a|b c d"}));
    options.TwoLineMax = false;
    EXPECT_EQ(RenderSubViewerBlock(list, options, 1)[1], "a|b|c|d");
    EXPECT_EQ(RenderSubViewerBlock(list, options, 2)[1], "e");
}

TEST(RenderSubViewerHeader, TakesItsTwelveLinesFromTheOptions)
{
    OutputOptions options;
    options.Title = "T";
    options.Author = "A";
    // Program must not reach the header; the line under [SOURCE] comes from the default source
    // text.
    options.Program = "never written";
    options.FilePath = "F";
    options.Delay = 65535;
    EXPECT_EQ(RenderSubViewerHeader(options),
        std::vector<std::string>({"[TITLE]", "T", "[AUTHOR]", "A", "[SOURCE]", "Subtitles captured by Pelkin",
            "[FILEPATH]", "F", "[DELAY]", "65535", "[BEGIN]", "******** START SCRIPT ********"}));
}

} // namespace
} // namespace pelkin
