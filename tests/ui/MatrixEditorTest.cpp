/*
 * Drives the glyph editor window with clicks and key presses and checks both sides afterwards:
 * what the form shows and what the matrix holds. Qt Test calls init and cleanup around each test
 * slot, so a test starts with an empty matrix and a new form. Teach passes the form to the matrix
 * as its view, which is how the list fills without a reload. Questions go to the scripted ports,
 * whose Answers must be set before the key or click that asks.
 */
#include "TestSuites.h"

#include "ScriptedUiPorts.h"
#include "ui/MatrixEditor.h"

#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

#include <initializer_list>

namespace pelkin {

namespace {

// Teaches one glyph per text; glyph i is i + 1 pixels wide and 2 high, inked in its first column only.
void Teach(CharMatrix& matrix, MatrixEditorView& editor, std::initializer_list<const char*> texts)
{
    for (const char* text : texts) {
        // Count is still 0 for the first glyph of an empty matrix, so three texts give widths 2, 3
        // and 4. The width thus tells which glyph is on show.
        Picture glyph(matrix.Count + 2, 2, Black);
        glyph.FillRect(0, 0, 1, 2, White);
        matrix.AddChar(glyph, White, 3, text, editor);
    }
}

QStringList Lines(const QListWidget* list)
{
    QStringList lines;
    for (int row = 0; row < list->count(); ++row)
        lines << list->item(row)->text();
    return lines;
}

} // namespace

class MatrixEditorTest : public QObject {
    Q_OBJECT
private slots:
    void init()
    {
        matrix = std::make_unique<CharMatrix>();
        form = std::make_unique<MatrixEditor>(*matrix, ports.Messages);
        form->show();
        QApplication::setActiveWindow(form.get());
        QVERIFY(QTest::qWaitForWindowActive(form.get()));
    }

    void cleanup()
    {
        // The form goes first, since it was built on *matrix and still refers to it.
        form.reset();
        matrix.reset();
        // The ports live as long as the test object, so questions left here would be counted in
        // the next test.
        ports.Messages.Asked.clear();
    }

    void LearnedGlyphsAreListedAlphabeticallyAndShown()
    {
        QCOMPARE(form->size(), QSize(399, 399));
        Teach(*matrix, *form, {"x", "b", "A"});
        // A line is the quoted text and the glyph's index, which counts from 1 in the order of
        // teaching: "A" came last and has 3.
        QCOMPARE(Lines(form->ListBoxMatrix), QStringList({"\"A\"    3", "\"b\"    2", "\"x\"    1"}));
        QCOMPARE(form->ListBoxMatrix->currentRow(), 0);
        QCOMPARE(form->LabelIndex->text(), QStringLiteral("3"));
        QCOMPARE(form->LabelTop->text(), QStringLiteral("3"));
        QCOMPARE(form->LabelWidth->text(), QStringLiteral("4"));
        QCOMPARE(form->LabelHeight->text(), QStringLiteral("2"));
        QCOMPARE(form->EditText->text(), QStringLiteral("A"));
        const QImage glyph = form->ImageChar->pixmap().toImage();
        // The 4 x 2 glyph is drawn at twice its size. Pixel (1, 3) comes from the inked (0, 1),
        // and pixel (2, 0) from the black (1, 0).
        QCOMPARE(glyph.size(), QSize(8, 4));
        QCOMPARE(glyph.pixel(1, 3), qRgb(255, 255, 255));
        QCOMPARE(glyph.pixel(2, 0), qRgb(0, 0, 0));
    }

    void ModifyRenamesTheSelectedGlyphAndKeepsItSelected()
    {
        Teach(*matrix, *form, {"x", "b", "c"});
        // Cleared after teaching, so that a true value further down comes from the steps of this
        // test.
        matrix->Modified = false;
        // Row 0 is "b", taught second, hence CharAt(2) below. The rename moves its line from row 0
        // to row 2 while its index stays 2.
        form->ListBoxMatrix->setCurrentRow(0);
        form->EditText->setText(QStringLiteral("zz"));
        QCOMPARE(form->LabelNbChar->text(), QStringLiteral("Nb Char : 2"));
        form->ButtonModify->click();
        QCOMPARE(matrix->CharAt(2).Text, std::string("zz"));
        QVERIFY(matrix->Modified);
        QCOMPARE(form->ListBoxMatrix->currentItem()->text(), QStringLiteral("\"zz\"    2"));
        QCOMPARE(Lines(form->ListBoxMatrix), QStringList({"\"c\"    3", "\"x\"    1", "\"zz\"    2"}));
    }

