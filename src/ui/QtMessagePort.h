// The desktop program's message boxes: a Qt message box of the asked kind and buttons, modal over the window in
// front, with the core's text converted to UTF-8 ("\r" breaks the line there too).
#pragma once

#include "core/Ports.h"

namespace pelkin {

class QtMessagePort final : public MessagePort {
public:
    MessageAnswer Ask(MessageKind kind, MessageButtons buttons, const std::string& text) override;
};

} // namespace pelkin
