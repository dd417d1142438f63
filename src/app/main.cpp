// pelkin: the desktop program. Every window is created at start, the main window first; the program ends when
// the main window closes.
#include "ui/MainWindow.h"
#include "ui/QtFileDialogPort.h"
#include "ui/QtMessagePort.h"
#include "ui/UiTexts.h"

#include <QApplication>
#include <QIcon>
#include <QSessionManager>
#include <QSocketNotifier>

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <unistd.h>

namespace {

// Printed before any window is made, so that it needs no display; the man page is made from it.
constexpr char Help[] = R"help(usage: pelkin [--help]

The desktop program of Pelkin: it turns the graphical subtitles of a DVD into a timed text
subtitle file. "Open Vob(s)" sets up a run in the "What To Do ?" dialog: the language stream, the
VOB files of a title (or a VobSub film.idx), the character matrix, and the action: recognise the
subtitles, save every subpicture as a BMP picture or a SUP file, or only show them. A glyph that
the matrix does not know is shown once and its text typed; the recognised lines collect in the
"Subtitles" window, where they are corrected and saved in the Pelkin text format (.plk) or as
SubViewer (.sub). An "Unattended" run asks nothing about glyphs: at its end the "Unknown
characters" window shows each shape once, and its texts are taught and the subtitles recognised
again. "Review Page" saves a web page of the last run's subpictures beside their text.

pelkin-cli does the same work from a terminal; see pelkin-cli(1).

  --help   prints this text and exits
)help";

// SIGTERM and SIGHUP only write a byte here; the event loop then keeps the unsaved work and ends the program.
int endSignalPipe[2] = {-1, -1};

void OnEndSignal(int)
{
    const char byte = 1;
    [[maybe_unused]] const ssize_t written = write(endSignalPipe[1], &byte, 1);
}

void CatchEndSignals(pelkin::MainWindow& mainWindow, QApplication& application)
{
    if (pipe(endSignalPipe) != 0)
        return;
    auto* notifier = new QSocketNotifier(endSignalPipe[0], QSocketNotifier::Read, &application);
    QObject::connect(notifier, &QSocketNotifier::activated, [&mainWindow] {
        mainWindow.KeepUnsavedWork();
        std::_Exit(143); // As SIGTERM ends a program: nothing else is run, the recovery files are complete.
    });
    struct sigaction action { };
    action.sa_handler = OnEndSignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    sigaction(SIGTERM, &action, nullptr);
    sigaction(SIGHUP, &action, nullptr);
    // A logout asks the program to keep its data before the session ends it.
    QObject::connect(&application, &QGuiApplication::commitDataRequest,
        [&mainWindow](QSessionManager&) { mainWindow.KeepUnsavedWork(); });
}

} // namespace

int main(int argc, char** argv)
{
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--help") == 0 || std::strcmp(argv[i], "-h") == 0) {
            std::fputs(Help, stdout);
            return 0;
        }
    }
    QApplication application(argc, argv);
    // The settings go to the system's usual place under these names, such as ~/.config/Pelkin/Pelkin.conf.
    QApplication::setOrganizationName(QString::fromLatin1(pelkin::ApplicationTitle));
    QApplication::setApplicationName(QString::fromLatin1(pelkin::ApplicationTitle));
    QApplication::setDesktopFileName(QStringLiteral("pelkin"));
    QApplication::setWindowIcon(QIcon::fromTheme(QStringLiteral("pelkin")));
    pelkin::QtMessagePort messages;
    pelkin::QtFileDialogPort dialogs;
    pelkin::MainWindow mainWindow({messages, dialogs});
    CatchEndSignals(mainWindow, application);
    mainWindow.show();
    mainWindow.OfferKeptWork();
    return QApplication::exec();
}
