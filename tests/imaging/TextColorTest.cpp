#include "imaging/TextColor.h"

#include "core/AtomicFile.h"
#include "imaging/TextColorDialog.h"
#include "imaging/UnitBuilder.h"

#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

namespace pelkin {
namespace {

using Rows = std::vector<std::string>;

constexpr Rgb Grey1 = 0x555555;
constexpr Rgb Grey2 = 0xAAAAAA;
constexpr Rgb Mark = 0xFF0000; // Not one of the greys.

// One layer of a drawn letter: the code drawn over the letter's block grown by the given pixels on every side,
// moved down and right by the given offset.
struct Layer {
    unsigned Code;
    int Grow;
    int Offset = 0;
};

// Three letters of 6 x 14 pixels on a background of code 0, each drawn layer after layer, outermost first.
Picture Letters(const std::vector<Layer>& layers)
{
    Picture picture(120, 40, GreyOfCode(0));
    for (int letter = 0; letter < 3; ++letter)
        for (const Layer& layer : layers)
            picture.FillRect(10 + 30 * letter - layer.Grow + layer.Offset, 10 - layer.Grow + layer.Offset,
                6 + 2 * layer.Grow, 14 + 2 * layer.Grow, GreyOfCode(layer.Code));
    return picture;
}

TEST(DetectTextColor, ProposesTheLettersFillWhateverItsCode)
{
    struct Case {
        const char* Name;
        std::vector<Layer> Layers;
        uint8_t Proposal;
    };
    const Case cases[] = {
        // The outline has more pixels than the fill.
        {"outlined", {{1, 3}, {2, 0}}, 2},
        {"anti-aliased outside the outline", {{1, 3}, {2, 2}, {3, 0}}, 3},
        {"anti-aliased between outline and fill", {{1, 3}, {2, 1}, {3, 0}}, 3},
        {"fill on code 1 with a drop shadow", {{3, 1, 2}, {2, 1}, {1, 0}}, 1},
        {"not outlined", {{3, 0}}, 3},
        {"no text", {}, 1},
        // Cut tight around bold letters, the fill outnumbers the background: the edges tell which is which.
        {"more fill than background", {{1, 11}, {3, 10}}, 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        EXPECT_EQ(DetectTextColor(Letters(c.Layers)), c.Proposal);
    }
}

// A picture drawn with one digit, its pixel code, a pixel.
Picture FromCodes(const Rows& rows)
{
    Picture picture(static_cast<int>(rows[0].size()), static_cast<int>(rows.size()));
    for (int y = 0; y < picture.Height(); ++y)
        for (int x = 0; x < picture.Width(); ++x)
            picture.Set(x, y, GreyOfCode(static_cast<unsigned>(rows[y][x] - '0')));
    return picture;
}

// Small serif letters drawn tight, anti-aliased, in a one-pixel outline (fill 3, grey 2, outline 1), as a title
// gives them: the grey has as many pixels as the fill (more, in most of the title) and lies about as deep, but the
// fill lies inside it.
TEST(DetectTextColor, ProposesTheFillInsideTheGreyOfThinOutlinedLetters)
{
    const Picture picture = FromCodes({
        "000000000000001100000000",
        "000000000000013211000000",
        "000000000000013112100000",
        "111011111110013122100000",
        "232123323321013233310001",
        "113112311231001132100000",
        "113212310132100132100000",
        "223212310132100132100000",
        "113212310132100132100000",
        "013212310132100132100000",
        "113212310132100132110000",
        "323223321232100123321001",
        "111111110111000011110000",
        "000000000000000000000000",
    });
    const std::array<int64_t, 4> counts = CountGreyPixels(picture, picture.Width(), picture.Height());
    EXPECT_EQ(counts[2], counts[3]);
    EXPECT_EQ(DetectTextColor(picture), 3);
}

// Bars of fill 3 in a one-pixel outline of code 2 that a drop shadow widens down and to the right, anti-aliased
// (grey 1) on their right side only, as a title's monospaced face gives them: the grey lies farther from the
// background than the fill, but the fill lies deeper inside the outline.
TEST(DetectTextColor, ProposesTheFillOfLettersWhoseShadowDeepensTheirGrey)
{
    const Rows bar {"0222220000", "0233312222", "0233312222", "0233312222", "0233312222", "0233312222", "0233312222",
        "0233312222", "0233312222", "0222222222", "0022222222", "0022222222", "0000000000"};
    Rows rows;
    for (const std::string& row : bar)
        rows.push_back(row + row + "0");
    EXPECT_EQ(DetectTextColor(FromCodes(rows)), 3);
}

// Letters of fill 3 on a background of code 0.
TEST(TextEdgeGrey, FindsTheAntiAliasingOfTextWithoutOutlineOnly)
{
    struct Case {
        const char* Name;
        Rows Picture;
        uint8_t Edge;
    };
    const Case cases[] = {
        {"anti-aliased, no outline", {"0000000", "0232000", "0232020", "0232232", "0022220", "0000000"}, 2},
        {"a thin stroke all grey", {"0000000", "0033200", "0020200", "0023300", "0000000"}, 2},
        {"outlined", {"0000000", "0111110", "0133310", "0133310", "0111110", "0000000"}, NoTextColorIndex},
        {"anti-aliased inside an outline", {"0000000", "0111110", "0123210", "0123210", "0111110", "0000000"},
            NoTextColorIndex},
        {"drop shadow", {"0000000", "0333000", "0333100", "0333100", "0011100"}, NoTextColorIndex},
        {"anti-aliased with a drop shadow", {"00000000", "02320000", "02321000", "02321000", "00111000"}, 2},
        {"no other grey", {"0000", "0330", "0000"}, NoTextColorIndex},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        EXPECT_EQ(TextEdgeGrey(FromCodes(c.Picture), 3), c.Edge);
    }
    EXPECT_EQ(TextEdgeGrey(FromCodes(cases[0].Picture), NoTextColorIndex), NoTextColorIndex);
}

// A real unit made by an independent authoring tool: a thin monospaced face, anti-aliased, with no outline
// ("Ils arrivent ! Cache-toi !" over "Écoute-moi bien, Françoise."): the fill is code 2, and its letters hold more
// pixels of the grey 1 at their edge than of fill, about as deep.
TEST(TextEdgeGrey, ProposesTheFillInsideTheEdgeOfThinLettersAndFindsTheEdge)
{
    const std::string unit = ReadWholeFile(PELKIN_TEST_DATA "/imaging/thin-no-outline.sup", 65536);
    std::vector<uint8_t> buffer(unit.begin(), unit.end());
    buffer.resize(65536);
    const Picture picture = Decode(buffer, unit.size()).Bitmap;
    EXPECT_EQ(DetectTextColor(picture), 2);
    EXPECT_EQ(TextEdgeGrey(picture, 2), 1);
}

TEST(JoinEdgeToText, RepaintsTheEdgeGreyAsTextOnlyWhenThereIsOne)
{
    const Picture drawn = FromCodes({"0232", "1232"});
    Picture picture = drawn;
    JoinEdgeToText(picture, {3, White, 2});
    EXPECT_EQ(Codes(picture), (Rows {"0333", "1333"}));
    picture = drawn;
    JoinEdgeToText(picture, {3, White, NoTextColorIndex});
    EXPECT_EQ(picture, drawn);
}

// Outlined, anti-aliased text as the codes 0 background, 1 outline, 2 anti-aliasing, 3 fill.
TEST(OutlineGreysOf, TellsTheAntiAliasingInsideTheOutlineFromIt)
{
    struct Case {
        const char* Name;
        Rows Drawn;
        uint8_t AntiAlias;
        uint8_t Outline;
    };
    const std::vector<Case> cases = {
        // Stems drawn sharp meet the outline with their fill; only the bar between them is anti-aliased.
        {"sharp stems",
            {"00000000000", "01111111110", "01331113310", "01331113310", "01332223310", "01331113310", "01331113310",
                "01111111110", "00000000000"},
            2, 1},
        {"sharp stems, the greys' codes the other way",
            {"00000000000", "02222222220", "02332223320", "02332223320", "02331113320", "02332223320", "02332223320",
                "02222222220", "00000000000"},
            1, 2},
        // A shadow without an outline: both greys meet the background, and the anti-aliasing is beside the fill.
        {"shadow",
            {"000000000000", "023232320000", "023232321000", "023232321100", "000111111100", "000011111100",
                "000000000000"},
            2, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        const OutlineGreys greys = OutlineGreysOf(FromCodes(c.Drawn), 3);
        EXPECT_EQ(greys.AntiAlias, c.AntiAlias);
        EXPECT_EQ(greys.Outline, c.Outline);
    }
}

TEST(JoinGreyStrokes, RepaintsTheStrokesDrawnInTheGreyAlone)
{
    struct Case {
        const char* Name;
        Rows Drawn;
        Rows Joined;
    };
    const std::vector<Case> cases = {
        {"a stroke of grey alone beside a letter",
            {"0000000000000", "0111101111110", "0122101222210", "0122101233210", "0111101233210", "0000001222210",
                "0000001111110", "0000000000000"},
            {"0000000000000", "0111101111110", "0133101222210", "0133101233210", "0111101233210", "0000001222210",
                "0000001111110", "0000000000000"}},
        // The outline on code 2 and the anti-aliasing on code 1: the anti-aliasing is the grey beside the fill.
        {"the greys' codes the other way",
            {"0000000000000", "0222202222220", "0211202111120", "0211202133120", "0222202133120", "0000002111120",
                "0000002222220", "0000000000000"},
            {"0000000000000", "0222202222220", "0233202111120", "0233202133120", "0222202133120", "0000002111120",
                "0000002222220", "0000000000000"}},
        {"a leaning stroke, joined at a corner",
            {"00000000000", "01110111110", "01211222210", "01121233210", "01111233210", "00001222210", "00001111110",
                "00000000000"},
            {"00000000000", "01110111110", "01311222210", "01131233210", "01111233210", "00001222210", "00001111110",
                "00000000000"}},
        {"the outline in a counter, enclosed by the anti-aliasing",
            {"00000000000", "01111111110", "01222222210", "01233333210", "01232223210", "01232123210", "01232223210",
                "01233333210", "01222222210", "01111111110", "00000000000"},
            {}},
        {"grey that touches the background",
            {"00000000000", "00220111110", "00220122210", "00000123210", "00000122210", "00000111110", "00000000000"},
            {}},
        {"grey that touches the fill of a letter at a corner",
            {"000000000", "011111110", "011211210", "011133210", "011233210", "011122110", "011111110", "000000000"},
            {}},
        // Light faces: strokes thinner than a pixel keep only part of their fill, and the rest of the stroke is the
        // anti-aliasing between two sides of the outline. A block letter of three rows of fill stands beside each
        // stroke.
        {"the tail of an apostrophe below its head",
            {"0000000000000", "0111101111110", "0133101222210", "0133101233210", "0122101233210", "0122101233210",
                "0111101222210", "0000001111110", "0000000000000"},
            {"0000000000000", "0111101111110", "0133101222210", "0133101233210", "0133101233210", "0133101233210",
                "0111101222210", "0000001111110", "0000000000000"}},
        {"a stem thinned to the grey between two pieces of fill",
            {"0000000000000", "0111101111110", "0133101222210", "0122101233210", "0122101233210", "0133101233210",
                "0111101222210", "0000001111110", "0000000000000"},
            {"0000000000000", "0111101111110", "0133101222210", "0133101233210", "0133101233210", "0133101233210",
                "0111101222210", "0000001111110", "0000000000000"}},
        {"the thin top of a round letter between its sides",
            {"0000000000000", "0111111111110", "0122223222210", "0123111113210", "0123111113210", "0123111113210",
                "0122222222210", "0111111111110", "0000000000000"},
            {"0000000000000", "0111111111110", "0122333332210", "0123111113210", "0123111113210", "0123111113210",
                "0122222222210", "0111111111110", "0000000000000"}},
        {"a single run below a round letter, its edge",
            {"0000000000000", "0111101111110", "0133101222210", "0133101233210", "0122101233210", "0111101233210",
                "0000001222210", "0000001111110", "0000000000000"},
            {}},
        {"grey standing on a wide stem, an i's dot set tight",
            {"000000000000000", "001111001111110", "001221001222210", "001221001233210", "012332101233210",
                "012332101233210", "012222101222210", "011111101111110", "000000000000000"},
            {}},
        // Tight text: two letters whose sides come closer than their outlines meet in the anti-aliasing, which
        // joins them; a stroke along the row between two pieces of fill is one stroke, as at the top of an m's arch.
        {"the grey where the sides of two letters drawn tight meet",
            {"000000000000000", "011111101111110", "013113101222210", "013223101233210", "013113101233210",
                "011111101233210", "000000001233210", "000000001233210", "000000001233210", "000000001222210",
                "000000001111110", "000000000000000"},
            {}},
        {"a stroke along the row thinned to the grey between two pieces of it",
            {"00000000000000000", "01111111101111110", "01332233101222210", "01311113101233210", "01311113101233210",
                "01111111101233210", "00000000001233210", "00000000001233210", "00000000001233210", "00000000001222210",
                "00000000001111110", "00000000000000000"},
            {"00000000000000000", "01111111101111110", "01333333101222210", "01311113101233210", "01311113101233210",
                "01111111101233210", "00000000001233210", "00000000001233210", "00000000001233210", "00000000001222210",
                "00000000001111110", "00000000000000000"}},
        // The shoulder of an h leaves the stem one row lower than it reaches the arch's fill; a block letter whose
        // fill is mostly anti-aliasing stands beside it.
        {"a stroke along the row stepping down a row in the grey",
            {"0000000000000000000000000", "0111110000000000111111111", "0133310000000000122222221",
                "0133310111111100123232321", "0133311123332100123232321", "0133312333333100123232321",
                "0133332111233100123232321", "0133311101123100122222221", "0133310000133100111111111",
                "0133310000133100000000000", "0111110000111100000000000", "0000000000000000000000000"},
            {"0000000000000000000000000", "0111110000000000111111111", "0133310000000000122222221",
                "0133310111111100123232321", "0133311123332100123232321", "0133313333333100123232321",
                "0133333111233100123232321", "0133311101123100122222221", "0133310000133100111111111",
                "0133310000133100000000000", "0111110000111100000000000", "0000000000000000000000000"}},
        // The feet of two letters drawn tight meet in a hairline of the grey along their bottom row; a bowl thinned
        // to the grey at its bottom has the grey rising beside its stem.
        {"the grey where the feet of two letters drawn tight meet",
            {"0000000000000000", "0111100000011110", "0123100000013210", "0123100000013210", "0123111111113210",
                "0123333223333210", "0111111111111110", "0000000000000000"},
            {}},
        {"the bottom of a bowl thinned to the grey beside its stem",
            {"0000000000000000", "0111100000011110", "0123100000013210", "0123111111113210", "0123111221113210",
                "0123333223333210", "0111111111111110", "0000000000000000"},
            {"0000000000000000", "0111100000011110", "0123100000013210", "0123111111113210", "0123111331113210",
                "0123333333333210", "0111111111111110", "0000000000000000"}},
        {"the grey between the fills of two letters that touch",
            {"000000000000000", "011111111111110", "012221112222210", "012322223333210", "012322223333210",
                "012322223333210", "012221112222210", "011111111111110", "000000000000000"},
            {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        Picture picture = FromCodes(c.Drawn);
        JoinGreyStrokes(picture, {3, White, NoTextColorIndex, OutlineGreysOf(picture, 3)});
        EXPECT_EQ(Codes(picture), c.Joined.empty() ? c.Drawn : c.Joined);
    }
}

TEST(CropToText, CutsToTheBoxAroundTheTextPixels)
{
    struct Case {
        const char* Name;
        Rows Picture;
        Rows Cropped;
    };
    const Case cases[] = {
        {"one pixel", {"00000000", "00000000", "00000020"}, {"2"}},
        {"box of several", {"000000", "012000", "000102", "000000"}, {"2000", "0102"}},
        {"no text", {"0110", "0330"}, {"0110", "0330"}},
        {"everything", {"22", "22"}, {"22", "22"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        Picture picture = FromCodes(c.Picture);
        CropToText(picture, Grey2);
        EXPECT_EQ(Codes(picture), c.Cropped);
    }
    Picture picture(720, 100);
    picture.Set(5, 7, Grey2);
    CropToText(picture, Grey2);
    EXPECT_EQ(Codes(picture), (Rows {"2"}));
}

// The background is the grey along the picture's edges, whatever grey is the most frequent (of two greys the
// edges hold equally often, the more frequent in the picture); the text (code 3) is kept even where it lines the
// edges and passes for the background.
TEST(CropToInk, CutsToTheBoxAroundAllButTheBackground)
{
    struct Case {
        const char* Name;
        Rows Picture;
        Rows Cropped;
    };
    const Case cases[] = {
        {"text with its grey and outline", {"000000", "011100", "013100", "012100", "011100", "000000"},
            {"111", "131", "121", "111"}},
        {"most pixels ink", {"00000", "01110", "01310", "01110", "01110", "00000"}, {"111", "131", "111", "111"}},
        {"background only", {"000", "000"}, {"000", "000"}},
        {"text along the edges", {"3333", "3113", "3000", "0000"}, {"3333", "3113", "3000", "0000"}},
        {"edges of two greys as often", {"000111", "011111", "000111"}, {"000", "011", "000"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        Picture picture = FromCodes(c.Picture);
        CropToInk(picture, White);
        EXPECT_EQ(Codes(picture), c.Cropped);
    }
}

TEST(TextColorPreview, ShowsTheChosenGreyWhiteAndTheRestBlack)
{
    Picture picture(3, 2);
    picture.Set(0, 0, Grey1);
    picture.Set(1, 0, White);
    picture.Set(2, 1, Grey1);
    Picture preview(9, 9, Mark);
    TextColorPreview(picture, Grey1, preview);
    EXPECT_EQ(Codes(preview), (Rows {"300", "003"}));
}

TEST(TextColorDialogSize, GrowsOnlyForLargePreviews)
{
    struct Case {
        int Width;
        int Height;
        DialogSize Size;
    };
    const Case cases[] = {
        {720, 100, {744, 220}},
        {500, 200, {600, 292}},
        {577, 128, {600, 220}},
        {578, 129, {602, 221}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Width);
        EXPECT_EQ(TextColorDialogSize(Picture(c.Width, c.Height)), c.Size);
    }
}

class ScriptedTextColorDialog : public TextColorDialog {
public:
    explicit ScriptedTextColorDialog(std::optional<uint8_t> answer)
        : answer_(answer)
    {
    }
    std::optional<uint8_t> ChooseTextColor(const Picture& picture) override
    {
        AskedSizes.emplace_back(picture.Width(), picture.Height());
        return answer_;
    }
    std::vector<std::pair<int, int>> AskedSizes;

private:
    std::optional<uint8_t> answer_;
};

TEST(ChooseTextColor, StoresTheCodeAndItsGreyOrLeavesTheChoiceOnSkip)
{
    const Picture picture(7, 3);
    TextColorChoice choice;
    ScriptedTextColorDialog skip(std::nullopt);
    EXPECT_FALSE(ChooseTextColor(skip, picture, choice));
    EXPECT_FALSE(choice.Chosen());
    EXPECT_EQ(choice.TextColor, White);
    ScriptedTextColorDialog ok(2);
    EXPECT_TRUE(ChooseTextColor(ok, picture, choice));
    EXPECT_EQ(choice.TextColorIndex, 2);
    EXPECT_EQ(choice.TextColor, Grey2);
    EXPECT_EQ(ok.AskedSizes, (std::vector<std::pair<int, int>> {{7, 3}}));
    EXPECT_EQ(ColorItemText(3), "Color 3");
}

} // namespace
} // namespace pelkin
