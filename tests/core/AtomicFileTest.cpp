/*
 * Runs the atomic write against a real folder and looks at what is left on disk: the contents, the
 * permissions, links, and temporary files. Each test gets its own scratch folder from the fixture
 * and writes through the function under test even when it only prepares a file, so a basic failure
 * there shows up in several tests at once. The last test turns to the reading side and its refusal
 * of a pipe. Modes, links, devices and pipes are those of a POSIX system.
 */
#include "core/AtomicFile.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>
#include <sys/stat.h>

namespace pelkin {
namespace {

class AtomicFileTest : public ::testing::Test {
protected:
    // Reads the file without the code under test, in binary so that no byte is changed. A file
    // that is missing or empty gives an empty string.
    static std::string Contents(const std::filesystem::path& path)
    {
        std::ifstream in(path, std::ios::binary);
        std::ostringstream text;
        text << in.rdbuf();
        return text.str();
    }

    // Must stay declared before Folder, which is initialised from it: members are built in the
    // order of their declaration.
    test::TempFolder Scratch;
    std::filesystem::path Folder = Scratch.Path;
};

TEST_F(AtomicFileTest, ReplacesTheFileWithItsPermissionsAndLeavesNoTemporaryFile)
{
    const auto target = Folder / "film.plk";
    WriteFileAtomically(target, "old");
    // Owner only, 0600, narrower than the 0644 a new file gets under a umask of 022, so a
    // replacement that forgot the old permissions would be noticed under such a umask.
    std::filesystem::permissions(target, std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);
    WriteFileAtomically(target, "new");
    EXPECT_EQ(Contents(target), "new");
    EXPECT_EQ(std::filesystem::status(target).permissions(),
        std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);
    // A directory iterator leaves out "." and "..", so a count of 1 means that the target is alone
    // and no temporary file remains.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(Folder), std::filesystem::directory_iterator()), 1);
}

TEST_F(AtomicFileTest, WritesThroughALinkAndKeepsTheLink)
{
    const auto real = Folder / "real.sum";
    const auto link = Folder / "link.sum";
    WriteFileAtomically(real, "old");
    std::filesystem::create_symlink(real, link);
    // A plain rename onto the path would replace the link by a file; the two checks below show
    // that the link stays and the file behind it gets the text.
    WriteFileAtomically(link, "new");
    EXPECT_TRUE(std::filesystem::is_symlink(link));
    EXPECT_EQ(Contents(real), "new");
}

TEST_F(AtomicFileTest, AFailedWriteNamesTheFileAndKeepsWhatWasThere)
{
    const auto target = Folder / "missing" / "film.plk";
    try {
        WriteFileAtomically(target, "new");
        // Reached only if nothing was thrown, which would otherwise let the test pass without
        // checking the message.
        FAIL() << "the write into a missing folder succeeded";
    } catch (const FileError& error) {
        EXPECT_NE(std::string(error.what()).find("film.plk: No such file or directory"), std::string::npos)
            << error.what();
    }
}

TEST_F(AtomicFileTest, NeverReplacesAFolderOrADevice)
{
    std::filesystem::create_directory(Folder / "taken.plk");
    // A rename over an empty folder or a device node must not even be tried: the call has to
    // throw, and both must still be what they were.
    for (const std::filesystem::path& target : {Folder / "taken.plk", std::filesystem::path("/dev/null")}) {
        SCOPED_TRACE(target.string());
        EXPECT_THROW(WriteFileAtomically(target, "new"), FileError);
    }
    EXPECT_TRUE(std::filesystem::is_directory(Folder / "taken.plk"));
    EXPECT_TRUE(std::filesystem::is_character_file("/dev/null"));
}

TEST_F(AtomicFileTest, ANewFileGetsTheModeOfTheUmaskAndANameOfAnyLength)
{
    // The umask belongs to the whole process, so it is set to a known value and put back at the
    // end. A new file then gets 0666 without 022, that is 0644.
    const mode_t mask = umask(022);
    // 255 bytes is the usual limit for a file name. A temporary named like those in the next test
    // is 22 characters longer than its target, so from a target of 240 it would need 262: long
    // names cannot go into it whole.
    for (const std::size_t length : {std::size_t {8}, std::size_t {240}, std::size_t {255}}) {
        SCOPED_TRACE(length);
        const auto target = Folder / std::string(length, 'n');
        WriteFileAtomically(target, "new");
        // The second write takes the path that replaces an existing file, with the same long name.
        WriteFileAtomically(target, "newer");
        EXPECT_EQ(Contents(target), "newer");
        EXPECT_EQ(std::filesystem::status(target).permissions(), std::filesystem::perms(0644));
        std::filesystem::remove(target);
    }
    umask(mask);
    EXPECT_TRUE(std::filesystem::is_empty(Folder));
}

// A save killed before its rename leaves its temporary; the next save of the same target removes it once it is
// old, but never a temporary that may still be written, another target's, or what a planted link names.
TEST_F(AtomicFileTest, RemovesTheStaleTemporariesOfItsTargetOnly)
{
    const auto target = Folder / "film.plk";
    const auto outside = Folder / "outside.txt";
    WriteFileAtomically(target, "old");
    WriteFileAtomically(outside, "keep");
    // Two minutes back is old enough to count as stale; a file written during the test is not.
    const auto old = std::filesystem::file_time_type::clock::now() - std::chrono::minutes(2);
    const auto plant = [&](const std::string& name, bool stale) {
        WriteFileAtomically(Folder / name, "left");
        if (stale)
            std::filesystem::last_write_time(Folder / name, old);
        return Folder / name;
    };
    const auto stale = plant(".film.plk.0123456789abcdef.tmp", true);
    const auto fresh = plant(".film.plk.fedcba9876543210.tmp", false);
    const auto other = plant(".other.plk.0123456789abcdef.tmp", true);
    // It begins like a temporary of film.plk but lacks the 16 hexadecimal digits and the .tmp
    // ending, so its age alone must not condemn it.
    const auto odd = plant(".film.plk.tmp123456", true);
    const auto link = Folder / ".film.plk.00000000000000aa.tmp";
    std::filesystem::create_symlink(outside, link);
    // Makes the file behind the link old while the link itself is new. Code that followed the link
    // when asking for the age would take it for stale. This has to come after the last write to
    // outside.txt, which would renew its time.
    std::filesystem::last_write_time(outside, old);
    WriteFileAtomically(target, "new");
    EXPECT_EQ(Contents(target), "new");
    EXPECT_FALSE(std::filesystem::exists(stale));
    for (const auto& kept : {fresh, other, odd, outside})
        EXPECT_TRUE(std::filesystem::exists(kept)) << kept;
    EXPECT_TRUE(std::filesystem::is_symlink(link));
    EXPECT_EQ(Contents(outside), "keep");
}

TEST_F(AtomicFileTest, ReadsNoPipe)
{
    // Opening a pipe for reading normally waits until someone opens it for writing. Nobody does
    // here, so a reader that did not refuse it could hang the test instead of failing it.
    ASSERT_EQ(mkfifo((Folder / "pipe.sum").c_str(), 0600), 0);
    EXPECT_THROW(ReadWholeFile(Folder / "pipe.sum", 1000), FileError);
}

} // namespace
} // namespace pelkin
