// The "View/Edit Character Matrix" window: the learned glyphs in a list, the picture and details of the one
// selected, its text to correct, its deletion, and the matrix's description. It is the matrix's editor port.
#pragma once

#include "core/Ports.h"
#include "matrix/CharMatrix.h"
#include "matrix/MatrixEditorView.h"

#include <QDialog>

#include <filesystem>
#include <functional>

class QLabel;
class QLineEdit;
class QListWidget;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;

namespace pelkin {

class MatrixEditor final : public QDialog, public MatrixEditorView {
    Q_OBJECT
public:
    MatrixEditor(CharMatrix& matrix, MessagePort& messages, QWidget* parent = nullptr);

    void ReloadEditor() override;
    void EditorCharAdded(int index) override;
    // The details of the entry behind the selected line; with none selected nothing changes.
    void ShowEditorChar();

    // A .sum file dropped here: the main window opens it as by "&Open Characters Matrix File".
    std::function<void(const std::filesystem::path&)> OpenDropped;

    QListWidget* ListBoxMatrix;
    QRadioButton* RadioButtonAlphabetical;
    QRadioButton* RadioButtonIndex;
    QPlainTextEdit* MemoDescription;
    QLabel* ImageChar;
    QLabel* LabelNbChar;
    QLineEdit* EditText;
    QPushButton* ButtonModify;
    QLabel* LabelIndex;
    QLabel* LabelTop;
    QLabel* LabelWidth;
    QLabel* LabelHeight;
    QPushButton* ButtonDelete;
    QPushButton* ButtonOk;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dropEvent(QDropEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    void CreateListColumn();
    void CreateTextPanel();
    void CreateDetailsPanel();

    // The entry behind the selected line, or 0.
    int SelectedIndex() const;
    void SelectEntry(int index);
    void AddLine(int index);
    void ButtonModifyClick();
    void ButtonDeleteClick();
    void ListBoxMatrixKeyPress(char typed);
    void MemoDescriptionChange();
    void SortClick(bool alphabetical);

    CharMatrix& Matrix;
    MessagePort& Messages;
};

} // namespace pelkin
