// Fakes of the ports the document uses: each records what it was asked and answers from its script.
#pragma once

#include "core/Ports.h"
#include "document/SubtitlesView.h"

#include <gtest/gtest.h>

#include <deque>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace pelkin {

struct AskedMessage {
    MessageKind Kind;
    MessageButtons Buttons;
    std::string Text;
    friend bool operator==(const AskedMessage&, const AskedMessage&) = default;
};

// Answers Yes/No questions from the script (Yes once it runs out); messages with a single button get Ok.
class ScriptedMessages : public MessagePort {
public:
    explicit ScriptedMessages(std::deque<MessageAnswer> answers = {})
        : Answers(std::move(answers))
    {
    }
    MessageAnswer Ask(MessageKind kind, MessageButtons buttons, const std::string& text) override
    {
        Asked.push_back({kind, buttons, text});
        if (DuringAsk)
            DuringAsk();
        if (buttons == MessageButtons::Ok)
            return MessageAnswer::Ok;
        if (Answers.empty())
            return MessageAnswer::Yes;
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
    std::vector<AskedMessage> Asked;
    // What other handlers do while the message box lets events run.
    std::function<void()> DuringAsk;
};

// Gives the one chosen path to every dialog, or cancels when there is none.
class ScriptedDialogs : public FileDialogPort {
public:
    explicit ScriptedDialogs(std::optional<std::filesystem::path> chosen = std::nullopt)
        : Chosen(std::move(chosen))
    {
    }
    std::optional<std::filesystem::path> OpenFile(const FileDialogRequest& request) override
    {
        Requests.push_back(request);
        return Chosen;
    }
    std::optional<std::filesystem::path> SaveFile(const FileDialogRequest& request) override
    {
        Requests.push_back(request);
        return Chosen;
    }

    std::optional<std::filesystem::path> Chosen;
    std::vector<FileDialogRequest> Requests;
};

// Keeps its own row count from the notifications, as the window's list model does.
class RecordingView : public SubtitlesView {
public:
    void ShowCaption(const std::string& caption) override { Caption = caption; }
    void ShowIndexLabel(const std::string& text) override { IndexLabel = text; }
    bool Visible() const override { return IsVisible; }
    void SelectLastRow() override { ++Selections; }
    void RowsAppended(std::size_t first, std::size_t count) override
    {
        EXPECT_EQ(first, Rows);
        Rows += count;
        ++Appends;
    }
    void RowsRemovedFromEnd(std::size_t count) override { Rows -= count; }
    void TextReset() override
    {
        Rows = Document != nullptr ? Document->size() : 0;
        ++Resets;
    }

    const std::vector<std::string>* Document = nullptr;
    bool IsVisible = true;
    std::string Caption;
    std::string IndexLabel;
    std::size_t Rows = 0;
    int Selections = 0;
    int Appends = 0;
    int Resets = 0;
};

} // namespace pelkin
