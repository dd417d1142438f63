// What the start dialog decides: the action of each radio line, the Last TimeCode that its fields show, and what
// Start does with the choices. The dialog shows its controls and forwards what the user does to these.
#pragma once

#include "core/Ports.h"
#include "core/TimeCode.h"
#include "extraction/IfoFile.h"
#include "extraction/PelkinState.h"

#include <filesystem>
#include <string>
#include <vector>

namespace pelkin {

inline constexpr char NoVobSelectedText[] = "No VOB selected !!";
inline constexpr char AddSubtitlesQuestionText[]
    = "Subtitles text file isn't empty.\rAdd new subtitles at the end of file ?";
inline constexpr char IndexAloneText[] = "A VobSub index (.idx) is read alone: check it without other files.";

// The action of the radio group's 0-based line, in the order OCR, BMP, SUP, show; None for no line.
RunAction ActionOfLine(int index);

// The Last TimeCode fields show a value, typed or proposed when the dialog is shown: a value other than the one in
// force becomes the Last TimeCode, and the time line is placed at it from the next pack on.
void ShowLastTimeCode(ExtractionRun& run, TimeCode shown);

enum class StartOutcome {
    StaysOpen, // A warning, or a question the user cancelled: nothing started.
    Started,
    StartedWithSubtitles, // The run writes subtitles or files: the Subtitles window is shown.
};

struct StartPorts {
    RunView& View;
    MessagePort& Messages;
    FileDialogPort& Dialogs;
};

// The 32 items of the language list: "0x20 en English" for a stream that the companion file names with its
// language, the plain "0x 20  (1)" for the others, or for all of them without a file.
std::vector<std::string> LanguageItems(const TitleInfo* info);

// The companion file of the files of the list: the first VobSub index among them, or the IFO of the first VOB.
// Notice says why none could be used.
TitleInfoLookup TitleInfoOfFiles(const std::vector<std::filesystem::path>& files);

// "&Start" with the files of the checked lines, in list order: a warning without any; the action is set at once,
// then its questions (adding to a text that is not empty, the export file name), then the run starts and the main
// window shows its stream, with the language that the companion file gives it. A checked VobSub index must be the
// only file checked: the run reads its .sub, timed by the index; a damaged index is told with its line and nothing
// starts. With discColours, the run's pictures are in the companion file's palette, when it gives one.
StartOutcome StartFromDialog(PelkinState& state, const StartPorts& ports, RunAction action,
    std::vector<std::filesystem::path> checked, bool discColours = false);

} // namespace pelkin
