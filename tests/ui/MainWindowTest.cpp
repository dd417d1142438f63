/*
 * Drives the real main window and the windows it owns through clicks, keys, drops and closes, then
 * checks their captions, the shared program state and the files written. Questions and file
 * dialogs go to scripted ports, which hand out the answers a test has queued and record what was
 * asked, while modal windows are answered by handlers armed before they open. A fresh window on
 * cleared settings is made before each test and destroyed after it. The tests that read the sample
 * go through the start dialog and then let the event loop run until the run's file index or
 * reading flag shows that it ended, paused or stopped. Tests that act in the middle of a reading
 * step use a polling timer tied to the main window.
 */
#include "TestSuites.h"

#include "ModalAnswers.h"
#include "ScriptedUiPorts.h"
#include "core/AtomicFile.h"
#include "core/CodePage.h"
#include "document/PostOcrCorrection.h"
#include "document/SaveAs.h"
#include "extraction/InputSparingDialogs.h"
#include "extraction/Recovery.h"
#include "matrix/MatrixFile.h"
#include "ui/AboutBox.h"
#include "ui/CorrectionDialog.h"
#include "ui/LearningDialog.h"
#include "ui/MainWindow.h"
#include "ui/MatrixEditor.h"
#include "ui/OcrSetupDialog.h"
#include "ui/OutputFormatDialog.h"
#include "ui/ProgressionWindow.h"
#include "ui/StartDialog.h"
#include "ui/SubtitlesWindow.h"
#include "ui/TextColorWindow.h"
#include "ui/TimeCorrectionDialog.h"

#include <QAbstractButton>
#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFileInfo>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QMimeData>
#include <QProgressBar>
#include <QPushButton>
#include <QScreen>
#include <QSet>
#include <QSettings>
#include <QStandardPaths>
#include <QStatusBar>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QUrl>
#include <QWindow>

#include <fstream>
#include <functional>
#include <sstream>

namespace pelkin {

namespace {

// The VOB that the extraction tests read. They count on its 18 subpictures and on an IFO beside it
// that names streams 0x20 and 0x21, so another sample here means new expected numbers in several
// tests.
const std::filesystem::path SampleVob = std::filesystem::path(PELKIN_SAMPLES) / "title1/VIDEO_TS/VTS_01_1.VOB";

} // namespace

// Qt Test runs each private slot as a test of its own, with init() before it and cleanup() after
// it. The helpers stand under plain "private", not among the slots, so that they aren't run as
// tests. Since the class with Q_OBJECT is declared in a .cpp file, the .moc file must be included
// at the end.
class MainWindowTest : public QObject {
    Q_OBJECT
private slots:
    // The order matters: the window reads the remembered settings while it is built, so they are
    // cleared first, and it is given the ports, so they must exist before it.
    void init()
    {
        QSettings().clear(); // Each test starts as a first run of the program.
        ports = std::make_unique<ScriptedUiPorts>();
        mainWindow = std::make_unique<MainWindow>(ports->Ports());
    }

    void cleanup()
    {
        // The reverse of init(): the window goes first because it was built on the ports. Its end
        // also cancels a poll that WhileReading() has pending. cleanup() runs after a failed test
        // too, so a test may return at any check.
        mainWindow.reset();
        ports.reset();
    }

    void StartsWithEveryWindowCreatedAndOnlyItselfShown()
    {
        QCOMPARE(mainWindow->windowTitle(), QStringLiteral("Pelkin 0.7b"));
        const QSize screen = mainWindow->screen()->geometry().size();
        // The designed 743 x 687, wider where the top bar needs it to stand in one row.
        QCOMPARE(mainWindow->height(), std::min(687, screen.height()));
        // The height is fixed but the width has only a lower bound, since the top bar may need
        // more. Both are capped by the screen: one 640 pixels wide asks for at least 640, not 743.
        QVERIFY(mainWindow->width() >= std::min(743, screen.width()));
        const QStringList captions {QStringLiteral("New Character(s)"), QStringLiteral("Subtitles - New File -"),
            QStringLiteral("OCR Advanced Setup"), QStringLiteral("View/Edit Character Matrix"),
            QStringLiteral("What To Do ?"), QStringLiteral("Font color selection"),
            QStringLiteral("Post OCR Correction"), QStringLiteral("Progression Controller"),
            QStringLiteral("About Pelkin"), QStringLiteral("Output Format"), QStringLiteral("Time correction")};
        // Goes in step with the captions above: the loop uses one index for both lists, so a
        // window added here needs its caption at the same place there.
        const QList<QWidget*> windows {mainWindow->Learning, mainWindow->Subtitles, mainWindow->OcrSetup,
            mainWindow->Editor, mainWindow->Start, mainWindow->TextColor, mainWindow->Correction,
            mainWindow->Progression, mainWindow->About, mainWindow->OutputFormat, mainWindow->TimeCorrection};
        for (qsizetype i = 0; i < windows.size(); ++i) {
            QCOMPARE(windows[i]->windowTitle(), captions[i]);
            QVERIFY(!windows[i]->isVisible());
        }
        QVERIFY(!mainWindow->MenuOutput->isVisible());
        // The caption also tells the state of the run: it reads "&Pause" while there is nothing to
        // continue, and "&Continue >" once a run is paused. Other tests compare it for that
        // reason.
        QCOMPARE(mainWindow->ButtonPause->text(), QStringLiteral("&Pause \x7F"));
        QVERIFY(!mainWindow->ButtonPause->isEnabled());
        QCOMPARE(mainWindow->LabelVobFile->text(), QStringLiteral("None"));
        QCOMPARE(mainWindow->Start->ComboBoxLanguage->count(), 32);
        // An item's index gives its stream: index 10 is 0x20 + 10 = 0x2A, and the number in
        // brackets counts from 1, hence 11. The 32 items thus cover 0x20 to 0x3F.
        QCOMPARE(mainWindow->Start->ComboBoxLanguage->itemText(10), QStringLiteral("0x 2A  (11)"));
        QCOMPARE(mainWindow->Progression->minimumSize(), mainWindow->Progression->maximumSize()); // A fixed size.
    }

    // Alt+O as X11 sends it opens "&Options": the hidden "&Output" menu takes no mnemonic.
    void AltOOpensTheOptionsMenu()
    {
        mainWindow->show();
        // Qt matches mnemonics and shortcuts against the active window, so the key is sent only
        // after the window has become active.
        QApplication::setActiveWindow(mainWindow.get());
        QVERIFY(QTest::qWaitForWindowActive(mainWindow.get()));
        QTest::sendKeyEvent(QTest::Click, mainWindow.get(), Qt::Key_O, QStringLiteral("o"), Qt::AltModifier);
        QTRY_VERIFY(QApplication::activePopupWidget() != nullptr);
        auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        // The cast gives null when the popup is something other than a menu; the check stops the
        // test before the title is read through it.
        QVERIFY(menu != nullptr);
        QCOMPARE(menu->title(), QStringLiteral("&Options"));
        menu->close();
    }

