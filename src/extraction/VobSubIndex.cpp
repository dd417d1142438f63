/*
 * Turns a VobSub index into the times of its subpictures, kept per sub-stream and pack record.
 * ReadVobSubIndex finds the .sub and its size, and ParseVobSubIndex feeds the text line by line to
 * an IndexParser and takes its result once at the end. The order of the lines matters: an "id:"
 * line chooses the stream and clears the delay, "delay:" lines add to it, and each timestamp is
 * filed under that stream with the delay reached so far. The first line refused ends the parsing
 * with an exception.
 */
#include "extraction/VobSubIndex.h"

#include "core/AtomicFile.h"
#include "core/CodePage.h"

#include <cctype>
#include <charconv>
#include <optional>
#include <system_error>

namespace pelkin {

namespace {

// Timestamps must point at a multiple of this; the quotient is the record number.
constexpr int32_t PackBytes = 2048;
// Far above the index of any film: a line of 45 bytes per subpicture.
constexpr std::size_t MaxIndexBytes = std::size_t {16} << 20;

std::string_view Trimmed(std::string_view text)
{
    while (!text.empty() && std::isspace(static_cast<unsigned char>(text.front())))
        text.remove_prefix(1);
    while (!text.empty() && std::isspace(static_cast<unsigned char>(text.back())))
        text.remove_suffix(1);
    return text;
}

template <typename Number> std::optional<Number> Parsed(std::string_view text, int base = 10)
{
    Number value {};
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value, base);
    // The whole text has to be the number: "12a" stops before the end and gives nothing, as does a
    // value too large for Number.
    if (error != std::errc {} || end != text.data() + text.size() || text.empty())
        return std::nullopt;
    return value;
}

// "hh:mm:ss:mmm", with a "-" before it where a delay allows one.
std::optional<int64_t> Milliseconds(std::string_view text, bool minusAllowed)
{
    const bool minus = minusAllowed && text.starts_with('-');
    if (minus)
        text.remove_prefix(1);
    // The fixed length and the three colons settle where each field lies before any is read, so
    // the substr calls below stay in range.
    if (text.size() != 12 || text[2] != ':' || text[5] != ':' || text[8] != ':')
        return std::nullopt;
    const auto hours = Parsed<int64_t>(text.substr(0, 2));
    const auto minutes = Parsed<int64_t>(text.substr(3, 2));
    const auto seconds = Parsed<int64_t>(text.substr(6, 2));
    const auto ms = Parsed<int64_t>(text.substr(9, 3));
    if (!hours || !minutes || !seconds || !ms || *minutes > 59 || *seconds > 59)
        return std::nullopt;
    // For "00:01:02:345" this is 62 seconds, then 62,345 ms.
    const int64_t total = ((*hours * 60 + *minutes) * 60 + *seconds) * 1000 + *ms;
    return minus ? -total : total;
}

class IndexParser {
public:
    explicit IndexParser(uintmax_t subBytes)
        : subBytes_(subBytes)
    {
    }

    void Line(std::string_view line)
    {
        // Counted before blank lines and comments are passed over, so that messages give the
        // line's place in the file, from 1.
        ++number_;
        // Lines are split at '\n' alone; trimming also takes off the '\r' of a CRLF file.
        line = Trimmed(line);
        if (line.empty() || line.starts_with('#'))
            return;
        // Only the first colon separates: the values of delays, timestamps and ids contain colons
        // of their own.
        const std::size_t colon = line.find(':');
        if (colon == std::string_view::npos)
            Fail("no \"name: value\"");
        const std::string_view key = line.substr(0, colon);
        const std::string_view value = Trimmed(line.substr(colon + 1));
        if (key == "size")
            Size(value);
        else if (key == "palette")
            Palette(value);
        else if (key == "id")
            Stream(value);
        else if (key == "delay")
            Delay(value);
        else if (key == "timestamp")
            Timestamp(value);
        // Other settings (langidx, alpha, scale, forced subs...) say how a player shows the pictures.
    }

    VobSubIndex Result()
    {
        if (index_.Title.Streams.empty())
            throw TitleInfoError("no \"id:\" line: the index names no stream");
        // Moves the index out, so the parser is spent after this call.
        return std::move(index_);
    }

private:
    [[noreturn]] void Fail(const std::string& what) const
    {
        throw TitleInfoError("line " + std::to_string(number_) + ": " + what);
    }

    void Size(std::string_view value)
    {
        const std::size_t x = value.find('x');
        const auto width = Parsed<int>(value.substr(0, x));
        // Without an 'x', substr(0, npos) above takes the whole value as the width; the missing
        // height then refuses the line.
        const auto height = x == std::string_view::npos ? std::nullopt : Parsed<int>(value.substr(x + 1));
        if (!width || !height || *width < 1 || *width > 720 || *height < 1 || *height > 576)
            Fail("the size is not WIDTHxHEIGHT within 720x576");
        index_.Width = *width;
        index_.Height = *height;
    }

    void Palette(std::string_view value)
    {
        std::array<Rgb, 16> palette {};
        for (std::size_t entry = 0; entry < palette.size(); ++entry) {
            const std::size_t comma = value.find(',');
            const auto colour = Parsed<uint32_t>(Trimmed(value.substr(0, comma)), 16);
            if (!colour || *colour > 0xFFFFFF)
                Fail("palette entry " + std::to_string(entry + 1) + " is not a colour of six hexadecimal digits");
            palette[entry] = *colour;
            value = comma == std::string_view::npos ? std::string_view {} : value.substr(comma + 1);
            // Running out of commas is an error only before the sixteenth entry, which needs none
            // after it.
            if (comma == std::string_view::npos && entry + 1 < palette.size())
                Fail("the palette has " + std::to_string(entry + 1) + " colours, not 16");
        }
        // Holds what follows a sixteenth comma: a lone trailing comma leaves it empty and passes,
        // a seventeenth colour does not.
        if (!Trimmed(value).empty())
            Fail("the palette has more than 16 colours");
        index_.Title.Palette = palette;
    }

