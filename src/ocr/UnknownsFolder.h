// The folder in which an unattended run leaves its unknown glyphs for the user to name: a table of the classes
// with an empty text column to fill in, every occurrence, the classes' shapes as a matrix file, a picture of each
// class and a page that shows them all. The table comes back, filled in, to teach the matrix.
#pragma once

#include "matrix/CharMatrix.h"
#include "ocr/UnknownGlyphs.h"

#include <cstddef>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace pelkin {

inline constexpr char UnknownCharactersCaption[] = "Unknown characters";
inline constexpr char UnknownsTableName[] = "unknowns.tsv";
inline constexpr char OccurrencesTableName[] = "occurrences.tsv";
inline constexpr char UnknownShapesName[] = "unknowns.sum";
inline constexpr char UnknownsPageName[] = "index.html";

// The text cell that gives a class no text, as Enter alone does at the prompt; an empty cell leaves it unknown.
inline constexpr std::string_view NoTextMarker = ":none";

// "class-0007.png".
std::string ClassPictureName(int c);

// Writes every file into the folder, made when missing, each through a temporary file; throws FileError.
void WriteUnknownsFolder(const UnknownGlyphs& unknowns, const std::filesystem::path& folder);

struct ClassAnswer {
    int Class = 0;
    std::string Text; // Windows-1252, at most MaxCharTextLength bytes; may be empty.
    bool Italic = false;
};

// What a text cell, or the text field of the "Unknown characters" window, answers for class c: NoTextMarker is the
// empty text, "::" begins a text with ":" and ItalicPrefix marks the glyph italic, as at the prompt. Throws
// std::invalid_argument saying why for another ":" word, a character that Windows-1252 cannot hold or a text too
// long for an entry.
ClassAnswer ClassAnswerOf(int c, const std::string& cell);

// The answers in the filled-in table of a folder with these shapes. A row that does not fit (not
// a table of this kind, a damaged row, an unknown or repeated class, a size that is not its shape's, a text too
// long for an entry or with a character that no entry can hold) throws FileError naming the file and the line:
// all or nothing.
std::vector<ClassAnswer> ParseClassAnswers(
    std::string_view bytes, const std::filesystem::path& file, const CharMatrix& shapes);

struct TaughtAnswers {
    int Added = 0;
    int AlreadyKnown = 0; // The same glyph with the same text was in the matrix: a table taught twice.
    int NoRoom = 0; // The matrix was full.
};

// Adds the shape of each answered class, with its text, to the matrix in class order, whatever the order of the
// answers: the order in which a run asking at every prompt would have learned them.
TaughtAnswers TeachClassAnswers(
    CharMatrix& matrix, const CharMatrix& shapes, std::vector<ClassAnswer> answers, MatrixEditorView& editor);

} // namespace pelkin
