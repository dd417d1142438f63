/*
 * Drives the program from one window: a timer runs the reading step every 500 ms, and the step
 * reports back through the ports that this window and its dialogs implement. All of them share the
 * one State object, which is created before them and must outlive them. While a step works it can
 * let events run, so handlers may be entered in the middle of it; State->Run.Reading tells them
 * so. The flags CloseConfirmed and UnknownsAwaited and the clock RunClock carry work over to a
 * later tick, when the step or the whole run has ended.
 */
#include "ui/MainWindow.h"

#include "core/AtomicFile.h"
#include "extraction/ClosingQuestions.h"
#include "extraction/Recovery.h"
#include "extraction/ReviewFolder.h"
#include "extraction/RunTexts.h"
#include "imaging/TextColorDialog.h"
#include "matrix/MatrixTexts.h"
#include "ui/AboutBox.h"
#include "ui/CoreText.h"
#include "ui/CorrectionDialog.h"
#include "ui/DroppedFile.h"
#include "ui/FocusReturn.h"
#include "ui/LearningDialog.h"
#include "ui/MatrixEditor.h"
#include "ui/OcrSetupDialog.h"
#include "ui/OutputFormatDialog.h"
#include "ui/PictureImage.h"
#include "ui/ProgramSettings.h"
#include "ui/ProgressionWindow.h"
#include "ui/StartDialog.h"
#include "ui/SubtitlesWindow.h"
#include "ui/TextColorWindow.h"
#include "ui/TimeCorrectionDialog.h"
#include "ui/UiTexts.h"
#include "ui/UnknownCharactersWindow.h"
#include "ui/WrappingRow.h"

#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QDir>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QProgressBar>
#include <QPushButton>
#include <QScreen>
#include <QSettings>
#include <QStandardPaths>
#include <QStatusBar>
#include <QTimer>
#include <QVBoxLayout>
#include <cstdio>

#include <algorithm>

