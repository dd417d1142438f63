/*
 * Wraps another file dialog and turns away a save path that matches one of the files being read;
 * opening passes straight through. The list is held by reference, so each choice is checked
 * against its current contents.
 */
#include "extraction/InputSparingDialogs.h"

#include "core/CodePage.h"

namespace pelkin {

bool IsOneOfFiles(const std::filesystem::path& file, const std::vector<std::filesystem::path>& files)
{
    // By name too: a file that does not exist yet (a new matrix) has no inode to compare.
    const auto named = [](const std::filesystem::path& path) {
        std::error_code error;
        return std::filesystem::absolute(path, error).lexically_normal();
    };
    for (const std::filesystem::path& other : files) {
        std::error_code error;
        // The equivalence test gives false when either file is missing, and the names then decide:
        // sub/../a.vob and a.vob, for example, both become the same absolute path.
        if (std::filesystem::equivalent(file, other, error) || named(file) == named(other))
            return true;
    }
    return false;
}

std::string FileBeingReadText(const std::filesystem::path& file)
{
    return Utf8ToWindows1252(file.filename().string()) + " is a VOB file of the run: it is read, never written over.";
}

std::optional<std::filesystem::path> InputSparingDialogs::OpenFile(const FileDialogRequest& request)
{
    return Dialogs.OpenFile(request);
}

std::optional<std::filesystem::path> InputSparingDialogs::SaveFile(const FileDialogRequest& request)
{
    for (;;) {
        std::optional<std::filesystem::path> chosen = Dialogs.SaveFile(request);
        if (!chosen || !IsOneOfFiles(*chosen, Read))
            return chosen;
        Messages.Ask(MessageKind::Warning, MessageButtons::Ok, FileBeingReadText(*chosen));
    }
}

} // namespace pelkin
