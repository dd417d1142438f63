#include "TestSuites.h"

#include <QApplication>
#include <QSettings>
#include <QTemporaryDir>

#include <cstring>
#include <iostream>

namespace {

struct Suite {
    const char* Name; // The name of its file, which tests/ui/CMakeLists.txt registers with ctest.
    int (*Run)(int argc, char** argv);
};

constexpr Suite Suites[] = {
    {"QtPortsTest", pelkin::RunQtPortsTest},
    {"NumericLineEditTest", pelkin::RunNumericLineEditTest},
    {"AboutBoxTest", pelkin::RunAboutBoxTest},
    {"MainWindowTest", pelkin::RunMainWindowTest},
    {"OcrDialogsTest", pelkin::RunOcrDialogsTest},
    {"MatrixEditorTest", pelkin::RunMatrixEditorTest},
    {"DocumentDialogsTest", pelkin::RunDocumentDialogsTest},
    {"RecognisingRunTest", pelkin::RunRecognisingRunTest},
};

} // namespace

// With a suite's name as the first argument only that suite runs (the rest goes to Qt Test); without one, all.
int main(int argc, char** argv)
{
    QApplication application(argc, argv);
    // The settings that the program remembers go to a folder of this run's own, never to the user's.
    const QTemporaryDir settingsFolder;
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, settingsFolder.path());
    if (argc > 1 && argv[1][0] != '-') {
        for (const Suite& suite : Suites) {
            if (std::strcmp(suite.Name, argv[1]) == 0) {
                argv[1] = argv[0];
                return suite.Run(argc - 1, argv + 1) == 0 ? 0 : 1;
            }
        }
        std::cerr << "pelkin_ui_tests: no suite named " << argv[1] << '\n';
        return 2;
    }
    int failures = 0;
    for (const Suite& suite : Suites)
        failures += suite.Run(argc, argv);
    return failures == 0 ? 0 : 1;
}
