/*
 * Runs SaveAs with scripted dialogs and answers against a real temporary folder, then looks at
 * three things: the bytes on disk, the questions asked and the state of the document. After a
 * successful save the document has the new name and no longer counts as unsaved. After a cancel, a
 * No or a failed write, the name, the unsaved flag and a file already there must be as before. The
 * fixture starts with three shown subtitles that are not saved.
 */
#include "document/SaveAs.h"

#include "document/DocumentFixtures.h"
#include "document/OutputFormatCommands.h"
#include "document/PelkinFormatReader.h"
#include "document/ScriptedPorts.h"

#include <gtest/gtest.h>

#include <csignal>
#include <sys/resource.h>

namespace pelkin {
namespace {

class SaveAsTest : public testing::Test {
protected:
    void SetUp() override
    {
        // The document's name lies in another folder than SaveFolder, so a test can tell that the
        // dialog starts in SaveFolder and takes just the file name from the document.
        document.SaveFolder = folder.Path;
        document.SetDocumentName("/old/film.plk");
        AppendThreeSubtitles(document, true);
    }

    test::TempFolder folder;
    SubtitleDocument document;
    test::LenientMessages messages;
};

// What the program writes, it reads: a Pelkin file larger than the reader takes is refused and says why.
TEST_F(SaveAsTest, AFileTooLargeToBeReadAgainIsNotWritten)
{
    WriteFileAtomically(folder / "out.plk", "previous");
    SubtitleDocument large;
    // A block here is a number, a time line of 29 characters, "a" and an empty line, about 44
    // bytes with the line ends. 600,000 of them make some 26 million bytes, well over 16 MiB. They
    // go straight into the list, so the text is rendered once, by RebuildText.
    for (int i = 0; i < 600'000; ++i)
        large.List.Add(Subtitle {ZeroTimeCode, ZeroTimeCode, {"a"}});
    large.RebuildText();
    ASSERT_GT(DocumentFileBytes(large).size(), MaxPelkinFileBytes);
    auto dialogs = test::AlwaysChoosing(folder / "out.plk");
    test::LenientMessages yes {{}, MessageAnswer::Yes};
    EXPECT_EQ(SaveAs(large, yes, dialogs), SaveOutcome::Failed);
    ASSERT_EQ(yes.Asked.size(), 2u); // Replace?, then why not.
    EXPECT_NE(yes.Asked[1].Text.find("more than the 16 MiB"), std::string::npos) << yes.Asked[1].Text;
    EXPECT_EQ(FileBytes(folder / "out.plk"), "previous");
    // Assigning the format does not render anything; the stored lines stay Pelkin blocks until
    // RebuildText.
    large.OutputFormat = SubtitleFormat::SubViewer; // Not read again by the program: no limit.
    large.RebuildText();
    EXPECT_NO_THROW(WriteDocumentFile(large, folder / "out.sub"));
}

TEST_F(SaveAsTest, WritesTheShownLinesAndThenCountsAsSavedUnderTheNewName)
{
    auto dialogs = test::AlwaysChoosing(folder / "out.plk");
    SaveAs(document, messages, dialogs);

    ASSERT_EQ(dialogs.Asked.size(), 1u);
    EXPECT_EQ(dialogs.Asked[0].Filter, "Pelkin File (*.plk)|*.plk|Text File (*.txt)|*.txt|All|*.*");
    EXPECT_EQ(dialogs.Asked[0].DefaultExtension, "plk");
    EXPECT_EQ(dialogs.Asked[0].ProposedName, "film.plk");
    EXPECT_EQ(dialogs.Asked[0].StartFolder, folder.Path);
    EXPECT_TRUE(messages.Asked.empty());
    EXPECT_EQ(FileBytes(folder / "out.plk"), DocumentFileBytes(document));
    EXPECT_FALSE(document.TextNotSaved);
    EXPECT_EQ(document.DocumentName(), (folder / "out.plk").string());
    EXPECT_EQ(document.Caption(), "Subtitles - out -");
}

TEST_F(SaveAsTest, SubViewerWritesHeaderBlocksAndTailFromItsOwnDialog)
{
    // The title has to be there before the conversion, which renders the header from the options.
    document.Options.Title = "Film";
    ConvertToThisFormat(document, SubtitleFormat::SubViewer);
    // Closing the format dialog is what turns the proposed film.plk into film.sub.
    OutputFormatDialogClosed(document);
    auto dialogs = test::AlwaysChoosing(folder / "out.sub");
    SaveAs(document, messages, dialogs);

    EXPECT_EQ(dialogs.Asked[0].Filter, "SubViewer File (*.sub)|*.sub|Text File (*.txt)|*.txt|All|*.*");
    EXPECT_EQ(dialogs.Asked[0].DefaultExtension, "sub");
    EXPECT_EQ(dialogs.Asked[0].ProposedName, "film.sub");
    EXPECT_EQ(FileBytes(folder / "out.sub"), FileBytes(DocumentTestData("three-subtitles.sub")));
}

TEST_F(SaveAsTest, AnEmptyTextShowsNoDialogAndACancelWritesNothing)
{
    test::LenientMessages none;
    // The shown subtitles are not saved, so Clear asks first, and the text is empty afterwards
    // only if the unscripted answer lets it go on.
    document.Clear(none);
    auto dialogs = test::AlwaysChoosing(folder / "out.plk");
    SaveAs(document, messages, dialogs);
    EXPECT_TRUE(dialogs.Asked.empty());

    AppendThreeSubtitles(document, true);
    auto cancel = test::AlwaysChoosing(std::nullopt);
    SaveAs(document, messages, cancel);
    EXPECT_EQ(cancel.Asked.size(), 1u);
    EXPECT_TRUE(std::filesystem::is_empty(folder.Path));
    EXPECT_TRUE(document.TextNotSaved);
}

TEST_F(SaveAsTest, AnExistingFileIsReplacedOnlyAfterYes)
{
    WriteBytes(folder / "out.plk", "old");
    auto dialogs = test::AlwaysChoosing(folder / "out.plk");
    test::LenientMessages no({MessageAnswer::No});
    SaveAs(document, no, dialogs);
    EXPECT_EQ(no.Asked,
        std::vector<test::AskedMessage>(
            {{MessageKind::Warning, MessageButtons::YesNo, "File out.plk already exist ! Replace file ?"}}));
    EXPECT_EQ(FileBytes(folder / "out.plk"), "old");
    EXPECT_TRUE(document.TextNotSaved);
    EXPECT_EQ(document.DocumentName(), "/old/film.plk");

    // The No left the file in place, so this second save meets the same question and now goes
    // through.
    SaveAs(document, messages, dialogs);
    EXPECT_EQ(FileBytes(folder / "out.plk"), DocumentFileBytes(document));
    EXPECT_FALSE(document.TextNotSaved);
}

// Files of the process may grow to limit bytes only, as on a full disk.
class FileSizeLimit {
public:
    explicit FileSizeLimit(rlim_t limit)
    {
        // The old limits are read first, as the destructor has to put them back.
        getrlimit(RLIMIT_FSIZE, &saved_);
        // Only the soft limit goes down. A process without privileges cannot raise a hard limit
        // again, so lowering that one would make the change permanent.
        const rlimit lowered {limit, saved_.rlim_max};
        setrlimit(RLIMIT_FSIZE, &lowered);
        // By default SIGXFSZ ends the process. When it is ignored, the write that passes the limit
        // fails with EFBIG instead, which the code under test can report.
        previousHandler_ = std::signal(SIGXFSZ, SIG_IGN);
    }
    ~FileSizeLimit()
    {
        // The limit goes back before the signal handler, so at no point does the default action
        // meet the lowered limit.
        setrlimit(RLIMIT_FSIZE, &saved_);
        std::signal(SIGXFSZ, previousHandler_);
    }
    // A copy would restore the limit and the handler a second time, perhaps while another object
    // still needs them lowered.
    FileSizeLimit(const FileSizeLimit&) = delete;
    FileSizeLimit& operator=(const FileSizeLimit&) = delete;

private:
    rlimit saved_ {};
    void (*previousHandler_)(int) = nullptr;
};

TEST_F(SaveAsTest, AFailedWriteKeepsTheOldFileAndTheDocumentStateAndTellsWhy)
{
    const std::string old = "1\r\n00:00:01,000 --> 00:00:02,000\r\nold\r\n\r\n";
    WriteBytes(folder / "out.plk", old);
    // The text lines alone come to 200 * 41 = 8,200 bytes, twice the limit of 4096.
    for (int k = 0; k < 200; ++k)
        document.AppendSubtitle({"a line long enough to pass the limit soon"}, true, ZeroTimeCode, ZeroTimeCode);
    auto full = test::AlwaysChoosing(folder / "out.plk");
    {
        // The limit holds for the whole process, so the inner scope ends it before anything else,
        // such as a test report, is written.
        const FileSizeLimit limit(4096);
        SaveAs(document, messages, full);
    }
    EXPECT_EQ(FileBytes(folder / "out.plk"), old);
    ASSERT_EQ(messages.Asked.size(), 2u); // Replace?, then the failure.
    EXPECT_EQ(messages.Asked[1].Buttons, MessageButtons::Ok);
    EXPECT_NE(messages.Asked[1].Text.find("File too large"), std::string::npos) << messages.Asked[1].Text;

    auto missingFolder = test::AlwaysChoosing(folder / "missing" / "out.plk");
    SaveAs(document, messages, missingFolder);
    // The same messages object goes on counting. The target does not exist this time, so no
    // question about replacing comes first and the failure is the third message.
    ASSERT_EQ(messages.Asked.size(), 3u);
    EXPECT_NE(messages.Asked[2].Text.find("No such file or directory"), std::string::npos);

    EXPECT_TRUE(document.TextNotSaved);
    EXPECT_EQ(document.DocumentName(), "/old/film.plk");
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder.Path), {}), 1); // No temporary left.
}

} // namespace
} // namespace pelkin
