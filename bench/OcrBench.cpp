// Recognition of typical subtitles with a taught matrix and no questions, from the decoded picture to the
// appended subtitle. The matrix is taught from the sample title's two streams and a slanted copy of its
// English pictures, the slanted entries first, so that most characters are compared with a few of them first.
#include "../tests/ocr/SampleUnits.h"
#include "../tests/ocr/TruthTeacher.h"
#include "core/CodePage.h"
#include "imaging/SubPictureDecoder.h"
#include "ocr/OcrDriver.h"

#include <benchmark/benchmark.h>

#include <string>
#include <vector>

namespace pelkin {
namespace {

struct QuietPorts : MessagePort, PictureView, TextColorDialog, RunControl, MatrixEditorView {
    MessageAnswer Ask(MessageKind, MessageButtons, const std::string&) override { return MessageAnswer::Ok; }
    void ShowPicture(const Picture&) override { }
    std::optional<uint8_t> ChooseTextColor(const Picture&) override { return std::nullopt; }
    void UncountSubPicture() override { }
    void PauseAndReadAgain() override { }
    void EndPauseOnceStopped() override { }
    void ReloadEditor() override { }
    void EditorCharAdded(int) override { }
};

struct Subpicture {
    Picture Decoded;
    std::vector<std::vector<std::string>> BoxTexts;
    std::size_t Characters = 0;
};

std::vector<Subpicture> ReadStream(uint8_t subStreamId, const char* truthName)
{
    const std::string samples = PELKIN_SAMPLES;
    const auto units = test::ReadSampleUnits(samples + "/title1/VIDEO_TS/VTS_01_1.VOB", subStreamId);
    const auto truth = test::ReadTruth(samples + "/title1/" + truthName);
    std::vector<Subpicture> subpictures;
    for (std::size_t i = 0; i < std::min(units.size(), truth.size()); ++i) {
        Subpicture& subpicture = subpictures.emplace_back();
        ControlSequence first;
        ControlSequence second;
        DecodeSubPicture(units[i].Bytes, units[i].Bytes.size(), subpicture.Decoded, first, second);
        for (const std::string& line : truth[i].Lines) {
            subpicture.BoxTexts.push_back(test::BoxTexts(Utf8ToWindows1252(line)));
            subpicture.Characters += line.size();
        }
    }
    return subpictures;
}

// Leans the picture to the right like an italic type: one column for every five rows above the bottom.
Picture Slanted(const Picture& picture)
{
    const int lean = (picture.Height() - 1) / 5;
    Picture slanted(picture.Width() + lean, picture.Height());
    for (int y = 0; y < picture.Height(); ++y)
        CopyRect(picture, 0, y, picture.Width(), 1, slanted, (picture.Height() - 1 - y) / 5, y);
    return slanted;
}

struct Recogniser {
    Picture CurrentPicture;
    OcrSettings Settings;
    CharMatrix Matrix;
    SubtitleDocument Document;
    TextColorChoice TextColor {2, GreyOfCode(2)};
    OcrOutcome Outcome = OcrOutcome::GoOn;
    LineTable Lines;
    QuietPorts Quiet;
    test::TruthTeacher Teacher;
    bool ShowSubPict = false;
    OcrContext Context {CurrentPicture, Settings, Matrix, Document, TextColor, Outcome, Lines,
        {Quiet, Quiet, Teacher, Quiet, Quiet}, Quiet, ShowSubPict};

    Recogniser()
    {
        Settings.MinSpaceWidth = 11;
        Settings.MinInterLine = 2;
    }

    void Recognise(const Picture& decoded)
    {
        CurrentPicture = decoded;
        RecogniseSubPicture(Context, ZeroTimeCode, ZeroTimeCode);
    }

    void Teach(const std::vector<Subpicture>& subpictures, bool slanted)
    {
        for (const Subpicture& subpicture : subpictures) {
            Teacher.Lines = subpicture.BoxTexts;
            Recognise(slanted ? Slanted(subpicture.Decoded) : subpicture.Decoded);
        }
    }
};

void BM_RecogniseSubPicture(benchmark::State& state)
{
    const std::vector<Subpicture> english = ReadStream(0x20, "truth-en.tsv");
    Recogniser recogniser;
    recogniser.Teach(english, true);
    recogniser.Teach(english, false);
    recogniser.Teach(ReadStream(0x21, "truth-fr.tsv"), false);
    const int questions = recogniser.Teacher.Questions;

    std::size_t next = 0;
    std::size_t characters = 0;
    for (auto _ : state) {
        const Subpicture& subpicture = english[next];
        next = (next + 1) % english.size();
        recogniser.Recognise(subpicture.Decoded);
        characters += subpicture.Characters;
        if (recogniser.Document.List.Count() > 10'000) { // Keeps the document at the size of a long film.
            state.PauseTiming();
            recogniser.Document = SubtitleDocument();
            state.ResumeTiming();
        }
    }
    state.SetItemsProcessed(state.iterations());
    state.counters["entries"] = recogniser.Matrix.Count;
    state.counters["chars/subpicture"] = static_cast<double>(characters) / static_cast<double>(state.iterations());
    state.counters["questions"] = recogniser.Teacher.Questions - questions;
}
BENCHMARK(BM_RecogniseSubPicture)->Unit(benchmark::kMicrosecond);

} // namespace
} // namespace pelkin
