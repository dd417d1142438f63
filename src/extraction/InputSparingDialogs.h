// The save dialogs of the desktop program while VOB files are, or were last, read: a file chosen to be written
// that is one of them is refused with a message and the dialog comes again, so that a slip of the mouse never
// turns a VOB file into a subtitle or matrix file.
#pragma once

#include "core/Ports.h"

#include <filesystem>
#include <string>
#include <vector>

namespace pelkin {

// Whether file is one of files: the same file, also through a link or under another name, or the same name.
bool IsOneOfFiles(const std::filesystem::path& file, const std::vector<std::filesystem::path>& files);

// "NAME is a VOB file of the run: it is read, never written over."
std::string FileBeingReadText(const std::filesystem::path& file);

class InputSparingDialogs final : public FileDialogPort {
public:
    InputSparingDialogs(FileDialogPort& dialogs, MessagePort& messages, const std::vector<std::filesystem::path>& read)
        : Dialogs(dialogs)
        , Messages(messages)
        , Read(read)
    {
    }
    std::optional<std::filesystem::path> OpenFile(const FileDialogRequest& request) override;
    std::optional<std::filesystem::path> SaveFile(const FileDialogRequest& request) override;

private:
    FileDialogPort& Dialogs;
    MessagePort& Messages;
    const std::vector<std::filesystem::path>& Read;
};

} // namespace pelkin
