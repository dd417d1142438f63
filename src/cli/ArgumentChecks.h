// The checks that turn the text of an argument into what a command works with; each throws a UsageError that
// names the argument and what is wrong with it.
#pragma once

#include "core/TimeCode.h"

#include <cstdint>
#include <filesystem>
#include <initializer_list>
#include <string>
#include <string_view>

namespace pelkin {

// "0x20".."0x3F", or the same numbers in decimal, "32".."63".
uint8_t SubStreamIdArgument(const std::string& text);

struct SignedTimeCode {
    TimeCode Time;
    bool Minus = false;
};

// "hh:mm:ss,mmm", hours 0..24 in one or two digits, the others in exactly two and three; a leading "-" only where
// minus is allowed.
SignedTimeCode TimeCodeArgument(const std::string& text, std::string_view option, bool minusAllowed);

// A decimal number min..max.
int64_t IntegerArgument(const std::string& text, std::string_view what, int64_t min, int64_t max);

// One of the words given.
std::string ChoiceArgument(
    const std::string& text, std::string_view option, std::initializer_list<std::string_view> words);

// A file that exists and is not a folder.
std::filesystem::path InputFileArgument(const std::string& text);

// A path in a folder that exists, that is not itself a folder: where a file will be written.
std::filesystem::path OutputFileArgument(const std::string& text);

// A folder to write files into: it exists, or its parent does and it will be made.
std::filesystem::path OutputFolderArgument(const std::string& text);

// The beginning of the names of files to be written, "out/movie" or "out/": its folder exists.
std::filesystem::path FilePrefixArgument(const std::string& text);

} // namespace pelkin
