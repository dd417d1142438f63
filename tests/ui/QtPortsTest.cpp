/*
 * Checks the Qt message and file dialog ports against real modal windows, and the translation of
 * filter strings on its own. A port call blocks until its window closes, so each test scripts its
 * answers and starts them before calling the port. Afterwards it compares what the port returned
 * and checks that the script was used up.
 */
#include "TestSuites.h"

#include "ModalAnswers.h"
#include "ui/QtFileDialogPort.h"
#include "ui/QtMessagePort.h"

#include <QFileDialog>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QTest>

namespace pelkin {

class QtPortsTest : public QObject {
    Q_OBJECT
private slots:
    void MessageBoxShowsTheTextInUtf8AndReturnsThePressedButton()
    {
        QtMessagePort port;
        ModalAnswers answers;
        answers.Message(QStringLiteral("Text not Saved !\rCaf\u00E9 ?"), QMessageBox::No)
            .Message(QStringLiteral("OK or not"), QMessageBox::Cancel)
            .Start();
        // The byte E9 is Latin-1 for the é that the script expects as U+00E9, so passing it
        // through as UTF-8 would not match.
        QCOMPARE(port.Ask(MessageKind::Confirmation, MessageButtons::YesNo, "Text not Saved !\rCaf\xE9 ?"),
            MessageAnswer::No);
        QCOMPARE(port.Ask(MessageKind::Warning, MessageButtons::OkCancel, "OK or not"), MessageAnswer::Cancel);
        QVERIFY2(answers.Done(), qPrintable(answers.Unexpected().join(QLatin1Char('|'))));
    }

    void FilterNotationBecomesQtFilters()
    {
        QCOMPARE(QtFileFilter("VOB (*.vob)|*.vob|All (*.*)|*.*"), QStringLiteral("VOB (*.vob);;All (*.*)"));
        // A label without its pattern gets it appended, so "All" becomes "All (*.*)"; one that
        // already shows it is not doubled.
        QCOMPARE(QtFileFilter("Pelkin File (*.plk)|*.plk|All|*.*"), QStringLiteral("Pelkin File (*.plk);;All (*.*)"));
        // Qt separates patterns within one filter by spaces, not semicolons.
        QCOMPARE(QtFileFilter("Pictures|*.bmp;*.png"), QStringLiteral("Pictures (*.bmp *.png)"));
    }

    // The title arrives in UTF-8, and a typed name gets the default extension.
    void SaveDialogTakesTitleStartFolderAndDefaultExtension()
    {
        QTemporaryDir folder;
        QtFileDialogPort port;
        ModalAnswers answers;
        answers
            .Window(QStringLiteral("Save Subpicture N\u00B0 7"),
                [](QWidget* window) {
                    auto* dialog = static_cast<QFileDialog*>(window);
                    // This object name belongs to Qt's own dialog; a native one has no such child,
                    // and findChild would give null.
                    dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"))->setText(QStringLiteral("sub"));
                    // QFileDialog::accept is protected, so it is invoked by name.
                    QMetaObject::invokeMethod(dialog, "accept");
                })
            .Start();
        const std::optional<std::filesystem::path> chosen = port.SaveFile({.Title = "Save Subpicture N\xB0 7",
            .Filter = "Pelkin File (*.plk)|*.plk",
            .DefaultExtension = "plk",
            .ProposedName = "New File.plk",
            .StartFolder = folder.path().toStdString()});
        QVERIFY(answers.Done());
        QVERIFY(chosen.has_value());
        // The typed "sub" replaces the proposed name and resolves against the start folder.
        QCOMPARE(QString::fromStdString(chosen->string()), folder.filePath(QStringLiteral("sub.plk")));
    }
};

int RunQtPortsTest(int argc, char** argv)
{
    QtPortsTest test;
    return QTest::qExec(&test, argc, argv);
}

} // namespace pelkin

#include "QtPortsTest.moc"
