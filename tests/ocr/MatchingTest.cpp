#include "ocr/Matching.h"

#include "DrawnPicture.h"

#include <gtest/gtest.h>

#include <utility>
#include <vector>

namespace pelkin {
namespace {

using test::DrawnText;
using test::DrawPicture;

// A character of the given size, all ink but the listed pixels.
Picture Inked(int width, int height, std::initializer_list<std::pair<int, int>> holes = {})
{
    Picture picture(width, height, DrawnText);
    for (const auto& [x, y] : holes)
        picture.Set(x, y, Black);
    return picture;
}

struct NoEditor : MatrixEditorView {
    void ReloadEditor() override { }
    void EditorCharAdded(int) override { }
};

CharMatrix MatrixOf(std::initializer_list<Picture> glyphs, uint8_t top = 0)
{
    CharMatrix matrix;
    NoEditor editor;
    for (const Picture& glyph : glyphs)
        matrix.AddChar(glyph, DrawnText, top, std::to_string(matrix.Count + 1), editor);
    return matrix;
}

TEST(IsPlainStroke, TakesAStraightOrSlantedStrokeButNoSerifTailDotOrFlag)
{
    struct Case {
        const char* What;
        Picture Character;
        bool Stroke;
    };
    const Case cases[] = {
        {"bar", Inked(2, 8), true},
        {"slanted, a row wider where the slant steps",
            DrawPicture({"..##", "..##", ".###", ".##.", ".##.", "###.", "##..", "##.."}), true},
        {"slanted, beginning and ending where the slant steps",
            DrawPicture({"..###", "..##.", ".###.", ".##..", "###.."}), true},
        {"slanted, with a tail against the slant",
            DrawPicture({"..##", "..##", ".###", ".##.", "###.", "##..", "###."}), false},
        {"slanted both ways", DrawPicture({"##..", ".##.", "..##", ".##.", "##.."}), false},
        {"stepping two columns", DrawPicture({"...##", "...##", ".##..", ".##..", ".##.."}), false},
        {"serifs", DrawPicture({"####", ".##.", ".##.", ".##.", ".##.", "####"}), false},
        {"a tail", DrawPicture({"##.", "##.", "##.", "##.", "##.", "###"}), false},
        {"the dot of an i", DrawPicture({"##", "..", "##", "##", "##", "##"}), false},
        {"the flag of a 1", DrawPicture({".##", "###", ".##", ".##", ".##", ".##"}), false},
        {"two strokes", DrawPicture({"#.#", "#.#", "#.#"}), false},
        {"a quarter of a box", DrawPicture({"##..", "##..", "####", "####"}), false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.What);
        EXPECT_EQ(IsPlainStroke(c.Character, DrawnText), c.Stroke);
    }
}

TEST(IsSmallSerifedStroke, TakesAStrokeWhoseSerifsReachAPixelPastIt)
{
    struct Case {
        const char* What;
        Picture Character;
        bool Stroke;
    };
    const Case cases[] = {
        {"serifs on both sides", DrawPicture({"###", ".#.", ".#.", ".#.", ".#.", "###"}), true},
        {"a top serif on one side", DrawPicture({"##.", ".#.", ".#.", ".#.", ".#.", "###"}), true},
        {"a wide stroke", DrawPicture({"####", ".##.", ".##.", ".##.", ".##.", ".###"}), true},
        {"slanted", DrawPicture({"..###", "...#.", "..#..", "..#..", ".#...", "###.."}), true},
        {"no serif", Inked(2, 8), true},
        {"serifs two pixels past", DrawPicture({"#####", "..#..", "..#..", "..#..", "..#..", "#####"}), false},
        {"the flag of a 1", DrawPicture({"##.", "##.", ".#.", ".#.", ".#.", "###"}), false},
        {"the bar of a t", DrawPicture({".#.", "###", ".#.", ".#.", ".#.", ".##"}), false},
        {"a foot", DrawPicture({"#..", "#..", "#..", "#..", "#..", "###"}), false},
        {"too short", DrawPicture({"###", ".#.", ".#.", "###"}), false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.What);
        EXPECT_EQ(IsSmallSerifedStroke(c.Character, DrawnText), c.Stroke);
    }
}

TEST(ScoreGlyph, CountsAgreementOutsideAreaAndPenaltyRuns)
{
    struct Case {
        const char* Name;
        Picture Character;
        Picture Entry;
        uint8_t PenaltyIn;
        int Score;
        int Ratio;
        uint8_t PenaltyOut;
    };
    const Case cases[] = {
        {"all 200 agree", Inked(10, 20), Inked(10, 20), 1, 200, 1000, 1},
        {"2 isolated misses", Inked(10, 20, {{2, 3}, {5, 10}}), Inked(10, 20), 1, 196, 980, 1},
        {"3 isolated misses", Inked(10, 20, {{2, 3}, {5, 10}, {7, 15}}), Inked(10, 20), 1, 194, 970, 1},
        {"entry 1 wider", Inked(10, 20), Inked(11, 20), 1, 216, 981, 1},
        {"entry 1 wider, 1 miss", Inked(10, 20, {{4, 4}}), Inked(11, 20), 1, 214, 972, 1},
        {"run of 2", Inked(10, 20, {{2, 3}, {3, 3}}), Inked(10, 20), 1, 198 - 1 - 2, 975, 1},
        {"run of 6", Inked(10, 20, {{2, 3}, {3, 3}, {4, 3}, {5, 3}, {6, 3}, {7, 3}}), Inked(10, 20), 1,
            194 - (1 + 2 + 4 + 8 + 16 + 16), 735, 1},
        // Agree, miss, two misses forgiven by a one-pixel shift, miss at the doubled penalty, agree.
        {"forgiven keeps the penalty", DrawPicture({"#..##."}), DrawPicture({"###..."}), 1, 1 - 1 + 1 + 1 - 2 + 1, 166,
            1},
        {"penalty carried in", DrawPicture({".###"}), DrawPicture({"####"}), 16, -16 + 3, -3250, 1},
        {"penalty stays at 16", DrawPicture({"...."}), DrawPicture({"####"}), 16, -64, -16000, 16},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        const CharMatrix matrix = MatrixOf({c.Entry});
        uint8_t penalty = c.PenaltyIn;
        const GlyphScore score = ScoreGlyph(c.Character, DrawnText, matrix.CharAt(1), penalty);
        EXPECT_EQ(score.Score, c.Score);
        EXPECT_EQ(score.Ratio, c.Ratio);
        EXPECT_EQ(penalty, c.PenaltyOut);
    }
}

TEST(FindMatchingChar, ComparesOnlyEntriesWithinTheSizeBounds)
{
    struct Case {
        int Width;
        int Height;
        int Top;
        bool Compared;
    };
    // The entry is 10 x 20 with Top 5; the bounds are the default 2, 2 and 6. The entry and the character have a
    // hole, so that neither is a bar, which only a bar of its own height matches. The bounds alone decide: with the
    // one-way shift, a character two columns wider, all ink, would also fail as no shift (tested below).
    const Case cases[] = {{12, 20, 5, true}, {13, 20, 5, false}, {8, 20, 5, true}, {7, 20, 5, false}, {10, 22, 5, true},
        {10, 23, 5, false}, {10, 18, 5, true}, {10, 17, 5, false}, {10, 20, 11, true}, {10, 20, 12, false},
        {10, 20, 0, true}};
    const CharMatrix matrix = MatrixOf({Inked(10, 20, {{0, 0}})}, 5);
    OcrSettings settings;
    settings.Sensibility = 0;
    settings.OneWayShift = false;
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.Width << " x " << c.Height << " top " << c.Top);
        EXPECT_EQ(FindMatchingChar(matrix, settings, Inked(c.Width, c.Height, {{0, 0}}), DrawnText, c.Top),
            c.Compared ? 1 : 0);
    }
}

