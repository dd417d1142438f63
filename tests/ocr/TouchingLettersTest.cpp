#include "ocr/TouchingLetters.h"

#include "DrawnPicture.h"
#include "OcrFixture.h"
#include "ocr/RecogniseChar.h"
#include "ocr/UnknownGlyphs.h"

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

// An r: a stem four pixels wide, an arm of one pixel along its top and a hook of two at the arm's end, eight
// pixels wide in all; its thinnest columns are the arm's, not the hook by which it touches what follows.
void DrawR(Picture& picture, int x)
{
    picture.FillRect(x, 0, 4, LetterHeight, DrawnText);
    picture.FillRect(x + 4, 0, 3, 1, DrawnText);
    picture.FillRect(x + 7, 0, 1, 2, DrawnText);
}

Picture Drawn(int width, const std::vector<std::pair<char, int>>& letters)
{
    Picture picture(width, LetterHeight);
    for (const auto& [letter, x] : letters) {
        if (letter == 'l')
            DrawL(picture, x);
        else if (letter == 'r')
            DrawR(picture, x);
        else
            DrawO(picture, x);
    }
    return picture;
}

// An f: a stem four pixels wide and an arm along its top reaching over the letter after it.
Picture ArmedF()
{
    Picture f(10, LetterHeight);
    f.FillRect(0, 0, 4, LetterHeight, DrawnText);
    f.FillRect(4, 0, 6, 1, DrawnText);
    return f;
}

// An o of a line's lower rows, its Top LowOTop.
constexpr int LowOTop = 8;
Picture LowO()
{
    Picture o(10, LetterHeight - LowOTop);
    o.FillRect(0, 0, 10, o.Height(), DrawnText);
    o.FillRect(3, 3, 4, o.Height() - 6, Black);
    return o;
}

