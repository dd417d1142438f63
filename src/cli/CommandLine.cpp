#include "cli/CommandLine.h"

#include <array>
#include <ostream>

namespace pelkin {

namespace {

constexpr std::array Commands {
    Command {"probe", "count the subpicture units of VOB files, per sub-stream", ProbeCommand},
};

void PrintHelp(std::ostream& out)
{
    out << "usage: pelkin-cli COMMAND [ARGUMENTS]\n\ncommands:\n";
    for (const Command& command : Commands)
        out << "  " << command.Name << "  " << command.Summary << "\n";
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
        if (arguments[0] == command.Name)
            return command.Run(CommandArguments(arguments.begin() + 1, arguments.end()), out, err);
    }
    err << "pelkin-cli: unknown command '" << arguments[0] << "'; see pelkin-cli --help\n";
    return ExitUsage;
}

} // namespace pelkin
