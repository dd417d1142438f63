#include "core/AtomicFile.h"

#include <cerrno>
#include <cstring>
#include <fstream>
#include <random>
#include <string>
#include <system_error>

namespace pelkin {

namespace {

std::string SystemErrorText(const std::filesystem::path& path, int error)
{
    return path.string() + ": " + (error != 0 ? std::strerror(error) : "input/output error");
}

std::filesystem::path TemporaryBeside(const std::filesystem::path& target)
{
    std::random_device random;
    return target.parent_path() / ("." + target.filename().string() + ".tmp" + std::to_string(random() % 1000000));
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

// The new file gets the permissions of the one it replaces.
void KeepPermissions(const std::filesystem::path& from, const std::filesystem::path& to)
{
    std::error_code error;
    const std::filesystem::file_status status = std::filesystem::status(from, error);
    if (!error && std::filesystem::exists(status))
        std::filesystem::permissions(to, status.permissions(), error);
}

} // namespace

void WriteFileAtomically(const std::filesystem::path& requested, std::string_view bytes)
{
    const std::filesystem::path target = FollowLink(requested);
    // A device or a folder is never replaced by a file.
    std::error_code kind;
    if (std::filesystem::exists(target, kind) && !std::filesystem::is_regular_file(target, kind))
        throw FileError(target.string() + ": not a regular file");
    const std::filesystem::path temporary = TemporaryBeside(target);
    errno = 0;
    {
        std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
        if (!out)
            throw FileError(SystemErrorText(target, errno));
        out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
        out.flush();
        out.close();
        if (!out) {
            const int error = errno;
            std::error_code ignored;
            std::filesystem::remove(temporary, ignored);
            throw FileError(SystemErrorText(target, error));
        }
    }
    KeepPermissions(target, temporary);
    std::error_code renamed;
    std::filesystem::rename(temporary, target, renamed);
    if (renamed) {
        std::error_code ignored;
        std::filesystem::remove(temporary, ignored);
        throw FileError(target.string() + ": " + renamed.message());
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

std::string ReadWholeFile(const std::filesystem::path& path, std::size_t maxBytes)
{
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
