/*
 * Turns argument text into numbers, time codes, words and paths, or throws an error that quotes
 * the text. Numbers and time codes are checked for shape as well as range, so trailing characters
 * are refused instead of ignored. The path checks build on each other: the one for a file prefix
 * requires the containing folder, and those for output files and folders call it before adding
 * their own condition. They only look at the file system and create nothing, so what they found
 * can have changed by the time a path is opened.
 */
#include "cli/ArgumentChecks.h"

#include "cli/CommandRunner.h"
#include "core/AtomicFile.h"
#include "extraction/InputSparingDialogs.h"

#include <algorithm>
#include <charconv>

namespace pelkin {

namespace {

// False for empty text and for a sign, which from_chars alone would accept as a minus.
bool AllDigits(std::string_view text)
{
    return !text.empty() && std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

// The number in text, which is only digits and short enough not to overflow.
int Digits(std::string_view text)
{
    int number = 0;
    std::from_chars(text.data(), text.data() + text.size(), number);
    return number;
}

} // namespace

uint8_t SubStreamIdArgument(const std::string& text)
{
    // Stays -1 for text that is not a number, so the one range check below refuses malformed and
    // out-of-range ids alike.
    int64_t id = -1;
    // A bare "0x" is too short to count as hexadecimal; it is read as decimal, stops at the "x"
    // and is refused.
    const bool hex = text.size() > 2 && (text.rfind("0x", 0) == 0 || text.rfind("0X", 0) == 0);
    const std::string_view digits = hex ? std::string_view(text).substr(2) : std::string_view(text);
    // Leading zeros count towards the four digits: "0x0021" gives 33, "0x00021" is refused.
    // Without the prefix "21" is decimal 21, which is below 0x20 and refused too.
    if (digits.size() <= 4) {
        const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), id, hex ? 16 : 10);
        if (error != std::errc() || end != digits.data() + digits.size())
            id = -1;
    }
    if (id < 0x20 || id > 0x3F)
        throw UsageError("stream id '" + text + "' is not one of 0x20..0x3F");
    return static_cast<uint8_t>(id);
}

SignedTimeCode TimeCodeArgument(const std::string& text, std::string_view option, bool minusAllowed)
{
    SignedTimeCode result;
    std::string_view rest = text;
    if (minusAllowed && rest.starts_with('-')) {
        result.Minus = true;
        rest.remove_prefix(1);
    }
    const std::size_t colon = rest.find(':');
    // After the hours, ":mm:ss,mmm" is always 10 characters: in "1:02:03,004" the colon is at 1
    // and the size is 11. The size is compared before the fixed positions are read, which keeps
    // those reads inside the text.
    const bool shaped = colon != std::string_view::npos && colon >= 1 && colon <= 2 && rest.size() == colon + 10
        && rest[colon + 3] == ':' && rest[colon + 6] == ',' && AllDigits(rest.substr(0, colon))
        && AllDigits(rest.substr(colon + 1, 2)) && AllDigits(rest.substr(colon + 4, 2))
        && AllDigits(rest.substr(colon + 7, 3));
    // Text of the wrong shape is not cut up: its parts stay 0 and the check of shaped below
    // refuses it.
    const int hours = shaped ? Digits(rest.substr(0, colon)) : 0;
    const int minutes = shaped ? Digits(rest.substr(colon + 1, 2)) : 0;
    const int seconds = shaped ? Digits(rest.substr(colon + 4, 2)) : 0;
    // The limits apply to each part by itself, so 24:59:59,999 is the largest time code accepted.
    if (!shaped || hours > 24 || minutes > 59 || seconds > 59)
        throw UsageError(std::string(option) + ": '" + text + "' is not a time code " + (minusAllowed ? "[-]" : "")
            + "hh:mm:ss,mmm (hours 0..24)");
    result.Time = {static_cast<uint8_t>(hours), static_cast<uint8_t>(minutes), static_cast<uint8_t>(seconds),
        static_cast<uint16_t>(Digits(rest.substr(colon + 7, 3)))};
    return result;
}

