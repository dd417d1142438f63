/*
 * Shows the document's text in a list and offers the commands that save, open, clear and correct
 * it. The window attaches itself to the document as its view; notifications about rows go on to
 * the model, while caption, index label and selection are handled here. Buttons and menu entries
 * share the same handlers or dialogs. Opening a dropped file and selecting the last row are put
 * off to the event loop, so that neither runs inside the call that asked for it.
 */
#include "ui/SubtitlesWindow.h"

#include "document/PelkinFormatReader.h"
#include "document/SaveAs.h"
#include "ui/CoreText.h"
#include "ui/CorrectionDialog.h"
#include "ui/DroppedFile.h"
#include "ui/MainWindow.h"
#include "ui/OutputFormatDialog.h"
#include "ui/SubtitleLinesModel.h"
#include "ui/TimeCorrectionDialog.h"
#include "ui/UiTexts.h"

#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFontDatabase>
#include <QHBoxLayout>
#include <QLabel>
#include <QListView>
#include <QMenuBar>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

#include <utility>

namespace pelkin {

namespace {

constexpr int SubtitlesHeight = 320;

} // namespace

// Main.State must exist already: the model is built on its document before the body runs.
SubtitlesWindow::SubtitlesWindow(MainWindow& main)
    : QMainWindow(&main, Qt::Tool)
    , Main(main)
    , Lines(new SubtitleLinesModel(main.State->Document, this))
{
    setWindowTitle(ToQString(SubtitlesWindowCaption));
    setAcceptDrops(true);
    resize(main.width(), SubtitlesHeight);
    auto* central = new QWidget(this);
    auto* column = new QVBoxLayout(central);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    column->addWidget(CreateTopPanel());
    ListBoxSubtitle = new QListView(central);
    // Every row has the height of the fixed-pitch font, so that a long text is laid out without measuring it.
    ListBoxSubtitle->setUniformItemSizes(true);
    ListBoxSubtitle->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
    ListBoxSubtitle->setSelectionMode(QAbstractItemView::SingleSelection);
    ListBoxSubtitle->setEditTriggers(QAbstractItemView::NoEditTriggers);
    ListBoxSubtitle->setModel(Lines);
    column->addWidget(ListBoxSubtitle, 1);
    setCentralWidget(central);
    CreateMenus();
    // Comes last, because from here on the document can call the view, and those calls use the
    // label, the list and the model.
    Main.State->Document.AttachView(this);
}

SubtitlesWindow::~SubtitlesWindow() = default;

QWidget* SubtitlesWindow::CreateTopPanel()
{
    auto* panel = new QWidget(this);
    auto* row = new QHBoxLayout(panel);
    row->setContentsMargins(6, 3, 6, 3);
    row->addWidget(new QLabel(ToQString(SubtitleIndexCaption), panel));
    LabelNbSubTitle = new QLabel(QStringLiteral("0"), panel);
    // Room for six digits, so the label keeps its width while the number grows.
    LabelNbSubTitle->setMinimumWidth(LabelNbSubTitle->fontMetrics().horizontalAdvance(QStringLiteral("000000")));
    row->addWidget(LabelNbSubTitle);
    row->addStretch(1);
    auto* buttonClearSub = new QPushButton(ToQString(ClearButtonCaption), panel);
    auto* buttonPostOcr = new QPushButton(ToQString(SpellingButtonCaption), panel);
    auto* buttonTimeCorrection = new QPushButton(ToQString(TimeCorrectionButtonCaption), panel);
    row->addWidget(buttonClearSub);
    row->addWidget(buttonPostOcr);
    row->addWidget(buttonTimeCorrection);
    connect(buttonClearSub, &QPushButton::clicked, this, &SubtitlesWindow::ClearClick);
    // Main.Correction is read when the button is clicked, not now, so that dialog may be created
    // after this window. The other entries that open dialogs work the same way.
    connect(buttonPostOcr, &QPushButton::clicked, this, [this] { Main.Correction->exec(); });
    connect(buttonTimeCorrection, &QPushButton::clicked, this, [this] { Main.TimeCorrection->exec(); });
    return panel;
}

void SubtitlesWindow::CreateMenus()
{
    QMenu* file = menuBar()->addMenu(ToQString(SubtitlesFileMenuCaption));
    ActionSaveAs = file->addAction(ToQString(SaveAsCaption), this, &SubtitlesWindow::SaveAsClick);
    ActionSaveAs->setShortcut(QKeySequence::Save);
    file->addAction(ToQString(OpenPelkinFormatCaption), this, &SubtitlesWindow::OpenPelkinFormatClick);
    file->addAction(ToQString(ClearMenuCaption), this, &SubtitlesWindow::ClearClick);
    QMenu* output = menuBar()->addMenu(ToQString(OutputFormatMenuCaption));
    output->addAction(ToQString(SetOutputFormatCaption), this, [this] { Main.OutputFormat->exec(); });
    QMenu* corrections = menuBar()->addMenu(ToQString(CorrectionsMenuCaption));
    corrections->addAction(ToQString(PostOcrMenuCaption), this, [this] { Main.Correction->exec(); });
    corrections->addAction(ToQString(TimeCorrectionMenuCaption), this, [this] { Main.TimeCorrection->exec(); });
}

// Under the main window, as wide as it, with both bottom edges on one line.
void SubtitlesWindow::showEvent(QShowEvent* event)
{
    QMainWindow::showEvent(event);
    const QRect mainFrame = Main.frameGeometry();
    const QRect ownFrame = frameGeometry();
    // resize takes the width without the frame, so the width of the window's own borders is
    // subtracted. With a main frame of 760 and borders of 16 in all, the inside becomes 744.
    const int frameWidth = ownFrame.width() - width();
    resize(mainFrame.width() - frameWidth, height());
    // QRect's bottom is the last row inside, hence the + 1. A main frame from 100 to 799 and an
    // own frame 360 high give 799 + 1 - 360 = 440, so this window also ends at 799. The own frame
    // is read again because the resize came in between.
    move(mainFrame.left(), mainFrame.bottom() + 1 - frameGeometry().height());
}

void SubtitlesWindow::SaveAsClick()
{
    SaveAs(Main.State->Document, Main.Ports.Messages, Main.SaveDialogs);
}

void SubtitlesWindow::OpenPelkinFormatClick()
{
    OpenPelkinFormat(Main.State->Document, Main.Ports.Messages, Main.Ports.Dialogs);
}

void SubtitlesWindow::dragEnterEvent(QDragEnterEvent* event)
{
    // Without this acceptance Qt would deliver no drop, so files with another extension are
    // refused here.
    if (DroppedFileWithExtension(event->mimeData(), ".plk"))
        event->acceptProposedAction();
}

void SubtitlesWindow::dropEvent(QDropEvent* event)
{
    const std::optional<std::filesystem::path> file = DroppedFileWithExtension(event->mimeData(), ".plk");
    if (!file)
        return;
    event->acceptProposedAction();
    // Once the drop has ended: the open may ask first whether to throw away the text not saved.
    QTimer::singleShot(0, this, [this, path = *file] {
        // Passed where the menu command passes the file dialogs, so a dropped file goes through
        // the same opening function. The path was copied into the lambda because the event no
        // longer exists by now.
        DroppedFile dropped(path);
        OpenPelkinFormat(Main.State->Document, Main.Ports.Messages, dropped);
    });
}

void SubtitlesWindow::ClearClick()
{
    Main.State->Document.Clear(Main.Ports.Messages);
}

void SubtitlesWindow::ShowCaption(const std::string& caption)
{
    setWindowTitle(ToQString(caption));
}

void SubtitlesWindow::ShowIndexLabel(const std::string& text)
{
    LabelNbSubTitle->setText(ToQString(text));
}

bool SubtitlesWindow::Visible() const
{
    return isVisible();
}

// Scrolling lays out every row, so a burst of blocks (a rebuild, a file opened) selects once, when it is over.
void SubtitlesWindow::SelectLastRow()
{
    // The first call of a burst finds false, sets the flag and queues the selection; calls that
    // come before it has run find true and return.
    if (std::exchange(SelectionPending, true))
        return;
    QTimer::singleShot(0, this, [this] {
        SelectionPending = false;
        // The row count is read when the timer fires, so it includes the whole burst. An empty
        // list asks for row -1 and gets an invalid index, which means no current row.
        const QModelIndex last = Lines->index(Lines->rowCount() - 1);
        ListBoxSubtitle->setCurrentIndex(last);
        ListBoxSubtitle->scrollTo(last);
    });
}

// The model owns the row bookkeeping, so this and the next two notifications are handed to it
// unchanged.
void SubtitlesWindow::RowsAppended(std::size_t first, std::size_t count)
{
    Lines->RowsAppended(first, count);
}

void SubtitlesWindow::RowsRemovedFromEnd(std::size_t count)
{
    Lines->RowsRemovedFromEnd(count);
}

void SubtitlesWindow::TextReset()
{
    Lines->TextReset();
}

} // namespace pelkin