    // Its designed size is the least; with a larger font it grows to hold every caption.
    void ProgressionControllerFitsItsCaptionsInALargeFont()
    {
        QVERIFY(mainWindow->Progression->width() >= 247 && mainWindow->Progression->height() >= 67);
        const QFont normal = QApplication::font();
        QFont large = normal;
        large.setPointSizeF(normal.pointSizeF() * 1.6);
        // Set before the window is built, so that its layout is made with the large font: a normal
        // font of 10 points gives one of 16 here.
        QApplication::setFont(large);
        MainWindow largeWindow(ports->Ports());
        // Put back before the first check, because a failing check returns from the test at once
        // and would leave the large font to the tests that follow.
        QApplication::setFont(normal);
        ProgressionWindow* controller = largeWindow.Progression;
        controller->show();
        for (const QPushButton* button : controller->findChildren<QPushButton*>())
            QVERIFY2(button->width() >= button->sizeHint().width(), qPrintable(button->text()));
    }

    // On a 640 x 480 screen every control is inside the window: the times and counts go under the run's controls.
    void FitsASmallScreen()
    {
        mainWindow->show();
        // mapTo() gives the place in the main window's own coordinates, whatever parents lie
        // between, so controls from different containers can be compared. Dividing by 10 compares
        // bands of ten pixels: 42 and 47 both give 4 and count as one row.
        const int wide = mainWindow->ButtonShowSubtitleText->mapTo(mainWindow.get(), QPoint()).y();
        QCOMPARE(mainWindow->LabelChapters->mapTo(mainWindow.get(), QPoint()).y() / 10, wide / 10); // One row.
        mainWindow->resize(640, 440);
        // A window manager may apply the new size later, so the test waits for it before it looks
        // at the layout. The row's place was measured before the resize and serves as the
        // reference for the second row.
        QTRY_COMPARE(mainWindow->width(), 640);
        QTRY_VERIFY(mainWindow->LabelChapters->mapTo(mainWindow.get(), QPoint()).y() > wide + 10); // Two rows.
        const QList<QWidget*> controls {mainWindow->ButtonShowSubtitleText, mainWindow->ButtonPause,
            mainWindow->LabelPos, mainWindow->LabelFPS, mainWindow->LabelChapters, mainWindow->CheckBoxShowSubPict};
        for (const QWidget* control : controls) {
            // The whole rectangle of the control must lie inside the window: one that is cut off
            // at an edge fails just as one outside does, and the message names it.
            const QRect place(control->mapTo(mainWindow.get(), QPoint()), control->size());
            QVERIFY2(mainWindow->rect().contains(place), qPrintable(control->objectName()));
        }
    }

    // The platform's standard keys, sent as X11 sends them: Ctrl+O, F1, Ctrl+S (also from the main window), Ctrl+Q.
    void StandardKeysOpenAboutSaveAndQuit()
    {
        mainWindow->show();
        QApplication::setActiveWindow(mainWindow.get());
        QVERIFY(QTest::qWaitForWindowActive(mainWindow.get()));
        // The text is the control character that belongs to the key: the letter's place in the
        // alphabet, so O, the 15th, gives 0x0F, S, the 19th, gives 0x13 and Q, the 17th, gives
        // 0x11.
        const auto press = [this](Qt::Key key, const char* text, Qt::KeyboardModifiers modifiers) {
            QTest::sendKeyEvent(QTest::Click, mainWindow.get(), key, QString::fromLatin1(text), modifiers);
        };
        ModalAnswers answers;
        // Armed before the first key, so that each window finds its handler when it opens. The
        // handlers are listed in the order of the keys below: Ctrl+O, then F1.
        answers.Window(QStringLiteral("What To Do ?"), [](QWidget* window) { static_cast<QDialog*>(window)->reject(); })
            .Window(QStringLiteral("About Pelkin"), [](QWidget* window) { static_cast<QDialog*>(window)->reject(); })
            .Start();
        press(Qt::Key_O, "\x0f", Qt::ControlModifier);
        // The focus comes back to the main window, so that the next key reaches it.
        QTRY_COMPARE(QApplication::activeWindow(), mainWindow.get());
        press(Qt::Key_F1, "", Qt::NoModifier);
        QTRY_COMPARE(QApplication::activeWindow(), mainWindow.get());
        QVERIFY2(answers.Done(), qPrintable(answers.Unexpected().join(QLatin1Char('|'))));

        // One unsaved subtitle serves both keys that follow: it is there to be saved, and it is
        // what quitting asks about.
        mainWindow->State->Document.AppendSubtitle({"Hello"}, true, ZeroTimeCode, ZeroTimeCode);
        press(Qt::Key_S, "\x13", Qt::ControlModifier);
        QCOMPARE(ports->Dialogs.Saved.size(), std::size_t {1}); // Cancelled by the script.
        // The save was cancelled, so the text is still unsaved and Ctrl+Q has to ask. The answer
        // No must leave the window open.
        ports->Messages.Answers = {MessageAnswer::No};
        press(Qt::Key_Q, "\x11", Qt::ControlModifier);
        QCOMPARE(ports->Messages.Texts(), std::vector<std::string> {"Text not Saved !\rDo you really want to quit ?"});
        QVERIFY(mainWindow->isVisible());
    }

