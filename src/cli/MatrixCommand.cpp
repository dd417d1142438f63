// pelkin-cli matrix: the character matrix editor's operations on a matrix file, saved atomically after a change.
#include "cli/ArgumentChecks.h"
#include "cli/BlockPicture.h"
#include "cli/CommandRunner.h"
#include "core/CodePage.h"
#include "matrix/GlyphPicture.h"
#include "matrix/MatrixFile.h"
#include "matrix/MatrixListLine.h"

#include <ostream>

namespace pelkin {

namespace {

constexpr std::string_view MatrixHelp = R"(usage: pelkin-cli matrix [--] FILE.sum list
       pelkin-cli matrix [--] FILE.sum show N
       pelkin-cli matrix [--] FILE.sum rename N TEXT
       pelkin-cli matrix [--] FILE.sum delete N
       pelkin-cli matrix [--] FILE.sum describe TEXT

The operations of the character matrix editor on a matrix file:

  list           one line per entry, in index order, as the editor lists them: "text"    index
  show N         entry N: its text, top, width and height, and its glyph drawn with block characters
  rename N TEXT  gives entry N the text (at most 20 characters; longer text is cut)
  delete N       deletes entry N; the last entry takes its index
  describe TEXT  sets the matrix's description (at most 255 characters)

A change is saved to FILE.sum at once, through a temporary file.
)";

// count includes the matrix file and the operation itself, hence the 2 taken off in the message:
// rename passes 4 and is said to take 2 arguments. Needs at least two operands, as operands[1] is
// read; RunMatrix checks that first.
void ExpectOperands(const std::vector<std::string>& operands, std::size_t count)
{
    if (operands.size() != count)
        throw UsageError(
            "'" + operands[1] + "' takes " + std::to_string(count - 2) + " argument" + (count == 3 ? "" : "s"));
}

// Entries are numbered from 1 to Count. An empty matrix gets its own message, because the range 1
// to 0 would hold no number to ask for.
int EntryArgument(const CharMatrix& matrix, const std::string& text)
{
    if (matrix.Count == 0)
        throw UsageError("the matrix has no entries");
    return static_cast<int>(IntegerArgument(text, "entry", 1, matrix.Count));
}

void ShowEntry(const CharMatrix& matrix, int index, std::ostream& out)
{
    const MatrixChar& entry = matrix.CharAt(index);
    // int {...} makes the stream print numbers even where a field has a character type. The text
    // is stored as Windows-1252 and converted for a UTF-8 terminal.
    out << "index " << index << ", text \"" << Windows1252ToUtf8(entry.Text) << "\", top " << int {entry.Top}
        << ", width " << int {entry.Width} << ", height " << int {entry.Height} << (entry.Italic ? ", italic" : "")
        << "\n";
    // White pixels of the ink picture are drawn as ink, at the default scale of 1, so each
    // character stands for one pixel across and two down.
    for (const std::string& line : BlockLines(
             InkPicture(entry), [](Rgb c) { return c == White; }, BlockCells::HalfBlocks))
        out << line << "\n";
}

// The operations that only read return from their own branch. Those that change the matrix fall
// through to the single save at the end, so a new one must do the same to have its change kept.
int RunMatrix(const ParsedArguments& arguments, CommandIo& io)
{
    const std::vector<std::string>& operands = arguments.Operands;
    if (operands.size() < 2)
        throw UsageError(operands.empty() ? "no matrix file given" : "no operation given");
    const std::filesystem::path file = InputFileArgument(operands[0]);
    // The file is read before the operation is looked at, so an unreadable matrix is reported
    // ahead of an unknown operation.
    CharMatrix matrix = ReadMatrixFile(file);
    const std::string& operation = operands[1];
    if (operation == "list") {
        ExpectOperands(operands, 2);
        for (int i = 1; i <= matrix.Count; ++i)
            io.Out << Windows1252ToUtf8(MatrixListLine(matrix, i)) << "\n";
        return ExitOk;
    }
    if (operation == "show") {
        ExpectOperands(operands, 3);
        ShowEntry(matrix, EntryArgument(matrix, operands[2]), io.Out);
        return ExitOk;
    }
    if (operation == "rename") {
        ExpectOperands(operands, 4);
        // A bad entry number throws out of EntryArgument, which skips the save and leaves the file
        // as it was.
        matrix.SetCharText(EntryArgument(matrix, operands[2]), Utf8ToWindows1252(operands[3]));
    } else if (operation == "delete") {
        ExpectOperands(operands, 3);
        // Deleting renumbers: the last entry moves into the gap, so numbers taken from an earlier
        // list may no longer fit.
        matrix.DeleteChar(EntryArgument(matrix, operands[2]));
    } else if (operation == "describe") {
        ExpectOperands(operands, 3);
        matrix.SetDescription(Utf8ToWindows1252(operands[2]));
    } else {
        throw UsageError("unknown operation '" + operation + "'");
    }
    // SaveMatrixFile returns the path it really wrote. Another path than the one asked for means
    // the file had changed in the meantime; the result is then in the second file, and the command
    // still counts as successful.
    if (const std::filesystem::path written = SaveMatrixFile(matrix, file); written != file)
        io.Err << io.Prefix << file.string() << " was changed by another program while it was read; saved to "
               << written.string() << "\n";
    return ExitOk;
}

} // namespace

int MatrixCommand(const CommandArguments& arguments, std::ostream& out, std::ostream& err)
{
    return RunSubcommand("matrix", MatrixHelp, arguments, {{"--help", "-h"}}, out, err, RunMatrix);
}

} // namespace pelkin
