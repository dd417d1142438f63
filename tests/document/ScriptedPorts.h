// The document's view fake, beside the scripted ports of tests/support that the document tests use.
#pragma once

#include "core/Ports.h"
#include "document/LineStore.h"
#include "document/SubtitlesView.h"
#include "support/ScriptedPorts.h"

#include <gtest/gtest.h>

#include <deque>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace pelkin {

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

    const LineStore* Document = nullptr;
    bool IsVisible = true;
    std::string Caption;
    std::string IndexLabel;
    std::size_t Rows = 0;
    int Selections = 0;
    int Appends = 0;
    int Resets = 0;
};

} // namespace pelkin
