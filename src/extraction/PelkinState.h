// All program-wide state, created once at start and kept until the end, with the ports a front end implements and
// the operations that front ends call on the whole state: starting a run and the timers' ticks.
#pragma once

#include "core/Picture.h"
#include "core/Ports.h"
#include "document/SubtitleDocument.h"
#include "extraction/ExtractionRun.h"
#include "extraction/KeptUnits.h"
#include "extraction/ProgressionController.h"
#include "extraction/RunView.h"
#include "imaging/SubPictureDecoder.h"
#include "imaging/TextColor.h"
#include "imaging/TextColorDialog.h"
#include "matrix/CharMatrix.h"
#include "matrix/MatrixCommands.h"
#include "matrix/MatrixEditorView.h"
#include "ocr/LineTable.h"
#include "ocr/NewCharDialog.h"
#include "ocr/OcrOutcome.h"
#include "ocr/OcrSettings.h"
#include "ocr/ShapeMemo.h"
#include "ocr/Spacing.h"
#include "ocr/UnknownGlyphs.h"

#include <array>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace pelkin {

// Large (the unit's buffer and the line table are held in place): a front end allocates it once, on the heap.
struct PelkinState {
    // The main window's state at its creation: nothing read before the first run, default OCR settings, no text
    // colour chosen, an empty list and a new matrix. The dialogs' folders are the front end's to set.
    PelkinState();
    PelkinState(const PelkinState&) = delete;
    PelkinState& operator=(const PelkinState&) = delete;

    ExtractionRun Run;
    // Storage for 720 x 576 pixels is taken once; every decoded unit reuses it.
    Picture CurrentPicture;
    ControlSequence FirstSequence;
    ControlSequence SecondSequence;
    TextColorChoice TextColor;
    LineTable Lines;
    RunGaps Gaps;
    ShapeMemo Shapes;
    OcrSettings Settings;
    OcrOutcome Outcome = OcrOutcome::GoOn;
    CharMatrix Matrix;
    MatrixDialogFolder MatrixFolder;
    SubtitleDocument Document;
    // What the export save dialog gave last: the path and beginning of file name of the exported files.
    std::filesystem::path ExportPrefix;
    // Where the export save dialog starts.
    std::filesystem::path ExportFolder;
    // The title's palette when pictures are saved and shown in the disc's own colours: the BMP files, the main
    // window's pictures of a run that does not recognise, the review page. None keeps the greys.
    std::optional<std::array<Rgb, 16>> DiscPalette;
    // The title's IFO gives a picture of half the lines (VideoInfo::HalfHeight).
    bool HalfHeightPicture = false;
    // Only the units whose display is forced are recognised: the lines in another language that a film shows
    // even with its subtitles off.
    bool ForcedOnly = false;
    // The main window's "Show SubPict." check box.
    bool ShowSubPict = true;
    // The main window's status line when a run has ended, with the time it took: "Run ended: 18 subpictures read,
    // 18 subtitles found, 0 unknown glyphs given no text, time taken 00:00:02."
    std::string RunEndText(const PelkinState& state, int64_t elapsedMs);

    // The "New Character(s)" dialog's TimerChangeColor runs: the pause ends by itself once the step has stopped.
    bool ChangeColorPending = false;
    // An unattended run: the glyphs that the matrix does not know are gathered into Unknowns, never asked about.
    bool GatherUnknowns = false;
    UnknownGlyphs Unknowns;
    KeptUnits Kept;
};

// Everything the core asks of a front end while it runs.
struct ProgramPorts {
    RunView& View;
    MessagePort& Messages;
    FileDialogPort& FileDialogs;
    PictureView& Pictures; // The main window's subpicture image.
    TextColorDialog& TextColors;
    NewCharDialog& NewChar;
    MatrixEditorView& Editor;
    ProgressionController& Progression;
};

// Where every file dialog starts until a file is chosen in it.
void SetDialogFolders(PelkinState& state, const std::filesystem::path& folder);

// The start dialog's last step, once Action and SubStreamId are set and its questions answered: the text colour
// is chosen again at the first recognised subpicture, and nothing gathered or kept by an earlier run stays. An
// earlier run left at a pause ends here: its lines are spaced again as at the end of a run.
void StartRun(PelkinState& state, RunView& view, std::vector<std::filesystem::path> paths);

// The main window's timer, every 500 ms, and the command line's loop: ends a change-colour pause once its step has
// stopped, then starts a reading step whose units go to the dispatch. Does nothing while a step runs. The step
// that ends the run spaces its lines again.
void RunReadingStep(PelkinState& state, ProgramPorts& ports);

// With the automatic spacing, reads the letter gaps of the run's lines again with the letters' sides learned by
// its end, and shows the text anew when that adds spaces.
void SpaceRunAgain(PelkinState& state);

// The main window's status line when a run has ended, with the time it took: "Run ended: 18 subpictures read,
// 18 subtitles found, 0 unknown glyphs given no text, time taken 00:00:02."
std::string RunEndText(const PelkinState& state, int64_t elapsedMs);

// The "New Character(s)" dialog's TimerChangeColor, every 500 ms while ChangeColorPending: once the reading step
// has stopped, the pause ends again. False when there is nothing more to wait for and the timer can stop.
bool TimerChangeColorTimer(PelkinState& state, RunView& view);

// The export save dialog with the given title, starting in ExportFolder. The chosen name becomes ExportPrefix and
// its folder ExportFolder; false when the user cancelled.
bool AskExportPrefix(PelkinState& state, FileDialogPort& dialogs, const std::string& title);

} // namespace pelkin
