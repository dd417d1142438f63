// pelkin-cli matrix on a matrix file made byte by byte: the editor's list, a glyph drawn, and changes saved.
#include "CliRunner.h"
#include "matrix/MatrixFile.h"

#include <gtest/gtest.h>

namespace pelkin {
namespace {

using test::RunPelkinCli;

// Runs pelkin-cli matrix on two-chars.sum, a matrix of two entries, and checks what it lists,
// draws and saves. For changes the file is copied to a TempFolder, and a separate list command
// reads it back, so an edit counts once it has reached the disk. The drawing test also sets a flag
// through ReadMatrixFile and WriteMatrixFile, and the last test checks that bad arguments leave
// the bytes alone.
struct MatrixCase {
    std::vector<std::string> Changes; // Run one after the other before the list.
    const char* Listed;
};

TEST(MatrixCommand, ListsTheEntriesAfterEachChange)
{
    // A text is cut to 20 characters, not bytes: é, a space and 21 digits make 23, of which é, the
    // space and 18 digits stay. Deleting entry 1 moves entry 2 up to index 1. A new description
    // does not show in the list.
    const MatrixCase cases[] = {
        {{}, "\"ab\"    1\n\"ABCDEFGHIJKLMNOPQRST\"    2\n"},
        {{"rename 1 'é 123456789012345678901'"}, "\"é 123456789012345678\"    1\n\"ABCDEFGHIJKLMNOPQRST\"    2\n"},
        {{"delete 1"}, "\"ABCDEFGHIJKLMNOPQRST\"    1\n"},
        {{"delete 2", "rename 1 ''"}, "\"\"    1\n"},
        {{"describe 'new words'"}, "\"ab\"    1\n\"ABCDEFGHIJKLMNOPQRST\"    2\n"},
    };
    for (const MatrixCase& c : cases) {
        SCOPED_TRACE(c.Listed);
        test::TempFolder folder;
        std::filesystem::copy_file(std::filesystem::path(PELKIN_TEST_DATA) / "matrix/two-chars.sum", folder / "m.sum");
        for (const std::string& change : c.Changes) {
            const test::CliOutcome changed = RunPelkinCli(folder, "matrix m.sum " + change);
            EXPECT_EQ(changed.Status, 0) << changed.Err;
            EXPECT_EQ(changed.Out + changed.Err, "");
        }
        const test::CliOutcome listed = RunPelkinCli(folder, "matrix m.sum list");
        EXPECT_EQ(listed.Status, 0) << listed.Err;
        EXPECT_EQ(listed.Out, c.Listed);
    }
}

TEST(MatrixCommand, DrawsAGlyphWithTwoRowsPerLine)
{
    test::TempFolder folder;
    const test::CliOutcome shown = RunPelkinCli(
        folder, "matrix " + test::Quoted(std::filesystem::path(PELKIN_TEST_DATA) / "matrix/two-chars.sum") + " show 1");
    EXPECT_EQ(shown.Status, 0) << shown.Err;
    // The three rows take two lines. The upper half block stands for a pixel in the upper row of
    // its pair: row 1 has the left pixel, row 2 none, and row 3 the right one, with no row below
    // it.
    EXPECT_EQ(shown.Out,
        "index 1, text \"ab\", top 3, width 2, height 3\n"
        "+--+\n"
        "|\u2580 |\n"
        "| \u2580|\n"
        "+--+\n");

    CharMatrix italic = ReadMatrixFile(std::filesystem::path(PELKIN_TEST_DATA) / "matrix/two-chars.sum");
    italic.CharAt(1).Italic = true;
    WriteMatrixFile(italic, folder / "italic.sum");
    const test::CliOutcome marked = RunPelkinCli(folder, "matrix italic.sum show 1");
    EXPECT_TRUE(marked.Out.starts_with("index 1, text \"ab\", top 3, width 2, height 3, italic\n")) << marked.Out;
}

TEST(MatrixCommand, LeavesTheFileAsItWasOnABadArgument)
{
    test::TempFolder folder;
    std::filesystem::copy_file(std::filesystem::path(PELKIN_TEST_DATA) / "matrix/two-chars.sum", folder / "m.sum");
    const std::string before = test::FileText(folder / "m.sum");
    // Indexes run from 1 to 2 here, so 3 and 0 fall just outside; the others lack a text, name an
    // unknown operation or name none.
    for (const char* arguments : {"matrix m.sum delete 3", "matrix m.sum rename 0 x", "matrix m.sum rename 1",
             "matrix m.sum frobnicate", "matrix m.sum"}) {
        SCOPED_TRACE(arguments);
        const test::CliOutcome outcome = RunPelkinCli(folder, arguments);
        EXPECT_EQ(outcome.Status, 2);
        EXPECT_EQ(std::count(outcome.Err.begin(), outcome.Err.end(), '\n'), 1) << outcome.Err;
        EXPECT_EQ(test::FileText(folder / "m.sum"), before);
    }
}

} // namespace
} // namespace pelkin
