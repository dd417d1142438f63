// A VobSub pair made from the first sample title by independent tools (tests/data/vobsub/make-vobsub.sh): rip,
// export and probe read it as they read the title's VOB, and give the same text, times and pictures.
#include "CliRunner.h"

#include <gtest/gtest.h>

namespace pelkin {
namespace {

using test::FileText;
using test::Quoted;
using test::RunPelkinCli;
using test::SamplePath;

// Both paths are quoted for the shell already, so the tests put them into a command line as they
// are.
const std::string SampleVob = Quoted(SamplePath("title1/VIDEO_TS/VTS_01_1.VOB"));
const std::string Pair = Quoted(std::filesystem::path(PELKIN_TEST_DATA) / "vobsub/film.idx");

TEST(VobSub, RipGivesTheSameSubtitlesAsTheVobInEachLanguage)
{
    for (const auto& [language, matrix] :
        {std::pair {"en", "title1/title1-en.sum"}, std::pair {"fr", "title1/title1-fr.sum"}}) {
        SCOPED_TRACE(language);
        test::TempFolder folder;
        // The matrix is copied into the test's folder, so the commands can name it by a short
        // relative path and the sample itself is not opened for the rip.
        std::filesystem::copy_file(SamplePath(matrix), folder / "m.sum");
        // One set of options serves both runs; only the input and the name of the output differ,
        // so a difference in the result comes from the reader.
        const std::string options = std::string(" --matrix m.sum --no-teach --lang ") + language
            + " --min-space-width 11 --min-inter-line 2 -o ";
        const test::CliOutcome fromVob = RunPelkinCli(folder, "rip " + SampleVob + options + "vob.plk");
        const test::CliOutcome fromPair = RunPelkinCli(folder, "rip " + Pair + options + "pair.plk");
        EXPECT_EQ(fromVob.Status, 0) << fromVob.Err;
        EXPECT_EQ(fromPair.Status, 0) << fromPair.Err;
        // Two empty files would be equal as well, so the text from the VOB must hold something
        // before the comparison counts.
        EXPECT_FALSE(FileText(folder / "vob.plk").empty());
        EXPECT_EQ(FileText(folder / "pair.plk"), FileText(folder / "vob.plk"));
    }
}

// The index, not the packets, times the subpictures: a delay in it moves every subtitle of its stream, in rip and
// in probe.
TEST(VobSub, TheIndexTimesTheSubtitles)
{
    test::TempFolder folder;
    const std::filesystem::path data = std::filesystem::path(PELKIN_TEST_DATA) / "vobsub";
    std::string index = FileText(data / "film.idx");
    // The searched line has 17 characters with its line feed, so the delay lands directly below
    // it: inside the English stream and ahead of its first timestamp.
    index.insert(index.find("id: en, index: 0\n") + 17, "delay: 00:00:10:000\n");
    test::WriteText(folder / "film.idx", index);
    // The packets are copied unchanged and keep the base name of the index, by which the .sub is
    // found beside it.
    std::filesystem::copy_file(data / "film.sub", folder / "film.sub");
    std::filesystem::copy_file(SamplePath("title1/title1-en.sum"), folder / "m.sum");
    const test::CliOutcome outcome = RunPelkinCli(folder, "rip film.idx --matrix m.sum --no-teach -o out.plk");
    EXPECT_EQ(outcome.Status, 0) << outcome.Err;
    // The first subtitle moves from 00:00:01,000 to 00:00:11,000. The 34 characters are the number
    // line (3), the two times with their arrow (29), and the line end (2).
    EXPECT_EQ(FileText(folder / "out.plk").substr(0, 34), "1\r\n00:00:11,000 --> 00:00:13,400\r\n");
    const test::CliOutcome probe = RunPelkinCli(folder, "probe film.idx");
    // Only the line of the delayed stream is compared. Its last unit moves by the same 10 seconds,
    // from 00:00:55,800 to 00:01:05,800.
    EXPECT_EQ(probe.Out.substr(0, probe.Out.find('\n')),
        "sub-stream 0x20 en English: 18 units, first 00:00:11,000, last 00:01:05,800");
}

TEST(VobSub, ExportAndProbeReadThePairAsTheVob)
{
    test::TempFolder folder;
    std::filesystem::create_directory(folder / "vob");
    std::filesystem::create_directory(folder / "pair");
    // The VOB is asked for the stream by number and the pair by language; both must lead to the
    // French stream, which is 0x21 in the probe output below.
    ASSERT_EQ(RunPelkinCli(folder, "export --bmp vob/ --stream 0x21 " + SampleVob).Status, 0);
    const test::CliOutcome exported = RunPelkinCli(folder, "export --bmp pair/ --lang fr " + Pair);
    EXPECT_EQ(exported.Status, 0) << exported.Err;
    // The French stream has 15 units: these are the first, the middle one and the last.
    for (const char* name : {"000001.bmp", "000008.bmp", "000015.bmp"}) {
        SCOPED_TRACE(name);
        EXPECT_FALSE(FileText(folder / "vob" / name).empty());
        EXPECT_EQ(FileText(folder / "pair" / name), FileText(folder / "vob" / name));
    }
    const test::CliOutcome probe = RunPelkinCli(folder, "probe " + Pair);
    EXPECT_EQ(probe.Status, 0) << probe.Err;
    EXPECT_EQ(probe.Err, ""); // The pair's clock is the film's: no navigation pack is missed.
    // Nor on the film's time line asked for by name, as the desktop program's default is: the index times the units.
    const test::CliOutcome onFilm = RunPelkinCli(folder, "probe --clock film " + Pair);
    EXPECT_EQ(onFilm.Err, "");
    EXPECT_EQ(onFilm.Out, probe.Out);
    EXPECT_EQ(probe.Out,
        "sub-stream 0x20 en English: 18 units, first 00:00:01,000, last 00:00:55,800\n"
        "sub-stream 0x21 fr French: 15 units, first 00:00:01,000, last 00:00:52,000\n"
        "frame rate: not detected\n"
        "chapters: 1\n");
}

TEST(VobSub, APairThatCannotBeReadIsRefusedWithItsLine)
{
    // The first index has no .sub beside it. In the second the file position is hexadecimal:
    // 000800000 is 8388608, far beyond 2048 bytes. The third can be read but holds only stream
    // 0x20, so asking for 0x21 is an error in the request and gives status 2, where an unreadable
    // pair gives 1.
    const struct {
        const char* Index;
        bool WithSub;
        int Status;
        const char* Err;
    } cases[] = {
        {"id: en, index: 0\ntimestamp: 00:00:01:000, filepos: 0\n", false, 1,
            "pelkin-cli export: film.idx: no film.sub beside it\n"},
        {"id: en, index: 0\ntimestamp: 00:00:01:000, filepos: 000800000\n", true, 1,
            "pelkin-cli export: error: film.idx: line 2: file position 8388608 lies beyond the end of the .sub "
            "(2048 bytes)\n"},
        {"id: en, index: 0\n", true, 2,
            "pelkin-cli export: film.idx has no stream 0x21 (its streams: 0x20 en English); see pelkin-cli export "
            "--help\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Index);
        test::TempFolder folder;
        test::WriteText(folder / "film.idx", c.Index);
        // The length is what the second case needs, as it appears in the message.
        if (c.WithSub)
            test::WriteText(folder / "film.sub", std::string(2048, '\xFF'));
        const test::CliOutcome outcome = RunPelkinCli(folder, "export --sup s --stream 0x21 film.idx");
        EXPECT_EQ(outcome.Status, c.Status);
        EXPECT_EQ(outcome.Err, c.Err);
    }
    test::TempFolder folder;
    test::WriteText(folder / "film.idx", "id: en, index: 0\n");
    test::WriteText(folder / "film.sub", "");
    // A pair and a VOB named together in one probe also end with status 2.
    EXPECT_EQ(RunPelkinCli(folder, "probe film.idx " + SampleVob).Status, 2);
}

} // namespace
} // namespace pelkin