namespace pelkin {

namespace {

constexpr int MainWidth = 743;
constexpr int MainHeight = 687;
constexpr int TimerIntervalMs = 500;

QLabel* NewLabel(const char* caption, QWidget* parent)
{
    return new QLabel(ToQString(caption), parent);
}

// The platform's keys for a command, or the usual one where the platform has none (some have no key for Quit).
QList<QKeySequence> StandardKeys(QKeySequence::StandardKey command, const QKeySequence& usual)
{
    const QList<QKeySequence> keys = QKeySequence::keyBindings(command);
    return keys.isEmpty() ? QList<QKeySequence> {usual} : keys;
}

} // namespace

MainWindow::MainWindow(UiPorts ports)
    : Ports(ports)
    , State(std::make_unique<PelkinState>())
{
    setWindowTitle(ToQString(MainCaption));
    setAcceptDrops(true);
    // The filter is a child of this window, and Qt drops a destroyed filter from the application
    // by itself.
    QApplication::instance()->installEventFilter(new FocusReturn(this));
    auto* central = new QWidget(this);
    auto* column = new QVBoxLayout(central);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    TopBar = CreateTopBar();
    column->addWidget(TopBar);
    column->addWidget(CreatePictureArea(), 1);
    setCentralWidget(central);
    CreateMenus();
    ReadingTimer = new QTimer(this);
    ReadingTimer->setInterval(TimerIntervalMs);
    connect(ReadingTimer, &QTimer::timeout, this, &MainWindow::RunReadingStep);
    // The order matters: FormCreate needs TopBar for its width and fills State from the remembered
    // settings, and CreateWindows then hands parts of that State to the dialogs.
    FormCreate();
    CreateWindows();
    // Comes after FormCreate so that a remembered geometry wins over the computed one. With
    // nothing stored the byte array is empty, and the computed size and place stay.
    restoreGeometry(QSettings().value(QStringLiteral("window/geometry")).toByteArray());
    // Started last, because a tick uses the dialogs made by CreateWindows.
    ReadingTimer->start();
}

// The other windows go first, in the reverse order of their creation, while the state they show still exists.
MainWindow::~MainWindow()
{
    // The document lets go of its view before any window is deleted. The windows are deleted by
    // hand because Qt would delete children only in the base class destructor, after the member
    // State is gone.
    State->Document.AttachView(nullptr);
    for (QWidget* window : std::initializer_list<QWidget*> {Unknowns, TimeCorrection, OutputFormat, About, Progression,
             Correction, TextColor, Start, Editor, OcrSetup, Subtitles, Learning})
        delete window;
}

// The run's controls, then its times and counts; on a narrow screen the second group goes under the first.
WrappingRow* MainWindow::CreateTopBar()
{
    auto* controls = new QWidget;
    auto* row = new QHBoxLayout(controls);
    row->setContentsMargins(4, 2, 4, 2);
    row->setSpacing(6);
    ButtonShowSubtitleText = new QPushButton(ToQString(ShowSubtitlesCaption), controls);
    ButtonPause = new QPushButton(ToQString(PauseCaption), controls);
    // Room for the longer of the captions the button may show, with 24 pixels for its edges, so
    // that the row does not shift when SetPauseCaption changes the text.
    ButtonPause->setMinimumWidth(ButtonPause->fontMetrics().horizontalAdvance(ToQString(ContinueCaption)) + 24);
    ButtonPause->setEnabled(false);
    ProgressBarReading = new QProgressBar(controls);
    ProgressBarReading->setRange(0, 100);
    ProgressBarReading->setValue(0);
    ProgressBarReading->setTextVisible(false);
    LabelPos = NewLabel(PosSizeCaption, controls);
    // Sample texts like this one reserve the width of a full value, here and for LabelFPS and
    // LabelChapters, so that the neighbours stay put while the numbers grow.
    LabelPos->setMinimumWidth(LabelPos->fontMetrics().horizontalAdvance(QStringLiteral("0000/0000 MB")));
    row->addWidget(ButtonShowSubtitleText);
    row->addWidget(ButtonPause);
    row->addWidget(ProgressBarReading, 1);
    row->addWidget(LabelPos);

    auto* counts = new QWidget;
    auto* countsRow = new QHBoxLayout(counts);
    countsRow->setContentsMargins(4, 2, 4, 2);
    countsRow->setSpacing(6);
    auto* times = new QVBoxLayout;
    times->setSpacing(0);
    LabelTime = NewLabel(ZeroTimeText, counts);
    LabelTimeReached = NewLabel(ZeroTimeText, counts);
    QFont small = LabelTimeReached->font();
    small.setPointSizeF(small.pointSizeF() * 0.85);
    LabelTime->setFont(small);
    LabelTimeReached->setFont(small);
    // The palette's placeholder colour sets the second time apart from the first and follows the
    // desktop's theme.
    LabelTimeReached->setForegroundRole(QPalette::PlaceholderText);
    times->addWidget(LabelTime);
    times->addWidget(LabelTimeReached);
    LabelFPS = NewLabel(FpsCaption, counts);
    LabelFPS->setMinimumWidth(LabelFPS->fontMetrics().horizontalAdvance(QStringLiteral("NTSC 30 Fps")));
    LabelChapters = NewLabel("0", counts);
    LabelChapters->setMinimumWidth(LabelChapters->fontMetrics().horizontalAdvance(QStringLiteral("000")));
    countsRow->addWidget(NewLabel(TimeLabelCaption, counts));
    countsRow->addLayout(times);
    countsRow->addWidget(NewLabel(ModeLabelCaption, counts));
    countsRow->addWidget(LabelFPS);
    countsRow->addWidget(NewLabel(ChaptersLabelCaption, counts));
    countsRow->addWidget(LabelChapters);
    countsRow->addStretch(1);
    connect(ButtonShowSubtitleText, &QPushButton::clicked, this, &MainWindow::ButtonShowSubtitleTextClick);
    connect(ButtonPause, &QPushButton::clicked, this, &MainWindow::ButtonPauseClick);
    return new WrappingRow(controls, counts, this);
}

QWidget* MainWindow::CreatePictureArea()
{
    auto* pictureArea = new QWidget(this);
    auto* column = new QVBoxLayout(pictureArea);
    column->setContentsMargins(8, 4, 8, 8);
    column->setSpacing(4);
    auto* strip = new QHBoxLayout;
    strip->setSpacing(6);
    // The two numbers stand in the gaps of "Vob    of    :".
    QLabel* labelVobOf = NewLabel(VobOfCaption, pictureArea);
    // The numbers are child labels laid over the caption, placed by measuring the text before each
    // gap in the caption's own font. The literals below must therefore match VobOfCaption,
    // including the four spaces of a gap.
    const QFontMetrics metrics = labelVobOf->fontMetrics();
    const int gap = metrics.horizontalAdvance(QStringLiteral("    "));
    LabelVobNum = NewLabel("0", labelVobOf);
    LabelVobNb = NewLabel("0", labelVobOf);
    LabelVobNum->setGeometry(metrics.horizontalAdvance(QStringLiteral("Vob")), 0, gap, metrics.height());
    LabelVobNb->setGeometry(metrics.horizontalAdvance(QStringLiteral("Vob    of")), 0, gap, metrics.height());
    // A label centres its text vertically by default; at exactly one line's height the caption
    // lines up with the numbers, which are aligned to the top.
    labelVobOf->setFixedHeight(metrics.height());
    LabelVobNum->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    LabelVobNb->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    LabelVobFile = NewLabel(NoVobFileText, pictureArea);
    LabelNbSup = NewLabel("0", pictureArea);
    LabelTotalNbSup = NewLabel("0", pictureArea);
    CheckBoxShowSubPict = new QCheckBox(ToQString(ShowSubPictCaption), pictureArea);
    CheckBoxShowSubPict->setChecked(true);
    connect(CheckBoxShowSubPict, &QCheckBox::toggled, this, [this](bool on) { State->ShowSubPict = on; });
    strip->addWidget(labelVobOf);
    strip->addWidget(LabelVobFile);
    strip->addSpacing(24);
    strip->addWidget(NewLabel(SubPictVobCaption, pictureArea));
    strip->addWidget(LabelNbSup);
    strip->addSpacing(12);
    strip->addWidget(NewLabel(VobsCaption, pictureArea));
    strip->addWidget(LabelTotalNbSup);
    // The stream's label grows with its language's name, in a row that has the room.
    LabelStream = NewLabel(NoStreamText, pictureArea);
    strip->addSpacing(24);
    strip->addWidget(NewLabel(StreamLabelCaption, pictureArea));
    strip->addWidget(LabelStream);
    strip->addStretch(1);
    strip->addWidget(CheckBoxShowSubPict);
    column->addLayout(strip);
    ImageSubPicture = new QLabel(pictureArea);
    ImageSubPicture->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    // With the Ignored policy the picture's size does not count in the layout, so a large
    // subpicture is cut off at the edge instead of forcing the window to grow.
    ImageSubPicture->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Ignored);
    column->addWidget(ImageSubPicture, 1);
    return pictureArea;
}

