// Teaches the recogniser a sample title from its ground truth, then recognises it again with the taught matrix.
#include "ocr/OcrDriver.h"

#include "OcrFixture.h"
#include "SampleUnits.h"
#include "TruthTeacher.h"
#include "core/CodePage.h"
#include "document/PostOcrCorrection.h"
#include "imaging/SubPictureDecoder.h"
#include "support/Combinations.h"
#include "support/EditDistance.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace pelkin {
namespace {

using test::BoxTexts;
using test::EditDistance;
using test::TruthTeacher;

std::string Joined(const std::vector<std::string>& lines)
{
    std::string text;
    for (const std::string& line : lines)
        text += (text.empty() ? "" : "|") + line;
    return text;
}

struct SampleTitle {
    const char* Name;
    const char* Vob;
    const char* Truth;
    uint8_t SubStreamId;
    uint8_t TextColorIndex;
    // As the user sets them for the DVD: a space is wider than the widest gap between two letters, and accents
    // come as close as two rows to the descenders of the line above.
    int MinSpaceWidth;
    uint8_t MinInterLine;
    std::vector<std::string> TouchingPairs;
    bool IlConfused; // Whether the user ticks the I/l correction: only where the font confuses them.
};

struct Pass {
    int Questions = 0;
    int SkippedLines = 0;
    std::size_t Errors = 0;
    std::size_t ErrorsAfterQuotes = 0; // After the post-OCR quote correction.
    std::size_t ErrorsAfterIl = 0; // After the I/l correction too.
    std::size_t Characters = 0;
    std::vector<std::string> Wrong;
};

// Recognises every unit of the title into a fresh document and compares it with the ground truth.
Pass RecogniseTitle(test::OcrFixture& fixture, OcrContext& context, TruthTeacher& teacher, const SampleTitle& title)
{
    const std::vector<test::SampleUnit> units
        = test::ReadSampleUnits(std::string(PELKIN_SAMPLES) + "/" + title.Vob, title.SubStreamId);
    const std::vector<test::TruthSubtitle> truth = test::ReadTruth(std::string(PELKIN_SAMPLES) + "/" + title.Truth);
    EXPECT_EQ(units.size(), truth.size());
    fixture.Document.List.Clear();
    teacher.Questions = teacher.SkippedLines = 0;
    Pass pass;
    for (std::size_t i = 0; i < std::min(units.size(), truth.size()); ++i) {
        std::vector<std::string> expected;
        teacher.Lines.clear();
        for (const std::string& line : truth[i].Lines) {
            expected.push_back(Utf8ToWindows1252(line));
            teacher.Lines.push_back(BoxTexts(expected.back(), title.TouchingPairs, fixture.Settings.AutoInterLine));
        }
        ControlSequence first;
        ControlSequence second;
        DecodeSubPicture(units[i].Bytes, units[i].Bytes.size(), fixture.CurrentPicture, first, second);
        const std::size_t count = fixture.Document.List.Count();
        RecogniseSubPicture(context, MsToTimeCode(truth[i].StartMs), MsToTimeCode(truth[i].EndMs));
        std::vector<std::string> got;
        if (fixture.Document.List.Count() > count)
            got = fixture.Document.List.Entry(count + 1).Lines;
        pass.Errors += EditDistance(Joined(got), Joined(expected));
        for (std::string& line : got)
            CorrectQuotes(line);
        pass.ErrorsAfterQuotes += EditDistance(Joined(got), Joined(expected));
        Subtitle corrected {ZeroTimeCode, ZeroTimeCode, got};
        if (title.IlConfused)
            CorrectIl(corrected, IlLanguage::English);
        const std::size_t errors = EditDistance(Joined(corrected.Lines), Joined(expected));
        pass.ErrorsAfterIl += errors;
        pass.Characters += Joined(expected).size();
        if (errors > 0)
            pass.Wrong.push_back(Joined(corrected.Lines) + "  <>  " + Joined(expected));
    }
    pass.Questions = teacher.Questions;
    pass.SkippedLines = teacher.SkippedLines;
    return pass;
}

TEST(SampleTitle, IsTaughtFromItsTruthAndThenRecognisedWithoutQuestions)
{
    const SampleTitle titles[] = {
        {"title1 English", "title1/VIDEO_TS/VTS_01_1.VOB", "title1/truth-en.tsv", 0x20, 2, 11, 2, {}, false},
        {"title1 French", "title1/VIDEO_TS/VTS_01_1.VOB", "title1/truth-fr.tsv", 0x21, 2, 11, 2, {}, false},
        {"title2 English", "title2/VIDEO_TS/VTS_01_1.VOB", "title2/truth-en.tsv", 0x20, 3, 10, 6, {"rn", "ff", "ry"},
            true},
    };
    // Each title with the settings a user finds for it, as numbers, and with the automatic defaults.
    for (const auto& [title, numbers] : test::Combinations(titles, std::vector<bool> {true, false})) {
        SCOPED_TRACE(std::string(title.Name) + (numbers ? ", settings as numbers" : ", default settings"));
        test::OcrFixture fixture;
        TruthTeacher teacher;
        OcrContext context {fixture.CurrentPicture, fixture.Settings, fixture.Matrix, fixture.Document,
            fixture.TextColor, fixture.Outcome, fixture.Lines, fixture.Gaps, fixture.Shapes,
            {fixture.Messages, fixture.View, teacher, fixture.TextColors, fixture.Editor}, fixture.Extraction,
            fixture.ShowSubPict};
        fixture.TextColor = {title.TextColorIndex, GreyOfCode(title.TextColorIndex)};
        if (numbers) {
            fixture.Settings.MinSpaceWidth = title.MinSpaceWidth;
            fixture.Settings.MinInterLine = title.MinInterLine;
            fixture.Settings.AutoSpaceWidth = fixture.Settings.AutoInterLine = false;
            fixture.Settings.EdgeTolerance = fixture.Settings.OneWayShift = fixture.Settings.GreyEdgeInText = false;
        }
        const Pass teaching = RecogniseTitle(fixture, context, teacher, title);
        const Pass second = RecogniseTitle(fixture, context, teacher, title);
        std::printf("%s, %s: teaching asked %d questions (%d lines skipped), %d entries; second pass: %d questions, "
                    "%zu errors in %zu characters, %zu after the quote correction, %zu after the I/l one if ticked\n",
            title.Name, numbers ? "as numbers" : "defaults", teaching.Questions, teaching.SkippedLines,
            fixture.Matrix.Count, second.Questions, second.Errors, second.Characters, second.ErrorsAfterQuotes,
            second.ErrorsAfterIl);
        for (const std::string& wrong : second.Wrong)
            std::printf("  %s\n", Windows1252ToUtf8(wrong).c_str());
        EXPECT_EQ(teaching.SkippedLines, 0); // Every box paired off with the truth.
        EXPECT_EQ(second.Questions, 0);
        EXPECT_EQ(second.ErrorsAfterIl, 0u);
    }
}

} // namespace
} // namespace pelkin
