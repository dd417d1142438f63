// The character matrix file ("sum"): a header of 280 bytes, then 277 bytes for each entry in index order.
// Its reader treats every file as untrusted and builds a whole new matrix before anything is replaced.
#pragma once

#include "matrix/CharMatrix.h"

#include <cstddef>
#include <filesystem>
#include <string>
#include <string_view>

namespace pelkin {

inline constexpr std::string_view MatrixIdentification = "Pelkin_Char_Matrix_File";
inline constexpr std::size_t MatrixHeaderSize = 280;
inline constexpr std::size_t MatrixEntrySize = 277;
inline constexpr std::size_t MaxMatrixFileSize = MatrixHeaderSize + MatrixEntrySize * MaxChars;

// The bytes of the file that holds the matrix.
std::string MatrixFileBytes(const CharMatrix& matrix);

// The matrix held in the bytes of a file, with FileName and Modified left empty. Throws FileError with
// NotValidMatrixFileText for a wrong identification, or with a text naming the file and what is wrong with it.
CharMatrix ParseMatrixFile(std::string_view bytes, const std::filesystem::path& file);

// The matrix in the file, with FileName the file and Modified false; throws FileError.
CharMatrix ReadMatrixFile(const std::filesystem::path& file);

// Replaces the file atomically; throws FileError, and the previous file is then as it was.
void WriteMatrixFile(const CharMatrix& matrix, const std::filesystem::path& file);

// The first free "NAME.1.sum", "NAME.2.sum"... beside file.
std::filesystem::path MatrixFileBeside(const std::filesystem::path& file);

// Saves the matrix to file, unless file is the matrix's own file and another program has written it (or made it)
// since it was read or saved: two runs teaching one matrix would otherwise lose the glyphs of the one that saved
// first. It is then saved beside it, at MatrixFileBeside. FileName, Stamp and Modified follow the file written,
// whose path is returned; throws FileError, and nothing is replaced then.
std::filesystem::path SaveMatrixFile(CharMatrix& matrix, const std::filesystem::path& file);

} // namespace pelkin
