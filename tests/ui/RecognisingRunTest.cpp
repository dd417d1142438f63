#include "TestSuites.h"

#include "ScriptedUiPorts.h"
#include "matrix/MatrixFile.h"
#include "support/TempFolder.h"
#include "ui/CoreText.h"
#include "ui/LearningDialog.h"
#include "ui/MainWindow.h"
#include "ui/StartDialog.h"
#include "ui/SubtitlesWindow.h"
#include "ui/TextColorWindow.h"
#include "ui/UiTexts.h"
#include "ui/UnknownCharactersWindow.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>
#include <QTimer>

#include <deque>
#include <fstream>
#include <functional>
#include <iterator>
#include <map>

namespace pelkin {

namespace {

const std::filesystem::path SampleVob = std::filesystem::path(PELKIN_SAMPLES) / "title1/VIDEO_TS/VTS_01_1.VOB";

// Plays a user through a run: each step waits until its moment has come, then acts. A window step waits for its
// window in front, shown anew since the last answer: the learning window comes again and again. The next poll is
// armed before each action, which may block in a nested modal window.
class UserScript : public QObject {
public:
    using Action = std::function<void()>;

    UserScript& Window(QWidget* window, Action act)
    {
        window->installEventFilter(this);
        steps_.push_back({[this, window] { return QApplication::activeModalWidget() == window && shown_[window] > 0; },
            window, std::move(act)});
        return *this;
    }
    // A step that is no answer to a window, taken once ready says so.
    UserScript& When(std::function<bool()> ready, Action act)
    {
        steps_.push_back({std::move(ready), nullptr, std::move(act)});
        return *this;
    }

    void Start()
    {
        clock_.start();
        Arm();
    }
    bool Done() const { return steps_.empty(); }
    bool TimedOut() const { return timedOut_; }
    ~UserScript() { stopped_ = true; }

private:
    struct Step {
        std::function<bool()> Ready;
        QWidget* Window;
        Action Act;
    };

    void Arm()
    {
        if (!stopped_ && !steps_.empty())
            QTimer::singleShot(10, [this] { Poll(); });
    }

    void Poll()
    {
        if (stopped_)
            return;
        if (steps_.front().Ready()) {
            Step step = std::move(steps_.front());
            steps_.pop_front();
            if (step.Window != nullptr)
                shown_[step.Window] = 0;
            Arm();
            step.Act();
            return;
        }
        if (clock_.elapsed() > 30'000) {
            timedOut_ = true;
            steps_.clear();
            if (auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget()))
                dialog->reject();
            return;
        }
        Arm();
    }

    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Show)
            ++shown_[watched];
        return false;
    }

    std::deque<Step> steps_;
    std::map<QObject*, int> shown_; // Showings since the window was last answered.
    QElapsedTimer clock_;
    bool timedOut_ = false;
    bool stopped_ = false;
};

} // namespace