TEST(FindMatchingChar, TakesTheFirstEntryInIndexOrderThatReachesSensibility)
{
    const OcrSettings settings;
    const Picture character = Inked(10, 20);
    EXPECT_EQ(FindMatchingChar(MatrixOf({Inked(10, 20), Inked(10, 20)}), settings, character, DrawnText, 0), 1);
    EXPECT_EQ(FindMatchingChar(MatrixOf({Picture(10, 20), Inked(11, 20)}), settings, character, DrawnText, 0), 2);
    EXPECT_EQ(FindMatchingChar(CharMatrix {}, settings, character, DrawnText, 0), 0);
}

TEST(FindMatchingChar, CarriesThePenaltyFromOneCandidateToTheNext)
{
    OcrSettings settings;
    settings.OneWayShift = false; // Each pixel forgiven by either neighbour, as the figures below count.
    const Picture character = Inked(10, 20);
    // One miss at the first pixel: costs 1 on its own (ratio 990), 16 after a candidate that ended in a run
    // of misses (ratio 915).
    const Picture oneMiss = Inked(10, 20, {{0, 0}, {1, 0}});
    EXPECT_EQ(FindMatchingChar(MatrixOf({oneMiss}), settings, character, DrawnText, 0), 1);
    EXPECT_EQ(FindMatchingChar(MatrixOf({Picture(10, 20), oneMiss}), settings, character, DrawnText, 0), 0);
    // A candidate given up on at its blank top rows still ends on agreeing rows, which reset the penalty.
    Picture blankTop = Inked(10, 20);
    blankTop.FillRect(0, 0, 10, 10, Black);
    EXPECT_EQ(FindMatchingChar(MatrixOf({blankTop, oneMiss}), settings, character, DrawnText, 0), 2);
    // Two misses after its last agreeing pixel leave it at 4: the miss then costs 4 (ratio 975).
    blankTop.FillRect(7, 19, 3, 1, Black);
    EXPECT_EQ(FindMatchingChar(MatrixOf({blankTop, oneMiss}), settings, character, DrawnText, 0), 0);
}

