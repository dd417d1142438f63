// The main window: it owns the program's state and every other window, shows the run's progress, times and
// pictures, opens the other windows from its menus, drives the run from its timer and guards the program's end.
#pragma once

#include "core/Ports.h"
#include "extraction/PelkinState.h"
#include "matrix/MatrixCommands.h"
#include "ui/UiPorts.h"

#include <QMainWindow>

#include <memory>

class QAction;
class QCheckBox;
class QLabel;
class QProgressBar;
class QPushButton;
class QTimer;

namespace pelkin {

class TForm2;
class TForm3;
class TForm4;
class TForm5;
class TForm6;
class TForm9;
class TForm10;
class TForm11;
class TForm12;
class TForm13;
class TForm14;

class TForm1 final : public QMainWindow, public PictureView, public RunView {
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

    // The Pause/Continue button, also pressed by the progression controller and by closing during a step.
    void ButtonPauseClick();

    // The ports of the matrix commands, with the start dialog's matrix file box.
    MatrixPorts MatrixCommandPorts();

    UiPorts Ports;
    // The program's state; it lives as long as this window, and the other windows go before it.
    std::unique_ptr<PelkinState> State;

    // Every other window, created at start in this order and kept until the end.
    TForm2* Form2;
    TForm3* Form3;
    TForm4* Form4;
    TForm5* Form5;
    TForm6* Form6;
    TForm9* Form9;
    TForm10* Form10;
    TForm11* Form11;
    TForm12* Form12;
    TForm13* Form13;
    TForm14* Form14;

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
    ProgramPorts CorePorts();
    QLabel* LabelOf(RunLabel label) const;

    void ButtonShowSubtitleTextClick();
    void OpenVob1Click();
    void Timer1Timer();
    // The questions before the program ends; false keeps it running.
    bool FormCloseQuery();

    QTimer* Timer1;
    // A close came while a reading step ran: the timer closes again once the step has returned.
    bool CloseRequested = false;
};

} // namespace pelkin
