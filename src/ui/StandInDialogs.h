// What the core asks of the windows that are not built yet ("New Character(s)", "Font color selection" and the
// matrix editor): each answers as a user who takes the dialog's first offer would, so that a run goes through.
#pragma once

#include "imaging/TextColor.h"
#include "imaging/TextColorDialog.h"
#include "matrix/MatrixEditorView.h"
#include "ocr/NewCharDialog.h"

namespace pelkin {

// Takes the detected text colour, as "OK" on the dialog's starting selection does.
class TextColorStandIn final : public TextColorDialog {
public:
    std::optional<uint8_t> ChooseTextColor(const Picture& picture) override { return DetectTextColor(picture); }
};

// Without a window to type the text in, the subpicture with an unknown character is left out.
class NewCharStandIn final : public NewCharDialog {
public:
    NewCharAnswer AskCharText(const NewCharQuestion&) override { return {{}, NewCharButton::SkipSubPicture}; }
};

class MatrixEditorStandIn final : public MatrixEditorView {
public:
    void ReloadEditor() override { }
    void EditorCharAdded(int) override { }
};

} // namespace pelkin
