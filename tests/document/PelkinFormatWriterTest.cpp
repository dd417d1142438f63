/*
 * Renders subtitles as Pelkin blocks and compares them line by line: a number, a time line, the
 * text lines and a closing empty line. Some tests call the renderer on a bare list; others go
 * through a document, whose stored lines become the bytes of the file. The last test sends those
 * bytes back through the reader, so writer and reader are held to the same markup.
 */
#include "document/PelkinFormatWriter.h"

#include "document/DocumentFixtures.h"
#include "document/PelkinFormatReader.h"
#include "document/SaveAs.h"
#include "document/ScriptedPorts.h"
#include "document/SubViewerWriter.h"

#include <gtest/gtest.h>

namespace pelkin {
namespace {

TEST(RenderPelkinBlock, NumbersFromTheOffsetAndEndsWithAnEmptyLine)
{
    SubtitleList list;
    list.Add({MsToTimeCode(1500), MsToTimeCode(3250), {"one", "two", "three"}});
    // A start at 123 hours with an end at zero: the times are written as they stand, with no check
    // of their order.
    list.Add({MsToTimeCode(123 * 3'600'000LL), MsToTimeCode(0), {"late"}});
    OutputOptions options;
    EXPECT_EQ(RenderPelkinBlock(list, options, 1),
        std::vector<std::string>({"1", "00:00:01,500 --> 00:00:03,250", "one", "two", "three", ""}));
    options.IndexOffset = 99;
    EXPECT_EQ(RenderPelkinBlock(list, options, 1)[0], "100");
    // The second subtitle gets 65535 + 2 = 65537, so the number must not wrap at 16 bits.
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
    // Set after the blocks were shown, so the stored "1" stays; the rebuild then gives 1 + 10 =
    // 11.
    document.Options.IndexOffset = 10;
    EXPECT_EQ(document.TextLines()[0], "1");
    document.RebuildText();
    EXPECT_EQ(document.TextLines()[0], "11");
}

TEST(RenderPelkinBlock, WritesTheMarkupThatTheOptionsKeepAndReadsItBackAsWritten)
{
    const std::vector<std::string> lines = {"{\\an8}<i>Who's there?</i>", "It's <i>me</i>."};
    struct Case {
        bool Italics;
        bool Position;
        std::vector<std::string> Written;
    };
    const Case cases[] = {
        {true, true, lines},
        {false, true, {"{\\an8}Who's there?", "It's me."}},
        {true, false, {"<i>Who's there?</i>", "It's <i>me</i>."}},
        {false, false, {"Who's there?", "It's me."}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.Italics) + std::to_string(c.Position));
        SubtitleDocument document;
        // The options must be set before the append, which renders the lines that
        // DocumentFileBytes later writes.
        document.Options.Italics = c.Italics;
        document.Options.ScreenPosition = c.Position;
        document.AppendSubtitle(lines, true, MsToTimeCode(1000), MsToTimeCode(2000));
        const std::vector<std::string> block = RenderPelkinBlock(document.List, document.Options, 1);
        // Leaves out the number and the time line in front and the empty line at the end.
        EXPECT_EQ(std::vector<std::string>(block.begin() + 2, block.end() - 1), c.Written);

        SubtitleDocument reread;
        test::ScriptedMessages messages;
        ReadPelkinRecords(reread, DocumentFileBytes(document), messages);
        ASSERT_EQ(reread.List.Count(), 1u);
        EXPECT_EQ(reread.List.Entry(1).Lines, c.Written);
        // SubViewer has the text alone, whatever the options.
        EXPECT_EQ(RenderSubViewerBlock(document.List, document.Options, 1)[1], "Who's there?|It's me.");
    }
}

} // namespace
} // namespace pelkin
