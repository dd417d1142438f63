// Fakes of the ports for the tests of hostile files and failing disks: they record what the user was told and
// answer from a script.
#pragma once

#include "core/Ports.h"
#include "extraction/ExtractionRun.h"
#include "matrix/MatrixCommands.h"

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace pelkin::hostile {

// Every question gets Answer; a message with the single button OK gets OK.
class RecordingMessages : public MessagePort {
public:
    explicit RecordingMessages(MessageAnswer answer = MessageAnswer::Yes)
        : Answer(answer)
    {
    }
    MessageAnswer Ask(MessageKind, MessageButtons buttons, const std::string& text) override
    {
        Texts.push_back(text);
        return buttons == MessageButtons::Ok ? MessageAnswer::Ok : Answer;
    }
    MessageAnswer Answer;
    std::vector<std::string> Texts;
};

// Both dialogs choose the one file.
class OneFileDialogs : public FileDialogPort {
public:
    explicit OneFileDialogs(std::filesystem::path file)
        : File(std::move(file))
    {
    }
    std::optional<std::filesystem::path> OpenFile(const FileDialogRequest&) override { return File; }
    std::optional<std::filesystem::path> SaveFile(const FileDialogRequest&) override { return File; }
    std::filesystem::path File;
};

class NoMatrixWindows : public MatrixEditorView, public MatrixFileBox {
public:
    void ReloadEditor() override { }
    void EditorCharAdded(int) override { }
    void ShowMatrixFile(const std::string&) override { }
};

// The run shows nothing; the sink keeps the bytes of every complete unit.
class CollectingSink : public SilentRunView, public SubPictureSink {
public:
    void OnSubPictureUnit(const ExtractionRun& run) override
    {
        Units.emplace_back(run.Unit.Data.begin(), run.Unit.Data.begin() + run.Unit.Fill);
    }
    std::vector<std::vector<uint8_t>> Units;
};

} // namespace pelkin::hostile
