// The progression controller of a show run: the run stands on the subpicture on show until the user goes on,
// lets the run go without stopping, pauses, or saves that one subpicture as BMP or SUP.
#pragma once

#include "extraction/ProgressionController.h"

#include <QDialog>

class QPushButton;

namespace pelkin {

class TForm1;

class TForm11 final : public QDialog, public ProgressionController {
    Q_OBJECT
public:
    explicit TForm11(TForm1& main);

    ProgressionChoice AskProgression() override;

    QPushButton* ButtonPause;
    QPushButton* ButtonNext;
    QPushButton* ButtonNoStop;
    QPushButton* ButtonSaveAsBmp;
    QPushButton* ButtonSaveAsSup;

protected:
    void showEvent(QShowEvent* event) override;

private:
    void Choose(ProgressionChoice choice);

    TForm1& Main;
    ProgressionChoice Choice = ProgressionChoice::Next;
};

} // namespace pelkin
