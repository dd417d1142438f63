// Runs the built pelkin-cli as a user would, in a folder of its own, optionally with a standard input fed from a
// text, and gives back its exit status and what it wrote.
#pragma once

#include "support/TempFolder.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <sys/wait.h>

namespace pelkin::test {

struct CliOutcome {
    int Status;
    std::string Out;
    std::string Err;
};

inline std::string FileText(const std::filesystem::path& path)
{
    std::ifstream file(path, std::ios::binary);
    std::ostringstream text;
    text << file.rdbuf();
    return text.str();
}

inline void WriteText(const std::filesystem::path& path, const std::string& text)
{
    std::ofstream(path, std::ios::binary) << text;
}

inline std::string Quoted(const std::filesystem::path& path)
{
    return "'" + path.string() + "'";
}

inline std::filesystem::path SamplePath(const std::string& name)
{
    return std::filesystem::path(PELKIN_SAMPLES) / name;
}

// The arguments are already quoted for the shell. Standard input is the text given, or /dev/null.
inline CliOutcome RunPelkinCli(const TempFolder& folder, const std::string& arguments, const std::string& input = "")
{
    WriteText(folder / "stdin.txt", input);
    const std::string command
        = "cd " + Quoted(folder.Path) + " && '" PELKIN_CLI "' " + arguments + " <stdin.txt >stdout.txt 2>stderr.txt";
    const int status = std::system(command.c_str());
    return {
        WIFEXITED(status) ? WEXITSTATUS(status) : -1, FileText(folder / "stdout.txt"), FileText(folder / "stderr.txt")};
}

} // namespace pelkin::test
