// Ripping without sitting by it: the unknown glyphs gathered into a folder that other programs read, named in its
// table and taught, or asked once each at the end; and the review page. Each way must teach what answering at
// every prompt teaches, and give the same text.
#include "CliRunner.h"
#include "PromptTeacher.h"
#include "core/TsvFile.h"
#include "matrix/MatrixFile.h"

#include <map>
#include <sstream>

#include <gtest/gtest.h>

namespace pelkin {
namespace {

using test::Quoted;
using test::RunPelkinCli;
using test::SamplePath;
using test::SampleSettings;
using test::SampleVob;

// The matrix and the text of a run taught at every prompt, made once for the tests that compare with it.
struct PromptTaught {
    // The bytes of the saved matrix file, so a comparison also holds the order and the form in
    // which the glyphs are stored, not just their texts.
    std::string Matrix;
    std::string Text;
    // What the prompts printed: counted for the number of questions, and shown when the taught
    // matrix comes out empty.
    std::string Transcript;
};

// The first call does the whole rip and the teaching; later calls in the same process get a
// reference to the same object, which lives until the program ends. The tests must only read it,
// as a change would reach the tests that follow.
const PromptTaught& TaughtAtEveryPrompt()
{
    // A local static filled by a lambda: the initialisation runs once, even if two threads arrive
    // together.
    static const PromptTaught taught = [] {
        test::TempFolder folder;
        PromptTaught t;
        test::TeachThroughThePrompt(folder, "rip " + SampleVob + " --matrix m.sum" + SampleSettings + " -o out.plk",
            "title1/truth-en.tsv", t.Transcript);
        // Both files are copied into strings here because the folder is local to the lambda;
        // nothing that is returned depends on it.
        t.Matrix = test::FileText(folder / "m.sum");
        t.Text = test::FileText(folder / "out.plk");
        return t;
    }();
    return taught;
}

// Counts the places where the text occurs, overlaps included, since the search goes on one
// character after each hit: "aa" is found twice in "aaa". The second argument must not be empty,
// or each position would count as a hit.
std::size_t Count(const std::string& text, const std::string& what)
{
    std::size_t count = 0;
    for (std::size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1))
        ++count;
    return count;
}

// Reads the two folders with other programs (tests/cli/read-rip-folders.py) and gives the line it prints.
std::string ReadBack(const test::TempFolder& folder, const std::string& unknowns, const std::string& review)
{
    // The script folder is a string literal that the preprocessor pastes between single quotes, so
    // a space in it does not split the argument. The error stream follows the output into
    // read.txt, so an exception in the script shows up in the failed comparison.
    const std::string command = "python3 '" PELKIN_TEST_SCRIPTS "/read-rip-folders.py' " + Quoted(folder / unknowns)
        + " " + Quoted(folder / review) + " >" + Quoted(folder / "read.txt") + " 2>&1";
    // A status other than 0 adds a mark to the text, so a script that prints the right line and
    // then fails still does not compare equal.
    const int status = std::system(command.c_str());
    return test::FileText(folder / "read.txt") + (status == 0 ? "" : "(failed)");
}

TEST(RipUnknowns, GathersTheUnknownGlyphsIntoAFolderThatOtherProgramsRead)
{
    // Three rips share this folder: one that gathers, one without any folder for unknown glyphs,
    // and one with a matrix that knows the title. Each writes its own output file, so the texts
    // can be compared afterwards.
    test::TempFolder folder;
    const test::CliOutcome gathered = RunPelkinCli(
        folder, "rip " + SampleVob + " --matrix new.sum" + SampleSettings + " --unknowns u --review r/ -o out.plk");
    EXPECT_EQ(gathered.Status, 0) << gathered.Err;
    // The space before the number matters: without it 168 or 268 would match as well.
    EXPECT_NE(gathered.Err.find(" 68 unknown glyphs given no text"), std::string::npos) << gathered.Err;
    EXPECT_NE(gathered.Err.find("unknown glyphs written to u/unknowns.tsv\n"), std::string::npos) << gathered.Err;
    EXPECT_FALSE(std::filesystem::exists(folder / "new.sum")) << "nothing taught, nothing saved";
    // Every subpicture has glyphs unknown to a new matrix.
    EXPECT_EQ(ReadBack(folder, "u", "r"), "classes 68 occurrences 531 subpictures 18 flagged 18\n");
    // Gathering changes nothing in the text: an unknown glyph gets no text, as without a folder.
    EXPECT_EQ(
        RunPelkinCli(folder, "rip " + SampleVob + " --matrix new.sum" + SampleSettings + " -o plain.plk").Status, 0);
    EXPECT_EQ(test::FileText(folder / "out.plk"), test::FileText(folder / "plain.plk"));

    // With the bundled matrix nothing is unknown, and nothing is flagged.
    const test::CliOutcome known = RunPelkinCli(folder,
        "rip " + SampleVob + " --matrix " + Quoted(SamplePath("title1/title1-en.sum")) + SampleSettings
            + " --unknowns u2 --review r2 -o known.plk");
    EXPECT_EQ(known.Status, 0) << known.Err;
    // The folders are written even when there is nothing to put in them: the script still finds a
    // table of 0 classes, and all 18 subpictures remain listed.
    EXPECT_EQ(ReadBack(folder, "u2", "r2"), "classes 0 occurrences 0 subpictures 18 flagged 0\n");
}

TEST(AskAtEnd, AsksEachShapeOnceAndTeachesAndWritesWhatEveryPromptWould)
{
    // Both runs are answered from the same truth file, so a difference in matrix or text can come
    // only from the moment of asking.
    const PromptTaught& everyPrompt = TaughtAtEveryPrompt();
    // Stops here if the reference run gave no matrix, since comparing with an empty one would tell
    // nothing about asking at the end.
    ASSERT_FALSE(everyPrompt.Matrix.empty()) << everyPrompt.Transcript;
    test::TempFolder folder;
    std::string transcript;
    const int status = test::TeachThroughThePrompt(folder,
        "rip " + SampleVob + " --matrix m.sum --ask-at-end" + SampleSettings + " -o out.plk", "title1/truth-en.tsv",
        transcript);
    EXPECT_EQ(status, 0) << transcript;
    const std::size_t questions = Count(transcript, "pelkin> character: ");
    // Asking late must not ask more often: a shape met again while ripping is still one question.
    EXPECT_EQ(questions, Count(everyPrompt.Transcript, "pelkin> character: "));
    // Position 0 means that the first question opens the transcript. Its total is built from the
    // number of prompts counted above, so the announced total and the questions really asked have
    // to agree.
    EXPECT_EQ(transcript.find("Unknown characters 1 of " + std::to_string(questions) + ": "), 0u) << transcript;
    EXPECT_NE(transcript.find(std::to_string(questions) + " glyphs taught at the end\n"), std::string::npos);
    EXPECT_NE(transcript.find("0 unknown glyphs given no text"), std::string::npos) << transcript;
    // Compared inside EXPECT_TRUE, so a mismatch reports a plain false and does not print both
    // matrix files.
    EXPECT_TRUE(test::FileText(folder / "m.sum") == everyPrompt.Matrix);
    EXPECT_EQ(test::FileText(folder / "out.plk"), everyPrompt.Text);
}

// The lines of a table, each split into its fields.
std::vector<std::vector<std::string>> TableOf(const std::filesystem::path& file)
{
    // Row 0 is the header when the table has one; callers skip it or count it themselves. An empty
    // file gives no rows.
    std::vector<std::vector<std::string>> rows;
    std::istringstream lines(test::FileText(file));
    // getline takes off the line feed only, and a last line without one still counts as a row.
    for (std::string line; std::getline(lines, line);)
        rows.push_back(TsvFields(line));
    return rows;
}

// Fills in the text column as a person reading the truth would: a new matrix knows no glyph, so every box of a
// line is an occurrence, and the occurrences give each line's boxes and each subpicture's lines.
void NameFromTheTruth(const std::filesystem::path& folder)
{
    const std::vector<test::TruthSubtitle> truth = test::ReadTruth(SamplePath("title1/truth-en.tsv").string());
    // Keyed by subpicture and line, both counted from 1: the number of boxes seen in that line.
    std::map<std::pair<int, int>, int> boxes;
    // Keyed by subpicture: the highest line number seen, which is its number of lines.
    std::map<int, int> lines;
    for (const std::vector<std::string>& o : TableOf(folder / "occurrences.tsv")) {
        if (o[0] == "class")
            continue;
        ++boxes[{std::stoi(o[1]), std::stoi(o[3])}];
        lines[std::stoi(o[1])] = std::max(lines[std::stoi(o[1])], std::stoi(o[3]));
    }
    std::string table;
    // Each row is a copy, because its last field is changed before it is written out again; the
    // header passes through unchanged.
    for (std::vector<std::string> row : TableOf(folder / "unknowns.tsv")) {
        if (row[0] != "class") {
            // These columns place one occurrence of the class: subpicture, line, and box within
            // the line. They count from 1, hence the - 1 at each vector index below.
            const int sub = std::stoi(row[2]), line = std::stoi(row[4]), box = std::stoi(row[5]);
            // ASSERT_EQ leaves this function at once, which is why it returns void; the table on
            // disk then stays as the rip wrote it.
            ASSERT_EQ(lines[sub], static_cast<int>(truth[sub - 1].Lines.size()));
            // The truth is UTF-8, but it is split into boxes as Windows-1252, where each character
            // is one byte. The chosen text is turned back into UTF-8 for the table.
            const std::vector<std::string> texts
                = test::BoxTexts(Utf8ToWindows1252(truth[sub - 1].Lines[line - 1]), {}, false);
            // The picture and the truth must split the line into the same number of boxes,
            // otherwise box - 1 would pick a neighbour's text or run past the end. The extra
            // parentheses keep the macro from reading the comma inside the braces as a separator
            // of its arguments.
            ASSERT_EQ((boxes[{sub, line}]), static_cast<int>(texts.size()));
            const std::string text = Windows1252ToUtf8(texts[box - 1]);
            // A box with no text of its own is written as :none, because an empty cell would leave
            // the class unknown. A text that begins with a colon gets a second one, so ":" becomes
            // "::" and is not taken for a command.
            row.back() = text.empty() ? ":none" : text.starts_with(':') ? ":" + text : text;
        }
        table += TsvRow(row);
    }
    test::WriteText(folder / "unknowns.tsv", table);
}

TEST(TeachCommand, TeachesTheNamedClassesAsEveryPromptWouldAndTheNextRipKnowsThem)
{
    const PromptTaught& everyPrompt = TaughtAtEveryPrompt();
    test::TempFolder folder;
    // This rip only gathers: it saves no m.sum, so the teach command below starts from a new
    // matrix.
    ASSERT_EQ(RunPelkinCli(folder, "rip " + SampleVob + " --matrix m.sum" + SampleSettings + " --unknowns u -o out.plk")
                  .Status,
        0);
    NameFromTheTruth(folder / "u");
    const test::CliOutcome taught = RunPelkinCli(folder, "teach --matrix m.sum u/unknowns.tsv");
    EXPECT_EQ(taught.Status, 0) << taught.Err;
    // The whole error output is compared, so a warning or an extra line would fail the test too.
    EXPECT_EQ(taught.Err,
        "pelkin-cli teach: 68 added, 0 already in the matrix, 0 left unknown\n"
        "pelkin-cli teach: matrix of 68 glyphs saved to m.sum\n");
    // Equal bytes also mean that the classes are learned in the order in which the prompts asked
    // for them.
    EXPECT_TRUE(test::FileText(folder / "m.sum") == everyPrompt.Matrix);
    // Teaching the same table twice must do no harm: all 68 shapes are found in the matrix, and
    // the line about saving is absent.
    const test::CliOutcome again = RunPelkinCli(folder, "teach --matrix m.sum u/unknowns.tsv");
    EXPECT_EQ(again.Err, "pelkin-cli teach: 0 added, 68 already in the matrix, 0 left unknown\n");
    const test::CliOutcome ripped
        = RunPelkinCli(folder, "rip " + SampleVob + " --matrix m.sum" + SampleSettings + " --unknowns u2 -o out.plk");
    EXPECT_NE(ripped.Err.find(" 0 unknown glyphs given no text"), std::string::npos) << ripped.Err;
    // The second rip has overwritten out.plk, so this is the text made with the taught matrix, not
    // the one from gathering.
    EXPECT_EQ(test::FileText(folder / "out.plk"), everyPrompt.Text);
    EXPECT_EQ(TableOf(folder / "u2/unknowns.tsv").size(), 1u) << "the header only";
}

TEST(TeachCommand, ReadsTheTextColumnAsAPersonOrASpreadsheetWritesIt)
{
    test::TempFolder folder;
    ASSERT_EQ(RunPelkinCli(folder, "rip " + SampleVob + " --matrix m.sum" + SampleSettings + " --unknowns u -o out.plk")
                  .Status,
        0);
    std::vector<std::vector<std::string>> rows = TableOf(folder / "u/unknowns.tsv");
    struct Cell {
        const char* Written;
        const char* Text; // Nothing: left unknown.
        bool Italic;
    };
    // The first cell is a quote as spreadsheets write it, doubled and put between quotes; the
    // second is the same character typed bare. :none teaches an empty text, while an empty cell
    // teaches nothing. The text of twenty characters is exactly at the limit, and :i marks the
    // rest as italic.
    const Cell cells[] = {{"\"\"\"\"", "\"", false}, {"\"", "\"", false}, {":none", "", false}, {"::x", ":x", false},
        {"é", "é", false}, {"twenty characters ok", "twenty characters ok", false}, {":iw", "w", true},
        {"", nullptr, false}};
    std::map<int, std::pair<std::string, bool>> expected; // By class: the order in which they are learned.
    std::string table = "\xEF\xBB\xBF"; // As a spreadsheet saves it: a byte order mark, CR LF.
    for (std::size_t i = 0; i < rows.size(); ++i) {
        // Row 0 is the header, so cell i - 1 goes into row i. The 8 cells fill rows 1 to 8; the
        // other 60 classes keep their empty cell, which together with the empty cell of the list
        // makes 61 left unknown and 7 added.
        if (i >= 1 && i <= std::size(cells)) {
            rows[i].back() = cells[i - 1].Written;
            if (cells[i - 1].Text != nullptr)
                expected[std::stoi(rows[i][0])] = {cells[i - 1].Text, cells[i - 1].Italic};
        }
        // Joined by hand so that the cells reach the file just as they are listed, quotes
        // included. The tab is left out while the line is still empty, which works because the
        // first column holds the class number.
        std::string line;
        for (const std::string& field : rows[i])
            line += (line.empty() ? "" : "\t") + field;
        table += line + "\r\n";
    }
    test::WriteText(folder / "u/unknowns.tsv", table);
    const test::CliOutcome taught = RunPelkinCli(folder, "teach --matrix m.sum u/unknowns.tsv");
    EXPECT_EQ(taught.Status, 0) << taught.Err;
    EXPECT_NE(taught.Err.find("7 added, 0 already in the matrix, 61 left unknown"), std::string::npos) << taught.Err;
    const CharMatrix matrix = ReadMatrixFile(folder / "m.sum");
    std::vector<std::pair<std::string, bool>> got;
    // Glyphs of a matrix are numbered from 1 to Count.
    for (int k = 1; k <= matrix.Count; ++k)
        got.push_back({Windows1252ToUtf8(matrix.CharAt(k).Text), matrix.CharAt(k).Italic});
    std::vector<std::pair<std::string, bool>> inClassOrder;
    // Walking the map gives ascending class numbers, which need not be the order of the rows: the
    // first row of this table is class 4.
    for (const auto& [c, answer] : expected)
        inClassOrder.push_back(answer);
    EXPECT_EQ(got, inClassOrder);
}

TEST(TeachCommand, NamesTheLineThatDoesNotFitAndAddsNothing)
{
    struct Case {
        const char* Row; // Replaces the text cell of the first class, or with "!" the whole second line.
        const char* Said;
    };
    // The first text has 21 characters, one over the limit. Of the whole rows, one is too short,
    // two name a class that does not exist (the classes run from 1 to 68), and the last names an
    // existing class but describes another shape.
    const Case cases[] = {
        {"twenty-one characters", "line 2: the text 'twenty-one characters' is longer than 20 characters"},
        {"\xE2\x86\x92", "line 2: '\xE2\x86\x92' has a character that a glyph's text cannot hold"},
        {":line", "line 2: ':line' is not :none nor :i and a text (a text that begins with ':' is written with '::')"},
        {"!4\t46\t1", "line 2: 3 columns instead of 12"},
        {"!69\t1\t1\t00:00:01,540\t1\t5\t95\t7\t14\t16\tclass-0069.png\tx", "line 2: no class '69' in unknowns.sum"},
        {"!x\t1\t1\t00:00:01,540\t1\t5\t95\t7\t14\t16\tclass-0004.png\tx", "line 2: no class 'x' in unknowns.sum"},
        {"!1\t1\t1\t00:00:01,540\t1\t5\t95\t7\t44\t16\tclass-0001.png\tx",
            "line 2: class 1 is not the shape of that class in unknowns.sum"},
    };
    test::TempFolder folder;
    ASSERT_EQ(RunPelkinCli(folder, "rip " + SampleVob + " --matrix m.sum" + SampleSettings + " --unknowns u -o out.plk")
                  .Status,
        0);
    const std::vector<std::vector<std::string>> rows = TableOf(folder / "u/unknowns.tsv");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Row);
        std::string table;
        for (std::size_t i = 0; i < rows.size(); ++i) {
            std::vector<std::string> row = rows[i];
            if (i == 2)
                row.back() = "a"; // A good row before and after the bad one: nothing is added all the same.
            if (i == 1 && c.Row[0] == '!') {
                // The row follows the "!" and is written without TsvRow, so it can have the wrong
                // number of columns.
                table += std::string(c.Row + 1) + "\n";
                continue;
            }
            if (i == 1)
                row.back() = c.Row;
            table += TsvRow(row);
        }
        test::WriteText(folder / "u/bad.tsv", table);
        const test::CliOutcome taught = RunPelkinCli(folder, "teach --matrix m.sum u/bad.tsv");
        EXPECT_EQ(taught.Status, 1);
        EXPECT_EQ(taught.Err, "pelkin-cli teach: u/bad.tsv: " + std::string(c.Said) + "\n");
        EXPECT_FALSE(std::filesystem::exists(folder / "m.sum"));
    }
    const std::string repeated = test::FileText(folder / "u/unknowns.tsv") + TsvRow(rows[1]);
    test::WriteText(folder / "u/bad.tsv", repeated);
    EXPECT_NE(RunPelkinCli(folder, "teach --matrix m.sum u/bad.tsv").Err.find("line 70: class 4 is given twice"),
        std::string::npos);
    test::WriteText(folder / "u/bad.tsv", "class\tcount\n");
    EXPECT_NE(
        RunPelkinCli(folder, "teach --matrix m.sum u/bad.tsv").Err.find("line 1: not a table of unknown characters"),
        std::string::npos);
}

