#include "TestSuites.h"

#include "ModalAnswers.h"
#include "ScriptedUiPorts.h"
#include "core/AtomicFile.h"
#include "core/CodePage.h"
#include "document/PostOcrCorrection.h"
#include "document/SaveAs.h"
#include "ui/TForm1.h"
#include "ui/TForm10.h"
#include "ui/TForm11.h"
#include "ui/TForm12.h"
#include "ui/TForm13.h"
#include "ui/TForm14.h"
#include "ui/TForm2.h"
#include "ui/TForm3.h"
#include "ui/TForm4.h"
#include "ui/TForm5.h"
#include "ui/TForm6.h"
#include "ui/TForm9.h"

#include <QAbstractButton>
#include <QButtonGroup>
#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QListWidget>
#include <QMenuBar>
#include <QProgressBar>
#include <QPushButton>
#include <QScreen>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <fstream>
#include <functional>
#include <sstream>

namespace pelkin {

namespace {

const std::filesystem::path SampleVob = std::filesystem::path(PELKIN_SAMPLES) / "title1/VIDEO_TS/VTS_01_1.VOB";

} // namespace

class MainWindowTest : public QObject {
    Q_OBJECT
private slots:
    void init()
    {
        ports = std::make_unique<ScriptedUiPorts>();
        form1 = std::make_unique<TForm1>(ports->Ports());
    }

    void cleanup()
    {
        form1.reset();
        ports.reset();
    }

    void StartsWithEveryWindowCreatedAndOnlyItselfShown()
    {
        QCOMPARE(form1->windowTitle(), QStringLiteral("Pelkin 0.7b"));
        const QSize screen = form1->screen()->geometry().size();
        QCOMPARE(form1->size(), QSize(743, 687).boundedTo(screen));
        const QStringList captions {QStringLiteral("New Character(s)"), QStringLiteral("Subtitles - New File -"),
            QStringLiteral("OCR Advanced Setup"), QStringLiteral("View/Edit Character Matrix"),
            QStringLiteral("What To Do ?"), QStringLiteral("Font color selection"),
            QStringLiteral("Post OCR Correction"), QStringLiteral("Progression Controller"),
            QStringLiteral("About Pelkin"), QStringLiteral("Output Format"), QStringLiteral("Time correction")};
        const QList<QWidget*> windows {form1->Form2, form1->Form3, form1->Form4, form1->Form5, form1->Form6,
            form1->Form9, form1->Form10, form1->Form11, form1->Form12, form1->Form13, form1->Form14};
        for (qsizetype i = 0; i < windows.size(); ++i) {
            QCOMPARE(windows[i]->windowTitle(), captions[i]);
            QVERIFY(!windows[i]->isVisible());
        }
        QVERIFY(!form1->Output1->isVisible());
        QCOMPARE(form1->ButtonPause->text(), QStringLiteral("&Pause \x7F"));
        QVERIFY(!form1->ButtonPause->isEnabled());
        QCOMPARE(form1->LabelVobFile->text(), QStringLiteral("None"));
        QCOMPARE(form1->Form6->ComboBoxLanguage->count(), 32);
        QCOMPARE(form1->Form6->ComboBoxLanguage->itemText(10), QStringLiteral("0x 2A  (11)"));
        QCOMPARE(form1->Form11->size(), QSize(247, 67));
    }

    void ShowSubtitlesButtonTogglesTheSubtitlesWindowUnderTheMainWindow()
    {
        form1->show();
        form1->ButtonShowSubtitleText->click();
        QVERIFY(form1->Form3->isVisible());
        QCOMPARE(form1->Form3->frameGeometry().bottom(), form1->frameGeometry().bottom());
        QCOMPARE(form1->Form3->frameGeometry().left(), form1->frameGeometry().left());
        form1->ButtonShowSubtitleText->click();
        QVERIFY(!form1->Form3->isVisible());
    }

