// The checks that turn the text of an argument into what a command works with. A malformed argument throws a
// UsageError (exit status 2); a file that cannot be read or written where it is named throws a FileError (exit
// status 1). Each names the argument and what is wrong with it.
#pragma once

#include "core/TimeCode.h"
#include "extraction/FilmClock.h"

#include <cstdint>
#include <filesystem>
#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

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

// --clock film|stream: the film's time line, or the stream clock's that counts from the first pack.
TimeLine TimeLineArgument(const std::string& text);

// A regular file or a block device that exists: a folder, a pipe or a socket is refused before it is opened,
// since opening a pipe waits for a writer that may never come.
std::filesystem::path InputFileArgument(const std::string& text);

// A path in a folder that exists, that is not itself a folder: where a file will be written.
std::filesystem::path OutputFileArgument(const std::string& text);

// A folder to write files into: it exists, or its parent does and it will be made.
std::filesystem::path OutputFolderArgument(const std::string& text);

// The beginning of the names of files to be written, "out/movie" or "out/": its folder exists.
std::filesystem::path FilePrefixArgument(const std::string& text);

// UsageError when output is the same file as one of the inputs, also through a link or under another name.
void RefuseInputAsOutput(
    const std::filesystem::path& output, const std::vector<std::filesystem::path>& inputs, std::string_view option);

} // namespace pelkin
