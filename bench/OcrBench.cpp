// Recognition of typical subtitles with a taught matrix and no questions, from the decoded picture to the
// appended subtitle. The matrix is taught from the sample title's two streams and a slanted copy of its
// English pictures, the slanted entries first, so that most characters are compared with a few of them first.
#include "../tests/ocr/SampleUnits.h"
#include "../tests/ocr/TruthTeacher.h"
#include "core/CodePage.h"
#include "imaging/SubPictureDecoder.h"
#include "ocr/OcrDriver.h"
#include "ocr/ShapeMemo.h"
#include "ocr/Spacing.h"
#include "ocr/UnknownGlyphs.h"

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
    bool TellFullMatrix() override { return true; }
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
    RunGaps Gaps;
    ShapeMemo Shapes;
    QuietPorts Quiet;
    test::TruthTeacher Teacher;
    bool ShowSubPict = false;
    OcrContext Context {CurrentPicture, Settings, Matrix, Document, TextColor, Outcome, Lines, Gaps, Shapes,
        {Quiet, Quiet, Teacher, Quiet, Quiet}, Quiet, ShowSubPict};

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

// Two one-line subtitles one above the other, eight rows apart: a subpicture of two full lines.
std::vector<Subpicture> TwoLineSubpictures(const std::vector<Subpicture>& subpictures)
{
    std::vector<const Subpicture*> oneLine;
    for (const Subpicture& subpicture : subpictures) {
        if (subpicture.BoxTexts.size() == 1)
            oneLine.push_back(&subpicture);
    }
    std::vector<Subpicture> twoLines;
    for (std::size_t i = 0; i + 1 < oneLine.size(); ++i) {
        const Picture& upper = oneLine[i]->Decoded;
        const Picture& lower = oneLine[i + 1]->Decoded;
        Subpicture& stacked = twoLines.emplace_back();
        stacked.Decoded = Picture(std::max(upper.Width(), lower.Width()), upper.Height() + 8 + lower.Height());
        CopyRect(upper, 0, 0, upper.Width(), upper.Height(), stacked.Decoded, 0, 0);
        CopyRect(lower, 0, 0, lower.Width(), lower.Height(), stacked.Decoded, 0, upper.Height() + 8);
        stacked.Characters = oneLine[i]->Characters + oneLine[i + 1]->Characters;
    }
    return twoLines;
}

void RecogniseRepeatedly(benchmark::State& state, bool twoLines)
{
    const std::vector<Subpicture> english = ReadStream(0x20, "truth-en.tsv");
    Recogniser recogniser;
    recogniser.Teach(english, true);
    recogniser.Teach(english, false);
    recogniser.Teach(ReadStream(0x21, "truth-fr.tsv"), false);
    const int questions = recogniser.Teacher.Questions;
    const std::vector<Subpicture> subpictures = twoLines ? TwoLineSubpictures(english) : english;

    std::size_t next = 0;
    std::size_t characters = 0;
    for (auto _ : state) {
        if (next == 0) { // Each pass reads the title's shapes afresh, as a run of this title alone would.
            state.PauseTiming();
            recogniser.Shapes.Clear();
            state.ResumeTiming();
        }
        const Subpicture& subpicture = subpictures[next];
        next = (next + 1) % subpictures.size();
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

// The sample title's own subtitles, one and two lines.
void BM_RecogniseSubPicture(benchmark::State& state)
{
    RecogniseRepeatedly(state, false);
}
BENCHMARK(BM_RecogniseSubPicture)->Unit(benchmark::kMicrosecond);

void BM_RecogniseTwoLineSubPicture(benchmark::State& state)
{
    RecogniseRepeatedly(state, true);
}
BENCHMARK(BM_RecogniseTwoLineSubPicture)->Unit(benchmark::kMicrosecond);

// The answer of a run that no one watches, before unknown glyphs were gathered: each is learned with no text.
struct NoText final : NewCharDialog {
    NewCharAnswer AskCharText(const NewCharQuestion&) override { return {}; }
};

// The title read again and again with a matrix that lacks every fourth glyph, with no one to ask: the unknown
// glyphs are gathered into classes (1), or learned with no text as before gathering (0). Each pass over the title
// starts from the same matrix, as a new run would.
void BM_RecogniseUnattended(benchmark::State& state)
{
    const std::vector<Subpicture> english = ReadStream(0x20, "truth-en.tsv");
    Recogniser recogniser;
    recogniser.Teach(english, false);
    for (int k = recogniser.Matrix.Count; k >= 1; k -= 4)
        recogniser.Matrix.DeleteChar(k);
    const CharMatrix partial = recogniser.Matrix;
    UnknownGlyphs unknowns;
    NoText noText;
    Recogniser& r = recogniser;
    OcrContext context {r.CurrentPicture, r.Settings, r.Matrix, r.Document, r.TextColor, r.Outcome, r.Lines, r.Gaps,
        r.Shapes, {r.Quiet, r.Quiet, noText, r.Quiet, r.Quiet}, r.Quiet, r.ShowSubPict,
        state.range(0) == 1 ? &unknowns : nullptr};
    std::size_t next = 0;
    for (auto _ : state) {
        if (next == 0) {
            state.PauseTiming();
            r.Matrix = partial;
            r.Document = SubtitleDocument();
            unknowns.Clear();
            r.Gaps.Clear();
            r.Shapes.Clear();
            state.ResumeTiming();
        }
        r.CurrentPicture = english[next].Decoded;
        RecogniseSubPicture(context, ZeroTimeCode, ZeroTimeCode);
        next = (next + 1) % english.size();
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_RecogniseUnattended)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

// The letters' sides fitted again after one more clear gap, over the counts of a long run (every pair of small
// letters at four widths), as the automatic spacing does at most once a line.
void BM_LetterSidesFit(benchmark::State& state)
{
    const auto side = [](int c) { return LetterSides::Side(static_cast<unsigned char>(c), false); };
    LetterSides sides;
    for (int left = 'a'; left <= 'z'; ++left)
        for (int right = 'a'; right <= 'z'; ++right)
            for (int gap = 0; gap < 4; ++gap)
                sides.Learn(side(left), side(right), gap + (left + right) % 3, gap == 3);
    for (auto _ : state) {
        sides.Learn(side('a'), side('b'), 1, false);
        benchmark::DoNotOptimize(sides.WiderThanLetters(side('a'), side('o'), 5));
    }
}
BENCHMARK(BM_LetterSidesFit)->Unit(benchmark::kMicrosecond);

} // namespace
} // namespace pelkin
