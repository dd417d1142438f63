// The person at the terminal: questions go to stderr on a prompt line that begins with "pelkin> ", so that a
// program driving the terminal finds it, and answers come from stdin one line each.
#pragma once

#include <iosfwd>
#include <optional>
#include <string>

namespace pelkin {

inline constexpr const char* PromptStart = "pelkin> ";

struct Terminal {
    std::istream& In;
    std::ostream& Err;
    // Someone answers: stdin is a terminal, or the hidden --teach flag says that a script does.
    bool Interactive;

    // Writes "pelkin> " and the question, without a line end, and reads one line, a trailing CR taken off.
    // Nothing at the end of the input (or when a signal interrupts the read).
    std::optional<std::string> Ask(const std::string& question);
};

// Whether the standard input and the standard error are terminals.
bool StdinIsTerminal();
bool StderrIsTerminal();

} // namespace pelkin
