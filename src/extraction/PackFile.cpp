#include "extraction/PackFile.h"

#include "core/AtomicFile.h"

#include <algorithm>
#include <cerrno>
#include <limits>
#include <string>
#include <system_error>

namespace pelkin {

namespace {

[[noreturn]] void Fail(const std::filesystem::path& path, int error)
{
    throw FileError(path.string() + ": " + std::generic_category().message(error));
}

const std::filesystem::path& ReadableKind(const std::filesystem::path& path)
{
    RefuseSpecialFile(path, true);
    return path;
}

} // namespace

PackFile::PackFile(const std::filesystem::path& path)
    : File(std::fopen(ReadableKind(path).c_str(), "rb"))
{
    if (!File)
        Fail(path, errno);
    std::error_code error;
    const std::uintmax_t bytes = std::filesystem::file_size(path, error);
    if (error)
        Fail(path, error.value());
    Size = static_cast<int32_t>(std::min<std::uintmax_t>(bytes / PackSize, std::numeric_limits<int32_t>::max()));
    // Unbuffered: each block goes straight from the system into the block buffer.
    std::setvbuf(File.get(), nullptr, _IONBF, 0);
    Block = std::make_unique_for_overwrite<PackBlock>();
}

void PackFile::Seek(int32_t record)
{
    Next = std::clamp(record, 0, Size);
}

PackBytes PackFile::Read()
{
    if (Next < BlockStart || Next >= BlockStart + BlockRecords)
        ReadBlock();
    const std::size_t offset = std::size_t(Next - BlockStart) * PackSize;
    ++Next;
    return PackBytes(Block->Bytes + offset, PackSize);
}

void PackFile::ReadBlock()
{
    if (AtEnd())
        throw FileError("read past the last whole record");
    if (FileRecord != Next && std::fseek(File.get(), long(Next) * long(PackSize), SEEK_SET) != 0)
        throw FileError(std::generic_category().message(errno));
    const std::size_t wanted = std::size_t(std::min(PacksPerMiB, Size - Next)) * PackSize;
    errno = 0;
    const std::size_t got = std::fread(Block->Bytes, 1, wanted, File.get());
    // A short read (a file cut while it is read, a bad sector) keeps the whole records that arrived; the read
    // after them fails and reports.
    const int32_t records = static_cast<int32_t>(got / PackSize);
    if (records == 0)
        throw FileError(
            std::ferror(File.get()) && errno != 0 ? std::generic_category().message(errno) : "the file got shorter");
    std::clearerr(File.get());
    BlockStart = Next;
    BlockRecords = records;
    // Part of a record read makes the file's position fall between records: the next block seeks.
    FileRecord = got % PackSize == 0 ? Next + records : -1;
}

} // namespace pelkin
