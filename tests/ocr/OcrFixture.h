// The state and scripted ports that the recogniser's tests wire into an OcrContext.
// Every fake records what it was asked; the learning dialog answers from a script and fails the test past its end.
#pragma once

#include "DrawnPicture.h"
#include "ocr/OcrContext.h"
#include "ocr/ShapeMemo.h"
#include "support/ScriptedPorts.h"

#include <gtest/gtest.h>

#include <deque>
#include <optional>
#include <string>
#include <vector>

namespace pelkin::test {

// Shown keeps a copy of each picture in the order of the calls, so a test can look at it after the
// call has returned.
struct FakeView : PictureView {
    std::vector<Picture> Shown;
    void ShowPicture(const Picture& picture) override { Shown.push_back(picture); }
};

// Owns its text and picture, so a test can check a question after the call is over. AskCharText
// fills the fields by position, where two swapped numbers would still compile.
struct AskedChar {
    std::string SymbolIndexText;
    int Line;
    int LineCount;
    int Box;
    int BoxCount;
    Picture Preview;
};

struct FakeNewCharDialog : NewCharDialog {
    std::deque<NewCharAnswer> Script;
    std::vector<AskedChar> Asked;
    NewCharAnswer AskCharText(const NewCharQuestion& question) override
    {
        // Recorded before the script is looked at, so a question with no answer left also shows up
        // in Asked.
        Asked.push_back({question.SymbolIndexText, question.Line, question.LineCount, question.Box, question.BoxCount,
            question.Preview});
        if (Script.empty()) {
            // ADD_FAILURE fails the test but lets it run on, so an answer must still be returned.
            ADD_FAILURE() << "unexpected question " << question.SymbolIndexText;
            return {};
        }
        NewCharAnswer answer = Script.front();
        Script.pop_front();
        return answer;
    }
};

struct FakeTextColors : TextColorDialog {
    // An entry of nullopt is a scripted answer too and passes; only running out of entries fails
    // the test.
    std::deque<std::optional<uint8_t>> Script;
    int Asked = 0;
    std::optional<uint8_t> ChooseTextColor(const Picture&) override
    {
        ++Asked;
        if (Script.empty()) {
            ADD_FAILURE() << "unexpected text colour question";
            return std::nullopt;
        }
        const std::optional<uint8_t> answer = Script.front();
        Script.pop_front();
        return answer;
    }
};

struct FakeEditor : MatrixEditorView {
    std::vector<int> Added;
    void ReloadEditor() override { }
    void EditorCharAdded(int index) override { Added.push_back(index); }
};

struct FakeRun : RunControl {
    std::vector<std::string> Calls;
    void UncountSubPicture() override { Calls.push_back("Uncount"); }
    void PauseAndReadAgain() override { Calls.push_back("PauseAndReadAgain"); }
    void EndPauseOnceStopped() override { Calls.push_back("EndPauseOnceStopped"); }
    // True for the first call and false after it: the count is compared before it is raised, so
    // FullMatrixTold ends as the number of calls. Calls does not record this one.
    bool TellFullMatrix() override { return FullMatrixTold++ == 0; }
    int FullMatrixTold = 0;
};

struct OcrFixture {
    Picture CurrentPicture;
    OcrSettings Settings;
    CharMatrix Matrix;
    SubtitleDocument Document;
    TextColorChoice TextColor {3, DrawnText}; // DrawnText, white, is pixel code 3.
    OcrOutcome Outcome = OcrOutcome::GoOn;
    LineTable Lines;
    RunGaps Gaps;
    ShapeMemo Shapes;
    LenientMessages Messages {{}, MessageAnswer::Ok};
    FakeView View;
    FakeNewCharDialog NewChar;
    FakeTextColors TextColors;
    FakeEditor Editor;
    FakeRun Extraction;
    bool ShowSubPict = false;
    // Must stay below the members it is built from, since members are initialised in the order of
    // their declaration.
    OcrContext Context {CurrentPicture, Settings, Matrix, Document, TextColor, Outcome, Lines, Gaps, Shapes,
        {Messages, View, NewChar, TextColors, Editor}, Extraction, ShowSubPict};
};

} // namespace pelkin::test