int64_t IntegerArgument(const std::string& text, std::string_view what, int64_t min, int64_t max)
{
    int64_t number = 0;
    // A number too large for int64_t comes back as an error, and "12x" leaves end before the end
    // of the text. A leading "+" or space is refused, a leading "-" is read and left to min.
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), number);
    if (text.empty() || error != std::errc() || end != text.data() + text.size() || number < min || number > max)
        throw UsageError(
            std::string(what) + ": '" + text + "' is not a number " + std::to_string(min) + ".." + std::to_string(max));
    return number;
}

std::string ChoiceArgument(
    const std::string& text, std::string_view option, std::initializer_list<std::string_view> words)
{
    // The comparison is exact, so "Film" does not match "film".
    if (std::find(words.begin(), words.end(), text) != words.end())
        return text;
    std::string list;
    for (std::string_view word : words)
        list += (list.empty() ? "" : ", ") + std::string(word);
    throw UsageError(std::string(option) + ": '" + text + "' is not one of " + list);
}

TimeLine TimeLineArgument(const std::string& text)
{
    // Any word but these two has thrown by the time of the comparison, so what is not "film" is
    // "stream".
    return ChoiceArgument(text, "--clock", {"film", "stream"}) == "film" ? TimeLine::Film : TimeLine::Stream;
}

std::filesystem::path InputFileArgument(const std::string& text)
{
    const std::filesystem::path path(text);
    std::error_code error;
    // The status is that of a link's target, so a link to a regular file passes and a dangling one
    // counts as no such file.
    const std::filesystem::file_status status = std::filesystem::status(path, error);
    if (std::filesystem::is_directory(status))
        throw FileError(text + ": is a folder");
    if (!std::filesystem::exists(status))
        throw FileError(text + ": no such file");
    if (!std::filesystem::is_regular_file(status) && !std::filesystem::is_block_file(status))
        throw FileError(text + ": not a regular file");
    return path;
}

std::filesystem::path FilePrefixArgument(const std::string& text)
{
    if (text.empty())
        throw UsageError("an empty file name");
    const std::filesystem::path path(text);
    // A bare name such as "movie" has no parent path and belongs to the current folder; "out/" has
    // the parent "out".
    const std::filesystem::path folder = path.parent_path().empty() ? "." : path.parent_path();
    std::error_code error;
    if (!std::filesystem::is_directory(folder, error))
        throw FileError(text + ": folder '" + folder.string() + "' does not exist");
    return path;
}

std::filesystem::path OutputFileArgument(const std::string& text)
{
    const std::filesystem::path path = FilePrefixArgument(text);
    std::error_code error;
    if (std::filesystem::is_directory(path, error))
        throw FileError(text + ": is a folder");
    return path;
}

std::filesystem::path OutputFolderArgument(const std::string& text)
{
    std::filesystem::path path(text);
    // Without this the parent of "out/" would be out itself, which would then have to exist
    // already. Empty text is left as it is for FilePrefixArgument to refuse.
    if (!text.empty() && !path.has_filename())
        path = path.parent_path(); // "out/" is the folder out.
    path = FilePrefixArgument(path.string());
    std::error_code error;
    if (std::filesystem::exists(path, error) && !std::filesystem::is_directory(path, error))
        throw FileError(text + ": is not a folder");
    return path;
}

void RefuseInputAsOutput(
    const std::filesystem::path& output, const std::vector<std::filesystem::path>& inputs, std::string_view option)
{
    for (const std::filesystem::path& input : inputs) {
        // Inputs are compared one at a time so that the message can name the one that matches.
        if (IsOneOfFiles(output, {input}))
            throw UsageError(std::string(option) + ": '" + output.string() + "' is the input file '" + input.string()
                + "'; it would be written over while it is read");
    }
}

} // namespace pelkin
