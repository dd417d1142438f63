#include "document/PelkinFormatReader.h"

#include "core/AtomicFile.h"
#include "core/CodePage.h"
#include "document/DocumentTexts.h"

#include <algorithm>
#include <limits>
#include <optional>

namespace pelkin {

namespace {

// A signed decimal: leading blanks and a sign are accepted; nothing else may stand before, between or after the
// digits, and the value must fit 32 bits.
std::optional<int32_t> SignedDecimal(std::string_view text)
{
    std::size_t at = text.find_first_not_of(' ');
    if (at == std::string_view::npos)
        return std::nullopt;
    const bool negative = text[at] == '-';
    if (text[at] == '-' || text[at] == '+')
        ++at;
    if (at == text.size())
        return std::nullopt;
    int64_t value = 0;
    for (; at < text.size(); ++at) {
        if (text[at] < '0' || text[at] > '9')
            return std::nullopt;
        value = value * 10 + (text[at] - '0');
        if (value > int64_t {std::numeric_limits<int32_t>::max()} + 1)
            return std::nullopt;
    }
    if (negative)
        value = -value;
    if (value > std::numeric_limits<int32_t>::max())
        return std::nullopt;
    return static_cast<int32_t>(value);
}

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

// Lines ended by LF or CR LF; reading at the end gives an empty line, as a text file does.
class LineReader {
public:
    explicit LineReader(std::string_view bytes)
        : bytes_(bytes)
    {
    }
    bool AtEnd() const { return at_ >= bytes_.size(); }
    std::string_view ReadLine()
    {
        if (AtEnd())
            return {};
        const std::size_t end = std::min(bytes_.find('\n', at_), bytes_.size());
        std::string_view line = bytes_.substr(at_, end - at_);
        at_ = end + 1;
        if (!line.empty() && line.back() == '\r')
            line.remove_suffix(1);
        return line;
    }

private:
    std::string_view bytes_;
    std::size_t at_ = 0;
};

} // namespace

TimeCode TextToTimeCode(std::string_view text)
{
    const std::optional<int32_t> hours = SignedDecimal(Characters(text, 1, 2));
    const std::optional<int32_t> minutes = SignedDecimal(Characters(text, 4, 2));
    const std::optional<int32_t> seconds = SignedDecimal(Characters(text, 7, 2));
    const std::optional<int32_t> milliseconds = SignedDecimal(Characters(text, 10, 3));
    if (!hours || !minutes || !seconds || !milliseconds)
        return ZeroTimeCode;
    return TimeCode {static_cast<uint8_t>(*hours), static_cast<uint8_t>(*minutes), static_cast<uint8_t>(*seconds),
        static_cast<uint16_t>(*milliseconds)};
}

void ReadPelkinRecords(SubtitleDocument& document, std::string_view bytes, MessagePort& messages)
{
    const std::string text = DecodeFileText(bytes);
    LineReader reader(text);
    bool first = true;
    uint16_t lastNumber = 0;
    // Even an empty file is read as one record, which fails at its number.
    do {
        const std::optional<int32_t> number = SignedDecimal(Trimmed(reader.ReadLine()));
        if (!number) {
            messages.Ask(MessageKind::Warning, MessageButtons::Ok, ErrorInFileText(int64_t {lastNumber} + 1));
            continue;
        }
        lastNumber = static_cast<uint16_t>(*number);
        if (first) {
            document.Options.IndexOffset = static_cast<uint16_t>(std::max(lastNumber - 1, 0));
            first = false;
        }
        const std::string_view timeLine = reader.ReadLine();
        const TimeCode start = TextToTimeCode(Characters(timeLine, 1, 12));
        const TimeCode end = TextToTimeCode(Characters(timeLine, 18, 30));
        std::vector<std::string> lines;
        for (std::string_view line = Trimmed(reader.ReadLine()); !line.empty(); line = Trimmed(reader.ReadLine()))
            lines.emplace_back(line);
        document.AppendSubtitle(std::move(lines), false, start, end);
    } while (!reader.AtEnd());
}

void OpenPelkinFormat(SubtitleDocument& document, MessagePort& messages, FileDialogPort& dialogs)
{
    if (document.TextNotSaved
        && messages.Ask(MessageKind::Confirmation, MessageButtons::YesNo, OpenQuestionText) == MessageAnswer::No)
        return;
    // From here on the list counts as saved, also when the user then cancels the dialog.
    document.TextNotSaved = false;
    const std::optional<std::filesystem::path> chosen = dialogs.OpenFile(FileDialogRequest {.Title = {},
        .Filter = PelkinOpenFilter,
        .DefaultExtension = {},
        .ProposedName = {},
        .StartFolder = document.OpenFolder});
    std::error_code ignored;
    if (!chosen || !std::filesystem::exists(*chosen, ignored))
        return;
    document.OpenFolder = chosen->parent_path();
    document.Clear(messages);
    document.SetDocumentName(chosen->string());
    std::string bytes;
    try {
        bytes = ReadWholeFile(*chosen, MaxPelkinFileBytes);
    } catch (const FileError& error) {
        messages.Ask(MessageKind::Warning, MessageButtons::Ok, error.what());
        return;
    }
    ReadPelkinRecords(document, bytes, messages);
    document.RebuildText();
    document.TextNotSaved = false;
}

} // namespace pelkin
