// pelkin-cli correct, retime and convert on small subtitle files: what they write, and that a question no one can
// answer writes nothing.
#include "CliRunner.h"

#include <gtest/gtest.h>

namespace pelkin {
namespace {

using test::FileText;
using test::RunPelkinCli;

// Runs correct, retime and convert through RunPelkinCli and compares the exit status, the text on
// stderr and the bytes of the file written. A test first puts its input in a fresh TempFolder,
// because the commands name in.plk or f.plk relative to it. Status 0 goes with a file written, 1
// with a refusal that leaves the output alone, 2 with a bad argument. Input serves both as source
// and as expected result; its paired apostrophes and the l of "lt" give the two corrections
// something to change.
constexpr char Input[] = "1\r\n00:00:01,200 --> 00:00:03,700\r\n''Late?'' she said.\r\nlt is late.\r\n\r\n"
                         "2\r\n00:00:05,000 --> 00:00:06,000\r\nGo.\r\n\r\n";

struct DocumentCase {
    const char* Arguments;
    // The exact bytes expected in out.plk, CR LF line ends included.
    const char* Written;
};

// A correction changes what its option names and nothing else: --quotes leaves "lt", and --il
// leaves the paired apostrophes. The sub format has whole seconds, 1,200 giving 00:00:01 and 3,700
// giving 00:00:04; an entry without text marks where the first subtitle ends, and | joins its two
// lines.
TEST(DocumentCommands, WriteTheCorrectedFile)
{
    // In milliseconds: the offset of -1 s moves the first start from 1200 to 200, and fixed:1500
    // then puts its end at 200 + 1500 = 1700, whatever its length was. The stretch of 5 s takes
    // the last start from 5000 to 10000, a factor of 2, so 1200 becomes 2400, 3700 becomes 7400
    // and 6000 becomes 12000.
    const DocumentCase cases[] = {
        {"correct --quotes -o out.plk in.plk",
            "1\r\n00:00:01,200 --> 00:00:03,700\r\n\"Late?\" she said.\r\nlt is late.\r\n\r\n"
            "2\r\n00:00:05,000 --> 00:00:06,000\r\nGo.\r\n\r\n"},
        {"correct --il en -o out.plk in.plk",
            "1\r\n00:00:01,200 --> 00:00:03,700\r\n''Late?'' she said.\r\nIt is late.\r\n\r\n"
            "2\r\n00:00:05,000 --> 00:00:06,000\r\nGo.\r\n\r\n"},
        {"retime --offset 00:00:01,000 -o out.plk in.plk",
            "1\r\n00:00:02,200 --> 00:00:04,700\r\n''Late?'' she said.\r\nlt is late.\r\n\r\n"
            "2\r\n00:00:06,000 --> 00:00:07,000\r\nGo.\r\n\r\n"},
        {"retime --offset -00:00:01,000 --durations fixed:1500 -o out.plk in.plk",
            "1\r\n00:00:00,200 --> 00:00:01,700\r\n''Late?'' she said.\r\nlt is late.\r\n\r\n"
            "2\r\n00:00:04,000 --> 00:00:05,500\r\nGo.\r\n\r\n"},
        {"retime --stretch 00:00:05,000 -o out.plk in.plk",
            "1\r\n00:00:02,400 --> 00:00:07,400\r\n''Late?'' she said.\r\nlt is late.\r\n\r\n"
            "2\r\n00:00:10,000 --> 00:00:12,000\r\nGo.\r\n\r\n"},
        {"convert --format sub -o out.plk in.plk",
            "[TITLE]\r\n\r\n[AUTHOR]\r\n\r\n[SOURCE]\r\nSubtitles captured by "
            "Pelkin\r\n[FILEPATH]\r\n\r\n[DELAY]\r\n0\r\n"
            "[BEGIN]\r\n******** START SCRIPT ********\r\n[00:00:01]\r\n''Late?'' she said.|lt is late.\r\n"
            "[00:00:04]\r\n\r\n[00:00:05]\r\nGo.\r\n[END]\r\n******** End Script ********\r\n"},
    };
    for (const DocumentCase& c : cases) {
        SCOPED_TRACE(c.Arguments);
        test::TempFolder folder;
        test::WriteText(folder / "in.plk", Input);
        const test::CliOutcome outcome = RunPelkinCli(folder, c.Arguments);
        EXPECT_EQ(outcome.Status, 0) << outcome.Err;
        // None of these runs has anything to ask or to warn of, so stderr must stay empty.
        EXPECT_EQ(outcome.Err, "");
        EXPECT_EQ(FileText(folder / "out.plk"), c.Written);
    }
}

// The text of one subtitle with an e acute, a euro sign and a left double quote, in both encodings.
constexpr char Windows1252Input[] = "1\r\n00:00:01,000 --> 00:00:02,000\r\nCaf\xE9 \x80 \x93\r\n\r\n";
// The same text byte for byte apart from the three characters: E9 becomes C3 A9, 80 becomes E2 82
// AC and 93 becomes E2 80 9C. The last two lie in the range 80 to 9F, where Windows-1252 and
// Latin-1 differ, so a conversion that took the input for Latin-1 would show.
constexpr char Utf8Input[] = "1\r\n00:00:01,000 --> 00:00:02,000\r\nCaf\xC3\xA9 \xE2\x82\xAC \xE2\x80\x9C\r\n\r\n";

TEST(DocumentCommands, WriteTheEncodingAskedForWhicheverTheInputIsIn)
{
    // Without --encoding the output is Windows-1252 even when the input is UTF-8. The retime case
    // has an offset of zero, so that the encoding is the one thing it could alter.
    const struct {
        const char* Arguments;
        const char* Input;
        const char* Written;
    } cases[] = {
        {"convert --format plk -o out.plk in.plk", Utf8Input, Windows1252Input},
        {"convert --format plk --encoding windows-1252 -o out.plk in.plk", Windows1252Input, Windows1252Input},
        {"convert --format plk --encoding utf-8 -o out.plk in.plk", Windows1252Input, Utf8Input},
        {"convert --format plk --encoding utf-8 -o out.plk in.plk", Utf8Input, Utf8Input},
        {"correct --quotes --encoding utf-8 -o out.plk in.plk", Windows1252Input, Utf8Input},
        {"retime --offset 00:00:00,000 --encoding utf-8 -o out.plk in.plk", Utf8Input, Utf8Input},
        {"convert --format sub --encoding utf-8 -o out.plk in.plk", Windows1252Input,
            "[TITLE]\r\n\r\n[AUTHOR]\r\n\r\n[SOURCE]\r\nSubtitles captured by Pelkin\r\n[FILEPATH]\r\n\r\n"
            "[DELAY]\r\n0\r\n[BEGIN]\r\n******** START SCRIPT ********\r\n[00:00:01]\r\n"
            "Caf\xC3\xA9 \xE2\x82\xAC \xE2\x80\x9C\r\n[END]\r\n******** End Script ********\r\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Arguments);
        test::TempFolder folder;
        test::WriteText(folder / "in.plk", c.Input);
        const test::CliOutcome outcome = RunPelkinCli(folder, c.Arguments);
        EXPECT_EQ(outcome.Status, 0) << outcome.Err;
        EXPECT_EQ(FileText(folder / "out.plk"), c.Written);
    }
    // An encoding name that the program does not know is a bad argument: status 2, with the option
    // named in the message.
    test::TempFolder folder;
    test::WriteText(folder / "in.plk", Utf8Input);
    const test::CliOutcome outcome = RunPelkinCli(folder, "convert --format plk --encoding latin-1 -o out.plk in.plk");
    EXPECT_EQ(outcome.Status, 2);
    EXPECT_NE(outcome.Err.find("--encoding"), std::string::npos) << outcome.Err;
}

// ffmpeg takes subtitle text as UTF-8 and refuses anything else unless told the encoding, so it tells whether a
// file written as UTF-8 is one, in both formats.
TEST(DocumentCommands, Utf8FilesAreReadByFfmpegWithoutBeingToldTheEncoding)
{
#ifndef PELKIN_FFMPEG
    GTEST_SKIP() << "ffmpeg is not installed";
#else
    for (const char* format : {"plk", "sub"}) {
        SCOPED_TRACE(format);
        test::TempFolder folder;
        test::WriteText(folder / "in.plk", Windows1252Input);
        const std::string out = std::string("out.") + format;
        // An assertion that stops the test, since without this file ffmpeg would have nothing to
        // read.
        ASSERT_EQ(
            RunPelkinCli(folder, std::string("convert --encoding utf-8 --format ") + format + " -o " + out + " in.plk")
                .Status,
            0);
        // With -v error ffmpeg reports errors alone; they go to ffmpeg.txt, which the check below
        // prints if the run fails. Turning the file into ass makes ffmpeg decode the text, not
        // just recognise the format.
        const std::string command = "cd " + test::Quoted(folder.Path) + " && '" PELKIN_FFMPEG "' -v error -i " + out
            + " -f ass out.ass 2>ffmpeg.txt";
        EXPECT_EQ(std::system(command.c_str()), 0) << FileText(folder / "ffmpeg.txt");
        // A zero status is not enough: the three characters must also come through unchanged.
        EXPECT_NE(FileText(folder / "out.ass").find("Caf\xC3\xA9 \xE2\x82\xAC \xE2\x80\x9C"), std::string::npos);
    }
#endif
}

TEST(DocumentCommands, WriteNothingWhenAQuestionHasNoOneToAnswerIt)
{
    // RunPelkinCli gives an empty file as standard input, which is not a terminal. The offset
    // would put the first start at 1,200 - 2,000 = -800 ms, below zero, so the program has to ask
    // before it goes on.
    test::TempFolder folder;
    test::WriteText(folder / "in.plk", Input);
    test::WriteText(folder / "out.plk", "previous");
    const test::CliOutcome outcome = RunPelkinCli(folder, "retime --offset -00:00:02,000 -o out.plk in.plk");
    EXPECT_EQ(outcome.Status, 1);
    EXPECT_EQ(outcome.Err,
        "pelkin-cli retime: warning: Warning : Time-Code 00:00:01,200 will be reduced to 00:00:00,000\n"
        "Do you want to continue ? ( No undo ! )\n"
        "pelkin-cli retime: the question needs an answer at a terminal; nothing written\n");
    // The earlier output must survive, so the program may not open out.plk for writing before the
    // question is settled.
    EXPECT_EQ(FileText(folder / "out.plk"), "previous");
}

TEST(DocumentCommands, CountTheRecordsTheReaderCouldNotReadAndWriteOnlyWhenToldToGoOn)
{
    test::TempFolder folder;
    std::string noise;
    // Five hundred bad records, far more than are shown one by one, so that both the limit on
    // messages and the full count are put to the test.
    for (int i = 0; i < 500; ++i)
        noise += "noise\r\n";
    test::WriteText(folder / "in.plk", noise + Input);
    const test::CliOutcome refused = RunPelkinCli(folder, "convert --format plk -o out.plk in.plk");
    EXPECT_EQ(refused.Status, 1);
    EXPECT_NE(refused.Err.find("pelkin-cli convert: warning: Error in file at subtitle 1\n"), std::string::npos)
        << refused.Err;
    EXPECT_NE(refused.Err.find("further messages are counted, not shown"), std::string::npos);
    EXPECT_NE(refused.Err.find("in.plk: 500 records could not be read\n"), std::string::npos) << refused.Err;
    EXPECT_TRUE(refused.Err.ends_with("nothing written; --keep-going writes the subtitles that could be read\n"));
    // The 500 failures must fit in fewer than 25 lines, the closing summary included.
    EXPECT_LT(std::count(refused.Err.begin(), refused.Err.end(), '\n'), 25);
    EXPECT_FALSE(std::filesystem::exists(folder / "out.plk"));

    const test::CliOutcome kept = RunPelkinCli(folder, "convert --keep-going --format plk -o out.plk in.plk");
    EXPECT_EQ(kept.Status, 0) << kept.Err;
    // The two good subtitles come out exactly as in Input, numbered from 1, with no trace of the
    // noise before them.
    EXPECT_EQ(FileText(folder / "out.plk"), Input);
}

// The core keeps text in Windows-1252: a UTF-8 file's characters that it lacks are counted, and written as "?" only
// when told to go on. A "?" of the file itself is no loss.
TEST(DocumentCommands, CountTheCharactersThatWindows1252LacksAndWriteOnlyWhenToldToGoOn)
{
    test::TempFolder folder;
    // The literal is split before the d because d is a hexadecimal digit and would otherwise be
    // read as part of the escape \x90. Windows-1252 lacks the first letter and the arrow but has
    // the o with diaeresis, hence a count of 2.
    test::WriteText(folder / "in.plk",
        "1\r\n00:00:01,000 --> 00:00:02,000\r\n\xC5\x90"
        "d\xC3\xB6n \xE2\x86\x92 ?\r\n\r\n");
    const test::CliOutcome refused = RunPelkinCli(folder, "retime --offset 00:00:01,000 -o out.plk in.plk");
    EXPECT_EQ(refused.Status, 1);
    EXPECT_NE(
        refused.Err.find("in.plk: 2 characters that Windows-1252 does not have read as \"?\"\n"), std::string::npos)
        << refused.Err;
    EXPECT_FALSE(std::filesystem::exists(folder / "out.plk"));

    const test::CliOutcome kept
        = RunPelkinCli(folder, "retime --keep-going --encoding utf-8 --offset 00:00:01,000 -o out.plk in.plk");
    EXPECT_EQ(kept.Status, 0) << kept.Err;
    // Three question marks for two lost characters: the last one was in the input. The lost ones
    // stay "?" even in UTF-8 output, as they were replaced on reading.
    EXPECT_EQ(FileText(folder / "out.plk"), "1\r\n00:00:02,000 --> 00:00:03,000\r\n?d\xC3\xB6n ? ?\r\n\r\n");
}

// The file is read whole before it is written, so a command may write over its own input; but a file that gave
// no subtitle at all is never replaced by an empty one, --keep-going or not.
TEST(DocumentCommands, AnInputThatGivesNoSubtitleIsNeverWrittenOver)
{
    test::TempFolder folder;
    // The number is 2^31, one more than a signed 32-bit integer holds, and a letter follows it, so
    // the record has no usable number although its time line is sound.
    const std::string unreadable = "2147483648x\r\n00:00:01,000 --> 00:00:02,000\r\na\r\n\r\n";
    for (const char* arguments : {"convert --format plk -o f.plk f.plk",
             "convert --keep-going --format plk -o f.plk f.plk", "correct --quotes --keep-going -o f.plk f.plk"}) {
        SCOPED_TRACE(arguments);
        // Written anew for each command, so that damage done by one run cannot pass into the next.
        test::WriteText(folder / "f.plk", unreadable);
        const test::CliOutcome outcome = RunPelkinCli(folder, arguments);
        EXPECT_EQ(outcome.Status, 1);
        EXPECT_TRUE(outcome.Err.ends_with("f.plk: no subtitle could be read; nothing written\n")) << outcome.Err;
        EXPECT_EQ(FileText(folder / "f.plk"), unreadable);
    }
    // An end before the start is kept, and said; a zero end (still to come) is no such thing.
    test::WriteText(folder / "f.plk",
        "1\r\n00:00:05,000 --> 00:00:04,000\r\na\r\n\r\n2\r\n00:00:06,000 --> 00:00:00,000\r\nb\r\n\r\n");
    // The first subtitle ends at 4 s but starts at 5 s and is counted; the second has a zero end
    // and is not, hence 1. No --keep-going is needed, because nothing is lost.
    const test::CliOutcome reversed = RunPelkinCli(folder, "convert --format plk -o g.plk f.plk");
    EXPECT_EQ(reversed.Status, 0);
    EXPECT_EQ(reversed.Err, "pelkin-cli convert: f.plk: 1 subtitle ends before it starts; kept\n");
    // Line ends of another system and a byte-order mark read like any other file.
    test::WriteText(folder / "f.plk",
        "\xEF\xBB\xBF"
        "1\r00:00:01,200 --> 00:00:03,700\r''Late?'' she said.\rlt is late.\r\r"
        "2\r00:00:05,000 --> 00:00:06,000\rGo.\r\r");
    // Reads and writes the same file. The result has CR LF line ends and no byte-order mark, which
    // makes it equal to Input.
    const test::CliOutcome converted = RunPelkinCli(folder, "convert --format plk -o f.plk f.plk");
    EXPECT_EQ(converted.Status, 0) << converted.Err;
    EXPECT_EQ(FileText(folder / "f.plk"), Input);
}

} // namespace
} // namespace pelkin
