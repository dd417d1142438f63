// What the matrix tests share beside the scripted ports and the scratch folder of tests/support: recording
// windows, and glyphs and matrices made in code.
#pragma once

#include "core/Ports.h"
#include "matrix/CharMatrix.h"
#include "matrix/MatrixCommands.h"
#include "support/ScriptedPorts.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace pelkin::test {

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
