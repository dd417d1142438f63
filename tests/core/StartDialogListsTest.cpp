/*
 * Checks the texts and choices behind the lists of the start dialog: the language lines with their
 * sub-stream ids, the lines of the VOB list, and what a drop of files or folders selects. The
 * language and line texts are checked on plain values. The folder tests build real files in a
 * scratch folder, because listing and dropping look at the disk.
 */
#include "core/StartDialogLists.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <random>
#include <string>

namespace pelkin {
namespace {

// Item n shows the id 0x1F + n: item 11 gives 0x2A. Items count from 1, while the list lines below
// count from 0.
TEST(LanguageItemText, ShowsTheSubStreamIdInHexAndTheItemNumber)
{
    EXPECT_EQ(LanguageItemText(1), "0x 20  (1)");
    EXPECT_EQ(LanguageItemText(11), "0x 2A  (11)");
    EXPECT_EQ(LanguageItemText(32), "0x 3F  (32)");
}

TEST(SubStreamIdOfLanguageLine, GivesTheIdThatEachLineShowsAndNothingOutsideTheList)
{
    for (int index = 0; index < LanguageItemCount; ++index) {
        const std::optional<uint8_t> id = SubStreamIdOfLanguageLine(index);
        ASSERT_TRUE(id);
        // "0x 20 " takes six characters and the terminating zero, so eight bytes are enough.
        char hex[8];
        std::snprintf(hex, sizeof hex, "0x %02X ", *id);
        EXPECT_EQ(LanguageItemText(index + 1).substr(0, 6), hex) << index;
    }
    EXPECT_EQ(SubStreamIdOfLanguageLine(0), 0x20);
    EXPECT_EQ(SubStreamIdOfLanguageLine(31), 0x3F);
    EXPECT_EQ(SubStreamIdOfLanguageLine(-1), std::nullopt);
    EXPECT_EQ(SubStreamIdOfLanguageLine(32), std::nullopt);
}

TEST(VobListLine, PadsTheNameToFourteenAndGivesTheSizeInKiB)
{
    // 1,073,709,056 / 1024 = 1,048,544. The division rounds down, so 2047 bytes show as 1, and a
    // name of 14 or more characters is followed by its size without a space.
    EXPECT_EQ(VobListLine("VTS_01_1.VOB", 1'073'709'056), "VTS_01_1.VOB  1048544");
    EXPECT_EQ(VobListLine("VIDEO_TS.VOB", 2047), "VIDEO_TS.VOB  1");
    EXPECT_EQ(VobListLine("A_NAME_OF_20_CH.VOB", 4096), "A_NAME_OF_20_CH.VOB4");
    EXPECT_EQ(VobListLine("FOURTEEN_1.VOB", 0), "FOURTEEN_1.VOB0");
}

// GoogleTest makes a new fixture object for each test, so each one starts with its own scratch
// folder.
class VobFolder : public ::testing::Test {
protected:
    void Make(const std::string& name, std::size_t size)
    {
        // The temporary stream closes at the end of the statement, so the file has its full size
        // before it is listed.
        std::ofstream(folder_ / name, std::ios::binary) << std::string(size, 'x');
    }
    // Must stay declared before folder_, which is initialised from its path.
    test::TempFolder scratch_;
    std::filesystem::path folder_ = scratch_.Path;
};

TEST_F(VobFolder, ListsVobFilesAndVobSubIndexesOfAnyLetterCaseSortedWithoutRegardToCase)
{
    Make("vts_01_2.vob", 3000);
    Make("VTS_01_1.VOB", 1024);
    Make("VIDEO_TS.VOB", 0);
    Make("VTS_01_0.IFO", 10);
    Make("film.IDX", 2048);
    Make("film.sub", 4096);
    // A name without an extension, and below a folder whose name ends in .VOB: neither belongs in
    // the list.
    Make("VOB", 10);
    std::filesystem::create_directory(folder_ / "FOLDER.VOB");
    const std::vector<VobFile> files = ListVobFiles(folder_);
    ASSERT_EQ(files.size(), 4u); // A VobSub index is listed; its .sub is read through it.
    // Sorting by plain character codes would put the lower-case "film" after the upper-case names.
    EXPECT_EQ(files[0].Line, "film.IDX      2");
    EXPECT_EQ(files[1].Line, "VIDEO_TS.VOB  0");
    EXPECT_EQ(files[2].Line, "VTS_01_1.VOB  1");
    EXPECT_EQ(files[3].Line, "vts_01_2.vob  2");
    EXPECT_EQ(files[3].Path, folder_ / "vts_01_2.vob");
}

TEST_F(VobFolder, FolderWithoutVobFilesOrMissingGivesAnEmptyList)
{
    Make("README.TXT", 5);
    EXPECT_TRUE(ListVobFiles(folder_).empty());
    EXPECT_TRUE(ListVobFiles(folder_ / "missing").empty());
}

TEST_F(VobFolder, ADroppedFolderChecksItsTitleVobsAndDroppedFilesCheckThemselves)
{
    const std::filesystem::path title = folder_ / "VIDEO_TS";
    std::filesystem::create_directory(title);
    // VIDEO_TS.VOB and VTS_01_0.VOB hold menus, so a dropped folder must not check them, whereas a
    // menu file dropped by itself is checked.
    for (const char* name : {"VIDEO_TS.VOB", "VTS_01_0.VOB", "VTS_01_1.VOB", "vts_01_2.vob", "VTS_01_0.IFO"})
        std::ofstream(title / name) << "x";
    const std::vector<std::filesystem::path> titleVobs {title / "VTS_01_1.VOB", title / "vts_01_2.vob"};
    struct Case {
        const char* Name;
        std::vector<std::filesystem::path> Dropped;
        std::filesystem::path Folder;
        std::vector<std::filesystem::path> Checked;
    };
    // Dropping the disc folder finds the VIDEO_TS folder inside it. With files, the folder of the
    // first one decides, and files from elsewhere are left out; a file that is no VOB is passed
    // over.
    const Case cases[] = {
        {"the title folder", {title}, title, titleVobs},
        {"the disc above it", {folder_}, title, titleVobs},
        {"a menu and a title VOB", {title / "VIDEO_TS.VOB", title / "vts_01_2.vob"}, title,
            {title / "VIDEO_TS.VOB", title / "vts_01_2.vob"}},
        {"files of two folders: the first one's", {title / "VTS_01_1.VOB", folder_ / "other.vob"}, title,
            {title / "VTS_01_1.VOB"}},
        {"no VOB first", {title / "VTS_01_0.IFO", title / "VTS_01_1.VOB"}, title, {title / "VTS_01_1.VOB"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        const std::optional<VobDrop> drop = VobsOfDrop(c.Dropped);
        ASSERT_TRUE(drop);
        EXPECT_EQ(drop->Folder, c.Folder);
        EXPECT_EQ(drop->Checked, c.Checked);
    }
    // Without a VOB among the dropped paths there is no result at all, not a result with an empty
    // selection.
    EXPECT_FALSE(VobsOfDrop({title / "VTS_01_0.IFO"}));
    EXPECT_FALSE(VobsOfDrop({}));
}

} // namespace
} // namespace pelkin