    void QuitWithAnUnsavedMatrixAnsweredCancelKeepsTheProgramWithoutTheTextQuestion()
    {
        form1->show();
        form1->State->Matrix.Modified = true;
        form1->State->Document.AppendSubtitle({"Hello"}, true, ZeroTimeCode, ZeroTimeCode);
        ports->Messages.Answers = {MessageAnswer::Cancel};
        QVERIFY(!form1->close());
        QVERIFY(form1->isVisible());
        QCOMPARE(ports->Messages.Asked,
            std::vector<std::string> {"Character Matrix  have been modified.\rDo you want to save it ?"});
    }

    void QuitWithUnsavedTextAnsweredNoShowsTheSubtitlesWindow()
    {
        form1->show();
        form1->State->Document.AppendSubtitle({"Hello"}, true, ZeroTimeCode, ZeroTimeCode);
        ports->Messages.Answers = {MessageAnswer::No, MessageAnswer::Yes};
        QVERIFY(!form1->close());
        QVERIFY(form1->isVisible());
        QVERIFY(form1->Form3->isVisible());
        QCOMPARE(ports->Messages.Asked, std::vector<std::string> {"Text not Saved !\rDo you really want to quit ?"});
        QVERIFY(form1->close());
        QCOMPARE(ports->Messages.Asked.size(), 2u);
    }

    void SubtitlesListFollowsTheDocumentAndSelectsTheLastRow()
    {
        form1->Form3->show();
        for (int i = 0; i < 15000; ++i)
            form1->State->Document.AppendSubtitle({"Line " + std::to_string(i)}, true, ZeroTimeCode, ZeroTimeCode);
        QAbstractItemModel* rows = form1->Form3->ListBoxSubtitle->model();
        QCOMPARE(static_cast<std::size_t>(rows->rowCount()), form1->State->Document.TextLines().size());
        QCOMPARE(rows->index(rows->rowCount() - 2, 0).data().toString(), QStringLiteral("Line 14999"));
        QTRY_COMPARE(form1->Form3->ListBoxSubtitle->currentIndex().row(), rows->rowCount() - 1);
        QCOMPARE(form1->Form3->LabelNbSubTitle->text(), QStringLiteral("15000"));
        form1->State->Document.RemoveLastSubtitleBlock();
        QCOMPARE(static_cast<std::size_t>(rows->rowCount()), form1->State->Document.TextLines().size());
        ports->Messages.Answers = {MessageAnswer::Yes};
        form1->State->Document.Clear(ports->Messages);
        QCOMPARE(rows->rowCount(), 0);
    }

    void OpenDirListsTheFolderAndStartWantsACheckedFile()
    {
        TForm6* form6 = form1->Form6;
        ports->Dialogs.Answers = {SampleVob};
        ClickButton(form6, QStringLiteral("Open &Dir"));
        QCOMPARE(form6->CheckListBoxVob->count(), 1);
        QCOMPARE(form6->CheckListBoxVob->item(0)->text(), QStringLiteral("VTS_01_1.VOB  2770"));
        QCOMPARE(form6->PathList, std::vector<std::filesystem::path> {SampleVob});
        QCOMPARE(ports->Dialogs.Asked.at(0).Filter, std::string("VOB (*.vob)|*.vob|All (*.*)|*.*"));

        form6->open();
        form6->BitBtnStart->click();
        QCOMPARE(ports->Messages.Asked, std::vector<std::string> {"No VOB selected !!"});
        QVERIFY(form6->isVisible());

        // With subtitles in the list, OCR asks first; Cancel starts nothing.
        form1->State->Document.AppendSubtitle({"Hello"}, true, ZeroTimeCode, ZeroTimeCode);
        form6->CheckListBoxVob->item(0)->setCheckState(Qt::Checked);
        ports->Messages.Answers = {MessageAnswer::Cancel};
        form6->BitBtnStart->click();
        QCOMPARE(ports->Messages.Asked.back(),
            std::string("Subtitles text file isn't empty.\rAdd new subtitles at the end of file ?"));
        QVERIFY(form6->isVisible());
        form6->reject();
    }

