// Shared fixtures of the document tests: the three subtitles of the golden files, a fresh folder for files, and
// the bytes of a file.
#pragma once

#include "document/SubtitleDocument.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <string>

namespace pelkin {

inline std::filesystem::path DocumentTestData(const std::string& name)
{
    return std::filesystem::path(PELKIN_TEST_DATA) / "document" / name;
}

inline std::string FileBytes(const std::filesystem::path& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

inline void WriteBytes(const std::filesystem::path& path, const std::string& bytes)
{
    std::ofstream(path, std::ios::binary) << bytes;
}

// The subtitles of three-subtitles.plk and three-subtitles.sub: a gap after the first, none after the second.
inline void AppendThreeSubtitles(SubtitleDocument& document, bool show)
{
    document.AppendSubtitle({"First line", "Second line"}, show, MsToTimeCode(1200), MsToTimeCode(3700));
    document.AppendSubtitle({"a", "b", "c", "d"}, show, MsToTimeCode(5000), MsToTimeCode(6000));
    document.AppendSubtitle({"Caf\xe9 \"quoted\""}, show, MsToTimeCode(3'723'501), MsToTimeCode(3'725'000));
}

// A folder of its own for each test, removed afterwards.
class TemporaryFolder {
public:
    TemporaryFolder()
        : path_(std::filesystem::temp_directory_path() / ("pelkin-document-" + std::to_string(std::random_device {}())))
    {
        std::filesystem::create_directories(path_);
    }
    ~TemporaryFolder()
    {
        std::error_code ignored;
        std::filesystem::remove_all(path_, ignored);
    }
    TemporaryFolder(const TemporaryFolder&) = delete;
    TemporaryFolder& operator=(const TemporaryFolder&) = delete;

    std::filesystem::path operator/(const std::string& name) const { return path_ / name; }
    const std::filesystem::path& Path() const { return path_; }

private:
    std::filesystem::path path_;
};

} // namespace pelkin
