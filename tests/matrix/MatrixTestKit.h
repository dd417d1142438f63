// What the matrix tests share: scripted ports that record what they were asked and answer from their script (asking
// more than the script holds fails the test), a scratch folder, and glyphs and matrices made in code.
#pragma once

#include "core/Ports.h"
#include "matrix/CharMatrix.h"
#include "matrix/MatrixCommands.h"

#include <gtest/gtest.h>

#include <deque>
#include <filesystem>
#include <optional>
#include <random>
#include <string>
#include <vector>

namespace pelkin::test {

struct AskedMessage {
    MessageKind Kind;
    MessageButtons Buttons;
    std::string Text;
};

class ScriptedMessages : public MessagePort {
public:
    std::deque<MessageAnswer> Answers;
    std::vector<AskedMessage> Asked;

    MessageAnswer Ask(MessageKind kind, MessageButtons buttons, const std::string& text) override
    {
        Asked.push_back({kind, buttons, text});
        if (Answers.empty()) {
            ADD_FAILURE() << "unexpected message: " << text;
            return MessageAnswer::Cancel;
        }
        const MessageAnswer answer = Answers.front();
        Answers.pop_front();
        return answer;
    }
};

class ScriptedDialogs : public FileDialogPort {
public:
    std::deque<std::optional<std::filesystem::path>> Answers; // Nothing: the user cancels.
    std::vector<FileDialogRequest> Opened;
    std::vector<FileDialogRequest> Saved;

    std::optional<std::filesystem::path> OpenFile(const FileDialogRequest& request) override
    {
        Opened.push_back(request);
        return Next();
    }
    std::optional<std::filesystem::path> SaveFile(const FileDialogRequest& request) override
    {
        Saved.push_back(request);
        return Next();
    }

private:
    std::optional<std::filesystem::path> Next()
    {
        if (Answers.empty()) {
            ADD_FAILURE() << "unexpected file dialog";
            return std::nullopt;
        }
        auto answer = Answers.front();
        Answers.pop_front();
        return answer;
    }
};

class RecordingEditor : public MatrixEditorView {
public:
    int Reloads = 0;
    std::vector<int> Added;

    void ReloadEditor() override { ++Reloads; }
    void EditorCharAdded(int index) override { Added.push_back(index); }
};

class RecordingFileBox : public MatrixFileBox {
public:
    std::vector<std::string> Shown;

    void ShowMatrixFile(const std::string& text) override { Shown.push_back(text); }
};

// A fresh folder of its own for each test, removed with everything in it at the end.
class ScratchFolder {
public:
    ScratchFolder()
        : path_(std::filesystem::temp_directory_path()
            / ("pelkin-matrix-" + std::string(testing::UnitTest::GetInstance()->current_test_info()->name()) + "-"
                + std::to_string(std::random_device {}())))
    {
        std::filesystem::create_directories(path_);
    }
    ~ScratchFolder()
    {
        std::error_code ignored;
        std::filesystem::remove_all(path_, ignored);
    }
    ScratchFolder(const ScratchFolder&) = delete;
    ScratchFolder& operator=(const ScratchFolder&) = delete;

    std::filesystem::path operator/(const std::string& name) const { return path_ / name; }
    const std::filesystem::path& Path() const { return path_; }

private:
    std::filesystem::path path_;
};

// A glyph picture drawn as rows of characters: '#' is ink (white), anything else background.
inline Picture DrawGlyph(const std::vector<std::string>& rows)
{
    Picture picture(static_cast<int>(rows.at(0).size()), static_cast<int>(rows.size()));
    for (int y = 0; y < picture.Height(); ++y)
        for (int x = 0; x < picture.Width(); ++x)
            picture.Set(x, y, rows[y][x] == '#' ? White : Black);
    return picture;
}

// Entry i of the sample gets the text "c" and i, Top i, a size that changes with i and a pattern of ink that
// differs between entries, in and outside its size.
inline CharMatrix SampleMatrix(int count)
{
    RecordingEditor editor;
    CharMatrix matrix;
    for (int i = 1; i <= count; ++i) {
        const int width = 1 + i % 45;
        const int height = 45 - i % 45;
        Picture glyph(width, height);
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x)
                glyph.Set(x, y, (x * 7 + y * 3 + i) % 5 < 2 ? White : Black);
        matrix.AddChar(glyph, White, static_cast<uint8_t>(i), "c" + std::to_string(i), editor);
        matrix.CharAt(i).Glyph[GlyphCells - 1] = static_cast<uint8_t>(i % 2); // A cell that only files carry.
    }
    matrix.SetDescription("Sample matrix");
    return matrix;
}

} // namespace pelkin::test
