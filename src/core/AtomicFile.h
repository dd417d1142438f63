// Saving without ever destroying the previous file: the bytes go to a temporary file beside the target, which
// replaces the target by a rename only once it is completely written and flushed.
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <stdexcept>
#include <string_view>

namespace pelkin {

// A failed file operation, with the system's own words for what went wrong.
class FileError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// A save that failed: the text names the file that was to be written and the system's reason.
class WriteError : public FileError {
public:
    using FileError::FileError;
};

// What a save command of a window did.
enum class SaveOutcome {
    Saved,
    NotSaved, // Nothing to save, a cancelled dialog or a file the user did not want replaced.
    Failed, // The system refused the write; the user has been told and the previous file is as it was.
};

// The temporary is created afresh (never through a link, never a file that exists), readable by its owner only
// until it takes the mode of the file it replaces. Temporaries of the same target older than a minute, left by a
// save that was killed, are removed first. Throws WriteError naming the target and the system's reason; the target is
// then as it was before the call.
void WriteFileAtomically(const std::filesystem::path& target, std::string_view bytes);

// A folder to write files into: made when missing (its parent must exist); FileError when it cannot be made or
// something that is not a folder has its name.
void MakeFolder(const std::filesystem::path& folder);

// FileError naming the file when something that is not a regular file (nor a block device, where that is allowed)
// stands at path: opening a pipe would wait for a writer that may never come. Nothing there passes.
void RefuseSpecialFile(const std::filesystem::path& path, bool blockDeviceAllowed = false);

// The size and modification time of a file, to tell whether another program has replaced it since.
struct FileStamp {
    std::uintmax_t Size = 0;
    std::filesystem::file_time_type Time {};
    friend bool operator==(const FileStamp&, const FileStamp&) = default;
};

// Nothing when no file is there.
std::optional<FileStamp> StampOf(const std::filesystem::path& path);

// The whole file, or FileError. Refuses a file larger than maxBytes, so that a huge input never becomes a huge
// allocation.
std::string ReadWholeFile(const std::filesystem::path& path, std::size_t maxBytes);

} // namespace pelkin
