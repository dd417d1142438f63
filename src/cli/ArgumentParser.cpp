/*
 * Sorts a subcommand's arguments in one pass into options, their values and operands, and answers
 * queries about the result. Options and values are stored under the long name whichever form was
 * typed, so queries must use the long name. Parsing stops at the first error, with the message in
 * error and no partial result.
 */
#include "cli/ArgumentParser.h"

#include <algorithm>

namespace pelkin {

bool ParsedArguments::Has(std::string_view flag) const
{
    return std::find(Flags.begin(), Flags.end(), flag) != Flags.end();
}

std::optional<std::string> ParsedArguments::Value(std::string_view flag) const
{
    // Searched from the back, so for an option that repeats this is the last value given.
    const auto found
        = std::find_if(Values.rbegin(), Values.rend(), [&](const auto& value) { return value.first == flag; });
    if (found == Values.rend())
        return std::nullopt;
    return found->second;
}

std::vector<std::string> ParsedArguments::AllValues(std::string_view flag) const
{
    std::vector<std::string> all;
    for (const auto& [name, value] : Values) {
        if (name == flag)
            all.push_back(value);
    }
    return all;
}

std::optional<ParsedArguments> ParseArguments(
    const CommandArguments& arguments, std::initializer_list<OptionFlag> flags, std::string& error)
{
    ParsedArguments parsed;
    bool optionsEnded = false;
    for (auto argument = arguments.begin(); argument != arguments.end(); ++argument) {
        // A lone "-" is an operand, as it is for most programs.
        if (optionsEnded || argument->size() < 2 || (*argument)[0] != '-') {
            parsed.Operands.push_back(*argument);
            continue;
        }
        // Only the first "--" is dropped; a later one is caught by the test above and becomes an
        // operand.
        if (*argument == "--") {
            optionsEnded = true;
            continue;
        }
        // The whole argument must match, so neither "--stream=0x21" nor short options run together
        // are recognised.
        const auto flag = std::find_if(flags.begin(), flags.end(), [&](const OptionFlag& candidate) {
            return *argument == candidate.Long || (!candidate.Short.empty() && *argument == candidate.Short);
        });
        if (flag == flags.end()) {
            error = "unknown option '" + *argument + "'";
            return std::nullopt;
        }
        // This stores a view, not a copy: the characters behind Long must outlive the
        // ParsedArguments.
        parsed.Flags.push_back(flag->Long);
        if (!flag->TakesValue)
            continue;
        // The value is taken as it is, also when it begins with "-": "--offset -00:00:01,000".
        if (std::next(argument) == arguments.end()) {
            error = "option '" + *argument + "' needs a value";
            return std::nullopt;
        }
        if (!flag->Repeats && parsed.Value(flag->Long)) {
            error = "option '" + *argument + "' is given more than once";
            return std::nullopt;
        }
        // Steps onto the value, and the loop's own increment then steps past it, so a value is
        // never examined as an option.
        parsed.Values.emplace_back(flag->Long, *++argument);
    }
    return parsed;
}

} // namespace pelkin
