/*
 * Operates the OCR setup dialog, the font color window and the new character dialog, and compares
 * what they show with what they hand back. The setup dialog is opened without blocking, so its
 * tests act on it directly and then look at the settings it was given. ChooseTextColor and
 * AskCharText return only once their window is answered. Their tests therefore queue the checks
 * and clicks in a ModalAnswers, start it, make the call, and then check the result and Done(),
 * which shows that the queued step was reached.
 */
#include "TestSuites.h"

#include "ModalAnswers.h"
#include "imaging/TextColor.h"
#include "ocr/CharPreview.h"
#include "ui/LearningDialog.h"
#include "ui/OcrSetupDialog.h"
#include "ui/TextColorWindow.h"

#include <QAbstractItemView>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSlider>
#include <QTest>
#include <QTimer>
#include <QWindow>

namespace pelkin {

namespace {

// Opens the dialog without blocking and waits until it has the focus, as after a click on its menu item.
void OpenActive(QDialog& dialog)
{
    dialog.open();
    QApplication::setActiveWindow(&dialog);
    QVERIFY(QTest::qWaitForWindowActive(&dialog));
}

// The values differ from the defaults that the reload test expects, such as a height of 20 against
// 8 and a sensibility of 640 against 980. A form that ignored the settings passed to it would be
// noticed.
OcrSettings ChangedSettings()
{
    OcrSettings settings;
    settings.LineMinHeight = 20;
    settings.CharMinWidth = 4;
    settings.MinSpaceWidth = -3;
    settings.DetachedChar = false;
    settings.Sensibility = 640;
    settings.AutoSpaceWidth = false;
    settings.AutoInterLine = false;
    settings.EdgeTolerance = true;
    settings.OneWayShift = false;
    settings.GreyEdgeInText = false;
    return settings;
}

// A 720 x 100 picture of mostly code 0, a block of code 2 text and a thinner code 3 outline met first.
Picture TextPicture()
{
    Picture picture(720, 100, GreyOfCode(0));
    // The second fill covers the middle of the first and leaves a frame 2 pixels wide. Code 3
    // keeps 16000 - 14256 = 1744 pixels against 14256 of code 2, so a scan from the top meets the
    // rarer text color first.
    picture.FillRect(10, 10, 400, 40, GreyOfCode(3));
    picture.FillRect(12, 12, 396, 36, GreyOfCode(2));
    return picture;
}

} // namespace

class OcrDialogsTest : public QObject {
    Q_OBJECT
private slots:
    void SetupCancelThrowsAwayWhatWasTyped()
    {
        OcrSettings settings = ChangedSettings();
        OcrSetupDialog form(settings);
        OpenActive(form);
        QCOMPARE(form.size(), QSize(408, 357));
        QCOMPARE(form.Word_uCharMinWidth->text(), QStringLiteral("4"));
        form.Word_uCharMinWidth->setText(QStringLiteral("3"));
        form.CheckBoxDetachedChar->setChecked(true);
        form.ButtonCancel->click();
        QVERIFY(!form.isVisible());
        QVERIFY(settings == ChangedSettings());
        // Cancel also puts the fields back: the typed 3 is replaced by the 4 from the settings.
        QCOMPARE(form.Word_uCharMinWidth->text(), QStringLiteral("4"));
        QVERIFY(!form.CheckBoxDetachedChar->isChecked());
    }

    void SetupReloadDefaultValuesHoldsAlsoAfterCancel()
    {
        OcrSettings settings = ChangedSettings();
        OcrSetupDialog form(settings);
        OpenActive(form);
        QVERIFY(!form.CheckBoxAutoSpaceWidth->isChecked());
        // The number takes input here because ChangedSettings turns the automatic space width off.
        QVERIFY(form.Integer_uMinSpaceWidth->isEnabled());
        form.ButtonReloadDefaults->click();
        QVERIFY(form.isVisible());
        QCOMPARE(form.Word_uLineMinHeight->text(), QStringLiteral("8"));
        // The automatic choices are the defaults; the numbers they replace are greyed.
        QVERIFY(form.CheckBoxAutoSpaceWidth->isChecked() && form.CheckBoxAutoInterLine->isChecked());
        QVERIFY(!form.CheckBoxEdgeTolerance->isChecked() && form.CheckBoxOneWayShift->isChecked());
        QVERIFY(form.CheckBoxGreyEdgeInText->isChecked());
        QVERIFY(!form.Integer_uMinSpaceWidth->isEnabled() && !form.Word_uMinInterLine->isEnabled());
        QCOMPARE(form.TrackBarSensibility->value(), 980);
        QTest::keyClick(&form, Qt::Key_Escape);
        QVERIFY(!form.isVisible());
        // Escape closes the form without OK, yet the settings equal the defaults: the reload
        // button's values do not wait for OK.
        QVERIFY(settings == OcrSettings {});
    }

