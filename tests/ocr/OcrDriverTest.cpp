#include "ocr/OcrDriver.h"

#include "OcrFixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <initializer_list>
#include <map>
#include <string>
#include <vector>

namespace pelkin {
namespace {

using test::DrawnText;

// Three glyphs whose sizes keep them apart, written into lines of text: one empty column between two glyphs,
// eight for a space.
const std::map<char, std::vector<std::string>> Glyphs = {
    {'O', {"###", "#.#", "###"}},
    {'I', {"######", "######", "######"}},
    {'L', {"#..", "#..", "#..", "#..", "#..", "#..", "###"}},
};

Picture Written(const std::map<char, std::vector<std::string>>& glyphs, const std::vector<std::string>& lines)
{
    Picture picture(120, 4 + 16 * static_cast<int>(lines.size()));
    int y = 2;
    for (const std::string& line : lines) {
        int x = 2;
        for (char c : line) {
            if (c == ' ') {
                x += 7;
                continue;
            }
            const std::vector<std::string>& glyph = glyphs.at(c);
            for (std::size_t row = 0; row < glyph.size(); ++row)
                for (std::size_t column = 0; column < glyph[row].size(); ++column)
                    if (glyph[row][column] == '#')
                        picture.Set(x + static_cast<int>(column), y + static_cast<int>(row), DrawnText);
            x += static_cast<int>(glyph[0].size()) + 1;
        }
        y += 16;
    }
    return picture;
}

Picture Written(const std::vector<std::string>& lines)
{
    return Written(Glyphs, lines);
}

// A line of words of n-shaped letters (two stems joined at the top, 7 x 14 pixels, 5 columns apart; 12 columns
// between words). A word drawn with '/' leans as italics do: each row moves right by a quarter of a pixel for
// every row it stands above the bottom; a 'j' leans too, with a tail below the line that reaches left under the
// letter before it, as an italic f or j does.
Picture LetterWords(std::string_view words)
{
    constexpr int Height = 14;
    Picture picture(static_cast<int>(words.size()) * 12 + 8, Height + 8);
    int x = 2;
    for (const char c : words) {
        if (c == ' ') {
            x += 7;
            continue;
        }
        if (c == 'j') {
            for (int y = Height; y < Height + 4; ++y)
                for (int column = y < Height + 2 ? 0 : -6; column < 2; ++column)
                    picture.Set(x + column, 2 + y, DrawnText);
        }
        for (int y = 0; y < Height; ++y) {
            const int shift = c == '/' || c == 'j' ? (Height - 1 - y) / 4 : 0;
            for (int column = 0; column < 7; ++column) {
                if (y < 2 || column < 2 || column > 4)
                    picture.Set(x + shift + column, 2 + y, DrawnText);
            }
        }
        x += 12;
    }
    return picture;
}

struct OcrDriverTest : testing::Test, test::OcrFixture {
    const TimeCode Start = MsToTimeCode(1000);
    const TimeCode End = MsToTimeCode(3400);

    // Lines of two or three glyphs show no word gaps to measure: their spaces are set by the number.
    OcrDriverTest() { Settings.AutoSpaceWidth = false; }

    // A new run with the automatic spacing, whose gaps so far between boxes six rows high are the given ones, sixty
    // times over.
    void StartSpacedRun(std::initializer_list<int> gaps)
    {
        Settings.AutoSpaceWidth = true;
        Matrix.Clear();
        Document.List.Clear();
        Gaps.Clear();
        for (int time = 0; time < 60; ++time) {
            for (const int gap : gaps)
                Gaps.Add(6, gap);
        }
    }

    // The character's sides in sides, learned from five letter gaps and five word gaps between two of it.
    static void LearnSides(LetterSides& sides, char character, int32_t letterGap, int32_t wordGap)
    {
        const int side = LetterSides::Side(static_cast<unsigned char>(character), false);
        for (int gap = 0; gap < 5; ++gap) {
            sides.Learn(side, side, letterGap, false);
            sides.Learn(side, side, wordGap, true);
        }
    }

    void Recognise(const Picture& picture, bool shownAtTop = false)
    {
        CurrentPicture = picture;
        RecogniseSubPicture(Context, Start, End, shownAtTop);
    }

