/*
 * Types into numeric fields and moves the focus between them to check the two stages of their
 * input control. Unwanted characters and excess length are stopped while typing, whereas the range
 * is enforced when the focus leaves the field. The init slot leaves the focus in the first field
 * with its text selected, so the first key of a test replaces what was there. Where a message is
 * expected, ModalAnswers must be started before the focus moves, because the box waits for an
 * answer.
 */
#include "TestSuites.h"

#include "ModalAnswers.h"
#include "ui/NumericLineEdit.h"

#include <QTest>
#include <QVBoxLayout>

namespace pelkin {

class NumericLineEditTest : public QObject {
    Q_OBJECT
private slots:
    void init()
    {
        window = std::make_unique<QWidget>();
        auto* column = new QVBoxLayout(window.get());
        hour = new TWord_u(window.get());
        hour->SetValMax(24);
        other = new TWord_u(window.get());
        column->addWidget(hour);
        column->addWidget(other);
        window->show();
        QApplication::setActiveWindow(window.get());
        QVERIFY(QTest::qWaitForWindowActive(window.get()));
        hour->setFocus();
        hour->selectAll();
    }

    void cleanup() { window.reset(); }

    void LettersAreDroppedAndTheLengthIsLimited()
    {
        // The limit follows from the maximum: 24 has two digits.
        QCOMPARE(hour->maxLength(), 2);
        QCOMPARE(hour->toolTip(), QStringLiteral("Entier entre 0 et 24"));
        QTest::keyClicks(hour, QStringLiteral("1a-b2"));
        QCOMPARE(hour->text(), QStringLiteral("12"));
        QCOMPARE(hour->valeur(), 12);
        QTest::keyClick(hour, Qt::Key_Backspace);
        QCOMPARE(hour->text(), QStringLiteral("1"));
    }

    void LeavingWithTooLargeAValueSaysSoAndTakesTheFocusBack()
    {
        // 99 fits into two digits, so typing lets it through and only leaving the field corrects
        // it to 24.
        QTest::keyClicks(hour, QStringLiteral("99"));
        ModalAnswers answers;
        answers.Message(QStringLiteral("Valeur trop grande : Valeur maximum = 24"), QMessageBox::Ok).Start();
        other->setFocus(Qt::TabFocusReason);
        // Waiting here runs the event loop, which the polling timer of the answers needs.
        QTRY_VERIFY(answers.Done());
        QCOMPARE(hour->text(), QStringLiteral("24"));
        QTRY_COMPARE(window->focusWidget(), hour);
    }

    void WithoutErrorMsgTheCorrectionIsSilent()
    {
        hour->SetErrorMsg(false);
        // The whole text is selected, so one Delete empties the field; left empty, it becomes 0
        // and still takes the focus back.
        QTest::keyClick(hour, Qt::Key_Delete);
        other->setFocus(Qt::TabFocusReason);
        QCOMPARE(hour->text(), QStringLiteral("0"));
        QTRY_COMPARE(window->focusWidget(), hour);
    }

    // The keys as an X11 keyboard sends them: Delete carries U+007F, Backspace U+0008, Ctrl+letters their control
    // character, and the moving keys no text. Only the typed characters are filtered.
    void EditingKeysWorkWithTheTextsX11Sends()
    {
        struct Key {
            Qt::Key Code;
            const char* Text;
            Qt::KeyboardModifiers Modifiers;
            const char* After; // The field's text after the key.
        };
        // Each row builds on the one before. Left puts the cursor before the 4, so Backspace takes
        // the 3. Ctrl+A and Ctrl+C copy "24", which Ctrl+V brings back after Delete; Shift+Home
        // then selects it for Ctrl+X. Of the last three keys only the 7 gets in.
        const Key keys[] = {
            {Qt::Key_Home, "", Qt::NoModifier, "1234"},
            {Qt::Key_Delete, "\x7F", Qt::NoModifier, "234"},
            {Qt::Key_End, "", Qt::NoModifier, "234"},
            {Qt::Key_Left, "", Qt::NoModifier, "234"},
            {Qt::Key_Backspace, "\b", Qt::NoModifier, "24"},
            {Qt::Key_Right, "", Qt::NoModifier, "24"},
            {Qt::Key_A, "\x01", Qt::ControlModifier, "24"},
            {Qt::Key_C, "\x03", Qt::ControlModifier, "24"},
            {Qt::Key_Delete, "\x7F", Qt::NoModifier, ""},
            {Qt::Key_V, "\x16", Qt::ControlModifier, "24"},
            {Qt::Key_Home, "", Qt::ShiftModifier, "24"},
            {Qt::Key_X, "\x18", Qt::ControlModifier, ""},
            {Qt::Key_E, "e", Qt::NoModifier, ""},
            {Qt::Key_Exclam, "!", Qt::ShiftModifier, ""},
            {Qt::Key_7, "7", Qt::NoModifier, "7"},
        };
        other->setFocus();
        other->setText(QStringLiteral("1234"));
        for (const Key& key : keys) {
            QTest::sendKeyEvent(QTest::Click, other, key.Code, QString::fromLatin1(key.Text), key.Modifiers);
            QCOMPARE(other->text(), QString::fromLatin1(key.After));
        }
    }

    void IntegerFieldTakesAMinusSign()
    {
        TInteger_u field(window.get());
        field.SetValMax(45);
        field.SetValMin(-10);
        // The longer of the two limits counts: "-10" needs three characters, "45" only two.
        QCOMPARE(field.maxLength(), 3);
        QCOMPARE(field.toolTip(), QStringLiteral("Entier entre -10 et 45"));
        field.show();
        field.setFocus();
        field.selectAll();
        QTest::keyClicks(&field, QStringLiteral("-7x"));
        QCOMPARE(field.valeur(), -7);
    }

private:
    std::unique_ptr<QWidget> window;
    // Both fields belong to window as its children, so these pointers are valid only until cleanup
    // resets it.
    TWord_u* hour = nullptr;
    TWord_u* other = nullptr;
};

int RunNumericLineEditTest(int argc, char** argv)
{
    NumericLineEditTest test;
    return QTest::qExec(&test, argc, argv);
}

} // namespace pelkin

#include "NumericLineEditTest.moc"
