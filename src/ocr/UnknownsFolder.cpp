/*
 * Turns classes of unknown glyphs into a folder of files, and the filled-in table back into matrix
 * entries. WriteUnknownsFolder builds the tables, pictures and page; later ParseClassAnswers
 * checks the user's table against the shapes of the same folder, and TeachClassAnswers copies the
 * answered shapes into a matrix. The class number, counted from 1, ties these together: it is the
 * entry number in the shapes, the name of the picture and the first cell of a row.
 */
#include "ocr/UnknownsFolder.h"

#include "core/AtomicFile.h"
#include "core/CodePage.h"
#include "core/HtmlPage.h"
#include "core/PngFile.h"
#include "core/TsvFile.h"
#include "matrix/GlyphPicture.h"
#include "matrix/MatrixFile.h"
#include "ocr/NewCharTexts.h"

#include <algorithm>
#include <charconv>
#include <cstdio>
#include <stdexcept>

namespace pelkin {

namespace {

// ParseClassAnswers compares a table's first line with this list, takes width and height from
// fields 8 and 9 and the text from the last one. Adding or moving a column means changing those
// indices as well.
const std::vector<std::string> ClassColumns {
    "class", "occurrences", "subpicture", "start", "line", "box", "x", "y", "width", "height", "picture", "text"};
const std::vector<std::string> OccurrenceColumns {
    "class", "subpicture", "start", "line", "box", "x", "y", "width", "height"};

// The eight cells from subpicture to height, in the order in which both column lists have them.
std::vector<std::string> WhereFields(const UnknownOccurrence& o)
{
    return {std::to_string(o.SubPicture), TimeCodeToText(o.Start), std::to_string(o.Line), std::to_string(o.Box),
        std::to_string(o.Where.X), std::to_string(o.Where.Y), std::to_string(o.Where.Width),
        std::to_string(o.Where.Height)};
}

std::string ClassTable(const UnknownGlyphs& unknowns)
{
    std::string table = TsvRow(ClassColumns);
    // The row order is only for the user's convenience: reading the table back goes by the class
    // number in each row.
    for (const int c : unknowns.ByFrequency()) {
        std::vector<std::string> row {std::to_string(c), std::to_string(unknowns.Class(c).Occurrences)};
        const std::vector<std::string> where = WhereFields(unknowns.FirstOf(c));
        row.insert(row.end(), where.begin(), where.end());
        row.insert(row.end(), {ClassPictureName(c), ""});
        table += TsvRow(row);
    }
    return table;
}

std::string OccurrenceTable(const UnknownGlyphs& unknowns)
{
    std::string table = TsvRow(OccurrenceColumns);
    for (const UnknownOccurrence& o : unknowns.Occurrences) {
        std::vector<std::string> row {std::to_string(o.Class)};
        const std::vector<std::string> where = WhereFields(o);
        row.insert(row.end(), where.begin(), where.end());
        table += TsvRow(row);
    }
    return table;
}

std::string ClassPage(const UnknownGlyphs& unknowns, const std::vector<std::string>& pictures)
{
    std::string body = "<h1>" + std::string(UnknownCharactersCaption) + "</h1>\n<p class=\"summary\">"
        + std::to_string(unknowns.Classes.size()) + " shapes, " + std::to_string(unknowns.Occurrences.size())
        + " occurrences. Type the text of each class in the text column of unknowns.tsv (" + std::string(NoTextMarker)
        + " for no text) and teach it with pelkin-cli teach.</p>\n<div class=\"grid\">\n";
    for (const int c : unknowns.ByFrequency()) {
        const UnknownClass& shown = unknowns.Class(c);
        // The cards come by frequency but pictures is in class order, so it is indexed by c - 1
        // and not by the card's place.
        body += "<figure class=\"card\" id=\"class-" + std::to_string(c) + "\"><img alt=\"class " + std::to_string(c)
            + "\" src=\"" + PngDataUri(pictures[static_cast<std::size_t>(c) - 1]) + "\"><figcaption><b>class "
            + std::to_string(c) + "</b> · " + std::to_string(shown.Occurrences)
            + (shown.Occurrences == 1 ? " occurrence" : " occurrences") + "<div class=\"where\">first in "
            + HtmlText(PlaceText(unknowns.FirstOf(c))) + "</div></figcaption></figure>\n";
    }
    return HtmlPage(UnknownCharactersCaption, "figure { margin: 0; }\n", body + "</div>\n", "");
}

// The whole field has to be a number: an empty field, "12x" and a value too large for int all give
// -1, which the callers refuse as a class and as a size.
int NumberIn(const std::string& field)
{
    int value = 0;
    const auto [end, error] = std::from_chars(field.data(), field.data() + field.size(), value);
    return error == std::errc() && end == field.data() + field.size() ? value : -1;
}

} // namespace

// The order of the tests matters: NoTextMarker and "::" begin with ':' themselves, so the test for
// a single ':' comes last. ":none" gives no text, "::x" gives ":x" and ":x" throws. After
// ItalicPrefix the rest is taken as it stands, with no doubled colon. An empty cell would pass as
// the empty text, so ParseClassAnswers must hold empty cells back to leave their classes unknown.
ClassAnswer ClassAnswerOf(int c, const std::string& cell)
{
    std::string utf8 = cell;
    const bool italic = cell.starts_with(ItalicPrefix);
    if (cell == NoTextMarker)
        utf8.clear();
    else if (italic)
        utf8 = cell.substr(ItalicPrefix.size());
    else if (cell.starts_with("::"))
        utf8 = cell.substr(1);
    else if (cell.starts_with(':'))
        throw std::invalid_argument("'" + cell + "' is not " + std::string(NoTextMarker) + " nor "
            + std::string(ItalicPrefix) + " and a text (a text that begins with ':' is written with '::')");
    const std::string bytes = Utf8ToWindows1252(utf8);
    // The round trip finds a character that Windows-1252 lacks, as it does not come back the way
    // it went in.
    if (Windows1252ToUtf8(bytes) != utf8)
        throw std::invalid_argument("'" + cell + "' has a character that a glyph's text cannot hold");
    // The length is counted after conversion, one byte a character: an accented e counts 1 here,
    // though it takes 2 bytes in UTF-8.
    if (bytes.size() > MaxCharTextLength)
        throw std::invalid_argument(
            "the text '" + cell + "' is longer than " + std::to_string(MaxCharTextLength) + " characters");
    return {c, bytes, italic};
}

std::string ClassPictureName(int c)
{
    // Numbers above 9999 simply get longer, and 32 bytes hold the name for any int.
    char name[32];
    std::snprintf(name, sizeof name, "class-%04d.png", c);
    return name;
}

void WriteUnknownsFolder(const UnknownGlyphs& unknowns, const std::filesystem::path& folder)
{
    MakeFolder(folder);
    std::vector<std::string> pictures;
    for (std::size_t i = 0; i < unknowns.Classes.size(); ++i) {
        // The bytes are kept because ClassPage embeds them as data URIs, so the page does not
        // depend on the picture files. Element i is the picture of class i + 1.
        pictures.push_back(PngFileBytes(Scaled(unknowns.Classes[i].Preview, 2)));
        WriteFileAtomically(folder / ClassPictureName(static_cast<int>(i) + 1), pictures.back());
    }
    WriteFileAtomically(folder / UnknownShapesName, MatrixFileBytes(unknowns.Shapes));
    WriteFileAtomically(folder / OccurrencesTableName, OccurrenceTable(unknowns));
    WriteFileAtomically(folder / UnknownsPageName, ClassPage(unknowns, pictures));
    // The table last: it is the file the user works on, and it names the others.
    WriteFileAtomically(folder / UnknownsTableName, ClassTable(unknowns));
}

// Rows may come in any order and may be missing: each is known by its class number, and a class
// without a row simply has no answer.
std::vector<ClassAnswer> ParseClassAnswers(
    std::string_view bytes, const std::filesystem::path& file, const CharMatrix& shapes)
{
    const int classes = shapes.Count;
    if (bytes.starts_with("\xEF\xBB\xBF"))
        bytes.remove_prefix(3); // A spreadsheet's byte order mark.
    std::vector<ClassAnswer> answers;
    // One element more than there are classes, so that class numbers index it directly; element 0
    // stays unused.
    std::vector<bool> seen(static_cast<std::size_t>(classes) + 1);
    int lineNumber = 0;
    while (!bytes.empty()) {
        // A last line without a newline makes find return npos, which the minimum turns into the
        // length of the rest. The minimum below likewise keeps remove_prefix inside the view: for
        // "ab", end is 2 and 2 bytes are removed, not 3.
        const std::size_t end = std::min(bytes.find('\n'), bytes.size());
        const std::string_view line = bytes.substr(0, end);
        bytes.remove_prefix(std::min(end + 1, bytes.size()));
        const std::string at = file.string() + ": line " + std::to_string(++lineNumber) + ": ";
        const std::vector<std::string> fields = TsvFields(line);
        if (lineNumber == 1) {
            if (fields != ClassColumns)
                throw FileError(at + "not a table of unknown characters (its first line names the columns "
                    + TsvRow(ClassColumns).substr(0, TsvRow(ClassColumns).size() - 1) + ")");
            continue;
        }
        if (fields.size() == 1 && fields[0].empty())
            continue; // A blank line, as an editor leaves at the end.
        if (fields.size() != ClassColumns.size())
            throw FileError(
                at + std::to_string(fields.size()) + " columns instead of " + std::to_string(ClassColumns.size()));
        const int c = NumberIn(fields[0]);
        if (c < 1 || c > classes)
            throw FileError(at + "no class '" + fields[0] + "' in " + UnknownShapesName);
        if (seen[static_cast<std::size_t>(c)])
            throw FileError(at + "class " + fields[0] + " is given twice");
        seen[static_cast<std::size_t>(c)] = true;
        const MatrixChar& shape = shapes.CharAt(c);
        // A box larger than GlyphSize is compared as GlyphSize, so its cells may hold the full
        // size. A difference shows that the table and the shapes do not belong together, and the
        // answer would name the wrong glyph. A cell that is no number gives -1 and fails here too.
        if (std::min(NumberIn(fields[8]), GlyphSize) != shape.Width
            || std::min(NumberIn(fields[9]), GlyphSize) != shape.Height)
            throw FileError(at + "class " + fields[0] + " is not the shape of that class in " + UnknownShapesName);
        if (!fields.back().empty()) {
            try {
                // ClassAnswerOf knows neither file nor line, so its message gets them in the
                // handler below.
                answers.push_back(ClassAnswerOf(c, fields.back()));
            } catch (const std::invalid_argument& wrong) {
                throw FileError(at + wrong.what());
            }
        }
    }
    // No line was read, which a file holding just a byte order mark also leads to. A table with
    // only its column line is accepted and gives no answers.
    if (lineNumber == 0)
        throw FileError(file.string() + ": empty file");
    return answers;
}

TaughtAnswers TeachClassAnswers(
    CharMatrix& matrix, const CharMatrix& shapes, std::vector<ClassAnswer> answers, MatrixEditorView& editor)
{
    // The answers were passed by value, so the caller's order stays as it was.
    std::sort(
        answers.begin(), answers.end(), [](const ClassAnswer& a, const ClassAnswer& b) { return a.Class < b.Class; });
    TaughtAnswers taught;
    for (const ClassAnswer& answer : answers) {
        MatrixChar entry = shapes.CharAt(answer.Class);
        // The answer goes in before the comparison, so a shape that the matrix holds under another
        // text is added and not taken for known.
        entry.Text = answer.Text;
        entry.Italic = answer.Italic;
        bool known = false;
        for (int k = 1; k <= matrix.Count && !known; ++k)
            known = matrix.CharAt(k) == entry;
        // Tested before IsFull, so that an entry a full matrix already holds is not reported as
        // lacking room.
        if (known) {
            ++taught.AlreadyKnown;
        } else if (matrix.IsFull()) {
            ++taught.NoRoom;
        } else {
            // AddChar takes a picture and an ink colour, so the stored shape is turned back into a
            // picture with White ink.
            matrix.AddChar(InkPicture(entry), White, entry.Top, entry.Text, editor, entry.Italic);
            ++taught.Added;
        }
    }
    return taught;
}

} // namespace pelkin
