#include "TestSuites.h"

#include <QApplication>

int main(int argc, char** argv)
{
    QApplication application(argc, argv);
    int failures = 0;
    for (auto* run :
        {pelkin::RunQtPortsTest, pelkin::RunNumericLineEditTest, pelkin::RunAboutBoxTest, pelkin::RunMainWindowTest,
            pelkin::RunOcrDialogsTest, pelkin::RunMatrixEditorTest, pelkin::RunDocumentDialogsTest})
        failures += run(argc, argv);
    return failures == 0 ? 0 : 1;
}
