// "Unknown characters", after an unattended run: every class of unknown glyphs in a grid, the most frequent first,
// with its picture, its occurrences and a text field; Apply teaches the texts typed and recognises the kept
// subpictures again, and the grid then shows what is still unknown.
#pragma once

#include <QDialog>

#include <vector>

class QLabel;
class QPushButton;
class QTableWidget;

namespace pelkin {

class MainWindow;

class UnknownCharactersWindow final : public QDialog {
    Q_OBJECT
public:
    explicit UnknownCharactersWindow(MainWindow& main);

    // The grid anew from the classes the last run gathered.
    void ShowClasses();

    QLabel* LabelSummary;
    QTableWidget* GridClasses;
    QPushButton* ButtonApply;
    QPushButton* ButtonClose;

private:
    void ButtonApplyClick();

    MainWindow& Main;
    // The class of each row of the grid.
    std::vector<int> RowClasses;
};

} // namespace pelkin
