#include "cli/ArgumentParser.h"

#include <algorithm>

namespace pelkin {

bool ParsedArguments::Has(std::string_view flag) const
{
    return std::find(Flags.begin(), Flags.end(), flag) != Flags.end();
}

std::optional<ParsedArguments> ParseArguments(
    const CommandArguments& arguments, std::initializer_list<FlagSpec> flags, std::string& error)
{
    ParsedArguments parsed;
    bool optionsEnded = false;
    for (const std::string& argument : arguments) {
        // A lone "-" is an operand, as it is for most programs.
        if (optionsEnded || argument.size() < 2 || argument[0] != '-') {
            parsed.Operands.push_back(argument);
            continue;
        }
        if (argument == "--") {
            optionsEnded = true;
            continue;
        }
        const auto flag = std::find_if(flags.begin(), flags.end(), [&](const FlagSpec& spec) {
            return argument == spec.Long || (!spec.Short.empty() && argument == spec.Short);
        });
        if (flag == flags.end()) {
            error = "unknown option '" + argument + "'";
            return std::nullopt;
        }
        parsed.Flags.push_back(flag->Long);
    }
    return parsed;
}

} // namespace pelkin
