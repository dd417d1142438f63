#include "document/PostOcrCorrection.h"

#include <algorithm>
#include <span>

namespace pelkin {

namespace {

bool IsCapital(char c)
{
    return c >= 'A' && c <= 'Z';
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
    // 4: ".l" and ". l", but not "..l".
    [](const char* c) { return (c[-1] == '.' && c[-2] != '.') || (c[-1] == ' ' && c[-2] == '.'); },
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

} // namespace

void CorrectQuotes(std::string& line)
{
    std::string scan = line;
    std::size_t deleted = 0;
    for (std::size_t j = 1; j < scan.size(); ++j) {
        if (scan[j] != scan[j - 1] || (scan[j] != '\'' && scan[j] != '"'))
            continue;
        scan[j] = '*'; // The next character cannot pair with this one.
        line[j - 1 - deleted] = '"';
        line.erase(j - deleted, 1);
        ++deleted;
    }
}

void CorrectIl(Subtitle& subtitle, IlLanguage language)
{
    const std::span<const Rule> rules = RulesOf(language);
    char before = '.';
    for (std::string& line : subtitle.Lines) {
        std::string w = line;
        std::replace(w.begin(), w.end(), 'I', 'l');
        // Two characters on each side, so that c[-2] .. c(+2) always exist; the first of them is how the previous
        // line ended.
        w = std::string {before, ' '} + w + "  ";
        for (std::size_t p = 2; p + 2 < w.size(); ++p) {
            if (w[p] != 'l')
                continue;
            const char* around = w.data() + p;
            if (std::any_of(rules.begin(), rules.end(), [&](Rule rule) { return rule(around); }))
                w[p] = 'I';
        }
        line = w.substr(2, w.size() - 4);
        before = line.empty() ? ' ' : line.back();
    }
}

void CorrectThis(SubtitleDocument& document, const PostOcrCorrectionSettings& settings)
{
    if (!settings.CorrectTwiceAp && !settings.CorrectIl)
        return;
    // Quotes first, so that the apostrophe rules of the English set see the text after the quote correction.
    for (std::size_t i = 1; i <= document.List.Count(); ++i) {
        Subtitle& subtitle = document.List.Entry(i);
        if (settings.CorrectTwiceAp) {
            for (std::string& line : subtitle.Lines)
                CorrectQuotes(line);
        }
        if (settings.CorrectIl)
            CorrectIl(subtitle, settings.Language);
    }
    document.RebuildText();
}

} // namespace pelkin
