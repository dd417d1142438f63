// Fakes of the ports for the tests of hostile files and failing disks: they record what the user was told and
// answer from a script.
#pragma once

#include "core/Ports.h"
#include "extraction/ExtractionRun.h"
#include "matrix/MatrixCommands.h"
#include "support/ScriptedPorts.h"

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace pelkin::hostile {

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
