/*
 * Checks how a character gets its text when the matrix may not hold its glyph: RecogniseChar asks
 * through the scripted new-character window, adds an accepted answer to the matrix and reads the
 * glyph from there on later calls. SetUp segments a small picture and cuts out its second
 * character; a test that expects a question fills NewChar.Script before recognising. Matrix,
 * outcome and recorded calls carry over from one call to the next within a test.
 */
#include "ocr/Learning.h"

#include "OcrFixture.h"
#include "ocr/CharPreview.h"
#include "ocr/MarkColors.h"
#include "ocr/RecogniseChar.h"
#include "ocr/Segmentation.h"

#include <gtest/gtest.h>

namespace pelkin {
namespace {

using test::DrawnText;
using test::DrawPicture;

// A marked picture of one line with two characters, and the raster of the second one as the driver copies it.
struct LearningTest : testing::Test, test::OcrFixture {
    Picture Character;

    void SetUp() override
    {
        CurrentPicture = DrawPicture({
            "...........",
            ".##...###..",
            ".##...#.#..",
            ".##...###..",
            "...........",
        });
        // Must come before the copy: it fills Lines, which gives the box, and recolours the text,
        // so the copy carries the ink that MarkOfBox(2) names.
        SegmentPicture(CurrentPicture, DrawnText, Settings, Gaps, Lines);
        ASSERT_EQ(Lines.Line(1).BoxCount, 2);
        const CharBox& b = Lines.Line(1).Box(2);
        Character = Picture(b.Width, b.Height);
        CopyRect(CurrentPicture, b.X, b.Y, b.Width, b.Height, Character, 0, 0);
    }

    RecognisedChar RecogniseWithStyle() { return RecogniseChar(Context, Character, MarkOfBox(2), 0, 1, 2); }
    std::string Recognise() { return RecogniseWithStyle().Text; }

