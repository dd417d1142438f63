#include "core/AtomicFile.h"

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <functional>
#include <random>
#include <string>
#include <system_error>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace pelkin {

namespace {

std::string SystemErrorText(const std::filesystem::path& path, int error)
{
    return path.string() + ": " + (error != 0 ? std::strerror(error) : "input/output error");
}

constexpr std::string_view TemporaryEnd = ".tmp";
constexpr std::size_t RandomDigits = 16;
// A file name may have 255 bytes; a target's own name with the temporary's marks around it may not fit.
constexpr std::size_t MaxNameBytes = 255;
// A temporary older than this was left by a save that was killed: no save takes that long.
constexpr auto StaleAge = std::chrono::minutes(1);

// The beginning of the names of the target's temporaries: ".NAME." or, for a name too long for that, a short
// name that still belongs to this target alone.
std::string TemporaryStart(const std::filesystem::path& target)
{
    const std::string name = target.filename().string();
    if (name.size() + 2 + RandomDigits + TemporaryEnd.size() <= MaxNameBytes)
        return "." + name + ".";
    char hash[17];
    std::snprintf(hash, sizeof hash, "%016zx", std::hash<std::string> {}(name));
    return ".pelkin-" + std::string(hash) + ".";
}

std::string RandomHex()
{
    std::random_device random;
    const uint64_t bits = (uint64_t {random()} << 32) ^ random();
    char digits[RandomDigits + 1];
    std::snprintf(digits, sizeof digits, "%016llx", static_cast<unsigned long long>(bits));
    return digits;
}

bool IsTemporaryOf(const std::string& name, const std::string& start)
{
    if (name.size() != start.size() + RandomDigits + TemporaryEnd.size() || !name.starts_with(start)
        || !name.ends_with(TemporaryEnd))
        return false;
    const std::string_view digits = std::string_view(name).substr(start.size(), RandomDigits);
    return std::all_of(
        digits.begin(), digits.end(), [](char c) { return std::isxdigit(static_cast<unsigned char>(c)); });
}

// Removes the temporaries of the target that a killed save left: regular files only, never what a link names.
void RemoveStaleTemporaries(const std::filesystem::path& target)
{
    const std::string start = TemporaryStart(target);
    const std::filesystem::path folder = target.parent_path().empty() ? "." : target.parent_path();
    std::error_code error;
    const auto now = std::filesystem::file_time_type::clock::now();
    for (const auto& entry : std::filesystem::directory_iterator(folder, error)) {
        std::error_code ignored;
        if (IsTemporaryOf(entry.path().filename().string(), start) && entry.is_regular_file(ignored)
            && !entry.is_symlink(ignored) && now - entry.last_write_time(ignored) > StaleAge)
            std::filesystem::remove(entry.path(), ignored);
    }
}

// A new file that no one else can have opened or named: created here, never a link followed, readable only by
// its owner until it is complete. Returns the descriptor, or -1 with errno set.
int CreateTemporary(const std::filesystem::path& target, std::filesystem::path& temporary)
{
    const std::string start = TemporaryStart(target);
    for (int attempt = 0; attempt < 8; ++attempt) {
        temporary = target.parent_path() / (start + RandomHex() + std::string(TemporaryEnd));
        const int file = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
        if (file >= 0 || errno != EEXIST)
            return file;
    }
    return -1;
}

bool WriteAll(int file, std::string_view bytes)
{
    while (!bytes.empty()) {
        const ssize_t written = ::write(file, bytes.data(), bytes.size());
        if (written < 0 && errno == EINTR)
            continue;
        if (written <= 0)
            return false;
        bytes.remove_prefix(static_cast<std::size_t>(written));
    }
    return true;
}

// The mode of the file replaced, or what a new file gets under the umask.
mode_t FinalMode(const std::filesystem::path& target)
{
    struct stat status { };
    if (::stat(target.c_str(), &status) == 0)
        return status.st_mode & 07777;
    const mode_t mask = ::umask(0);
    ::umask(mask);
    return 0666 & ~mask;
}

// A link is followed, so that the file it names is replaced and the link stays a link.
std::filesystem::path FollowLink(const std::filesystem::path& target)
{
    std::error_code error;
    if (!std::filesystem::is_symlink(target, error))
        return target;
    const std::filesystem::path resolved = std::filesystem::weakly_canonical(target, error);
    return error ? target : resolved;
}

} // namespace

void WriteFileAtomically(const std::filesystem::path& requested, std::string_view bytes)
{
    const std::filesystem::path target = FollowLink(requested);
    // A device or a folder is never replaced by a file.
    std::error_code kind;
    const bool replacing = std::filesystem::exists(target, kind);
    if (replacing && !std::filesystem::is_regular_file(target, kind))
        throw WriteError(target.string() + ": not a regular file");
    if (replacing)
        RemoveStaleTemporaries(target);
    std::filesystem::path temporary;
    const int file = CreateTemporary(target, temporary);
    if (file < 0)
        throw WriteError(SystemErrorText(target, errno));
    const bool written = WriteAll(file, bytes) && ::fchmod(file, FinalMode(target)) == 0;
    const int writeError = errno;
    if (::close(file) != 0 || !written) {
        const int error = written ? errno : writeError;
        std::error_code ignored;
        std::filesystem::remove(temporary, ignored);
        throw WriteError(SystemErrorText(target, error));
    }
    std::error_code renamed;
    std::filesystem::rename(temporary, target, renamed);
    if (renamed) {
        std::error_code ignored;
        std::filesystem::remove(temporary, ignored);
        throw WriteError(target.string() + ": " + renamed.message());
    }
}

void MakeFolder(const std::filesystem::path& folder)
{
    std::error_code error;
    if (std::filesystem::is_directory(folder, error))
        return;
    if (std::filesystem::exists(folder, error))
        throw FileError(folder.string() + ": not a folder");
    if (!std::filesystem::create_directory(folder, error) && error)
        throw FileError(folder.string() + ": " + error.message());
}

void RefuseSpecialFile(const std::filesystem::path& path, bool blockDeviceAllowed)
{
    std::error_code error;
    const std::filesystem::file_status status = std::filesystem::status(path, error);
    if (std::filesystem::exists(status) && !std::filesystem::is_regular_file(status)
        && !(blockDeviceAllowed && std::filesystem::is_block_file(status)))
        throw FileError(path.string() + ": not a regular file");
}

std::optional<FileStamp> StampOf(const std::filesystem::path& path)
{
    std::error_code error;
    const std::uintmax_t size = std::filesystem::file_size(path, error);
    if (error)
        return std::nullopt;
    const std::filesystem::file_time_type time = std::filesystem::last_write_time(path, error);
    if (error)
        return std::nullopt;
    return FileStamp {size, time};
}

std::string ReadWholeFile(const std::filesystem::path& path, std::size_t maxBytes)
{
    RefuseSpecialFile(path);
    errno = 0;
    std::ifstream in(path, std::ios::binary);
    if (!in)
        throw FileError(SystemErrorText(path, errno));
    std::error_code sized;
    const auto size = std::filesystem::file_size(path, sized);
    if (sized)
        throw FileError(path.string() + ": " + sized.message());
    if (size > maxBytes)
        throw FileError(path.string() + ": file too large (" + std::to_string(size) + " bytes)");
    std::string bytes(static_cast<std::size_t>(size), '\0');
    in.read(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    if (in.gcount() != static_cast<std::streamsize>(bytes.size()))
        throw FileError(SystemErrorText(path, errno));
    return bytes;
}

} // namespace pelkin