    void DeleteInIndexOrderKeepsThePlaceOfTheSelection()
    {
        Teach(*matrix, *form, {"a", "b", "c", "d", "e"});
        form->RadioButtonIndex->click();
        form->ListBoxMatrix->setCurrentRow(1);
        ports.Messages.Answers = {MessageAnswer::No, MessageAnswer::Yes};
        QTest::keyClick(form->ListBoxMatrix, Qt::Key_Delete);
        QCOMPARE(matrix->Count, 5);
        QTest::keyClick(form->ListBoxMatrix, Qt::Key_Delete);
        QCOMPARE(ports.Messages.Texts(), std::vector<std::string>(2, "Delete Character \"b\" ?"));
        // The last glyph fills the hole: "e" moves from index 5 to 2, while "c" and "d" keep
        // theirs. Row 1 stays selected and now shows "e".
        QCOMPARE(Lines(form->ListBoxMatrix), QStringList({"\"a\"    1", "\"e\"    2", "\"c\"    3", "\"d\"    4"}));
        QCOMPARE(form->ListBoxMatrix->currentRow(), 1);
        QCOMPARE(form->EditText->text(), QStringLiteral("e"));

        ports.Messages.Answers = {MessageAnswer::Yes};
        // Row 3 is the last line, so after the deletion no line has that place and the selection
        // is empty.
        form->ListBoxMatrix->setCurrentRow(3);
        form->ButtonDelete->click();
        QCOMPARE(matrix->Count, 3);
        QVERIFY(form->ListBoxMatrix->currentItem() == nullptr);
        QTest::keyClick(form->ListBoxMatrix, Qt::Key_Delete); // No line selected: nothing is asked.
        QCOMPARE(ports.Messages.Asked.size(), std::size_t {3});
    }

    // Keys as X11 sends them: a capital or a sign typed with Shift carries the Shift modifier.
    void TypingACharacterSelectsTheFirstGlyphThatBeginsWithIt()
    {
        Teach(*matrix, *form, {"x", "X", "", "xy", "?", "!"});
        // The empty text lands between "!" and "?", which fits a comparison of whole lines: its
        // closing quote is 0x22, between 0x21 and 0x3F.
        QCOMPARE(Lines(form->ListBoxMatrix),
            QStringList({"\"!\"    6", "\"\"    3", "\"?\"    5", "\"X\"    2", "\"x\"    1", "\"xy\"    4"}));
        struct Typed {
            Qt::Key Code;
            const char* Text;
            Qt::KeyboardModifiers Modifiers;
            int Row; // Selected after the key; a character no glyph begins with leaves the selection.
        };
        // The rows carry over from key to key. Case counts, so "x" finds row 4 and "X" row 3, and
        // "x" stops at the first match instead of "xy" in row 5. No glyph text begins with a
        // quote, although each line does.
        const Typed keys[] = {
            {Qt::Key_X, "x", Qt::NoModifier, 4}, {Qt::Key_X, "X", Qt::ShiftModifier, 3},
            {Qt::Key_Question, "?", Qt::ShiftModifier, 2}, {Qt::Key_Q, "q", Qt::NoModifier, 2},
            {Qt::Key_Exclam, "!", Qt::ShiftModifier, 0}, {Qt::Key_QuoteDbl, "\"", Qt::ShiftModifier, 0},
            {Qt::Key_X, "\x18", Qt::ControlModifier, 0}, // A shortcut, not a search.
        };
        for (const Typed& key : keys) {
            QTest::sendKeyEvent(
                QTest::Click, form->ListBoxMatrix, key.Code, QString::fromLatin1(key.Text), key.Modifiers);
            QCOMPARE(form->ListBoxMatrix->currentRow(), key.Row);
        }
        QCOMPARE(form->LabelIndex->text(), QStringLiteral("6"));
    }

    void DescriptionFollowsTheBoxAndReloadShowsTheFile()
    {
        Teach(*matrix, *form, {"a"});
        matrix->Description = "Film 1";
        matrix->FileName = std::filesystem::path("films") / "film1.sum";
        matrix->Modified = false;
        form->ReloadEditor();
        QCOMPARE(form->windowTitle(), QStringLiteral("View/Edit Character Matrix - film1.sum -"));
        QCOMPARE(form->MemoDescription->toPlainText(), QStringLiteral("Film 1"));
        // Filling the box from the matrix changes its text too, but must not count as an edit.
        QVERIFY(!matrix->Modified);
        form->MemoDescription->setFocus();
        form->MemoDescription->moveCursor(QTextCursor::End);
        QTest::keyClicks(form->MemoDescription, QStringLiteral(", DVD 2"));
        QVERIFY(matrix->Modified);
        QCOMPARE(matrix->Description, std::string("Film 1, DVD 2"));
        // 300 characters are cut to 255 in the matrix and in the box alike, so the two stay equal.
        form->MemoDescription->setPlainText(QString(300, QLatin1Char('d')));
        QCOMPARE(matrix->Description, std::string(255, 'd'));
        QCOMPARE(form->MemoDescription->toPlainText().size(), 255);
    }

private:
    // Declared before form: members are destroyed in reverse order, so the message port outlives
    // the form that was given it.
    ScriptedUiPorts ports;
    std::unique_ptr<CharMatrix> matrix;
    std::unique_ptr<MatrixEditor> form;
};

int RunMatrixEditorTest(int argc, char** argv)
{
    MatrixEditorTest test;
    return QTest::qExec(&test, argc, argv);
}

} // namespace pelkin

#include "MatrixEditorTest.moc"
