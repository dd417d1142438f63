// The main window: it owns the program's state and every other window, shows the run's progress, times and
// pictures, opens the other windows from its menus, drives the run from its timer and guards the program's end.
#pragma once

#include "core/Ports.h"
#include "extraction/InputSparingDialogs.h"
#include "extraction/PelkinState.h"
#include "imaging/TextColorDialog.h"
#include "matrix/MatrixCommands.h"
#include "ui/UiPorts.h"

#include <QElapsedTimer>
#include <QMainWindow>

#include <memory>

class QAction;
class QCheckBox;
class QLabel;
class QProgressBar;
class QPushButton;
class QTimer;

namespace pelkin {

class LearningDialog;
class SubtitlesWindow;
class OcrSetupDialog;
class MatrixEditor;
class StartDialog;
class TextColorWindow;
class CorrectionDialog;
class ProgressionWindow;
class AboutBox;
class OutputFormatDialog;
class TimeCorrectionDialog;
class UnknownCharactersWindow;
class WrappingRow;

class MainWindow final : public QMainWindow, public PictureView, public RunView {
    Q_OBJECT
public:
    explicit MainWindow(UiPorts ports);
    ~MainWindow() override;

    void ShowPicture(const Picture& picture) override;

    void ShowLabel(RunLabel label, const std::string& text) override;
    void SetProgress(int percent) override;
    void EnablePauseButton(bool enabled) override;
    void SetPauseCaption(const std::string& caption) override;
    void EnableOpenVobs(bool enabled) override;
    void LetEventsRun() override;

    // The Pause/Continue button, also pressed by the progression controller and by closing during a step.
    void ButtonPauseClick();

    // The ports of the matrix commands, with the start dialog's matrix file box.
    MatrixPorts MatrixCommandPorts();
    ProgramPorts CorePorts();
    // The next run gathers the unknown glyphs, keeps its units and takes the proposed text colour, asking nothing
    // about either; at its end the "Unknown characters" window shows what it gathered.
    void SetUnattended(bool unattended);
    // The system ends the program (SIGTERM, a logout): what is not saved goes to recovery files in the user's
    // data folder...
    void KeepUnsavedWork();
    // ...which the next start offers.
    void OfferKeptWork();
    // The start dialog has started a run: its end is told on the status line, with the time it took.
    void RunStarted();

    UiPorts Ports;
    // The program's state; it lives as long as this window, and the other windows go before it.
    std::unique_ptr<PelkinState> State;
    // The file dialogs of the subtitles' and the matrix's saves: a VOB file of the run is never chosen.
    InputSparingDialogs SaveDialogs {Ports.Dialogs, Ports.Messages, State->Run.Files};

    // Every other window, created at start in this order and kept until the end.
    LearningDialog* Learning;
    SubtitlesWindow* Subtitles;
    OcrSetupDialog* OcrSetup;
    MatrixEditor* Editor;
    StartDialog* Start;
    TextColorWindow* TextColor;
    CorrectionDialog* Correction;
    ProgressionWindow* Progression;
    AboutBox* About;
    OutputFormatDialog* OutputFormat;
    TimeCorrectionDialog* TimeCorrection;
    UnknownCharactersWindow* Unknowns;

    // The controls that the run writes to.
    QPushButton* ButtonShowSubtitleText;
    QPushButton* ButtonPause;
    QProgressBar* ProgressBarReading;
    QLabel* LabelPos;
    QLabel* LabelTime;
    QLabel* LabelTimeReached;
    QLabel* LabelFPS;
    QLabel* LabelChapters;
    QLabel* LabelStream;
    QLabel* LabelVobNum;
    QLabel* LabelVobNb;
    QLabel* LabelVobFile;
    QLabel* LabelNbSup;
    QLabel* LabelTotalNbSup;
    QCheckBox* CheckBoxShowSubPict;
    QLabel* ImageSubPicture;
    QAction* ActionOpenVobs;
    QAction* MenuOutput;

protected:
    void closeEvent(QCloseEvent* event) override;
    // VOB files or a title folder dropped here open the start dialog with them checked.
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dropEvent(QDropEvent* event) override;

private:
    void FormCreate();
    void CreateWindows();
    WrappingRow* CreateTopBar();
    QWidget* CreatePictureArea();
    void CreateMenus();
    QLabel* LabelOf(RunLabel label) const;

    void ButtonShowSubtitleTextClick();
    void OpenVobsClick();
    void ReviewPageClick();
    void RunReadingStep();

    WrappingRow* TopBar;
    QTimer* ReadingTimer;
    // The user has answered the questions of closing; a close that waits for the reading step asks nothing more.
    bool CloseConfirmed = false;
    // An unattended run is under way: the "Unknown characters" window comes once it has read its last file.
    bool UnknownsAwaited = false;
    ProposedTextColor ProposedColor;
    // Since the start of the run whose end is awaited, if any.
    QElapsedTimer RunClock;
};

} // namespace pelkin