    void SetupOkTakesTheFieldsAndTheTrackBarAgreesWithItsField()
    {
        OcrSettings settings;
        OcrSetupDialog form(settings);
        OpenActive(form);
        // The link works both ways: moving the bar writes the field, and typing in the field moves
        // the bar.
        form.TrackBarSensibility->setValue(500);
        QCOMPARE(form.Word_uSensibility->text(), QStringLiteral("500"));
        form.Word_uSensibility->setFocus();
        form.Word_uSensibility->selectAll();
        QTest::keyClicks(form.Word_uSensibility, QStringLiteral("750"));
        QCOMPARE(form.TrackBarSensibility->value(), 750);
        QTest::keyClick(form.Word_uSensibility, Qt::Key_Backspace);
        QTest::keyClick(form.Word_uSensibility, Qt::Key_Backspace);
        QTest::keyClick(form.Word_uSensibility, Qt::Key_Backspace);
        QCOMPARE(form.Word_uSensibility->text(), QString()); // Emptying the field does not fill it in again.
        // The bar falls to 0 for an empty field, but that move must not write "0" back, or the
        // user could never clear the field to type a new number.
        QCOMPARE(form.TrackBarSensibility->value(), 0);
        QTest::keyClicks(form.Word_uSensibility, QStringLiteral("975"));
        form.CheckBoxAutoSpaceWidth->setChecked(false);
        // The box above is unchecked first, because the field for the minimum space is disabled
        // while the width is automatic. A negative minimum is allowed.
        form.Integer_uMinSpaceWidth->setText(QStringLiteral("-10"));
        form.CheckBoxOneWayShift->setChecked(false);
        form.CheckBoxGreyEdgeInText->setChecked(false);
        form.ButtonOk->click();
        QVERIFY(!form.isVisible());
        QCOMPARE(settings.Sensibility, 975);
        QCOMPARE(settings.MinSpaceWidth, -10);
        // AutoInterLine was not touched and keeps its default of true, so OK changes only what was
        // edited.
        QVERIFY(!settings.AutoSpaceWidth && settings.AutoInterLine && !settings.OneWayShift);
        QVERIFY(!settings.GreyEdgeInText);
    }

    void SetupOkWithEnterNeverLetsAnOutOfRangeValueThrough()
    {
        OcrSettings settings;
        OcrSetupDialog form(settings);
        OpenActive(form);
        form.CheckBoxAutoInterLine->setChecked(false); // The line numbers take input only without it.
        form.Word_uLineMinHeight->setFocus();
        form.Word_uLineMinHeight->selectAll();
        // 99 is above the maximum of 45 but has no more digits, so it can be typed.
        QTest::keyClicks(form.Word_uLineMinHeight, QStringLiteral("99"));
        ModalAnswers answers;
        answers.Message(QStringLiteral("Valeur trop grande : Valeur maximum = 45"), QMessageBox::Ok).Start();
        // Enter reaches OK while the field still has the focus, so the value has not yet been
        // checked by leaving the field. This first Enter only corrects 99 to 45: the dialog stays
        // open and the settings keep 8.
        QTest::keyClick(form.Word_uLineMinHeight, Qt::Key_Return);
        QTRY_VERIFY(answers.Done());
        QVERIFY(form.isVisible());
        QCOMPARE(settings.LineMinHeight, 8);
        QCOMPARE(form.Word_uLineMinHeight->text(), QStringLiteral("45"));
        // The field now holds a valid 45, so the second Enter is accepted and stores it.
        QTest::keyClick(form.Word_uLineMinHeight, Qt::Key_Return);
        QVERIFY(!form.isVisible());
        QCOMPARE(settings.LineMinHeight, 45);
    }

