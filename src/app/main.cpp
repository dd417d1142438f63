// pelkin: the desktop program. Every window is created at start, the main window first; the program ends when
// the main window closes.
#include "ui/MainWindow.h"
#include "ui/QtFileDialogPort.h"
#include "ui/QtMessagePort.h"
#include "ui/UiTexts.h"

#include <QApplication>
#include <QIcon>

int main(int argc, char** argv)
{
    QApplication application(argc, argv);
    QApplication::setApplicationName(QString::fromLatin1(pelkin::ApplicationTitle));
    QApplication::setApplicationDisplayName(QString::fromLatin1(pelkin::ApplicationTitle));
    QApplication::setDesktopFileName(QStringLiteral("pelkin"));
    QApplication::setWindowIcon(QIcon::fromTheme(QStringLiteral("pelkin")));
    pelkin::QtMessagePort messages;
    pelkin::QtFileDialogPort dialogs;
    pelkin::MainWindow mainWindow({messages, dialogs});
    mainWindow.show();
    return QApplication::exec();
}