TEST(FindMatchingChar, AgreesWithScoringEveryCandidateInFull)
{
    // Noisy variants of a few shapes, so that candidates come close to the threshold from either side.
    uint32_t seed = 7;
    const auto random = [&seed](uint32_t below) {
        seed = seed * 1664525 + 1013904223;
        return (seed >> 8) % below;
    };
    const auto noisy = [&](int width, int height, uint32_t percent) {
        const int shape = static_cast<int>(random(3));
        Picture picture(width, height);
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x)
                if (((x * (shape + 1) + y * (3 - shape)) % 5 < 2) != (random(100) < percent))
                    picture.Set(x, y, DrawnText);
        return picture;
    };
    NoEditor editor;
    for (int round = 0; round < 200; ++round) {
        SCOPED_TRACE(round);
        CharMatrix matrix;
        for (int k = 0; k < 12; ++k)
            matrix.AddChar(noisy(8 + static_cast<int>(random(3)), 12 + static_cast<int>(random(3)), random(4)),
                DrawnText, 0, "", editor);
        OcrSettings settings;
        settings.OneWayShift = false; // The score ScoreGlyph gives.
        settings.Sensibility = static_cast<uint16_t>(850 + random(151));
        const Picture character = noisy(9, 13, random(8));
        int expected = 0;
        uint8_t penalty = 1;
        for (int k = 1; k <= matrix.Count && expected == 0; ++k) {
            if (PassesSizeTest(matrix.CharAt(k), 9, 13, 0, settings)
                && ScoreGlyph(character, DrawnText, matrix.CharAt(k), penalty).Ratio >= settings.Sensibility)
                expected = k;
        }
        EXPECT_EQ(FindMatchingChar(matrix, settings, character, DrawnText, 0), expected);
    }
}

TEST(FindMatchingChar, NeedsTheExactSizeAtSensibility1000AndAPositiveRatioAt0)
{
    OcrSettings settings;
    settings.Sensibility = 1000;
    EXPECT_EQ(FindMatchingChar(MatrixOf({Inked(11, 20)}), settings, Inked(10, 20), DrawnText, 0), 0);
    EXPECT_EQ(FindMatchingChar(MatrixOf({Inked(10, 20)}), settings, Inked(10, 20), DrawnText, 0), 1);
    settings.Sensibility = 0;
    EXPECT_EQ(FindMatchingChar(MatrixOf({Picture(10, 20)}), settings, Inked(10, 20), DrawnText, 0), 0);
}

struct Learned {
    Picture Glyph;
    uint8_t Top;
};

CharMatrix MatrixOf(std::initializer_list<Learned> glyphs)
{
    CharMatrix matrix;
    NoEditor editor;
    for (const Learned& glyph : glyphs)
        matrix.AddChar(glyph.Glyph, DrawnText, glyph.Top, std::to_string(matrix.Count + 1), editor);
    return matrix;
}

