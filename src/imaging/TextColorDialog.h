// The "Font color selection" dialog: its texts, its size rule and the port through which the core shows it.
// The desktop program shows a window, the command line asks at the prompt, tests answer from a script.
#pragma once

#include "core/Picture.h"
#include "imaging/TextColor.h"

#include <cstdint>
#include <optional>
#include <string>

namespace pelkin {

inline constexpr const char* TextColorDialogCaption = "Font color selection";
inline constexpr const char* SelectColorText = "Select color to see white text on black background :";
inline constexpr const char* NotOutlinedText = "( Not outlined ! ) ";
inline constexpr const char* TextColorOkCaption = "OK";
inline constexpr const char* SkipPictCaption = "&Skip Pict.";
inline constexpr const char* TryAutoDetectCaption = "Try &Auto Detect.";

// "Color 0" to "Color 3": item code of the drop-down list is pixel code code.
inline std::string ColorItemText(uint8_t code)
{
    return "Color " + std::to_string(code);
}

struct DialogSize {
    int Width = 0;
    int Height = 0;
    friend bool operator==(const DialogSize&, const DialogSize&) = default;
};

// 600 x 220, grown to hold a larger preview with room for the band of controls above it.
inline DialogSize TextColorDialogSize(const Picture& preview)
{
    return {preview.Width() <= 577 ? 600 : preview.Width() + 24, preview.Height() <= 128 ? 220 : preview.Height() + 92};
}

class TextColorDialog {
public:
    virtual ~TextColorDialog() = default;
    // Shows the dialog modally over the picture, its selection starting at DetectTextColor; events run meanwhile.
    // The code 0..3 chosen with "OK", or nothing for "&Skip Pict.".
    virtual std::optional<uint8_t> ChooseTextColor(const Picture& picture) = 0;
};

// The choice of an unattended run, which asks no one: the proposal.
class ProposedTextColor final : public TextColorDialog {
public:
    std::optional<uint8_t> ChooseTextColor(const Picture& picture) override { return DetectTextColor(picture); }
};

// Asks for the text colour and stores the answer with its grey. False when the user skips the picture; the choice
// is then unchanged, so the dialog comes again with the next subpicture.
inline bool ChooseTextColor(TextColorDialog& dialog, const Picture& picture, TextColorChoice& choice)
{
    const std::optional<uint8_t> code = dialog.ChooseTextColor(picture);
    if (!code || *code > 3)
        return false;
    choice.TextColorIndex = *code;
    choice.TextColor = GreyOfCode(*code);
    return true;
}

} // namespace pelkin
