// The scripted ports that every test program shares: a message port and file dialogs that record what they were
// asked and answer from a script, each told what to answer once its script has run out.
#pragma once

#include "core/Ports.h"

#include <gtest/gtest.h>

#include <deque>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace pelkin::test {

struct AskedMessage {
    MessageKind Kind;
    MessageButtons Buttons;
    std::string Text;
    friend bool operator==(const AskedMessage&, const AskedMessage&) = default;
};

// What a scripted port does when it is asked more than its script holds: give Answer, and fail the test when the
// question was not expected.
template <typename Answer> struct ScriptEnd {
    Answer Given;
    bool Unexpected;

    static ScriptEnd Fail(Answer given) { return {std::move(given), true}; }
    static ScriptEnd Answers(Answer given) { return {std::move(given), false}; }
};

class ScriptedMessages : public MessagePort {
public:
    explicit ScriptedMessages(std::deque<MessageAnswer> answers = {},
        ScriptEnd<MessageAnswer> end = ScriptEnd<MessageAnswer>::Fail(MessageAnswer::No))
        : Answers(std::move(answers))
        , End(end)
    {
    }

    MessageAnswer Ask(MessageKind kind, MessageButtons buttons, const std::string& text) override
    {
        Asked.push_back({kind, buttons, text});
        if (DuringAsk)
            DuringAsk();
        if (OkBoxesAnswerOk && buttons == MessageButtons::Ok)
            return MessageAnswer::Ok;
        if (Answers.empty()) {
            if (End.Unexpected)
                ADD_FAILURE() << "unexpected message: " << text;
            return End.Given;
        }
        const MessageAnswer answer = Answers.front();
        Answers.pop_front();
        return answer;
    }

    std::vector<std::string> Texts() const
    {
        std::vector<std::string> texts;
        for (const AskedMessage& asked : Asked)
            texts.push_back(asked.Text);
        return texts;
    }

    std::deque<MessageAnswer> Answers;
    ScriptEnd<MessageAnswer> End;
    bool OkBoxesAnswerOk = false; // A box with the single button OK is answered OK without using the script.
    std::vector<AskedMessage> Asked;
    std::function<void()> DuringAsk; // What other handlers do while the message box lets events run.
};

// For tests that script only the questions they look at: OK boxes answer themselves, and every question past the
// script gets the given answer.
class LenientMessages : public ScriptedMessages {
public:
    explicit LenientMessages(std::deque<MessageAnswer> answers = {}, MessageAnswer past = MessageAnswer::Yes)
        : ScriptedMessages(std::move(answers), ScriptEnd<MessageAnswer>::Answers(past))
    {
        OkBoxesAnswerOk = true;
    }
};

class ScriptedDialogs : public FileDialogPort {
public:
    using Choice = std::optional<std::filesystem::path>; // Nothing: the user cancels.

    explicit ScriptedDialogs(
        std::deque<Choice> answers = {}, ScriptEnd<Choice> end = ScriptEnd<Choice>::Fail(std::nullopt))
        : Answers(std::move(answers))
        , End(std::move(end))
    {
    }

    std::optional<std::filesystem::path> OpenFile(const FileDialogRequest& request) override
    {
        Opened.push_back(request);
        return Next(request);
    }
    std::optional<std::filesystem::path> SaveFile(const FileDialogRequest& request) override
    {
        Saved.push_back(request);
        return Next(request);
    }

    std::deque<Choice> Answers;
    ScriptEnd<Choice> End;
    std::vector<FileDialogRequest> Asked; // Every dialog in order; Opened and Saved split them by kind.
    std::vector<FileDialogRequest> Opened;
    std::vector<FileDialogRequest> Saved;

private:
    Choice Next(const FileDialogRequest& request)
    {
        Asked.push_back(request);
        if (Answers.empty()) {
            if (End.Unexpected)
                ADD_FAILURE() << "unexpected file dialog: " << request.Title;
            return End.Given;
        }
        Choice answer = Answers.front();
        Answers.pop_front();
        return answer;
    }
};

// Every dialog chooses the one file (nothing: every dialog is cancelled).
inline ScriptedDialogs AlwaysChoosing(ScriptedDialogs::Choice file)
{
    return ScriptedDialogs({}, ScriptEnd<ScriptedDialogs::Choice>::Answers(std::move(file)));
}

} // namespace pelkin::test
