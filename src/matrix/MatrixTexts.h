// The texts that the character matrix, its file commands and its editor window show, in one place.
#pragma once

#include <string>

namespace pelkin {

inline constexpr const char* NotValidMatrixFileText = "This is not a valid Char Matrix File !";
inline constexpr const char* EmptyMatrixText = "The Character Matrix is Empty !";
inline constexpr const char* OpenMatrixTitle = "Open a previously created Character Matrix File";
inline constexpr const char* SaveMatrixTitle = "Save current Character Matrix File";
inline constexpr const char* MatrixFilter = "Pelkin Charater Matrix (*.sum)|*.sum";
inline constexpr const char* MatrixExtension = "sum";
inline constexpr const char* NewMatrixFileText = "New File"; // The start dialog's matrix file box for a new matrix.
inline constexpr const char* EditorCaptionAtStart = "View/Edit Character Matrix";

inline std::string FullMatrixText(int count)
{
    return "Maximum Number of Characters reached : " + std::to_string(count) + "\r"
        + "You have to use a different char. matrix for each DVD.";
}

// fileName is the file name part only; for a new matrix it is empty and two spaces meet.
inline std::string MatrixModifiedText(const std::string& fileName)
{
    return "Character Matrix " + fileName + " have been modified." + "\r" + "Do you want to save it ?";
}

inline std::string ReplaceMatrixFileText(const std::string& fileName)
{
    return "File " + fileName + " already exist ! Replace ?";
}

// The matrix file was written by another program since it was read: the matrix went beside it.
inline std::string MatrixSavedBesideText(const std::string& fileName, const std::string& besideName)
{
    return "Character Matrix " + fileName + " has been changed by another program since it was read." + "\r"
        + "It is kept as it is, and this matrix is saved as " + besideName + ".";
}

inline std::string EditorCaption(const std::string& fileName)
{
    return "View/Edit Character Matrix - " + fileName + " -";
}

inline std::string DeleteCharQuestion(const std::string& text)
{
    return "Delete Character \"" + text + "\" ?";
}

} // namespace pelkin
