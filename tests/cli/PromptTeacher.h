// Drives pelkin-cli rip through its prompt like a person reading the ground truth of the sample title: the
// subpicture, line and character that a question names give the text to type.
#pragma once

#include "CliRunner.h"
#include "core/CodePage.h"
#include "ocr/SampleUnits.h"
#include "ocr/TruthTeacher.h"

#include <regex>
#include <string>
#include <vector>

namespace pelkin::test {

// The sample's font needs these, as the user finds for the disc.
inline const std::string SampleSettings = " --min-space-width 11 --min-inter-line 2";
inline const std::string SampleVob = Quoted(SamplePath("title1/VIDEO_TS/VTS_01_1.VOB"));

// Runs pelkin-cli rip with --teach in folder and answers its prompts, every text after textPrefix when one is
// given (":i" teaches every glyph italic); gives its exit status.
inline int TeachThroughThePrompt(const test::TempFolder& folder, const std::string& arguments,
    const std::string& truthFile, std::string& transcript, const std::string& textPrefix = {})
{
    const std::vector<TruthSubtitle> truth = ReadTruth(SamplePath(truthFile).string());
    CliConversation cli(folder, arguments + " --teach");
    const std::regex where(R"(subpicture (\d+) at \S+, line (\d+) of (\d+), character (\d+) of (\d+)\n)");
    std::smatch found;
    std::string pending;
    int subPicture = 0, line = 0, lines = 0, box = 0, boxes = 0;
    while (const std::optional<char> read = cli.Read()) {
        const char byte = *read;
        transcript += byte;
        pending += byte;
        std::string answer;
        if (std::regex_search(pending, found, where)) {
            subPicture = std::stoi(found[1]);
            line = std::stoi(found[2]);
            lines = std::stoi(found[3]);
            box = std::stoi(found[4]);
            boxes = std::stoi(found[5]);
            pending.clear();
            continue;
        }
        if (pending.ends_with("pelkin> character: ")) {
            answer = ":line";
            if (subPicture >= 1 && subPicture <= static_cast<int>(truth.size())
                && static_cast<int>(truth[subPicture - 1].Lines.size()) == lines) {
                const std::vector<std::string> texts
                    = BoxTexts(Utf8ToWindows1252(truth[subPicture - 1].Lines[line - 1]), {}, false); // SampleSettings.
                if (static_cast<int>(texts.size()) == boxes)
                    answer = Windows1252ToUtf8(texts[box - 1]);
            }
            if (answer != ":line" && !textPrefix.empty())
                answer = textPrefix + answer; // Taken as it stands after the prefix.
            else if (answer.starts_with(':') && answer != ":line")
                answer = ":" + answer;
        } else if (pending.ends_with("skip to skip it: ")) {
            answer = ""; // The proposal.
        } else {
            if (byte == '\n')
                pending.clear();
            continue;
        }
        answer += "\n";
        transcript += answer;
        pending.clear();
        if (!cli.Write(answer))
            break;
    }
    return cli.Finish();
}

} // namespace pelkin::test
