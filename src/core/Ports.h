// What the core asks of the front ends that every area shares: message boxes and file dialogs.
// The desktop program answers with real windows, the command line at the terminal, tests from a script.
#pragma once

#include "core/Picture.h"

#include <filesystem>
#include <optional>
#include <string>

namespace pelkin {

enum class MessageKind { Warning, Information, Confirmation };
enum class MessageButtons { Ok, YesNo, OkCancel, YesNoCancel };
enum class MessageAnswer { Ok, Cancel, Yes, No };

// Every message box goes through here with its exact text; a line break inside a text is a single "\r".
class MessagePort {
public:
    virtual ~MessagePort() = default;
    virtual MessageAnswer Ask(MessageKind kind, MessageButtons buttons, const std::string& text) = 0;
};

// What a file dialog is opened with. Filter is in the program's own notation, "Name (*.ext)|*.ext|All|*.*".
struct FileDialogRequest {
    std::string Title;
    std::string Filter;
    std::string DefaultExtension; // Without the dot; added to a name typed without an extension.
    std::string ProposedName;
    std::filesystem::path StartFolder;
};

class FileDialogPort {
public:
    virtual ~FileDialogPort() = default;
    // The chosen file, or nothing when the user cancelled.
    virtual std::optional<std::filesystem::path> OpenFile(const FileDialogRequest& request) = 0;
    virtual std::optional<std::filesystem::path> SaveFile(const FileDialogRequest& request) = 0;
};

// The main window's picture box: it takes the picture's size and shows a copy of it.
class PictureView {
public:
    virtual ~PictureView() = default;
    virtual void ShowPicture(const Picture& picture) = 0;
};

} // namespace pelkin