    void TextColorProposesPreviewsAndAnswers()
    {
        const Picture picture = TextPicture();
        TextColorWindow form;
        ModalAnswers choose;
        choose
            .Window(QStringLiteral("Font color selection"),
                [&form](QWidget*) {
                    QCOMPARE(form.size(), QSize(744, 220));
                    // Code 2 is proposed although the outline's code 3 is met first in the
                    // picture.
                    QCOMPARE(form.ComboBoxColor->currentText(), QStringLiteral("Color 2"));
                    QCOMPARE(QApplication::focusWidget(), form.ButtonOk);
                    // The preview shows the chosen code in white and the rest in black. With code
                    // 3 the corner of the outline at (10, 10) is white and the text block at (20,
                    // 20) turns black.
                    form.ComboBoxColor->setCurrentIndex(3);
                    const QImage preview = form.ImagePreview->pixmap().toImage();
                    QCOMPARE(preview.size(), QSize(720, 100));
                    QCOMPARE(preview.pixel(10, 10), qRgb(255, 255, 255)); // The outline, code 3.
                    QCOMPARE(preview.pixel(20, 20), qRgb(0, 0, 0));
                    // Detection discards the manual choice of 3 and returns to 2, the value that
                    // OK then hands back.
                    form.ButtonAutoDetect->click();
                    QCOMPARE(form.ComboBoxColor->currentIndex(), 2);
                    form.ButtonOk->click();
                })
            .Start();
        QCOMPARE(form.ChooseTextColor(picture), std::optional<uint8_t>(2));
        QVERIFY(choose.Done());
        ModalAnswers skip;
        skip.Window(QStringLiteral("Font color selection"), [&form](QWidget*) { form.ButtonSkipPict->click(); })
            .Start();
        // Skipping gives an empty optional, which cannot be confused with color code 0.
        QCOMPARE(form.ChooseTextColor(picture), std::optional<uint8_t>());
        QVERIFY(skip.Done());
        QVERIFY(skip.Unexpected().isEmpty());
    }

    // Enter means OK whatever has the focus: after a choice in the drop-down, after Tab onto another button.
    void TextColorEnterIsOkAlsoAfterTheDropDownWasUsed()
    {
        const Picture picture = TextPicture();
        TextColorWindow form;
        // Both rounds use the same form. The second must again start from the proposed 2, or one
        // Down would not end on entry 3.
        for (const bool tabbed : {false, true}) {
            ModalAnswers answers;
            answers
                .Window(QStringLiteral("Font color selection"),
                    [&form, tabbed](QWidget*) {
                        QTest::mouseClick(form.ComboBoxColor, Qt::LeftButton);
                        QAbstractItemView* list = form.ComboBoxColor->view();
                        QTRY_VERIFY(list->isVisible());
                        QTest::keyClick(list, Qt::Key_Down);
                        // This Enter goes to the open list and only picks the entry; the window
                        // must stay open for the Enter that follows.
                        QTest::keyClick(list, Qt::Key_Return);
                        QTRY_VERIFY(!list->isVisible());
                        QCOMPARE(form.ComboBoxColor->currentIndex(), 3);
                        if (tabbed) {
                            // The focus is on Skip, where Enter could be taken as a click on that
                            // button. The result must still be 3 and not the empty optional of a
                            // skip.
                            form.ButtonSkipPict->setFocus(Qt::TabFocusReason);
                            QTest::keyClick(form.ButtonSkipPict, Qt::Key_Return);
                        } else {
                            QTest::keyClick(form.ComboBoxColor, Qt::Key_Return);
                        }
                        // Without this click ChooseTextColor would go on waiting. Skip makes it
                        // return an empty optional, which the comparison with 3 then reports.
                        if (form.isVisible())
                            form.ButtonSkipPict->click(); // Enter did nothing: fails below.
                    })
                .Start();
            QCOMPARE(form.ChooseTextColor(picture), std::optional<uint8_t>(3));
            QVERIFY(answers.Done());
        }
    }

