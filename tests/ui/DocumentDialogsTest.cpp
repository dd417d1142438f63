/*
 * Works the three dialogs that change a subtitle document as a user would, through their controls,
 * and then looks at the document and at what the dialog shows when opened again. Each test builds
 * a small document, hands it to a dialog by reference and opens that same dialog more than once or
 * closes it with Cancel, since what is kept between showings matters as much as the conversion or
 * correction itself.
 */
#include "TestSuites.h"

#include "ScriptedUiPorts.h"
#include "ui/CorrectionDialog.h"
#include "ui/OutputFormatDialog.h"
#include "ui/TimeCorrectionDialog.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QTest>

namespace pelkin {

namespace {

TimeCode Ms(int64_t ms)
{
    return MsToTimeCode(ms);
}

// A document that shows its subtitles and counts as saved.
std::unique_ptr<SubtitleDocument> DocumentOf(std::initializer_list<Subtitle> subtitles)
{
    auto document = std::make_unique<SubtitleDocument>();
    for (const Subtitle& subtitle : subtitles)
        document->AppendSubtitle(subtitle.Lines, true, subtitle.Start, subtitle.End);
    // Cleared after the subtitles are added, so that a test which later finds the flag set knows
    // that the dialog set it.
    document->TextNotSaved = false;
    return document;
}

// Shows the dialog and waits until its window is active, which typed keys and mnemonics need. It
// also serves to open a closed dialog again.
void OpenActive(QDialog& dialog)
{
    dialog.open();
    QApplication::setActiveWindow(&dialog);
    QVERIFY(QTest::qWaitForWindowActive(&dialog));
}

} // namespace

class DocumentDialogsTest : public QObject {
    Q_OBJECT
private slots:
    void OutputFormatConvertsToThePageInFront()
    {
        auto document = DocumentOf({{Ms(1200), Ms(3700), {"one"}}, {Ms(5000), Ms(6000), {"a", "b", "c"}}});
        OutputFormatDialog form(*document);
        OpenActive(form);
        QCOMPARE(form.PageControlPelkin->currentWidget(), form.TabSheetPelkin);
        QCOMPARE(form.EditSubviewerSource->text(), QStringLiteral("Subtitles captured by Pelkin"));
        QVERIFY(form.CheckBox2LineMax->isChecked());
        QVERIFY(form.CheckBoxRoundTC->isChecked());
        form.PageControlPelkin->setCurrentWidget(form.TabSheetSubviewer);
        form.SpinEditSubViewerDelay->setValue(5);
        form.ButtonConvert->click();
        QVERIFY(!form.isVisible());
        QVERIFY(document->OutputFormat == SubtitleFormat::SubViewer);
        QVERIFY(document->TextNotSaved);
        QCOMPARE(document->ProposedSaveName(), std::string("New File.sub"));
        // Times are rounded to whole seconds: 1200 ms gives 00:00:01 and 3700 ms gives 00:00:04,
        // where an empty text ends the first subtitle. The limit of two lines joins the second and
        // third, so a, b, c becomes "a|b c". No end time follows the last subtitle.
        const std::vector<std::string> expected {"[TITLE]", "", "[AUTHOR]", "", "[SOURCE]",
            "Subtitles captured by Pelkin", "[FILEPATH]", "", "[DELAY]", "5", "[BEGIN]",
            "******** START SCRIPT ********", "[00:00:01]", "one", "[00:00:04]", "", "[00:00:05]", "a|b c"};
        QCOMPARE(document->TextLines(), expected);

        OpenActive(form); // The page of the format in force comes to the front.
        QCOMPARE(form.PageControlPelkin->currentWidget(), form.TabSheetSubviewer);
        QTest::keyClicks(form.EditSubviewerTitle, QStringLiteral("Film"));
        form.ButtonCancel->click();
        QCOMPARE(document->Options.Title, std::string("Film")); // Kept for later renderings...
        QCOMPARE(document->TextLines(), expected); // ...but nothing is rebuilt now.

        // The encoding of the saved file, in either format, kept as the other options are.
        QCOMPARE(form.ComboBoxEncoding->currentIndex(), 0);
        // The choice reaches the options at once, without a press of Convert, and the Cancel below
        // does not take it back.
        form.ComboBoxEncoding->setCurrentIndex(1);
        QVERIFY(document->Options.Encoding == TextEncoding::Utf8);
        OpenActive(form);
        QCOMPARE(form.ComboBoxEncoding->currentIndex(), 1);
        form.ButtonCancel->click();
    }

