#include "document/PelkinFormatReader.h"

#include "core/AtomicFile.h"
#include "core/CodePage.h"
#include "document/DocumentTexts.h"

#include <algorithm>
#include <optional>

namespace pelkin {

namespace {

// Characters first .. first + count - 1, counted from 1, as far as they exist.
std::string_view Characters(std::string_view text, std::size_t first, std::size_t count)
{
    return first > text.size() ? std::string_view {} : text.substr(first - 1, count);
}

// Blanks and control characters, codes 0..32, off both ends.
std::string_view Trimmed(std::string_view text)
{
    const auto isSpace = [](char c) { return static_cast<unsigned char>(c) <= 32; };
    while (!text.empty() && isSpace(text.front()))
        text.remove_prefix(1);
    while (!text.empty() && isSpace(text.back()))
        text.remove_suffix(1);
    return text;
}

// The low 16 bits of a decimal with blanks and a sign in front, as long as it may be; nothing when anything else
// stands before, between or after the digits.
std::optional<uint16_t> RecordNumber(std::string_view text)
{
    std::size_t at = text.find_first_not_of(' ');
    if (at == std::string_view::npos)
        return std::nullopt;
    const bool negative = text[at] == '-';
    if (text[at] == '-' || text[at] == '+')
        ++at;
    if (at == text.size())
        return std::nullopt;
    uint32_t low = 0;
    for (; at < text.size(); ++at) {
        if (text[at] < '0' || text[at] > '9')
            return std::nullopt;
        low = (low * 10 + static_cast<uint32_t>(text[at] - '0')) & 0xFFFF;
    }
    return static_cast<uint16_t>(negative ? (0x10000 - low) & 0xFFFF : low);
}

// Lines ended by CR LF, LF or CR; reading at the end gives an empty line, as a text file does. Counts the lines
// read, so that a message can name one.
class LineReader {
public:
    explicit LineReader(std::string_view bytes)
        : bytes_(bytes)
    {
    }
    bool AtEnd() const { return at_ >= bytes_.size(); }
    std::size_t LineNumber() const { return lineNumber_; }
    std::string_view ReadLine()
    {
        if (AtEnd())
            return {};
        ++lineNumber_;
        const std::size_t end = std::min(bytes_.find_first_of("\r\n", at_), bytes_.size());
        const std::string_view line = bytes_.substr(at_, end - at_);
        at_ = end + (bytes_.substr(end).starts_with("\r\n") ? 2 : 1);
        return line;
    }

private:
    std::string_view bytes_;
    std::size_t at_ = 0;
    std::size_t lineNumber_ = 0;
};

// A field of a time line, at most three characters: a decimal in 0..max, with blanks and a "+" in front.
std::optional<int32_t> TimeField(std::string_view text, int32_t max)
{
    std::size_t at = text.find_first_not_of(' ');
    if (at != std::string_view::npos && text[at] == '+')
        ++at;
    if (at >= text.size())
        return std::nullopt;
    int32_t value = 0;
    for (; at < text.size(); ++at) {
        if (text[at] < '0' || text[at] > '9')
            return std::nullopt;
        value = value * 10 + (text[at] - '0');
    }
    return value <= max ? std::optional<int32_t>(value) : std::nullopt;
}

} // namespace

std::optional<TimeCode> TextToTimeCode(std::string_view text)
{
    const std::optional<int32_t> hours = TimeField(Characters(text, 1, 2), 99);
    const std::optional<int32_t> minutes = TimeField(Characters(text, 4, 2), 59);
    const std::optional<int32_t> seconds = TimeField(Characters(text, 7, 2), 59);
    const std::optional<int32_t> milliseconds = TimeField(Characters(text, 10, 3), 999);
    if (!hours || !minutes || !seconds || !milliseconds)
        return std::nullopt;
    return TimeCode {static_cast<uint8_t>(*hours), static_cast<uint8_t>(*minutes), static_cast<uint8_t>(*seconds),
        static_cast<uint16_t>(*milliseconds)};
}

PelkinReadResult ReadPelkinRecords(SubtitleDocument& document, std::string_view bytes, MessagePort& messages)
{
    const std::string text = DecodeFileText(bytes);
    LineReader reader(text);
    PelkinReadResult result;
    // The decoding keeps every "?" and writes one for each character it cannot keep.
    result.LostCharacters = static_cast<std::size_t>(
        std::count(text.begin(), text.end(), '?') - std::count(bytes.begin(), bytes.end(), '?'));
    bool first = true;
    uint16_t lastNumber = 0;
    // Even an empty file is read as one record, which fails at its number.
    do {
        const std::optional<uint16_t> number = RecordNumber(Trimmed(reader.ReadLine()));
        if (!number) {
            messages.Ask(MessageKind::Warning, MessageButtons::Ok, ErrorInFileText(int64_t {lastNumber} + 1));
            ++result.FailedRecords;
            continue;
        }
        lastNumber = *number;
        if (first) {
            document.Options.IndexOffset = static_cast<uint16_t>(std::max(lastNumber - 1, 0));
            first = false;
        }
        const std::string_view timeLine = reader.ReadLine();
        const std::size_t timeLineNumber = reader.LineNumber();
        const std::optional<TimeCode> start = TextToTimeCode(Characters(timeLine, 1, 12));
        const std::optional<TimeCode> end = TextToTimeCode(Characters(timeLine, 18, 30));
        LineStore lines;
        for (std::string_view line = Trimmed(reader.ReadLine()); !line.empty(); line = Trimmed(reader.ReadLine()))
            lines.push_back(line);
        if (!start || !end) {
            messages.Ask(MessageKind::Warning, MessageButtons::Ok, BadTimeLineText(timeLineNumber, timeLine));
            ++result.FailedRecords;
            continue;
        }
        if (TimeCodeToMs(*end) != 0 && TimeCodeToMs(*end) < TimeCodeToMs(*start))
            ++result.EndingBeforeStart;
        document.List.Add(Subtitle {*start, *end, std::move(lines)});
        ++result.Subtitles;
    } while (!reader.AtEnd());
    return result;
}

PelkinReadResult OpenPelkinFormat(SubtitleDocument& document, MessagePort& messages, FileDialogPort& dialogs)
{
    if (document.TextNotSaved
        && messages.Ask(MessageKind::Confirmation, MessageButtons::YesNo, OpenQuestionText) == MessageAnswer::No)
        return {};
    // From here on the list counts as saved, also when the user then cancels the dialog.
    document.TextNotSaved = false;
    const std::optional<std::filesystem::path> chosen = dialogs.OpenFile(FileDialogRequest {.Title = {},
        .Filter = PelkinOpenFilter,
        .DefaultExtension = {},
        .ProposedName = {},
        .StartFolder = document.OpenFolder});
    std::error_code ignored;
    if (!chosen || !std::filesystem::exists(*chosen, ignored))
        return {};
    // "Save as" then proposes the opened file: its folder, and its name from SetDocumentName.
    document.OpenFolder = chosen->parent_path();
    document.SaveFolder = document.OpenFolder;
    document.Clear(messages);
    document.SetDocumentName(chosen->string());
    std::string bytes;
    try {
        bytes = ReadWholeFile(*chosen, MaxPelkinFileBytes);
    } catch (const FileError& error) {
        messages.Ask(MessageKind::Warning, MessageButtons::Ok, error.what());
        return {};
    }
    const PelkinReadResult result = ReadPelkinRecords(document, bytes, messages);
    document.RebuildText();
    document.TextNotSaved = false;
    if (result.LostCharacters > 0)
        messages.Ask(MessageKind::Warning, MessageButtons::Ok, LostCharactersText(result.LostCharacters));
    return result;
}

} // namespace pelkin