    std::vector<std::vector<std::string>> Subtitles() const
    {
        std::vector<std::vector<std::string>> lines;
        for (std::size_t i = 1; i <= Document.List.Count(); ++i)
            lines.push_back(Document.List.Entry(i).Lines);
        return lines;
    }
};

TEST_F(OcrDriverTest, LearnsNewGlyphsThenRecognisesLinesWithSpacesWithoutAsking)
{
    NewChar.Script = {{"o", NewCharButton::Ok}, {"rn", NewCharButton::Ok}, {"l", NewCharButton::Ok}};
    Recognise(Written({"OI O", "LL"}));
    Recognise(Written({"I OL", "O"}));
    EXPECT_EQ(NewChar.Asked.size(), 3u);
    EXPECT_EQ(Subtitles(), (std::vector<std::vector<std::string>> {{"orn o", "ll"}, {"rn ol", "o"}}));
    EXPECT_TRUE(Document.List.Entry(2).Start == Start);
    EXPECT_TRUE(Document.List.Entry(2).End == End);
    EXPECT_TRUE(View.Shown.size() == 3u); // The framed picture for each question only.
}

TEST_F(OcrDriverTest, DropsLinesOfNothingButKeepsLinesOfSpaces)
{
    NewChar.Script = {{"", NewCharButton::Ok}, {"", NewCharButton::Ok}};
    Recognise(Written({"OI", "O I"}));
    EXPECT_EQ(Subtitles(), (std::vector<std::vector<std::string>> {{" "}}));
    Recognise(Written({"IOI"}));
    EXPECT_EQ(Document.List.Count(), 1u); // Every line empty: no subtitle.
}

TEST_F(OcrDriverTest, SkipLineDropsOnlyThatLine)
{
    NewChar.Script = {{"o", NewCharButton::Ok}, {"x", NewCharButton::SkipLine}, {"l", NewCharButton::Ok}};
    Recognise(Written({"OO", "IO", "LO"}));
    EXPECT_EQ(Subtitles(), (std::vector<std::vector<std::string>> {{"oo", "lo"}}));
    EXPECT_EQ(Outcome, OcrOutcome::GoOn);
    // The glyph of the skipped line was not learned: it is asked about again.
    NewChar.Script = {{"i", NewCharButton::Ok}};
    Recognise(Written({"I"}));
    EXPECT_EQ(Subtitles().back(), std::vector<std::string> {"i"});
}

TEST_F(OcrDriverTest, SkipSubPictureDropsEveryLine)
{
    NewChar.Script = {{"o", NewCharButton::Ok}, {"i", NewCharButton::Ok}, {"x", NewCharButton::SkipSubPicture}};
    Recognise(Written({"OO", "IO", "LO"}));
    EXPECT_EQ(Document.List.Count(), 0u);
    EXPECT_EQ(Outcome, OcrOutcome::GoOn);
    EXPECT_EQ(Extraction.Calls, std::vector<std::string> {"Uncount"});
}

TEST_F(OcrDriverTest, AsksForTheTextColourOnTheUncroppedPictureUntilOneIsChosen)
{
    TextColor = {NoTextColorIndex, Black};
    const Picture picture = Written({"O"});
    TextColors.Script = {std::nullopt, uint8_t {3}};
    Recognise(picture);
    EXPECT_EQ(Document.List.Count(), 0u); // Skipped at the first box.
    ASSERT_EQ(View.Shown.size(), 1u);
    EXPECT_EQ(View.Shown[0], picture);
    NewChar.Script = {{"o", NewCharButton::Ok}};
    Recognise(picture);
    EXPECT_EQ(TextColors.Asked, 2);
    EXPECT_EQ(TextColor.TextColorIndex, 3);
    EXPECT_EQ(TextColor.TextColor, White);
    EXPECT_EQ(Subtitles(), (std::vector<std::vector<std::string>> {{"o"}}));
    Recognise(picture);
    EXPECT_EQ(TextColors.Asked, 2);
}

// A blank subpicture (an empty unit, a fade) has no text to tell its colour: the question waits for one that does.
TEST_F(OcrDriverTest, APictureWithNoInkIsPassedOverWithoutChoosingTheTextColour)
{
    TextColor = {NoTextColorIndex, Black};
    for (const Picture& blank : {Picture(8, 2), Picture(0, 0)})
        Recognise(blank);
    EXPECT_EQ(TextColors.Asked, 0);
    EXPECT_FALSE(TextColor.Chosen());
    EXPECT_EQ(Document.List.Count(), 0u);
    TextColors.Script = {uint8_t {3}};
    NewChar.Script = {{"o", NewCharButton::Ok}};
    Recognise(Written({"O"}));
    EXPECT_EQ(TextColor.TextColorIndex, 3);
    EXPECT_EQ(Subtitles(), (std::vector<std::vector<std::string>> {{"o"}}));
}

TEST_F(OcrDriverTest, ShowsTheCroppedPictureWhenShowSubPictIsChecked)
{
    ShowSubPict = true;
    NewChar.Script = {{"o", NewCharButton::Ok}};
    Recognise(Written({"O"}));
    ASSERT_EQ(View.Shown.size(), 2u);
    EXPECT_EQ(View.Shown[0].Width(), 3);
    EXPECT_EQ(View.Shown[0].Height(), 3);
}

TEST_F(OcrDriverTest, TextInBlocksTallerThanLineMaxHeightIsLostOnlyWithTheLinesSetAsNumbers)
{
    Settings.LineMaxHeight = 2;
    Settings.AutoInterLine = false;
    Recognise(Written({"OI", "L"}));
    EXPECT_EQ(Document.List.Count(), 0u);

    Settings.AutoInterLine = true;
    NewChar.Script = {{"o", NewCharButton::Ok}, {"i", NewCharButton::Ok}, {"u", NewCharButton::Ok}};
    Recognise(Written({"OI", "L"}));
    ASSERT_EQ(Document.List.Count(), 1u);
    EXPECT_EQ(Document.List.Entry(1).Lines, (std::vector<std::string> {"oi", "u"}));
    EXPECT_EQ(Document.List.Entry(1).Start, Start);
    EXPECT_EQ(Document.List.Entry(1).End, End);
}

TEST_F(OcrDriverTest, WordsOfGlyphsLearnedItalicAreTaggedAndATopSubtitleIsMarked)
{
    NewChar.Script = {{"o", NewCharButton::Ok, true}, {"i", NewCharButton::Ok}, {"u", NewCharButton::Ok}};
    Recognise(Written({"OO I", "L OO"}), true);
    Recognise(Written({"OO OO", "L"}));
    EXPECT_EQ(Subtitles(),
        (std::vector<std::vector<std::string>> {{"{\\an8}<i>oo</i> i", "u <i>oo</i>"}, {"<i>oo oo</i>", "u"}}));
}

TEST_F(OcrDriverTest, WordsThatLeanAreItalicThoughTheirGlyphsWereLearnedUpright)
{
    struct Case {
        const char* Drawn;
        const char* Leaning; // What the user names the leaning glyph; the upright one is an n.
        const char* Line;
    };
    const Case cases[] = {
        {"nnnn nnnn nnnn", "n", "nnnn nnnn nnnn"},
        {"nnnn //// nnnn", "n", "nnnn <i>nnnn</i> nnnn"},
        {"//// //// n", "n", "<i>nnnn nnnn n</i>"},
        // Digits and signs lean by their shapes (7, /): a word of them says nothing of the style.
        {"nnnn //// nnnn", "7", "nnnn 7777 nnnn"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.Drawn) + " " + c.Leaning);
        Matrix.Clear();
        NewChar.Script = {{"n", NewCharButton::Ok}, {c.Leaning, NewCharButton::Ok}};
        if (std::string_view(c.Drawn).starts_with('/'))
            std::swap(NewChar.Script[0], NewChar.Script[1]);
        Recognise(LetterWords(c.Drawn));
        EXPECT_EQ(Document.List.Entry(Document.List.Count()).Lines, std::vector<std::string> {c.Line});
        NewChar.Script.clear();
    }
}

// The automatic spacing measures a leaning line's gaps with the line stood upright too: an italic letter that
// reaches under the word before (the tail of a j or an f) leaves the space where it is.
TEST_F(OcrDriverTest, ItalicWordsDoNotRunTogetherWithTheAutomaticSpacing)
{
    Settings.AutoSpaceWidth = true;
    NewChar.Script = {{"n", NewCharButton::Ok}, {"j", NewCharButton::Ok}};
    Recognise(LetterWords("//// j/// ////"));
    EXPECT_EQ(Subtitles(), (std::vector<std::vector<std::string>> {{"<i>nnnn jnnn nnnn</i>"}}));
}

// The two strokes of a double quote are two boxes, each read as an apostrophe (or a double quote): with the
// automatic spacing, two with no space between them are one double quote.
TEST_F(OcrDriverTest, TwoQuoteBoxesWithNoSpaceBetweenAreOneDoubleQuoteWithTheAutomaticSpacing)
{
    struct Case {
        const char* Drawn; // I is a stroke of the quote, O a letter.
        const char* Stroke; // What the user names a stroke.
        const char* Automatic;
        const char* Numbers;
    };
    const Case cases[] = {
        {"IIOOO OOOII", "'", "\"ooo ooo\"", "''ooo ooo''"},
        {"IIIOOO OOO", "'", "\"'ooo ooo", "'''ooo ooo"},
        {"IIIIOOO OOO", "\"", "\"\"ooo ooo", "\"\"\"\"ooo ooo"},
        {"IOOO OOO I", "'", "'ooo ooo '", "'ooo ooo '"},
    };
    for (const Case& c : cases) {
        for (const bool automatic : {true, false}) {
            SCOPED_TRACE(std::string(c.Drawn) + (automatic ? ", automatic" : ", numbers"));
            Settings.AutoSpaceWidth = automatic;
            Matrix.Clear();
            Document.List.Clear();
            NewChar.Script = {{c.Stroke, NewCharButton::Ok}, {"o", NewCharButton::Ok}};
            Recognise(Written({c.Drawn}));
            EXPECT_EQ(Subtitles(), (std::vector<std::vector<std::string>> {{automatic ? c.Automatic : c.Numbers}}));
        }
    }
}

// A stroke of a double quote drawn touching the letter beside it is one box with that letter, named with both:
// with the automatic spacing, the other stroke beside it still makes the pair a double quote.
TEST_F(OcrDriverTest, AQuoteStrokeTouchingALetterStillPairsWithTheOtherStroke)
{
    std::map<char, std::vector<std::string>> glyphs = Glyphs;
    glyphs['J'] = {"##########", "#######.##", "##########"}; // A stroke touching an O.
    glyphs['K'] = {"##########", "##.#######", "##########"}; // An O touching a stroke.
    for (const bool automatic : {true, false}) {
        SCOPED_TRACE(automatic ? "automatic" : "numbers");
        Settings.AutoSpaceWidth = automatic;
        Matrix.Clear();
        Document.List.Clear();
        NewChar.Script = {
            {"'", NewCharButton::Ok}, {"'o", NewCharButton::Ok}, {"o", NewCharButton::Ok}, {"o'", NewCharButton::Ok}};
        Recognise(Written(glyphs, {"IJO OKI"}));
        EXPECT_EQ(Subtitles(), (std::vector<std::vector<std::string>> {{automatic ? "\"oo oo\"" : "''oo oo''"}}));
    }
}

// A picture of the rows of pixel codes ('.' for the background, code 0) two pixels from each of its edges.
Picture FromCodeRows(const std::vector<std::string>& rows)
{
    Picture picture(static_cast<int>(rows.front().size()) + 4, static_cast<int>(rows.size()) + 4);
    for (std::size_t y = 0; y < rows.size(); ++y)
        for (std::size_t x = 0; x < rows[y].size(); ++x)
            if (rows[y][x] != '.')
                picture.Set(2 + static_cast<int>(x), 2 + static_cast<int>(y), GreyOfCode(rows[y][x] - '0'));
    return picture;
}

// An H without outline whose bar is anti-aliasing grey only: with the grey read as its edge it is one letter;
// without, its two stems are two boxes.
TEST_F(OcrDriverTest, TheGreyEdgeOfTextWithoutOutlineJoinsTheLetter)
{
    const Picture picture = FromCodeRows({"33...33", "33...33", "3322233", "33...33", "33...33"});
    for (const bool edge : {true, false}) {
        SCOPED_TRACE(edge);
        Settings.GreyEdgeInText = edge;
        TextColor = {NoTextColorIndex, Black};
        TextColors.Script = {uint8_t {3}};
        NewChar.Script = {{"h", NewCharButton::Ok}};
        NewChar.Asked.clear();
        Matrix.Clear();
        Document.List.Clear();
        Recognise(picture);
        EXPECT_EQ(NewChar.Asked.size(), 1u);
        EXPECT_EQ(Subtitles(), (std::vector<std::vector<std::string>> {{edge ? "h" : "hh"}}));
    }
}

// A T of outlined, anti-aliased text whose arms the anti-aliasing breaks from the stem: the picture cut to the
// text shows the outline all along its edges, yet the subpicture's background tells the edge grey, which keeps
// the letter whole.
TEST_F(OcrDriverTest, TheEdgeGreyOfTextCutTightIsToldByTheSubPicturesBackground)
{
    const Picture picture = FromCodeRows({"11111111111", "13332323331", "11112321111", "...12321...", "...12321...",
        "...12321...", "..1233321..", "..1111111.."});
    NewChar.Script = {{"T", NewCharButton::Ok}};
    Recognise(picture);
    EXPECT_EQ(NewChar.Asked.size(), 1u);
    EXPECT_EQ(Subtitles(), (std::vector<std::vector<std::string>> {{"T"}}));
}

// An apostrophe of outlined, anti-aliased text that falls between two columns is drawn in the anti-aliasing grey
// alone, with no fill: with the grey read as text where it has to be, it is a character before the letter.
TEST_F(OcrDriverTest, AStrokeOfTheGreyInsideTheOutlineAloneIsACharacter)
{
    const Picture picture = FromCodeRows({"1111.111111", "1221.122221", "1221.123321", "1221.123321", "1111.123321",
        ".....123321", ".....123321", ".....122221", ".....111111"});
    for (const bool grey : {true, false}) {
        SCOPED_TRACE(grey);
        Settings.GreyEdgeInText = grey;
        TextColor = {NoTextColorIndex, Black};
        TextColors.Script = {uint8_t {3}};
        NewChar.Script = {{"n", NewCharButton::Ok}};
        if (grey)
            NewChar.Script.push_front({"'", NewCharButton::Ok});
        Matrix.Clear();
        Document.List.Clear();
        Recognise(picture);
        EXPECT_EQ(Subtitles(), (std::vector<std::vector<std::string>> {{grey ? "'n" : "n"}}));
    }
}

// "aaaa aaaa 15" drawn as blocks 12 rows high: letters 6 wide, one column apart, words 7 apart; the 1 is a bar 2
// wide, 7 columns before the 5, as a narrow digit stands in a digit's advance.
TEST_F(OcrDriverTest, WithTheAutomaticSpacingANarrowDigitStaysInItsNumber)
{
    Picture picture(120, 16);
    int x = 2;
    const auto draw = [&](int width, int gapAfter, bool hole = false) {
        picture.FillRect(x, 2, width, 12, DrawnText);
        if (hole)
            picture.FillRect(x + 2, 5, 2, 4, Black);
        x += width + gapAfter;
    };
    for (int word = 0; word < 2; ++word)
        for (int letter = 0; letter < 4; ++letter)
            draw(6, letter < 3 ? 1 : 7);
    draw(2, 7);
    draw(6, 0, true);
    for (const bool automatic : {true, false}) {
        SCOPED_TRACE(automatic);
        Settings.AutoSpaceWidth = automatic;
        Matrix.Clear();
        Document.List.Clear();
        NewChar.Script = {{"a", NewCharButton::Ok}, {"1", NewCharButton::Ok}, {"5", NewCharButton::Ok}};
        Recognise(picture);
        EXPECT_EQ(
            Subtitles(), (std::vector<std::vector<std::string>> {{automatic ? "aaaa aaaa 15" : "aaaa aaaa 1 5"}}));
    }
}

// A currency sign or a number sign is its number's, however far the gap before the digit after it.
TEST_F(OcrDriverTest, WithTheAutomaticSpacingASignBeforeADigitStaysInItsNumber)
{
    Picture picture(40, 10);
    picture.FillRect(2, 2, 3, 6, DrawnText);
    picture.FillRect(15, 2, 6, 6, DrawnText); // Ten columns after it: a space by far.
    picture.FillRect(17, 4, 2, 2, Black);
    for (const auto& [sign, text] : {std::pair {"$", "$5"},
             std::pair {"\x80",
                 "\x80"
                 "5"},
             std::pair {"#", "#5"}, std::pair {"a", "a 5"}}) {
        SCOPED_TRACE(sign);
        StartSpacedRun({14, 14, 19});
        NewChar.Script = {{sign, NewCharButton::Ok}, {"5", NewCharButton::Ok}};
        Recognise(picture);
        EXPECT_EQ(Subtitles(), (std::vector<std::vector<std::string>> {{text}}));
    }
}

// A gap that the run's threshold reads as a letter gap by a pixel at most is a space where the sides that the run
// learned for its letters leave it wider than those letters stand, and stays a letter gap where they do not. A gap
// read as a space by a pixel at most beside a digit is a letter gap where the sides leave digits that far apart.
TEST_F(OcrDriverTest, WithTheAutomaticSpacingTheLettersSidesTellAGapWithinAPixelOfTheThreshold)
{
    Picture picture(40, 10);
    picture.FillRect(2, 2, 3, 6, DrawnText);
    picture.FillRect(10, 2, 3, 6, DrawnText); // Five columns apart.
    struct Case {
        const char* Name;
        char Character;
        int32_t RunLetterGap; // In quarters of a column.
        int32_t RunWordGap;
        int LetterGap; // Between two such characters, as the run learned them.
        std::string Text;
    };
    const Case cases[] = {
        {"under the threshold by less than a pixel", 'a', 18, 23, 1, "a a"},
        {"under the threshold by a pixel", 'a', 18, 24, 1, "a a"},
        {"as wide as the sides leave letters", 'a', 18, 23, 5, "aa"},
        {"over the threshold by less than a pixel, digits as wide as their sides", '1', 14, 19, 5, "11"},
        {"over the threshold by less than a pixel, digits wider than their sides", '1', 14, 19, 1, "1 1"},
        {"over the threshold by less than a pixel, letters as wide as their sides", 'a', 14, 19, 5, "a a"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        // The run so far, at this letter height: letter gaps and the word gaps at which they part.
        StartSpacedRun({c.RunLetterGap, c.RunWordGap});
        LearnSides(Gaps.Sides, c.Character, c.LetterGap, c.LetterGap + 5);
        NewChar.Script = {{std::string(1, c.Character), NewCharButton::Ok}};
        Recognise(picture);
        EXPECT_EQ(Subtitles(), (std::vector<std::vector<std::string>> {{c.Text}}));
    }
}

// The gap after the second stroke of a double quote is told by the quote's sides, which the first stroke's text
// carries once the two strokes are read as one quote.
TEST_F(OcrDriverTest, WithTheAutomaticSpacingTheGapAfterADoubleQuoteIsToldByTheQuotesSides)
{
    Picture picture(40, 10);
    picture.FillRect(2, 2, 3, 6, DrawnText);
    picture.FillRect(6, 2, 2, 2, DrawnText); // The quote's two strokes, a column after the letter,
    picture.FillRect(9, 2, 2, 2, DrawnText);
    picture.FillRect(15, 2, 3, 6, DrawnText); // and four columns before the next: a letter gap by three quarters.
    const int quote = LetterSides::Side('"', false);
    const int a = LetterSides::Side('a', false);
    for (const auto& [letterGap, text] : {std::pair {1, "a\" a"}, std::pair {4, "a\"a"}}) {
        SCOPED_TRACE(letterGap);
        StartSpacedRun({14, 14, 19});
        for (int gap = 0; gap < 5; ++gap) {
            Gaps.Sides.Learn(quote, a, letterGap, false);
            Gaps.Sides.Learn(quote, a, letterGap + 5, true);
        }
        NewChar.Script = {{"a", NewCharButton::Ok}, {"'", NewCharButton::Ok}};
        Recognise(picture);
        EXPECT_EQ(Subtitles(), (std::vector<std::vector<std::string>> {{text}}));
    }
}

// Between two letters a gap that the run's threshold reads as a letter gap, by however much, is a space where the
// sides that the run learned from the ink leave it wider than those letters stand; beside a digit it stays a
// letter gap, and so it does between two capitals whose sides the run has not seen.
TEST_F(OcrDriverTest, WithTheAutomaticSpacingTheSidesOfTheInkTellAWordGapBetweenLettersUnderTheThreshold)
{
    Picture picture(40, 10);
    picture.FillRect(2, 2, 3, 6, DrawnText);
    picture.FillRect(10, 2, 3, 6, DrawnText); // Five columns apart: 20 quarters.
    struct Case {
        const char* Name;
        char Character;
        char Learned; // The character whose sides the run learned,
        int32_t InkLetterGap; // between two of it, in quarters.
        std::string Text;
    };
    const Case cases[] = {
        {"letters drawn closer than their gap", 'a', 'a', 8, "a a"},
        {"letters drawn about as far apart", 'a', 'a', 16, "aa"},
        {"digits drawn closer than their gap", '1', '1', 8, "11"},
        {"capitals drawn closer than their gap", 'A', 'A', 8, "A A"},
        {"capitals never seen beside small letters drawn closer", 'A', 'a', 8, "AA"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        // The run so far parts its letter gaps from its word gaps far over this gap.
        StartSpacedRun({18, 40});
        LearnSides(Gaps.InkSides, c.Learned, c.InkLetterGap, c.InkLetterGap + 16);
        NewChar.Script = {{std::string(1, c.Character), NewCharButton::Ok}};
        Recognise(picture);
        EXPECT_EQ(Subtitles(), (std::vector<std::vector<std::string>> {{c.Text}}));
    }
}

// The end of the run reads the letter gaps between letters of its lines again, with the sides it learned after
// reading them; a line changed since it was read stays as it is.
TEST_F(OcrDriverTest, WithTheAutomaticSpacingTheEndOfTheRunSpacesItsLettersAgain)
{
    Picture picture(40, 10);
    picture.FillRect(2, 2, 3, 6, DrawnText);
    picture.FillRect(10, 2, 3, 6, DrawnText); // Five columns apart: 20 quarters.
    picture.FillRect(15, 2, 3, 6, DrawnText); // Two columns further: 8 quarters.
    struct Case {
        const char* Name;
        int32_t InkLetterGap; // Between two a's, as the run learned them after the line, in quarters.
        bool Corrected; // The line was changed after it was read.
        std::string Text;
    };
    const Case cases[] = {
        {"letters drawn closer than the first gap", 8, false, "a aa"},
        {"letters drawn as far apart", 20, false, "aaa"},
        {"a line corrected since", 8, true, "AAA"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        // The run so far parts its letter gaps from its word gaps far over these gaps.
        StartSpacedRun({18, 40});
        NewChar.Script = {{"a", NewCharButton::Ok}};
        Recognise(picture);
        ASSERT_EQ(Subtitles(), (std::vector<std::vector<std::string>> {{"aaa"}}));
        if (c.Corrected)
            Document.List.Entry(1).Lines = {"AAA"};
        LearnSides(Gaps.InkSides, 'a', c.InkLetterGap, c.InkLetterGap + 16);
        EXPECT_EQ(SpaceLettersAgain(Gaps, Document.List), c.Text == "a aa");
        EXPECT_EQ(Subtitles(), (std::vector<std::vector<std::string>> {{c.Text}}));
        EXPECT_TRUE(Gaps.LinesRead.empty());
    }
}

// A gap beside a hyphen within a pixel of the threshold reads as its other side does where that is clear, or
// where the hyphen touches the letter there: a hyphen joins its two words or stands apart from both.
TEST_F(OcrDriverTest, WithTheAutomaticSpacingAHyphenStandsAsFarFromBothItsWords)
{
    struct Box {
        int X;
        int Width;
        bool Hyphen; // A hyphen's box, or a letter's.
    };
    struct Case {
        const char* Name;
        std::vector<Box> Boxes;
        std::deque<NewCharAnswer> Answers;
        std::string Text;
    };
    // The run's letter and word gaps part at 19 quarters of a pixel: five columns are a space by a quarter,
    // four a letter gap by three quarters, and one or ten columns are clearly either.
    const Case cases[] = {
        {"a space by a quarter before a hyphen touching the letter after it", {{2, 3, false}, {10, 6, false}},
            {{"a", NewCharButton::Ok}, {"-a", NewCharButton::Ok}}, "a-a"},
        {"a space by a quarter before a hyphen a clear letter gap before the next letter",
            {{2, 3, false}, {10, 3, true}, {14, 3, false}}, {{"a", NewCharButton::Ok}, {"-", NewCharButton::Ok}},
            "a-a"},
        {"a space by a quarter before a hyphen a clear space before the next letter",
            {{2, 3, false}, {10, 3, true}, {23, 3, false}}, {{"a", NewCharButton::Ok}, {"-", NewCharButton::Ok}},
            "a - a"},
        {"a letter gap by three quarters after a hyphen a clear space after its letter",
            {{2, 3, false}, {15, 3, true}, {22, 3, false}}, {{"a", NewCharButton::Ok}, {"-", NewCharButton::Ok}},
            "a - a"},
        {"a space by a quarter beside a hyphen that is its box's last character", {{2, 6, false}, {13, 3, false}},
            {{"a-", NewCharButton::Ok}, {"a", NewCharButton::Ok}}, "a-a"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        StartSpacedRun({14, 14, 19});
        Picture picture(40, 10);
        for (const Box& box : c.Boxes)
            picture.FillRect(box.X, box.Hyphen ? 4 : 2, box.Width, box.Hyphen ? 2 : 6, DrawnText);
        NewChar.Script = c.Answers;
        Recognise(picture);
        EXPECT_EQ(Subtitles(), (std::vector<std::vector<std::string>> {{c.Text}}));
    }
}

// An apostrophe between two letters stands in its word: a space before it within a pixel of the threshold is a
// letter gap, whether the apostrophe has a box of its own or shares the letter's after it. A clear space stays.
TEST_F(OcrDriverTest, WithTheAutomaticSpacingAnApostropheBetweenLettersStandsInItsWord)
{
    struct Case {
        const char* Name;
        int ApostropheX; // The letter before ends at column 4.
        std::deque<NewCharAnswer> Answers;
        std::string Text;
    };
    const Case cases[] = {
        {"a space by a quarter before an apostrophe in its own box", 10,
            {{"a", NewCharButton::Ok}, {"'", NewCharButton::Ok}}, "a'a"},
        {"a space by a quarter before an apostrophe in the letter's box", 10,
            {{"a", NewCharButton::Ok}, {"'a", NewCharButton::Ok}}, "a'a"},
        {"a clear space before an apostrophe", 14, {{"a", NewCharButton::Ok}, {"'", NewCharButton::Ok}}, "a 'a"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        StartSpacedRun({14, 14, 19});
        Picture picture(40, 10);
        picture.FillRect(2, 2, 3, 6, DrawnText);
        picture.FillRect(c.ApostropheX, 2, 2, 3, DrawnText);
        // The letter after it, touching the apostrophe's box where the two are read as one.
        picture.FillRect(c.ApostropheX + (c.Answers.back().Text.size() > 1 ? 2 : 3), 2, 3, 6, DrawnText);
        NewChar.Script = c.Answers;
        Recognise(picture);
        EXPECT_EQ(Subtitles(), (std::vector<std::vector<std::string>> {{c.Text}}));
    }
}

// A mark on the base joins the word before it at the end of a line, but for a guillemet, which stands in the middle
// of the letters and keeps the space its gap shows.
TEST_F(OcrDriverTest, WithTheAutomaticSpacingAGuillemetOnTheBaseKeepsItsSpace)
{
    Picture picture(40, 10);
    picture.FillRect(2, 2, 3, 6, DrawnText);
    picture.FillRect(10, 6, 3, 2, DrawnText); // A space's width after the letter, its foot on the base.
    for (const auto& [mark, text] : {std::pair {".", "a."}, std::pair {"\xBB", "a \xBB"}}) {
        SCOPED_TRACE(mark);
        StartSpacedRun({14, 14, 19});
        NewChar.Script = {{"a", NewCharButton::Ok}, {mark, NewCharButton::Ok}};
        Recognise(picture);
        EXPECT_EQ(Subtitles(), (std::vector<std::vector<std::string>> {{text}}));
    }
}

// Glyphs of a sans-serif face on ten rows, bottom at the baseline: '|' is the bar that draws both I and l at the
// capitals' height, '!' one a row taller, at the ascenders' height of a face that makes them differ. The bowl of
// the d reaches a row below the baseline; its stem rises as high as the capitals.
const std::map<char, std::vector<std::string>> SansGlyphs = {
    {'|', {"..", "..", "##", "##", "##", "##", "##", "##", "##", "##"}},
    {'!', {"..", "##", "##", "##", "##", "##", "##", "##", "##", "##"}},
    {'E', {"....", "....", "####", "#...", "#...", "###.", "#...", "#...", "#...", "####"}},
    {'\310', {".#..", "..#.", "####", "#...", "#...", "###.", "#...", "#...", "#...", "####"}}, // An E with a grave.
    // An E touching the bar after it, at its top and its foot.
    {'}', {"......", "......", "######", "#...##", "#...##", "###.##", "#...##", "#...##", "#...##", "######"}},
    {'h', {"....", "#...", "#...", "#...", "###.", "#..#", "#..#", "#..#", "#..#", "#..#"}},
    {'d', {"....", "....", "...#", "...#", "...#", ".###", "#..#", "#..#", "#..#", "#..#", ".##."}},
    {'e', {"...", "...", "...", "...", "...", "###", "#.#", "###", "#..", "###"}},
    {'m', {".....", ".....", ".....", ".....", ".....", "#####", "#.#.#", "#.#.#", "#.#.#", "#.#.#"}},
    {'.', {"..", "..", "..", "..", "..", "..", "..", "..", "##", "##"}},
    {'\'', {"..", "..", "##", "##", "##", "..", "..", "..", "..", ".."}},
    {'-', {"...", "...", "...", "...", "...", "...", "###", "...", "...", "..."}},
};

// The second stroke of an opening double quote drawn touching the bar after it is one box, read as its two parts;
// the first stroke beside it makes the pair a double quote, and the bar still takes its letter from its word.
TEST_F(OcrDriverTest, ABarTouchingTheStrokeOfAQuoteTakesItsLetterFromItsWord)
{
    std::map<char, std::vector<std::string>> glyphs = SansGlyphs;
    glyphs['{'] = {"....", "....", "####", "####", "####", "..##", "..##", "..##", "..##", "..##"};
    Settings.AutoSpaceWidth = true;
    for (const char* taught : {"I", "l"}) {
        SCOPED_TRACE(taught);
        Matrix.Clear();
        Document.List.Clear();
        NewChar.Script = {{taught, NewCharButton::Ok}, {"m", NewCharButton::Ok}, {"'", NewCharButton::Ok}};
        Recognise(Written(glyphs, {"|m'"}));
        Recognise(Written(glyphs, {"m '{m"}));
        EXPECT_EQ(Subtitles().back(), std::vector<std::string> {"m \"Im"});
    }
}

// A bar that draws both I and l is read as the one its line calls for, whichever of the two the matrix learned
// it as: with OneWayShift only; with the specified matching it keeps the text it matched.
TEST_F(OcrDriverTest, ABarThatIsBothIAndLTakesItsLetterFromItsLine)
{
    struct Case {
        std::vector<std::string> Drawn;
        std::vector<std::string> Read;
    };
    const Case cases[] = {
        {{"|| e"}, {"Il e"}}, // A sentence's first word.
        {{"e||e e|e."}, {"elle ele."}},
        {{"e. |e"}, {"e. Ie"}},
        {{"e | e"}, {"e I e"}},
        {{"e |. e |-"}, {"e I. e I-"}},
        {{"e |'m e |'e"}, {"e I'm e l'e"}},
        {{"E|E"}, {"EIE"}},
        {{"-|e"}, {"-Ie"}},
        {{"e.", "|e"}, {"e.", "Ie"}},
        {{"e", "|e"}, {"e", "le"}},
        {{"e", "||e"}, {"e", "Ile"}}, // No word starts with an l and a small consonant.
        {{"e |m e"}, {"e Im e"}},
        // In a word or a line of capitals, accented ones too; with one capital the word may be "All".
        {{"e EE|| E|\310E"}, {"e EEII EI\310E"}},
        {{"EE ||"}, {"EE II"}},
        {{"e }E"}, {"e EIE"}}, // Among letters drawn touching too.
        {{"e E|| EE|e"}, {"e Ell EEle"}},
        // Where the capitals and the ascenders reach different tops, a bar's own top tells it; a d's bowl below
        // the baseline makes it no taller.
        {{"E h |e !e"}, {"E h Ie le"}},
        {{"E h. !e"}, {"E h. le"}},
        {{"E d e||e"}, {"E d elle"}},
    };
    for (const bool oneWayShift : {true, false}) {
        for (const char* taught : {"I", "l"}) {
            for (const Case& c : cases) {
                const bool tallBar = c.Drawn[0].find('!') != std::string::npos;
                if (!oneWayShift && tallBar)
                    continue; // Without OneWayShift the two bars match each other's entries.
                SCOPED_TRACE(c.Drawn[0] + " taught " + taught + (oneWayShift ? "" : ", specified matching"));
                Settings.OneWayShift = oneWayShift;
                Matrix.Clear();
                Document.List.Clear();
                NewChar.Script = {{taught, NewCharButton::Ok}, {"E", NewCharButton::Ok}, {"h", NewCharButton::Ok},
                    {"e", NewCharButton::Ok}, {"m", NewCharButton::Ok}, {".", NewCharButton::Ok},
                    {"'", NewCharButton::Ok}, {"-", NewCharButton::Ok}, {"\310", NewCharButton::Ok}};
                if (oneWayShift)
                    NewChar.Script.push_back({"l", NewCharButton::Ok});
                NewChar.Script.push_back({"d", NewCharButton::Ok});
                Recognise(Written(SansGlyphs, {oneWayShift ? "|Ehem.'-\310!d" : "|Ehem.'-\310d"}));
                Recognise(Written(SansGlyphs, c.Drawn));
                std::vector<std::string> read = c.Read;
                if (!oneWayShift) {
                    read.clear();
                    for (const std::string& line : c.Drawn) {
                        std::string matched;
                        for (const char glyph : line)
                            matched += glyph == '|' ? taught
                                : glyph == '}'      ? std::string("E") + taught
                                                    : std::string(1, glyph);
                        read.push_back(matched);
                    }
                }
                EXPECT_EQ(Subtitles().back(), read);
            }
        }
    }
}

// At small sizes the serifs of an I and an l are a pixel each, drawn or not by where the stroke falls: a bar with
// such serifs takes its letter from its line as a plain bar does.
TEST_F(OcrDriverTest, ABarWithSmallSerifsTakesItsLetterFromItsLine)
{
    std::map<char, std::vector<std::string>> glyphs = SansGlyphs;
    glyphs['['] = {"...", "...", "###", ".#.", ".#.", ".#.", ".#.", ".#.", ".#.", "###"};
    for (const char* taught : {"I", "l"}) {
        SCOPED_TRACE(taught);
        Matrix.Clear();
        Document.List.Clear();
        NewChar.Script = {{taught, NewCharButton::Ok}, {"e", NewCharButton::Ok}};
        Recognise(Written(glyphs, {"[e"}));
        Recognise(Written(glyphs, {"e [ e[[e"}));
        EXPECT_EQ(Subtitles().back(), std::vector<std::string> {"e I elle"});
    }
}

// A bar that draws I, l and 1 alike, in a number with no letter against it, is a 1: where a digit or the number's
// mark stands beside it, or it is a space away from another such bar in the number. A digit a space away is
// another word, and a letter against the bar makes it a letter of the word.
TEST_F(OcrDriverTest, ABarInANumberIsAOne)
{
    std::map<char, std::vector<std::string>> glyphs = SansGlyphs;
    glyphs['2'] = {"....", "....", "####", "...#", "...#", "####", "#...", "#...", "#...", "####"};
    struct Case {
        std::string Drawn;
        std::string Read;
    };
    const Case cases[] = {
        {"e |2", "e 12"},
        {"e 2|", "e 21"},
        {"e 2.|", "e 2.1"},
        {"e |.2", "e 1.2"},
        {"e | .2", "e 1 .2"},
        {"e | .2", "e 1 .2"},
        {"e | 2", "e I 2"},
        {"e|2 e 2e|", "el2 e 2el"},
    };
    for (const bool oneWayShift : {true, false}) {
        for (const char* taught : {"I", "l"}) {
            for (const Case& c : cases) {
                SCOPED_TRACE(c.Drawn + " taught " + taught + (oneWayShift ? "" : ", specified matching"));
                Settings.OneWayShift = oneWayShift;
                Matrix.Clear();
                Document.List.Clear();
                NewChar.Script = {{taught, NewCharButton::Ok}, {"2", NewCharButton::Ok}, {"e", NewCharButton::Ok},
                    {".", NewCharButton::Ok}};
                Recognise(Written(glyphs, {"|2e."}));
                Recognise(Written(glyphs, {c.Drawn}));
                std::string read = c.Read;
                if (!oneWayShift) {
                    read = c.Drawn;
                    std::replace(read.begin(), read.end(), '|', taught[0]);
                }
                EXPECT_EQ(Subtitles().back(), std::vector<std::string> {read});
            }
        }
    }
}

// A face may draw its l and its 1 alike, and the matrix hold the shape as either alone. A 1 after a small letter
// (through an apostrophe), or between two letters, is a letter of its word, which the line's rules tell; one that
// begins a word, follows a capital alone or has a digit against it stays. A box read l alone as a word is the I.
TEST_F(OcrDriverTest, AOneInAWordIsALetterAndALoneLIsAnI)
{
    std::map<char, std::vector<std::string>> glyphs = SansGlyphs;
    glyphs['['] = {"...", "...", ".#.", "##.", ".#.", ".#.", ".#.", ".#.", ".#.", "###"}; // Not a plain bar.
    glyphs['2'] = {"....", "....", "####", "...#", "...#", "####", "#...", "#...", "#...", "####"};
    struct Case {
        std::string Taught;
        std::string Drawn;
        std::string Read;
    };
    const Case cases[] = {
        {"1", "e[e m[[ e'[[", "ele mll e'll"},
        {"1", "E[e", "Ele"},
        {"1", "[e E[ e[2 2[ e 2[e", "1e E1 e12 21 e 21e"},
        {"l", "e [ e [. [", "e I e I. I"},
        {"l", "e['e [e", "el'e le"},
    };
    Settings.OneWayShift = true;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Drawn + " taught " + c.Taught);
        Matrix.Clear();
        Document.List.Clear();
        NewChar.Script = {{c.Taught, NewCharButton::Ok}, {"2", NewCharButton::Ok}, {"e", NewCharButton::Ok},
            {"E", NewCharButton::Ok}, {"m", NewCharButton::Ok}, {".", NewCharButton::Ok}, {"'", NewCharButton::Ok}};
        Recognise(Written(glyphs, {"[2eEm.'"}));
        Recognise(Written(glyphs, {c.Drawn}));
        EXPECT_EQ(Subtitles().back(), std::vector<std::string> {c.Read});
    }
}

} // namespace
} // namespace pelkin
