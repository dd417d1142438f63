/*
 * Wraps a subcommand's body in the steps they share: the arguments are parsed, help is answered,
 * and exceptions thrown by the body become one line of text and an exit status.
 */
#include "cli/CommandRunner.h"

#include "core/AtomicFile.h"

#include <exception>
#include <ostream>

namespace pelkin {

int RunSubcommand(std::string_view name, std::string_view help, const CommandArguments& arguments,
    std::initializer_list<OptionFlag> flags, std::ostream& out, std::ostream& err, const CommandBody& body)
{
    CommandIo io {out, err, "pelkin-cli " + std::string(name) + ": "};
    const std::string seeHelp = "; see pelkin-cli " + std::string(name) + " --help\n";
    std::string error;
    const auto parsed = ParseArguments(arguments, flags, error);
    if (!parsed) {
        err << io.Prefix << error << seeHelp;
        return ExitUsage;
    }
    // Parsing errors are dealt with first, so --help beside a malformed option gives the error and
    // status 2, not the help.
    if (parsed->Has("--help")) {
        out << help;
        return ExitOk;
    }
    // UsageError derives from std::runtime_error, so its handler must stand before the one for
    // std::exception, which would otherwise report a bad argument with status 1.
    try {
        return body(*parsed, io);
    } catch (const UsageError& usage) {
        err << io.Prefix << usage.what() << seeHelp;
        return ExitUsage;
    } catch (const FileError& file) {
        err << io.Prefix << file.what() << "\n";
        return ExitFailure;
    } catch (const std::exception& failure) {
        err << io.Prefix << "error: " << failure.what() << "\n";
        return ExitFailure;
    }
}

// Throws UsageError when the option is absent, so it belongs inside a body run by RunSubcommand,
// which catches it.
std::string RequiredValue(const ParsedArguments& arguments, std::string_view flag)
{
    const auto value = arguments.Value(flag);
    if (!value)
        throw UsageError("option '" + std::string(flag) + "' is required");
    return *value;
}

} // namespace pelkin
