/*
 * Follows a document through appending, removing, rebuilding, converting and clearing, with a
 * recording view that counts rows from the notifications alone. The document keeps a list of
 * subtitles and, apart from it, the lines rendered from that list. A change to the list or the
 * options reaches the lines when a block is shown again or the text is rebuilt. The tests compare
 * both, together with the view's rows, the unsaved flag, the caption and the proposed file name.
 */
#include "document/SubtitleDocument.h"

#include "document/DocumentTexts.h"
#include "document/OutputFormatCommands.h"
#include "document/SaveAs.h"
#include "document/ScriptedPorts.h"
#include "document/SubViewerWriter.h"

#include <gtest/gtest.h>

namespace pelkin {
namespace {

TimeCode Ms(int64_t ms)
{
    return MsToTimeCode(ms);
}

// A document with two shown subtitles and a view that follows it.
class SubtitleDocumentTest : public testing::Test {
protected:
    void SetUp() override
    {
        // The view needs its line store before it is attached, because attaching sends a reset and
        // the view then takes its row count from that store.
        view.Document = &document.TextLines();
        document.AttachView(&view);
        document.AppendSubtitle({"one"}, true, Ms(1200), Ms(3700));
        document.AppendSubtitle({"two", "lines"}, true, Ms(5000), Ms(6000));
    }