    // The next run of the program starts with the folders, the output options, the OCR settings and the window's
    // place of the last one; "Reload Default Values" still gives the defaults.
    void RemembersWhatTheLastRunOfTheProgramLeft()
    {
        // The values below are chosen to differ from those of a first run, so that a setting which
        // is not carried over shows. The sensibility, for example, is 700 here and 980 by default.
        PelkinState& state = *mainWindow->State;
        state.MatrixFolder.Folder = "/films/matrices";
        state.ExportFolder = "/films/dvd";
        state.Document.SaveFolder = "/films/text";
        state.Document.OpenFolder = "/films/old";
        state.Document.OutputFormat = SubtitleFormat::SubViewer;
        // The title is held with one byte a character: 0xE9 is an e with an acute accent in
        // Windows-1252, and alone it is not valid UTF-8. A store that took the bytes for UTF-8
        // would change it and fail the comparison of the options.
        state.Document.Options.Title = "Caf\xE9";
        state.Document.Options.Delay = 12;
        state.Document.Options.TwoLineMax = false;
        state.Document.Options.Encoding = TextEncoding::Utf8;
        state.Settings.Sensibility = 700;
        state.Settings.MinSpaceWidth = -3;
        state.Settings.AutoSpaceWidth = false;
        // Another name for the same state, not a copy. It can still be read after close(), because
        // closing only hides the window and the fixture goes on owning it.
        const PelkinState& left = state;
        mainWindow->show();
        mainWindow->setGeometry(40, 50, 700, 500);
        // No text or matrix is unsaved, so closing asks nothing. The first window still exists
        // when the next one is built, so what the next one finds must have been stored by now and
        // cannot come from the first one's destructor.
        QVERIFY(mainWindow->close());

        MainWindow next(ports->Ports());
        const PelkinState& started = *next.State;
        QCOMPARE(started.MatrixFolder.Folder, left.MatrixFolder.Folder);
        QCOMPARE(started.ExportFolder, left.ExportFolder);
        QCOMPARE(started.Document.SaveFolder, left.Document.SaveFolder);
        QCOMPARE(started.Document.OpenFolder, left.Document.OpenFolder);
        QVERIFY(started.Document.OutputFormat == SubtitleFormat::SubViewer);
        QVERIFY(started.Document.Options == left.Document.Options);
        QVERIFY(started.Settings == left.Settings);
        QCOMPARE(next.size(), QSize(700, 500));
        QCOMPARE(next.OcrSetup->Word_uSensibility->text(), QStringLiteral("700"));
        // The remembered 700 is what the window starts with, while the button goes back to the
        // built-in 980, so remembering a value must not replace the default itself.
        next.OcrSetup->ButtonReloadDefaults->click();
        QCOMPARE(next.OcrSetup->Word_uSensibility->text(), QStringLiteral("980"));
    }

    // The settings file is read as untrusted: what is out of range or of the wrong kind leaves the defaults.
    void ABrokenSettingsFileLeavesTheDefaults()
    {
        {
            // Held in a block of its own so that it is destroyed, and its values written out,
            // before the next window reads them. Numbers that are too large or negative stand
            // beside words where a number or a yes/no belongs, and bytes that are no window
            // geometry.
            QSettings broken;
            broken.setValue(QStringLiteral("ocr/Sensibility"), 5000);
            broken.setValue(QStringLiteral("ocr/LineMinHeight"), QStringLiteral("eight"));
            broken.setValue(QStringLiteral("ocr/AutoSpaceWidth"), QStringLiteral("perhaps"));
            broken.setValue(QStringLiteral("output/format"), 9);
            broken.setValue(QStringLiteral("output/encoding"), -1);
            broken.setValue(QStringLiteral("output/delay"), 70000);
            broken.setValue(QStringLiteral("window/geometry"), QByteArray("not a geometry"));
        }
        MainWindow next(ports->Ports());
        QVERIFY(next.State->Settings == OcrSettings {});
        QVERIFY(next.State->Document.OutputFormat == SubtitleFormat::Pelkin);
        QVERIFY(next.State->Document.Options == OutputOptions {});
        // No folder was stored, neither by init() nor above, so this one has the value of a first
        // run, the user's home.
        QCOMPARE(next.State->ExportFolder, std::filesystem::path(QDir::homePath().toStdString()));
    }

    // VOB files on the main window open the start dialog with them checked; a .plk on the Subtitles window opens it,
    // a .sum on the matrix editor opens it; each window refuses what is not its kind of file.
    void DroppedFilesOpenWhereTheyBelong()
    {
        const std::filesystem::path data(PELKIN_TEST_DATA);
        // The refusals come first, while no file has been opened yet. Drop() gives false as soon
        // as the window does not accept the entering drag.
        QVERIFY(!Drop(mainWindow.get(), {data / "document/three-subtitles.plk"}));
        QVERIFY(!Drop(mainWindow->Subtitles, {SampleVob}));
        QVERIFY(!Drop(mainWindow->Editor, {data / "document/three-subtitles.plk"}));

        // Filled in by the handler and checked after it, since a failing check inside a lambda
        // returns from the lambda and not from the test.
        bool checked = false;
        ModalAnswers answers;
        answers
            .Window(QStringLiteral("What To Do ?"),
                [&](QWidget*) {
                    // The count is tested first: in an empty list item(0) is null and must not be
                    // asked for its check state.
                    checked = mainWindow->Start->CheckListBoxVob->count() == 1
                        && mainWindow->Start->CheckListBoxVob->item(0)->checkState() == Qt::Checked;
                    mainWindow->Start->reject();
                })
            .Start();
        QVERIFY(Drop(mainWindow.get(), {SampleVob}));
        // An accepted drop says only that the window took the files. What it opens may follow from
        // the event loop, so the results here and below are waited for.
        QTRY_VERIFY(answers.Done());
        QVERIFY(checked);

        QVERIFY(Drop(mainWindow->Subtitles, {data / "document/three-subtitles.plk"}));
        QTRY_COMPARE(mainWindow->State->Document.List.Count(), std::size_t {3});
        QVERIFY(Drop(mainWindow->Editor, {data / "matrix/two-chars.sum"}));
        QTRY_COMPARE(mainWindow->State->Matrix.FileName, data / "matrix/two-chars.sum");
        QCOMPARE(mainWindow->State->Matrix.Count, 2);
    }

    void ShowSubtitlesButtonTogglesTheSubtitlesWindowUnderTheMainWindow()
    {
        mainWindow->show();
        mainWindow->ButtonShowSubtitleText->click();
        QVERIFY(mainWindow->Subtitles->isVisible());
        // Frame geometry includes the borders and the title bar, so it is the outer edges of the
        // two windows that line up, at the bottom and at the left.
        QCOMPARE(mainWindow->Subtitles->frameGeometry().bottom(), mainWindow->frameGeometry().bottom());
        QCOMPARE(mainWindow->Subtitles->frameGeometry().left(), mainWindow->frameGeometry().left());
        // A tool window of the main window, which the window manager keeps above it when a dialog raises it (a
        // plain window with a parent gets no such hint on X11).
        QCOMPARE(mainWindow->Subtitles->windowType(), Qt::Tool);
        // windowHandle() is null for a widget that has no native window yet, so this can be asked
        // only after both windows have been shown.
        QCOMPARE(mainWindow->Subtitles->windowHandle()->transientParent(), mainWindow->windowHandle());
        mainWindow->ButtonShowSubtitleText->click();
        QVERIFY(!mainWindow->Subtitles->isVisible());
    }

    void QuitWithAnUnsavedMatrixAnsweredCancelKeepsTheProgramWithoutTheTextQuestion()
    {
        mainWindow->show();
        mainWindow->State->Matrix.Modified = true;
        // Both the matrix and the text are unsaved, so there are two questions to ask. Cancel on
        // the first must end the close, and the comparison with a list of exactly one text proves
        // that the second was not asked.
        mainWindow->State->Document.AppendSubtitle({"Hello"}, true, ZeroTimeCode, ZeroTimeCode);
        ports->Messages.Answers = {MessageAnswer::Cancel};
        QVERIFY(!mainWindow->close());
        QVERIFY(mainWindow->isVisible());
        QCOMPARE(ports->Messages.Texts(),
            std::vector<std::string> {"Character Matrix  have been modified.\rDo you want to save it ?"});
    }

