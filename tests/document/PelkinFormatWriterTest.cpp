#include "document/PelkinFormatWriter.h"

#include "document/DocumentFixtures.h"
#include "document/SaveAs.h"

#include <gtest/gtest.h>

namespace pelkin {
namespace {

TEST(RenderPelkinBlock, NumbersFromTheOffsetAndEndsWithAnEmptyLine)
{
    SubtitleList list;
    list.Add({MsToTimeCode(1500), MsToTimeCode(3250), {"one", "two", "three"}});
    list.Add({MsToTimeCode(123 * 3'600'000LL), MsToTimeCode(0), {"late"}});
    OutputOptions options;
    EXPECT_EQ(RenderPelkinBlock(list, options, 1),
        std::vector<std::string>({"1", "00:00:01,500 --> 00:00:03,250", "one", "two", "three", ""}));
    options.IndexOffset = 99;
    EXPECT_EQ(RenderPelkinBlock(list, options, 1)[0], "100");
    options.IndexOffset = 65535;
    // The hours are never cut, so the time line grows past 29 characters.
    EXPECT_EQ(RenderPelkinBlock(list, options, 2),
        std::vector<std::string>({"65537", "123:00:00,000 --> 00:00:00,000", "late", ""}));
}

TEST(RenderPelkinBlock, TheDocumentRendersTheGoldenFileByteForByte)
{
    SubtitleDocument document;
    document.Options.IndexOffset = 41;
    AppendThreeSubtitles(document, true);
    EXPECT_EQ(DocumentFileBytes(document), FileBytes(DocumentTestData("three-subtitles.plk")));
}

TEST(RenderPelkinBlock, BlocksKeepTheirNumbersUntilTheTextIsRebuilt)
{
    SubtitleDocument document;
    AppendThreeSubtitles(document, true);
    document.Options.IndexOffset = 10;
    EXPECT_EQ(document.TextLines()[0], "1");
    document.RebuildText();
    EXPECT_EQ(document.TextLines()[0], "11");
}

} // namespace
} // namespace pelkin
