/*
 * Prompts on one stream and reads the typed line from another, and tells whether the process's own
 * stdin and stderr are terminals.
 */
#include "cli/Terminal.h"

#include <istream>
#include <ostream>
#include <unistd.h>

namespace pelkin {

std::optional<std::string> Terminal::Ask(const std::string& question)
{
    Err << PromptStart << question << std::flush;
    std::string line;
    if (!std::getline(In, line)) {
        // No typed Enter has ended the prompt line here.
        Err << "\n";
        return std::nullopt;
    }
    if (line.ends_with('\r'))
        line.pop_back();
    return line;
}

bool StdinIsTerminal()
{
    return isatty(STDIN_FILENO) == 1;
}

bool StderrIsTerminal()
{
    return isatty(STDERR_FILENO) == 1;
}

} // namespace pelkin
