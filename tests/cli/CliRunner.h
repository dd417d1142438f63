// Runs the built pelkin-cli as a user would, in a folder of its own, optionally with a standard input fed from a
// text, and gives back its exit status and what it wrote.
#pragma once

#include "support/TempFolder.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <utility>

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

// pelkin-cli in folder, started through the shell with its standard input and standard error on pipes, for a test
// that converses with it as a person at the prompt would. The arguments are already quoted for the shell.
class CliConversation {
public:
    CliConversation(const TempFolder& folder, const std::string& arguments)
    {
        const std::string command = "cd " + Quoted(folder.Path) + " && exec '" PELKIN_CLI "' " + arguments;
        int toChild[2];
        int fromChild[2];
        if (pipe(toChild) != 0 || pipe(fromChild) != 0)
            return;
        Child = fork();
        if (Child == 0) {
            dup2(toChild[0], STDIN_FILENO);
            dup2(fromChild[1], STDERR_FILENO);
            close(toChild[1]);
            close(fromChild[0]);
            execl("/bin/sh", "sh", "-c", command.c_str(), static_cast<char*>(nullptr));
            _exit(127);
        }
        close(toChild[0]);
        close(fromChild[1]);
        ToChild = toChild[1];
        FromChild = fromChild[0];
    }
    CliConversation(const CliConversation&) = delete;
    CliConversation& operator=(const CliConversation&) = delete;
    ~CliConversation() { Finish(); }

    // The next byte it wrote on stderr; nothing once it closed it.
    std::optional<char> Read() const
    {
        char byte;
        return FromChild >= 0 && read(FromChild, &byte, 1) == 1 ? std::optional(byte) : std::nullopt;
    }
    bool Write(const std::string& text) const
    {
        return ToChild >= 0 && write(ToChild, text.data(), text.size()) == static_cast<ssize_t>(text.size());
    }
    // Closes both pipes and waits for it: its exit status, or minus the signal that ended it.
    int Finish()
    {
        for (int* pipeEnd : {&ToChild, &FromChild}) {
            if (*pipeEnd >= 0)
                close(std::exchange(*pipeEnd, -1));
        }
        if (Child > 0) {
            waitpid(Child, &Status, 0);
            Child = -1;
        }
        return WIFEXITED(Status) ? WEXITSTATUS(Status) : -WTERMSIG(Status);
    }

    pid_t Child = -1;

private:
    int ToChild = -1;
    int FromChild = -1;
    int Status = -1;
};

} // namespace pelkin::test
