// pelkin-cli teach: the unknown glyphs that a run left in a folder, named by the user in its table, added to a
// character matrix.
#include "cli/ArgumentChecks.h"
#include "cli/CommandRunner.h"
#include "cli/HeadlessPorts.h"
#include "core/AtomicFile.h"
#include "matrix/MatrixFile.h"
#include "ocr/UnknownsFolder.h"

#include <ostream>

namespace pelkin {

namespace {

constexpr std::string_view TeachHelp = R"(usage: pelkin-cli teach --matrix FILE.sum [--] DIR/unknowns.tsv

Adds to the matrix the glyphs of every class of DIR/unknowns.tsv (written by pelkin-cli rip
--unknowns DIR) whose text column is filled in, in the order a run asking at every prompt would
have learned them; their shapes are read from DIR/unknowns.sum. A later rip recognises them.

  --matrix FILE.sum      the character matrix; a file that does not exist yet starts a new one

The text column holds the glyph's text (at most 20 characters), as typed at the prompt:
  (empty)                leaves the class unknown
  :none                  the glyph has no text (a speck, a part of another character)
  :itext                 the text of an italic glyph
  ::text                 a text that begins with ":"
A table that does not parse (a damaged row, an unknown class, a text too long) is named with its
line and nothing is added. The matrix is saved through a temporary file.
)";

// Everything is read and parsed before the matrix is changed, and the file is written only at the
// end. An error in the table, the shapes or the old matrix therefore throws while the matrix file
// is still as it was.
int RunTeach(const ParsedArguments& arguments, CommandIo& io)
{
    if (arguments.Operands.size() != 1)
        throw UsageError(arguments.Operands.empty() ? "no table of unknown characters given" : "one table at a time");
    const std::filesystem::path table = InputFileArgument(arguments.Operands[0]);
    const std::filesystem::path matrixFile = OutputFileArgument(RequiredValue(arguments, "--matrix"));
    // The shapes are looked for beside the table, whatever the table is called. For a bare
    // "unknowns.tsv" the parent path is empty and the shapes file is taken from the current
    // folder.
    const std::filesystem::path shapesFile = table.parent_path() / UnknownShapesName;
    // The shapes file is itself in matrix format, so it could easily be given as --matrix by
    // mistake; it is refused just like the table.
    RefuseInputAsOutput(matrixFile, {table, shapesFile}, "--matrix");
    // Read before the table, because the rows are checked against these shapes while they are
    // parsed.
    const CharMatrix shapes = ReadMatrixFile(shapesFile);
    const std::vector<ClassAnswer> answers = ParseClassAnswers(ReadWholeFile(table, 1 << 22), table, shapes);
    std::error_code error;
    CharMatrix matrix;
    // When the file is missing, the matrix stays default-constructed and the glyphs are taught
    // into a new one.
    if (std::filesystem::exists(matrixFile, error))
        matrix = ReadMatrixFile(matrixFile);
    HeadlessPorts editor;
    const TaughtAnswers taught = TeachClassAnswers(matrix, shapes, answers, editor);
    // Classes without an answer are the difference between the shapes and the parsed answers: 12
    // shapes and 5 answers leave 7 unknown.
    io.Err << io.Prefix << taught.Added << " added, " << taught.AlreadyKnown << " already in the matrix, "
           << shapes.Count - static_cast<int>(answers.size()) << " left unknown";
    if (taught.NoRoom > 0)
        io.Err << ", " << taught.NoRoom << " without room (a matrix holds " << MaxChars << " glyphs)";
    io.Err << "\n";
    // With nothing added the file is not rewritten, and a matrix that did not exist is not
    // created; running the same table a second time thus leaves the file untouched.
    if (taught.Added > 0) {
        WriteMatrixFile(matrix, matrixFile);
        io.Err << io.Prefix << "matrix of " << matrix.Count << " glyphs saved to " << matrixFile.string() << "\n";
    }
    // Glyphs that found no room make the command fail even though those that did fit have been
    // saved, so that a script notices the incomplete result.
    return taught.NoRoom > 0 ? ExitFailure : ExitOk;
}

} // namespace

int TeachCommand(const CommandArguments& arguments, std::ostream& out, std::ostream& err)
{
    return RunSubcommand("teach", TeachHelp, arguments, {{"--help", "-h"}, {"--matrix", {}, true}}, out, err, RunTeach);
}

} // namespace pelkin