// The o standing under the f's arm: no column parts the two.
Picture FOverO()
{
    Picture fo(16, LetterHeight);
    CopyRect(ArmedF(), 0, 0, 10, LetterHeight, fo, 0, 0);
    CopyRect(LowO(), 0, 0, 10, LetterHeight - LowOTop, fo, 6, LowOTop);
    return fo;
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

TEST(TouchingLetters, CutsAtAThinColumnWhenEveryPartIsALearnedLetter)
{
    const CharMatrix matrix = Learned({{Drawn(5, {{'l', 0}}), "l"}, {Drawn(10, {{'o', 0}}), "o"}});
    EXPECT_EQ(Read(matrix, Drawn(15, {{'l', 0}, {'o', 5}})), "lo");
    EXPECT_EQ(Read(matrix, Drawn(20, {{'l', 0}, {'l', 5}, {'o', 10}})), "llo");
    EXPECT_EQ(Read(matrix, Drawn(30, {{'l', 0}, {'l', 5}, {'l', 10}, {'l', 15}, {'o', 20}})), "llllo");
    // The touch is a thin column, though not the thinnest.
    const CharMatrix withR = Learned({{Drawn(8, {{'r', 0}}), "r"}, {Drawn(10, {{'o', 0}}), "o"}});
    EXPECT_EQ(Read(withR, Drawn(18, {{'r', 0}, {'o', 8}})), "ro");
    // A part that matches nothing leaves the box to be asked.
    EXPECT_EQ(Read(matrix, Drawn(20, {{'l', 0}, {'o', 5}, {'o', 14}})), std::nullopt);
}

TEST(TouchingLetters, LettersThatShareColumnsArePartedByTheLearnedGlyphOfTheFirst)
{
    CharMatrix matrix;
    NoEditor editor;
    matrix.AddChar(ArmedF(), DrawnText, 0, "f", editor);
    matrix.AddChar(LowO(), DrawnText, LowOTop, "o", editor);
    EXPECT_EQ(Read(matrix, FOverO()), "fo");
    // Learned in a line whose top row stood two rows higher.
    CharMatrix higher;
    higher.AddChar(ArmedF(), DrawnText, 2, "f", editor);
    higher.AddChar(LowO(), DrawnText, LowOTop + 2, "o", editor);
    EXPECT_EQ(Read(higher, FOverO()), "fo");
    // A dot learned at the foot of an o lies inside it, not beside it: the o less the dot is not read as an o.
    CharMatrix dotAndO;
    dotAndO.AddChar(Picture(1, 1, DrawnText), DrawnText, static_cast<uint8_t>(LowO().Height() - 1), ".", editor);
    dotAndO.AddChar(LowO(), DrawnText, 0, "o", editor);
    EXPECT_EQ(Read(dotAndO, LowO()), std::nullopt);
}

// An H never learned: two stems and a crossbar four rows thick, that could hold two full stops side by side.
TEST(TouchingLetters, AnUnknownLetterIsNotReadAsTheMarksThatLieOnItsStrokes)
{
    CharMatrix matrix;
    NoEditor editor;
    matrix.AddChar(Picture(4, LetterHeight, DrawnText), DrawnText, 0, "I", editor);
    matrix.AddChar(Picture(4, 4, DrawnText), DrawnText, LetterHeight - 4, ".", editor);
    Picture h(16, LetterHeight);
    h.FillRect(0, 0, 4, LetterHeight, DrawnText);
    h.FillRect(12, 0, 4, LetterHeight, DrawnText);
    h.FillRect(4, 10, 8, 4, DrawnText);
    EXPECT_EQ(Read(matrix, h), std::nullopt);
}

TEST(TouchingLetters, NeverCutsABarOrReadsAPieceLearnedAsNothing)
{
    Picture dot(2, 2, DrawnText);
    Picture bar(4, 2, DrawnText);
    EXPECT_EQ(Read(Learned({{dot, "."}}), bar), std::nullopt);
    const CharMatrix pieces = Learned({{Drawn(5, {{'l', 0}}), "l"}, {Drawn(10, {{'o', 0}}), ""}});
    EXPECT_EQ(Read(pieces, Drawn(15, {{'l', 0}, {'o', 5}})), std::nullopt);
}

// An H of two bars and a crossbar of three rows, where a full stop of the crossbar's size was learned at the foot of
// the line, as many rows lower as a glyph may be laid: the stop laid on the crossbar's end meets the rest in each
// of its rows, so it is a cut through a stroke, and the H is no "l..l" but is asked.
TEST(TouchingLetters, AGlyphLaidAcrossAStrokeIsNoLetter)
{
    constexpr int StopTop = LetterHeight - 3;
    Picture h(12, LetterHeight);
    h.FillRect(0, 0, 3, LetterHeight, DrawnText);
    h.FillRect(9, 0, 3, LetterHeight, DrawnText);
    h.FillRect(3, StopTop - OcrSettings {}.OcrTopDiff, 6, 3, DrawnText);
    CharMatrix matrix;
    NoEditor editor;
    matrix.AddChar(Picture(3, LetterHeight, DrawnText), DrawnText, 0, "l", editor);
    matrix.AddChar(Picture(3, 3, DrawnText), DrawnText, StopTop, ".", editor);
    EXPECT_EQ(Read(matrix, h), std::nullopt);
    // Nor is a full stop laid on the start of a serif that runs on into a letter, though that letter stands in the
    // next column higher up.
    const Picture x = test::DrawPicture({"#....#", ".#..#.", ".#..#.", "..##..", "..##..", "..##..", "..##..", "..##..",
        "..##..", "..##..", "..##..", ".#..#.", "######", "######"});
    Picture serifed(8, x.Height());
    CopyRect(x, 0, 0, x.Width(), x.Height(), serifed, 2, 0);
    serifed.FillRect(0, 12, 2, 2, DrawnText);
    CharMatrix withX;
    withX.AddChar(x, DrawnText, 0, "x", editor);
    withX.AddChar(Picture(2, 2, DrawnText), DrawnText, 12, ".", editor);
    EXPECT_EQ(Read(withX, serifed), std::nullopt);
}

// A plain stroke among the letters that matches an I or an l is marked where it stands in the text, whether a cut
// parts it from the others or it is the glyph laid over the first letter; an l with a spur is no bar, and with
// the specified matching nothing is marked.
TEST(TouchingLetters, MarksTheBarsAmongTheLetters)
{
    const Picture bar(4, LetterHeight, DrawnText);
    const Picture l = Drawn(5, {{'l', 0}});
    // An o two rows lower than the bar's top, and the bar with that o against it.
    Picture o(10, LetterHeight - 2);
    CopyRect(Drawn(10, {{'o', 0}}), 0, 2, 10, o.Height(), o, 0, 0);
    Picture barAndO(14, LetterHeight);
    CopyRect(o, 0, 0, o.Width(), o.Height(), barAndO, 4, 2);
    const auto withBarAt = [&](Picture picture, int x) {
        CopyRect(bar, 0, 0, bar.Width(), bar.Height(), picture, x, 0);
        return picture;
    };
    struct Case {
        const char* Name;
        std::vector<std::pair<Picture, std::string>> Known;
        Picture Character;
        std::string Text;
        std::vector<std::size_t> Bars;
    };
    const Case cases[] = {
        {"after a spur", {{l, "l"}, {bar, "I"}}, withBarAt(Drawn(9, {{'l', 0}}), 5), "lI", {1}},
        {"after two", {{l, "l"}, {bar, "I"}}, withBarAt(Drawn(14, {{'l', 0}, {'l', 5}}), 10), "llI", {2}},
        // Bar and o touch along the o's whole wall: no cut parts them. The bar stands higher, as an l beside an o
        // does; a bar that met the o in each of its rows would be no letter beside it.
        {"laid over", {{o, "o"}, {bar, "l"}}, withBarAt(barAndO, 0), "lo", {0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        for (const bool oneWayShift : {true, false}) {
            OcrSettings settings;
            settings.OneWayShift = oneWayShift;
            const std::optional<RecognisedChar> read
                = ReadTouchingLetters(Learned(c.Known), settings, c.Character, DrawnText, 0);
            ASSERT_TRUE(read);
            EXPECT_EQ(read->Text, c.Text);
            EXPECT_EQ(read->Bars, oneWayShift ? c.Bars : std::vector<std::size_t> {});
        }
    }
}

TEST(TouchingLetters, MarksOneAboveTheOtherAreNoLettersSideBySide)
{
    // The dots of a leaning colon, with and without an empty column between them; a full stop learned at the
    // lower one's Top also matches the upper one, five rows higher.
    const auto colon = [](int gap) {
        Picture picture(4 + gap, 9);
        picture.FillRect(2 + gap, 2, 2, 2, DrawnText);
        picture.FillRect(0, 7, 2, 2, DrawnText);
        return picture;
    };
    CharMatrix matrix;
    NoEditor editor;
    matrix.AddChar(Picture(2, 2, DrawnText), DrawnText, 7, ".", editor);
    for (const int gap : {0, 1}) {
        SCOPED_TRACE(gap);
        EXPECT_EQ(Read(matrix, colon(gap)), std::nullopt);
    }
}

TEST(TouchingLetters, AnAnswerLeavesThePartsThatItsKnownLettersDoNotSpell)
{
    struct Unknown {
        Picture Ink;
        std::string Text;
        int Top = 0;
    };
    struct Case {
        const char* Name;
        std::vector<std::pair<Picture, std::string>> Known;
        Picture Character;
        std::string Answer;
        std::vector<Unknown> Unknowns;
    };
    const Picture l = Drawn(5, {{'l', 0}});
    const Picture o = Drawn(10, {{'o', 0}});
    const Picture lo = Drawn(15, {{'l', 0}, {'o', 5}});
    const Picture lro = Drawn(23, {{'l', 0}, {'r', 5}, {'o', 13}});
    const Case cases[] = {
        {"known before", {{l, "l"}}, lo, "lo", {{o, "o"}}},
        {"known after", {{o, "o"}}, lo, "lo", {{l, "l"}}},
        // The o and the l after it touch along the whole o: no cut parts them.
        {"the rest one part", {{l, "l"}}, Drawn(20, {{'l', 0}, {'o', 5}, {'l', 15}}), "lol",
            {{Drawn(15, {{'o', 0}, {'l', 10}}), "ol"}}},
        {"between known ones", {{l, "l"}, {o, "o"}}, lro, "lro", {{Drawn(8, {{'r', 0}}), "r"}}},
        // The answer says the l is no letter of its own here: the part it spells is l and r together.
        {"a known glyph the answer does not spell", {{l, "l"}, {o, "o"}}, lro, "ho",
            {{Drawn(13, {{'l', 0}, {'r', 5}}), "h"}}},
        {"on either side of a known one", {{Drawn(8, {{'r', 0}}), "r"}},
            Drawn(28, {{'l', 0}, {'r', 5}, {'l', 13}, {'o', 18}}), "lrlo", {{l, "l"}, {lo, "lo"}}},
        {"under the known one's arm", {{ArmedF(), "f"}}, FOverO(), "fo", {{LowO(), "o", LowOTop}}},
        // A letter drawn twice: the second part matching the first proves the cut between them.
        {"a letter drawn twice", {}, Drawn(10, {{'l', 0}, {'l', 5}}), "ll", {{l, "l"}, {l, "l"}}},
        {"a letter drawn twice before a known one", {{o, "o"}}, Drawn(20, {{'l', 0}, {'l', 5}, {'o', 10}}), "llo",
            {{l, "l"}, {l, "l"}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        const std::optional<TouchingReading> read
            = ReadTouchingLettersAs(Learned(c.Known), OcrSettings {}, c.Character, DrawnText, 0, c.Answer);
        ASSERT_TRUE(read);
        EXPECT_EQ(read->Text, c.Answer);
        ASSERT_EQ(read->Unknowns.size(), c.Unknowns.size());
        for (std::size_t i = 0; i < c.Unknowns.size(); ++i) {
            EXPECT_EQ(read->Unknowns[i].Part.Ink, c.Unknowns[i].Ink);
            EXPECT_EQ(read->Unknowns[i].Part.Top, c.Unknowns[i].Top);
            EXPECT_EQ(read->Unknowns[i].Text, c.Unknowns[i].Text);
        }
    }
    // No reading: two unknown parts side by side, whose letters the answer cannot tell apart; an answer its known
    // letters cannot spell; one character; letters all known.
    const struct {
        const char* Name;
        std::vector<std::pair<Picture, std::string>> Known;
        Picture Character;
        std::string Answer;
    } none[] = {
        {"two unknown parts side by side", {{l, "l"}}, Drawn(25, {{'o', 0}, {'l', 10}, {'o', 15}}), "olo"},
        {"not spelled", {{l, "l"}}, lo, "do"},
        {"a letter named twice that is not drawn twice", {}, lo, "ll"},
        {"one character", {{l, "l"}}, lo, "d"},
        {"all known", {{l, "l"}, {o, "o"}}, lo, "lo"},
    };
    for (const auto& c : none) {
        SCOPED_TRACE(c.Name);
        EXPECT_FALSE(ReadTouchingLettersAs(Learned(c.Known), OcrSettings {}, c.Character, DrawnText, 0, c.Answer));
    }
}

TEST(TouchingLetters, APerCentSignIsReadFromItsPiecesLearnedApart)
{
    using test::DrawPicture;
    const Picture sign = DrawPicture({"###.....##", "#.#....##.", "###...##..", ".....##...", "....##....",
        "...##.....", "..##...###", ".##....#.#", ".#.....###"});
    const Picture ring = DrawPicture({"###", "#.#", "###"});
    const Picture stroke = DrawPicture({".......##", "......##.", ".....##..", "....##...", "...##....", "..##.....",
        ".##......", "##.......", "#........"});
    CharMatrix pieces;
    NoEditor editor;
    pieces.AddChar(ring, DrawnText, 0, "", editor);
    pieces.AddChar(stroke, DrawnText, 0, "%", editor);
    const std::optional<RecognisedChar> read = ReadPerCentPieces(pieces, OcrSettings {}, sign, DrawnText, 0);
    ASSERT_TRUE(read);
    EXPECT_EQ(read->Text, "%");
    // Pieces not learned, and a box of other pieces, are no reading.
    EXPECT_FALSE(ReadPerCentPieces(Learned({{stroke, "%"}}), OcrSettings {}, sign, DrawnText, 0));
    EXPECT_FALSE(ReadPerCentPieces(pieces, OcrSettings {}, Drawn(20, {{'l', 0}, {'o', 10}}), DrawnText, 0));
}

// One box of letters drawn touching, recognised while learning with the matrix taught so far.
struct TouchingLettersLearning : testing::Test, test::OcrFixture {
    RecognisedChar Recognise(const Picture& character)
    {
        CurrentPicture = character;
        Lines.LineCount = 1;
        Lines.Line(1).BoxCount = 1;
        Lines.Line(1).Box(1)
            = {0, 0, static_cast<uint16_t>(character.Width()), static_cast<uint16_t>(character.Height()), 0, false};
        return RecogniseChar(Context, character, DrawnText, 0, 1, 1);
    }
};

TEST_F(TouchingLettersLearning, TheAnswerForTheBoxTeachesTheUnknownLetterAloneAndItMatchesFromThenOn)
{
    Matrix.AddChar(Drawn(5, {{'l', 0}}), DrawnText, 0, "l", Editor);
    NewChar.Script = {{"lo", NewCharButton::Ok, true}};
    const RecognisedChar asked = Recognise(Drawn(15, {{'l', 0}, {'o', 5}}));
    EXPECT_EQ(asked.Text, "lo");
    EXPECT_TRUE(asked.Italic);
    ASSERT_EQ(Matrix.Count, 2);
    EXPECT_EQ(Matrix.CharAt(2).Text, "o");
    EXPECT_EQ(Matrix.CharAt(2).Width, 10);
    EXPECT_TRUE(Matrix.CharAt(2).Italic);
    // The o alone, and in letters it touches, is read with no more questions.
    EXPECT_EQ(Recognise(Drawn(10, {{'o', 0}})).Text, "o");
    EXPECT_EQ(Recognise(Drawn(20, {{'l', 0}, {'l', 5}, {'o', 10}})).Text, "llo");
    EXPECT_EQ(NewChar.Asked.size(), 1u);
}

TEST_F(TouchingLettersLearning, TheAnswerChoosesWhichKnownLettersTheBoxHolds)
{
    // The l matches its stem and spur, but the answer names that and the r as one letter beside the o.
    Matrix.AddChar(Drawn(5, {{'l', 0}}), DrawnText, 0, "l", Editor);
    Matrix.AddChar(Drawn(10, {{'o', 0}}), DrawnText, 0, "o", Editor);
    NewChar.Script = {{"ho", NewCharButton::Ok}};
    EXPECT_EQ(Recognise(Drawn(23, {{'l', 0}, {'r', 5}, {'o', 13}})).Text, "ho");
    ASSERT_EQ(Matrix.Count, 3);
    EXPECT_EQ(Matrix.CharAt(3).Text, "h");
    EXPECT_EQ(Matrix.CharAt(3).Width, 13);
}

TEST_F(TouchingLettersLearning, UnknownLettersOnEitherSideOfAKnownOneAreEachLearned)
{
    Matrix.AddChar(Drawn(8, {{'r', 0}}), DrawnText, 0, "r", Editor);
    NewChar.Script = {{"lrlo", NewCharButton::Ok}};
    EXPECT_EQ(Recognise(Drawn(28, {{'l', 0}, {'r', 5}, {'l', 13}, {'o', 18}})).Text, "lrlo");
    ASSERT_EQ(Matrix.Count, 3);
    EXPECT_EQ(Matrix.CharAt(2).Text, "l");
    EXPECT_EQ(Matrix.CharAt(2).Width, 5);
    EXPECT_EQ(Matrix.CharAt(3).Text, "lo");
    // The l alone is read with no more questions.
    EXPECT_EQ(Recognise(Drawn(5, {{'l', 0}})).Text, "l");
    EXPECT_EQ(NewChar.Asked.size(), 1u);
}

TEST_F(TouchingLettersLearning, ALetterDrawnTwiceIsLearnedAloneThoughNoneIsKnown)
{
    NewChar.Script = {{"ll", NewCharButton::Ok}};
    EXPECT_EQ(Recognise(Drawn(10, {{'l', 0}, {'l', 5}})).Text, "ll");
    ASSERT_EQ(Matrix.Count, 2);
    EXPECT_EQ(Matrix.CharAt(1).Text, "l");
    EXPECT_EQ(Matrix.CharAt(1).Width, 5);
    EXPECT_EQ(Recognise(Drawn(5, {{'l', 0}})).Text, "l");
    EXPECT_EQ(NewChar.Asked.size(), 1u);
}

TEST_F(TouchingLettersLearning, AGatheredBoxIsReadAgainOnceTheMatrixOrTheSettingsHaveChanged)
{
    UnknownGlyphs unknowns;
    Context.Unknowns = &unknowns;
    const Picture lo = Drawn(15, {{'l', 0}, {'o', 5}});
    Matrix.AddChar(Drawn(5, {{'l', 0}}), DrawnText, 0, "l", Editor);
    const int o = Matrix.AddChar(Drawn(10, {{'o', 0}}), DrawnText, 0, "", Editor);
    for (int seen = 1; seen <= 2; ++seen)
        EXPECT_EQ(Recognise(lo).Text, "");
    // The o named while the run goes on.
    Matrix.SetCharText(o, "o");
    EXPECT_EQ(Recognise(lo).Text, "lo");

    // An o with a speck in its hole matches only a looser Sensibility.
    Picture speckled = lo;
    speckled.Set(5 + 4, LetterHeight / 2, DrawnText);
    Settings.Sensibility = 1000;
    EXPECT_EQ(Recognise(speckled).Text, "");
    Settings.Sensibility = 980;
    EXPECT_EQ(Recognise(speckled).Text, "lo");
    EXPECT_EQ(unknowns.Occurrences.size(), 3u);
    EXPECT_TRUE(NewChar.Asked.empty());
}

TEST_F(TouchingLettersLearning, AnAnswerThatIsNotTheKnownLettersAroundAPartIsLearnedForTheWholeBox)
{
    struct Case {
        const char* Answer;
        bool AutomaticLines;
    };
    // A letter whose stem only looks like the known one; the known letter alone; the fixed-number lines, where
    // the box is always learned whole.
    for (const Case c : {Case {"d", true}, Case {"l", true}, Case {"lo", false}}) {
        SCOPED_TRACE(c.Answer);
        Matrix = CharMatrix {};
        Matrix.AddChar(Drawn(5, {{'l', 0}}), DrawnText, 0, "l", Editor);
        Settings.AutoInterLine = c.AutomaticLines;
        NewChar.Script = {{c.Answer, NewCharButton::Ok}};
        EXPECT_EQ(Recognise(Drawn(15, {{'l', 0}, {'o', 5}})).Text, c.Answer);
        ASSERT_EQ(Matrix.Count, 2);
        EXPECT_EQ(Matrix.CharAt(2).Text, c.Answer);
        EXPECT_EQ(Matrix.CharAt(2).Width, 15);
    }
}

} // namespace
} // namespace pelkin