TEST(AskAtEnd, SkipsWhatTheUserSkipsAndStopsAskingAtTheEndOfTheInput)
{
    struct Case {
        const char* Input;
        int Taught;
        const char* Said;
    };
    // In the first case "e" and "v" teach two glyphs, ":skip" leaves one unknown, and ":line"
    // brings the hint, as it makes no sense for a single shape. Then the input ends, and 66 of the
    // 68 stay unknown. In the second case the input is empty: the first question is printed and
    // nothing is taught. Both runs still end with status 0.
    for (const Case& c : {Case {"e\n:skip\n:line\nv\n", 2, "a character is only named or skipped.\n"},
             Case {"", 0, "Unknown characters 1 of 68: "}}) {
        SCOPED_TRACE(c.Input);
        test::TempFolder folder;
        const test::CliOutcome outcome = RunPelkinCli(folder,
            "rip " + SampleVob + " --matrix m.sum --teach --ask-at-end --unknowns u" + SampleSettings + " -o out.plk",
            c.Input);
        EXPECT_EQ(outcome.Status, 0) << outcome.Err;
        EXPECT_NE(outcome.Err.find(c.Said), std::string::npos) << outcome.Err;
        EXPECT_NE(outcome.Err.find(std::to_string(c.Taught) + " glyph"), std::string::npos) << outcome.Err;
        // What is still unknown after the answers is what the folder holds.
        EXPECT_NE(
            outcome.Err.find(" " + std::to_string(68 - c.Taught) + " unknown glyphs given no text"), std::string::npos)
            << outcome.Err;
        // The header and the classes left: 1 + 68 - 2 = 67 rows in the first case, 69 in the
        // second. Starting from a size_t keeps the sum unsigned like size().
        EXPECT_EQ(TableOf(folder / "u/unknowns.tsv").size(), std::size_t {1} + 68 - c.Taught);
        EXPECT_EQ(std::filesystem::exists(folder / "m.sum"), true); // A new matrix is made, as at the prompt.
    }
}

} // namespace
} // namespace pelkin
