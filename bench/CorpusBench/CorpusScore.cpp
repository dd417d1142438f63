/*
 * Compares a recognised list with the labels in two stages: first the shift between the two time
 * lines is found, then each label takes the nearest free subtitle at that shift and the pair's
 * differences are counted. Text is compared without its tags. Italics are compared only on lines
 * whose text agrees exactly, because only there do characters and words stand against each other
 * one to one. What stays unpaired costs its whole text as errors.
 */
#include "CorpusScore.h"

#include "core/TimeCode.h"

#include <algorithm>
#include <cstdlib>
#include <map>
#include <string>

namespace pelkin::corpus {

namespace {

constexpr int PairingToleranceMs = 45;

// The line break counts as a character, so a line broken at the wrong place costs an error.
std::string JoinedPlainText(const std::vector<std::string>& lines)
{
    std::string text;
    for (const std::string& line : lines)
        text += (text.empty() ? "" : "\n") + PlainText(line);
    return text;
}

struct StyledChar {
    char Char;
    bool Italic; // Inside <i>...</i>.
};

std::vector<StyledChar> StyledChars(std::string_view tagged)
{
    if (tagged.starts_with("{\\an8}"))
        tagged.remove_prefix(6);
    std::vector<StyledChar> chars;
    bool italic = false;
    for (std::size_t i = 0; i < tagged.size(); ++i) {
        if (tagged.substr(i, 3) == "<i>") {
            italic = true;
            i += 2;
        } else if (tagged.substr(i, 4) == "</i>") {
            italic = false;
            i += 3;
        } else {
            chars.push_back({tagged[i], italic});
        }
    }
    return chars;
}

// One flag per character of the plain line that is not a space: inside <i>...</i> or not.
std::vector<bool> ItalicFlags(std::string_view tagged)
{
    // Spaces are left out because their slant cannot be seen: a tag that closes before or after a
    // space makes no difference.
    std::vector<bool> flags;
    for (const StyledChar& c : StyledChars(tagged)) {
        if (c.Char != ' ')
            flags.push_back(c.Italic);
    }
    return flags;
}

bool IsLetterOrDigit(char c)
{
    // Where char is signed, é (0xE9) would be negative and fail the last test without this cast.
    const auto u = static_cast<unsigned char>(c);
    return (u >= '0' && u <= '9') || (u >= 'A' && u <= 'Z') || (u >= 'a' && u <= 'z') || u >= 0xC0;
}

// One flag per word of the line that holds a letter or a digit: whether most of those are italic. Punctuation is
// left out, so that a comma inside or outside the tags does not count.
std::vector<bool> WordItalics(std::string_view tagged)
{
    std::vector<bool> words;
    int italic = 0;
    int letters = 0;
    const auto endWord = [&] {
        if (letters > 0)
            words.push_back(2 * italic > letters);
        italic = letters = 0;
    };
    for (const StyledChar& c : StyledChars(tagged)) {
        if (c.Char == ' ') {
            endWord();
        } else if (IsLetterOrDigit(c.Char)) {
            ++letters;
            italic += c.Italic;
        }
    }
    // The last word has no space after it and must be closed here.
    endWord();
    return words;
}

// The difference of start times that pairs the most subtitles; the smallest of equals.
int32_t BestOffset(const std::vector<LabelSubtitle>& labelled, const SubtitleList& recognised)
{
    // Each difference between any recognised and any labelled start is a candidate. Differences of
    // true pairs pile up near one value, while the others scatter.
    std::map<int32_t, int> votes;
    for (std::size_t i = 1; i <= recognised.Count(); ++i) {
        for (const LabelSubtitle& truth : labelled)
            ++votes[TimeCodeToMs(recognised.Entry(i).Start) - truth.StartMs];
    }
    int32_t best = 0;
    int bestPairs = -1;
    for (const auto& [offset, unused] : votes) {
        // Summing a window gathers differences that vary by some milliseconds: 538, 540 and 541
        // with one vote each all reach 3 pairs, and 538 wins as the smallest. An empty list leaves
        // the offset at 0.
        int pairs = 0;
        for (auto near = votes.lower_bound(offset - PairingToleranceMs);
             near != votes.end() && near->first <= offset + PairingToleranceMs; ++near)
            pairs += near->second;
        if (pairs > bestPairs || (pairs == bestPairs && std::abs(offset) < std::abs(best))) {
            best = offset;
            bestPairs = pairs;
        }
    }
    return best;
}

void ScorePair(const LabelSubtitle& truth, const Subtitle& got, TitleScore& score)
{
    score.Errors += static_cast<int64_t>(EditDistance(JoinedPlainText(truth.Lines), JoinedPlainText(got.Lines)));
    // Times are compared without taking off the offset, so a shifted time line shows in full: a
    // start 540 ms late and an end 545 ms late give 545.
    score.MaxTimeErrorMs = std::max({score.MaxTimeErrorMs, std::abs(TimeCodeToMs(got.Start) - truth.StartMs),
        std::abs(TimeCodeToMs(got.End) - truth.EndMs)});
    const bool markedTop = !got.Lines.empty() && got.Lines.front().starts_with("{\\an8}");
    score.PositionErrors += markedTop != truth.Top;
    // With different line counts the lines cannot be matched for italics; text, times and position
    // have been counted by now.
    if (got.Lines.size() != truth.Lines.size())
        return;
    for (std::size_t line = 0; line < truth.Lines.size(); ++line) {
        if (PlainText(got.Lines[line]) != PlainText(truth.Lines[line]))
            continue;
        const std::vector<bool> want = ItalicFlags(truth.Lines[line]);
        const std::vector<bool> have = ItalicFlags(got.Lines[line]);
        score.ItalicChecked += static_cast<int>(want.size());
        for (std::size_t i = 0; i < want.size() && i < have.size(); ++i)
            score.ItalicErrors += want[i] != have[i];
        const std::vector<bool> wantWords = WordItalics(truth.Lines[line]);
        const std::vector<bool> haveWords = WordItalics(got.Lines[line]);
        for (std::size_t i = 0; i < wantWords.size() && i < haveWords.size(); ++i) {
            (wantWords[i] ? score.ItalicWords : score.UprightWords) += 1;
            (wantWords[i] ? score.ItalicWordsMissed : score.UprightWordsTagged) += wantWords[i] != haveWords[i];
        }
    }
}

} // namespace

TitleScore& TitleScore::operator+=(const TitleScore& other)
{
    Subtitles += other.Subtitles;
    Lost += other.Lost;
    Extra += other.Extra;
    TruthCharacters += other.TruthCharacters;
    Errors += other.Errors;
    ItalicChecked += other.ItalicChecked;
    ItalicErrors += other.ItalicErrors;
    ItalicWords += other.ItalicWords;
    ItalicWordsMissed += other.ItalicWordsMissed;
    UprightWords += other.UprightWords;
    UprightWordsTagged += other.UprightWordsTagged;
    PositionErrors += other.PositionErrors;
    // The one field that is not a sum: the total shows the worst title's error.
    MaxTimeErrorMs = std::max(MaxTimeErrorMs, other.MaxTimeErrorMs);
    return *this;
}

TitleScore ScoreTitle(const std::vector<LabelSubtitle>& labelled, const SubtitleList& recognised)
{
    TitleScore score;
    score.Subtitles = static_cast<int>(labelled.size());
    const int32_t offset = BestOffset(labelled, recognised);
    // Entries count from 1, which leaves index 0 free to mean no match below.
    std::vector<bool> paired(recognised.Count() + 1, false);
    for (const LabelSubtitle& truth : labelled) {
        score.TruthCharacters += static_cast<int64_t>(JoinedPlainText(truth.Lines).size());
        std::size_t match = 0;
        // Starting one above the tolerance lets a distance of exactly 45 ms still match.
        int32_t closest = PairingToleranceMs + 1;
        for (std::size_t i = 1; i <= recognised.Count(); ++i) {
            const int32_t off = std::abs(TimeCodeToMs(recognised.Entry(i).Start) - truth.StartMs - offset);
            // Each recognised subtitle can be taken once, and labels choose in their order. With
            // an offset of 540, a label at 3000 takes the subtitle at 3540, while one at 5000
            // finds 9000 too far off and is lost.
            if (!paired[i] && off < closest) {
                match = i;
                closest = off;
            }
        }
        if (match == 0) {
            ++score.Lost;
            // The full length is the edit distance to an empty text, so a title with nothing
            // recognised scores 100% errors.
            score.Errors += static_cast<int64_t>(JoinedPlainText(truth.Lines).size());
            continue;
        }
        paired[match] = true;
        ScorePair(truth, recognised.Entry(match), score);
    }
    for (std::size_t i = 1; i <= recognised.Count(); ++i) {
        if (!paired[i]) {
            ++score.Extra;
            score.Errors += static_cast<int64_t>(JoinedPlainText(recognised.Entry(i).Lines).size());
        }
    }
    return score;
}

} // namespace pelkin::corpus