    // "id: en, index: 0".
    void Stream(std::string_view value)
    {
        const std::size_t comma = value.find(',');
        const std::string_view language = Trimmed(value.substr(0, comma));
        const std::string_view rest = comma == std::string_view::npos ? "" : Trimmed(value.substr(comma + 1));
        const auto index = rest.starts_with("index:") ? Parsed<int>(Trimmed(rest.substr(6))) : std::nullopt;
        if (!index || *index < 0 || *index > 31)
            Fail("the stream's index is not 0..31");
        // Index 0..31 becomes sub-stream 0x20..0x3F; index 3, for instance, is 0x23.
        const auto id = static_cast<uint8_t>(0x20 + *index);
        if (FindStream(index_.Title, id))
            Fail("stream " + std::to_string(*index) + " is named twice");
        const bool code = language.size() == 2 && std::isalpha(static_cast<unsigned char>(language[0]))
            && std::isalpha(static_cast<unsigned char>(language[1]));
        // A language that is not two letters, such as "--", is stored as empty and the stream is
        // still accepted.
        index_.Title.Streams.push_back({id, code ? AsciiLowered(language) : std::string()});
        // The delay and timestamp lines that follow belong to this stream, and a delay of the
        // stream before must not carry over.
        stream_ = id;
        delayMs_ = 0;
    }

    void Delay(std::string_view value)
    {
        const auto delay = Milliseconds(value, true);
        if (!delay)
            Fail("the delay is not [-]hh:mm:ss:mmm");
        // Delays add up: 500 ms followed by -200 ms shifts the later timestamps by 300 ms. Times
        // already stored stay as they are.
        delayMs_ += *delay;
    }

    // "timestamp: 00:00:01:540, filepos: 000000000".
    void Timestamp(std::string_view value)
    {
        // Empty until the first "id:" line; the store below dereferences it.
        if (!stream_)
            Fail("a timestamp before any \"id:\" line");
        const std::size_t comma = value.find(',');
        const auto ms = Milliseconds(Trimmed(value.substr(0, comma)), false);
        const std::string_view rest = comma == std::string_view::npos ? "" : Trimmed(value.substr(comma + 1));
        const auto position
            = rest.starts_with("filepos:") ? Parsed<uint64_t>(Trimmed(rest.substr(8)), 16) : std::nullopt;
        if (!ms || !position)
            Fail("not \"timestamp: hh:mm:ss:mmm, filepos: HEX\"");
        if (*position % PackBytes != 0)
            Fail("file position " + std::to_string(*position) + " is not at the beginning of a pack");
        if (*position >= subBytes_)
            Fail("file position " + std::to_string(*position) + " lies beyond the end of the .sub ("
                + std::to_string(subBytes_) + " bytes)");
        const int64_t time = *ms + delayMs_;
        // A timestamp of 1,540 ms under a delay of -2,000 ms would land at -460 ms and is refused.
        if (time < 0)
            Fail("the delay takes the time below 0");
        // File position 1000 in hexadecimal is byte 4,096, record 2. A second timestamp for the
        // same record of a stream replaces the first.
        index_.Times[*stream_][static_cast<int32_t>(*position / PackBytes)] = MsToTimeCode(time);
    }

    uintmax_t subBytes_;
    std::size_t number_ = 0;
    VobSubIndex index_;
    std::optional<uint8_t> stream_;
    int64_t delayMs_ = 0;
};

} // namespace

VobSubIndex ParseVobSubIndex(std::string_view text, uintmax_t subBytes)
{
    IndexParser parser(subBytes);
    while (!text.empty()) {
        const std::size_t end = text.find('\n');
        parser.Line(text.substr(0, end));
        // A last line without '\n' is still parsed, and a final '\n' adds no empty line.
        text = end == std::string_view::npos ? std::string_view {} : text.substr(end + 1);
    }
    return parser.Result();
}

bool IsVobSubIndex(const std::filesystem::path& file)
{
    return AsciiLowered(file.extension().string()) == ".idx";
}

VobSubIndex ReadVobSubIndex(const std::filesystem::path& idx)
{
    std::error_code error;
    std::filesystem::path sub;
    const std::string stem = idx.stem().string();
    // The error code keeps an unreadable directory from throwing: the loop ends, and if no .sub
    // was found the FileError below reports it. A bare file name has no parent path, so the
    // current directory is searched.
    for (std::filesystem::directory_iterator it(idx.parent_path().empty() ? "." : idx.parent_path(), error), end;
         !error && it != end; it.increment(error)) {
        // The stem must match exactly; only the extension may differ in case. If several files
        // match, the last one listed is taken.
        if (it->path().stem() == stem && AsciiLowered(it->path().extension().string()) == ".sub")
            sub = idx.parent_path() / it->path().filename();
    }
    if (sub.empty())
        throw FileError(idx.filename().string() + ": no " + stem + ".sub beside it");
    const uintmax_t subBytes = std::filesystem::file_size(sub, error);
    if (error)
        throw FileError(sub.filename().string() + ": " + error.message());
    try {
        VobSubIndex index = ParseVobSubIndex(ReadWholeFile(idx, MaxIndexBytes), subBytes);
        index.SubFile = sub;
        index.Title.File = idx;
        return index;
    } catch (const TitleInfoError& damaged) {
        throw TitleInfoError(idx.filename().string() + ": " + damaged.what());
    }
}

} // namespace pelkin