    // "Save as" of the Subtitles window chooses the VOB file of the run by mistake: refused, and asked again.
    void SaveAsNeverWritesOverAVobFileOfTheRun()
    {
        const QTemporaryDir folder;
        const std::filesystem::path vob = std::filesystem::path(folder.path().toStdString()) / "VTS_01_1.VOB";
        const std::filesystem::path out = vob.parent_path() / "film.plk";
        // The stream is a temporary that closes at the end of the statement, so the bytes are in
        // the file before the program can touch it.
        std::ofstream(vob) << "the film";
        // The list of the run's files is what protects this one; no run has to be started for the
        // refusal.
        mainWindow->State->Run.Files = {vob};
        mainWindow->State->Document.AppendSubtitle({"Hello"}, true, ZeroTimeCode, ZeroTimeCode);
        // Two answers for one "Save as": the VOB file, which is refused with a message, and then
        // the name given when the dialog asks again.
        ports->Dialogs.Answers = {vob, out};
        mainWindow->Subtitles->ActionSaveAs->trigger();
        QCOMPARE(ports->Messages.Texts(), std::vector<std::string> {FileBeingReadText(vob)});
        QVERIFY(std::filesystem::exists(out));
        // That the file still exists would prove nothing, since writing over it leaves a file too,
        // so its content is read back.
        std::ifstream film(vob);
        QCOMPARE(std::string(std::istreambuf_iterator<char>(film), {}), std::string("the film"));
    }

    // Ended by the system with a taught matrix and subtitles not saved: the next start offers them back.
    void UnsavedWorkKeptWhenEndedComesBackAtTheNextStart()
    {
        // Test mode makes QStandardPaths give locations kept apart from the user's own, so the
        // work stored here does not mix with work that the real program has kept.
        QStandardPaths::setTestModeEnabled(true);
        mainWindow->State->Matrix = ReadMatrixFile(std::filesystem::path(PELKIN_SAMPLES) / "title1/title1-en.sum");
        mainWindow->State->Matrix.Modified = true;
        mainWindow->State->Document.AppendSubtitle({"Hello"}, true, ZeroTimeCode, ZeroTimeCode);
        // Called directly, in place of an end by the system. The fixture's window stays alive with
        // its own state, so the next window can have the work only from what was stored.
        mainWindow->KeepUnsavedWork();
        const int taught = mainWindow->State->Matrix.Count;

        auto next = std::make_unique<MainWindow>(ports->Ports());
        ports->Messages.Answers = {MessageAnswer::Yes};
        next->OfferKeptWork();
        QCOMPARE(ports->Messages.Texts(), std::vector<std::string> {RecoveryQuestionText});
        QCOMPARE(next->State->Matrix.Count, taught);
        // Work that was brought back counts as unsaved, for the matrix and for the text, so that
        // quitting asks about both again.
        QVERIFY(next->State->Matrix.Modified);
        QCOMPARE(next->State->Document.List.Count(), std::size_t {1});
        QVERIFY(next->State->Document.TextNotSaved);
        next->OfferKeptWork(); // Offered once.
        QCOMPARE(ports->Messages.Texts().size(), std::size_t {1});
        // Destroyed while test mode is still on, so that to its end the window gets the test
        // locations for whatever paths it asks for.
        next.reset();
        QStandardPaths::setTestModeEnabled(false);
    }

    void QuitWithUnsavedTextAnsweredNoShowsTheSubtitlesWindow()
    {
        mainWindow->show();
        mainWindow->State->Document.AppendSubtitle({"Hello"}, true, ZeroTimeCode, ZeroTimeCode);
        // One answer for each of the two closes: No refuses the first and brings up the Subtitles
        // window, Yes lets the second through. The final count of two shows that each close asked
        // once.
        ports->Messages.Answers = {MessageAnswer::No, MessageAnswer::Yes};
        QVERIFY(!mainWindow->close());
        QVERIFY(mainWindow->isVisible());
        QVERIFY(mainWindow->Subtitles->isVisible());
        QCOMPARE(ports->Messages.Texts(), std::vector<std::string> {"Text not Saved !\rDo you really want to quit ?"});
        QVERIFY(mainWindow->close());
        QCOMPARE(ports->Messages.Asked.size(), 2u);
    }

    void SubtitlesListFollowsTheDocumentAndSelectsTheLastRow()
    {
        mainWindow->Subtitles->show();
        for (int i = 0; i < 15000; ++i)
            mainWindow->State->Document.AppendSubtitle({"Line " + std::to_string(i)}, true, ZeroTimeCode, ZeroTimeCode);
        QAbstractItemModel* rows = mainWindow->Subtitles->ListBoxSubtitle->model();
        QCOMPARE(static_cast<std::size_t>(rows->rowCount()), mainWindow->State->Document.TextLines().size());
        // The text of the last subtitle stands in the row before the last, since one more row
        // follows it. The selection goes to that very last row.
        QCOMPARE(rows->index(rows->rowCount() - 2, 0).data().toString(), QStringLiteral("Line 14999"));
        // Waited for, because the selection may follow the appended rows later, from the event
        // loop. The label beside it counts subtitles and not rows, hence 15000.
        QTRY_COMPARE(mainWindow->Subtitles->ListBoxSubtitle->currentIndex().row(), rows->rowCount() - 1);
        QCOMPARE(mainWindow->Subtitles->LabelNbSubTitle->text(), QStringLiteral("15000"));
        mainWindow->State->Document.RemoveLastSubtitleBlock();
        QCOMPARE(static_cast<std::size_t>(rows->rowCount()), mainWindow->State->Document.TextLines().size());
        ports->Messages.Answers = {MessageAnswer::Yes};
        // Clearing asks through the ports it is given, so the answer Yes has to be queued before
        // the call; afterwards the list must show no row at all.
        mainWindow->State->Document.Clear(ports->Messages);
        QCOMPARE(rows->rowCount(), 0);
    }

