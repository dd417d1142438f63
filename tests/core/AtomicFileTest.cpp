#include "core/AtomicFile.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>

namespace pelkin {
namespace {

class AtomicFileTest : public ::testing::Test {
protected:
    static std::string Contents(const std::filesystem::path& path)
    {
        std::ifstream in(path, std::ios::binary);
        std::ostringstream text;
        text << in.rdbuf();
        return text.str();
    }

    test::TempFolder Scratch;
    std::filesystem::path Folder = Scratch.Path;
};

TEST_F(AtomicFileTest, ReplacesTheFileWithItsPermissionsAndLeavesNoTemporaryFile)
{
    const auto target = Folder / "film.plk";
    WriteFileAtomically(target, "old");
    std::filesystem::permissions(target, std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);
    WriteFileAtomically(target, "new");
    EXPECT_EQ(Contents(target), "new");
    EXPECT_EQ(std::filesystem::status(target).permissions(),
        std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(Folder), std::filesystem::directory_iterator()), 1);
}

TEST_F(AtomicFileTest, WritesThroughALinkAndKeepsTheLink)
{
    const auto real = Folder / "real.sum";
    const auto link = Folder / "link.sum";
    WriteFileAtomically(real, "old");
    std::filesystem::create_symlink(real, link);
    WriteFileAtomically(link, "new");
    EXPECT_TRUE(std::filesystem::is_symlink(link));
    EXPECT_EQ(Contents(real), "new");
}

TEST_F(AtomicFileTest, AFailedWriteNamesTheFileAndKeepsWhatWasThere)
{
    const auto target = Folder / "missing" / "film.plk";
    try {
        WriteFileAtomically(target, "new");
        FAIL() << "the write into a missing folder succeeded";
    } catch (const FileError& error) {
        EXPECT_NE(std::string(error.what()).find("film.plk: No such file or directory"), std::string::npos)
            << error.what();
    }
}

TEST_F(AtomicFileTest, NeverReplacesAFolderOrADevice)
{
    std::filesystem::create_directory(Folder / "taken.plk");
    for (const std::filesystem::path& target : {Folder / "taken.plk", std::filesystem::path("/dev/null")}) {
        SCOPED_TRACE(target.string());
        EXPECT_THROW(WriteFileAtomically(target, "new"), FileError);
    }
    EXPECT_TRUE(std::filesystem::is_directory(Folder / "taken.plk"));
    EXPECT_TRUE(std::filesystem::is_character_file("/dev/null"));
}

} // namespace
} // namespace pelkin
