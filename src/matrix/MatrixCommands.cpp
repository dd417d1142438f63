#include "matrix/MatrixCommands.h"

#include "core/AtomicFile.h"
#include "core/CodePage.h"
#include "matrix/MatrixFile.h"
#include "matrix/MatrixTexts.h"

#include <system_error>

namespace pelkin {

namespace {

// The file name of a path as text of the program: the system's names are UTF-8.
std::string FileNamePart(const std::filesystem::path& path)
{
    return Utf8ToWindows1252(path.filename().string());
}

bool FileExists(const std::filesystem::path& path)
{
    std::error_code ignored;
    return std::filesystem::exists(path, ignored);
}

FileDialogRequest MatrixDialogRequest(const char* title, const char* extension, const MatrixDialogFolder& folder)
{
    return {title, MatrixFilter, extension, {}, folder.Folder};
}

void Warn(const MatrixPorts& ports, const std::string& text)
{
    ports.Messages.Ask(MessageKind::Warning, MessageButtons::Ok, text);
}

// A write the system refuses leaves the matrix as it was, FileName included: it was not saved there.
// file by value: it may be matrix.FileName, which the save changes.
SaveOutcome WriteTo(CharMatrix& matrix, std::filesystem::path file, const MatrixPorts& ports)
{
    std::filesystem::path written;
    try {
        written = SaveMatrixFile(matrix, file);
    } catch (const FileError& error) {
        Warn(ports, error.what());
        return SaveOutcome::Failed;
    }
    if (written != file)
        Warn(ports, MatrixSavedBesideText(FileNamePart(file), FileNamePart(written)));
    ports.FileBox.ShowMatrixFile(FileNamePart(written));
    return SaveOutcome::Saved;
}

SaveOutcome ChooseFileAndWrite(CharMatrix& matrix, MatrixDialogFolder& folder, const MatrixPorts& ports)
{
    const auto chosen = ports.Dialogs.SaveFile(MatrixDialogRequest(SaveMatrixTitle, MatrixExtension, folder));
    if (!chosen)
        return SaveOutcome::NotSaved;
    if (FileExists(*chosen)
        && ports.Messages.Ask(MessageKind::Warning, MessageButtons::YesNo, ReplaceMatrixFileText(FileNamePart(*chosen)))
            != MessageAnswer::Yes)
        return SaveOutcome::NotSaved;
    folder.Folder = chosen->parent_path();
    return WriteTo(matrix, *chosen, ports);
}

// An empty matrix is never written: the user is told and no dialog is shown.
bool ReportedEmpty(const CharMatrix& matrix, const MatrixPorts& ports)
{
    if (matrix.Count != 0)
        return false;
    Warn(ports, EmptyMatrixText);
    return true;
}

} // namespace

void OpenMatrix(CharMatrix& matrix, MatrixDialogFolder& folder, const MatrixPorts& ports)
{
    if (!ConfirmMatrixSaved(matrix, folder, ports))
        return;
    const auto chosen = ports.Dialogs.OpenFile(MatrixDialogRequest(OpenMatrixTitle, "", folder));
    if (!chosen)
        return;
    folder.Folder = chosen->parent_path();
    try {
        matrix = ReadMatrixFile(*chosen); // Replaced only once the whole file has been read.
    } catch (const FileError& error) {
        Warn(ports, error.what());
        return;
    }
    ports.Editor.ReloadEditor();
    ports.FileBox.ShowMatrixFile(FileNamePart(matrix.FileName));
}

SaveOutcome SaveMatrix(CharMatrix& matrix, MatrixDialogFolder& folder, const MatrixPorts& ports)
{
    if (ReportedEmpty(matrix, ports))
        return SaveOutcome::NotSaved;
    if (FileExists(matrix.FileName))
        return WriteTo(matrix, matrix.FileName, ports);
    return ChooseFileAndWrite(matrix, folder, ports); // A new matrix, or its file was deleted since.
}

SaveOutcome SaveMatrixAs(CharMatrix& matrix, MatrixDialogFolder& folder, const MatrixPorts& ports)
{
    if (ReportedEmpty(matrix, ports))
        return SaveOutcome::NotSaved;
    return ChooseFileAndWrite(matrix, folder, ports);
}

void NewMatrix(CharMatrix& matrix, MatrixDialogFolder& folder, const MatrixPorts& ports)
{
    if (!ConfirmMatrixSaved(matrix, folder, ports))
        return;
    matrix.Clear();
    ports.Editor.ReloadEditor();
    ports.FileBox.ShowMatrixFile(NewMatrixFileText);
}

bool ConfirmMatrixSaved(CharMatrix& matrix, MatrixDialogFolder& folder, const MatrixPorts& ports)
{
    if (!matrix.Modified)
        return true;
    switch (ports.Messages.Ask(
        MessageKind::Warning, MessageButtons::YesNoCancel, MatrixModifiedText(FileNamePart(matrix.FileName)))) {
    case MessageAnswer::Yes:
        // A cancelled save dialog still lets the caller go on; a write the system refused does not.
        return SaveMatrix(matrix, folder, ports) != SaveOutcome::Failed;
    case MessageAnswer::No:
        return true;
    default:
        return false; // Cancel.
    }
}

} // namespace pelkin
