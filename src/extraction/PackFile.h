// A VOB file read as 2048-byte records, a block of 512 records (1 MiB) at a time into one buffer, so that the
// reader walks the packs in memory with nothing allocated or copied per pack.
#pragma once

#include "core/Pack.h"

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <memory>

namespace pelkin {

inline constexpr int32_t PacksPerMiB = 512;

class PackFile {
public:
    // Opens for reading only; FileError when the file cannot be opened or measured.
    explicit PackFile(const std::filesystem::path& path);

    // Whole records only: a trailing piece shorter than 2048 bytes is never read.
    int32_t SizeInRecords() const { return Size; }
    // The record that Read gives next.
    int32_t Position() const { return Next; }
    bool AtEnd() const { return Next >= Size; }
    void Seek(int32_t record);
    // The record at Position, valid until the next call; FileError when the file cannot be read.
    PackBytes Read();

private:
    void ReadBlock();

    // Page-aligned: the system copies into an aligned buffer several times faster than into a misaligned one.
    struct alignas(4096) PackBlock {
        uint8_t Bytes[std::size_t {PacksPerMiB} * PackSize];
    };
    struct Closer {
        void operator()(std::FILE* file) const { std::fclose(file); }
    };
    std::unique_ptr<std::FILE, Closer> File;
    std::unique_ptr<PackBlock> Block;
    int32_t Size = 0;
    int32_t Next = 0;
    int32_t BlockStart = 0;
    int32_t BlockRecords = 0;
    int32_t FileRecord = 0; // Where the file's own position stands, in records.
};

} // namespace pelkin
