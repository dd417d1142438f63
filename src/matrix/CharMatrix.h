// The learned glyph database of the recogniser: at most 512 glyphs of at most 45 x 45 cells, each with its text
// and its place in its text line. There is one matrix in the program; its storage is allocated once.
#pragma once

#include "core/AtomicFile.h"
#include "core/Picture.h"
#include "matrix/MatrixEditorView.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace pelkin {

inline constexpr int MaxChars = 512;
inline constexpr int GlyphSize = 45;
inline constexpr int GlyphCells = GlyphSize * GlyphSize;
inline constexpr std::size_t MaxCharTextLength = 20;
inline constexpr std::size_t MaxDescriptionLength = 255;

struct MatrixChar {
    // Row after row from the top, each row from the left: cell (x, y) is Glyph[y * 45 + x], 1 for ink, 0 for
    // background. Only the cells with x < Width and y < Height carry meaning.
    std::array<uint8_t, GlyphCells> Glyph {};
    uint8_t Top = 0; // Row of the glyph's top edge, counted from the top of its text line.
    uint8_t Width = 0; // 1..45 for every entry in use.
    uint8_t Height = 0;
    std::string Text; // At most 20 bytes of Windows-1252; may be empty.
    bool Italic = false; // Learned from an italic glyph: the text it gives is italic.

    uint8_t Cell(int x, int y) const { return Glyph[static_cast<std::size_t>(y) * GlyphSize + x]; }
    friend bool operator==(const MatrixChar&, const MatrixChar&) = default;
};

class CharMatrix {
public:
    CharMatrix();

    uint16_t Count = 0; // Entries 1..Count are in use.
    std::string Description; // At most 255 bytes.
    bool Modified = false;
    std::filesystem::path FileName; // Last loaded or saved; empty for a new matrix.
    // FileName's size and time when it was loaded or saved; nothing when there was no such file.
    std::optional<FileStamp> Stamp;

    // Count, FileName, Stamp and Description emptied, Modified cleared; the entries' storage is left as it is.
    void Clear();
    // The entry with index i, 1 <= i <= Count.
    MatrixChar& CharAt(int i) { return chars_[static_cast<std::size_t>(i) - 1]; }
    const MatrixChar& CharAt(int i) const { return chars_[static_cast<std::size_t>(i) - 1]; }
    bool IsFull() const { return Count >= MaxChars; }

    // Adds a learned glyph and returns its index. A picture larger than 45 x 45 gives its top-left 45 x 45 pixels;
    // a pixel of the ink colour is ink, any other is background. A full matrix or an empty picture adds nothing
    // and gives 0: the learning step asks IsFull first, so this only guards the storage.
    int AddChar(const Picture& glyph, Rgb inkColour, uint8_t top, std::string_view text, MatrixEditorView& editor,
        bool italic = false);
    // The text is cut to 20 bytes, never refused.
    void SetCharText(int i, std::string_view text);
    // The last entry moves into the freed index, so every other entry keeps its index.
    void DeleteChar(int i);
    // The text is cut to 255 bytes.
    void SetDescription(std::string_view text);
    // A number that every entry added, renamed or deleted, and Clear, replace by one no matrix had before, so that
    // what was read with a matrix holds while its revision stays; a copy has its original's. Entries written through
    // CharAt keep it: only a matrix being filled, before anything reads it, is written so.
    uint64_t Revision() const { return revision_; }

    // Equal contents; the revisions do not count.
    friend bool operator==(const CharMatrix& a, const CharMatrix& b);

private:
    void Revise();

    std::vector<MatrixChar> chars_;
    uint64_t revision_ = 0;
};

} // namespace pelkin
