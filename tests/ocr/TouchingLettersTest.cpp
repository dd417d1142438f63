#include "ocr/TouchingLetters.h"

#include "DrawnPicture.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace pelkin {
namespace {

using test::DrawnText;

struct NoEditor : MatrixEditorView {
    void ReloadEditor() override { }
    void EditorCharAdded(int) override { }
};

constexpr int LetterHeight = 20;

// An l: a stem four pixels wide with a one-pixel spur on its right at mid-height, by which it touches what
// follows.
void DrawL(Picture& picture, int x)
{
    picture.FillRect(x, 0, 4, LetterHeight, DrawnText);
    picture.Set(x + 4, LetterHeight / 2, DrawnText);
}

// An o: a ring ten pixels wide with walls three pixels thick.
void DrawO(Picture& picture, int x)
{
    picture.FillRect(x, 0, 10, LetterHeight, DrawnText);
    picture.FillRect(x + 3, 3, 4, LetterHeight - 6, Black);
}

Picture Drawn(int width, const std::vector<std::pair<char, int>>& letters)
{
    Picture picture(width, LetterHeight);
    for (const auto& [letter, x] : letters)
        letter == 'l' ? DrawL(picture, x) : DrawO(picture, x);
    return picture;
}

CharMatrix Learned(const std::vector<std::pair<Picture, std::string>>& glyphs)
{
    CharMatrix matrix;
    NoEditor editor;
    for (const auto& [glyph, text] : glyphs)
        matrix.AddChar(glyph, DrawnText, 0, text, editor);
    return matrix;
}

std::optional<std::string> Read(const CharMatrix& matrix, const Picture& character)
{
    const std::optional<RecognisedChar> read = ReadTouchingLetters(matrix, OcrSettings {}, character, DrawnText, 0);
    return read ? std::optional<std::string>(read->Text) : std::nullopt;
}

TEST(TouchingLetters, CutsWhereTheInkIsThinnestWhenEveryPartIsALearnedLetter)
{
    const CharMatrix matrix = Learned({{Drawn(5, {{'l', 0}}), "l"}, {Drawn(10, {{'o', 0}}), "o"}});
    EXPECT_EQ(Read(matrix, Drawn(15, {{'l', 0}, {'o', 5}})), "lo");
    EXPECT_EQ(Read(matrix, Drawn(20, {{'l', 0}, {'l', 5}, {'o', 10}})), "llo");
    // A part that matches nothing leaves the box to be asked.
    EXPECT_EQ(Read(matrix, Drawn(20, {{'l', 0}, {'o', 5}, {'o', 14}})), std::nullopt);
}

TEST(TouchingLetters, NeverCutsABarOrReadsAPieceLearnedAsNothing)
{
    Picture dot(2, 2, DrawnText);
    Picture bar(4, 2, DrawnText);
    EXPECT_EQ(Read(Learned({{dot, "."}}), bar), std::nullopt);
    const CharMatrix pieces = Learned({{Drawn(5, {{'l', 0}}), "l"}, {Drawn(10, {{'o', 0}}), ""}});
    EXPECT_EQ(Read(pieces, Drawn(15, {{'l', 0}, {'o', 5}})), std::nullopt);
}

} // namespace
} // namespace pelkin
