// Message boxes at the terminal: the text goes to stderr, one line per line of the message. A question is asked
// at the prompt when someone is at the terminal; otherwise it gets the answer that goes on (Yes, or OK), written
// after it, or, where a command needs a real answer, it is refused and the command does not go on.
#pragma once

#include "cli/Terminal.h"
#include "core/Ports.h"

#include <functional>
#include <iosfwd>
#include <string>

namespace pelkin {

// What a question gets when no one is at the terminal.
enum class UnaskedAnswer { Yes, Refuse };

class TerminalMessagePort final : public MessagePort {
public:
    // No one to ask: every question is answered Yes.
    TerminalMessagePort(std::ostream& err, std::string prefix);
    TerminalMessagePort(Terminal& terminal, std::string prefix, UnaskedAnswer unasked);
    MessageAnswer Ask(MessageKind kind, MessageButtons buttons, const std::string& text) override;

    // Called before anything is written, to clear a progress line.
    std::function<void()> BeforeWriting;

private:
    bool MayPrint();

    Terminal* Term = nullptr;
    std::ostream& Err;
    std::string Prefix;
    UnaskedAnswer Unasked = UnaskedAnswer::Yes;
    int Printed = 0;
};

} // namespace pelkin
