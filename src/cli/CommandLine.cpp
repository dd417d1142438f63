/*
 * Dispatches a command line to its subcommand through one constant table, which also supplies the
 * lines of the help listing. The first argument is either a request for help or a command name;
 * the function found under that name gets the remaining arguments and both streams, and its return
 * value is passed back as the exit status.
 */
#include "cli/CommandLine.h"

#include <array>
#include <ostream>
#include <string>

namespace pelkin {

namespace {

constexpr std::array Commands {
    Command {"rip", "recognise the subtitles of VOB files into a subtitle file, teaching new glyphs", RipCommand},
    Command {"teach", "add the unknown glyphs named in the table of a rip --unknowns folder to a matrix", TeachCommand},
    Command {"export", "save every subpicture of VOB files as a BMP or a SUP file", ExportCommand},
    Command {"correct", "repair quotes and confused I and l in a subtitle file", CorrectCommand},
    Command {"retime", "shift, stretch or set the durations of a subtitle file's times", RetimeCommand},
    Command {"convert", "write a subtitle file in the Pelkin text format or as SubViewer", ConvertCommand},
    Command {"matrix", "list, show, rename or delete the glyphs of a character matrix", MatrixCommand},
    Command {"probe", "count the subpicture units of VOB files, per sub-stream", ProbeCommand},
};

void PrintHelp(std::ostream& out)
{
    out << "usage: pelkin-cli COMMAND [ARGUMENTS]\n\ncommands:\n";
    // The padding lines the summaries up in one column: "rip" gets 6 spaces, "convert" gets 2. A
    // name has to stay below 9 characters to keep a gap, and the subtraction is unsigned, so it
    // must not go below zero.
    for (const Command& command : Commands)
        out << "  " << command.Name << std::string(9 - command.Name.size(), ' ') << command.Summary << "\n";
    out << "\n'pelkin-cli COMMAND --help' describes a command's arguments.\n";
}

} // namespace

int RunCommandLine(const CommandArguments& arguments, std::ostream& out, std::ostream& err)
{
    if (arguments.empty()) {
        err << "pelkin-cli: no command given; see pelkin-cli --help\n";
        return ExitUsage;
    }
    if (arguments[0] == "--help" || arguments[0] == "-h") {
        PrintHelp(out);
        return ExitOk;
    }
    for (const Command& command : Commands) {
        // The name has to match exactly, and it is dropped from the list, so a subcommand finds
        // its own first argument at index 0.
        if (arguments[0] == command.Name)
            return command.Run(CommandArguments(arguments.begin() + 1, arguments.end()), out, err);
    }
    err << "pelkin-cli: unknown command '" << arguments[0] << "'; see pelkin-cli --help\n";
    return ExitUsage;
}

} // namespace pelkin
