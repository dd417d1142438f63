// The two questions of a recognising run at the terminal: the text colour of the subpictures and the text of a
// new character, each drawn with block characters and answered at the prompt. Without a terminal, or with
// --no-teach, neither asks: the text colour is the proposal, and the run gathers its new characters instead.
#pragma once

#include "cli/RipSession.h"
#include "cli/TerminalRunView.h"
#include "imaging/TextColorDialog.h"
#include "ocr/NewCharDialog.h"
#include "ocr/UnknownsFolder.h"

#include <vector>

#include <string_view>

namespace pelkin {

class TerminalTextColorDialog final : public TextColorDialog {
public:
    TerminalTextColorDialog(RipSession& session, TerminalRunView& view);
    std::optional<uint8_t> ChooseTextColor(const Picture& picture) override;

private:
    RipSession& Session;
    TerminalRunView& View;
};

class TerminalNewCharDialog final : public NewCharDialog {
public:
    TerminalNewCharDialog(RipSession& session, TerminalRunView& view);
    NewCharAnswer AskCharText(const NewCharQuestion& question) override;

private:
    RipSession& Session;
    TerminalRunView& View;
};

// After a run that gathered its unknown glyphs, each class once, the most frequent first, drawn as the
// new-character prompt draws a glyph and named where it first occurs; answered like that prompt, with :skip to
// leave a class unknown. The end of the input leaves the rest unknown.
std::vector<ClassAnswer> AskClassAnswers(RipSession& session, const UnknownGlyphs& unknowns);

// The answer typed at the new-character prompt: a text, or one of the words ":line", ":sub", ":pause", ":color"
// and ":ok" (an empty text), or ":i" and the text of an italic glyph, taken as it stands; a text that begins with
// ":" is typed with one more ":" in front.
NewCharAnswer TypedNewCharAnswer(const std::string& typed);

} // namespace pelkin