    void OpenDirListsTheFolderAndStartWantsACheckedFile()
    {
        StartDialog* startDialog = mainWindow->Start;
        // The button opens a folder, but the dialog is answered with a file in it; the list then
        // shows the VOB file of that folder.
        ports->Dialogs.Answers = {SampleVob};
        ClickButton(startDialog, QStringLiteral("Open &Dir"));
        QCOMPARE(startDialog->CheckListBoxVob->count(), 1);
        QCOMPARE(startDialog->CheckListBoxVob->item(0)->text(), QStringLiteral("VTS_01_1.VOB  2770"));
        QCOMPARE(startDialog->PathList, std::vector<std::filesystem::path> {SampleVob});
        QCOMPARE(
            ports->Dialogs.Asked.at(0).Filter, std::string("VOB (*.vob)|*.vob|VobSub (*.idx)|*.idx|All (*.*)|*.*"));
        // The first dialog after the start opens in the user's home, not in the folder of the program.
        QCOMPARE(ports->Dialogs.Asked.at(0).StartFolder, std::filesystem::path(QDir::homePath().toStdString()));
        // The title's IFO names the two streams; the others keep their plain items.
        QCOMPARE(startDialog->ComboBoxLanguage->itemText(0), QStringLiteral("0x20 en English"));
        QCOMPARE(startDialog->ComboBoxLanguage->itemText(1), QStringLiteral("0x21 fr French"));
        QCOMPARE(startDialog->ComboBoxLanguage->itemText(2), QStringLiteral("0x 22  (3)"));
        QCOMPARE(startDialog->ComboBoxLanguage->toolTip(), QString());

        // open() shows the dialog and returns at once, so that the test can go on to click in it.
        // The file is listed but not checked yet, which is what the first Start is refused for.
        startDialog->open();
        startDialog->CheckBoxForcedOnly->setChecked(true); // Taken at Start, whatever Start then does.
        startDialog->ButtonStart->click();
        QCOMPARE(ports->Messages.Texts(), std::vector<std::string> {"No VOB selected !!"});
        QVERIFY(startDialog->isVisible());
        QVERIFY(mainWindow->State->ForcedOnly);
        startDialog->CheckBoxForcedOnly->setChecked(false);

        // With subtitles in the list, OCR asks first; Cancel starts nothing.
        mainWindow->State->Document.AppendSubtitle({"Hello"}, true, ZeroTimeCode, ZeroTimeCode);
        startDialog->CheckListBoxVob->item(0)->setCheckState(Qt::Checked);
        ports->Messages.Answers = {MessageAnswer::Cancel};
        startDialog->ButtonStart->click();
        // The message about the missing VOB is still in the record, so only the last question is
        // compared.
        QCOMPARE(ports->Messages.Asked.back().Text,
            std::string("Subtitles text file isn't empty.\rAdd new subtitles at the end of file ?"));
        QVERIFY(startDialog->isVisible());
        startDialog->reject();
    }

    // The whole way of a user: the folder and the matrix chosen in the start dialog, the text colour confirmed
    // once, every subtitle recognised into the Subtitles window, and the text saved.
    void RecognisingRunFromTheStartDialogGivesTheSubtitlesOfTheSample()
    {
        const std::filesystem::path matrix = std::filesystem::path(PELKIN_SAMPLES) / "title1/title1-en.sum";
        QTemporaryDir out;
        const std::filesystem::path saved = out.filePath(QStringLiteral("title1.plk")).toStdString();
        // The sample's font needs wider spaces and closer lines than the defaults, as the OCR Advanced Setup sets.
        mainWindow->State->Settings.MinSpaceWidth = 11;
        mainWindow->State->Settings.MinInterLine = 2;
        mainWindow->show();
        StartDialog* startDialog = mainWindow->Start;
        // Used up in this order: the folder, the matrix file, and at the very end the name for
        // "Save as". A further file dialog in between would take the wrong answer.
        ports->Dialogs.Answers = {SampleVob, matrix, saved};
        ClickButton(startDialog, QStringLiteral("Open &Dir"));
        ClickButton(startDialog, QStringLiteral("- - -"));
        QCOMPARE(startDialog->EditCharMatrixFile->text(), QStringLiteral("title1-en.sum"));
        startDialog->CheckListBoxVob->item(0)->setCheckState(Qt::Checked);
        startDialog->open();
        ModalAnswers answers;
        answers
            .Window(QStringLiteral("Font color selection"),
                [](QWidget* window) { static_cast<TextColorWindow*>(window)->ButtonOk->click(); })
            .Start();
        startDialog->ButtonStart->click();
        QVERIFY(mainWindow->Subtitles->isVisible());
        // The index counts from 1 and moves on when a file has been read, so with one file 2 means
        // that the run is over. The wait has a long limit because the whole sample is read and
        // recognised.
        QTRY_COMPARE_WITH_TIMEOUT(mainWindow->State->Run.FileIndex, 2, 30000);
        QVERIFY2(answers.Done(), qPrintable(answers.Unexpected().join(QLatin1Char('|'))));
        // The end is told on the status line, with no box in the way.
        QTRY_VERIFY(mainWindow->statusBar()->currentMessage().startsWith(QStringLiteral(
            "Run ended: 18 subpictures read, 18 subtitles found, 0 unknown glyphs given no text, time taken 00:0")));

        // The font's double quotes are recognised as two single ones, which the spelling correction joins.
        CorrectThis(mainWindow->State->Document, PostOcrCorrectionSettings {});
        // The expected text is compared after the correction above, since the raw result still has
        // two single quotes where the film has a double one.
        const std::vector<TruthLine> truth = ReadTruth(std::filesystem::path(PELKIN_SAMPLES) / "title1/truth-en.tsv");
        const SubtitleList& list = mainWindow->State->Document.List;
        QCOMPARE(list.Count(), truth.size());
        // Entries of the list count from 1 and the truth from 0, hence i - 1. The counts are
        // compared first, so the index stays inside both.
        for (std::size_t i = 1; i <= list.Count(); ++i) {
            QCOMPARE(list.Entry(i).Lines, truth[i - 1].Lines);
            QCOMPARE(TimeCodeToMs(list.Entry(i).Start), truth[i - 1].StartMs);
        }
        QCOMPARE(static_cast<std::size_t>(mainWindow->Subtitles->ListBoxSubtitle->model()->rowCount()),
            mainWindow->State->Document.TextLines().size());

        // Looks through the first menu for the action by its caption, and so takes the way of a
        // user. The third queued answer names the file.
        for (QAction* action : mainWindow->Subtitles->menuBar()->actions().at(0)->menu()->actions())
            if (action->text() == QStringLiteral("&Save as"))
                action->trigger();
        QVERIFY(!mainWindow->State->Document.TextNotSaved);
        // Compared with the bytes that the document gives for a file now, so both the content and
        // the format of the saved text are checked.
        QCOMPARE(ReadWholeFile(saved, 1 << 20), DocumentFileBytes(mainWindow->State->Document));
        QVERIFY(mainWindow->Subtitles->windowTitle().contains(QStringLiteral("title1")));
    }