    void Teach(int entries)
    {
        // One inked cell does not match the 3 x 3 ring, so these entries raise the count and leave
        // the character unknown.
        const Picture speck(1, 1, DrawnText);
        for (int i = 0; i < entries; ++i)
            Matrix.AddChar(speck, DrawnText, 0, "last", Editor);
    }
};

TEST_F(LearningTest, AsksWithTheNewIndexAndLearnsTheAnswer)
{
    Teach(10);
    NewChar.Script = {{"rn", NewCharButton::Ok}};
    EXPECT_EQ(Recognise(), "rn");
    ASSERT_EQ(NewChar.Asked.size(), 1u);
    EXPECT_EQ(NewChar.Asked[0].SymbolIndexText, "Symbol index : 11");
    EXPECT_EQ(NewChar.Asked[0].Line, 1);
    EXPECT_EQ(NewChar.Asked[0].LineCount, 1);
    EXPECT_EQ(NewChar.Asked[0].Box, 2);
    EXPECT_EQ(NewChar.Asked[0].BoxCount, 2);
    ASSERT_EQ(Matrix.Count, 11);
    EXPECT_EQ(Editor.Added.back(), 11);
    EXPECT_EQ(Matrix.CharAt(11).Text, "rn");
    EXPECT_EQ(Matrix.CharAt(11).Width, 3);
    EXPECT_EQ(Outcome, OcrOutcome::GoOn);
    // Known from now on: no second question.
    EXPECT_EQ(Recognise(), "rn");
    EXPECT_EQ(NewChar.Asked.size(), 1u);
}

TEST_F(LearningTest, AGlyphMarkedItalicIsLearnedSoAndReadAsItalicFromThenOn)
{
    NewChar.Script = {{"n", NewCharButton::Ok, true}};
    const RecognisedChar asked = RecogniseWithStyle();
    EXPECT_EQ(asked.Text, "n");
    EXPECT_TRUE(asked.Italic);
    EXPECT_TRUE(Matrix.CharAt(1).Italic);
    const RecognisedChar known = RecogniseWithStyle();
    EXPECT_EQ(known.Text, "n");
    EXPECT_TRUE(known.Italic);

    // The slot of an italic entry that was deleted is learned upright again.
    Matrix.DeleteChar(1);
    NewChar.Script = {{"n", NewCharButton::Ok}};
    // With its only entry gone the glyph is asked for again; this answer leaves out the italic
    // field, so a flag left in slot 1 would show here.
    EXPECT_FALSE(RecogniseWithStyle().Italic);
    EXPECT_FALSE(Matrix.CharAt(1).Italic);
}

TEST_F(LearningTest, AKnownGlyphReadsWhatTheMatrixSaysNowOnceItHasChanged)
{
    NewChar.Script = {{"rn", NewCharButton::Ok}};
    EXPECT_EQ(Recognise(), "rn");
    // This change and the next keep the glyph at index 1, so only the text tells whether an
    // earlier reading was reused.
    Matrix.SetCharText(1, "m");
    EXPECT_EQ(Recognise(), "m");
    // Another matrix, as one opened during the run, that holds the glyph under another text.
    CharMatrix other;
    other.AddChar(Character, MarkOfBox(2), 0, "nn", Editor);
    Matrix = other;
    EXPECT_EQ(Recognise(), "nn");
    EXPECT_EQ(NewChar.Asked.size(), 1u);
}

TEST_F(LearningTest, ShowsTheMarkedPictureWithTheBoxFramedOnACopy)
{
    const Picture marked = CurrentPicture;
    NewChar.Script = {{"", NewCharButton::Ok}};
    EXPECT_EQ(Recognise(), "");
    EXPECT_EQ(Matrix.Count, 1); // An empty text is learned too.
    EXPECT_EQ(CurrentPicture, marked);
    ASSERT_EQ(View.Shown.size(), 1u);
    Picture framed = marked;
    // Box 2 covers columns 6 to 8 and rows 1 to 3, so a frame one pixel outside runs from (5, 0)
    // to (9, 4).
    framed.DrawFrame(5, 0, 9, 4, CharFrameColor);
    EXPECT_EQ(View.Shown[0], framed);
    Picture preview;
    DrawCharPreview(marked, Lines, 1, 2, preview);
    EXPECT_EQ(NewChar.Asked[0].Preview, preview);
}

TEST_F(LearningTest, ButtonsOtherThanOkAddNothingAndTellTheRun)
{
    struct Case {
        NewCharButton Button;
        OcrOutcome Outcome;
        std::vector<std::string> RunCalls;
        uint8_t TextColorIndex;
    };
    // Three buttons share the outcome SkipSubPicture and are told apart by the calls they make,
    // compared in order.
    const Case cases[] = {
        {NewCharButton::SkipLine, OcrOutcome::SkipLine, {}, 3},
        {NewCharButton::SkipSubPicture, OcrOutcome::SkipSubPicture, {"Uncount"}, 3},
        {NewCharButton::Pause, OcrOutcome::SkipSubPicture, {"PauseAndReadAgain"}, 3},
        {NewCharButton::ChangeTextColor, OcrOutcome::SkipSubPicture, {"PauseAndReadAgain", "EndPauseOnceStopped"}, 255},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.Button));
        // The fixture lives through the whole loop, so what a case changes is put back first. The
        // matrix must stay empty, or the next case would not be asked.
        Outcome = OcrOutcome::GoOn;
        TextColor.TextColorIndex = 3;
        Extraction.Calls.clear();
        NewChar.Script = {{"x", c.Button}};
        EXPECT_EQ(Recognise(), "");
        EXPECT_EQ(Matrix.Count, 0);
        EXPECT_EQ(Outcome, c.Outcome);
        EXPECT_EQ(Extraction.Calls, c.RunCalls);
        EXPECT_EQ(TextColor.TextColorIndex, c.TextColorIndex);
    }
}

TEST_F(LearningTest, AFullMatrixIsReportedOnceInARunAndLendsNoTextToTheCharacter)
{
    Teach(MaxChars);
    // Reading "" and not "last" shows that no taught entry's text is borrowed. The second call
    // meets the same full matrix, yet Messages holds one text.
    EXPECT_EQ(Recognise(), "");
    EXPECT_EQ(Recognise(), "");
    EXPECT_TRUE(NewChar.Asked.empty());
    EXPECT_TRUE(View.Shown.empty());
    EXPECT_EQ(Matrix.Count, MaxChars);
    EXPECT_EQ(Outcome, OcrOutcome::GoOn);
    EXPECT_EQ(Messages.Texts(),
        std::vector<std::string> {
            "Maximum Number of Characters reached : 512\rYou have to use a different char. matrix for each DVD."});
}

} // namespace
} // namespace pelkin
