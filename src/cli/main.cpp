// pelkin-cli: the command-line front end over the core.
#include "cli/CommandLine.h"

#include <iostream>

int main(int argc, char** argv)
{
    return pelkin::RunCommandLine(pelkin::CommandArguments(argv + 1, argv + argc), std::cout, std::cerr);
}