    // A show run stands on each subpicture: Next goes on, a save keeps the window up, No Stop lets the rest go.
    void ProgressionControllerHoldsAShowRunOnEachSubpicture()
    {
        QTemporaryDir out;
        const std::filesystem::path prefix = out.filePath(QStringLiteral("pick")).toStdString();
        mainWindow->show();
        ports->Dialogs.Answers = {SampleVob, prefix};
        ClickButton(mainWindow->Start, QStringLiteral("Open &Dir"));
        mainWindow->Start->CheckListBoxVob->item(0)->setCheckState(Qt::Checked);
        // The group's ids lie one below the values of RunAction, as StartOnSample() shows, so id 3
        // is the action with the value 4.
        mainWindow->Start->RadioGroupAction->button(3)->setChecked(true);
        mainWindow->Start->open();
        bool focusOnNext = false;
        bool openAfterEscape = false;
        ModalAnswers answers;
        const QString controller = QStringLiteral("Progression Controller");
        // The three handlers answer the same window in turn: Next on the first subpicture, a save
        // on the second, and No Stop after that save. If the run stopped again later, the window
        // would find no handler left.
        answers
            .Window(controller,
                [&](QWidget*) {
                    // The window gets its focus once it is active, which may come a moment after it shows.
                    focusOnNext
                        = QTest::qWaitFor([&] { return mainWindow->Progression->ButtonNext->hasFocus(); }, 2000);
                    // Escape is none of its buttons: the run stays on this subpicture.
                    QTest::sendKeyEvent(
                        QTest::Click, mainWindow->Progression, Qt::Key_Escape, QStringLiteral("\x1b"), Qt::NoModifier);
                    openAfterEscape = mainWindow->Progression->isVisible();
                    mainWindow->Progression->ButtonNext->click();
                })
            .Window(controller, [&](QWidget*) { mainWindow->Progression->ButtonSaveAsBmp->click(); })
            .Window(controller, [&](QWidget*) { mainWindow->Progression->ButtonNoStop->click(); })
            .Start();
        mainWindow->Start->ButtonStart->click();
        QTRY_COMPARE_WITH_TIMEOUT(mainWindow->State->Run.FileIndex, 2, 30000);
        QVERIFY2(answers.Done(), qPrintable(answers.Unexpected().join(QLatin1Char('|'))));
        QVERIFY(focusOnNext);
        QVERIFY(openAfterEscape);
        // 0xB0 is the degree sign in Windows-1252, so the title reads "N° 2". The second picture
        // is meant, since Next has left the first behind, and the file name carries the same
        // number with six digits.
        QCOMPARE(ports->Dialogs.Asked.back().Title,
            std::string("Save Subpicture N\xB0 2 as BMP, select beginning of File Name"));
        QVERIFY(QFileInfo::exists(out.filePath(QStringLiteral("pick000002.bmp"))));
        QCOMPARE(QDir(out.path()).entryList(QDir::Files).size(), 1);
        // One picture was saved, but the run went on to the end and counted all 18.
        QCOMPARE(mainWindow->State->Run.SubPicturesTotal, 18);
    }

    // The disc's colours can be chosen once the folder's IFO gives a palette; a show run then shows each picture in
    // it (the sample's is white text with a black outline), and the main window names the run's stream.
    void AShowRunInTheDiscsColoursShowsItsPicturesSoAndNamesItsStream()
    {
        StartDialog* startDialog = mainWindow->Start;
        QVERIFY(!startDialog->CheckBoxDiscColours->isEnabled());
        QCOMPARE(mainWindow->LabelStream->text(), QStringLiteral("None"));
        mainWindow->show();
        ports->Dialogs.Answers = {SampleVob};
        ClickButton(startDialog, QStringLiteral("Open &Dir"));
        QVERIFY(startDialog->CheckBoxDiscColours->isEnabled());
        startDialog->CheckBoxDiscColours->setChecked(true);
        startDialog->CheckListBoxVob->item(0)->setCheckState(Qt::Checked);
        // Index 1 is stream 0x21, the French one, and the label on the main window must name it as
        // soon as the run has started.
        startDialog->ComboBoxLanguage->setCurrentIndex(1);
        startDialog->RadioGroupAction->button(3)->setChecked(true);
        startDialog->open();
        QSet<QRgb> colours;
        ModalAnswers answers;
        answers
            .Window(QStringLiteral("Progression Controller"),
                [&](QWidget*) {
                    // Taken inside the handler, while the run stands on the picture. Each pixel
                    // goes into a set, so what is left is the list of colours used, however large
                    // the picture is.
                    const QImage shown = mainWindow->ImageSubPicture->pixmap().toImage();
                    for (int y = 0; y < shown.height(); ++y)
                        for (int x = 0; x < shown.width(); ++x)
                            colours.insert(shown.pixel(x, y));
                    mainWindow->Progression->ButtonNoStop->click();
                })
            .Start();
        startDialog->ButtonStart->click();
        QCOMPARE(mainWindow->LabelStream->text(), QStringLiteral("0x21 fr French"));
        QTRY_COMPARE_WITH_TIMEOUT(mainWindow->State->Run.FileIndex, 2, 30000);
        QVERIFY2(answers.Done(), qPrintable(answers.Unexpected().join(QLatin1Char('|'))));
        // Opaque black and opaque white and nothing else. The outer parentheses keep the comma
        // between the braces from splitting the arguments of the macro.
        QCOMPARE(colours, (QSet<QRgb> {0xFF000000, 0xFFFFFFFF}));
    }

    void PauseInTheMiddleOfAFileAndContinueSavesEveryUnitOnce()
    {
        QTemporaryDir out;
        mainWindow->show();
        StartOnSample(RunAction::SaveSup, out.filePath(QStringLiteral("sub")).toStdString());
        bool paused = false;
        WhileReading([&] {
            // The label is the sign that the run is past its first part. The flag limits this to
            // one click, because a second one on the same button would continue the run.
            if (!paused && mainWindow->LabelPos->text() == QStringLiteral("1/2 MB")) {
                paused = true;
                mainWindow->ButtonPause->click();
            }
        });
        // The click only asks for the pause, and the step that is being read has to return first.
        // Run.Reading tells when it has, so the state is looked at only then.
        QTRY_VERIFY(paused && !mainWindow->State->Run.Reading);
        QVERIFY(mainWindow->State->Run.Paused);
        QVERIFY(mainWindow->State->Run.ResumePosition > 512);
        QCOMPARE(mainWindow->State->Run.FileIndex, 1);
        QCOMPARE(mainWindow->ButtonPause->text(), QStringLiteral("&Continue >"));
        QVERIFY(mainWindow->ButtonPause->isEnabled());
        const int countedBefore = mainWindow->State->Run.SubPicturesTotal;
        // Proves that the pause came before the last subpicture; otherwise continuing would have
        // nothing left to show.
        QVERIFY(countedBefore < 18);

        mainWindow->ButtonPause->click();
        QTRY_COMPARE(mainWindow->State->Run.FileIndex, 2);
        QCOMPARE(mainWindow->State->Run.SubPicturesTotal, 18);
        QVERIFY(QFileInfo::exists(out.filePath(QStringLiteral("sub000001.sup"))));
        QVERIFY(QFileInfo::exists(out.filePath(QStringLiteral("sub000018.sup"))));
        // A unit read again after the pause would be saved under the next number, so a nineteenth
        // file would mean that one was taken twice, and a missing eighteenth that one was lost.
        QVERIFY(!QFileInfo::exists(out.filePath(QStringLiteral("sub000019.sup"))));
        QCOMPARE(mainWindow->LabelTotalNbSup->text(), QStringLiteral("18"));
        QCOMPARE(mainWindow->LabelNbSup->text(), QStringLiteral("18")); // Counted on from the pause point.
        QCOMPARE(mainWindow->ProgressBarReading->value(), 100);
        QVERIFY(!mainWindow->ButtonPause->isEnabled());
        QVERIFY(mainWindow->ActionOpenVobs->isEnabled());
    }

