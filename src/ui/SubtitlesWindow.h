// The "Subtitles" window: the document's text as the list "Save as" writes, with the commands of the document.
#pragma once

#include "document/SubtitlesView.h"

#include <QMainWindow>

class QAction;
class QLabel;
class QListView;

namespace pelkin {

class SubtitleLinesModel;
class MainWindow;

class SubtitlesWindow final : public QMainWindow, public SubtitlesView {
    Q_OBJECT
public:
    explicit SubtitlesWindow(MainWindow& main);
    ~SubtitlesWindow() override;

    void ShowCaption(const std::string& caption) override;
    void ShowIndexLabel(const std::string& text) override;
    bool Visible() const override;
    void SelectLastRow() override;
    void RowsAppended(std::size_t first, std::size_t count) override;
    void RowsRemovedFromEnd(std::size_t count) override;
    void TextReset() override;

    QLabel* LabelNbSubTitle;
    // "&Save as", Ctrl+S; the main window takes the same key.
    QAction* ActionSaveAs;
    QListView* ListBoxSubtitle;

protected:
    void showEvent(QShowEvent* event) override;
    // A .plk file dropped here is opened as by "&Open (Pelkin Format)".
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dropEvent(QDropEvent* event) override;

private:
    void CreateMenus();
    QWidget* CreateTopPanel();
    void SaveAsClick();
    void OpenPelkinFormatClick();
    void ClearClick();

    MainWindow& Main;
    SubtitleLinesModel* Lines;
    bool SelectionPending = false;
};

} // namespace pelkin
