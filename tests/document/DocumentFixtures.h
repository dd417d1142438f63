// Shared fixtures of the document tests: the three subtitles of the golden files and the bytes of a file; a fresh
// folder for files comes from tests/support.
#pragma once

#include "document/SubtitleDocument.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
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

} // namespace pelkin