    // The questions come before the pause: a refused close leaves the run reading.
    void ARefusedCloseDuringAReadingStepLeavesTheRunGoing()
    {
        QTemporaryDir out;
        mainWindow->show();
        mainWindow->State->Document.AppendSubtitle({"Hello"}, true, ZeroTimeCode, ZeroTimeCode);
        StartOnSample(RunAction::SaveSup, out.filePath(QStringLiteral("sub")).toStdString());
        // Queued after the run has started, so that it is there for the close alone.
        ports->Messages.Answers = {MessageAnswer::No};
        bool closedInside = false;
        bool runningAfterClose = false;
        WhileReading([&] {
            if (closedInside)
                return;
            // Set before the close, so that the close is tried once even if the check on the next
            // line fails and leaves the lambda.
            closedInside = true;
            QVERIFY(!mainWindow->close());
            runningAfterClose = !mainWindow->State->Run.Paused && mainWindow->ButtonPause->text() == "&Pause \x7F";
        });
        // Waits until the step is over as well. What counted during the step was recorded inside
        // it, since the state may have changed by now.
        QTRY_VERIFY_WITH_TIMEOUT(closedInside && !mainWindow->State->Run.Reading, 10000);
        QVERIFY(runningAfterClose);
        QVERIFY(mainWindow->isVisible());
        QVERIFY(mainWindow->Subtitles->isVisible());
        QCOMPARE(ports->Messages.Texts(), std::vector<std::string> {"Text not Saved !\rDo you really want to quit ?"});
        QTRY_COMPARE_WITH_TIMEOUT(mainWindow->State->Run.FileIndex, 2, 10000); // Read to the end of the file.
    }

    // The close only pauses the step; the window closes from the timer once the step has returned.
    void ClosingDuringAReadingStepEndsAfterTheStep()
    {
        QTemporaryDir out;
        mainWindow->show();
        StartOnSample(RunAction::SaveSup, out.filePath(QStringLiteral("sub")).toStdString());
        bool closedInside = false;
        bool stillOpenInside = false;
        WhileReading([&] {
            if (closedInside)
                return;
            closedInside = true;
            // The result is not looked at: the close is put off, and what matters is the state
            // right after it, with the window still visible, the run paused and the step not yet
            // returned.
            mainWindow->close();
            stillOpenInside
                = mainWindow->isVisible() && mainWindow->State->Run.Paused && mainWindow->State->Run.Reading;
        });
        // Waits for the second half, when the step has returned and the window really closes. The
        // file index is still 1 then, so the rest of the file was not read first.
        QTRY_VERIFY_WITH_TIMEOUT(closedInside && !mainWindow->isVisible(), 10000);
        QVERIFY(stillOpenInside);
        QVERIFY(!mainWindow->State->Run.Reading);
        QCOMPARE(mainWindow->State->Run.FileIndex, 1); // Stopped at the pause point, not at the end.
    }

    void StartDialogProposesTheTimeReachedAndResetZeroesIt()
    {
        // 41 * 60'000 + 7'520 is 2,467,520 ms, which is 41 min 7 s 520 ms. The three fields show
        // it without leading zeros.
        mainWindow->State->Run.Clock.StartOffset = MsToTimeCode(41 * 60'000 + 7'520);
        // Cleared here so that the check below proves that opening the dialog sets it.
        mainWindow->State->Run.Clock.Reanchor = false;
        StartDialog* startDialog = mainWindow->Start;
        startDialog->open();
        QCOMPARE(startDialog->LastTimeCode->Minutes->text(), QStringLiteral("41"));
        QCOMPARE(startDialog->LastTimeCode->Seconds->text(), QStringLiteral("7"));
        QCOMPARE(startDialog->LastTimeCode->Milliseconds->text(), QStringLiteral("520"));
        QVERIFY(mainWindow->State->Run.Clock.Reanchor);
        QCOMPARE(mainWindow->State->Run.LastTimeCode, MsToTimeCode(41 * 60'000 + 7'520));
        // No run has counted chapters, so a number is put in by hand; without it the 0 after the
        // reset would prove nothing.
        mainWindow->LabelChapters->setText(QStringLiteral("3"));
        ClickButton(startDialog, QStringLiteral("&Reset"));
        QCOMPARE(startDialog->LastTimeCode->Minutes->text(), QStringLiteral("0"));
        QCOMPARE(mainWindow->State->Run.LastTimeCode, ZeroTimeCode);
        QCOMPARE(mainWindow->LabelChapters->text(), QStringLiteral("0"));
        startDialog->ComboBoxLanguage->setCurrentIndex(5);
        QCOMPARE(mainWindow->State->Run.SubStreamId, 0x25);
        startDialog->reject();
    }

