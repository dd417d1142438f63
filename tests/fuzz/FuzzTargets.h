// What each fuzz target does with one input, and what must hold afterwards, whatever the input was. The
// regression replay of tests/regress feeds the saved corpora to these same functions under the normal build.
#pragma once

#include "core/Picture.h"
#include "core/Ports.h"
#include "document/PelkinFormatReader.h"
#include "document/SubtitleDocument.h"
#include "imaging/SubPictureDecoder.h"
#include "ocr/LineTable.h"
#include "ocr/OcrSettings.h"
#include "ocr/Segmentation.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <span>
#include <string>
#include <string_view>

// A broken promise aborts, so that libFuzzer keeps the input and a replaying test fails on it.
#define PELKIN_FUZZ_CHECK(condition)                                                                                   \
    do {                                                                                                               \
        if (!(condition)) {                                                                                            \
            std::fprintf(stderr, "%s:%d: check failed: %s\n", __FILE__, __LINE__, #condition);                         \
            std::abort();                                                                                              \
        }                                                                                                              \
    } while (false)

namespace pelkin::fuzz {

using Bytes = std::span<const uint8_t>;

// Answers every question as a user who wants to read on would, and keeps nothing.
class ReadOnMessages : public MessagePort {
public:
    MessageAnswer Ask(MessageKind, MessageButtons buttons, const std::string&) override
    {
        ++Count;
        return buttons == MessageButtons::Ok ? MessageAnswer::Ok : MessageAnswer::Yes;
    }
    std::size_t Count = 0;
};

// Takes its fields one byte at a time from the front of an input; an input that runs out gives zeros.
class ByteSource {
public:
    explicit ByteSource(Bytes bytes)
        : bytes_(bytes)
    {
    }
    uint8_t Next() { return at_ < bytes_.size() ? bytes_[at_++] : 0; }
    // A number in first..last.
    int Next(int first, int last) { return first + Next() % (last - first + 1); }

private:
    Bytes bytes_;
    std::size_t at_ = 0;
};

inline bool IsGreyOfCode(Rgb colour)
{
    return colour == GreyOfCode(0) || colour == GreyOfCode(1) || colour == GreyOfCode(2) || colour == GreyOfCode(3);
}

// The input is the assembled unit, at most 65,536 bytes. The decoder gets exactly these bytes, so that a read
// beyond the fill is a read beyond the buffer, which AddressSanitizer reports.
inline void DecodeUnitBytes(Bytes input)
{
    const Bytes unit = input.first(std::min<std::size_t>(input.size(), 65'536));
    static Picture picture; // One for all inputs, as the program's CurrentPicture.
    ControlSequence first;
    ControlSequence second;
    DecodeSubPicture(unit, unit.size(), picture, first, second);
    PELKIN_FUZZ_CHECK(picture.Width() >= 1 && picture.Width() <= MaxSubPictureWidth);
    PELKIN_FUZZ_CHECK(picture.Height() >= 1 && picture.Height() <= MaxSubPictureHeight);
    for (int y = 0; y < picture.Height(); ++y)
        PELKIN_FUZZ_CHECK(std::all_of(picture.Row(y), picture.Row(y) + picture.Width(), IsGreyOfCode));
    PELKIN_FUZZ_CHECK(first.Present);
}

// The input is the bytes of a subtitle file. What was read is rendered in both output formats.
inline void ReadPelkinTextBytes(Bytes input)
{
    SubtitleDocument document;
    ReadOnMessages messages;
    ReadPelkinRecords(document, std::string_view(reinterpret_cast<const char*>(input.data()), input.size()), messages);
    PELKIN_FUZZ_CHECK(messages.Count <= input.size() + 1); // At most one message a line.
    for (std::size_t i = 1; i <= document.List.Count(); ++i) {
        const Subtitle& subtitle = document.List.Entry(i);
        PELKIN_FUZZ_CHECK(subtitle.LineCount() >= 1);
        PELKIN_FUZZ_CHECK(std::none_of(
            subtitle.Lines.begin(), subtitle.Lines.end(), [](const std::string& line) { return line.empty(); }));
    }
    document.RebuildText();
    document.OutputFormat = SubtitleFormat::SubViewer;
    document.RebuildText();
}

// A picture of the four greys, at most 64 x 64, and settings within the ranges of their dialog, all taken from
// the input: width, height, text colour code, the eleven settings, then the pixel codes, four to a byte.
struct RandomPicture {
    Picture Pixels;
    Rgb TextColor = 0;
    OcrSettings Settings;
};

inline RandomPicture TakeRandomPicture(ByteSource& source)
{
    RandomPicture random;
    const int width = source.Next(1, 64);
    const int height = source.Next(1, 64);
    random.TextColor = GreyOfCode(source.Next() & 3u);
    OcrSettings& settings = random.Settings;
    settings.LineMinHeight = static_cast<uint8_t>(source.Next(0, 45));
    settings.MinInterLine = static_cast<uint8_t>(source.Next(1, 50));
    settings.LineMaxHeight = static_cast<uint8_t>(source.Next(0, 45));
    settings.CharMinWidth = static_cast<uint8_t>(source.Next(1, 45));
    settings.CharMinHeight = static_cast<uint8_t>(source.Next(1, 45));
    settings.MinSpaceWidth = source.Next(-10, 45);
    settings.DetachedChar = (source.Next() & 1u) != 0;
    settings.Sensibility = static_cast<uint16_t>(source.Next() * 1000 / 255);
    settings.OcrHeightDiff = static_cast<uint8_t>(source.Next(0, 45));
    settings.OcrWidthDiff = static_cast<uint8_t>(source.Next(0, 45));
    settings.OcrTopDiff = static_cast<uint8_t>(source.Next(0, 45));
    random.Pixels.Reset(width, height);
    uint8_t codes = 0;
    for (int i = 0; i < width * height; ++i) {
        if (i % 4 == 0)
            codes = source.Next();
        random.Pixels.Set(i % width, i / width, GreyOfCode(codes >> (6 - 2 * (i % 4))));
    }
    return random;
}

// Segments the random picture and checks the table against the picture and the settings.
inline void RecogniseRandomPicture(Bytes input)
{
    ByteSource source(input);
    RandomPicture random = TakeRandomPicture(source);
    LineTable table;
    SegmentPicture(random.Pixels, random.TextColor, random.Settings, table);
    PELKIN_FUZZ_CHECK(table.LineCount <= MaxLines);
    for (int line = 1; line <= table.LineCount; ++line) {
        const LineBoxes& boxes = table.Line(line);
        PELKIN_FUZZ_CHECK(boxes.BoxCount <= MaxBoxesPerLine);
        for (int box = 1; box <= boxes.BoxCount; ++box) {
            const CharBox& b = boxes.Box(box);
            PELKIN_FUZZ_CHECK(b.Width >= random.Settings.CharMinWidth && b.Height >= random.Settings.CharMinHeight);
            PELKIN_FUZZ_CHECK(b.X + b.Width <= random.Pixels.Width() && b.Y + b.Height <= random.Pixels.Height());
            PELKIN_FUZZ_CHECK(b.Top < 45);
            SpaceFollows(table, line, box, random.Settings);
        }
    }
}

} // namespace pelkin::fuzz
