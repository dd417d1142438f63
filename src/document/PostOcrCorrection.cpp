#include "document/PostOcrCorrection.h"

#include "document/TextMarkup.h"

#include <algorithm>
#include <array>
#include <span>

namespace pelkin {

namespace {

bool IsCapital(char c)
{
    return c >= 'A' && c <= 'Z';
}

bool EndsSentence(char c)
{
    return c == '.' || c == '?' || c == '!';
}

// A rule looks at the small l at c[0] and the two characters on each side of it, c[-2] .. c[2].
using Rule = bool (*)(const char* c);

constexpr Rule IlRules[] = {
    // 1: " l'm", " lt's".
    [](const char* c) { return c[-1] == ' ' && (c[1] == '\'' || c[2] == '\''); },
    // 2: " l ".
    [](const char* c) { return c[-1] == ' ' && c[1] == ' '; },
    // 3: " lt ".
    [](const char* c) { return c[-1] == ' ' && c[1] == 't' && c[2] == ' '; },
    // 4: ".l" and ". l", but not "..l"; a question or an exclamation ends a sentence as a full stop does.
    [](const char* c) { return (EndsSentence(c[-1]) && c[-2] != '.') || (c[-1] == ' ' && EndsSentence(c[-2])); },
    // 5: " -l", "--l" and "- l".
    [](const char* c) { return (c[-1] == '-' && (c[-2] == ' ' || c[-2] == '-')) || (c[-1] == ' ' && c[-2] == '-'); },
    // 6: "[l" and "[ l".
    [](const char* c) { return c[-1] == '[' || (c[-2] == '[' && c[-1] == ' '); },
    // 7: "lN", and "Al " after a capital other than I.
    [](const char* c) { return IsCapital(c[1]) || (IsCapital(c[-1]) && c[-1] != 'I' && c[1] == ' '); },
    // 8: "lll" and " ll ".
    [](const char* c) { return c[1] == 'l' && (c[2] == 'l' || (c[-1] == ' ' && c[2] == ' ')); },
};

// The English set is rules 1 to 8, the French set rules 4 to 8.
std::span<const Rule> RulesOf(IlLanguage language)
{
    return language == IlLanguage::French ? std::span(IlRules).subspan(3) : std::span(IlRules);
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

void CorrectIl(Subtitle& subtitle, IlLanguage language)
{
    const std::span<const Rule> rules = RulesOf(language);
    char before = '.';
    std::vector<std::string> lines = subtitle.Lines;
    for (std::string& line : lines) {
        // The rules read the text alone; its characters go back to their places among the tags.
        const std::vector<std::size_t> at = TextPositions(line);
        std::string w(at.size(), ' ');
        std::transform(at.begin(), at.end(), w.begin(), [&](std::size_t p) { return line[p]; });
        std::replace(w.begin(), w.end(), 'I', 'l');
        // Two characters on each side, so that c[-2] .. c(+2) always exist; the first of them is how the previous
        // line ended.
        w = std::string {before, ' '} + w + "  ";
        for (std::size_t p = 2; p + 2 < w.size(); ++p) {
            if (w[p] != 'l')
                continue;
            const std::array<char, 5> surroundings = Surroundings(w, p);
            const char* around = surroundings.data() + 2;
            if (std::any_of(rules.begin(), rules.end(), [&](Rule rule) { return rule(around); }))
                w[p] = 'I';
        }
        for (std::size_t k = 0; k < at.size(); ++k)
            line[at[k]] = w[k + 2];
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
