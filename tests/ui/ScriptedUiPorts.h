// Fakes of the windows' ports for one test: they record what was asked and answer from a script, so that most
// tests of the windows open no modal window at all.
#pragma once

#include "core/Ports.h"
#include "ui/UiPorts.h"

#include <deque>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace pelkin {

class ScriptedMessages final : public MessagePort {
public:
    MessageAnswer Ask(MessageKind, MessageButtons, const std::string& text) override
    {
        Asked.push_back(text);
        if (Answers.empty())
            return MessageAnswer::Ok;
        const MessageAnswer answer = Answers.front();
        Answers.pop_front();
        return answer;
    }
    std::deque<MessageAnswer> Answers;
    std::vector<std::string> Asked;
};

class ScriptedDialogs final : public FileDialogPort {
public:
    std::optional<std::filesystem::path> OpenFile(const FileDialogRequest& request) override { return Next(request); }
    std::optional<std::filesystem::path> SaveFile(const FileDialogRequest& request) override { return Next(request); }
    std::deque<std::optional<std::filesystem::path>> Answers;
    std::vector<FileDialogRequest> Asked;

private:
    std::optional<std::filesystem::path> Next(const FileDialogRequest& request)
    {
        Asked.push_back(request);
        if (Answers.empty())
            return std::nullopt;
        std::optional<std::filesystem::path> answer = Answers.front();
        Answers.pop_front();
        return answer;
    }
};

struct ScriptedUiPorts {
    ScriptedMessages Messages;
    ScriptedDialogs Dialogs;
    UiPorts Ports() { return {Messages, Dialogs}; }
};

} // namespace pelkin
