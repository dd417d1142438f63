// Message boxes at the terminal: the text goes to the error stream, one line per line of the message, and every
// question gets the answer that goes on (Yes, or OK), written after it, since a batch run has no one to ask.
#pragma once

#include "core/Ports.h"

#include <iosfwd>
#include <string>

namespace pelkin {

class TerminalMessagePort final : public MessagePort {
public:
    TerminalMessagePort(std::ostream& err, std::string prefix);
    MessageAnswer Ask(MessageKind kind, MessageButtons buttons, const std::string& text) override;

private:
    std::ostream& Err;
    std::string Prefix;
};

} // namespace pelkin