    // The whole way of a user: the folder and the matrix chosen in the start dialog, the text colour confirmed
    // once, every subtitle recognised into the Subtitles window, and the text saved.
    void RecognisingRunFromTheStartDialogGivesTheSubtitlesOfTheSample()
    {
        const std::filesystem::path matrix = std::filesystem::path(PELKIN_SAMPLES) / "title1/title1-en.sum";
        QTemporaryDir out;
        const std::filesystem::path saved = out.filePath(QStringLiteral("title1.plk")).toStdString();
        // The sample's font needs wider spaces and closer lines than the defaults, as the OCR Advanced Setup sets.
        form1->State->Settings.MinSpaceWidth = 11;
        form1->State->Settings.MinInterLine = 2;
        form1->show();
        TForm6* form6 = form1->Form6;
        ports->Dialogs.Answers = {SampleVob, matrix, saved};
        ClickButton(form6, QStringLiteral("Open &Dir"));
        ClickButton(form6, QStringLiteral("- - -"));
        QCOMPARE(form6->EditCharMatrixFile->text(), QStringLiteral("title1-en.sum"));
        form6->CheckListBoxVob->item(0)->setCheckState(Qt::Checked);
        form6->open();
        ModalAnswers answers;
        answers
            .Window(QStringLiteral("Font color selection"),
                [](QWidget* window) { static_cast<TForm9*>(window)->ButtonOk->click(); })
            .Start();
        form6->BitBtnStart->click();
        QVERIFY(form1->Form3->isVisible());
        QTRY_COMPARE_WITH_TIMEOUT(form1->State->Run.FileIndex, 2, 30000);
        QVERIFY2(answers.Done(), qPrintable(answers.Unexpected().join(QLatin1Char('|'))));

        // The font's double quotes are recognised as two single ones, which the spelling correction joins.
        CorrectThis(form1->State->Document, PostOcrCorrectionSettings {});
        const std::vector<TruthLine> truth = ReadTruth(std::filesystem::path(PELKIN_SAMPLES) / "title1/truth-en.tsv");
        const SubtitleList& list = form1->State->Document.List;
        QCOMPARE(list.Count(), truth.size());
        for (std::size_t i = 1; i <= list.Count(); ++i) {
            QCOMPARE(list.Entry(i).Lines, truth[i - 1].Lines);
            QCOMPARE(TimeCodeToMs(list.Entry(i).Start), truth[i - 1].StartMs);
        }
        QCOMPARE(static_cast<std::size_t>(form1->Form3->ListBoxSubtitle->model()->rowCount()),
            form1->State->Document.TextLines().size());

        for (QAction* action : form1->Form3->menuBar()->actions().at(0)->menu()->actions())
            if (action->text() == QStringLiteral("&Save as"))
                action->trigger();
        QVERIFY(!form1->State->Document.TextNotSaved);
        QCOMPARE(ReadWholeFile(saved, 1 << 20), DocumentFileBytes(form1->State->Document));
        QVERIFY(form1->Form3->windowTitle().contains(QStringLiteral("title1")));
    }