    void NewCharacterAnswersWithTheTextAndTheButton()
    {
        struct Case {
            // A pointer to member names the button without needing a form, so the table can stand
            // before the dialog is created.
            QPushButton* LearningDialog::*Button;
            NewCharButton Answer;
        };
        const Case cases[] = {
            {&LearningDialog::ButtonOk, NewCharButton::Ok},
            {&LearningDialog::ButtonSkipLine, NewCharButton::SkipLine},
            {&LearningDialog::ButtonSkipSubPict, NewCharButton::SkipSubPicture},
            {&LearningDialog::ButtonPause, NewCharButton::Pause},
            {&LearningDialog::ButtonChangeColor, NewCharButton::ChangeTextColor},
        };
        Picture preview(PreviewWidth, PreviewHeight, Black);
        // The preview is shown at twice its size, so this one pixel becomes the block from (150,
        // 50) to (151, 51), and column 149 beside it stays black.
        preview.Set(75, 25, White);
        const NewCharQuestion question {preview, "Symbol index : 11", 1, 1, 1, 1};
        LearningDialog form;
        for (const Case& c : cases) {
            ModalAnswers answers;
            answers
                .Window(QStringLiteral("New Character(s)"),
                    [&form, &c](QWidget*) {
                        QCOMPARE(form.size(), QSize(336, 297));
                        QCOMPARE(form.LabelIndex->text(), QStringLiteral("Symbol index : 11"));
                        // The form is reused for all the cases, so this also checks that the "rn"
                        // of the round before has been cleared.
                        QCOMPARE(form.EditText->text(), QString());
                        QVERIFY(!form.CheckBoxItalic->isChecked());
                        QCOMPARE(QApplication::focusWidget(), form.EditText);
                        const QImage image = form.ImageChar->pixmap().toImage();
                        QCOMPARE(image.size(), QSize(300, 100));
                        for (const QPoint at : {QPoint(150, 50), QPoint(151, 51)}) // A sharp 2 x 2 block.
                            QCOMPARE(image.pixel(at), qRgb(255, 255, 255));
                        QCOMPARE(image.pixel(149, 50), qRgb(0, 0, 0));
                        QTest::keyClicks(form.EditText, QStringLiteral("rn"));
                        QCOMPARE(form.LabelNbChar->text(), QStringLiteral("Nb Char : 2"));
                        (form.*c.Button)->click();
                    })
                .Start();
            const NewCharAnswer answer = form.AskCharText(question);
            QVERIFY(answers.Done());
            // The typed text comes back with whichever button was clicked, not only with OK.
            QCOMPARE(answer.Text, std::string("rn"));
            QVERIFY(answer.Button == c.Answer);
            QVERIFY(!answer.Italic);
        }
    }

    // Alt+I from the text field marks the glyph italic and Enter is still OK; the next question starts unmarked.
    void NewCharacterIsMarkedItalicWithItsCheckBox()
    {
        Picture preview(PreviewWidth, PreviewHeight, Black);
        const NewCharQuestion question {preview, "Symbol index : 1", 1, 1, 1, 1};
        LearningDialog form;
        // The marked round comes first, so that the second one would notice a check box left on.
        for (const bool marked : {true, false}) {
            ModalAnswers answers;
            answers
                .Window(QStringLiteral("New Character(s)"),
                    [&form, marked](QWidget*) {
                        QVERIFY(!form.CheckBoxItalic->isChecked());
                        QTest::keyClicks(form.EditText, QStringLiteral("w"));
                        if (marked)
                            QTest::keyClick(form.EditText, Qt::Key_I, Qt::AltModifier);
                        QTRY_COMPARE(form.CheckBoxItalic->isChecked(), marked);
                        // Sent to the widget that has the focus at this moment, because the
                        // shortcut may have moved it from the text field to the check box.
                        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
                    })
                .Start();
            const NewCharAnswer answer = form.AskCharText(question);
            QVERIFY(answers.Done());
            QCOMPARE(answer.Text, std::string("w"));
            QVERIFY(answer.Button == NewCharButton::Ok);
            QCOMPARE(answer.Italic, marked);
        }
    }

