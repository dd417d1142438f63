// The windows' ports for one test, scripted with the shared kit, so that most tests of the windows open no modal
// window at all.
#pragma once

#include "core/Ports.h"
#include "support/ScriptedPorts.h"
#include "ui/UiPorts.h"

#include <optional>

namespace pelkin {

// Questions past the script get OK and dialogs past it are cancelled, as when the user closes them.
struct ScriptedUiPorts {
    test::ScriptedMessages Messages {{}, test::ScriptEnd<MessageAnswer>::Answers(MessageAnswer::Ok)};
    test::ScriptedDialogs Dialogs {{}, test::ScriptEnd<test::ScriptedDialogs::Choice>::Answers(std::nullopt)};
    UiPorts Ports() { return {Messages, Dialogs}; }
};

} // namespace pelkin
