// Saving a subtitle file and a matrix onto a full file system: the previous file stays as it was, no temporary
// file is left behind, and the user is told why. The file system is a small tmpfs that the test mounts, so the
// test runs only as root where mounting is allowed, and is skipped otherwise.
#include "core/AtomicFile.h"
#include "document/SaveAs.h"
#include "document/SubtitleDocument.h"
#include "matrix/MatrixCommands.h"
#include "matrix/MatrixFile.h"
#include "regress/HostilePorts.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <string>

#include <sys/mount.h>
#include <unistd.h>

namespace pelkin {
namespace {

using testing::ElementsAre;

std::string Contents(const std::filesystem::path& file)
{
    std::ifstream in(file, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

std::vector<std::filesystem::path> FilesIn(const std::filesystem::path& folder)
{
    std::vector<std::filesystem::path> files;
    for (const auto& entry : std::filesystem::directory_iterator(folder))
        files.push_back(entry.path().filename());
    std::sort(files.begin(), files.end());
    return files;
}

// A tmpfs of 256 KiB mounted on a fresh folder; Fill takes the space left with a file of its own.
class FullFileSystem : public testing::Test {
protected:
    void SetUp() override
    {
        if (geteuid() != 0)
            GTEST_SKIP() << "mounting a small file system needs root";
        Folder = std::filesystem::temp_directory_path() / ("pelkin-full-" + std::to_string(std::random_device {}()));
        std::filesystem::create_directory(Folder);
        if (mount("tmpfs", Folder.c_str(), "tmpfs", MS_NOSUID | MS_NODEV, "size=256k") != 0) {
            const int error = errno;
            std::filesystem::remove(Folder);
            Folder.clear();
            GTEST_SKIP() << "cannot mount a tmpfs here: " << std::strerror(error);
        }
    }
    void TearDown() override
    {
        if (Folder.empty())
            return;
        umount2(Folder.c_str(), MNT_DETACH);
        std::error_code ignored;
        std::filesystem::remove_all(Folder, ignored);
    }

    // Writes the filler until the file system refuses: afterwards not one more page can be written.
    void Fill()
    {
        std::ofstream filler(Folder / "filler", std::ios::binary);
        const std::string block(4096, 'f');
        while (filler.write(block.data(), static_cast<std::streamsize>(block.size())) && filler.flush()) { }
    }

    std::filesystem::path Folder;
};

TEST_F(FullFileSystem, SavingSubtitlesKeepsThePreviousFileAndSaysWhy)
{
    const std::filesystem::path file = Folder / "film.plk";
    WriteFileAtomically(file, "1\r\n00:00:01,000 --> 00:00:02,000\r\nthe previous text\r\n\r\n");
    const std::string previous = Contents(file);
    Fill();

    SubtitleDocument document;
    for (int i = 0; i < 100; ++i)
        document.AppendSubtitle({"a line long enough to need more than the space left"}, true, MsToTimeCode(i * 1000),
            MsToTimeCode(i * 1000 + 500));
    test::LenientMessages messages({}, MessageAnswer::Yes); // Yes: replace the file.
    auto dialogs = test::AlwaysChoosing(file);
    SaveAs(document, messages, dialogs);

    EXPECT_THAT(messages.Texts(),
        ElementsAre("File film.plk already exist ! Replace file ?", file.string() + ": " + std::strerror(ENOSPC)));
    EXPECT_EQ(Contents(file), previous);
    EXPECT_EQ(FilesIn(Folder), (std::vector<std::filesystem::path> {"filler", "film.plk"}));
    EXPECT_TRUE(document.TextNotSaved);
    EXPECT_NE(document.DocumentName(), file.string());
}

TEST_F(FullFileSystem, SavingAMatrixKeepsThePreviousFileAndSaysWhy)
{
    const std::filesystem::path file = Folder / "film.sum";
    std::filesystem::copy_file(std::filesystem::path(PELKIN_TEST_DATA) / "matrix" / "two-chars.sum", file);
    const std::string previous = Contents(file);
    CharMatrix matrix = ReadMatrixFile(file);
    matrix.SetDescription("changed, and too large to fit");
    Fill();

    MatrixDialogFolder folder;
    test::LenientMessages messages;
    auto dialogs = test::AlwaysChoosing(file);
    hostile::NoMatrixWindows windows;
    EXPECT_EQ(SaveMatrix(matrix, folder, MatrixPorts {messages, dialogs, windows, windows}), SaveOutcome::Failed);

    EXPECT_THAT(messages.Texts(), ElementsAre(file.string() + ": " + std::strerror(ENOSPC)));
    EXPECT_EQ(Contents(file), previous);
    EXPECT_EQ(FilesIn(Folder), (std::vector<std::filesystem::path> {"filler", "film.sum"}));
    EXPECT_TRUE(matrix.Modified);
}

} // namespace
} // namespace pelkin
