// The Qt Test classes of the windows; Main.cpp runs each under one QApplication.
#pragma once

namespace pelkin {

int RunQtPortsTest(int argc, char** argv);
int RunNumericLineEditTest(int argc, char** argv);
int RunAboutBoxTest(int argc, char** argv);
int RunMainWindowTest(int argc, char** argv);
int RunOcrDialogsTest(int argc, char** argv);
int RunMatrixEditorTest(int argc, char** argv);
int RunDocumentDialogsTest(int argc, char** argv);

} // namespace pelkin
