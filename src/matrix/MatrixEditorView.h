// What the character matrix tells the window "View/Edit Character Matrix" when its contents change.
// The desktop program's editor window implements it; the command line, which has no editor, ignores both calls.
#pragma once

namespace pelkin {

class MatrixEditorView {
public:
    virtual ~MatrixEditorView() = default;
    // Rebuilds the list, the description and the caption from the matrix; after a read, New, a text change or a
    // deletion.
    virtual void ReloadEditor() = 0;
    // Adds the line of the new entry with that index, selects it and shows the entry.
    virtual void EditorCharAdded(int index) = 0;
};

} // namespace pelkin
