// The ports through which the windows put their questions and file dialogs: Qt's own in the program, scripted
// fakes in the tests.
#pragma once

#include "core/Ports.h"

namespace pelkin {

struct UiPorts {
    MessagePort& Messages;
    FileDialogPort& Dialogs;
};

} // namespace pelkin
