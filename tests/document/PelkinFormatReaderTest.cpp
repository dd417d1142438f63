/*
 * Checks how a .plk file becomes the subtitles of a document, from the single time code up to the
 * open command. The lower tests feed text straight to the parser and look at the list, the index
 * offset and the messages. The fixture tests go through scripted dialogs and real files, often
 * writing with SaveAs first and reading back. Messages are recorded instead of shown, so their
 * number and wording are part of what is checked.
 */
#include "document/PelkinFormatReader.h"

#include "document/DocumentFixtures.h"
#include "document/DocumentTexts.h"
#include "document/SaveAs.h"
#include "document/ScriptedPorts.h"

#include <gtest/gtest.h>

namespace pelkin {
namespace {

// Wraps a value too large for its field, so the tables must keep to the ranges of the fields.
TimeCode Tc(int h, int m, int s, int ms)
{
    return TimeCode {
        static_cast<uint8_t>(h), static_cast<uint8_t>(m), static_cast<uint8_t>(s), static_cast<uint16_t>(ms)};
}

TEST(TextToTimeCode, CutsFieldsByPositionAndRefusesAFieldThatIsNoNumberOrOutOfRange)
{
    struct Case {
        const char* Text;
        std::optional<TimeCode> Expected;
    };
    // Hours are cut from columns 0-1, minutes from 3-4, seconds from 6-7 and up to three
    // characters of milliseconds from 9. The separators between them are not looked at, so
    // "00x01y02z500" passes, while "0:01:02,500" fails because its hours read "0:". Leading blanks
    // and a plus sign are accepted, a blank after the digits is not.
    const Case cases[] = {
        {"01:02:03,456", Tc(1, 2, 3, 456)},
        {"00:01:02,5", Tc(0, 1, 2, 5)},
        {"99:59:59,999", Tc(99, 59, 59, 999)},
        {"00:01:02,500 and more", Tc(0, 1, 2, 500)},
        {"00x01y02z500", Tc(0, 1, 2, 500)},
        {" 1: 2: 3,  4", Tc(1, 2, 3, 4)},
        {"+1:+1:09,+01", Tc(1, 1, 9, 1)},
        {"00:01:02", std::nullopt},
        {"0:01:02,500", std::nullopt},
        {"-1:-1:-1,-01", std::nullopt},
        {"100:00:00,000", std::nullopt},
        {"00:60:00,000", std::nullopt},
        {"00:00:60,000", std::nullopt},
        {"00:01:02,50 ", std::nullopt},
        {"00:0a:02,500", std::nullopt},
        {"+ :00:00,000", std::nullopt},
        {"", std::nullopt},
        {"\xff\xfe:\x01\x02", std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Text);
        EXPECT_EQ(TextToTimeCode(c.Text), c.Expected);
    }
}

// Document and messages of one read, made anew for each case so that no subtitle or message
// carries over.
struct Read {
    SubtitleDocument Document;
    test::LenientMessages Messages;
};

// For tests that look at the document and the messages but not at the returned counts.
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
        {"damaged number", good + "2x\r\n00:00:03,000 --> 00:00:04,000\r\nb\r\n\r\n" + good, 2,
            std::vector<std::string>(4, "Error in file at subtitle 2")},
        {"damaged time line", good + "2\r\nt\r\nc\r\n\r\n" + good, 2, {BadTimeLineText(6, "t")}},
        {"time out of range", "1\r\n-1:-1:-1,-01 --> 00:00:02,000\r\na\r\n\r\n" + good, 1,
            {BadTimeLineText(2, "-1:-1:-1,-01 --> 00:00:02,000")}},
        {"number beyond 32 bits", "2147483648\r\n00:00:01,000 --> 00:00:02,000\r\na\r\n\r\n", 1, {}},
        {"no text", "1\r\n00:00:01,000 --> 00:00:02,000\r\n\r\n", 1, {}},
        {"CR line ends", "1\r00:00:01,000 --> 00:00:02,000\ra\r\r2\r00:00:03,000 --> 00:00:04,000\rb\r\r", 2, {}},
        {"LF line ends", "1\n00:00:01,000 --> 00:00:02,000\na\n\n2\n00:00:03,000 --> 00:00:04,000\nb\n\n", 2, {}},
        {"byte-order mark", "\xEF\xBB\xBF" + good, 1, {}},
        {"binary", std::string("\x00\x01\xff\n\x1a\r\r\n", 8), 0,
            std::vector<std::string>(3, "Error in file at subtitle 1")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        Read read;
        const PelkinReadResult result = ReadPelkinRecords(read.Document, c.Bytes, read.Messages);
        EXPECT_EQ(read.Document.List.Count(), c.Count);
        EXPECT_EQ(result.Subtitles, c.Count);
        // Counts the messages, not the damaged records: one record with a bad number counts four
        // times, and an empty file counts once.
        EXPECT_EQ(result.FailedRecords, c.Messages.size());
        EXPECT_EQ(read.Messages.Texts(), c.Messages);
        // With Ok as the sole button the user is told of the error but not asked whether to go on.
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
    // The number is first taken modulo 65536 and then lowered by one, except that 0 stays 0: 65540
    // becomes 4 and gives 3, 65536 becomes 0 and gives 0, and -1 becomes 65535 and gives 65534.
    const Case cases[]
        = {{"1", 0}, {"0", 0}, {"100", 99}, {"65536", 0}, {"65537", 0}, {"65540", 3}, {"-1", 65534}, {" +12 ", 11}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.FirstNumber);
        Read read;
        // A value that no case expects, so an offset left unchanged by the reader would show.
        read.Document.Options.IndexOffset = 500;
        ReadInto(read, std::string(c.FirstNumber) + "\r\n00:00:01,000 --> 00:00:02,000\r\ntext\r\n\r\n");
        EXPECT_EQ(read.Document.Options.IndexOffset, c.IndexOffset);
    }
}

TEST(ReadPelkinRecords, LooksOnlyAtTheFirstNumberAndTrimsTheTextLines)
{
    Read read;
    // The second record ends at a line of blanks and a tab, which counts as empty once trimmed.
    // The words after the end time are ignored.
    ReadInto(read,
        "5\r\n00:00:01,000 --> 00:00:02,000   trailing words\r\n  \tpadded \t\r\nsecond\r\n\r\n"
        "9\r\n00:00:03,000 --> 00:00:04,000\r\nb\r\n \t \r\n"
        "2\r\n00:00:05,000 --> 00:00:06,000\r\nc\r\n\r\n");
    EXPECT_TRUE(read.Messages.Asked.empty());
    ASSERT_EQ(read.Document.List.Count(), 3u);
    EXPECT_EQ(read.Document.List.Entry(1), (Subtitle {Tc(0, 0, 1, 0), Tc(0, 0, 2, 0), {"padded", "second"}}));
    EXPECT_EQ(read.Document.List.Entry(2), (Subtitle {Tc(0, 0, 3, 0), Tc(0, 0, 4, 0), {"b"}}));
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
    // The last record has no empty line after it, so the end of the file must close it. Its 1000
    // short lines and one of a million characters make 1001.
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

// Each test gets a fresh folder and a new document.
class OpenPelkinFormatTest : public testing::Test {
protected:
    test::TempFolder folder;
    SubtitleDocument document;
};

TEST_F(OpenPelkinFormatTest, WrittenAndReadBackGivesTheSameSubtitlesOffsetAndBytes)
{
    // The offset is not stored by itself: it is written as a first number of 42 and worked out
    // again from that on reading.
    document.Options.IndexOffset = 41;
    AppendThreeSubtitles(document, true);
    // A copy taken before saving, so the comparison does not depend on what SaveAs does to the
    // document.
    const SubtitleList written = document.List;
    test::LenientMessages messages;
    auto saveDialog = test::AlwaysChoosing(folder / "first.plk");
    SaveAs(document, messages, saveDialog);

    SubtitleDocument reopened;
    // Opening must replace this folder, or the save dialog further down would start there.
    reopened.SaveFolder = "elsewhere";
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
    // "Save as" proposes the opened file, so that a plain Enter writes no new file elsewhere.
    EXPECT_EQ(saveAgain.Saved[0].StartFolder, folder.Path);
    EXPECT_EQ(saveAgain.Saved[0].ProposedName, "first.plk");
    // Writing, reading and writing again ends at the bytes of the stored sample, so nothing is
    // lost or added on the way.
    EXPECT_EQ(FileBytes(folder / "second.plk"), FileBytes(DocumentTestData("three-subtitles.plk")));
    EXPECT_TRUE(messages.Asked.empty());
}

TEST_F(OpenPelkinFormatTest, BlankLinesOfUnknownGlyphsAreNotWrittenSoThatEveryRecordReadsBack)
{
    // An unknown glyph given no text leaves spaces: a line of them would end its record, and the next line would
    // be read as a number.
    const std::vector<std::vector<std::string>> lines = {{"   ", "a  "}, {" ", "  "}, {"b \t"}};
    for (std::size_t i = 0; i < lines.size(); ++i)
        document.AppendSubtitle(lines[i], true, Tc(0, 0, int(i), 0), Tc(0, 0, int(i) + 1, 0));
    test::LenientMessages messages;
    auto saveDialog = test::AlwaysChoosing(folder / "blank.plk");
    SaveAs(document, messages, saveDialog);

    SubtitleDocument reopened;
    auto openDialog = test::AlwaysChoosing(folder / "blank.plk");
    const PelkinReadResult read = OpenPelkinFormat(reopened, messages, openDialog);
    EXPECT_TRUE(messages.Asked.empty());
    EXPECT_EQ(read.Subtitles, 3u);
    ASSERT_EQ(reopened.List.Count(), 3u);
    EXPECT_EQ(reopened.List.Entry(1).Lines, std::vector<std::string> {"a"});
    // The second subtitle is written without text lines. Its record stays, so the count and the
    // times of the others do not shift.
    EXPECT_TRUE(reopened.List.Entry(2).Lines.empty());
    EXPECT_EQ(reopened.List.Entry(3).Lines, std::vector<std::string> {"b"});
    EXPECT_EQ(reopened.List.Entry(2).Start, Tc(0, 0, 1, 0));
    // SubViewer shows a subtitle with no text as a blank screen, and writes no trailing blanks either.
    reopened.OutputFormat = SubtitleFormat::SubViewer;
    reopened.RebuildText();
    const std::vector<std::string>& text = reopened.TextLines();
    // Counted from the end, so that lines in front of the subtitles do not matter. Each subtitle
    // takes two lines here, and the one without text keeps an empty line.
    EXPECT_EQ(std::vector<std::string>(text.end() - 6, text.end()),
        (std::vector<std::string> {"[00:00:00]", "a", "[00:00:01]", "", "[00:00:02]", "b"}));
}

TEST_F(OpenPelkinFormatTest, ShowsTheFileInTheCurrentOutputFormat)
{
    // Set before opening: reading a .plk file must leave the chosen format alone and build the
    // text in it, so the result equals the .sub sample.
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
    // Answering No must end the command before a file dialog appears, with the text still marked
    // as not saved.
    test::LenientMessages no({MessageAnswer::No});
    auto dialogs = test::AlwaysChoosing(DocumentTestData("three-subtitles.plk"));
    OpenPelkinFormat(document, no, dialogs);
    EXPECT_EQ(no.Texts(), std::vector<std::string>({"Text not Saved !\rDo you really want to open an other file ?"}));
    EXPECT_EQ(no.Asked[0].Kind, MessageKind::Confirmation);
    EXPECT_TRUE(dialogs.Asked.empty());
    EXPECT_TRUE(document.TextNotSaved);

    test::LenientMessages yes;
    // The dialog returns no file. The subtitles stay, but the answer to the question has already
    // cleared the mark, so the next attempt goes on without asking.
    auto cancel = test::AlwaysChoosing(std::nullopt);
    OpenPelkinFormat(document, yes, cancel);
    EXPECT_EQ(document.List.Count(), 3u);
    EXPECT_FALSE(document.TextNotSaved);
    // A file that cannot be found leaves the old subtitles in place, unlike one that is too large,
    // which empties the list.
    auto missing = test::AlwaysChoosing(folder / "missing.plk");
    OpenPelkinFormat(document, yes, missing);
    EXPECT_EQ(document.List.Count(), 3u);
}

TEST_F(OpenPelkinFormatTest, SaysHowManyCharactersOfAUtf8FileWindows1252CannotHold)
{
    const std::filesystem::path file = folder / "utf8.plk";
    // The first accented letter exists in Windows-1252 as the byte E9. The other two characters do
    // not, and each counts once although they take two and three bytes in UTF-8.
    WriteBytes(file, "1\n00:00:01,000 --> 00:00:02,000\nCaf\xC3\xA9 \xC5\x90 \xE2\x86\x92\n");
    test::LenientMessages messages;
    auto dialogs = test::AlwaysChoosing(file);
    OpenPelkinFormat(document, messages, dialogs);
    EXPECT_EQ(document.List.Entry(1).Lines, std::vector<std::string> {"Caf\xE9 ? ?"});
    EXPECT_EQ(
        messages.Texts(), std::vector<std::string> {"2 characters that Windows-1252 does not have read as \"?\""});
    EXPECT_EQ(messages.Asked[0].Kind, MessageKind::Warning);
}

TEST_F(OpenPelkinFormatTest, AFileTooLargeIsRefusedAndLeavesAnEmptyListUnderItsName)
{
    AppendThreeSubtitles(document, true);
    // Cleared so that the question about unsaved text does not appear and the refusal is the one
    // message counted below.
    document.TextNotSaved = false;
    const std::filesystem::path huge = folder / "huge.plk";
    // The comma expression creates the empty file first, because resize_file needs an existing
    // one. It is then stretched to one byte over the limit without writing its contents.
    std::filesystem::resize_file((WriteBytes(huge, ""), huge), MaxPelkinFileBytes + 1);
    test::LenientMessages messages;
    auto dialogs = test::AlwaysChoosing(huge);
    OpenPelkinFormat(document, messages, dialogs);
    ASSERT_EQ(messages.Asked.size(), 1u);
    EXPECT_NE(messages.Asked[0].Text.find("too large"), std::string::npos);
    // The old subtitles are already gone when the file is refused, and the caption shows the new
    // name without its extension.
    EXPECT_EQ(document.List.Count(), 0u);
    EXPECT_TRUE(document.TextLines().empty());
    EXPECT_EQ(document.Caption(), "Subtitles - huge -");
}

} // namespace
} // namespace pelkin
