// Every subcommand checks its arguments before it reads or writes anything: one line on stderr naming what is wrong,
// exit status 2, and no file touched.
#include "CliRunner.h"

#include <gtest/gtest.h>

namespace pelkin {
namespace {

TEST(BadArguments, GiveOneLineAndExitStatusTwo)
{
    test::TempFolder folder;
    test::WriteText(folder / "in.plk", "1\r\n00:00:01,000 --> 00:00:02,000\r\nx\r\n\r\n");
    test::WriteText(folder / "a.vob", "");
    struct Case {
        const char* Arguments;
        const char* Says;
    };
    const Case cases[] = {
        {"rip a.vob --matrix m.sum -o o.plk --stream 0x40", "stream id '0x40' is not one of 0x20..0x3F"},
        {"rip a.vob --matrix m.sum -o o.plk --stream 0x1F", "0x1F"},
        {"rip a.vob --matrix m.sum -o o.plk --stream twenty", "twenty"},
        {"rip a.vob --matrix m.sum -o o.plk --last-timecode 1:02:03", "--last-timecode: '1:02:03' is not a time code"},
        {"rip a.vob --matrix m.sum -o o.plk --last-timecode -00:00:01,000", "is not a time code"},
        {"rip missing.vob --matrix m.sum -o o.plk", "missing.vob: no such file"},
        {"rip a.vob --matrix m.sum -o nowhere/o.plk", "nowhere/o.plk: folder 'nowhere' does not exist"},
        {"rip a.vob --matrix nowhere/m.sum -o o.plk", "folder 'nowhere' does not exist"},
        {"rip a.vob --matrix m.sum", "option '-o' is required"},
        {"rip a.vob --matrix m.sum -o o.plk --text-color 4", "--text-color: '4' is not a number 0..3"},
        {"rip a.vob --matrix m.sum -o o.plk --format txt", "--format: 'txt' is not one of plk, sub"},
        {"rip a.vob --matrix m.sum -o o.plk --min-space-width 46", "MinSpaceWidth: '46' is not a number -10..45"},
        {"rip a.vob --matrix m.sum -o o.plk --ocr Speed=3", "--ocr: no setting is named 'Speed'"},
        {"rip a.vob --matrix m.sum -o o.plk --ocr MinInterLine", "is not NAME=VALUE"},
        {"rip a.vob --matrix m.sum -o", "option '-o' needs a value"},
        {"rip --matrix m.sum -o o.plk", "no VOB file given"},
        {"export a.vob", "give either --bmp PREFIX or --sup PREFIX"},
        {"export a.vob --bmp nowhere/x", "folder 'nowhere' does not exist"},
        {"export a.vob --sup x --stream 64", "'64' is not one of 0x20..0x3F"},
        {"correct in.plk -o o.plk", "nothing to do"},
        {"correct in.plk --il de -o o.plk", "--il: 'de' is not one of en, fr"},
        {"correct in.plk --quotes", "option '-o' is required"},
        {"retime in.plk -o o.plk --offset 25:00:00,000", "--offset: '25:00:00,000' is not a time code"},
        {"retime in.plk -o o.plk --stretch 00:60:00,000", "--stretch"},
        {"retime in.plk -o o.plk --durations prop:500", "neither fixed:MS nor prop:BASE:PERCHAR"},
        {"retime in.plk -o o.plk --durations prop:500:100", "PERCHAR: '100' is not a number 0..99"},
        {"retime in.plk -o o.plk --durations fixed:65536", "'65536' is not a number 0..65535"},
        {"retime in.plk out.plk --offset 00:00:01,000 -o o.plk", "more than one input file given"},
        {"convert in.plk -o o.plk", "option '--format' is required"},
        {"convert --format sub -o o.plk -- -o", "-o: no such file"},
        {"matrix", "no matrix file given"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Arguments);
        const test::CliOutcome outcome = test::RunPelkinCli(folder, c.Arguments);
        EXPECT_EQ(outcome.Status, 2);
        EXPECT_EQ(std::count(outcome.Err.begin(), outcome.Err.end(), '\n'), 1) << outcome.Err;
        EXPECT_NE(outcome.Err.find(c.Says), std::string::npos) << outcome.Err;
        EXPECT_NE(outcome.Err.find("--help\n"), std::string::npos) << outcome.Err;
        EXPECT_EQ(outcome.Out, "");
    }
    EXPECT_FALSE(std::filesystem::exists(folder / "o.plk"));
    EXPECT_FALSE(std::filesystem::exists(folder / "m.sum"));
}

TEST(BadArguments, EverySubcommandDescribesItselfOnHelp)
{
    test::TempFolder folder;
    for (const char* command : {"rip", "export", "correct", "retime", "convert", "matrix"}) {
        SCOPED_TRACE(command);
        const test::CliOutcome outcome = test::RunPelkinCli(folder, std::string(command) + " --help");
        EXPECT_EQ(outcome.Status, 0);
        EXPECT_EQ(outcome.Out.rfind("usage: pelkin-cli " + std::string(command), 0), 0u) << outcome.Out;
        EXPECT_EQ(outcome.Err, "");
    }
}

} // namespace
} // namespace pelkin
