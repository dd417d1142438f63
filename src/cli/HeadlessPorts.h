// The ports of the desktop program's windows that the command line has no counterpart for: the picture box, the
// matrix editor, the file dialogs (a command names its files on the command line) and the progression controller.
#pragma once

#include "core/Ports.h"
#include "extraction/ProgressionController.h"
#include "matrix/MatrixEditorView.h"

namespace pelkin {

struct HeadlessPorts final : PictureView, MatrixEditorView, FileDialogPort, ProgressionController {
    void ShowPicture(const Picture&) override { }
    void ReloadEditor() override { }
    void EditorCharAdded(int) override { }
    std::optional<std::filesystem::path> OpenFile(const FileDialogRequest&) override { return std::nullopt; }
    std::optional<std::filesystem::path> SaveFile(const FileDialogRequest&) override { return std::nullopt; }
    // A show run is not offered at the command line; were one to come here, it would go on without stopping.
    ProgressionChoice AskProgression() override { return ProgressionChoice::NoStop; }
};

} // namespace pelkin
