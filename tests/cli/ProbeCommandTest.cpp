// pelkin-cli probe run as a user runs it, on the sample title and on files built here.
#include "extraction/PackBuilder.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <sstream>
#include <sys/wait.h>

namespace pelkin {
namespace {

using test::PackBuilder;

// Runs pelkin-cli probe through RunCli, which starts it by way of the shell in a TempFolder and
// returns a CliResult with the exit status and both output texts. The inputs are the sample titles
// or small VOB files put together with PackBuilder, so that clocks and stream ids are known
// exactly. Most expected outputs are whole texts, so a new line in probe's report means changing
// them here. One test takes its expected values from lsdvd instead.
struct CliResult {
    int Status;
    std::string Out;
    std::string Err;
};

// Gives an empty text for a file that cannot be opened; binary mode keeps line ends as they were
// written.
std::string ReadText(const std::filesystem::path& path)
{
    std::ifstream file(path, std::ios::binary);
    std::ostringstream text;
    text << file.rdbuf();
    return text.str();
}

// Runs pelkin-cli with the arguments, already quoted for the shell, in folder.
CliResult RunCli(const test::TempFolder& folder, const std::string& arguments)
{
    // Going into the folder first lets the arguments use bare file names. The two streams go to
    // separate files, so a test can require one of them to be empty.
    const std::string command
        = "cd '" + folder.Path.string() + "' && '" PELKIN_CLI "' " + arguments + " >out.txt 2>err.txt";
    const int status = std::system(command.c_str());
    // A status of -1 means that the shell did not exit normally, which no expected status equals.
    return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, ReadText(folder / "out.txt"), ReadText(folder / "err.txt")};
}

TEST(ProbeCommand, CountsTheUnitsOfEachSubStreamOfTheSampleTitle)
{
    test::TempFolder folder;
    const CliResult result = RunCli(
        folder, "probe '" + (std::filesystem::path(PELKIN_SAMPLES) / "title1/VIDEO_TS/VTS_01_1.VOB").string() + "'");
    EXPECT_EQ(result.Status, 0) << result.Err;
    // The languages, title line and palette come from the IFO that lies beside the sample's VOB.
    EXPECT_EQ(result.Out,
        "sub-stream 0x20 en English: 18 units, first 00:00:01,000, last 00:00:55,800\n"
        "sub-stream 0x21 fr French: 15 units, first 00:00:01,000, last 00:00:52,000\n"
        "frame rate: PAL 25 Fps\n"
        "chapters: 4\n"
        "title: PAL 4:3, length 00:01:00,000 (VTS_01_0.IFO)\n"
        "palette: ffffff 000000 000000 000000 000000 000000 000000 000000 000000 000000 000000 000000 000000 "
        "000000 000000 000000\n");
    EXPECT_EQ(result.Err, "");
}

// lsdvd reads the IFO through another library: both must give each title the same stream ids, languages and
// colours (lsdvd prints Y, Cr and Cb; the conversion to RGB is the usual one of BT.601).
TEST(ProbeCommand, ReadsTheIfoAsLsdvdDoes)
{
#ifndef PELKIN_LSDVD
    GTEST_SKIP() << "lsdvd is not installed";
#else
    for (const char* title : {"title1", "title2"}) {
        SCOPED_TRACE(title);
        test::TempFolder folder;
        const std::filesystem::path samples(PELKIN_SAMPLES);
        const std::string lsdvd
            = "'" PELKIN_LSDVD "' -s -P '" + (samples / title).string() + "' > lsdvd.txt 2>/dev/null";
        // An assertion, as there is nothing to compare with when lsdvd fails.
        ASSERT_EQ(std::system(("cd '" + folder.Path.string() + "' && " + lsdvd).c_str()), 0);
        const CliResult probe = RunCli(folder, "probe '" + (samples / title / "VIDEO_TS/VTS_01_1.VOB").string() + "'");
        std::istringstream lines(ReadText(folder / "lsdvd.txt"));
        int streams = 0;
        for (std::string line; std::getline(lines, line);) {
            if (const std::size_t at = line.find("Language: "); at != std::string::npos) {
                // The 10 and 11 are the lengths of "Language: " and "Stream id: "; the values that
                // follow have two characters, such as en, and four, such as 0x20.
                const std::string language = line.substr(at + 10, 2);
                const std::string id = line.substr(line.find("Stream id: ") + 11, 4);
                EXPECT_NE(probe.Out.find("sub-stream " + id + " " + language + " "), std::string::npos) << line;
                ++streams;
            } else if (const std::size_t palette = line.find("Palette: "); palette != std::string::npos) {
                std::istringstream entries(line.substr(palette + 9));
                std::string expected = "palette:";
                for (std::string entry; entries >> entry;) {
                    const auto value = static_cast<unsigned>(std::stoul(entry, nullptr, 16));
                    // An entry packs Y, Cr and Cb from the high byte to the low one. Y runs from
                    // 16 for black to 235 for white, and 128 is no colour: 0xEB8080 gives 1.164 x
                    // 219 = 254.9 in all three channels, rounded to ffffff.
                    const double y = 1.164 * (int(value >> 16) - 16), cr = int((value >> 8) & 0xFF) - 128,
                                 cb = int(value & 0xFF) - 128;
                    char rgb[8];
                    // Clamping comes before rounding, so that a channel stays within 0 to 255 and
                    // takes two digits; rgb then needs seven of its eight bytes.
                    const auto c = [](double v) { return unsigned(std::lround(std::clamp(v, 0.0, 255.0))); };
                    std::snprintf(rgb, sizeof rgb, "%02x%02x%02x", c(y + 1.596 * cr), c(y - 0.813 * cr - 0.391 * cb),
                        c(y + 2.018 * cb));
                    expected += std::string(" ") + rgb;
                }
                EXPECT_NE(probe.Out.find(expected + "\n"), std::string::npos) << probe.Out;
            }
        }
        // Guards against an empty comparison: if lsdvd's wording changed, no line would match and
        // the loop would pass unnoticed.
        EXPECT_GT(streams, 0);
    }
#endif
}

TEST(ProbeCommand, ReadsItsFilesAsOneRunWithOneTimeLine)
{
    test::TempFolder folder;
    // Times are in ticks of 90 kHz, hence 90,000 a second. The pack clock and the time of the unit
    // are the same.
    const auto unit = [](uint8_t subStreamId, uint32_t seconds) -> test::Pack {
        return PackBuilder(90'000 * seconds)
            .SubPicture(subStreamId, test::UnitBytes(50, 50), 90'000 * seconds)
            .Padding();
    };
    // The second file's clock starts again at 0: its times go on from the first file's last clock plus one step,
    // 3 s + 2 x 146 ticks.
    test::WriteVob(folder / "-1.vob",
        {PackBuilder().Navigation(0, 0, 0, 0x40), unit(0x20, 1), unit(0x3F, 2), unit(0x20, 3),
            PackBuilder(270'146).Video()});
    // The second file begins at 270,146 + 146 = 270,292 ticks, or 3,003.2 ms, so its unit at 5 s
    // lands on 00:00:08,003. The id 0x40 is one past the subpicture range 0x20 to 0x3F and must
    // not appear in the output.
    test::WriteVob(folder / "2.vob", {unit(0x3F, 0), unit(0x3F, 5), unit(0x40, 6)});
    // The -- is needed because the name -1.vob would otherwise be taken for an option.
    const CliResult result = RunCli(folder, "probe -- -1.vob 2.vob");
    EXPECT_EQ(result.Status, 0) << result.Err;
    EXPECT_EQ(result.Out,
        "sub-stream 0x20: 2 units, first 00:00:01,000, last 00:00:03,000\n"
        "sub-stream 0x3F: 3 units, first 00:00:02,000, last 00:00:08,003\n"
        "frame rate: PAL 25 Fps\n"
        "chapters: 1\n");
}

TEST(ProbeCommand, ReportsBadHeadersAndGoesOn)
{
    test::TempFolder folder;
    // The first pack is empty and has no valid header, hence the warning at LBA 0; the second must
    // still be counted.
    test::WriteVob(
        folder / "bad.vob", {test::Pack {}, PackBuilder().SubPicture(0x21, test::UnitBytes(9, 9), 0).Padding()});
    const CliResult result = RunCli(folder, "probe bad.vob");
    EXPECT_EQ(result.Status, 0);
    // No navigation pack comes before the unit: its time is the stream clock's, and the probe says so.
    EXPECT_EQ(result.Err,
        "pelkin-cli probe: warning: Bad packet header at LBA: 0\nDo you want to continue ? yes\n"
        "pelkin-cli probe: No navigation pack before this subpicture: until the first one, times are taken from the "
        "stream's clock.\n");
    // The frame rate is known from navigation packs, and there is none here, but one chapter is
    // still reported.
    EXPECT_EQ(result.Out,
        "sub-stream 0x21: 1 unit, first 00:00:00,000, last 00:00:00,000\nframe rate: not detected\nchapters: 1\n");
}

TEST(ProbeCommand, ExitsWithOneForAFileItCannotRead)
{
    test::TempFolder folder;
    test::WriteVob(folder / "good.vob", {});
    std::filesystem::create_directory(folder / "folder.vob");
    struct Case {
        std::string Arguments;
        std::string Err;
    };
    // The first case names a file that exists before the missing one, and still expects no output:
    // a run with an unusable file reports nothing for the others.
    const Case cases[] = {
        {"probe good.vob missing.vob", "pelkin-cli probe: missing.vob: no such file\n"},
        {"probe folder.vob", "pelkin-cli probe: folder.vob: is a folder\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Arguments);
        const CliResult result = RunCli(folder, c.Arguments);
        EXPECT_EQ(result.Status, 1);
        EXPECT_EQ(result.Err, c.Err);
        EXPECT_EQ(result.Out, "");
    }
}

TEST(ProbeCommand, ExitsWithTwoForBadArguments)
{
    test::TempFolder folder;
    // No command, no file, two unknown options, and another command without its arguments: each
    // must point to --help on stderr and print nothing on stdout.
    for (const char* arguments : {"", "probe", "probe --frobnicate x.vob", "probe -x", "rip"}) {
        SCOPED_TRACE(arguments);
        const CliResult result = RunCli(folder, arguments);
        EXPECT_EQ(result.Status, 2);
        EXPECT_NE(result.Err.find("--help"), std::string::npos) << result.Err;
        EXPECT_EQ(result.Out, "");
    }
}

TEST(ProbeCommand, DescribesItselfOnHelp)
{
    test::TempFolder folder;
    const CliResult top = RunCli(folder, "--help");
    EXPECT_EQ(top.Status, 0);
    EXPECT_NE(top.Out.find("probe"), std::string::npos);
    // The file named does not exist; --help must win before any file is looked at.
    const CliResult probe = RunCli(folder, "probe --help ignored.vob");
    EXPECT_EQ(probe.Status, 0);
    EXPECT_EQ(probe.Out.rfind("usage: pelkin-cli probe [--clock film|stream] [--] FILE...", 0), 0u);
}

} // namespace
} // namespace pelkin
