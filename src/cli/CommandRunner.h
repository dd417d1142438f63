// What every subcommand does around its own work: reading its options, answering --help, and turning a bad
// argument into one line on stderr with exit status 2 and a failed file into one line with exit status 1.
#pragma once

#include "cli/ArgumentParser.h"
#include "cli/Command.h"

#include <functional>
#include <initializer_list>
#include <iosfwd>
#include <stdexcept>
#include <string>
#include <string_view>

namespace pelkin {

// A bad argument: the text says which and why; the command exits with ExitUsage.
class UsageError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

struct CommandIo {
    std::ostream& Out;
    std::ostream& Err;
    std::string Prefix; // "pelkin-cli rip: ", the beginning of every line the command writes on stderr.
};

using CommandBody = std::function<int(const ParsedArguments& arguments, CommandIo& io)>;

// Every option list includes {"--help", "-h"}; --help prints help and runs nothing. A UsageError gives ExitUsage, a
// FileError or any other failure ExitFailure, each with its text on one line.
int RunSubcommand(std::string_view name, std::string_view help, const CommandArguments& arguments,
    std::initializer_list<OptionFlag> flags, std::ostream& out, std::ostream& err, const CommandBody& body);

// The value of an option that the command cannot do without.
std::string RequiredValue(const ParsedArguments& arguments, std::string_view flag);

} // namespace pelkin
