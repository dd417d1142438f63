#include "document/PelkinFormatReader.h"

#include "document/DocumentFixtures.h"
#include "document/SaveAs.h"
#include "document/ScriptedPorts.h"

#include <gtest/gtest.h>

namespace pelkin {
namespace {

TimeCode Tc(int h, int m, int s, int ms)
{
    return TimeCode {
        static_cast<uint8_t>(h), static_cast<uint8_t>(m), static_cast<uint8_t>(s), static_cast<uint16_t>(ms)};
}

TEST(TextToTimeCode, CutsFieldsByPositionAndGivesZeroWhenAnyIsNoNumber)
{
    struct Case {
        const char* Text;
        TimeCode Expected;
    };
    const Case cases[] = {
        {"01:02:03,456", Tc(1, 2, 3, 456)},
        {"00:01:02,5", Tc(0, 1, 2, 5)},
        {"00:01:02", ZeroTimeCode},
        {"0:01:02,500", ZeroTimeCode},
        {"00:01:02,500 and more", Tc(0, 1, 2, 500)},
        {"00x01y02z500", Tc(0, 1, 2, 500)},
        {" 1: 2: 3,  4", Tc(1, 2, 3, 4)},
        {"+1:-1:99,-01", Tc(1, 255, 99, 65535)},
        {"00:01:02,50 ", ZeroTimeCode},
        {"00:0a:02,500", ZeroTimeCode},
        {"+ :00:00,000", ZeroTimeCode},
        {"", ZeroTimeCode},
        {"\xff\xfe:\x01\x02", ZeroTimeCode},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Text);
        EXPECT_EQ(TextToTimeCode(c.Text), c.Expected);
    }
}

struct Read {
    SubtitleDocument Document;
    test::LenientMessages Messages;
};

void ReadInto(Read& read, const std::string& bytes)
{
    ReadPelkinRecords(read.Document, bytes, read.Messages);
}

TEST(ReadPelkinRecords, ReportsEachRecordWhoseNumberCannotBeReadAndGoesOn)
{
    const std::string good = "1\r\n00:00:01,000 --> 00:00:02,000\r\ntext\r\n\r\n";
    struct Case {
        const char* Name;
        std::string Bytes;
        std::size_t Count;
        std::vector<std::string> Messages;
    };
    const Case cases[] = {
        {"empty file", "", 0, {"Error in file at subtitle 1"}},
        {"ends after its empty line", good, 1, {}},
        {"extra empty line", good + "\r\n", 1, {"Error in file at subtitle 2"}},
        {"no empty line at the end", "7\n00:00:01,000 --> 00:00:02,000\ntext", 1, {}},
        {"damaged number", good + "2x\r\n00:00:03,000 --> 00:00:04,000\r\nb\r\n\r\n" + "3\r\nt\r\nc\r\n\r\n", 2,
            std::vector<std::string>(4, "Error in file at subtitle 2")},
        {"number beyond 32 bits", "2147483648\r\nt\r\na\r\n\r\n", 0,
            std::vector<std::string>(4, "Error in file at subtitle 1")},
        {"no text", "1\r\n00:00:01,000 --> 00:00:02,000\r\n\r\n", 0, {}},
        {"binary", std::string("\x00\x01\xff\n\x1a\r\r\n", 8), 0,
            {"Error in file at subtitle 1", "Error in file at subtitle 1"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        Read read;
        ReadInto(read, c.Bytes);
        EXPECT_EQ(read.Document.List.Count(), c.Count);
        EXPECT_EQ(read.Messages.Texts(), c.Messages);
        for (const test::AskedMessage& asked : read.Messages.Asked)
            EXPECT_EQ(asked.Buttons, MessageButtons::Ok);
    }
}

TEST(ReadPelkinRecords, TakesTheIndexOffsetFromTheFirstNumberModulo65536)
{
    struct Case {
        const char* FirstNumber;
        uint16_t IndexOffset;
    };
    const Case cases[]
        = {{"1", 0}, {"0", 0}, {"100", 99}, {"65536", 0}, {"65537", 0}, {"65540", 3}, {"-1", 65534}, {" +12 ", 11}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.FirstNumber);
        Read read;
        read.Document.Options.IndexOffset = 500;
        ReadInto(read, std::string(c.FirstNumber) + "\r\n00:00:01,000 --> 00:00:02,000\r\ntext\r\n\r\n");
        EXPECT_EQ(read.Document.Options.IndexOffset, c.IndexOffset);
    }
}

TEST(ReadPelkinRecords, LooksOnlyAtTheFirstNumberAndTrimsTheTextLines)
{
    Read read;
    ReadInto(read,
        "5\r\n00:00:01,000 --> 00:00:02,000   trailing words\r\n  \tpadded \t\r\nsecond\r\n\r\n"
        "9\r\nbroken\r\nb\r\n \t \r\n"
        "2\r\n00:00:05,000 --> 00:00:06,000\r\nc\r\n\r\n");
    EXPECT_TRUE(read.Messages.Asked.empty());
    ASSERT_EQ(read.Document.List.Count(), 3u);
    EXPECT_EQ(read.Document.List.Entry(1), (Subtitle {Tc(0, 0, 1, 0), Tc(0, 0, 2, 0), {"padded", "second"}}));
    EXPECT_EQ(read.Document.List.Entry(2), (Subtitle {ZeroTimeCode, ZeroTimeCode, {"b"}}));
    read.Document.RebuildText();
    const std::vector<std::string>& text = read.Document.TextLines();
    EXPECT_EQ(text[0], "5");
    EXPECT_EQ(text[5], "6");
    EXPECT_EQ(text[9], "7");
}

TEST(ReadPelkinRecords, KeepsEveryRecordAndLineOfLargeFiles)
{
    std::string bytes;
    for (int k = 1; k <= 100'000; ++k)
        bytes += std::to_string(k) + "\r\n00:00:01,000 --> 00:00:02,000\r\nline\r\n\r\n";
    bytes += "100001\r\n00:00:01,000 --> 00:00:02,000\r\n";
    for (int k = 0; k < 1000; ++k)
        bytes += "line " + std::to_string(k) + "\r\n";
    bytes += std::string(1'000'000, 'x') + "\r\n";
    Read read;
    ReadInto(read, bytes);
    EXPECT_TRUE(read.Messages.Asked.empty());
    ASSERT_EQ(read.Document.List.Count(), 100'001u);
    EXPECT_EQ(read.Document.List.Entry(100'001).LineCount(), 1001u);
    EXPECT_EQ(read.Document.List.Entry(100'001).Lines.back().size(), 1'000'000u);
}

class OpenPelkinFormatTest : public testing::Test {
protected:
    test::TempFolder folder;
    SubtitleDocument document;
};

TEST_F(OpenPelkinFormatTest, WrittenAndReadBackGivesTheSameSubtitlesOffsetAndBytes)
{
    document.Options.IndexOffset = 41;
    AppendThreeSubtitles(document, true);
    const SubtitleList written = document.List;
    test::LenientMessages messages;
    auto saveDialog = test::AlwaysChoosing(folder / "first.plk");
    SaveAs(document, messages, saveDialog);

    SubtitleDocument reopened;
    auto openDialog = test::AlwaysChoosing(folder / "first.plk");
    OpenPelkinFormat(reopened, messages, openDialog);
    EXPECT_EQ(openDialog.Asked[0].Filter, "Pelkin Text File (*.plk)|*.plk|All (*.*)|*.*");
    EXPECT_EQ(reopened.List, written);
    EXPECT_EQ(reopened.Options.IndexOffset, 41);
    EXPECT_EQ(reopened.DocumentName(), (folder / "first.plk").string());
    EXPECT_EQ(reopened.OpenFolder, folder.Path);
    EXPECT_FALSE(reopened.TextNotSaved);

    auto saveAgain = test::AlwaysChoosing(folder / "second.plk");
    SaveAs(reopened, messages, saveAgain);
    EXPECT_EQ(FileBytes(folder / "second.plk"), FileBytes(DocumentTestData("three-subtitles.plk")));
    EXPECT_TRUE(messages.Asked.empty());
}

TEST_F(OpenPelkinFormatTest, ShowsTheFileInTheCurrentOutputFormat)
{
    document.OutputFormat = SubtitleFormat::SubViewer;
    document.Options.Title = "Film";
    test::LenientMessages messages;
    auto dialogs = test::AlwaysChoosing(DocumentTestData("three-subtitles.plk"));
    OpenPelkinFormat(document, messages, dialogs);
    EXPECT_EQ(DocumentFileBytes(document), FileBytes(DocumentTestData("three-subtitles.sub")));
}

TEST_F(OpenPelkinFormatTest, AsksFirstWhenNotSavedAndAfterYesTheListCountsAsSavedEvenOnCancel)
{
    AppendThreeSubtitles(document, true);
    test::LenientMessages no({MessageAnswer::No});
    auto dialogs = test::AlwaysChoosing(DocumentTestData("three-subtitles.plk"));
    OpenPelkinFormat(document, no, dialogs);
    EXPECT_EQ(no.Texts(), std::vector<std::string>({"Text not Saved !\rDo you really want to open an other file ?"}));
    EXPECT_EQ(no.Asked[0].Kind, MessageKind::Confirmation);
    EXPECT_TRUE(dialogs.Asked.empty());
    EXPECT_TRUE(document.TextNotSaved);

    test::LenientMessages yes;
    auto cancel = test::AlwaysChoosing(std::nullopt);
    OpenPelkinFormat(document, yes, cancel);
    EXPECT_EQ(document.List.Count(), 3u);
    EXPECT_FALSE(document.TextNotSaved);
    auto missing = test::AlwaysChoosing(folder / "missing.plk");
    OpenPelkinFormat(document, yes, missing);
    EXPECT_EQ(document.List.Count(), 3u);
}

TEST_F(OpenPelkinFormatTest, AFileTooLargeIsRefusedAndLeavesAnEmptyListUnderItsName)
{
    AppendThreeSubtitles(document, true);
    document.TextNotSaved = false;
    const std::filesystem::path huge = folder / "huge.plk";
    std::filesystem::resize_file((WriteBytes(huge, ""), huge), MaxPelkinFileBytes + 1);
    test::LenientMessages messages;
    auto dialogs = test::AlwaysChoosing(huge);
    OpenPelkinFormat(document, messages, dialogs);
    ASSERT_EQ(messages.Asked.size(), 1u);
    EXPECT_NE(messages.Asked[0].Text.find("too large"), std::string::npos);
    EXPECT_EQ(document.List.Count(), 0u);
    EXPECT_TRUE(document.TextLines().empty());
    EXPECT_EQ(document.Caption(), "Subtitles - huge -");
}

} // namespace
} // namespace pelkin
