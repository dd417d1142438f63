// The commands on either time line: the stream clock's gives what it always gave, byte for byte.
#include "cli/CliRunner.h"

#include <gtest/gtest.h>

namespace pelkin {
namespace {

std::filesystem::path Expected(const std::string& name)
{
    return std::filesystem::path(PELKIN_TEST_DATA) / "clock" / name;
}

std::string Vob(const std::string& title)
{
    return test::Quoted(test::SamplePath(title + "/VIDEO_TS/VTS_01_1.VOB"));
}

TEST(TimeLineCommands, TheStreamClockGivesTheFilesItAlwaysGave)
{
    // Made before the film's time line existed, from the bundled titles: one run, two titles joined by a clock
    // restart, a Last TimeCode, both output formats. Made again only when a format itself changes.
    struct Case {
        std::string Arguments;
        const char* Output; // Written by the command, or its standard output when empty.
        const char* Expected;
    };
    const Case cases[] = {
        {"rip --matrix m-en.sum -o out.sub " + Vob("title1"), "out.sub", "title1-en-stream.sub"},
        {"rip --matrix m-en.sum --last-timecode 00:10:00,000 -o out.sub " + Vob("title1"), "out.sub",
            "title1-en-stream-last-10min.sub"},
        {"rip --matrix m-fr.sum --stream 0x21 -o out.plk " + Vob("title1"), "out.plk", "title1-fr-stream.plk"},
        {"probe " + Vob("title1") + " " + Vob("title2"), "", "title1-title2-probe-stream.txt"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Arguments);
        test::TempFolder folder;
        std::filesystem::copy_file(test::SamplePath("title1/title1-en.sum"), folder / "m-en.sum");
        std::filesystem::copy_file(test::SamplePath("title1/title1-fr.sum"), folder / "m-fr.sum");
        const std::string command = c.Arguments.substr(0, c.Arguments.find(' '));
        const std::string rest = c.Arguments.substr(command.size());
        // The files were made with the settings' numbers before spaces and lines were found automatically.
        const std::string rip = " --no-teach --min-space-width 7 --min-inter-line 6 --ocr EdgeTolerance=0 --ocr "
                                "OneWayShift=0 --ocr GreyEdgeInText=0";
        const test::CliOutcome outcome
            = test::RunPelkinCli(folder, command + " --clock stream" + (command == "rip" ? rip : "") + rest);
        EXPECT_EQ(outcome.Status, 0) << outcome.Err;
        const std::string got = *c.Output ? test::FileText(folder / c.Output) : outcome.Out;
        EXPECT_EQ(got, test::FileText(Expected(c.Expected)));
    }
}

TEST(TimeLineCommands, RefuseAClockTheyDoNotKnow)
{
    test::TempFolder folder;
    for (const char* command : {"rip --matrix m.sum -o out.sub", "export --sup x", "probe"}) {
        SCOPED_TRACE(command);
        const test::CliOutcome outcome
            = test::RunPelkinCli(folder, std::string(command) + " --clock player " + Vob("title1"));
        EXPECT_EQ(outcome.Status, 2);
        EXPECT_NE(outcome.Err.find("--clock: 'player' is not one of film, stream"), std::string::npos) << outcome.Err;
        EXPECT_EQ(outcome.Out, "");
    }
}

} // namespace
} // namespace pelkin
