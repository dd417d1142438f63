// What each fuzz target does with one input, and what must hold afterwards, whatever the input was. The
// regression replay of tests/regress feeds the saved corpora to these same functions under the normal build.
#pragma once

#include "core/AtomicFile.h"
#include "core/Picture.h"
#include "core/Ports.h"
#include "document/PelkinFormatReader.h"
#include "document/PostOcrCorrection.h"
#include "document/SaveAs.h"
#include "document/SubtitleDocument.h"
#include "document/TimeCorrection.h"
#include "extraction/ExtractionRun.h"
#include "extraction/IfoFile.h"
#include "extraction/PelkinState.h"
#include "extraction/ProgressionController.h"
#include "extraction/RunView.h"
#include "extraction/SubPictureSink.h"
#include "extraction/VobSubIndex.h"
#include "imaging/SubPictureDecoder.h"
#include "imaging/SubPictureExport.h"
#include "imaging/TextColor.h"
#include "imaging/TextColorDialog.h"
#include "matrix/CharMatrix.h"
#include "matrix/GlyphPicture.h"
#include "matrix/MatrixEditorView.h"
#include "matrix/MatrixFile.h"
#include "matrix/MatrixListLine.h"
#include "ocr/LineTable.h"
#include "ocr/NewCharDialog.h"
#include "ocr/OcrContext.h"
#include "ocr/OcrDriver.h"
#include "ocr/OcrOutcome.h"
#include "ocr/OcrSettings.h"
#include "ocr/RunControl.h"
#include "ocr/ShapeMemo.h"
#include "ocr/UnknownsFolder.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include <unistd.h>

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

// What every decode must give, whatever the unit said: a picture of 1..720 x 1..576 pixels of the four greys.
inline void CheckDecoded(const Picture& picture, const ControlSequence& first)
{
    PELKIN_FUZZ_CHECK(picture.Width() >= 1 && picture.Width() <= MaxSubPictureWidth);
    PELKIN_FUZZ_CHECK(picture.Height() >= 1 && picture.Height() <= MaxSubPictureHeight);
    for (int y = 0; y < picture.Height(); ++y)
        PELKIN_FUZZ_CHECK(std::all_of(picture.Row(y), picture.Row(y) + picture.Width(), IsGreyOfCode));
    PELKIN_FUZZ_CHECK(first.Present);
}

