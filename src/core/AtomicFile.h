// Saving without ever destroying the previous file: the bytes go to a temporary file beside the target, which
// replaces the target by a rename only once it is completely written and flushed.
#pragma once

#include <filesystem>
#include <stdexcept>
#include <string_view>

namespace pelkin {

// A failed file operation, with the system's own words for what went wrong.
class FileError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// What a save command of a window did.
enum class SaveOutcome {
    Saved,
    NotSaved, // Nothing to save, a cancelled dialog or a file the user did not want replaced.
    Failed, // The system refused the write; the user has been told and the previous file is as it was.
};

// Throws FileError naming the file and the system's error; the target is then as it was before the call.
void WriteFileAtomically(const std::filesystem::path& target, std::string_view bytes);

// The whole file, or FileError. Refuses a file larger than maxBytes, so that a huge input never becomes a huge
// allocation.
std::string ReadWholeFile(const std::filesystem::path& path, std::size_t maxBytes);

} // namespace pelkin
