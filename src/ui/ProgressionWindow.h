// The progression controller of a show run: the run stands on the subpicture on show until the user goes on,
// lets the run go without stopping, pauses, or saves that one subpicture as BMP or SUP.
#pragma once

#include "extraction/ProgressionController.h"

#include <QDialog>

class QPushButton;

namespace pelkin {

class MainWindow;

class ProgressionWindow final : public QDialog, public ProgressionController {
    Q_OBJECT
public:
    explicit ProgressionWindow(MainWindow& main);

    ProgressionChoice AskProgression() override;

    QPushButton* ButtonPause;
    QPushButton* ButtonNext;
    QPushButton* ButtonNoStop;
    QPushButton* ButtonSaveAsBmp;
    QPushButton* ButtonSaveAsSup;

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    void Choose(ProgressionChoice choice);

    MainWindow& Main;
    ProgressionChoice Choice = ProgressionChoice::Next;
};

} // namespace pelkin
