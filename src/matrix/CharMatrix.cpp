#include "matrix/CharMatrix.h"

#include <algorithm>

namespace pelkin {

CharMatrix::CharMatrix()
    : chars_(MaxChars)
{
    // Texts longer than the short-string buffer would otherwise allocate when they are learned or renamed.
    for (MatrixChar& entry : chars_)
        entry.Text.reserve(MaxCharTextLength);
}

void CharMatrix::Clear()
{
    Count = 0;
    FileName.clear();
    Stamp.reset();
    Description.clear();
    Modified = false;
}

int CharMatrix::AddChar(
    const Picture& glyph, Rgb inkColour, uint8_t top, std::string_view text, MatrixEditorView& editor, bool italic)
{
    if (IsFull() || glyph.Empty())
        return 0;
    Modified = true;
    ++Count;
    MatrixChar& entry = CharAt(Count);
    entry.Top = top;
    entry.Width = static_cast<uint8_t>(std::min(glyph.Width(), GlyphSize));
    entry.Height = static_cast<uint8_t>(std::min(glyph.Height(), GlyphSize));
    entry.Text.assign(text.substr(0, MaxCharTextLength));
    entry.Italic = italic;
    // The cells outside the glyph are cleared too, so that what a file stores there never depends on the
    // entry that used the slot before.
    entry.Glyph.fill(0);
    for (int y = 0; y < entry.Height; ++y) {
        const Rgb* row = glyph.Row(y);
        for (int x = 0; x < entry.Width; ++x)
            entry.Glyph[static_cast<std::size_t>(y) * GlyphSize + x] = row[x] == inkColour ? 1 : 0;
    }
    editor.EditorCharAdded(Count);
    return Count;
}

void CharMatrix::SetCharText(int i, std::string_view text)
{
    CharAt(i).Text.assign(text.substr(0, MaxCharTextLength));
    Modified = true;
}

void CharMatrix::DeleteChar(int i)
{
    if (Count == 0)
        return;
    if (i != Count)
        CharAt(i) = CharAt(Count);
    --Count;
    Modified = true;
}

void CharMatrix::SetDescription(std::string_view text)
{
    Description.assign(text.substr(0, MaxDescriptionLength));
    Modified = true;
}

} // namespace pelkin
