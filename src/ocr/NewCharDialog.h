// The question the learning step asks about a character that matches no matrix entry, and the port that asks it.
// The desktop program shows the "New Character(s)" window, the command line asks at the prompt, tests use a script.
#pragma once

#include "core/Picture.h"

#include <string>

namespace pelkin {

// The buttons of the dialog; closing it any other way counts as Ok.
enum class NewCharButton { Ok, SkipLine, SkipSubPicture, Pause, ChangeTextColor };

struct NewCharQuestion {
    const Picture& Preview; // PreviewWidth x PreviewHeight: the character's line band with the character framed.
    std::string SymbolIndexText; // "Symbol index : " and the index the new entry will get.
    int Line; // The character is box Box of BoxCount boxes in line Line of LineCount lines, all from 1.
    int LineCount;
    int Box;
    int BoxCount;
};

struct NewCharAnswer {
    std::string Text; // What the character stands for; may be empty.
    NewCharButton Button = NewCharButton::Ok;
    bool Italic = false; // The user marked the glyph as italic.
};

class NewCharDialog {
public:
    virtual ~NewCharDialog() = default;
    // Shows the question modally; events run meanwhile.
    virtual NewCharAnswer AskCharText(const NewCharQuestion& question) = 0;
};

} // namespace pelkin
