#include "document/PostOcrCorrection.h"

#include "document/TextMarkup.h"

#include <algorithm>
#include <array>
#include <span>
#include <string_view>
#include <vector>

namespace pelkin {

namespace {

// A to Z and a to z: the unaccented letters, where IsCapitalLetter and IsLetter count the accented ones too.
bool IsUnaccentedCapital(char c)
{
    return c >= 'A' && c <= 'Z';
}

bool IsUnaccentedSmallLetter(char c)
{
    return c >= 'a' && c <= 'z';
}

bool EndsSentence(char c)
{
    return c == '.' || c == '?' || c == '!';
}

// A rule looks at the small l at c[0] and the two characters on each side of it, c[-2] .. c[2].
using Rule = bool (*)(const char* c);

// 1: " l'm", " lt's".
bool BeforeApostrophe(const char* c)
{
    return c[-1] == ' ' && (c[1] == '\'' || c[2] == '\'');
}

// 1 where the language is not known: " l'm", " l'd", " l've", " l'll" and " lt's", in capitals too (" l'M"), but
// not the French article before a vowel or an h (" l'été", " l'homme", " l'Amérique").
bool BeforeApostropheAndConsonant(const char* c)
{
    const bool unaccentedLetter = IsUnaccentedCapital(c[2]) || IsUnaccentedSmallLetter(c[2]);
    const bool elision = c[1] == '\''
        && (!unaccentedLetter || std::string_view("aeiouyhAEIOUYH").find(c[2]) != std::string_view::npos);
    return BeforeApostrophe(c) && !elision;
}

// 2: " l ".
bool Alone(const char* c)
{
    return c[-1] == ' ' && c[1] == ' ';
}

// Where the language is not known, a word starts after a blank or an opening bracket.
bool StartsWord(const char* c)
{
    return c[-1] == ' ' || c[-1] == '(' || c[-1] == '[';
}

// 2 where the language is not known: a word of the l alone, before a blank or a mark (" l ", " l.", " l?",
// "(l)"); before an apostrophe rule 1 reads it.
bool AloneAsAWord(const char* c)
{
    return StartsWord(c) && !IsLetterOrDigit(c[1]) && c[1] != '\'';
}

// 3: " lt ".
bool ItAlone(const char* c)
{
    return c[-1] == ' ' && c[1] == 't' && c[2] == ' ';
}

// 4: ".l" and ". l", but not "..l"; a question or an exclamation ends a sentence as a full stop does.
bool SentenceStart(const char* c)
{
    return (EndsSentence(c[-1]) && c[-2] != '.') || (c[-1] == ' ' && EndsSentence(c[-2]));
}

// 5: " -l", "--l" and "- l".
bool AfterDash(const char* c)
{
    return (c[-1] == '-' && (c[-2] == ' ' || c[-2] == '-')) || (c[-1] == ' ' && c[-2] == '-');
}

// Where the language is not known: "«l" and "« l", the first word of a quoted sentence (« is 0xAB in the core's
// Windows-1252).
bool AfterGuillemet(const char* c)
{
    return c[-1] == '\xAB' || (c[-1] == ' ' && c[-2] == '\xAB');
}

// 6: "[l" and "[ l".
bool AfterBracket(const char* c)
{
    return c[-1] == '[' || (c[-2] == '[' && c[-1] == ' ');
}

// 7: "lN", and "Al " after a capital other than I.
bool AmongCapitals(const char* c)
{
    return IsUnaccentedCapital(c[1]) || (IsUnaccentedCapital(c[-1]) && c[-1] != 'I' && c[1] == ' ');
}

// 8: "lll" and " ll ".
bool BeforeSmallLs(const char* c)
{
    return c[1] == 'l' && (c[2] == 'l' || (c[-1] == ' ' && c[2] == ' '));
}

// Where the language is not known: " ln", "(ls", " ll", "'lt", a word that starts with an l and a small consonant,
// as no word of either language does ("In", "Is", "It", "Ils" on a line after one that ends in a word, "Isabel",
// "d'Italie"), but for the "'ll" of "we'll". Before a vowel or a y either letter may stand ("la", "Ian").
bool BeforeConsonantAtWordStart(const char* c)
{
    const bool consonant
        = IsUnaccentedSmallLetter(c[1]) && std::string_view("aeiouy").find(c[1]) == std::string_view::npos;
    return consonant && (StartsWord(c) || (c[-1] == '\'' && c[1] != 'l'));
}

constexpr Rule EnglishRules[]
    = {BeforeApostrophe, Alone, ItAlone, SentenceStart, AfterDash, AfterBracket, AmongCapitals, BeforeSmallLs};
constexpr Rule FrenchRules[] = {SentenceStart, AfterDash, AfterBracket, AmongCapitals, BeforeSmallLs};
// A lone l is no word in French either.
constexpr Rule AnyLanguageRules[] = {BeforeApostropheAndConsonant, AloneAsAWord, SentenceStart, AfterGuillemet,
    AfterDash, AfterBracket, AmongCapitals, BeforeSmallLs, BeforeConsonantAtWordStart};

std::span<const Rule> RulesOf(std::optional<IlLanguage> language)
{
    if (!language)
        return AnyLanguageRules;
    return *language == IlLanguage::French ? std::span<const Rule>(FrenchRules) : std::span<const Rule>(EnglishRules);
}

// Whether the letters of w from start up to end, other than the candidates, are all capitals, accented ones
// included, and two or more of them. The candidates count for nothing, whatever they became.
bool OfCapitals(std::string_view w, std::size_t start, std::size_t end, const std::vector<bool>& candidate)
{
    int capitals = 0;
    for (std::size_t i = start; i < end; ++i) {
        if (candidate[i] || !IsLetter(w[i]))
            continue;
        if (!IsCapitalLetter(w[i]))
            return false;
        ++capitals;
    }
    return capitals >= 2;
}

// Whether the word that starts at start follows another word of its line, with no mark of a sentence's end between.
bool InsideASentence(std::string_view w, std::size_t start)
{
    std::size_t i = start;
    while (i > 2 && w[i - 1] == ' ')
        --i;
    return i > 2 && (IsLetterOrDigit(w[i - 1]) || w[i - 1] == ',');
}

// Where the language is not known: a candidate in a word, or a line, of capitals ("HAWAII", "PIÈCE", "WORLD WAR
// II"), as text in capitals holds no small l, or in a Roman numeral. With one capital the word may be "All" or the
// name "Al", and so may a word of a capital and candidates in a line of capitals ("All OK"). But no word of either
// language is a C, D, L, M, V or X and l's ("Henry Vlll"), nor l's alone inside a sentence, where an "Il" or an
// "Ill" would have a small i ("Part ll"). An apostrophe ends a word, so that the article in "l'ONU" stays. w holds
// two characters before the line's own and two after it.
bool AmongCapitalsOnly(std::string_view w, std::size_t p, const std::vector<bool>& candidate)
{
    const auto inWord = [&](std::size_t i) { return candidate[i] || IsLetter(w[i]); };
    std::size_t start = p;
    while (inWord(start - 1))
        --start;
    std::size_t end = p + 1;
    while (inWord(end))
        ++end;
    if (OfCapitals(w, start, end, candidate))
        return true;
    const bool restCandidates = std::all_of(candidate.begin() + static_cast<std::ptrdiff_t>(start) + 1,
        candidate.begin() + static_cast<std::ptrdiff_t>(end), [](bool c) { return c; });
    const bool capitalised = !candidate[start] && restCandidates;
    if (capitalised && std::string_view("CDLMVX").find(w[start]) != std::string_view::npos)
        return true;
    if (candidate[start] && restCandidates && end - start >= 2 && InsideASentence(w, start))
        return true;
    return (!capitalised || w[start] == 'I') && OfCapitals(w, 2, w.size() - 2, candidate);
}

bool IsQuote(char c)
{
    return c == '\'' || c == '"';
}

// The l at p and the two characters on each side of it as the rules read them. Quotes that open a word right
// before the l are looked through, so that «"lt's» and «. "la» read as «lt's» and «. la» do: the word they open
// starts where they stand. w holds two characters before the line's own.
std::array<char, 5> Surroundings(const std::string& w, std::size_t p)
{
    std::size_t start = p;
    while (start > 2 && IsQuote(w[start - 1]))
        --start;
    if (start == p || w[start - 1] != ' ')
        start = p;
    return {w[start - 2], w[start - 1], w[p], w[p + 1], w[p + 2]};
}

} // namespace

void CorrectQuotes(std::string& line)
{
    // Pairs are found among the characters of the text, so that a tag between two quotes does not part them.
    const std::vector<std::size_t> at = TextPositions(line);
    std::vector<std::size_t> seconds;
    for (std::size_t j = 1; j < at.size(); ++j) {
        const char c = line[at[j]];
        if (c != line[at[j - 1]] || (c != '\'' && c != '"'))
            continue;
        line[at[j - 1]] = '"';
        seconds.push_back(at[j]);
        ++j; // The next character cannot pair with this one.
    }
    for (auto second = seconds.rbegin(); second != seconds.rend(); ++second)
        line.erase(*second, 1);
}

void ChooseCapitalIs(
    std::string& text, char before, std::span<const std::size_t> candidates, std::optional<IlLanguage> language)
{
    const std::span<const Rule> rules = RulesOf(language);
    // Two characters on each side, so that c[-2] .. c(+2) always exist; the first of them is how the text before
    // ended.
    std::string w = std::string {before, ' '} + text + "  ";
    std::vector<bool> isCandidate(w.size());
    for (const std::size_t candidate : candidates)
        isCandidate[candidate + 2] = true;
    for (const std::size_t candidate : candidates) {
        const std::size_t p = candidate + 2;
        const std::array<char, 5> surroundings = Surroundings(w, p);
        const char* around = surroundings.data() + 2;
        if (std::any_of(rules.begin(), rules.end(), [&](Rule rule) { return rule(around); })
            || (!language && AmongCapitalsOnly(w, p, isCandidate)))
            w[p] = text[candidate] = 'I';
    }
}

void CorrectIl(Subtitle& subtitle, IlLanguage language)
{
    char before = '.';
    std::vector<std::string> lines = subtitle.Lines;
    for (std::string& line : lines) {
        // The rules read the text alone; its characters go back to their places among the tags.
        const std::vector<std::size_t> at = TextPositions(line);
        std::string w(at.size(), ' ');
        std::transform(at.begin(), at.end(), w.begin(), [&](std::size_t p) { return line[p]; });
        std::replace(w.begin(), w.end(), 'I', 'l');
        std::vector<std::size_t> ls;
        for (std::size_t p = 0; p < w.size(); ++p) {
            if (w[p] == 'l')
                ls.push_back(p);
        }
        ChooseCapitalIs(w, before, ls, language);
        for (std::size_t k = 0; k < at.size(); ++k)
            line[at[k]] = w[k];
        before = at.empty() ? ' ' : line[at.back()];
    }
    subtitle.Lines = LineStore(lines);
}

void CorrectThis(SubtitleDocument& document, const PostOcrCorrectionSettings& settings)
{
    if (!settings.CorrectTwiceAp && !settings.CorrectIl)
        return;
    // Quotes first, so that the apostrophe rules of the English set see the text after the quote correction.
    for (std::size_t i = 1; i <= document.List.Count(); ++i) {
        Subtitle& subtitle = document.List.Entry(i);
        if (settings.CorrectTwiceAp) {
            std::vector<std::string> lines = subtitle.Lines;
            for (std::string& line : lines)
                CorrectQuotes(line);
            subtitle.Lines = LineStore(lines);
        }
        if (settings.CorrectIl)
            CorrectIl(subtitle, settings.Language);
    }
    document.RebuildText();
}

} // namespace pelkin
