// Replays every input the fuzzers ever crashed on (tests/data/regress) and their seeds (tests/fuzz/corpus)
// through the same functions as the fuzz targets, so that a fixed fault stays fixed in every build.
#include "fuzz/FuzzTargets.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace pelkin {
namespace {

// The target's name, the folder of its seeds, and its entry point.
struct Corpus {
    const char* Target;
    const char* Seeds;
    void (*Entry)(fuzz::Bytes);
};

const Corpus Corpora[] = {
    {"imaging", "imaging", fuzz::DecodeUnitBytes},
    {"document", "document", fuzz::ReadPelkinTextBytes},
    {"ocr", "ocr", fuzz::RecogniseRandomPicture},
    {"matrix", "matrix", fuzz::ReadMatrixBytes},
    {"extraction", "extraction", fuzz::ReadVobBytes},
    {"run", "extraction", fuzz::RecogniseVobBytes},
    {"ifo", "ifo", fuzz::ParseIfoBytes},
    {"vobsub", "vobsub", fuzz::ParseVobSubIndexBytes},
    {"unknowns", "unknowns", fuzz::ParseClassAnswerBytes},
};

std::vector<std::filesystem::path> FilesIn(const std::filesystem::path& folder)
{
    std::vector<std::filesystem::path> files;
    if (std::filesystem::is_directory(folder)) {
        for (const auto& entry : std::filesystem::directory_iterator(folder))
            if (entry.is_regular_file())
                files.push_back(entry.path());
    }
    return files;
}

std::vector<uint8_t> Contents(const std::filesystem::path& file)
{
    std::ifstream in(file, std::ios::binary);
    return std::vector<uint8_t>(std::istreambuf_iterator<char>(in), {});
}

void Replay(const Corpus& corpus, const std::vector<std::filesystem::path>& files)
{
    for (const std::filesystem::path& file : files) {
        // A broken promise or a sanitizer's report aborts at once: the last name written says which file it was.
        std::fprintf(stderr, "%s\n", file.string().c_str());
        corpus.Entry(Contents(file));
    }
}

class HostileInputReplay : public testing::TestWithParam<Corpus> { };

TEST_P(HostileInputReplay, SurvivesEverySeed)
{
    const auto files = FilesIn(std::filesystem::path(PELKIN_TEST_DATA) / ".." / "fuzz" / "corpus" / GetParam().Seeds);
    EXPECT_FALSE(files.empty()); // Every target starts from real inputs.
    Replay(GetParam(), files);
}

TEST_P(HostileInputReplay, SurvivesEveryInputThatOnceFailed)
{
    const auto files = FilesIn(std::filesystem::path(PELKIN_TEST_DATA) / "regress" / GetParam().Target);
    if (files.empty())
        GTEST_SKIP() << "no input of this target has failed yet";
    Replay(GetParam(), files);
}

INSTANTIATE_TEST_SUITE_P(Fuzz, HostileInputReplay, testing::ValuesIn(Corpora),
    [](const testing::TestParamInfo<Corpus>& param) { return std::string(param.param.Target); });

} // namespace
} // namespace pelkin
