// pelkin-cli correct, retime and convert on small subtitle files: what they write, and that a question no one can
// answer writes nothing.
#include "CliRunner.h"

#include <gtest/gtest.h>

namespace pelkin {
namespace {

using test::FileText;
using test::RunPelkinCli;

constexpr char Input[] = "1\r\n00:00:01,200 --> 00:00:03,700\r\n''Late?'' she said.\r\nlt is late.\r\n\r\n"
                         "2\r\n00:00:05,000 --> 00:00:06,000\r\nGo.\r\n\r\n";

struct DocumentCase {
    const char* Arguments;
    const char* Written;
};

TEST(DocumentCommands, WriteTheCorrectedFile)
{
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
        EXPECT_EQ(outcome.Err, "");
        EXPECT_EQ(FileText(folder / "out.plk"), c.Written);
    }
}

TEST(DocumentCommands, WriteNothingWhenAQuestionHasNoOneToAnswerIt)
{
    test::TempFolder folder;
    test::WriteText(folder / "in.plk", Input);
    test::WriteText(folder / "out.plk", "previous");
    const test::CliOutcome outcome = RunPelkinCli(folder, "retime --offset -00:00:02,000 -o out.plk in.plk");
    EXPECT_EQ(outcome.Status, 1);
    EXPECT_EQ(outcome.Err,
        "pelkin-cli retime: warning: Warning : Time-Code 00:00:01,200 will be reduced to 00:00:00,000\n"
        "Do you want to continue ? ( No undo ! )\n"
        "pelkin-cli retime: the question needs an answer at a terminal; nothing written\n");
    EXPECT_EQ(FileText(folder / "out.plk"), "previous");
}

TEST(DocumentCommands, CountTheRecordsTheReaderCouldNotRead)
{
    test::TempFolder folder;
    std::string noise;
    for (int i = 0; i < 500; ++i)
        noise += "noise\r\n";
    test::WriteText(folder / "in.plk", noise + Input);
    const test::CliOutcome outcome = RunPelkinCli(folder, "convert --format plk -o out.plk in.plk");
    EXPECT_EQ(outcome.Status, 0);
    EXPECT_NE(outcome.Err.find("pelkin-cli convert: warning: Error in file at subtitle 1\n"), std::string::npos)
        << outcome.Err;
    EXPECT_NE(outcome.Err.find("further messages are counted, not shown"), std::string::npos);
    EXPECT_NE(outcome.Err.find("in.plk: 500 records could not be read\n"), std::string::npos) << outcome.Err;
    EXPECT_LT(std::count(outcome.Err.begin(), outcome.Err.end(), '\n'), 25);
}

} // namespace
} // namespace pelkin