void MainWindow::CreateMenus()
{
    QMenu* file = menuBar()->addMenu(ToQString(FileMenuCaption));
    // Kept in a member because this action also serves as the state of the command: EnableOpenVobs
    // switches it, and the drag and drop handlers ask it whether a drop may be taken.
    ActionOpenVobs = file->addAction(ToQString(OpenVobsCaption), this, &MainWindow::OpenVobsClick);
    ActionOpenVobs->setShortcut(QKeySequence::Open);
    file->addAction(ToQString(ReviewPageCaption), this, &MainWindow::ReviewPageClick);
    // Quit goes through close(), so it meets the same questions in closeEvent as the window's
    // close box.
    file->addAction(ToQString(QuitCaption), this, &QWidget::close)
        ->setShortcuts(StandardKeys(QKeySequence::Quit, QKeySequence(Qt::CTRL | Qt::Key_Q)));

    QMenu* matrix = menuBar()->addMenu(ToQString(MatrixMenuCaption));
    // The menus are built before the dialogs exist. The handlers read Editor, and the ports built
    // from it, only when the command is chosen.
    matrix->addAction(ToQString(EditMatrixCaption), this, [this] { Editor->show(); });
    matrix->addAction(ToQString(OpenMatrixCaption), this,
        [this] { OpenMatrix(State->Matrix, State->MatrixFolder, MatrixCommandPorts()); });
    matrix->addAction(ToQString(SaveMatrixCaption), this,
        [this] { SaveMatrix(State->Matrix, State->MatrixFolder, MatrixCommandPorts()); });
    matrix->addAction(ToQString(SaveMatrixAsCaption), this,
        [this] { SaveMatrixAs(State->Matrix, State->MatrixFolder, MatrixCommandPorts()); });
    matrix->addAction(ToQString(NewMatrixCaption), this,
        [this] { NewMatrix(State->Matrix, State->MatrixFolder, MatrixCommandPorts()); });

    // "&Output" has no command and is never shown. Kept out of the bar, it takes no mnemonic: a hidden menu in the
    // bar would swallow the Alt+O of "&Options".
    auto* output = new QMenu(ToQString(OutputMenuCaption), this);
    output->addAction(ToQString(SaveOutputTextCaption));
    output->addAction(ToQString(OutputOptionsCaption));
    MenuOutput = output->menuAction();
    MenuOutput->setVisible(false);

    QMenu* options = menuBar()->addMenu(ToQString(OptionsMenuCaption));
    options->addAction(ToQString(OcrSetupMenuCaption), this, [this] { OcrSetup->exec(); });
    options->addAction(ToQString(AboutMenuCaption), this, [this] { About->exec(); })
        ->setShortcut(QKeySequence::HelpContents);
}