    // A show run stands on each subpicture: Next goes on, a save keeps the window up, No Stop lets the rest go.
    void ProgressionControllerHoldsAShowRunOnEachSubpicture()
    {
        QTemporaryDir out;
        const std::filesystem::path prefix = out.filePath(QStringLiteral("pick")).toStdString();
        form1->show();
        ports->Dialogs.Answers = {SampleVob, prefix};
        ClickButton(form1->Form6, QStringLiteral("Open &Dir"));
        form1->Form6->CheckListBoxVob->item(0)->setCheckState(Qt::Checked);
        form1->Form6->RadioGroupAction->button(3)->setChecked(true);
        form1->Form6->open();
        bool focusOnNext = false;
        ModalAnswers answers;
        const QString controller = QStringLiteral("Progression Controller");
        answers
            .Window(controller,
                [&](QWidget*) {
                    focusOnNext = form1->Form11->ButtonNext->hasFocus();
                    form1->Form11->ButtonNext->click();
                })
            .Window(controller, [&](QWidget*) { form1->Form11->ButtonSaveAsBmp->click(); })
            .Window(controller, [&](QWidget*) { form1->Form11->ButtonNoStop->click(); })
            .Start();
        form1->Form6->BitBtnStart->click();
        QTRY_COMPARE_WITH_TIMEOUT(form1->State->Run.FileIndex, 2, 30000);
        QVERIFY2(answers.Done(), qPrintable(answers.Unexpected().join(QLatin1Char('|'))));
        QVERIFY(focusOnNext);
        QCOMPARE(ports->Dialogs.Asked.back().Title,
            std::string("Save Subpicture N\xB0 2 as BMP, select beginning of File Name"));
        QVERIFY(QFileInfo::exists(out.filePath(QStringLiteral("pick000002.bmp"))));
        QCOMPARE(QDir(out.path()).entryList(QDir::Files).size(), 1);
        QCOMPARE(form1->State->Run.SubPicturesTotal, 18);
    }

    void PauseInTheMiddleOfAFileAndContinueSavesEveryUnitOnce()
    {
        QTemporaryDir out;
        form1->show();
        StartOnSample(RunAction::SaveSup, out.filePath(QStringLiteral("sub")).toStdString());
        bool paused = false;
        WhileReading([&] {
            if (!paused && form1->LabelPos->text() == QStringLiteral("1/2 MB")) {
                paused = true;
                form1->ButtonPause->click();
            }
        });
        QTRY_VERIFY(paused && !form1->State->Run.Reading);
        QVERIFY(form1->State->Run.Paused);
        QVERIFY(form1->State->Run.ResumePosition > 512);
        QCOMPARE(form1->State->Run.FileIndex, 1);
        QCOMPARE(form1->ButtonPause->text(), QStringLiteral("&Continue >"));
        QVERIFY(form1->ButtonPause->isEnabled());
        const int countedBefore = form1->State->Run.SubPicturesTotal;
        QVERIFY(countedBefore < 18);

        form1->ButtonPause->click();
        QTRY_COMPARE(form1->State->Run.FileIndex, 2);
        QCOMPARE(form1->State->Run.SubPicturesTotal, 18);
        QVERIFY(QFileInfo::exists(out.filePath(QStringLiteral("sub000001.sup"))));
        QVERIFY(QFileInfo::exists(out.filePath(QStringLiteral("sub000018.sup"))));
        QVERIFY(!QFileInfo::exists(out.filePath(QStringLiteral("sub000019.sup"))));
        QCOMPARE(form1->LabelTotalNbSup->text(), QStringLiteral("18"));
        QCOMPARE(form1->LabelNbSup->text(), QStringLiteral("18")); // Counted on from the pause point.
        QCOMPARE(form1->ProgressBar1->value(), 100);
        QVERIFY(!form1->ButtonPause->isEnabled());
        QVERIFY(form1->OpenVob1->isEnabled());
    }

    // The close only pauses the step; the window closes from the timer once the step has returned.
    void ClosingDuringAReadingStepEndsAfterTheStep()
    {
        QTemporaryDir out;
        form1->show();
        StartOnSample(RunAction::SaveSup, out.filePath(QStringLiteral("sub")).toStdString());
        bool closedInside = false;
        bool stillOpenInside = false;
        WhileReading([&] {
            if (closedInside)
                return;
            closedInside = true;
            form1->close();
            stillOpenInside = form1->isVisible() && form1->State->Run.Paused && form1->State->Run.Reading;
        });
        QTRY_VERIFY_WITH_TIMEOUT(closedInside && !form1->isVisible(), 10000);
        QVERIFY(stillOpenInside);
        QVERIFY(!form1->State->Run.Reading);
        QCOMPARE(form1->State->Run.FileIndex, 1); // Stopped at the pause point, not at the end.
    }

