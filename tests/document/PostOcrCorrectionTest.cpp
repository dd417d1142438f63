#include "document/PostOcrCorrection.h"

#include <gtest/gtest.h>

namespace pelkin {
namespace {

TEST(CorrectQuotes, MakesEachPairOfEqualQuotesFromTheLeftOneDoubleQuote)
{
    struct Case {
        const char* Line;
        const char* Expected;
    };
    const Case cases[] = {
        {"''", "\""},
        {"'''", "\"'"},
        {"''''", "\"\""},
        {"\"\"", "\""},
        {"\"\"\"", "\"\""},
        {"\"\"\"\"", "\"\""},
        {"'\"", "'\""},
        {"\"'", "\"'"},
        {"say ''hi'' now", "say \"hi\" now"},
        {"a'b", "a'b"},
        {"", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Line);
        std::string line = c.Line;
        CorrectQuotes(line);
        EXPECT_EQ(line, c.Expected);
    }
}

TEST(PostOcrCorrection, TagsStayWhereTheyAreAndTheRulesReadTheTextBetweenThem)
{
    struct Case {
        std::vector<std::string> Lines;
        std::vector<std::string> Expected; // Quotes, then English I and l.
    };
    const Case cases[] = {
        {{"<i>l'm here.</i>"}, {"<i>I'm here.</i>"}},
        {{"{\\an8}<i>lt is</i> so"}, {"{\\an8}<i>It is</i> so"}},
        {{"so <i>l</i> am"}, {"so <i>I</i> am"}},
        {{"<i>He said.</i>", "<i>la</i>"}, {"<i>He said.</i>", "<i>Ia</i>"}},
        {{"<i>word</i>", "la"}, {"<i>word</i>", "la"}},
        {{"<i>''hi''</i>"}, {"<i>\"hi\"</i>"}},
        {{"'<i>'a</i>''"}, {"\"<i>a</i>\""}},
        {{"<i>HAWAII</i> <i>Il</i>"}, {"<i>HAWAll</i> <i>Il</i>"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Lines[0]);
        std::vector<std::string> lines = c.Lines;
        for (std::string& line : lines)
            CorrectQuotes(line);
        Subtitle subtitle {ZeroTimeCode, ZeroTimeCode, lines};
        CorrectIl(subtitle, IlLanguage::English);
        EXPECT_EQ(subtitle.Lines, c.Expected);
    }
}

TEST(CorrectIl, AppliesTheRulesOfEachLanguage)
{
    struct Case {
        std::vector<std::string> Lines;
        std::vector<std::string> English;
        std::vector<std::string> French;
    };
    const Case cases[] = {
        // Rules 1 to 3, English only.
        {{"so l'm"}, {"so I'm"}, {"so l'm"}},
        {{"so lt's"}, {"so It's"}, {"so lt's"}},
        {{"so l am"}, {"so I am"}, {"so l am"}},
        {{"so lt is"}, {"so It is"}, {"so lt is"}},
        // Rules 4 to 8, both languages.
        {{"end.la"}, {"end.Ia"}, {"end.Ia"}},
        {{"end. la"}, {"end. Ia"}, {"end. Ia"}},
        {{"end..la"}, {"end..la"}, {"end..la"}},
        {{"so? la! la"}, {"so? Ia! Ia"}, {"so? Ia! Ia"}},
        {{"a -la --la - la"}, {"a -Ia --Ia - Ia"}, {"a -Ia --Ia - Ia"}},
        {{"a[la [ la"}, {"a[Ia [ Ia"}, {"a[Ia [ Ia"}},
        {{"GO lNTO"}, {"GO INTO"}, {"GO INTO"}},
        {{"GO INTO"}, {"GO INTO"}, {"GO INTO"}},
        {{"PAl is"}, {"PAI is"}, {"PAI is"}},
        {{"a lll"}, {"a Ill"}, {"a Ill"}},
        {{"a ll b", "a Il b"}, {"a Il b", "a Il b"}, {"a Il b", "a Il b"}},
        // Every other capital I becomes a small l.
        {{"HAWAII"}, {"HAWAll"}, {"HAWAll"}},
        {{"Il y a"}, {"Il y a"}, {"Il y a"}},
        // The first line follows a full stop; a later line sees how the one before ended.
        {{"la maison"}, {"Ia maison"}, {"Ia maison"}},
        {{"l"}, {"I"}, {"I"}},
        {{"I"}, {"I"}, {"I"}},
        {{"He said.", "la"}, {"He said.", "Ia"}, {"He said.", "Ia"}},
        {{"Go -", "la"}, {"Go -", "Ia"}, {"Go -", "Ia"}},
        {{"You?", "\"ls it"}, {"You?", "\"Is it"}, {"You?", "\"Is it"}},
        {{"word", "la"}, {"word", "la"}, {"word", "la"}},
        // Quotes that open a word are looked through; others are not.
        {{"\"ls this"}, {"\"Is this"}, {"\"Is this"}},
        {{"so \"lt's", "'l am"}, {"so \"It's", "'I am"}, {"so \"lt's", "'l am"}},
        {{"end. \"'la"}, {"end. \"'Ia"}, {"end. \"'Ia"}},
        {{"so\"lt's"}, {"so\"lt's"}, {"so\"lt's"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Lines[0]);
        Subtitle english {ZeroTimeCode, ZeroTimeCode, c.Lines};
        CorrectIl(english, IlLanguage::English);
        EXPECT_EQ(english.Lines, c.English);
        Subtitle french {ZeroTimeCode, ZeroTimeCode, c.Lines};
        CorrectIl(french, IlLanguage::French);
        EXPECT_EQ(french.Lines, c.French);
    }
}

// Without a language the rules are the English ones, but an apostrophe after the l makes it an I only where no
// vowel or h follows, as no French article stands there, an opening guillemet starts a sentence, and a word of
// capitals has no small l; only the candidates are read, and each sees the I's decided before it.
TEST(ChooseCapitalIs, WithNoLanguageReadsTheCandidatesByTheRulesOfBothLanguages)
{
    struct Case {
        const char* Text;
        char Before;
        std::vector<std::size_t> Candidates;
        const char* Expected;
    };
    const Case cases[] = {
        {"so l'm, l'd, l've, l'll", ' ', {3, 8, 13, 19}, "so I'm, I'd, I've, I'll"},
        {"so l'été, l'homme, l'a", ' ', {3, 12, 21}, "so l'été, l'homme, l'a"},
        {"so lt's", ' ', {3}, "so It's"},
        {"so l am, lt is", ' ', {3, 9}, "so I am, It is"},
        {"ll est", '.', {0, 1}, "Il est"},
        {"le", 'a', {0}, "le"},
        {"lls", 'a', {0, 1}, "Ils"}, // No word starts with an l and a small consonant,
        {"so lsabel, d'ltalie, we'll, la", ' ', {3, 8, 13, 16, 24, 25, 28},
            "so Isabel, d'Italie, we'll, la"}, // but "'ll".
        {"elle. lls", ' ', {1, 2, 6, 7}, "elle. Ils"},
        {"l l", ' ', {2}, "l I"},
        {"so do l. Who, l? Not l! (l)", ' ', {6, 14, 21, 25}, "so do I. Who, I? Not I! (I)"}, // A word alone.
        {"so (lls rient)", ' ', {4, 5}, "so (Ils rient)"},
        // The core's Windows-1252 guillemet, and the e with diaeresis, which is no quote.
        {"\xAB la", ' ', {2}, "\xAB Ia"},
        {"dit \xABll", ' ', {5, 6}, "dit \xABIl"},
        {"Zo\xEB la", ' ', {4}, "Zo\xEB la"},
        // In a word or a line of capitals, accented ones too, a candidate is an I; "All" and "Al" have one
        // capital, and a word with a small letter keeps the rules above.
        {"TO HAWAll", ' ', {7, 8}, "TO HAWAII"},
        {"WORLD WAR ll, PART lll", ' ', {10, 11, 19, 20, 21}, "WORLD WAR II, PART III"},
        {"HENRY Vlll, PART Il", ' ', {7, 8, 9, 18}, "HENRY VIII, PART II"},
        // Roman numerals in a sentence; at a line's start, after a mark or with a small letter, the rules above.
        {"Henry Vlll, Part ll, Ill", ' ', {7, 8, 9, 17, 18, 21, 22, 23}, "Henry VIII, Part II, III"},
        {"ll part. ll part, - ll, Mlle", 'a', {0, 1, 9, 10, 20, 21, 25, 26}, "Il part. Il part, - Il, Mlle"},
        {"All OK, Al, OK", ' ', {1, 2, 9}, "All OK, Al, OK"},
        {"Pl\310CE, RIVl\310RE", ' ', {1, 10}, "PI\310CE, RIVI\310RE"}, // \310 is an E with a grave.
        {"SO l'M SURE, QU'lL", ' ', {3, 16}, "SO I'M SURE, QU'IL"},
        {"so All, Al, ABle", ' ', {4, 5, 9, 14}, "so All, Al, ABle"},
        // An apostrophe ends a word: the article before a vowel stays, in capitals too.
        {"so l'Am\xE9rique, l'ONU", ' ', {3, 15}, "so l'Am\xE9rique, l'ONU"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Text);
        std::string text = c.Text;
        ChooseCapitalIs(text, c.Before, c.Candidates, std::nullopt);
        EXPECT_EQ(text, c.Expected);
    }
}

TEST(CorrectThis, RunsTheQuotesBeforeTheIlRulesAndRebuilds)
{
    SubtitleDocument document;
    document.AppendSubtitle({"so l''m", "''"}, false, ZeroTimeCode, ZeroTimeCode);
    document.AppendSubtitle({"so l'm"}, false, ZeroTimeCode, ZeroTimeCode);
    CorrectThis(document, {.CorrectTwiceAp = true, .CorrectIl = true, .Language = IlLanguage::English});
    EXPECT_EQ(document.List.Entry(1).Lines, std::vector<std::string>({"so l\"m", "\""}));
    EXPECT_EQ(document.List.Entry(2).Lines, std::vector<std::string>({"so I'm"}));
    EXPECT_EQ(document.TextLines().size(), 9u);
    EXPECT_TRUE(document.TextNotSaved);
}

TEST(CorrectThis, WithNeitherCorrectionChangesNothingAndDoesNotRebuild)
{
    SubtitleDocument document;
    document.AppendSubtitle({"l''"}, false, ZeroTimeCode, ZeroTimeCode);
    CorrectThis(document, {.CorrectTwiceAp = false, .CorrectIl = false, .Language = IlLanguage::English});
    EXPECT_EQ(document.List.Entry(1).Lines[0], "l''");
    EXPECT_TRUE(document.TextLines().empty());
    EXPECT_FALSE(document.TextNotSaved);
}

} // namespace
} // namespace pelkin