// Picks a size that shows the top bar in one row but never exceeds the screen's free area. If the
// bar needs 800 pixels, the width is max(743, 800) = 800; on a free area of 1280 x 650 the size
// becomes 800 x 650. The window is then centred, and the folders and remembered settings are put
// into State.
void MainWindow::FormCreate()
{
    // The designed size, wide enough for the top bar in one row where the screen allows.
    QSize size(std::max(MainWidth, TopBar->SideBySideWidth()), MainHeight);
    if (const QScreen* screen = this->screen()) {
        const QRect area = screen->availableGeometry();
        size = size.boundedTo(area.size());
        resize(size);
        move(area.center() - QPoint(size.width() / 2, size.height() / 2));
    }
    // The home folder goes in first, so that whatever RestoreSettings writes is applied on top of
    // it.
    SetDialogFolders(*State, QDir::homePath().toStdString());
    QSettings remembered;
    RestoreSettings(remembered, *State);
    // Every recognising run keeps its units, a few MiB for a film, for the review page and the unknown characters.
    State->Kept.Keep = true;
}

// The windows in the order of their creation at program start; the main window's state exists before any of them.
void MainWindow::CreateWindows()
{
    Learning = new LearningDialog(this);
    // Runs on the dialog's own timer after the dialog has closed, and its result decides whether
    // that timer goes on.
    Learning->ChangeColorWaits = [this] { return TimerChangeColorTimer(*State, *this); };
    Subtitles = new SubtitlesWindow(*this);
    addAction(Subtitles->ActionSaveAs); // Ctrl+S saves the subtitles also from here.
    OcrSetup = new OcrSetupDialog(State->Settings, this);
    Editor = new MatrixEditor(State->Matrix, Ports.Messages, this);
    // Runs the normal open command, with DroppedFile answering in place of the file dialog. The
    // object lives on this stack frame, which is enough because the ports are used only during the
    // call.
    Editor->OpenDropped = [this](const std::filesystem::path& file) {
        DroppedFile dropped(file);
        const MatrixPorts ports = MatrixCommandPorts();
        OpenMatrix(State->Matrix, State->MatrixFolder, {ports.Messages, dropped, ports.Editor, ports.FileBox});
    };
    Start = new StartDialog(*this);
    TextColor = new TextColorWindow(this);
    Correction = new CorrectionDialog(State->Document, this);
    Progression = new ProgressionWindow(*this);
    About = new AboutBox(this);
    OutputFormat = new OutputFormatDialog(State->Document, this);
    TimeCorrection = new TimeCorrectionDialog(State->Document, Ports.Messages, this);
    Unknowns = new UnknownCharactersWindow(*this);
}

void MainWindow::ShowPicture(const Picture& picture)
{
    ImageSubPicture->setPixmap(QPixmap::fromImage(PictureImage(picture)));
}

void MainWindow::ButtonShowSubtitleTextClick()
{
    Subtitles->setVisible(!Subtitles->isVisible());
}

void MainWindow::ButtonPauseClick()
{
    TogglePause(State->Run, *this);
}

void MainWindow::OpenVobsClick()
{
    // Reached from the menu and, after ShowDropped has filled the dialog, from a drop.
    Start->exec();
}

