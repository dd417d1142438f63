#include "core/NumericEdit.h"
#include "support/ScriptedPorts.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace pelkin {
namespace {

// The field's check only ever warns, with the single button OK.
void ExpectOnlyWarnings(const test::ScriptedMessages& messages)
{
    for (const test::AskedMessage& asked : messages.Asked) {
        EXPECT_EQ(asked.Kind, MessageKind::Warning);
        EXPECT_EQ(asked.Buttons, MessageButtons::Ok);
    }
}

struct LeaveCase {
    uint16_t Min;
    uint16_t Max;
    // Whether a correction is announced; the text is corrected in either case.
    bool ErrorMsg;
    const char* Typed;
    const char* TextAfter;
    // The expected answer of the check: false when the text had to be replaced.
    bool Valid;
    const char* Message; // Empty when none is shown.
};

// Each row gives the bounds, the typed text and what leaving the field makes of it. The last row,
// 65537, keeps 1 as its low 16 bits; that lies within 0 to 1000, so the text stays as typed.
constexpr LeaveCase WordLeaveCases[] = {
    {0, 24, true, "99", "24", false, "Valeur trop grande : Valeur maximum = 24"},
    {0, 24, true, "", "0", false, "Valeur comprise entre 0 et 24 attendue."},
    {0, 24, false, "", "0", false, ""},
    {0, 24, false, "30", "24", false, ""},
    {1, 50, true, "0", "1", false, "Valeur trop petite : Valeur minimum = 1"},
    {0, 24, true, "12", "12", true, ""},
    {0, 24, true, " +7", " +7", true, ""},
    // A text that is no number reads as ValMin and stays as typed, without a message.
    {5, 24, true, "ab", "ab", true, ""},
    // 99999 keeps its low 16 bits: 34463.
    {0, 65535, true, "99999", "99999", true, ""},
    {0, 1000, true, "65537", "65537", true, ""},
};

TEST(NumericEditCheckOnLeave, CorrectsToTheNearestBoundAndSaysWhyInFrench)
{
    for (const LeaveCase& c : WordLeaveCases) {
        SCOPED_TRACE(std::string(c.Typed) + " in " + std::to_string(c.Min) + ".." + std::to_string(c.Max));
        WordEdit edit;
        edit.SetValMax(c.Max);
        edit.Write(c.Min); // ValMin cannot rise above the stored value.
        edit.SetValMin(c.Min);
        edit.ErrorMsg = c.ErrorMsg;
        test::LenientMessages messages;
        std::string text = c.Typed;
        EXPECT_EQ(edit.CheckOnLeave(text, messages), c.Valid);
        EXPECT_EQ(text, c.TextAfter);
        ExpectOnlyWarnings(messages);
        // An empty Message stands for no message at all, so the list must then be empty, not hold
        // one empty text.
        EXPECT_EQ(messages.Texts(), *c.Message ? std::vector<std::string> {c.Message} : std::vector<std::string> {});
    }
}

TEST(NumericEditCheckOnLeave, IntegerBoundsInMessagesAreCutToSixCharacters)
{
    // With the full range, -2147483647 is cut to "-21474" and 2147483647 to "214748". Only the
    // message is shortened: the field itself receives the whole lower bound.
    IntegerEdit edit;
    test::LenientMessages messages;
    std::string text;
    EXPECT_FALSE(edit.CheckOnLeave(text, messages));
    ExpectOnlyWarnings(messages);
    EXPECT_EQ(messages.Texts(), std::vector<std::string> {"Valeur comprise entre -21474 et 214748 attendue."});
    EXPECT_EQ(text, "-2147483647");
}

TEST(NumericEdit, StartsWithTheWholeRangeOfItsType)
{
    const WordEdit word;
    EXPECT_EQ(word.ValMin(), 0);
    EXPECT_EQ(word.ValMax(), 65535);
    // The longest text the field needs: 65535 has 5 digits, and -2147483647 below has 11
    // characters with its sign.
    EXPECT_EQ(word.MaxLength(), 5);
    EXPECT_EQ(word.Hint(), "Entier entre 0 et 65535");
    EXPECT_TRUE(word.ErrorMsg);
    const IntegerEdit integer;
    EXPECT_EQ(integer.ValMin(), -2147483647);
    EXPECT_EQ(integer.ValMax(), 2147483647);
    EXPECT_EQ(integer.MaxLength(), 11);
}

TEST(NumericEdit, SettersKeepMinBelowMaxAndTheStoredValueInside)
{
    WordEdit edit;
    EXPECT_EQ(edit.Write(30), "30");
    // Without this rule the stored 30 would lie outside the range as soon as the maximum became
    // 24.
    edit.SetValMax(24); // Below the stored value: raised to it.
    EXPECT_EQ(edit.ValMax(), 30);
    edit.SetValMin(40); // Above ValMax: lowered to it, then to the stored value.
    EXPECT_EQ(edit.ValMin(), 30);
    EXPECT_EQ(edit.Hint(), "Entier entre 30 et 30");
}

TEST(NumericEdit, WritingClampsAndReadingFallsBackToValMin)
{
    WordEdit edit;
    edit.SetValMax(24);
    EXPECT_EQ(edit.MaxLength(), 2);
    EXPECT_EQ(edit.Hint(), "Entier entre 0 et 24");
    EXPECT_EQ(edit.Write(99), "24");
    edit.SetValMin(3);
    EXPECT_EQ(edit.Write(1), "3");
    EXPECT_EQ(edit.Read(""), 3);
    EXPECT_EQ(edit.Read("12x"), 3);
    EXPECT_EQ(edit.Read("  12"), 12);
    EXPECT_EQ(edit.Read("99999999999"), 3); // No 32-bit number.
    // -1 is a valid 32-bit number, so there is no fallback to ValMin; its low 16 bits are 65535.
    // Reading does not clamp to ValMax, which is 24 here.
    EXPECT_EQ(edit.Read("-1"), 65535);
}

TEST(NumericEdit, IntegerLengthLimitFollowsTheLongerBound)
{
    IntegerEdit edit;
    edit.SetValMax(45);
    edit.SetValMin(-10);
    // "-10" needs three characters and "45" only two, so the lower bound decides.
    EXPECT_EQ(edit.MaxLength(), 3);
    EXPECT_EQ(edit.Hint(), "Entier entre -10 et 45");
    EXPECT_EQ(edit.Read("-7"), -7);
    WordEdit word;
    word.SetValMax(999);
    // Comes before SetValMin, as the minimum could not rise above a stored value of 0.
    word.Write(100);
    word.SetValMin(100);
    EXPECT_EQ(word.MaxLength(), 3); // TWord_u sets the limit from ValMax only.
}

TEST(NumericEdit, KeyFilterLetsNumberKeysThrough)
{
    // Backspace and Return count as number keys too, otherwise the field could not be edited or
    // confirmed.
    for (char c : std::string("0123456789\b\r"))
        EXPECT_TRUE(WordEdit::AcceptsKey(c)) << int {c};
    // The filter is stricter than the reading of text: a space and a plus sign are refused as
    // keys, although " +7" is accepted when the field is left.
    for (char c : std::string("a -+.,"))
        EXPECT_FALSE(WordEdit::AcceptsKey(c)) << c;
    EXPECT_TRUE(IntegerEdit::AcceptsKey('-'));
    EXPECT_FALSE(IntegerEdit::AcceptsKey('x'));
}

} // namespace
} // namespace pelkin