    void StartDialogProposesTheTimeReachedAndResetZeroesIt()
    {
        form1->State->Run.Clock.StartOffset = MsToTimeCode(41 * 60'000 + 7'520);
        form1->State->Run.Clock.Reanchor = false;
        TForm6* form6 = form1->Form6;
        form6->open();
        QCOMPARE(form6->Word_uMin->text(), QStringLiteral("41"));
        QCOMPARE(form6->Word_uSec->text(), QStringLiteral("7"));
        QCOMPARE(form6->Word_uMSec->text(), QStringLiteral("520"));
        QVERIFY(form1->State->Run.Clock.Reanchor);
        QCOMPARE(form1->State->Run.LastTimeCode, MsToTimeCode(41 * 60'000 + 7'520));
        form1->LabelChapters->setText(QStringLiteral("3"));
        ClickButton(form6, QStringLiteral("&Reset"));
        QCOMPARE(form6->Word_uMin->text(), QStringLiteral("0"));
        QCOMPARE(form1->State->Run.LastTimeCode, ZeroTimeCode);
        QCOMPARE(form1->LabelChapters->text(), QStringLiteral("0"));
        form6->ComboBoxLanguage->setCurrentIndex(5);
        QCOMPARE(form1->State->Run.SubStreamId, 0x25);
        form6->reject();
    }

private:
    struct TruthLine {
        int32_t StartMs;
        std::vector<std::string> Lines;
    };

    // start_ms, end_ms and the lines joined by "|", in UTF-8: the text as the program holds it.
    static std::vector<TruthLine> ReadTruth(const std::filesystem::path& path)
    {
        std::vector<TruthLine> truth;
        std::ifstream file(path);
        for (std::string row; std::getline(file, row);) {
            const std::size_t tab1 = row.find('\t');
            const std::size_t tab2 = row.find('\t', tab1 + 1);
            TruthLine line {std::stoi(row.substr(0, tab1)), {}};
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
        ports->Dialogs.Answers = {SampleVob, prefix};
        ClickButton(form1->Form6, QStringLiteral("Open &Dir"));
        form1->Form6->CheckListBoxVob->item(0)->setCheckState(Qt::Checked);
        form1->Form6->RadioGroupAction->button(static_cast<int>(action) - 1)->setChecked(true);
        form1->Form6->open();
        form1->Form6->BitBtnStart->click();
        QVERIFY(!form1->Form6->isVisible());
        QCOMPARE(form1->State->Run.Action, action);
        QCOMPARE(form1->State->ExportPrefix, prefix);
        QVERIFY(!form1->State->Run.Paused);
    }

    // Runs act each time events run inside a reading step, until the run has ended its file or stopped.
    void WhileReading(std::function<void()> act)
    {
        poll = [this, act] {
            if (form1 == nullptr)
                return;
            if (form1->State->Run.Reading)
                act();
            QTimer::singleShot(1, form1.get(), poll);
        };
        QTimer::singleShot(1, form1.get(), poll);
    }

    static void ClickButton(QWidget* window, const QString& caption)
    {
        for (QPushButton* button : window->findChildren<QPushButton*>())
            if (button->text() == caption)
                return button->click();
        QFAIL(qPrintable(QStringLiteral("no button ") + caption));
    }

    std::unique_ptr<ScriptedUiPorts> ports;
    std::unique_ptr<TForm1> form1;
    std::function<void()> poll;
};

int RunMainWindowTest(int argc, char** argv)
{
    MainWindowTest test;
    return QTest::qExec(&test, argc, argv);
}

} // namespace pelkin

#include "MainWindowTest.moc"
