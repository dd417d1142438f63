// Every subcommand checks its arguments before it reads or writes anything: one line on stderr naming what is wrong,
// exit status 2, and no file touched.
#include "CliRunner.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

namespace pelkin {
namespace {

// Runs each faulty command line in one shared folder and checks the exit status, the single line
// on stderr and, after the last one, that the files named as outputs have not appeared.
TEST(BadArguments, GiveOneLineAndExitStatusTwo)
{
    test::TempFolder folder;
    // The inputs named in the cases exist, so that a refusal comes from the arguments and not from
    // a missing file, which would exit with 1.
    test::WriteText(folder / "in.plk", "1\r\n00:00:01,000 --> 00:00:02,000\r\nx\r\n\r\n");
    test::WriteText(folder / "a.vob", "");
    // The target is relative to the link's own folder, so link.vob is a.vob under a second name:
    // "-o link.vob" must be refused although the two spellings differ.
    std::filesystem::create_symlink("a.vob", folder / "link.vob");
    std::filesystem::create_directory(folder / "u");
    // With these two files in u, the cases can name them as the matrix or as the input of teach,
    // where they collide with what --unknowns or --matrix names.
    test::WriteText(folder / "u/unknowns.tsv", "");
    test::WriteText(folder / "u/unknowns.sum", "");
    // Arguments is the command line after the program's name; Says is a part of the expected
    // message, so a case may give as little as the rejected value.
    struct Case {
        const char* Arguments;
        const char* Says;
    };
    // Many numbers lie one step outside their range: 0x1F and 0x40 around 0x20..0x3F, 46 above 45,
    // 100 above 99, 65536 above 65535. The decimal 64 equals 0x40 and must fail as well. Paths are
    // compared beyond their spelling: "./new.sum" meets "new.sum" though neither file exists, and
    // "u" meets "./u/". The short and long forms of an option count as the same one, so --output
    // followed by -o is a repetition.
    const Case cases[] = {
        {"rip a.vob --matrix m.sum -o o.plk --stream 0x40", "stream id '0x40' is not one of 0x20..0x3F"},
        {"rip a.vob --matrix m.sum -o o.plk --stream 0x1F", "0x1F"},
        {"rip a.vob --matrix m.sum -o o.plk --stream twenty", "twenty"},
        {"rip a.vob --matrix m.sum -o o.plk --last-timecode 1:02:03", "--last-timecode: '1:02:03' is not a time code"},
        {"rip a.vob --matrix m.sum -o o.plk --last-timecode -00:00:01,000", "is not a time code"},
        {"rip a.vob --matrix m.sum", "option '-o' is required"},
        {"rip a.vob --matrix m.sum -o o.plk --text-color 4", "--text-color: '4' is not a number 0..3"},
        {"rip a.vob --matrix m.sum -o o.plk --format txt", "--format: 'txt' is not one of plk, sub"},
        {"rip a.vob --matrix m.sum -o o.plk --min-space-width 46", "MinSpaceWidth: '46' is not a number -10..45"},
        {"rip a.vob --matrix m.sum -o o.plk --ocr Speed=3", "--ocr: no setting is named 'Speed'"},
        {"rip a.vob --matrix m.sum -o o.plk --ocr MinInterLine", "is not NAME=VALUE"},
        {"rip a.vob --matrix m.sum -o", "option '-o' needs a value"},
        {"rip --matrix m.sum -o o.plk", "no VOB file given"},
        {"export a.vob", "give either --bmp PREFIX or --sup PREFIX"},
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
        {"matrix", "no matrix file given"},
        {"rip a.vob --matrix m.sum -o o.plk -o p.plk", "option '-o' is given more than once"},
        {"rip a.vob --matrix m.sum -o o.plk --stream 0x20 --stream 0x21", "option '--stream' is given more than once"},
        {"convert in.plk --format plk --output o.plk -o p.plk", "option '-o' is given more than once"},
        // A folder holding a file named "-o": "rip -o out.plk *" must not take it as a second output.
        {"rip --matrix m.sum -o o.plk -o a.vob", "option '-o' is given more than once"},
        {"rip a.vob --matrix m.sum -o a.vob", "-o: 'a.vob' is the input file 'a.vob'"},
        {"rip a.vob --matrix m.sum -o link.vob", "-o: 'link.vob' is the input file 'a.vob'"},
        {"rip a.vob --matrix in.plk -o in.plk", "-o: 'in.plk' is the input file 'in.plk'"},
        {"rip a.vob --matrix a.vob -o o.plk", "--matrix: 'a.vob' is the input file 'a.vob'"},
        {"rip a.vob --matrix new.sum -o ./new.sum", "-o: './new.sum' is the input file 'new.sum'"},
        {"rip a.vob --matrix m.sum -o o.plk --unknowns u --review ./u/", "is the folder of --unknowns"},
        {"rip a.vob --matrix m.sum -o o.plk --unknowns u --unknowns v", "option '--unknowns' is given more than once"},
        {"rip a.vob --matrix u/unknowns.sum -o o.plk --unknowns u/",
            "--unknowns: 'u/unknowns.sum' is also 'u/unknowns.sum'"},
        {"rip a.vob --matrix m.sum -o ./index.html --review .", "--review: './index.html' is also './index.html'"},
        {"teach --matrix u/unknowns.sum u/unknowns.tsv", "--matrix: 'u/unknowns.sum' is the input file"},
    };
    for (const Case& c : cases) {
        // The expectations below are shared by all the cases; the trace adds the command line to a
        // failure, which would otherwise not tell which case it belongs to.
        SCOPED_TRACE(c.Arguments);
        const test::CliOutcome outcome = test::RunPelkinCli(folder, c.Arguments);
        EXPECT_EQ(outcome.Status, 2);
        // Together with the search for "--help\n" below, a single line break means that the one
        // line ends by pointing to the help.
        EXPECT_EQ(std::count(outcome.Err.begin(), outcome.Err.end(), '\n'), 1) << outcome.Err;
        EXPECT_NE(outcome.Err.find(c.Says), std::string::npos) << outcome.Err;
        EXPECT_NE(outcome.Err.find("--help\n"), std::string::npos) << outcome.Err;
        EXPECT_EQ(outcome.Out, "");
    }
    // One check after the loop covers every case, because they share the folder and a file written
    // by any of them would still be there.
    EXPECT_FALSE(std::filesystem::exists(folder / "o.plk"));
    EXPECT_FALSE(std::filesystem::exists(folder / "m.sum"));
    // Several cases name a.vob or its link as the output or the matrix; it must still be as empty
    // as it was made.
    EXPECT_EQ(test::FileText(folder / "a.vob"), "");
}

// A file that is missing, a folder or a pipe where a file is read, or a folder that does not exist where one is
// written: one line naming it, exit status 1, as for any file that cannot be read; nothing opened, nothing written.
TEST(BadArguments, AFileThatCannotBeUsedWhereItIsNamedExitsWithOne)
{
    test::TempFolder folder;
    test::WriteText(folder / "a.vob", "");
    test::WriteText(folder / "in.plk", "1\r\n00:00:01,000 --> 00:00:02,000\r\nx\r\n\r\n");
    // Serves as an input and as an output: a folder can be neither read nor written as a file.
    std::filesystem::create_directory(folder / "folder.vob");
    // Opening a pipe for reading blocks until something opens it for writing, and nothing does
    // here: a command that opened it before looking at its type would hang instead of failing.
    // ASSERT stops the test if the pipe cannot be made, as its cases would then prove nothing.
    ASSERT_EQ(mkfifo((folder / "pipe.vob").c_str(), 0600), 0);
    struct Case {
        const char* Arguments;
        const char* Says;
    };
    // After "--" an argument is a file name even if it begins with a dash, so "-- -o" looks for a
    // file called "-o" and reports it missing, instead of counting a second output option. For
    // "--bmp nowhere/x" the folder part of the prefix is what gets checked.
    const Case cases[] = {
        {"rip missing.vob --matrix m.sum -o o.plk", "rip: missing.vob: no such file"},
        {"rip folder.vob --matrix m.sum -o o.plk", "rip: folder.vob: is a folder"},
        {"rip pipe.vob --matrix m.sum -o o.plk", "rip: pipe.vob: not a regular file"},
        {"rip a.vob --matrix m.sum -o nowhere/o.plk", "nowhere/o.plk: folder 'nowhere' does not exist"},
        {"rip a.vob --matrix nowhere/m.sum -o o.plk", "folder 'nowhere' does not exist"},
        {"rip a.vob --matrix m.sum -o folder.vob", "folder.vob: is a folder"},
        {"export a.vob --bmp nowhere/x", "folder 'nowhere' does not exist"},
        {"export pipe.vob --sup x", "pipe.vob: not a regular file"},
        {"probe pipe.vob", "probe: pipe.vob: not a regular file"},
        {"probe missing.vob", "probe: missing.vob: no such file"},
        {"convert --format sub -o o.plk -- -o", "-o: no such file"},
        {"convert --format sub -o o.plk pipe.vob", "pipe.vob: not a regular file"},
        {"matrix missing.sum list", "missing.sum: no such file"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Arguments);
        const test::CliOutcome outcome = test::RunPelkinCli(folder, c.Arguments);
        // Status 1 sets a file that cannot be used apart from a wrong command line, which gives 2;
        // the line is not required to point to --help here.
        EXPECT_EQ(outcome.Status, 1);
        EXPECT_EQ(std::count(outcome.Err.begin(), outcome.Err.end(), '\n'), 1) << outcome.Err;
        EXPECT_NE(outcome.Err.find(c.Says), std::string::npos) << outcome.Err;
        EXPECT_EQ(outcome.Out, "");
    }
    EXPECT_FALSE(std::filesystem::exists(folder / "o.plk"));
    EXPECT_FALSE(std::filesystem::exists(folder / "m.sum"));
}

TEST(BadArguments, EverySubcommandDescribesItselfOnHelp)
{
    test::TempFolder folder;
    // No input or option is given besides --help, so the help must come before the check for
    // required ones: rip without -o is otherwise an error.
    for (const char* command : {"rip", "export", "correct", "retime", "convert", "matrix"}) {
        SCOPED_TRACE(command);
        const test::CliOutcome outcome = test::RunPelkinCli(folder, std::string(command) + " --help");
        EXPECT_EQ(outcome.Status, 0);
        // A search backwards from position 0 can match only at the very start, so the result 0
        // means that the output begins with the usage line; anything else gives npos.
        EXPECT_EQ(outcome.Out.rfind("usage: pelkin-cli " + std::string(command), 0), 0u) << outcome.Out;
        // Help that was asked for is the command's result and goes to stdout, the reverse of the
        // errors above, which leave stdout empty.
        EXPECT_EQ(outcome.Err, "");
    }
}

} // namespace
} // namespace pelkin
