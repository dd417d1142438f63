// The arguments of a subcommand: the options it knows (flags, and options that take the next argument as their
// value), then its operands; "--" ends the options, so that a file whose name begins with "-" can be named. An
// option that takes one value is refused when given twice: with "-o out.plk *" in a folder holding a file named
// "-o", the last one would otherwise win and name an input as the output.
#pragma once

#include "cli/Command.h"

#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace pelkin {

struct OptionFlag {
    std::string_view Long; // "--help".
    std::string_view Short = {}; // "-h", or empty.
    bool TakesValue = false; // "--stream 0x21": the next argument is the option's value.
    bool Repeats = false; // "--ocr A=1 --ocr B=2": each value counts; otherwise a second value is refused.
};

struct ParsedArguments {
    std::vector<std::string_view> Flags; // The Long names of the options given, in order.
    std::vector<std::pair<std::string_view, std::string>> Values; // Long name and value, in order.
    std::vector<std::string> Operands;
    bool Has(std::string_view flag) const;
    // The value given for the option, or nothing.
    std::optional<std::string> Value(std::string_view flag) const;
    // Every value given for the option, in order.
    std::vector<std::string> AllValues(std::string_view flag) const;
};

// Nothing when an argument looks like an option that is not known, an option lacks its value or a value option
// that does not repeat is given again; error then says which one.
std::optional<ParsedArguments> ParseArguments(
    const CommandArguments& arguments, std::initializer_list<OptionFlag> flags, std::string& error);

} // namespace pelkin
