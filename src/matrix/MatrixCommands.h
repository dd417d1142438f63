// The matrix commands of the main window's menu and of the start dialog: open, save, save as, new, and the question
// about unsaved changes that guards opening, making new and quitting.
#pragma once

#include "core/AtomicFile.h"
#include "core/Ports.h"
#include "matrix/CharMatrix.h"
#include "matrix/MatrixEditorView.h"

#include <filesystem>
#include <string>

namespace pelkin {

// The start dialog's matrix file box: "New File" or the file name part of the matrix's file.
class MatrixFileBox {
public:
    virtual ~MatrixFileBox() = default;
    virtual void ShowMatrixFile(const std::string& text) = 0;
};

// Where both matrix file dialogs start: the user's home at first, then the folder of the file last chosen
// in either of them. The caller owns it for as long as the program runs.
struct MatrixDialogFolder {
    std::filesystem::path Folder;
};

struct MatrixPorts {
    MessagePort& Messages;
    FileDialogPort& Dialogs;
    MatrixEditorView& Editor;
    MatrixFileBox& FileBox;
};

// A failed save leaves the matrix as it was, still Modified.

// Asks about unsaved changes first; a file that cannot be read leaves the matrix exactly as it was.
void OpenMatrix(CharMatrix& matrix, MatrixDialogFolder& folder, const MatrixPorts& ports);
// Writes to FileName without a dialog when that file exists; otherwise as SaveMatrixAs.
SaveOutcome SaveMatrix(CharMatrix& matrix, MatrixDialogFolder& folder, const MatrixPorts& ports);
SaveOutcome SaveMatrixAs(CharMatrix& matrix, MatrixDialogFolder& folder, const MatrixPorts& ports);
void NewMatrix(CharMatrix& matrix, MatrixDialogFolder& folder, const MatrixPorts& ports);
// Whether the caller may go on: always for an unchanged matrix; otherwise the user decides, and a save that fails
// after Yes refuses, so that the glyphs the user chose to keep are not thrown away.
bool ConfirmMatrixSaved(CharMatrix& matrix, MatrixDialogFolder& folder, const MatrixPorts& ports);

} // namespace pelkin