    SubtitleDocument document;
    RecordingView view;
};

TEST(SubtitleDocument, StartsAsNewFileInThePelkinFormat)
{
    const SubtitleDocument document;
    EXPECT_EQ(document.DocumentName(), "New File");
    EXPECT_EQ(document.Caption(), "Subtitles - New File -");
    EXPECT_EQ(document.ProposedSaveName(), "New File.plk");
    EXPECT_EQ(document.IndexLabel(), "0");
    EXPECT_FALSE(document.TextNotSaved);
    EXPECT_EQ(document.OutputFormat, SubtitleFormat::Pelkin);
    EXPECT_EQ(document.Options.Source, "Subtitles captured by Pelkin");
}

TEST_F(SubtitleDocumentTest, ShowingABlockAppendsItsRowsSelectsTheLastAndNumbersTheLabelWithoutOffset)
{
    // Four lines for "one" and five for "two", "lines": each block has a number, a time line and
    // an empty line around its text.
    EXPECT_EQ(view.Rows, 9u);
    EXPECT_EQ(view.Appends, 2);
    EXPECT_EQ(view.Selections, 2);
    EXPECT_EQ(view.IndexLabel, "2");
    EXPECT_TRUE(document.TextNotSaved);

    document.Options.IndexOffset = 40;
    view.IsVisible = false;
    document.AppendSubtitle({"three"}, true, Ms(7000), Ms(8000));
    // Index 9 is the first line of the third block: 3 + 40 = 43. The label shows the plain 3.
    EXPECT_EQ(document.TextLines()[9], "43");
    EXPECT_EQ(view.IndexLabel, "3");
    EXPECT_EQ(view.Selections, 2); // A hidden window gets no selection.
}

TEST_F(SubtitleDocumentTest, AppendingNoLinesOrWithoutShowingChangesNoText)
{
    // SetUp left the flag set, so it is cleared here to see whether an append sets it again.
    document.TextNotSaved = false;
    const std::vector<std::string> before = document.TextLines();
    // A subtitle without lines does not even enter the list, while a hidden one enters the list
    // and leaves the text, the flag and the view alone.
    document.AppendSubtitle({}, true, Ms(7000), Ms(8000));
    EXPECT_EQ(document.List.Count(), 2u);
    document.AppendSubtitle({"hidden"}, false, Ms(7000), Ms(8000));
    EXPECT_EQ(document.List.Count(), 3u);
    EXPECT_EQ(document.TextLines(), before);
    EXPECT_FALSE(document.TextNotSaved);
    EXPECT_EQ(view.Appends, 2);
}

TEST_F(SubtitleDocumentTest, RemovingTheLastBlockAndShowingItAgainGivesTheSameTextInBothFormats)
{
    for (const SubtitleFormat format : {SubtitleFormat::Pelkin, SubtitleFormat::SubViewer}) {
        SCOPED_TRACE(static_cast<int>(format));
        ConvertToThisFormat(document, format);
        const std::vector<std::string> before = document.TextLines();
        document.RemoveLastSubtitleBlock();
        // In Pelkin the block is number, time line, "two", "lines" and an empty line. In SubViewer
        // it is the end of the first subtitle, an empty line, the start and the joined text, as
        // the gap from 3700 to 5000 ms belongs to the second block.
        EXPECT_EQ(document.TextLines().size(), before.size() - (format == SubtitleFormat::Pelkin ? 5 : 4));
        EXPECT_EQ(view.Rows, document.TextLines().size());
        // Removing the block took its lines and left the entry in the list, so it can be rendered
        // again from there.
        document.ShowSubtitle(document.List.Count());
        EXPECT_EQ(document.TextLines(), before);
        EXPECT_EQ(view.Rows, before.size());
    }
}

TEST_F(SubtitleDocumentTest, ANewEndOfTheLastSubtitleShowsOnlyInThePelkinTimeLine)
{
    const auto closeLastEnd = [&] {
        document.RemoveLastSubtitleBlock();
        // The entry changes between removing and showing, since the stored lines do not follow the
        // list by themselves.
        document.List.Entry(2).End = Ms(6500);
        document.ShowSubtitle(2);
    };
    closeLastEnd();
    // The first block takes indexes 0 to 3 and the second one's number is at 4, so its time line
    // is at 5.
    EXPECT_EQ(document.TextLines()[5], "00:00:05,000 --> 00:00:06,500");

    ConvertToThisFormat(document, SubtitleFormat::SubViewer);
    const std::vector<std::string> before = document.TextLines();
    closeLastEnd();
    // SubViewer writes an end in the block that follows, and the last subtitle has none, so the
    // new end leaves no trace.
    EXPECT_EQ(document.TextLines(), before);
}

TEST(SubtitleDocument, RemovingTheLastBlockTakesTheLinesItWasShownWith)
{
    // Rounded, 4600 and 4999 ms both give 5 s: no gap. Cut, the end lies before the start: a gap.
    SubtitleDocument document;
    ConvertToThisFormat(document, SubtitleFormat::SubViewer);
    document.AppendSubtitle({"x"}, true, Ms(1000), Ms(4600));
    document.AppendSubtitle({"y"}, true, Ms(4999), ZeroTimeCode);
    document.Options.RoundTimeCode = false;
    // The block was shown as two lines, "[00:00:05]" and "y". Rendered with the option now off it
    // would have four, and removing four would take the first subtitle's lines as well.
    document.RemoveLastSubtitleBlock();
    document.ShowSubtitle(2);
    // Skips the twelve header lines; nothing follows the last block, as the closing line of the
    // file is not among the stored lines.
    const std::vector<std::string> blocks(document.TextLines().begin() + 12, document.TextLines().end());
    EXPECT_EQ(blocks, std::vector<std::string>({"[00:00:01]", "x", "[00:00:04]", "", "[00:00:04]", "y"}));
}

TEST_F(SubtitleDocumentTest, RebuildingResetsTheViewOnceAndMarksANonEmptyListNotSaved)
{
    document.TextNotSaved = false;
    document.Options.IndexOffset = 9;
    document.RebuildText();
    // The offset reaches all the blocks in a rebuild: 1 + 9 = 10 at index 0 and 2 + 9 = 11 at
    // index 4, after the four lines of the first block.
    EXPECT_EQ(document.TextLines()[0], "10");
    EXPECT_EQ(document.TextLines()[4], "11");
    EXPECT_TRUE(document.TextNotSaved);
    EXPECT_EQ(view.Resets, 2); // One when attached.
    EXPECT_EQ(view.Rows, 9u);
    EXPECT_EQ(view.IndexLabel, "2");
}

TEST(SubtitleDocument, RebuildingAnEmptySubViewerListLeavesTheHeaderAndTheFlag)
{
    SubtitleDocument document;
    RecordingView view;
    document.AttachView(&view);
    // A marker set after attaching, so that it survives only if the conversion of an empty list
    // sends no new label.
    view.IndexLabel = "unchanged";
    ConvertToThisFormat(document, SubtitleFormat::SubViewer);
    EXPECT_EQ(document.TextLines().size(), 12u);
    EXPECT_FALSE(document.TextNotSaved);
    EXPECT_EQ(view.IndexLabel, "unchanged");
    EXPECT_EQ(view.Selections, 0);
}

TEST_F(SubtitleDocumentTest, ClearAsksOnlyWhenNotSavedAndNoKeepsEverything)
{
    test::LenientMessages no({MessageAnswer::No});
    document.SetDocumentName("/films/a.plk");
    const std::vector<std::string> before = document.TextLines();
    EXPECT_FALSE(document.Clear(no));
    EXPECT_EQ(no.Asked,
        std::vector<test::AskedMessage>({{MessageKind::Confirmation, MessageButtons::YesNo,
            "Text not Saved !\rDo you really want to clear all text ?"}}));
    EXPECT_EQ(document.TextLines(), before);
    EXPECT_EQ(document.List.Count(), 2u);
    EXPECT_EQ(document.DocumentName(), "/films/a.plk");
    EXPECT_TRUE(document.TextNotSaved);

    document.TextNotSaved = false;
    // The format changes without a conversion, so the stored lines are still Pelkin ones; Clear
    // has to go by the format now set and leave a SubViewer header.
    document.OutputFormat = SubtitleFormat::SubViewer;
    test::LenientMessages none;
    EXPECT_TRUE(document.Clear(none));
    // Nothing was unsaved, so Clear went ahead without a question.
    EXPECT_TRUE(none.Asked.empty());
    EXPECT_EQ(document.List.Count(), 0u);
    EXPECT_EQ(view.Caption, "Subtitles - New File -");
    EXPECT_EQ(view.IndexLabel, "0");
    EXPECT_EQ(document.ProposedSaveName(), "New File.sub");
    // A SubViewer text keeps its header, so that what is saved after the Clear is a whole file.
    const std::vector<std::string> header = RenderSubViewerHeader(document.Options);
    EXPECT_EQ(document.TextLines(), header);
    EXPECT_EQ(view.Rows, header.size());
    document.AppendSubtitle({"after"}, true, ZeroTimeCode, ZeroTimeCode);
    // The closing line is added when the bytes are made, so it follows the new block here although
    // the stored lines do not have it.
    const std::string bytes = DocumentFileBytes(document);
    EXPECT_TRUE(bytes.starts_with("[TITLE]\r\n")) << bytes;
    EXPECT_TRUE(bytes.ends_with("******** End Script ********\r\n")) << bytes;

    document.OutputFormat = SubtitleFormat::Pelkin;
    // The append above set the unsaved flag again, so this Clear does ask, and the unscripted
    // answer lets it go on.
    EXPECT_TRUE(document.Clear(none));
    EXPECT_TRUE(document.TextLines().empty());
    EXPECT_EQ(view.Rows, 0u);
}

TEST(SubtitleDocument, TheBaseNameIsTheFileNameLessItsLastExtension)
{
    struct Case {
        const char* Name;
        const char* Caption;
        const char* Proposed;
    };
    // A dot in a folder's name is no extension, and of "a.b.plk" only ".plk" goes. The name ".plk"
    // counts as all extension, so its base is empty; std::filesystem's stem() would keep ".plk"
    // instead. In the last case the two bytes C3 A9 of the file name become the single byte E9.
    const Case cases[] = {
        {"/x.y/film", "Subtitles - film -", "film.plk"},
        {"/t/a.b.plk", "Subtitles - a.b -", "a.b.plk"},
        {"/t/film.sub", "Subtitles - film -", "film.plk"},
        {"film", "Subtitles - film -", "film.plk"},
        {"/t/.plk", "Subtitles -  -", ".plk"},
        {"New File", "Subtitles - New File -", "New File.plk"},
        // A file name is the system's UTF-8; the caption and the proposed name are texts of the program.
        {"/t/\xC3\xA9t\xC3\xA9.plk", "Subtitles - \xE9t\xE9 -", "\xE9t\xE9.plk"},
    };
    SubtitleDocument document;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        document.SetDocumentName(c.Name);
        EXPECT_EQ(document.DocumentName(), c.Name);
        EXPECT_EQ(document.Caption(), c.Caption);
        EXPECT_EQ(document.ProposedSaveName(), c.Proposed);
    }
}

TEST(SubtitleDocument, ClosingTheOutputFormatWindowProposesTheExtensionOfTheFormatInForce)
{
    SubtitleDocument document;
    document.SetDocumentName("/t/film.plk");
    ConvertToThisFormat(document, SubtitleFormat::SubViewer);
    OutputFormatDialogClosed(document);
    EXPECT_EQ(document.ProposedSaveName(), "film.sub");
    // Only the proposal follows the format; the document keeps the name it was opened or saved
    // under until the next save.
    EXPECT_EQ(document.DocumentName(), "/t/film.plk");
}

} // namespace
} // namespace pelkin
