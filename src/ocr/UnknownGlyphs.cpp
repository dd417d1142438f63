#include "ocr/UnknownGlyphs.h"

#include "matrix/MatrixEditorView.h"
#include "ocr/CharPreview.h"
#include "ocr/Matching.h"

#include <algorithm>
#include <numeric>

namespace pelkin {

namespace {

struct NoEditor final : MatrixEditorView {
    void ReloadEditor() override { }
    void EditorCharAdded(int) override { }
};

// Beyond this many shapes a run's new ones are read every time, so that a long run of shapes never alike keeps
// its memory bounded.
constexpr std::size_t MaxUnreadShapes = 1 << 16;

// The character's size, its Top and its ink, one bit a pixel: all that the readings see of it.
std::string ShapeKey(const Picture& character, Rgb ink, int top)
{
    std::string key;
    for (const int number : {character.Width(), character.Height(), top})
        key.append(reinterpret_cast<const char*>(&number), sizeof number);
    unsigned char bits = 0;
    int filled = 0;
    for (int y = 0; y < character.Height(); ++y) {
        const Rgb* row = character.Row(y);
        for (int x = 0; x < character.Width(); ++x) {
            bits = static_cast<unsigned char>(bits << 1 | (row[x] == ink));
            if (++filled == 8) {
                key.push_back(static_cast<char>(bits));
                bits = 0;
                filled = 0;
            }
        }
    }
    key.push_back(static_cast<char>(bits));
    return key;
}

} // namespace

bool UnreadShapes::Holds(
    const CharMatrix& matrix, const OcrSettings& settings, const Picture& character, Rgb ink, int top)
{
    if (matrix.Revision() != revision_ || settings != settings_) {
        shapes_.clear();
        revision_ = matrix.Revision();
        settings_ = settings;
    }
    return !shapes_.empty() && shapes_.contains(ShapeKey(character, ink, top));
}

void UnreadShapes::Add(const Picture& character, Rgb ink, int top)
{
    if (shapes_.size() < MaxUnreadShapes)
        shapes_.insert(ShapeKey(character, ink, top));
}

void UnreadShapes::Clear()
{
    shapes_.clear();
}

std::string PlaceText(const UnknownOccurrence& o)
{
    return "subpicture " + std::to_string(o.SubPicture) + " at " + TimeCodeToText(o.Start) + ", line "
        + std::to_string(o.Line) + " of " + std::to_string(o.LineCount) + ", character " + std::to_string(o.Box)
        + " of " + std::to_string(o.BoxCount);
}

void UnknownGlyphs::Clear()
{
    Shapes.Clear();
    Classes.clear();
    Occurrences.clear();
    Unclassified = 0;
    Unread.Clear();
}

void UnknownGlyphs::BeginSubPicture(int32_t number, TimeCode start)
{
    subPicture_ = number;
    start_ = start;
}

int UnknownGlyphs::Gather(const Picture& marked, const LineTable& lines, const OcrSettings& settings,
    const Picture& character, Rgb mark, int top, int line, int box)
{
    int found = FindMatchingChar(Shapes, settings, character, mark, top);
    if (found == 0) {
        NoEditor editor;
        found = Shapes.IsFull() ? 0 : Shapes.AddChar(character, mark, static_cast<uint8_t>(top), "", editor);
        if (found == 0) {
            ++Unclassified;
            return 0;
        }
        UnknownClass& made = Classes.emplace_back();
        made.First = Occurrences.size();
        DrawCharPreview(marked, lines, line, box, made.Preview);
    }
    ++Classes[static_cast<std::size_t>(found) - 1].Occurrences;
    const LineBoxes& boxes = lines.Line(line);
    Occurrences.push_back({found, subPicture_, start_, line, lines.LineCount, box, boxes.BoxCount, boxes.Box(box)});
    return found;
}

std::vector<int> UnknownGlyphs::ByFrequency() const
{
    std::vector<int> order(Classes.size());
    std::iota(order.begin(), order.end(), 1);
    std::stable_sort(
        order.begin(), order.end(), [&](int a, int b) { return Class(a).Occurrences > Class(b).Occurrences; });
    return order;
}

} // namespace pelkin