TEST(FindMatchingChar, WithOneWayShiftTakesTheEntryThatFitsBestInSizeAndTop)
{
    // A 10 x 20 glyph with a hole: a shape, not a bar. Every entry below reaches Sensibility on its own.
    const Picture character = Inked(10, 20, {{4, 4}});
    struct Case {
        const char* Name;
        CharMatrix Matrix;
        int Found; // With OneWayShift; without it the first entry always is.
    };
    const Case cases[] = {
        {"the character's own height, after a taller one", MatrixOf({{Inked(10, 21, {{4, 4}}), 2}, {character, 2}}), 2},
        {"the character's own Top, after one a row higher", MatrixOf({{character, 1}, {character, 2}}), 2},
        {"the same fit: the better score",
            MatrixOf({{Inked(10, 20, {{4, 4}, {5, 12}, {6, 12}, {7, 12}}), 2}, {character, 2}}), 2},
        {"the same fit and score: the first", MatrixOf({{character, 2}, {character, 2}}), 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        OcrSettings settings;
        EXPECT_EQ(FindMatchingChar(c.Matrix, settings, character, DrawnText, 2), c.Found);
        settings.OneWayShift = false;
        EXPECT_EQ(FindMatchingChar(c.Matrix, settings, character, DrawnText, 2), 1);
    }
}

TEST(FindMatchingChar, WithOneWayShiftMatchesABarOnlyWithABarOfItsHeight)
{
    // An I of cap height 20 and an l of ascender height 21 are the same solid bar in many fonts. A full stop of a
    // small face can be a block two columns wide, and a comma of its size the same block but for two cells of its
    // right column, which a shift by one pixel forgives.
    struct Case {
        const char* Name;
        Picture Character;
        Picture Entry;
        bool MatchesOneWay;
    };
    const Case cases[] = {
        {"bar a row taller", Inked(3, 21), Inked(3, 20), false},
        {"bar a row shorter", Inked(3, 19), Inked(3, 20), false},
        {"bar a column wider", Inked(4, 20), Inked(3, 20), true},
        {"a shape a row taller", Inked(3, 21, {{1, 10}}), Inked(3, 20, {{1, 10}}), true},
        {"bar against a shape of its size", Inked(2, 3), Inked(2, 3, {{1, 1}, {1, 2}}), false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        OcrSettings settings;
        settings.Sensibility = 900;
        const CharMatrix matrix = MatrixOf({c.Entry});
        EXPECT_EQ(FindMatchingChar(matrix, settings, c.Character, DrawnText, 0), c.MatchesOneWay ? 1 : 0);
        settings.OneWayShift = false;
        EXPECT_EQ(FindMatchingChar(matrix, settings, c.Character, DrawnText, 0), 1);
    }
}

// A piece of a letter learned as nothing (the cut tail of a j) has the shape of a full stop: it matches only where
// it stands, give or take two rows, while an entry with a text matches within OcrTopDiff.
TEST(FindMatchingChar, WithOneWayShiftAPieceLearnedAsNothingMatchesOnlyAtItsPlace)
{
    struct Case {
        const char* Text;
        int Top;
        bool MatchesOneWay;
    };
    const Case cases[] = {{"", 16, false}, {"", 14, true}, {"", 10, true}, {".", 16, true}};
    const Picture dot = Inked(3, 2);
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string("'") + c.Text + "' at " + std::to_string(c.Top));
        CharMatrix matrix = MatrixOf({{dot, static_cast<uint8_t>(c.Top)}});
        matrix.CharAt(1).Text = c.Text;
        OcrSettings settings;
        EXPECT_EQ(FindMatchingChar(matrix, settings, dot, DrawnText, 12), c.MatchesOneWay ? 1 : 0);
        settings.OneWayShift = false;
        EXPECT_EQ(FindMatchingChar(matrix, settings, dot, DrawnText, 12), 1);
    }
}

// A stem and three bars, the middle one's rows given.
Picture Bars(int middleTop)
{
    Picture picture(8, 12);
    picture.FillRect(0, 0, 2, 12, DrawnText);
    for (int top : {0, middleTop, 10})
        picture.FillRect(0, top, 8, 2, DrawnText);
    return picture;
}

