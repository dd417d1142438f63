// pelkin-cli's entry: picks the subcommand named by the first argument and runs it.
#pragma once

#include "cli/Command.h"

namespace pelkin {

int RunCommandLine(const CommandArguments& arguments, std::ostream& out, std::ostream& err);

} // namespace pelkin
