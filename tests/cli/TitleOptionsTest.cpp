// rip and export with the options that read the title's IFO file: the stream chosen by language, the pictures in
// the disc's colours, and what happens when the IFO is missing or damaged.
#include "CliRunner.h"
#include "PromptTeacher.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <utility>

namespace pelkin {
namespace {

using test::Quoted;
using test::RunPelkinCli;
using test::SamplePath;

// A copy of a sample title's VOB, with its IFO and BUP as given.
void CopyTitle(const test::TempFolder& folder, const std::string& title, const std::string& ifo, const std::string& bup)
{
    std::filesystem::copy_file(SamplePath(title + "/VIDEO_TS/VTS_01_1.VOB"), folder / "VTS_01_1.VOB");
    if (!ifo.empty())
        test::WriteText(folder / "VTS_01_0.IFO", ifo);
    if (!bup.empty())
        test::WriteText(folder / "VTS_01_0.BUP", bup);
}

TEST(TitleOptions, LangPicksTheStreamThatTheIfoGivesThatLanguage)
{
    const std::string ifo = test::FileText(SamplePath("title1/VIDEO_TS/VTS_01_0.IFO"));
    const struct {
        const char* Name;
        std::string Ifo;
        std::string Bup;
        const char* Arguments;
        int Status;
        const char* Err;
    } cases[] = {
        {"French", ifo, "", "--lang fr", 0,
            "pelkin-cli export: 15 subpictures saved, sup000001.sup to sup000015.sup\n"},
        {"English in capitals", ifo, "", "--lang EN", 0,
            "pelkin-cli export: 18 subpictures saved, sup000001.sup to sup000018.sup\n"},
        {"a language the title lacks", ifo, "", "--lang de", 2,
            "pelkin-cli export: --lang de: the title has no stream in that language (its streams: 0x20 en English, "
            "0x21 fr French); see pelkin-cli export --help\n"},
        {"both ways of choosing", ifo, "", "--lang fr --stream 0x21", 2,
            "pelkin-cli export: give --stream or --lang, not both; see pelkin-cli export --help\n"},
        {"no IFO", "", "", "--lang fr", 1,
            "pelkin-cli export: no VTS_01_0.IFO or .BUP beside VTS_01_1.VOB; the IFO is not used\n"
            "pelkin-cli export: --lang fr: no IFO file gives the languages of the streams\n"},
        {"a damaged IFO and its good copy", ifo.substr(0, 3000), ifo, "--lang fr", 0,
            "pelkin-cli export: VTS_01_0.IFO: offset 0x1000: the file (3000 bytes) ends before the title PGC table; "
            "VTS_01_0.BUP is read instead\n"
            "pelkin-cli export: 15 subpictures saved, sup000001.sup to sup000015.sup\n"},
        {"both damaged", "DVDVIDEO-VTS", std::string(2048, 'x'), "--lang fr", 1,
            "pelkin-cli export: VTS_01_0.IFO: the file has 12 bytes, fewer than the 2048 of its header; "
            "VTS_01_0.BUP: offset 0x0000: no DVDVIDEO-VTS mark: not the IFO file of a title set; the IFO is not "
            "used\n"
            "pelkin-cli export: --lang fr: no IFO file gives the languages of the streams\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        test::TempFolder folder;
        CopyTitle(folder, "title1", c.Ifo, c.Bup);
        const test::CliOutcome outcome
            = RunPelkinCli(folder, std::string("export --sup sup ") + c.Arguments + " VTS_01_1.VOB");
        EXPECT_EQ(outcome.Status, c.Status);
        EXPECT_EQ(outcome.Err, c.Err);
    }
}

TEST(TitleOptions, PaletteDiscSavesTheDiscsColoursAndWithoutAnIfoTheGreys)
{
    // The colour tables of the two ways: the title's palette (its first two entries grey and white), or the
    // 16-colour table that begins with black and dark red.
    const std::string discTable("\x7F\x7F\x7F\0\xFF\xFF\xFF\0", 8);
    const std::string greyTable("\0\0\0\0\0\0\x80\0", 8);
    for (const auto& [arguments, withIfo, table] : {std::tuple {"--palette disc", true, discTable},
             {"--palette grey", true, greyTable}, {"", true, greyTable}, {"--palette disc", false, greyTable}}) {
        SCOPED_TRACE(std::string(arguments) + (withIfo ? "" : " without the IFO"));
        test::TempFolder folder;
        CopyTitle(folder, "title2", withIfo ? test::FileText(SamplePath("title2/VIDEO_TS/VTS_01_0.IFO")) : "", "");
        const test::CliOutcome outcome
            = RunPelkinCli(folder, std::string("export --bmp bmp ") + arguments + " VTS_01_1.VOB");
        EXPECT_EQ(outcome.Status, 0) << outcome.Err;
        EXPECT_EQ(test::FileText(folder / "bmp000001.bmp").substr(54, 8), table);
    }
    test::TempFolder folder;
    CopyTitle(folder, "title2", "", "");
    EXPECT_EQ(RunPelkinCli(folder, "export --bmp bmp --palette rgb VTS_01_1.VOB").Status, 2);
}

// The colours of a picture file as ImageMagick reads them, "#RRGGBB" each, in its order.
std::string ColoursOf(const std::filesystem::path& picture)
{
    const std::filesystem::path colours = picture.parent_path() / "colours.txt";
    const std::string command = "convert " + Quoted(picture)
        + " -unique-colors -depth 8 txt:- | grep -o '#[0-9A-F]\\{6\\}' | tr '\\n' ' ' >" + Quoted(colours);
    return std::system(command.c_str()) == 0 ? test::FileText(colours) : "(convert failed)";
}

// rip's review page in the palette of the VobSub index: the sample's units give their text entry 0 and its
// outline entry 1, over a transparent background; the text recognised is the same in either palette.
TEST(TitleOptions, PaletteDiscPaintsTheReviewPageAndLeavesTheTextAsItIs)
{
    const std::filesystem::path data = std::filesystem::path(PELKIN_TEST_DATA) / "vobsub";
    test::TempFolder folder;
    test::WriteText(folder / "film.idx",
        "palette: ff0000, 00ff00, 0000ff, ffffff, ffffff, ffffff, ffffff, ffffff, ffffff, ffffff, ffffff, ffffff, "
        "ffffff, ffffff, ffffff, ffffff\n"
            + test::FileText(data / "film.idx"));
    std::filesystem::copy_file(data / "film.sub", folder / "film.sub");
    std::filesystem::copy_file(SamplePath("title1/title1-en.sum"), folder / "m.sum");
    for (const auto& [palette, colours] : {std::pair {"grey", "#000000 #555555 #AAAAAA "},
             {"", "#000000 #555555 #AAAAAA "}, {"disc", "#000000 #FF0000 #00FF00 "}}) {
        SCOPED_TRACE(palette);
        const std::string review = std::string("r-") + palette;
        const test::CliOutcome outcome = RunPelkinCli(folder,
            "rip film.idx --matrix m.sum --no-teach" + test::SampleSettings + " --review " + review + " -o " + review
                + ".plk" + (*palette ? std::string(" --palette ") + palette : ""));
        EXPECT_EQ(outcome.Status, 0) << outcome.Err;
        EXPECT_EQ(ColoursOf(folder / review / "sub-000001.png"), colours);
        EXPECT_EQ(test::FileText(folder / (review + ".plk")), test::FileText(folder / "r-grey.plk"));
    }
}

} // namespace
} // namespace pelkin