    void OutputFormatLeavesTheItalicsAndThePositionOutWhenUnticked()
    {
        auto document = DocumentOf({{Ms(1000), Ms(2000), {"{\\an8}<i>Who?</i>", "<i>Me</i>."}}});
        OutputFormatDialog form(*document);
        OpenActive(form);
        QVERIFY(form.CheckBoxItalics->isChecked());
        QVERIFY(form.CheckBoxPosition->isChecked());
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_I, Qt::AltModifier);
        QTRY_VERIFY(!form.CheckBoxItalics->isChecked()); // A mnemonic clicks after a short animation.
        form.ButtonConvert->click();
        // The first two lines of the rendering are the subtitle's number and its times; its two
        // text lines follow.
        QCOMPARE(std::vector<std::string>(document->TextLines().begin() + 2, document->TextLines().begin() + 4),
            std::vector<std::string>({"{\\an8}Who?", "Me."}));
        OpenActive(form);
        // The italics box was left unticked by the first conversion, so this click ticks it again.
        // Now the tags stay and only the position code is left out.
        form.CheckBoxItalics->click();
        form.CheckBoxPosition->click();
        form.ButtonConvert->click();
        QCOMPARE(std::vector<std::string>(document->TextLines().begin() + 2, document->TextLines().begin() + 4),
            std::vector<std::string>({"<i>Who?</i>", "<i>Me</i>."}));
        QCOMPARE(document->List.Entry(1).Lines.front(), std::string("{\\an8}<i>Who?</i>")); // Kept in the list.
    }

    void PostOcrCorrectionCorrectsEveryLineWithTheTickedRules()
    {
        auto document = DocumentOf({{Ms(1000), Ms(2000), {"''Hello''", "lt's me"}}});
        CorrectionDialog form(*document);
        OpenActive(form);
        QVERIFY(!form.RadioGroupCorrectIlLanguage->isEnabled());
        form.CheckBoxCorrectIl->click();
        QVERIFY(form.RadioGroupCorrectIlLanguage->isEnabled());
        form.ButtonCorrect->click();
        QVERIFY(!form.isVisible());
        // Two apostrophes in a row become one double quote, and the l that begins "lt's" becomes a
        // capital I.
        QCOMPARE(document->List.Entry(1).Lines, std::vector<std::string>({"\"Hello\"", "It's me"}));
        QVERIFY(document->TextNotSaved);

        OpenActive(form); // The settings are kept from one showing to the next.
        QVERIFY(form.CheckBoxCorrectIl->isChecked());
        QVERIFY(form.RadioGroupCorrectIlLanguage->isEnabled());
        form.RadioButtonFrench->click();
        QVERIFY(form.Settings.Language == IlLanguage::French);
        form.ButtonCancel->click();
        QVERIFY(!form.isVisible());
    }

    void TimeCorrectionAsksBeforeATimeReachesZero()
    {
        auto document = DocumentOf({{Ms(1500), Ms(4000), {"first"}}, {Ms(6000), Ms(7000), {"second"}}});
        ScriptedUiPorts ports;
        // One Yes is enough: only the start of the first subtitle would fall below zero, so one
        // warning is expected.
        ports.Messages.Answers = {MessageAnswer::Yes};
        TimeCorrectionDialog form(*document, ports.Messages);
        OpenActive(form);
        QVERIFY(form.PanelProportionalTime->isVisible());
        QVERIFY(!form.PanelFixedTime->isVisible());
        form.RadioButtonFixedTime->click();
        QVERIFY(form.PanelFixedTime->isVisible());
        QVERIFY(!form.PanelProportionalTime->isVisible());
        QCOMPARE(form.Word_uFixedDuration->text(), QStringLiteral("4000"));
        form.CheckBoxMinusOffset->click();
        form.Offset->Seconds->setText(QStringLiteral("2"));
        // The stretch is changed and then reset, so it plays no part in the corrected times; only
        // the offset does.
        form.Stretch->Hours->setText(QStringLiteral("1"));
        form.ButtonResetStretch->click();
        QCOMPARE(form.Stretch->Hours->text(), QStringLiteral("0"));
        form.ButtonCorrectTime->click();
        QVERIFY(!form.isVisible());
        QCOMPARE(ports.Messages.Texts(),
            std::vector<std::string>({"Warning : Time-Code 00:00:01,500 will be reduced to "
                                      "00:00:00,000\rDo you want to continue ? ( No undo ! )"}));
        // With 2000 ms taken off, 1500 would be negative and stops at zero, 4000 becomes 2000 and
        // 6000 becomes 4000. The first subtitle thus lasts 2000 ms, not 2500.
        QVERIFY(document->List.Entry(1).Start == ZeroTimeCode);
        QVERIFY(document->List.Entry(1).End == Ms(2000));
        QVERIFY(document->List.Entry(2).Start == Ms(4000));
        QVERIFY(document->TextNotSaved);

        // Ticked while the dialog is closed, so that the next opening has something to clear.
        form.CheckBoxSubDuration->click();
        OpenActive(form); // Offset, stretch and durations start afresh; the rest stays as it was left.
        QCOMPARE(form.Offset->Seconds->text(), QStringLiteral("0"));
        QVERIFY(!form.CheckBoxSubDuration->isChecked());
        QVERIFY(form.CheckBoxMinusOffset->isChecked());
        QVERIFY(form.RadioButtonFixedTime->isChecked());
        QVERIFY(form.PanelFixedTime->isVisible());
        form.ButtonCancel->click();
        // Still 4000: Cancel applied no second correction, although the minus box was still
        // ticked.
        QVERIFY(document->List.Entry(2).Start == Ms(4000));
    }
};

int RunDocumentDialogsTest(int argc, char** argv)
{
    DocumentDialogsTest test;
    return QTest::qExec(&test, argc, argv);
}

} // namespace pelkin

#include "DocumentDialogsTest.moc"
