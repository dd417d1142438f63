/*
 * Sorts glyphs into classes by shape: Gather matches each glyph against the classes made so far,
 * and it either joins one or founds a new one. Shapes and Classes grow together, so entry k of the
 * one belongs to element k - 1 of the other. BeginSubPicture has to come before the Gather calls
 * of its subpicture, since they copy the number and start it stored.
 */
#include "ocr/UnknownGlyphs.h"

#include "matrix/MatrixEditorView.h"
#include "ocr/CharPreview.h"
#include "ocr/Matching.h"

#include <algorithm>
#include <numeric>

namespace pelkin {

namespace {

// AddChar needs an editor to notify; no window shows Shapes, so the calls do nothing.
struct NoEditor final : MatrixEditorView {
    void ReloadEditor() override { }
    void EditorCharAdded(int) override { }
};

} // namespace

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
        // A full matrix leaves found at 0: the glyph is then counted in Unclassified but gets no
        // occurrence.
        found = Shapes.IsFull() ? 0 : Shapes.AddChar(character, mark, static_cast<uint8_t>(top), "", editor);
        if (found == 0) {
            ++Unclassified;
            return 0;
        }
        UnknownClass& made = Classes.emplace_back();
        // The index of the occurrence pushed below, so it is taken before that push.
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
    // Starting from ascending numbers lets the stable sort keep ties in order: counts 2, 5, 2 give
    // 2, 1, 3.
    std::iota(order.begin(), order.end(), 1);
    std::stable_sort(
        order.begin(), order.end(), [&](int a, int b) { return Class(a).Occurrences > Class(b).Occurrences; });
    return order;
}

} // namespace pelkin
