// "What To Do ?", the start dialog: language stream, VOB files of a folder, character matrix, action and the Last
// TimeCode at which the run's time line goes on; Start asks what the action needs and starts the run.
#pragma once

#include "core/StartDialogLists.h"
#include "matrix/MatrixCommands.h"
#include "ui/TimeCodeEdit.h"

#include <QDialog>

#include <filesystem>
#include <vector>

class QButtonGroup;
class QCheckBox;
class QComboBox;
class QLineEdit;
class QListWidget;
class QPushButton;

namespace pelkin {

class MainWindow;

class StartDialog final : public QDialog, public MatrixFileBox {
    Q_OBJECT
public:
    explicit StartDialog(MainWindow& main);

    void ShowMatrixFile(const std::string& text) override;
    // VOB files or a folder dropped on the main window: its files listed, the dropped ones checked.
    void ShowDropped(const VobDrop& drop);

    QComboBox* ComboBoxLanguage;
    QListWidget* CheckListBoxVob;
    QLineEdit* EditCharMatrixFile;
    QButtonGroup* RadioGroupAction;
    // Only the forced subpictures are recognised.
    QCheckBox* CheckBoxForcedOnly;
    // The run's pictures in the palette of the title's companion file; enabled when it gives one.
    QCheckBox* CheckBoxDiscColours;
    // A recognising run that asks nothing about glyphs: the unknown ones are gathered and named at its end.
    QCheckBox* CheckBoxUnattended;
    TimeCodeEdit* LastTimeCode;
    // "Film time" or "Stream time": the run's time line, kept in the state until the program quits.
    QComboBox* ComboBoxClock;
    QPushButton* ButtonStart;
    QPushButton* ButtonCancel;
    // The full path of the file of each line of CheckListBoxVob, in the same order.
    std::vector<std::filesystem::path> PathList;

protected:
    void showEvent(QShowEvent* event) override;

private:
    QWidget* CreateFilesBox();
    QWidget* CreateMatrixBox();
    QWidget* CreateActionBox();
    QWidget* CreateTimeCodeBox();
    void ButtonResetTCClick();
    void ComboBoxClockChange(int index);
    void ButtonOpenDirClick();
    void ListFolder(const std::filesystem::path& folder, const std::vector<std::filesystem::path>& checked);
    // The language list names the streams that the files' IFO or VobSub index gives a language; a companion file
    // that cannot be used is said in the list's tooltip. The disc's colours can be chosen when it gives a palette.
    void ShowLanguages();
    void ButtonClearTextClick();
    void ButtonStartClick();

    MainWindow& Main;
    // Where the VOB open dialog starts.
    std::filesystem::path VobFolder;
};

} // namespace pelkin
