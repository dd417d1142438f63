// Which of the four greys of a decoded picture is the text: the choice, its proposal by counting the greys, the
// preview of a choice, and the crop of a picture to the box around its text.
#pragma once

#include "core/Picture.h"

#include <array>
#include <cstdint>

namespace pelkin {

// A TextColorIndex above 3 means that no choice has been made; this is the value written for it.
inline constexpr uint8_t NoTextColorIndex = 255;

// The codes of the two greys of outlined, anti-aliased text other than its fill and the background: the fill's
// anti-aliasing and the outline around it; above 3 where the text has no such pair.
struct OutlineGreys {
    uint8_t AntiAlias = NoTextColorIndex;
    uint8_t Outline = NoTextColorIndex;
};

struct TextColorChoice {
    uint8_t TextColorIndex = NoTextColorIndex; // The pixel code of the text, 0..3.
    Rgb TextColor = White; // Its grey, with which pixels are compared.
    // The code of the grey at the letters' anti-aliased edge, read as text too; above 3 for none.
    uint8_t EdgeIndex = NoTextColorIndex;
    // The greys of outlined text whose thin strokes may be drawn in its anti-aliasing alone (see JoinGreyStrokes).
    OutlineGreys Outlined {};
    bool Chosen() const { return TextColorIndex <= 3; }
};

// The number of pixels of each grey, by code, in the top-left width x height part of the picture.
std::array<int64_t, 4> CountGreyPixels(const Picture& picture, int width, int height);

// The first x in [from, to) of the row whose pixel is colour, or to; many pixels are tested at once.
int FirstPixelOf(const Rgb* row, int from, int to, Rgb colour);

// Whether the picture has a pixel other than black, code 0: an empty or blank unit decodes to black only, with no
// text to show which grey the text has.
bool HasInk(const Picture& picture);

// The proposed pixel code 0..3, the letters' fill. Of the greys other than the background (the one met most
// along the picture's edges), the one lying deepest inside the text, farthest from the background on average: an
// outline, the anti-aliasing outside it and a drop shadow all lie nearer. Of two about as deep (a thin stroke
// between its anti-aliasing), the one with more pixels; but of the fill and the grey at the edge of thin letters
// without outline (see TextEdgeGrey), the one inside the other. A picture without text gives the most frequent grey
// other than the background, the lower code of equal counts.
uint8_t DetectTextColor(const Picture& picture);

// The code of the anti-aliasing grey at the edge of text of code fill that has no outline, or NoTextColorIndex.
// Where the fill meets the background directly, the grey between them is the letters' own edge, and a thin
// stroke may be grey alone. A grey counts when most of its pixels touch the fill, about as often on the left as
// on the right and above as below (a drop shadow lies on one side), and the fill touches the background in places
// (no outline encloses it): the grey between a fill and its outline, the outline and a shadow are not the letters.
uint8_t TextEdgeGrey(const Picture& picture, uint8_t fill);

// Repaints the pixels of the choice's edge grey in its text grey, so that the text is read with its edge.
void JoinEdgeToText(Picture& picture, const TextColorChoice& choice);

// The anti-aliasing and the outline of text of code fill, where the picture holds both greys other than the fill
// and the background: of the two, the one beside the ends of the fill's runs along the rows more often is the
// anti-aliasing.
OutlineGreys OutlineGreysOf(const Picture& picture, uint8_t fill);

// Repaints in the choice's text grey the thin strokes of its outlined text that are drawn in the anti-aliasing
// alone: a stroke narrower than a pixel that falls between two columns (an apostrophe, one stroke of a double
// quote) gets no pixel of fill. Such a stroke is a region of the anti-aliasing enclosed by the outline in all
// eight directions: it touches neither the fill, as the anti-aliasing of a letter does, nor the background. In a
// light face the fill of a stroke may also stop short and the stroke go on in the anti-aliasing between two sides of
// the outline (an apostrophe's tail, the top of an o, a stem thinned between two pieces of fill); such a thin run
// that continues the fill is repainted too.
void JoinGreyStrokes(Picture& picture, const TextColorChoice& choice);

// The preview of a choice: the picture's size, the pixels of textColor white and all the others black.
void TextColorPreview(const Picture& picture, Rgb textColor, Picture& preview);

// Cuts the picture in place to the smallest rectangle that holds all its pixels of textColor; leaves it unchanged
// when it has none.
void CropToText(Picture& picture, Rgb textColor);

// Cuts the picture in place to the smallest rectangle that holds all its pixels of textColor and all those other
// than the background's (its BorderGrey): the text with its anti-aliasing and outline, so that a mark's grey below
// the last row of fill (the tail of a small comma) stays. Leaves a picture of background only unchanged.
void CropToInk(Picture& picture, Rgb textColor);

// The code of the background: the grey met most often along the picture's edges, which a subpicture's text
// seldom reaches even where the picture is cut tight around the text and the text outnumbers the background;
// mostFrequent where the edges hold no grey more than the others.
uint8_t BorderGrey(const Picture& picture, uint8_t mostFrequent);
// The same with the picture's own most frequent grey, counted only when the edges leave a tie.
uint8_t BorderGrey(const Picture& picture);

} // namespace pelkin