// The input is the assembled unit, at most 65,536 bytes. The decoder gets exactly these bytes, so that a read
// beyond the fill is a read beyond the buffer, which AddressSanitizer reports. The picture is then exported as a
// BMP file's bytes, its text colour proposed and the picture cropped to it, as the dispatch and the recogniser do.
inline void DecodeUnitBytes(Bytes input)
{
    const Bytes unit = input.first(std::min<std::size_t>(input.size(), 65'536));
    static Picture picture; // One for all inputs, as the program's CurrentPicture.
    ControlSequence first;
    ControlSequence second;
    DecodeSubPicture(unit, unit.size(), picture, first, second);
    CheckDecoded(picture, first);
    const std::size_t rowBytes = (static_cast<std::size_t>(picture.Width()) * 4 + 31) / 32 * 4;
    PELKIN_FUZZ_CHECK(EncodeBmp4(picture).size() == 118 + rowBytes * picture.Height()); // Headers and 16 colours.
    const uint8_t textCode = DetectTextColor(picture);
    PELKIN_FUZZ_CHECK(textCode <= 3);
    CropToText(picture, GreyOfCode(textCode));
    PELKIN_FUZZ_CHECK(picture.Width() >= 1 && picture.Height() >= 1);
}

// No line is empty. A record of no text (what a subtitle whose glyphs were all given none is written as) is read
// as a subtitle of no line, so that every subtitle of a file written reads back.
inline void CheckSubtitles(const SubtitleList& list)
{
    for (std::size_t i = 1; i <= list.Count(); ++i) {
        const Subtitle& subtitle = list.Entry(i);
        PELKIN_FUZZ_CHECK(std::none_of(
            subtitle.Lines.begin(), subtitle.Lines.end(), [](std::string_view line) { return line.empty(); }));
    }
}

// The input is the bytes of a subtitle file. What was read is rendered in both output formats (the Pelkin text
// format with its markup and without), then corrected as
// the "Post OCR Correction" and "Time correction" windows and the command line do, by settings that the file's
// last byte picks, so that the file itself stays an ordinary subtitle file.
inline void ReadPelkinTextBytes(Bytes input)
{
    SubtitleDocument document;
    ReadOnMessages messages;
    ReadPelkinRecords(document, std::string_view(reinterpret_cast<const char*>(input.data()), input.size()), messages);
    PELKIN_FUZZ_CHECK(messages.Count <= input.size() + 1); // At most one message a line.
    CheckSubtitles(document.List);
    document.RebuildText();
    // What the program writes, it reads back whole: every record, none refused.
    SubtitleDocument again;
    const PelkinReadResult readBack = ReadPelkinRecords(again, DocumentFileBytes(document), messages);
    PELKIN_FUZZ_CHECK(
        document.List.Count() == 0 || (readBack.FailedRecords == 0 && readBack.Subtitles == document.List.Count()));
    document.Options.Italics = document.Options.ScreenPosition = false;
    document.RebuildText(); // With the markup left out.
    document.OutputFormat = SubtitleFormat::SubViewer;
    document.RebuildText();

    const uint8_t pick = input.empty() ? 0 : input.back();
    CorrectThis(document,
        {.CorrectTwiceAp = true,
            .CorrectIl = true,
            .Language = (pick & 1) != 0 ? IlLanguage::French : IlLanguage::English});
    TimeCorrectionSettings times;
    times.Offset = MsToTimeCode((pick & 2) != 0 ? 3'600'000 : 1500);
    times.MinusOffset = (pick & 4) != 0;
    times.Stretch = MsToTimeCode((pick & 8) != 0 ? 600'000 : 0);
    times.MinusStretch = (pick & 16) != 0;
    times.SubDuration = (pick & 32) != 0;
    times.Method = (pick & 64) != 0 ? DurationMethod::FixedTime : DurationMethod::ProportionalTime;
    times.FixedDuration = (pick & 128) != 0 ? 65'535 : 0;
    CorrectTime(document, times, messages);
    CheckSubtitles(document.List);
}

// The matrix in a file's bytes, or nothing when the reader refuses them with a message, as it should a damaged file.
inline std::optional<CharMatrix> ParsedMatrix(std::string_view bytes)
{
    try {
        return ParseMatrixFile(bytes, "fuzz.sum");
    } catch (const FileError&) {
        return std::nullopt;
    }
}

// What every matrix must be, however it was made: at most 512 entries of 1..45 x 1..45 cells and short texts.
inline void CheckMatrix(const CharMatrix& matrix)
{
    PELKIN_FUZZ_CHECK(matrix.Count <= MaxChars && matrix.Description.size() <= MaxDescriptionLength);
    for (int i = 1; i <= matrix.Count; ++i) {
        const MatrixChar& entry = matrix.CharAt(i);
        PELKIN_FUZZ_CHECK(
            entry.Width >= 1 && entry.Width <= GlyphSize && entry.Height >= 1 && entry.Height <= GlyphSize);
        PELKIN_FUZZ_CHECK(entry.Text.size() <= MaxCharTextLength);
    }
}

// The matrix file's bytes. What is read is listed and drawn as the editor does, and written again: reading that back
// gives the same matrix.
inline void ReadMatrixBytes(Bytes input)
{
    const std::optional<CharMatrix> matrix
        = ParsedMatrix(std::string_view(reinterpret_cast<const char*>(input.data()), input.size()));
    if (!matrix)
        return;
    CheckMatrix(*matrix);
    for (int i = 1; i <= matrix->Count; ++i) { // What the editor shows of each entry.
        PELKIN_FUZZ_CHECK(IndexOfListLine(MatrixListLine(*matrix, i)) == i);
        const Picture glyph = GlyphPicture(matrix->CharAt(i));
        PELKIN_FUZZ_CHECK(
            glyph.Width() == 2 * matrix->CharAt(i).Width && glyph.Height() == 2 * matrix->CharAt(i).Height);
    }
    PELKIN_FUZZ_CHECK(ParsedMatrix(MatrixFileBytes(*matrix)) == matrix);
}

// Ports of the recogniser that only look, or answer from the rest of the input.
class NoView : public PictureView, public MatrixEditorView, public RunControl {
public:
    void ShowPicture(const Picture&) override { }
    void ReloadEditor() override { }
    void EditorCharAdded(int) override { }
    void UncountSubPicture() override { }
    void PauseAndReadAgain() override { }
    void EndPauseOnceStopped() override { }
    bool TellFullMatrix() override { return true; }
};

class ScriptedAnswers : public NewCharDialog, public TextColorDialog {
public:
    explicit ScriptedAnswers(ByteSource& source)
        : source_(source)
    {
    }
    // Mostly a text of up to 24 bytes, sometimes one of the other buttons.
    NewCharAnswer AskCharText(const NewCharQuestion&) override
    {
        const uint8_t choice = source_.Next();
        if (choice >= 0xF8)
            return {{}, static_cast<NewCharButton>(1 + choice % 4)};
        return {std::string(choice % 25, static_cast<char>(source_.Next())), NewCharButton::Ok};
    }
    std::optional<uint8_t> ChooseTextColor(const Picture&) override
    {
        const uint8_t code = source_.Next();
        return code < 0xF0 ? std::optional<uint8_t>(code & 3u) : std::nullopt;
    }

private:
    ByteSource& source_;
};

inline void TakeSettings(ByteSource& source, OcrSettings& settings)
{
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
    settings.AutoSpaceWidth = (source.Next() & 1u) != 0;
    settings.AutoInterLine = (source.Next() & 1u) != 0;
    settings.EdgeTolerance = (source.Next() & 1u) != 0;
    settings.OneWayShift = (source.Next() & 1u) != 0;
    settings.GreyEdgeInText = (source.Next() & 1u) != 0;
}

inline void TakePicture(ByteSource& source, int width, int height, Picture& picture)
{
    picture.Reset(width, height);
    uint8_t codes = 0;
    for (int i = 0; i < width * height; ++i) {
        if (i % 4 == 0)
            codes = source.Next();
        picture.Set(i % width, i / width, GreyOfCode(codes >> (6 - 2 * (i % 4))));
    }
}

inline void TakeMatrix(ByteSource& source, CharMatrix& matrix)
{
    const uint8_t countByte = source.Next();
    matrix.Count = countByte % 9;
    for (int i = 1; i <= matrix.Count; ++i) {
        MatrixChar& entry = matrix.CharAt(i);
        entry.Width = static_cast<uint8_t>(source.Next(1, GlyphSize));
        entry.Height = static_cast<uint8_t>(source.Next(1, GlyphSize));
        entry.Top = static_cast<uint8_t>(source.Next(0, GlyphSize - 1));
        entry.Text = std::string(1, static_cast<char>(source.Next()));
        uint8_t cells = 0;
        for (int n = 0; n < entry.Width * entry.Height; ++n) {
            if (n % 8 == 0)
                cells = source.Next();
            entry.Glyph[static_cast<std::size_t>(n / entry.Width) * GlyphSize + n % entry.Width]
                = (cells >> (7 - n % 8)) & 1u;
        }
    }
    if (countByte >= 0xF0) {
        MatrixChar filler;
        filler.Width = 1;
        filler.Height = 1;
        if (matrix.Count > 0)
            filler = matrix.CharAt(matrix.Count);
        for (int i = matrix.Count + 1; i <= MaxChars - (countByte & 1); ++i)
            matrix.CharAt(i) = filler;
        matrix.Count = static_cast<uint16_t>(MaxChars - (countByte & 1));
    }
}

// Recognises a random picture against a random matrix through the OCR driver: crop, segmentation, matching and
// learning, then checks the table, the matrix and the subtitle that came out.
// The input gives, in this order: width and height (1..64 each), the text colour code (4 and above: none chosen
// yet, so the dialog is asked), the eleven settings within the ranges of their dialog, the picture's pixel codes
// four to a byte, the matrix (a count byte, then for each entry width, height, Top, a text byte and its cells
// eight to a byte; a count byte of 0xF0 or above also fills the matrix up to 511 or 512 entries), and what is left
// answers the dialogs.
inline void RecogniseRandomPicture(Bytes input)
{
    ByteSource source(input);
    const int width = source.Next(1, 64);
    const int height = source.Next(1, 64);
    const uint8_t code = source.Next();
    TextColorChoice textColor;
    if (code <= 3)
        textColor = {code, GreyOfCode(code)};
    OcrSettings settings;
    TakeSettings(source, settings);
    Picture picture;
    TakePicture(source, width, height, picture);
    static CharMatrix matrix; // Allocated once, as the program's one matrix.
    TakeMatrix(source, matrix);

    SubtitleDocument document;
    OcrOutcome outcome = OcrOutcome::GoOn;
    LineTable table;
    RunGaps gaps;
    ShapeMemo shapes;
    ReadOnMessages messages;
    NoView view;
    ScriptedAnswers answers(source);
    const bool showSubPict = true;
    OcrContext context {picture, settings, matrix, document, textColor, outcome, table, gaps, shapes,
        OcrPorts {messages, view, answers, answers, view}, view, showSubPict};
    RecogniseSubPicture(context, MsToTimeCode(1000), MsToTimeCode(2000));

    CheckMatrix(matrix);
    PELKIN_FUZZ_CHECK(document.List.Count() <= 1);
    PELKIN_FUZZ_CHECK(table.LineCount <= MaxLines);
    for (int line = 1; line <= table.LineCount; ++line) {
        const LineBoxes& boxes = table.Line(line);
        PELKIN_FUZZ_CHECK(boxes.BoxCount <= MaxBoxesPerLine);
        for (int box = 1; box <= boxes.BoxCount; ++box) {
            const CharBox& b = boxes.Box(box);
            const bool wide = b.Width >= settings.CharMinWidth;
            const bool high = b.Height >= settings.CharMinHeight;
            PELKIN_FUZZ_CHECK(settings.AutoInterLine ? wide || high : wide && high);
            PELKIN_FUZZ_CHECK(b.X + b.Width <= picture.Width() && b.Y + b.Height <= picture.Height());
            PELKIN_FUZZ_CHECK(b.Top < GlyphSize);
        }
    }
}

// The rest of a front end for a whole run: the run's view shows nothing, every new character is an "a", the text
// colour is the proposed one, the progression controller goes on, and file dialogs are cancelled.
class QuietFrontEnd : public SilentRunView,
                      public NewCharDialog,
                      public TextColorDialog,
                      public ProgressionController,
                      public FileDialogPort {
public:
    void SetProgress(int percent) override { PELKIN_FUZZ_CHECK(percent >= 0 && percent <= 100); }
    NewCharAnswer AskCharText(const NewCharQuestion&) override { return {"a", NewCharButton::Ok}; }
    std::optional<uint8_t> ChooseTextColor(const Picture& picture) override { return DetectTextColor(picture); }
    ProgressionChoice AskProgression() override { return ProgressionChoice::Next; }
    std::optional<std::filesystem::path> OpenFile(const FileDialogRequest&) override { return std::nullopt; }
    std::optional<std::filesystem::path> SaveFile(const FileDialogRequest&) override { return std::nullopt; }
};

// The input as a file where TMPDIR says, one for each process, for the readers that take a path.
inline const std::filesystem::path& InputFile(Bytes input)
{
    static const std::filesystem::path file
        = std::filesystem::temp_directory_path() / ("pelkin-fuzz-" + std::to_string(getpid()) + ".vob");
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(input.data()), static_cast<std::streamsize>(input.size()));
    PELKIN_FUZZ_CHECK(out.flush());
    return file;
}

// Each complete unit is decoded, as the dispatch does.
class DecodingSink : public SubPictureSink {
public:
    void OnSubPictureUnit(const ExtractionRun& run) override
    {
        ++Units;
        PELKIN_FUZZ_CHECK(run.Unit.Fill > 0);
        ControlSequence first;
        ControlSequence second;
        DecodeSubPicture(run.Unit.Data, run.Unit.Fill, Decoded, first, second);
        CheckDecoded(Decoded, first);
    }

    Picture Decoded;
    int32_t Units = 0;
};

// The input is a VOB file, read by a run over sub-stream 0x20 from the first timer tick to the end, whose units
// are decoded: the pack reader, the assembly of units and the decoder.
inline void ReadVobBytes(Bytes input)
{
    const std::filesystem::path& file = InputFile(input);
    const auto run = std::make_unique<ExtractionRun>();
    QuietFrontEnd frontEnd;
    DecodingSink sink;
    ReadOnMessages messages;
    RunPorts ports {frontEnd, messages, sink};
    StartRun(*run, frontEnd, {file});
    RunReadingStep(*run, ports);
    std::filesystem::remove(file);

    PELKIN_FUZZ_CHECK(!run->Reading && run->FileIndex == 2); // One tick reads the whole file.
    const auto packs = static_cast<int32_t>(input.size() / 2048);
    PELKIN_FUZZ_CHECK(run->SubPicturesTotal == sink.Units && sink.Units <= packs);
    PELKIN_FUZZ_CHECK(messages.Count <= static_cast<std::size_t>(packs)); // At most one bad header a pack.
}

// The input is a VOB file, read by a recognising run over sub-stream 0x20 as the program reads it: the pack reader,
// the assembly of units, the dispatch with its times, the decoder and the whole recogniser, learning as it goes.
inline void RecogniseVobBytes(Bytes input)
{
    const std::filesystem::path& file = InputFile(input);
    const auto state = std::make_unique<PelkinState>();
    QuietFrontEnd frontEnd;
    ReadOnMessages messages;
    NoView view;
    ProgramPorts ports {frontEnd, messages, frontEnd, view, frontEnd, frontEnd, view, frontEnd};
    state->Run.Action = RunAction::Recognise;
    StartRun(*state, frontEnd, {file});
    RunReadingStep(*state, ports);
    std::filesystem::remove(file);

    const ExtractionRun& run = state->Run;
    PELKIN_FUZZ_CHECK(!run.Reading && run.FileIndex == 2);
    PELKIN_FUZZ_CHECK(run.SubPicturesTotal <= static_cast<int32_t>(input.size() / 2048));
    PELKIN_FUZZ_CHECK(state->Document.List.Count() <= static_cast<std::size_t>(run.SubPicturesTotal));
    PELKIN_FUZZ_CHECK(state->CurrentPicture.Width() <= MaxSubPictureWidth);
    PELKIN_FUZZ_CHECK(state->CurrentPicture.Height() <= MaxSubPictureHeight);
    CheckMatrix(state->Matrix);
}

// The input as a title set's IFO file. Either it is refused with a TitleInfoError, or every stream it gives is a
// sub-stream of 0x20..0x3F with no language or one of two letters, listed once, and the title's length is not
// negative.
inline void ParseIfoBytes(Bytes input)
{
    TitleInfo info;
    try {
        info = ParseIfo(std::string_view(reinterpret_cast<const char*>(input.data()), input.size()));
    } catch (const TitleInfoError&) {
        return;
    }
    PELKIN_FUZZ_CHECK(info.Streams.size() <= 32 && info.Video && info.Video->LengthMs >= 0 && info.Palette);
    for (const StreamInfo& stream : info.Streams) {
        PELKIN_FUZZ_CHECK(stream.SubStreamId >= 0x20 && stream.SubStreamId <= 0x3F);
        PELKIN_FUZZ_CHECK(stream.Language.empty() || stream.Language.size() == 2);
        PELKIN_FUZZ_CHECK(FindStream(info, stream.SubStreamId) == &stream);
        PELKIN_FUZZ_CHECK(StreamLabel(stream.SubStreamId, &info).starts_with("0x"));
    }
}

// The input as a VobSub index beside a .sub of 64 packs. Either it is refused with a TitleInfoError, or its
// streams are sub-streams of 0x20..0x3F, listed once, and every time it gives is of a pack inside the .sub.
inline void ParseVobSubIndexBytes(Bytes input)
{
    constexpr int32_t SubPacks = 64;
    VobSubIndex index;
    try {
        index = ParseVobSubIndex(
            std::string_view(reinterpret_cast<const char*>(input.data()), input.size()), uintmax_t {SubPacks} * 2048);
    } catch (const TitleInfoError&) {
        return;
    }
    PELKIN_FUZZ_CHECK(!index.Title.Streams.empty() && index.Title.Streams.size() <= 32);
    PELKIN_FUZZ_CHECK(index.Width >= 1 && index.Width <= 720 && index.Height >= 1 && index.Height <= 576);
    for (const StreamInfo& stream : index.Title.Streams)
        PELKIN_FUZZ_CHECK(FindStream(index.Title, stream.SubStreamId) == &stream && stream.SubStreamId <= 0x3F);
    for (const auto& [id, times] : index.Times) {
        PELKIN_FUZZ_CHECK(FindStream(index.Title, id) != nullptr);
        for (const auto& [record, time] : times)
            PELKIN_FUZZ_CHECK(record >= 0 && record < SubPacks && TimeCodeToMs(time) >= 0);
    }
}

// The input as the filled-in table of a folder of three classes (1 x 1, 45 x 45 and 20 x 10). Either it is refused
// with a FileError, or every answer is of a class 1..3, given once, with a text an entry holds; teaching them adds
// each to an empty matrix.
inline void ParseClassAnswerBytes(Bytes input)
{
    CharMatrix shapes;
    NoView editor;
    for (const auto& [width, height] : {std::pair {1, 1}, {45, 45}, {20, 10}})
        shapes.AddChar(Picture(width, height, White), White, 0, "", editor);
    std::vector<ClassAnswer> answers;
    try {
        answers = ParseClassAnswers(
            std::string_view(reinterpret_cast<const char*>(input.data()), input.size()), "unknowns.tsv", shapes);
    } catch (const FileError&) {
        return;
    }
    std::vector<bool> seen(4);
    for (const ClassAnswer& answer : answers) {
        PELKIN_FUZZ_CHECK(answer.Class >= 1 && answer.Class <= 3 && !seen[static_cast<std::size_t>(answer.Class)]);
        PELKIN_FUZZ_CHECK(answer.Text.size() <= MaxCharTextLength);
        seen[static_cast<std::size_t>(answer.Class)] = true;
    }
    CharMatrix matrix;
    const TaughtAnswers taught = TeachClassAnswers(matrix, shapes, answers, editor);
    PELKIN_FUZZ_CHECK(taught.Added == static_cast<int>(answers.size()) && matrix.Count == answers.size());
}

} // namespace pelkin::fuzz
