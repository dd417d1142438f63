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

} // namespace

void WriteFileAtomically(const std::filesystem::path& target, std::string_view bytes)
{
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
    std::error_code renamed;
    std::filesystem::rename(temporary, target, renamed);
    if (renamed) {
        std::error_code ignored;
        std::filesystem::remove(temporary, ignored);
        throw FileError(target.string() + ": " + renamed.message());
    }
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
