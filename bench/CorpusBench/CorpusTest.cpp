// The corpus benchmark's teacher and score: what a glyph asked is named, where a picture is placed, and how the
// recognised subtitles are paired with the labels and counted.
#include "CorpusScore.h"
#include "LabelTeacher.h"
#include "ocr/MarkColors.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace pelkin::corpus {
namespace {

// A display area drawn row by row: a digit d is a fill pixel (code 3) of glyph d, '-' an outline pixel (code 1),
// '.' background.
LabelSubtitle Drawn(const std::vector<std::string>& rows, const std::vector<std::string>& texts)
{
    LabelSubtitle subtitle;
    subtitle.Width = static_cast<int>(rows[0].size());
    subtitle.Height = static_cast<int>(rows.size());
    for (const std::string& text : texts)
        subtitle.Glyphs.push_back({1, false, text, 0, 0, 0});
    for (int y = 0; y < subtitle.Height; ++y) {
        for (int x = 0; x < subtitle.Width; ++x) {
            const char c = rows[y][x];
            const int owner = c >= '1' && c <= '9' ? c - '0' : 0;
            subtitle.Pixels.push_back(static_cast<uint16_t>(owner * 4 + (owner ? 3 : c == '-' ? 1 : 0)));
            if (owner && subtitle.Glyphs[owner - 1].Pixels++ == 0) {
                subtitle.Glyphs[owner - 1].AnchorX = x;
                subtitle.Glyphs[owner - 1].AnchorY = y;
            }
        }
    }
    return subtitle;
}

// The picture cropped at offset at from the area, as segmentation paints it: every glyph pixel in the mark of the
// first box whose rectangle holds it, every other pixel in its grey.
Picture Painted(const LabelSubtitle& subtitle, const LineTable& lines, Offset at)
{
    Picture picture(subtitle.Width - at.X, subtitle.Height - at.Y);
    for (int y = 0; y < picture.Height(); ++y) {
        for (int x = 0; x < picture.Width(); ++x) {
            picture.Set(x, y, GreyOfCode(static_cast<unsigned>(subtitle.Code(x + at.X, y + at.Y))));
            if (subtitle.Owner(x + at.X, y + at.Y) == 0)
                continue;
            for (int box = 1; box <= lines.Line(1).BoxCount; ++box) {
                const CharBox& b = lines.Line(1).Box(box);
                if (x >= b.X && x < b.X + b.Width && y >= b.Y && y < b.Y + b.Height) {
                    picture.Set(x, y, MarkOfBox(box));
                    break;
                }
            }
        }
    }
    return picture;
}

LineTable OneLine(const std::vector<CharBox>& boxes)
{
    LineTable lines;
    lines.LineCount = 1;
    for (const CharBox& box : boxes)
        lines.Line(1).Box(++lines.Line(1).BoxCount) = box;
    return lines;
}

std::vector<std::string> Texts(const std::vector<NewCharAnswer>& answers)
{
    std::vector<std::string> texts;
    for (const NewCharAnswer& answer : answers)
        texts.push_back(answer.Text);
    return texts;
}

TEST(CorpusTeacher, NamesEachGlyphInTheBoxHoldingMostOfIt)
{
    // r and n touching; a double quote in two strokes; a percent sign whose lesser piece comes first; nothing.
    LabelSubtitle subtitle = Drawn(
        {
            "..............",
            "....3.3.4.....",
            "....3.3.......",
            ".11222...444..",
            ".11222...444..",
        },
        {"r", "n", "\"", "%"});
    subtitle.Glyphs[0].Italic = subtitle.Glyphs[1].Italic = true;
    // In the coordinates of a picture cropped one column and one row in from the area.
    const LineTable lines = OneLine({CharBox {0, 2, 5, 2}, CharBox {3, 0, 1, 2}, CharBox {5, 0, 1, 2},
        CharBox {7, 0, 1, 1}, CharBox {8, 2, 3, 2}, CharBox {11, 0, 2, 4}});

    const std::vector<std::vector<NewCharAnswer>> answers
        = BoxTexts(lines, Painted(subtitle, lines, {1, 1}), subtitle, {1, 1});
    ASSERT_EQ(answers.size(), 1u);
    const std::vector<std::string> texts = Texts(answers[0]);
    std::vector<bool> italics;
    for (const NewCharAnswer& answer : answers[0])
        italics.push_back(answer.Italic);
    EXPECT_EQ(texts, (std::vector<std::string> {"rn", "'", "'", "", "%", ""}));
    // Only the box whose glyphs are drawn italic is marked so: r and n.
    EXPECT_EQ(italics, (std::vector<bool> {true, false, false, false, false, false}));
}

TEST(CorpusTeacher, ALeaningLetterWhoseBoxTakesInAQuoteStrokeIsNoPieceOfTheQuote)
{
    // The second stroke of a double quote stands in the columns of the leaning I's box, but is its own box.
    const LabelSubtitle subtitle = Drawn(
        {
            "1.1222.",
            "1.1222.",
            "..222..",
            ".222...",
        },
        {"\"", "I"});
    const LineTable lines = OneLine({CharBox {0, 0, 1, 2}, CharBox {2, 0, 1, 2}, CharBox {1, 0, 5, 4}});

    const std::vector<std::vector<NewCharAnswer>> answers
        = BoxTexts(lines, Painted(subtitle, lines, {0, 0}), subtitle, {0, 0});
    EXPECT_EQ(Texts(answers.at(0)), (std::vector<std::string> {"'", "'", "I"}));
}

TEST(CorpusTeacher, AGlyphThatABoxOnlyFramesIsNamedInTheBoxThatShowsIt)
{
    // A full stop under the arm of an r, cut as its own box: as many of its pixels lie in the r's rectangle.
    const LabelSubtitle subtitle = Drawn(
        {
            "11111",
            "1....",
            "1..2.",
        },
        {"r", "."});
    const LineTable lines = OneLine({CharBox {0, 0, 5, 3}, CharBox {3, 2, 1, 1}});
    Picture painted = Painted(subtitle, lines, {0, 0});
    painted.Set(3, 2, MarkOfBox(2));

    const std::vector<std::vector<NewCharAnswer>> answers = BoxTexts(lines, painted, subtitle, {0, 0});
    EXPECT_EQ(Texts(answers.at(0)), (std::vector<std::string> {"r", "."}));
}

TEST(CorpusTeacher, PlacesACroppedPictureWhateverSegmentationPaintedOnIt)
{
    const LabelSubtitle subtitle = Drawn(
        {
            ".....",
            ".-1-.",
            ".-1-.",
        },
        {"l"});
    Picture picture(3, 2);
    for (int y = 0; y < 2; ++y) {
        picture.Set(0, y, GreyOfCode(1));
        picture.Set(1, y, RgbOf(0, 0, 255)); // Painted by segmentation.
        picture.Set(2, y, GreyOfCode(1));
    }
    ASSERT_TRUE(PlacePicture(picture, subtitle).has_value());
    EXPECT_EQ(PlacePicture(picture, subtitle)->X, 1);
    EXPECT_EQ(PlacePicture(picture, subtitle)->Y, 1);

    picture.Set(1, 0, GreyOfCode(0));
    EXPECT_FALSE(PlacePicture(picture, subtitle).has_value());
}

TEST(CorpusScore, EditDistanceAndPlainText)
{
    EXPECT_EQ(EditDistance("", "abc"), 3u);
    EXPECT_EQ(EditDistance("kitten", "sitting"), 3u);
    EXPECT_EQ(EditDistance("same", "same"), 0u);
    EXPECT_EQ(PlainText("{\\an8}<i>Oh</i> no, <i>not</i> again"), "Oh no, not again");
}

Subtitle Recognised(int32_t startMs, int32_t endMs, std::vector<std::string> lines)
{
    return {MsToTimeCode(startMs), MsToTimeCode(endMs), std::move(lines)};
}

TEST(CorpusScore, PairsByStartTimeAfterTheCommonOffsetAndCountsWhatIsMissingOrExtra)
{
    const auto labels = [](int32_t startMs, bool top, std::vector<std::string> lines) {
        LabelSubtitle subtitle;
        subtitle.StartMs = startMs;
        subtitle.EndMs = startMs + 1000;
        subtitle.Top = top;
        subtitle.Lines = std::move(lines);
        return subtitle;
    };
    const std::vector<LabelSubtitle> labelled = {labels(1000, true, {"<i>Hello</i> you", "there"}),
        labels(3000, false, {"Fine."}), labels(5000, false, {"Lost."})};
    SubtitleList recognised;
    recognised.Add(Recognised(1540, 2545, {"Hello you", "there"}));
    recognised.Add(Recognised(3540, 4540, {"Fime."}));
    recognised.Add(Recognised(9000, 9900, {"Noise"}));

    const TitleScore score = ScoreTitle(labelled, recognised);
    EXPECT_EQ(score.Subtitles, 3);
    EXPECT_EQ(score.Lost, 1);
    EXPECT_EQ(score.Extra, 1);
    EXPECT_EQ(score.TruthCharacters, 15 + 5 + 5);
    EXPECT_EQ(score.Errors, 1 + 5 + 5);
    EXPECT_EQ(score.ItalicChecked, 8 + 5 + 0); // "Fime." was not read exactly.
    EXPECT_EQ(score.ItalicErrors, 5);
    EXPECT_EQ(score.PositionErrors, 1);
    EXPECT_EQ(score.MaxTimeErrorMs, 545);
}

} // namespace
} // namespace pelkin::corpus