TEST(FindMatchingChar, WithEdgeToleranceMatchesALetterDrawnARowLowerButNeverAnotherLetter)
{
    Picture dotted(3, 21);
    dotted.FillRect(0, 0, 3, 3, DrawnText);
    dotted.FillRect(0, 5, 3, 16, DrawnText);
    struct Case {
        const char* Name;
        Picture Entry;
        Picture Character;
        bool MatchesWithTolerance;
    };
    const Case cases[] = {
        {"middle bar a row lower", Bars(5), Bars(6), true},
        {"middle bar two rows lower", Bars(4), Bars(6), false},
        {"l against the i", dotted, Inked(3, 21), false},
        {"i against the l", Inked(3, 21), dotted, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        OcrSettings settings;
        settings.EdgeTolerance = true;
        const CharMatrix matrix = MatrixOf({c.Entry});
        EXPECT_EQ(FindMatchingChar(matrix, settings, c.Character, DrawnText, 0), c.MatchesWithTolerance ? 1 : 0);
        settings.EdgeTolerance = false;
        EXPECT_EQ(FindMatchingChar(matrix, settings, c.Character, DrawnText, 0), 0);
    }
}

// An e under a two-row accent; the accent's rows are given.
Picture Accented(std::string_view upper, std::string_view lower)
{
    return DrawPicture({upper, lower, ".......", "..###..", ".#...#.", ".#####.", ".#.....", "..####."});
}

TEST(FindMatchingChar, WithOneWayShiftTellsAnAccentFromItsMirrorButNotAShiftedGlyph)
{
    const Picture acute = Accented("....##.", "...##..");
    struct Case {
        const char* Name;
        Picture Character;
        bool MatchesOneWay;
        bool MatchesBothWays;
    };
    const Case cases[] = {
        // The grave is the acute mirrored: its rows move opposite ways.
        {"grave against acute", Accented("...##..", "....##."), false, true},
        {"accent a pixel right", Accented(".....##", "....##."), true, true},
        {"accent a pixel left", Accented("...##..", "..##..."), true, true},
        {"upper row of the accent a pixel left", Accented("...##..", "...##.."), true, true},
        {"whole glyph a pixel left",
            DrawPicture({"...##..", "..##...", ".......", ".###...", "#...#..", "#####..", "#......", ".####.."}), true,
            true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        OcrSettings settings;
        const CharMatrix matrix = MatrixOf({acute});
        EXPECT_EQ(FindMatchingChar(matrix, settings, c.Character, DrawnText, 0), c.MatchesOneWay ? 1 : 0);
        settings.OneWayShift = false;
        EXPECT_EQ(FindMatchingChar(matrix, settings, c.Character, DrawnText, 0), c.MatchesBothWays ? 1 : 0);
    }
}

// A large letter under an accent of two rows: a ring 16 pixels wide and 17 high, a blank row, then the accent.
Picture UnderAccent(std::string_view upper, std::string_view lower, int bodyHole = -1)
{
    Picture picture(16, 20);
    for (int x = 0; x < 16; ++x) {
        if (upper[static_cast<std::size_t>(x)] == '#')
            picture.Set(x, 0, DrawnText);
        if (lower[static_cast<std::size_t>(x)] == '#')
            picture.Set(x, 1, DrawnText);
    }
    picture.FillRect(0, 3, 16, 17, DrawnText);
    picture.FillRect(3, 6, 10, 11, Black);
    if (bodyHole >= 0)
        picture.Set(bodyHole, 13, Black);
    return picture;
}

// Letters of strokes one pixel wide, as a thin anti-aliased face draws them: the C is the O without its right side,
// the acute the circumflex without its right stroke. Letters drawn touching are parted where one glyph is whole. And an
// accent over a large letter: the pixels that tell it are few beside the letter's, so the part between blank rows is
// matched on its own too.
TEST(FindMatchingChar, WithOneWayShiftAMissingStrokeOrAnotherAccentIsNoShift)
{
    const Picture o = DrawPicture({"....##....", "..######..", ".##....##.", "##......##", "#........#", "#........#",
        "#........#", "#........#", "#........#", ".#......#.", ".##....##.", "..######..", "....##...."});
    const Picture c = DrawPicture({"....###...", "..#######.", ".##.....##", "##......##", "#.........", "#.........",
        "#.........", "#.........", "##........", ".#.......#", ".##.....##", "..#######.", ".....#...."});
    const Picture bolder
        = DrawPicture({"....##....", "..######..", ".##....##.", "##......##", "##.......#", "##.......#", "##.......#",
            "##.......#", "##.......#", ".#......#.", ".##....##.", "..######..", "....##...."});
    const Picture circumflex = Accented("...#...", "..#.#..");
    // A leaning m of a condensed face, and an r and an n drawn touching beside it: only the gaps between the r's
    // arm and the n's stem differ, each explained by a shift of one pixel.
    const Picture m = DrawPicture({"..#..####...####.", "..#.##.######.###", ".###....###....##", ".##.....##.....##",
        ".##.....##.....##", ".##.....##.....##", ".#......#......#.", "##.....##......#.", "##.....##.....##.",
        "##.....##.....##.", "##.....##.....##.", "##.....##.....##."});
    const Picture rn = DrawPicture({"..#..###.#..####.", "..#.##.#.####.###", ".###....###....##", ".##.....##.....##",
        ".##.....##.....##", ".##.....##.....##", ".#......#......##", "##.....##......##", "##.....##......#.",
        "##.....##.....##.", "##.....##.....##.", "##.....##.....##."});
    const Picture acuteOverRing = UnderAccent("........##......", ".......##.......");
    struct Case {
        const char* Name;
        const Picture& Entry;
        Picture Character;
        bool MatchesOneWay;
        bool MatchesBothWays;
    };
    const Case cases[] = {
        {"C against O", o, c, false, true},
        {"O with a bolder left side", o, bolder, true, true},
        {"acute against circumflex", circumflex, Accented("....#..", "...#..."), false, true},
        {"circumflex a pixel right", circumflex, Accented("....#..", "...#.#."), true, true},
        // Two pixels of 340 are off: close enough for the whole, not for the accent's 32.
        {"another accent over a large letter", acuteOverRing, UnderAccent("........##......", ".......##.##...."),
            false, true},
        {"r and n against m", m, rn, false, true},
        {"a pixel of the large letter off", acuteOverRing, UnderAccent("........##......", ".......##.......", 1), true,
            true},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.Name);
        OcrSettings settings;
        const CharMatrix matrix = MatrixOf({k.Entry});
        EXPECT_EQ(FindMatchingChar(matrix, settings, k.Character, DrawnText, 0), k.MatchesOneWay ? 1 : 0);
        settings.OneWayShift = false;
        EXPECT_EQ(FindMatchingChar(matrix, settings, k.Character, DrawnText, 0), k.MatchesBothWays ? 1 : 0);
    }
}

// A wide letter (a long-armed f drawn large) and what lies beyond the other's last column: a pixel wider where its
// side stands is the same letter at another sub-pixel position; a dot standing apart, or a tail cut off, is a piece
// that one has and the other lacks, though the few pixels are little beside the letter's.
TEST(FindMatchingChar, WithOneWayShiftInkBeyondTheOtherIsAShiftOrNoMatch)
{
    const Picture f
        = DrawPicture({"..............######", ".............##....#", "............##......", "...........##.......",
            "..########..........", "..........##........", ".........##.........", "........##..........",
            ".......##...........", "......##............", ".....##.............", "#...##.............."});
    const Picture wider = DrawPicture(
        {"..............#######", ".............##....##", "............##.......", "...........##........",
            "..########...........", "..........##.........", ".........##..........", "........##...........",
            ".......##............", "......##.............", ".....##..............", "#...##..............."});
    const Picture dotted = DrawPicture(
        {"..............######..", ".............##....#..", "............##......##", "...........##.......##",
            "..########............", "..........##..........", ".........##...........", "........##............",
            ".......##.............", "......##..............", ".....##...............", "#...##................"});
    struct Case {
        const char* Name;
        const Picture& Entry;
        const Picture& Character;
        bool MatchesOneWay;
    };
    const Case cases[] = {
        {"a pixel wider at its side", f, wider, true},
        {"a dot beside it", f, dotted, false},
        {"the glyph's own dot missing", dotted, f, false},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.Name);
        OcrSettings settings;
        const CharMatrix matrix = MatrixOf({k.Entry});
        EXPECT_EQ(FindMatchingChar(matrix, settings, k.Character, DrawnText, 0), k.MatchesOneWay ? 1 : 0);
        settings.OneWayShift = false;
        EXPECT_EQ(FindMatchingChar(matrix, settings, k.Character, DrawnText, 0), 1);
    }
}

} // namespace
} // namespace pelkin
