// The hand-made malformed files of tests/data/malformed given to pelkin-cli as a user would: no crash, the program's
// own message or a clear one, the documented exit status, and no file damaged.
#include "CliRunner.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

namespace pelkin {
namespace {

// Gives damaged files to the commands that read them, and checks that they end with their own
// message and status and leave the files as they were. Malformed and AllMalformedFiles find the
// fixtures; a test copies them, or the sample files they go with, into a TempFolder before a
// command that might write, or quotes their path for one that reads. One test crosses every
// fixture with a list of commands and looks at status and bytes alone. The others pin the exact
// message or output for a kind of file: VOB, IFO, VobSub index, matrix and subtitle text.
std::filesystem::path Malformed(const std::string& name)
{
    return std::filesystem::path(PELKIN_TEST_DATA) / "malformed" / name;
}

// Lists what lies directly in the folder except Python scripts, in whatever order the file system
// gives.
std::vector<std::filesystem::path> AllMalformedFiles()
{
    std::vector<std::filesystem::path> files;
    for (const auto& entry : std::filesystem::directory_iterator(Malformed("")))
        if (entry.path().extension() != ".py")
            files.push_back(entry.path());
    return files;
}

// What a command leaves for the one unit that each damaged VOB file still carries whole, read on the stream
// clock: cut from a title after the unit's own time, the files put it before the first frame they hold.
constexpr const char* OneUnitProbe = "sub-stream 0x20: 1 unit, first 00:00:01,540, last 00:00:01,540\n"
                                     "frame rate: PAL 25 Fps\n"
                                     "chapters: 1\n";
// The "yes" is the program's own: the runs that expect this text have an empty standard input, so
// probe must go on without waiting for an answer.
constexpr const char* BadHeaderAtOne
    = "pelkin-cli probe: warning: Bad packet header at LBA: 1\nDo you want to continue ? yes\n";

TEST(MalformedFilesCli, EveryCommandSurvivesEveryFileAndLeavesItAsItWas)
{
    // The outputs have names other than "in", so any change to "in" is damage. The rename is there
    // because it would write its file back if the matrix could be read.
    const std::vector<std::string> commands = {"probe in", "matrix in list", "matrix in rename 1 x",
        "convert --format sub -o out.sub in", "rip --no-teach --matrix new.sum -o out.plk in"};
    const std::vector<std::filesystem::path> files = AllMalformedFiles();
    // Pins the number of fixtures: with an empty or incomplete folder the loops below would pass
    // without having tested much. A new fixture needs this number raised.
    ASSERT_EQ(files.size(), 25u);
    for (const std::filesystem::path& file : files) {
        for (const std::string& command : commands) {
            SCOPED_TRACE(file.filename().string() + ": " + command);
            test::TempFolder folder;
            std::filesystem::copy_file(file, folder / "in");
            const test::CliOutcome outcome = test::RunPelkinCli(folder, command);
            // Status 2 fails as well: the arguments are good, so a damaged file must not be
            // reported as a usage error.
            EXPECT_TRUE(outcome.Status == 0 || outcome.Status == 1) << outcome.Err; // -1: killed by a signal.
            EXPECT_EQ(test::FileText(folder / "in"), test::FileText(file));
        }
    }
}

TEST(MalformedFilesCli, ProbeSkipsDamagedPacksAndCountsTheUnitThatFollows)
{
    struct Case {
        const char* File;
        const char* Out;
        const char* Err;
    };
    // The truncated pack gives no sub-stream line at all, while the other files still yield their
    // one whole unit. The wrong start code is the one fault that probe warns of; the rest are
    // passed over in silence.
    const Case cases[] = {
        {"truncated-pack.vob", "frame rate: PAL 25 Fps\nchapters: 1\n", ""},
        {"wrong-start-code.vob", OneUnitProbe, BadHeaderAtOne},
        {"pes-length-0.vob", OneUnitProbe, ""},
        {"pes-length-above-2042.vob", OneUnitProbe, ""},
        {"header-length-past-pack.vob", OneUnitProbe, ""},
        {"payload-overflows-unit.vob", OneUnitProbe, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.File);
        test::TempFolder folder;
        // OneUnitProbe holds times of the stream clock, so the option is needed for them to match.
        const test::CliOutcome outcome
            = test::RunPelkinCli(folder, "probe --clock stream " + test::Quoted(Malformed(c.File)));
        EXPECT_EQ(outcome.Status, 0);
        EXPECT_EQ(outcome.Out, c.Out);
        EXPECT_EQ(outcome.Err, c.Err);
    }
}

// A damaged IFO beside the sample's VOB changes nothing in what probe reads, and is named once with its fault.
TEST(MalformedFilesCli, ADamagedIfoIsNamedOnceAndTheVobIsReadWithoutIt)
{
    // The 12288 bytes are 0x3000, so the offsets 0x80000 and 0x80000FFF both lie past the end. The
    // second is also above the largest signed 32-bit integer, and must still be reported as it is.
    const struct {
        const char* File;
        const char* Fault;
    } cases[] = {
        {"ifo-short.IFO", "the file has 1500 bytes, fewer than the 2048 of its header"},
        {"ifo-33-streams.IFO", "offset 0x0254: 33 subpicture streams, more than 32"},
        {"ifo-pgc-table-beyond-end.IFO", "offset 0x80000: the file (12288 bytes) ends before the title PGC table"},
        {"ifo-chain-beyond-end.IFO",
            "offset 0x80000FFF: the file (12288 bytes) ends before program chain 1 (pointer at 0x1008)"},
        {"ifo-time-not-bcd.IFO", "the playback time is not in decimal digits"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.File);
        test::TempFolder folder;
        std::filesystem::copy_file(test::SamplePath("title1/VIDEO_TS/VTS_01_1.VOB"), folder / "VTS_01_1.VOB");
        // The IFO is not among the arguments; probe finds it beside VTS_01_1.VOB by its name, so
        // both copies need exactly these names.
        std::filesystem::copy_file(Malformed(c.File), folder / "VTS_01_0.IFO");
        const test::CliOutcome outcome = test::RunPelkinCli(folder, "probe VTS_01_1.VOB");
        EXPECT_EQ(outcome.Status, 0);
        // The language that a readable IFO adds after the stream id is missing here, as is the
        // palette line checked next, while the units are still counted from the VOB.
        EXPECT_EQ(outcome.Out.substr(0, outcome.Out.find('\n') + 1),
            "sub-stream 0x20: 18 units, first 00:00:01,000, last 00:00:55,800\n");
        EXPECT_EQ(outcome.Out.find("palette"), std::string::npos);
        EXPECT_EQ(outcome.Err.rfind("pelkin-cli probe: VTS_01_0.IFO: ", 0), 0u) << outcome.Err;
        EXPECT_NE(outcome.Err.find(c.Fault), std::string::npos) << outcome.Err;
        // One line end means one message, even if the IFO is consulted more than once.
        EXPECT_EQ(std::count(outcome.Err.begin(), outcome.Err.end(), '\n'), 1);
    }
}

TEST(MalformedFilesCli, ADamagedVobSubIndexIsRefusedWithItsLine)
{
    for (const auto& [file, line] : {std::pair {"idx-filepos-beyond-sub.idx", "film.idx: line 6: file position"},
             std::pair {"idx-timestamp-cut-short.idx", "film.idx: line 6: not \"timestamp: "}}) {
        for (const char* command : {"probe film.idx", "export --sup s film.idx"}) {
            SCOPED_TRACE(std::string(file) + ": " + command);
            test::TempFolder folder;
            std::filesystem::copy_file(Malformed(file), folder / "film.idx");
            // The matching film.sub is present, so the refusal can come from the index and not
            // from a missing partner.
            std::filesystem::copy_file(
                std::filesystem::path(PELKIN_TEST_DATA) / "vobsub/film.sub", folder / "film.sub");
            const test::CliOutcome outcome = test::RunPelkinCli(folder, command);
            EXPECT_EQ(outcome.Status, 1);
            EXPECT_NE(outcome.Err.find(line), std::string::npos) << outcome.Err;
            // The first file that the export would write with the prefix s; a bad index must be
            // noticed before any picture is saved.
            EXPECT_FALSE(std::filesystem::exists(folder / "s000001.sup"));
        }
    }
}

TEST(MalformedFilesCli, AMatrixFileThatCannotBeReadIsNamedWithWhatIsWrongAndNotWritten)
{
    struct Case {
        const char* File;
        const char* Err;
    };
    // The limits are tested from just outside: 513 characters against 512, and widths of 0 and 46
    // against 1 to 45.
    const Case cases[] = {
        {"count-above-512.sum",
            "pelkin-cli matrix: in.sum: the file announces 513 characters, where a matrix holds at most 512\n"},
        {"width-0.sum", "pelkin-cli matrix: in.sum: character 1 has a width of 0 pixels, where a glyph has 1 to 45\n"},
        {"width-46.sum",
            "pelkin-cli matrix: in.sum: character 2 has a width of 46 pixels, where a glyph has 1 to 45\n"},
        {"short-last-entry.sum", "pelkin-cli matrix: in.sum: the file ends inside character 2 of the 2 it announces\n"},
        {"wrong-identification.sum", "pelkin-cli matrix: This is not a valid Char Matrix File !\n"},
    };
    for (const Case& c : cases) {
        // Reading comes before the operation, so the message is the same whether the operation
        // lists or changes. Three of the four would write the file, which must keep its bytes.
        for (const char* operation : {"list", "rename 1 x", "delete 1", "describe x"}) {
            SCOPED_TRACE(std::string(c.File) + ": " + operation);
            test::TempFolder folder;
            std::filesystem::copy_file(Malformed(c.File), folder / "in.sum");
            const test::CliOutcome outcome = test::RunPelkinCli(folder, std::string("matrix in.sum ") + operation);
            EXPECT_EQ(outcome.Status, 1);
            EXPECT_EQ(outcome.Out, "");
            EXPECT_EQ(outcome.Err, c.Err);
            EXPECT_EQ(test::FileText(folder / "in.sum"), test::FileText(Malformed(c.File)));
        }
    }
}

TEST(MalformedFilesCli, ConvertCountsTheRecordsItCouldNotRead)
{
    test::TempFolder folder;
    std::filesystem::copy_file(Malformed("binary-noise.plk"), folder / "noise.plk");
    // 10 << 20 is 10,485,760 bytes, below the 16 MiB limit for a subtitle file, so the size alone
    // is no reason to refuse it. As subtitle text the line is accepted; in the place of a number
    // it is not.
    const std::string longLine(10 << 20, 'x');
    test::WriteText(folder / "long-line.plk", "1\r\n00:00:01,000 --> 00:00:02,000\r\n" + longLine + "\r\n\r\n");
    test::WriteText(folder / "long-number.plk", longLine + "\r\n");
    struct Case {
        const char* File;
        int Status;
        const char* ErrEnd;
    };
    const Case cases[] = {
        {"noise.plk", 1, "pelkin-cli convert: noise.plk: no subtitle could be read; nothing written\n"},
        {"long-line.plk", 0, ""},
        {"long-number.plk", 1, "pelkin-cli convert: long-number.plk: no subtitle could be read; nothing written\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.File);
        // The cases share one folder, so the output of the long line would otherwise still be
        // there when the next case expects none. Removing a file that does not exist is no error.
        std::filesystem::remove(folder / "out.plk");
        const test::CliOutcome outcome
            = test::RunPelkinCli(folder, std::string("convert --keep-going --format plk -o out.plk ") + c.File);
        EXPECT_EQ(outcome.Status, c.Status);
        EXPECT_TRUE(outcome.Err.ends_with(c.ErrEnd)) << outcome.Err;
        EXPECT_EQ(std::filesystem::exists(folder / "out.plk"), c.Status == 0);
        if (c.Status == 0) {
            // The long line must come out uncut, not merely produce some file.
            EXPECT_NE(test::FileText(folder / "out.plk").find(longLine), std::string::npos);
        }
    }
}

TEST(MalformedFilesCli, AFileThatCannotBeReadLeavesTheOutputAsItWas)
{
    test::TempFolder folder;
    test::WriteText(folder / "huge.plk", "");
    // 17 << 20 is 17,825,792, the number of bytes that the message below must give.
    std::filesystem::resize_file(folder / "huge.plk", 17 << 20); // Above the 16 MiB that a subtitle file may have.
    test::WriteText(folder / "out.sub", "the previous file\r\n");
    const test::CliOutcome outcome = test::RunPelkinCli(folder, "convert --format sub -o out.sub huge.plk");
    EXPECT_EQ(outcome.Status, 1);
    EXPECT_EQ(outcome.Err, "pelkin-cli convert: huge.plk: file too large (17825792 bytes)\n");
    // The size is refused before the output is opened, otherwise the previous text would be gone.
    EXPECT_EQ(test::FileText(folder / "out.sub"), "the previous file\r\n");
}

TEST(MalformedFilesCli, RipWithoutTeachingLeavesTheMatrixFileAsItWas)
{
    test::TempFolder folder;
    const std::filesystem::path matrix = std::filesystem::path(PELKIN_TEST_DATA) / "matrix" / "two-chars.sum";
    std::filesystem::copy_file(matrix, folder / "m.sum");
    // The stream clock gives the unit the start 00:00:01,540 that OneUnitProbe has too. The bad
    // header is warned of and passed, so the status is still 0.
    const test::CliOutcome outcome = test::RunPelkinCli(folder,
        "rip --no-teach --clock stream --matrix m.sum -o out.plk " + test::Quoted(Malformed("wrong-start-code.vob")));
    EXPECT_EQ(outcome.Status, 0) << outcome.Err;
    EXPECT_TRUE(outcome.Err.starts_with("pelkin-cli rip: warning: Bad packet header at LBA: 1\n")) << outcome.Err;
    EXPECT_TRUE(test::FileText(folder / "out.plk").starts_with("1\r\n00:00:01,540 --> 00:00:03,940\r\n"));
    // The matrix was given as --matrix and is the file that teaching would add to; with --no-teach
    // its bytes may not change.
    EXPECT_EQ(test::FileText(folder / "m.sum"), test::FileText(matrix));
}

TEST(MalformedFilesCli, RipRefusesAMatrixFileThatCannotBeReadAndWritesNothing)
{
    const std::string vob = test::Quoted(test::SamplePath("title1/VIDEO_TS/VTS_01_1.VOB"));
    // With teaching on, the input "a" and a line end stands ready for a question about a glyph.
    // The matrix has to be refused before that, so both runs give the same single message.
    for (const char* teach : {"--no-teach ", ""}) {
        SCOPED_TRACE(teach);
        test::TempFolder folder;
        std::filesystem::copy_file(Malformed("count-above-512.sum"), folder / "m.sum");
        test::WriteText(folder / "out.plk", "the previous file\r\n");
        const test::CliOutcome outcome
            = test::RunPelkinCli(folder, std::string("rip ") + teach + "--matrix m.sum -o out.plk " + vob, "a\n");
        EXPECT_EQ(outcome.Status, 1);
        EXPECT_EQ(outcome.Err,
            "pelkin-cli rip: m.sum: the file announces 513 characters, where a matrix holds at most 512\n");
        EXPECT_EQ(test::FileText(folder / "m.sum"), test::FileText(Malformed("count-above-512.sum")));
        // An output from an earlier run survives, since rip stops before it opens out.plk.
        EXPECT_EQ(test::FileText(folder / "out.plk"), "the previous file\r\n");
    }
}

} // namespace
} // namespace pelkin