// Built afresh for each step, because the choice of colour dialog depends on
// State->GatherUnknowns: an unattended run gets ProposedColor instead of the window that would ask
// the user. The cast gives both branches of the choice one type. This window fills two of the
// roles itself.
ProgramPorts MainWindow::CorePorts()
{
    TextColorDialog& colours = State->GatherUnknowns ? static_cast<TextColorDialog&>(ProposedColor) : *TextColor;
    return {*this, Ports.Messages, Ports.Dialogs, *this, colours, *Learning, *Editor, *Progression};
}

MatrixPorts MainWindow::MatrixCommandPorts()
{
    return {Ports.Messages, SaveDialogs, *Editor, *Start};
}

namespace {

std::filesystem::path RecoveryFolder()
{
    // A path of the system, in UTF-8 as it is.
    return std::filesystem::path(QStandardPaths::writableLocation(QStandardPaths::AppDataLocation).toStdString())
        / "recovery";
}

} // namespace

// A failed write is reported on stderr only and does not leave this method, so the caller can go
// on.
void MainWindow::KeepUnsavedWork()
{
    try {
        WriteRecoveryFiles(*State, RecoveryFolder());
    } catch (const FileError& error) {
        std::fprintf(stderr, "pelkin: %s\n", error.what());
    }
}

void MainWindow::OfferKeptWork()
{
    OfferRecoveryFiles(*State, RecoveryFolder(), Ports.Messages);
    // Done whatever the answer was, since restored work may have replaced the matrix the editor
    // shows.
    Editor->ReloadEditor();
}

// One tick of the timer: runs a step, then deals with what had to wait for it, first a confirmed
// close, then the end-of-run message, then the window of unknown characters. The qualified call
// below is needed because this member hides the free function of the same name.
void MainWindow::RunReadingStep()
{
    ProgramPorts ports = CorePorts();
    pelkin::RunReadingStep(*State, ports); // Does nothing while a step runs further down the stack.
    // A close confirmed during a step was put off by closeEvent. Now that Reading is clear,
    // close() enters closeEvent again and gets through without asking twice.
    if (CloseConfirmed && !State->Run.Reading) {
        close();
        return;
    }
    // The clock is valid from RunStarted until the message is shown; invalidating it keeps later
    // ticks from showing the message again.
    if (RunClock.isValid() && RunHasEnded(State->Run)) {
        statusBar()->showMessage(ToQString(RunEndText(*State, RunClock.elapsed())));
        RunClock.invalidate();
    }
    if (UnknownsAwaited && RunHasEnded(State->Run)) {
        // Cleared before exec(), whose event loop keeps this timer ticking; otherwise the next
        // tick would open the window a second time.
        UnknownsAwaited = false;
        if (!State->Unknowns.Classes.empty()) {
            Unknowns->ShowClasses();
            Unknowns->exec(); // Events run here; the run has ended, so a tick finds nothing to read.
        }
    }
}

void MainWindow::dragEnterEvent(QDragEnterEvent* event)
{
    if (ActionOpenVobs->isEnabled() && VobsOfDrop(DroppedPaths(event->mimeData())))
        event->acceptProposedAction();
}

void MainWindow::dropEvent(QDropEvent* event)
{
    const std::optional<VobDrop> drop = VobsOfDrop(DroppedPaths(event->mimeData()));
    // Asked again although dragEnterEvent has checked it, since the command may have been disabled
    // while the drag was over the window.
    if (!ActionOpenVobs->isEnabled() || !drop)
        return;
    event->acceptProposedAction();
    Start->ShowDropped(*drop);
    // Once the drop has ended, so that the dragging program is not held by the modal dialog.
    QTimer::singleShot(0, this, &MainWindow::OpenVobsClick);
}

void MainWindow::RunStarted()
{
    statusBar()->clearMessage();
    RunClock.start();
}

// Sets two flags with different lives: GatherUnknowns steers the ports of every step, while
// UnknownsAwaited is used up by the first tick that finds the run ended.
void MainWindow::SetUnattended(bool unattended)
{
    State->GatherUnknowns = unattended;
    UnknownsAwaited = unattended;
}