    void StartDialogChoosesTheTimeLineAndKeepsItUntilTheProgramQuits()
    {
        // The stream clock has reached 5 s; the film's time line, one VOBU of a second placed at 1 min, 61 s.
        ExtractionRun& run = mainWindow->State->Run;
        run.Clock.Reanchor = false;
        run.Clock.StartOffset = MsToTimeCode(5'000);
        run.Clock.Scr = 0;
        run.Clock.Film.Anchored = true;
        // At 90 ticks a millisecond, 90 * 60'000 is 5,400,000 ticks, or one minute. The unit below
        // runs from 48'600 to 138'600, which is 90'000 ticks, or one second, so the film stands at
        // 1 min 1 s.
        run.Clock.Film.VobuTicks = 90 * 60'000;
        run.Clock.Film.Vobu = {48'600, 48'600 + 90'000, 1};
        StartDialog* startDialog = mainWindow->Start;
        startDialog->open();
        QCOMPARE(startDialog->ComboBoxClock->currentText(), QStringLiteral("Film time"));
        QCOMPARE(startDialog->LastTimeCode->Minutes->text(), QStringLiteral("1"));
        QCOMPARE(startDialog->LastTimeCode->Seconds->text(), QStringLiteral("1"));
        // Index 0 is the film's time and 1 the stream's. Changing it at once changes the run's
        // choice, the time shown and the time held as the last one, from 61 s to 5 s.
        startDialog->ComboBoxClock->setCurrentIndex(1);
        QCOMPARE(startDialog->ComboBoxClock->currentText(), QStringLiteral("Stream time"));
        QCOMPARE(run.Clock.Choice, TimeLine::Stream);
        QCOMPARE(startDialog->LastTimeCode->Minutes->text(), QStringLiteral("0"));
        QCOMPARE(startDialog->LastTimeCode->Seconds->text(), QStringLiteral("5"));
        QCOMPARE(run.LastTimeCode, MsToTimeCode(5'000));
        // The dialog is refused on purpose: the choice was taken when it was made, so it must
        // still be there when the dialog opens again.
        startDialog->reject();
        startDialog->open();
        QCOMPARE(startDialog->ComboBoxClock->currentText(), QStringLiteral("Stream time"));
        startDialog->ComboBoxClock->setCurrentIndex(0);
        QCOMPARE(run.Clock.Choice, TimeLine::Film);
        startDialog->reject();
    }

private:
    // One row of the expected subtitles. The end time in the file is left out, since only starts
    // and texts are compared.
    struct TruthLine {
        int32_t StartMs;
        std::vector<std::string> Lines;
    };

    // start_ms, end_ms and the lines joined by "|", in UTF-8: the text as the program holds it.
    static std::vector<TruthLine> ReadTruth(const std::filesystem::path& path)
    {
        // A file that cannot be opened gives an empty list, which the comparison of the counts
        // then reports.
        std::vector<TruthLine> truth;
        std::ifstream file(path);
        for (std::string row; std::getline(file, row);) {
            const std::size_t tab1 = row.find('\t');
            const std::size_t tab2 = row.find('\t', tab1 + 1);
            // For the row "1000", tab, "2500", tab, "Hello|World" this takes 1000 as the start,
            // skips 2500 and leaves the rest for the lines. A row without a number makes std::stoi
            // throw, so the file must have no blank rows.
            TruthLine line {std::stoi(row.substr(0, tab1)), {}};
            // Converted before it is split, which changes nothing for the bar, since it is the
            // same byte in both encodings. "Hello|World" then gives the two lines "Hello" and
            // "World".
            std::stringstream lines(Utf8ToWindows1252(row.substr(tab2 + 1)));
            for (std::string text; std::getline(lines, text, '|');)
                line.Lines.push_back(text);
            truth.push_back(std::move(line));
        }
        return truth;
    }

    // Opens the sample folder in the start dialog, checks its VOB file and starts a run that saves every unit.
    void StartOnSample(RunAction action, const std::filesystem::path& prefix)
    {
        // The first answer is used by "Open Dir", the second by the question for the beginning of
        // the file names once Start is clicked.
        ports->Dialogs.Answers = {SampleVob, prefix};
        ClickButton(mainWindow->Start, QStringLiteral("Open &Dir"));
        mainWindow->Start->CheckListBoxVob->item(0)->setCheckState(Qt::Checked);
        // The button's id is the action's value less one; the check of Run.Action below would
        // catch it if the two ever went apart.
        mainWindow->Start->RadioGroupAction->button(static_cast<int>(action) - 1)->setChecked(true);
        mainWindow->Start->open();
        mainWindow->Start->ButtonStart->click();
        // A failing check in this helper marks the test as failed but returns only from here, so
        // the calling test goes on.
        QVERIFY(!mainWindow->Start->isVisible());
        QCOMPARE(mainWindow->State->Run.Action, action);
        QCOMPARE(mainWindow->State->ExportPrefix, prefix);
        QVERIFY(!mainWindow->State->Run.Paused);
    }

    // Runs act each time events run inside a reading step, until the run has ended its file or stopped.
    void WhileReading(std::function<void()> act)
    {
        // Kept in a member because the function has to name itself to set the next timer. It is
        // set again whether or not a step is reading, so the polling lasts as long as the window.
        poll = [this, act] {
            if (mainWindow == nullptr)
                return;
            // A timer can fire while this is true only because the reading step itself lets events
            // run. That makes act run in the middle of the step, as a click or a close by the user
            // would.
            if (mainWindow->State->Run.Reading)
                act();
            // The window is the timer's context, so Qt drops the call when the window is
            // destroyed. That matters because act holds references to local variables of the test,
            // which are gone after it.
            QTimer::singleShot(1, mainWindow.get(), poll);
        };
        QTimer::singleShot(1, mainWindow.get(), poll);
    }

    // A drag of the files entering the window and dropped on it; whether the window took them.
    static bool Drop(QWidget* window, const std::vector<std::filesystem::path>& files)
    {
        // The events hold only a pointer to this data. It may live on the stack because
        // sendEvent() returns after the window has handled the event.
        QMimeData data;
        QList<QUrl> urls;
        for (const std::filesystem::path& file : files)
            urls << QUrl::fromLocalFile(QString::fromStdString(file.string()));
        data.setUrls(urls);
        QDragEnterEvent enter(QPoint(10, 10), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(window, &enter);
        // As in a real drag, a window that refuses the entering files gets no drop.
        if (!enter.isAccepted())
            return false;
        QDropEvent drop(QPointF(10, 10), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(window, &drop);
        return drop.isAccepted();
    }

    static void ClickButton(QWidget* window, const QString& caption)
    {
        // Searches the window's children at every depth and clicks the first button whose caption
        // matches exactly, with its ampersand. A caption that is not found fails the test but
        // returns only from this helper.
        for (QPushButton* button : window->findChildren<QPushButton*>())
            if (button->text() == caption)
                return button->click();
        QFAIL(qPrintable(QStringLiteral("no button ") + caption));
    }

    // Declared before the window, so that the window is destroyed first even where cleanup() has
    // not done it.
    std::unique_ptr<ScriptedUiPorts> ports;
    std::unique_ptr<MainWindow> mainWindow;
    std::function<void()> poll;
};

// Needs the QApplication that main() has made. The result is the number of failed tests, which
// main() adds to those of the other suites, so 0 means that the suite passed.
int RunMainWindowTest(int argc, char** argv)
{
    MainWindowTest test;
    return QTest::qExec(&test, argc, argv);
}

} // namespace pelkin

#include "MainWindowTest.moc"