    // The window manager's close (its close box, Alt+F4) is no answer: nothing is learned, with or without text.
    void NewCharacterClosedByTheWindowManagerSkipsTheLine()
    {
        Picture preview(PreviewWidth, PreviewHeight, Black);
        const NewCharQuestion question {preview, "Symbol index : 1", 1, 1, 1, 1};
        LearningDialog form;
        // The empty round sends no keys at all. The round with "ab" shows that text already typed
        // does not turn the close into an OK.
        for (const QString& typed : {QString(), QStringLiteral("ab")}) {
            ModalAnswers answers;
            answers
                .Window(QStringLiteral("New Character(s)"),
                    [&form, typed](QWidget*) {
                        QTest::keyClicks(form.EditText, typed);
                        // Closing the native window takes the path of a close request from
                        // outside, without a click on any of the dialog's buttons.
                        form.windowHandle()->close();
                    })
                .Start();
            const NewCharAnswer answer = form.AskCharText(question);
            QVERIFY(answers.Done());
            QVERIFY(answer.Button == NewCharButton::SkipLine);
        }
    }

    void NewCharacterWakesUpByBlinkingAndStartsQuietAgain()
    {
        Picture preview(PreviewWidth, PreviewHeight, Black);
        const NewCharQuestion question {preview, "Symbol index : 1", 1, 1, 1, 1};
        LearningDialog form;
        // Read before the first question, while the form still has its usual color, for comparison
        // after the blinking.
        const QColor normal = form.palette().color(QPalette::Window);
        ModalAnswers blink;
        blink
            .Window(QStringLiteral("New Character(s)"),
                [&form](QWidget*) {
                    QVERIFY(form.TimerWakeUp->isActive());
                    QCOMPARE(form.TimerWakeUp->interval(), 10'000);
                    // Starting with 1 also replaces the interval. The 150 checked below must
                    // therefore have been set by the tick itself, which switches from the long
                    // wait to the blinking rhythm.
                    form.TimerWakeUp->start(1); // Rather than waiting ten seconds.
                    QTRY_COMPARE(form.palette().color(QPalette::Window), QColor(255, 0, 0));
                    QCOMPARE(form.TimerWakeUp->interval(), 150);
                    form.ButtonOk->click();
                })
            .Start();
        form.AskCharText(question);
        QVERIFY(blink.Done());
        // The answer has to stop the timer, or the hidden form would go on blinking.
        QVERIFY(!form.TimerWakeUp->isActive());
        ModalAnswers quiet;
        quiet
            .Window(QStringLiteral("New Character(s)"),
                [&form, normal](QWidget*) {
                    // The first question was answered just after the form had turned red, so the
                    // next one must restore the color as well as the ten second wait.
                    QCOMPARE(form.palette().color(QPalette::Window), normal);
                    QCOMPARE(form.TimerWakeUp->interval(), 10'000);
                    form.ButtonOk->click();
                })
            .Start();
        form.AskCharText(question);
        QVERIFY(quiet.Done());
        QVERIFY(quiet.Unexpected().isEmpty());
    }

    void ChangeColorTimerWaitsForTheReadingStepToStop()
    {
        Picture preview(PreviewWidth, PreviewHeight, Black);
        const NewCharQuestion question {preview, "Symbol index : 1", 1, 1, 1, 1};
        LearningDialog form;
        int ticks = 0;
        // The timer asks this on each tick and goes on while it returns true. Ticks 1 and 2 give
        // true and tick 3 gives false, which stops the timer.
        form.ChangeColorWaits = [&ticks] { return ++ticks < 3; };
        QCOMPARE(form.TimerChangeColor->interval(), 500);
        // Shortened only after the normal 500 has been checked, so that three ticks take about 15
        // ms instead of 1.5 seconds.
        form.TimerChangeColor->setInterval(5);
        ModalAnswers answers;
        answers.Window(QStringLiteral("New Character(s)"), [&form](QWidget*) { form.ButtonChangeColor->click(); })
            .Start();
        QVERIFY(form.AskCharText(question).Button == NewCharButton::ChangeTextColor);
        QVERIFY(answers.Done());
        // The question has already been answered here, yet the timer is still running: it outlasts
        // the dialog's own loop and needs the event loop of the waiting check below.
        QVERIFY(form.TimerChangeColor->isActive());
        QTRY_VERIFY(!form.TimerChangeColor->isActive());
        // Exactly three calls: the timer neither stopped early nor asked again after the false.
        QCOMPARE(ticks, 3);
    }
};

int RunOcrDialogsTest(int argc, char** argv)
{
    OcrDialogsTest test;
    // Runs the private slots as tests and returns the number of failures, so 0 means that all of
    // them passed.
    return QTest::qExec(&test, argc, argv);
}

} // namespace pelkin

#include "OcrDialogsTest.moc"
