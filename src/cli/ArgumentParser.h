// The arguments of a subcommand: the flags it knows, then its operands; "--" ends the options, so that a file
// whose name begins with "-" can be named.
#pragma once

#include "cli/Command.h"

#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace pelkin {

struct FlagSpec {
    std::string_view Long; // "--help".
    std::string_view Short; // "-h", or empty.
};

struct ParsedArguments {
    std::vector<std::string_view> Flags; // The Long names of the flags given.
    std::vector<std::string> Operands;
    bool Has(std::string_view flag) const;
};

// Nothing when an argument looks like an option that is not known; error then says which one.
std::optional<ParsedArguments> ParseArguments(
    const CommandArguments& arguments, std::initializer_list<FlagSpec> flags, std::string& error);

} // namespace pelkin
