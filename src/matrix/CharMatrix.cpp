#include "matrix/CharMatrix.h"

#include <algorithm>
#include <atomic>

namespace pelkin {

namespace {

std::atomic<uint64_t> lastRevision {0};

} // namespace

CharMatrix::CharMatrix()
    : chars_(MaxChars)
{
    Revise();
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
    Revise();
}

int CharMatrix::AddChar(
    const Picture& glyph, Rgb inkColour, uint8_t top, std::string_view text, MatrixEditorView& editor, bool italic)
{
    if (IsFull() || glyph.Empty())
        return 0;
    Modified = true;
    Revise();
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
    Revise();
}

void CharMatrix::DeleteChar(int i)
{
    if (Count == 0)
        return;
    if (i != Count)
        CharAt(i) = CharAt(Count);
    --Count;
    Modified = true;
    Revise();
}

void CharMatrix::SetDescription(std::string_view text)
{
    Description.assign(text.substr(0, MaxDescriptionLength));
    Modified = true;
}

void CharMatrix::Revise()
{
    revision_ = lastRevision.fetch_add(1, std::memory_order_relaxed) + 1;
}

bool operator==(const CharMatrix& a, const CharMatrix& b)
{
    return a.Count == b.Count && a.Description == b.Description && a.Modified == b.Modified && a.FileName == b.FileName
        && a.Stamp == b.Stamp && a.chars_ == b.chars_;
}

} // namespace pelkin
