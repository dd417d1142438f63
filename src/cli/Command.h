// The subcommands of pelkin-cli: each is a function over its own arguments, listed once in CommandLine.cpp.
#pragma once

#include <iosfwd>
#include <string>
#include <string_view>
#include <vector>

namespace pelkin {

inline constexpr int ExitOk = 0;
inline constexpr int ExitFailure = 1; // A file is missing, unreadable or could not be read to its end.
inline constexpr int ExitUsage = 2; // Bad arguments.

using CommandArguments = std::vector<std::string>;

struct Command {
    std::string_view Name;
    std::string_view Summary; // One line for pelkin-cli --help.
    int (*Run)(const CommandArguments& arguments, std::ostream& out, std::ostream& err);
};

int ProbeCommand(const CommandArguments& arguments, std::ostream& out, std::ostream& err);
int RipCommand(const CommandArguments& arguments, std::ostream& out, std::ostream& err);
int ExportCommand(const CommandArguments& arguments, std::ostream& out, std::ostream& err);
int CorrectCommand(const CommandArguments& arguments, std::ostream& out, std::ostream& err);
int RetimeCommand(const CommandArguments& arguments, std::ostream& out, std::ostream& err);
int ConvertCommand(const CommandArguments& arguments, std::ostream& out, std::ostream& err);
int TeachCommand(const CommandArguments& arguments, std::ostream& out, std::ostream& err);
int MatrixCommand(const CommandArguments& arguments, std::ostream& out, std::ostream& err);

} // namespace pelkin
