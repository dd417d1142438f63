// The main window: it owns the program's state and every other window, shows the run's progress, times and
// pictures, opens the other windows from its menus, drives the run from its timer and guards the program's end.
#pragma once

#include "core/Ports.h"
#include "document/SubtitleDocument.h"
#include "extraction/ExtractionRun.h"
#include "imaging/TextColor.h"
#include "matrix/CharMatrix.h"
#include "matrix/MatrixCommands.h"
#include "ocr/OcrOutcome.h"
#include "ocr/OcrSettings.h"
#include "ui/UiPorts.h"

#include <QMainWindow>

#include <filesystem>

class QAction;
class QCheckBox;
class QDialog;
class QLabel;
class QProgressBar;
class QPushButton;
class QTimer;

namespace pelkin {

class TForm3;
class TForm6;
class TForm11;
class TForm12;

class TForm1 final : public QMainWindow, public PictureView, public RunView, public SubPictureSink {
    Q_OBJECT
public:
    explicit TForm1(UiPorts ports);
    ~TForm1() override;

    void ShowPicture(const Picture& picture) override;

    void ShowLabel(RunLabel label, const std::string& text) override;
    void SetProgress(int percent) override;
    void EnablePauseButton(bool enabled) override;
    void SetPauseCaption(const std::string& caption) override;
    void EnableOpenVobs(bool enabled) override;
    void LetEventsRun() override;

    void OnSubPictureUnit(const ExtractionRun& run) override;

    // The ports of the matrix commands, with the start dialog's matrix file box.
    MatrixPorts MatrixCommandPorts();

    UiPorts Ports;
    // The program's state; it lives as long as this window.
    ExtractionRun Run;
    Picture CurrentPicture;
    TextColorChoice TextColor;
    OcrOutcome Outcome = OcrOutcome::GoOn;
    OcrSettings Ocr;
    CharMatrix Matrix;
    MatrixDialogFolder MatrixFolder;
    SubtitleDocument Document;
    // Where the export save dialog starts, and the beginning of file name it gave last.
    std::filesystem::path ExportFolder;
    std::filesystem::path ExportPrefix;

    // Every other window, created at start in this order and kept until the end. The windows that are not built
    // yet stand as empty dialogs with their captions.
    QDialog* Form2;
    TForm3* Form3;
    QDialog* Form4;
    QDialog* Form5;
    TForm6* Form6;
    QDialog* Form9;
    QDialog* Form10;
    TForm11* Form11;
    TForm12* Form12;
    QDialog* Form13;
    QDialog* Form14;

    // The controls that the run writes to.
    QPushButton* ButtonShowSubtitleText;
    QPushButton* ButtonPause;
    QProgressBar* ProgressBar1;
    QLabel* LabelPos;
    QLabel* LabelTime;
    QLabel* Label7;
    QLabel* LabelFPS;
    QLabel* LabelChapters;
    QLabel* LabelVobNum;
    QLabel* LabelVobNb;
    QLabel* LabelVobFile;
    QLabel* LabelNbSup;
    QLabel* LabelTotalNbSup;
    QCheckBox* CheckBoxShowSubPict;
    QLabel* Image1;
    QAction* OpenVob1;
    QAction* Output1;

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void FormCreate();
    void CreateWindows();
    QWidget* CreateTopBar();
    QWidget* CreatePictureArea();
    void CreateMenus();
    RunPorts ReadingPorts();
    QLabel* LabelOf(RunLabel label) const;

    void ButtonShowSubtitleTextClick();
    void ButtonPauseClick();
    void OpenVob1Click();
    void Timer1Timer();
    // The questions before the program ends; false keeps it running.
    bool FormCloseQuery();

    QTimer* Timer1;
    // A close came while a reading step ran: the timer closes again once the step has returned.
    bool CloseRequested = false;
};

} // namespace pelkin
