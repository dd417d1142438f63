// The learning port of the corpus benchmark: answers every glyph asked with the labelled text of the glyphs its
// box covers, as a user who reads the picture would, and never looks at what the recogniser made of it.
#pragma once

#include "CorpusLabels.h"
#include "extraction/PelkinState.h"
#include "ocr/NewCharDialog.h"

#include <optional>
#include <string>
#include <vector>

namespace pelkin::corpus {

struct Offset {
    int X = 0;
    int Y = 0;
};

// Where the recogniser's picture lies in the subtitle's display area: the first place where each of its grey
// pixels has the area's code there (the pixels that segmentation painted may be anything). Nothing when there is
// none.
std::optional<Offset> PlacePicture(const Picture& picture, const LabelSubtitle& subtitle);

// What a user types for each box of the segmentation (placed at in the display area), line by line: every glyph
// is named in the box that holds the most of its pixels, among the boxes whose own ink (the pixels segmentation
// painted in its mark, in picture marked) shows some of it if any does, the glyphs of a box in reading order; and
// every piece of a double quote cut in several is an apostrophe in the box whose own ink holds it. A box that holds
// no glyph, or only a lesser piece of one, gets nothing. A box is marked italic when most of the glyphs named in it
// are drawn in the italic face.
std::vector<std::vector<NewCharAnswer>> BoxTexts(
    const LineTable& lines, const Picture& marked, const LabelSubtitle& subtitle, Offset at);

class LabelTeacher final : public NewCharDialog {
public:
    // With markItalics, an italic glyph is marked so, as the learning window's check box does.
    LabelTeacher(const PelkinState& state, const LabelledTitle& title, bool markItalics)
        : State(state)
        , Title(title)
        , MarkItalics(markItalics)
    {
    }
    NewCharAnswer AskCharText(const NewCharQuestion& question) override;

    int Questions = 0;
    int Unplaced = 0; // Questions whose picture could not be placed in its subtitle: answered with nothing.
    // Questions about a lesser piece of a glyph that segmentation cut in several boxes, answered with nothing. The
    // same piece (a stem, one chevron of a guillemet) is often part of other letters too, so that no answer could
    // be right wherever it recurs.
    int Pieces = 0;

private:
    const PelkinState& State;
    const LabelledTitle& Title;
    const bool MarkItalics;
    int taughtUnit_ = 0;
    Offset at_; // Of the unit taughtUnit_'s picture in its display area.
    std::optional<std::vector<std::vector<NewCharAnswer>>> boxTexts_; // For the unit taughtUnit_.
};

} // namespace pelkin::corpus
