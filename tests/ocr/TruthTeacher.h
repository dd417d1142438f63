// A learning port that answers like a user who reads the ground truth of the subpicture being recognised.
// Shared by the sample-title test and the recognition benchmark, which teach their matrix with it.
#pragma once

#include "ocr/NewCharDialog.h"

#include <algorithm>
#include <string>
#include <vector>

namespace pelkin::test {

// What a user types for the boxes of a line: a double quote is cut as two apostrophes (the post-OCR correction
// joins them again), a percent sign as one box with the automatic lines and as three pieces of which one is named
// with the fixed-number ones, and a pair of letters that the title draws touching is one box named with both.
inline std::vector<std::string> BoxTexts(
    const std::string& line, const std::vector<std::string>& touchingPairs = {}, bool automaticLines = true)
{
    std::vector<std::string> texts;
    for (std::size_t i = 0; i < line.size(); ++i) {
        const char c = line[i];
        const auto pair = std::find(touchingPairs.begin(), touchingPairs.end(), line.substr(i, 2));
        if (pair != touchingPairs.end()) {
            texts.push_back(*pair);
            ++i;
        } else if (c == '"') {
            texts.insert(texts.end(), {"'", "'"});
        } else if (c == '%' && !automaticLines) {
            texts.insert(texts.end(), {"%", "", ""});
        } else if (c != ' ') {
            texts.emplace_back(1, c);
        }
    }
    return texts;
}

// Answers every new character from the ground truth of the subpicture being recognised: box j of line L gets the
// j-th of the line's box texts. A line whose boxes and texts do not pair off is skipped.
struct TruthTeacher : NewCharDialog {
    std::vector<std::vector<std::string>> Lines;
    int Questions = 0;
    int SkippedLines = 0;

    NewCharAnswer AskCharText(const NewCharQuestion& question) override
    {
        ++Questions;
        if (question.LineCount == static_cast<int>(Lines.size())) {
            const std::vector<std::string>& texts = Lines[question.Line - 1];
            if (question.BoxCount == static_cast<int>(texts.size()))
                return {texts[question.Box - 1], NewCharButton::Ok};
        }
        ++SkippedLines;
        return {"", NewCharButton::SkipLine};
    }
};

} // namespace pelkin::test