class RecognisingRunTest : public QObject {
    Q_OBJECT
private slots:
    void TheUserTeachesSkipsPausesAndChoosesTheColourAgain()
    {
        ScriptedUiPorts ports;
        MainWindow mainWindow(ports.Ports());
        PelkinState& state = *mainWindow.State;
        LearningDialog* learn = mainWindow.Learning;
        TextColorWindow* colour = mainWindow.TextColor;
        state.Settings.MinSpaceWidth = 11; // As the user sets them for this title.
        state.Settings.MinInterLine = 2;
        state.Run.Action = RunAction::Recognise;
        state.Run.SubStreamId = 0x20;

        int colourQuestions = 0;
        const auto chooseColour2 = [&] {
            ++colourQuestions;
            colour->ComboBoxColor->setCurrentIndex(2);
            colour->ButtonOk->click();
        };
        const auto answer = [learn](const char* text) {
            return [learn, text] {
                QTest::keyClicks(learn->EditText, QString::fromLatin1(text));
                QTest::keyClick(learn->EditText, Qt::Key_Return);
            };
        };
        const auto press = [](QPushButton* button) { return [button] { button->click(); }; };
        const auto stopped = [&state] { return !state.Run.Reading && state.Run.Paused; };

        UserScript user;
        user.Window(colour, chooseColour2) // "Good evening, everyone."
            .Window(learn, answer("G"))
            .Window(learn, press(learn->ButtonPause))
            .When(stopped, press(mainWindow.ButtonPause)) // Continue: the subpicture is read again from its first pack.
            .Window(learn, press(learn->ButtonChangeColor)) // The same "o" again; the pause ends by itself.
            .Window(colour, chooseColour2);
        for (const char* text : {"o", "d", "e", "v", "n", "i", "g", ",", "r", "y", "."})
            user.Window(learn, answer(text));
        user.Window(learn, press(learn->ButtonSkipSubPict)) // "Where were you last night?|I waited until 11:45!"
            .Window(learn, press(learn->ButtonSkipLine)) // "I'm sorry. The train was late."
            .Window(learn, press(learn->ButtonPause)) // "\"Late?\" she said.|\"Two hours late?\""
            .Start();
        StartRun(state, mainWindow, {SampleVob});
        QTRY_VERIFY_WITH_TIMEOUT(user.Done() && stopped(), 40'000);
        QVERIFY(!user.TimedOut());
        QVERIFY(ports.Messages.Asked.empty());

        QCOMPARE(colourQuestions, 2);
        std::vector<std::string> texts;
        for (int i = 1; i <= state.Matrix.Count; ++i)
            texts.push_back(state.Matrix.CharAt(i).Text);
        QCOMPARE(texts, std::vector<std::string>({"G", "o", "d", "e", "v", "n", "i", "g", ",", "r", "y", "."}));
        QVERIFY(state.Matrix.Modified);
        QCOMPARE(state.Document.List.Count(), std::size_t {1});
        QCOMPARE(state.Document.List.Entry(1).Lines, std::vector<std::string>({"Good evening, everyone."}));
        // The skipped and the paused subpictures are not counted; the one whose only line was skipped is.
        QCOMPARE(state.Run.SubPicturesTotal, 2);
        QCOMPARE(state.Run.ResumePosition, state.Run.SubPictureFirstPack);
    }

    // Two glyphs taken out of the title's matrix: the run asks nothing, the window at its end shows the two
    // shapes, and naming them gives the text that the whole matrix gives, without reading the title again.
    void AnUnattendedRunIsNamedAtItsEndAndRecognisedAgain()
    {
        ScriptedUiPorts ports;
        MainWindow mainWindow(ports.Ports());
        PelkinState& state = *mainWindow.State;
        UnknownCharactersWindow* unknowns = mainWindow.Unknowns;
        state.Settings.MinSpaceWidth = 11;
        state.Settings.MinInterLine = 2;
        state.Run.Action = RunAction::Recognise;
        state.Run.SubStreamId = 0x20;
        const CharMatrix whole = ReadMatrixFile(std::filesystem::path(PELKIN_SAMPLES) / "title1/title1-en.sum");
        state.Matrix = whole;
        mainWindow.SetUnattended(true);
        StartRun(state, mainWindow, {SampleVob});
        QTRY_VERIFY_WITH_TIMEOUT(RunHasEnded(state.Run), 20'000);
        // The second run's time line goes on from the first's: the texts are compared.
        const auto texts = [&state] {
            std::vector<std::vector<std::string>> lines;
            for (std::size_t i = 1; i <= state.Document.List.Count(); ++i)
                lines.push_back(state.Document.List.Entry(i).Lines);
            return lines;
        };
        const std::vector<std::vector<std::string>> expected = texts();
        QCOMPARE(expected.size(), std::size_t {18});
        QVERIFY(state.Unknowns.Classes.empty()); // And the window did not come.

        state.Document.List.Clear();
        state.Document.RebuildText();
        state.Matrix.DeleteChar(5);
        state.Matrix.DeleteChar(9);
        // The text of each row's shape, as the whole matrix has it.
        const auto name = [&] {
            const std::vector<int> rows = state.Unknowns.ByFrequency();
            QCOMPARE(unknowns->GridClasses->rowCount(), 2);
            // Typed as a user types them: the first field clicked, Tab to the next.
            QVERIFY(QTest::qWaitForWindowActive(unknowns));
            QTest::mouseClick(unknowns->GridClasses->cellWidget(0, 2), Qt::LeftButton);
            for (int row = 0; row < 2; ++row) {
                MatrixChar shape = state.Unknowns.Shapes.CharAt(rows[static_cast<std::size_t>(row)]);
                for (int k = 1; k <= whole.Count; ++k) {
                    shape.Text = whole.CharAt(k).Text;
                    if (shape == whole.CharAt(k))
                        QTest::keyClicks(unknowns->focusWidget(), ToQString(shape.Text));
                }
                QTest::keyClick(unknowns->focusWidget(), Qt::Key_Tab);
            }
            unknowns->ButtonApply->click();
            QCOMPARE(unknowns->GridClasses->rowCount(), 0);
            unknowns->ButtonClose->click();
        };
        UserScript user;
        user.Window(unknowns, name).Start();
        mainWindow.SetUnattended(true);
        StartRun(state, mainWindow, {SampleVob});
        QTRY_VERIFY_WITH_TIMEOUT(user.Done() && RunHasEnded(state.Run), 20'000);
        QVERIFY(!user.TimedOut());
        QVERIFY(ports.Messages.Asked.empty());
        QVERIFY(texts() == expected);
        QCOMPARE(state.Matrix.Count, whole.Count);
        QVERIFY(state.Unknowns.Classes.empty());

        // The review page of the run, named in the save dialog, with a picture of each subpicture beside it.
        test::TempFolder folder;
        ports.Dialogs.Answers = {folder / "review.html"};
        for (QAction* action : mainWindow.findChildren<QAction*>()) {
            if (action->text() == ToQString(ReviewPageCaption))
                action->trigger();
        }
        QCOMPARE(ports.Dialogs.Saved.size(), std::size_t {1});
        std::ifstream file(folder / "review.html");
        const std::string page((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
        std::size_t subPictures = 0;
        for (std::size_t at = page.find("<article"); at != std::string::npos; at = page.find("<article", at + 1))
            ++subPictures;
        QCOMPARE(subPictures, std::size_t {18});
        QVERIFY(std::filesystem::exists(folder / "sub-000018.png"));
    }

    // Another file opened while the window is up: Apply asks before it touches the list. No leaves the file and
    // the matrix as they are; Yes adds the run's subtitles after the file's, whose every subtitle stays.
    void ApplyAfterAnotherFileWasOpenedKeepsThatFile()
    {
        ScriptedUiPorts ports;
        MainWindow mainWindow(ports.Ports());
        PelkinState& state = *mainWindow.State;
        UnknownCharactersWindow* unknowns = mainWindow.Unknowns;
        state.Run.Action = RunAction::Recognise;
        state.Run.SubStreamId = 0x20;
        state.Matrix = ReadMatrixFile(std::filesystem::path(PELKIN_SAMPLES) / "title1/title1-en.sum");
        const std::string deletedText = state.Matrix.CharAt(5).Text;
        state.Matrix.DeleteChar(5);
        const int known = state.Matrix.Count;

        // Longer than what the run gave, so that cutting the list back to the run's length loses its tail.
        constexpr std::size_t OtherSubtitles = 25;
        test::TempFolder folder;
        {
            std::ofstream other(folder / "other.plk");
            for (std::size_t i = 1; i <= OtherSubtitles; ++i)
                other << i << "\n00:01:" << 10 + i << ",000 --> 00:01:" << 10 + i << ",500\nLine " << i << "\n\n";
        }
        ports.Dialogs.Answers = {folder / "other.plk", folder / "review.html"};
        // The run's text is not saved: yes to opening the file; then no, and yes, to the question of Apply.
        ports.Messages.Answers = {MessageAnswer::Yes, MessageAnswer::No, MessageAnswer::Yes};
        const auto openAndApply = [&] {
            for (QAction* action : mainWindow.Subtitles->findChildren<QAction*>()) {
                if (action->text() == ToQString(OpenPelkinFormatCaption))
                    action->trigger();
            }
            QCOMPARE(state.Document.List.Count(), OtherSubtitles);
            QCOMPARE(unknowns->GridClasses->rowCount(), 1);
            QTest::keyClicks(unknowns->GridClasses->cellWidget(0, 2), ToQString(deletedText));
            unknowns->ButtonApply->click();
            QCOMPARE(state.Document.List.Count(), OtherSubtitles);
            QCOMPARE(state.Matrix.Count, known);
            // Nor does the review page show the opened file's text beside the run's pictures.
            for (QAction* action : mainWindow.findChildren<QAction*>()) {
                if (action->text() == ToQString(ReviewPageCaption))
                    action->trigger();
            }
            std::ifstream review(folder / "review.html");
            const std::string page((std::istreambuf_iterator<char>(review)), std::istreambuf_iterator<char>());
            QVERIFY(page.find("<article") != std::string::npos);
            QVERIFY(page.find("Line 1") == std::string::npos);
            unknowns->ButtonApply->click();
            unknowns->ButtonClose->click();
        };
        UserScript user;
        user.Window(unknowns, openAndApply).Start();
        mainWindow.SetUnattended(true);
        StartRun(state, mainWindow, {SampleVob});
        QTRY_VERIFY_WITH_TIMEOUT(user.Done() && RunHasEnded(state.Run), 20'000);
        QVERIFY(!user.TimedOut());
        QCOMPARE(ports.Messages.Asked.size(), std::size_t {3});
        QCOMPARE(ports.Messages.Asked[1].Text, std::string(ListReplacedQuestionText));
        QCOMPARE(state.Document.List.Count(), OtherSubtitles + 18);
        QCOMPARE(state.Document.List.Entry(OtherSubtitles).Lines, std::vector<std::string>({"Line 25"}));
        QCOMPARE(
            state.Document.List.Entry(OtherSubtitles + 1).Lines, std::vector<std::string>({"Good evening, everyone."}));
        QCOMPARE(state.Matrix.Count, known + 1);
        QVERIFY(state.Unknowns.Classes.empty());
    }

    // A second unattended start whose question (the list is not empty) the user reads a while, then cancels: the
    // window of the last run's unknown characters comes up neither meanwhile nor after.
    void AnUnattendedStartThatIsCancelledShowsNoWindowOfTheLastRun()
    {
        // Each question is answered once the program has run its timers for a while.
        struct UnhurriedMessages : MessagePort {
            MessageAnswer Ask(MessageKind, MessageButtons, const std::string&) override
            {
                ++Asked;
                QTest::qWait(300);
                return MessageAnswer::Cancel;
            }
            int Asked = 0;
        } messages;
        test::ScriptedDialogs dialogs {{}, test::ScriptEnd<test::ScriptedDialogs::Choice>::Answers(std::nullopt)};
        MainWindow mainWindow({messages, dialogs});
        PelkinState& state = *mainWindow.State;
        UnknownCharactersWindow* unknowns = mainWindow.Unknowns;
        state.Matrix = ReadMatrixFile(std::filesystem::path(PELKIN_SAMPLES) / "title1/title1-en.sum");
        state.Matrix.DeleteChar(5);
        int shown = 0;
        QTimer closer;
        connect(&closer, &QTimer::timeout, [&] {
            if (unknowns->isVisible()) {
                ++shown;
                unknowns->reject();
            }
        });
        closer.start(20);
        state.Run.Action = RunAction::Recognise;
        state.Run.SubStreamId = 0x20;
        mainWindow.SetUnattended(true);
        StartRun(state, mainWindow, {SampleVob});
        QTRY_COMPARE_WITH_TIMEOUT(shown, 1, 20'000);

        StartDialog* start = mainWindow.Start;
        dialogs.Answers = {SampleVob};
        for (QPushButton* button : start->findChildren<QPushButton*>()) {
            if (button->text() == ToQString(OpenDirCaption))
                button->click();
        }
        start->CheckListBoxVob->item(0)->setCheckState(Qt::Checked);
        start->CheckBoxUnattended->setChecked(true);
        start->open();
        start->ButtonStart->click();
        QCOMPARE(messages.Asked, 1);
        QVERIFY(start->isVisible());
        QTest::qWait(300);
        QCOMPARE(shown, 1);
        start->reject();
    }
};

int RunRecognisingRunTest(int argc, char** argv)
{
    RecognisingRunTest test;
    return QTest::qExec(&test, argc, argv);
}

} // namespace pelkin

#include "RecognisingRunTest.moc"