void MainWindow::ReviewPageClick()
{
    if (State->Run.Reading)
        return; // The page shows a whole run.
    // Units are kept only from a recognising run, so before the first one there is nothing to
    // write and the user is told so.
    if (State->Kept.Units.empty()) {
        Ports.Messages.Ask(MessageKind::Information, MessageButtons::Ok, NothingToReviewText);
        return;
    }
    const std::optional<std::filesystem::path> page = Ports.Dialogs.SaveFile({.Title = ReviewPageTitle,
        .Filter = ReviewPageFilter,
        .DefaultExtension = "html",
        .ProposedName = ReviewPageName,
        .StartFolder = State->ExportFolder});
    // No path means the user cancelled the dialog; nothing is written and no message follows.
    if (!page)
        return;
    try {
        WriteReviewPage(*State, *page);
    } catch (const FileError& error) {
        Ports.Messages.Ask(MessageKind::Warning, MessageButtons::Ok, error.what());
    }
}

// Maps the core's label names to the widgets. The switch has no default, so that a compiler can
// warn when a new RunLabel lacks its case.
QLabel* MainWindow::LabelOf(RunLabel label) const
{
    switch (label) {
    case RunLabel::LabelPos:
        return LabelPos;
    case RunLabel::LabelTime:
        return LabelTime;
    case RunLabel::LabelTimeReached:
        return LabelTimeReached;
    case RunLabel::LabelFPS:
        return LabelFPS;
    case RunLabel::LabelChapters:
        return LabelChapters;
    case RunLabel::LabelVobFile:
        return LabelVobFile;
    case RunLabel::LabelVobNum:
        return LabelVobNum;
    case RunLabel::LabelVobNb:
        return LabelVobNb;
    case RunLabel::LabelNbSup:
        return LabelNbSup;
    case RunLabel::LabelTotalNbSup:
        return LabelTotalNbSup;
    case RunLabel::LabelStream:
        return LabelStream;
    }
    // Reached only with a value outside the enumeration; ShowLabel uses the result unchecked, so a
    // real label is returned rather than null.
    return LabelPos;
}

void MainWindow::ShowLabel(RunLabel label, const std::string& text)
{
    LabelOf(label)->setText(ToQString(text));
}

void MainWindow::SetProgress(int percent)
{
    // The bar's range is 0 to 100, and Qt ignores a value outside it, leaving the bar where it
    // was.
    ProgressBarReading->setValue(percent);
}

void MainWindow::EnablePauseButton(bool enabled)
{
    ButtonPause->setEnabled(enabled);
}

void MainWindow::SetPauseCaption(const std::string& caption)
{
    ButtonPause->setText(ToQString(caption));
}

void MainWindow::EnableOpenVobs(bool enabled)
{
    ActionOpenVobs->setEnabled(enabled);
}

// Events run here: any handler may run, RunReadingStep too, and finds Reading set.
void MainWindow::LetEventsRun()
{
    // Handles what is pending and returns without waiting for more, so a step can call it in the
    // middle of its work.
    QCoreApplication::processEvents();
}

// The questions come first; a close that goes on while a reading step runs pauses it, and the reading timer closes
// again once the step has returned.
void MainWindow::closeEvent(QCloseEvent* event)
{
    // Refused from the start, so that each early return below leaves the window open; only the
    // path to the end accepts the close.
    event->ignore();
    // Once confirmed, a later close skips the questions. For example, with CloseAfterStep the
    // first pass sets the flag and returns because Reading is set; RunReadingStep then closes
    // again, and that pass goes straight to the end.
    if (!CloseConfirmed) {
        const CloseDecision decision = DecideClose(*State, MatrixCommandPorts(), *this);
        if (decision == CloseDecision::RefusedToShowText)
            Subtitles->show();
        CloseConfirmed = decision == CloseDecision::Close || decision == CloseDecision::CloseAfterStep;
    }
    // A step still on the stack is using State and the dialogs, so the program must not end under
    // it.
    if (!CloseConfirmed || State->Run.Reading)
        return;
    event->accept();
    // Settings and geometry are stored only when the close really happens. The constructor reads
    // the geometry back under the same key.
    QSettings remembered;
    KeepSettings(remembered, *State);
    remembered.setValue(QStringLiteral("window/geometry"), saveGeometry());
    // Closing the main window ends the program, also while other windows are shown.
    QCoreApplication::quit();
}

} // namespace pelkin
