#include "ocr/OcrDriver.h"

#include "document/PostOcrCorrection.h"
#include "document/TextMarkup.h"
#include "ocr/MarkColors.h"
#include "ocr/Median.h"
#include "ocr/RecogniseChar.h"
#include "ocr/Segmentation.h"
#include "ocr/Slant.h"

#include <algorithm>
#include <cctype>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace pelkin {

namespace {

bool IsDigit(const std::string& text)
{
    return text.size() == 1 && text[0] >= '0' && text[0] <= '9';
}

// A currency sign or a number sign before a digit is the number's own ($120, €5, #1).
bool IsNumberSign(const std::string& text)
{
    return text == "$" || text == "\x80" || text == "\xA3" || text == "\xA5" || text == "#";
}

// A full stop or a colon between two digits is a number's own mark (15.5, 11:45).
bool IsNumberMark(const std::string& text)
{
    return text == "." || text == ":";
}

// Between two letters, a letter gap that the sides learned from the ink leave wider than those letters stand is a
// word gap. Not between two capitals neither of whose sides the run has seen: capitals stand farther apart than the
// small letters whose gaps give a side never seen its width.
bool WordGapBetween(LetterSides& inkSides, char left, char right, std::pair<int, int> sides, int32_t inkGap)
{
    if (!IsLetter(left) || !IsLetter(right)
        || (IsCapitalLetter(left) && IsCapitalLetter(right) && !inkSides.Seen(sides.first, sides.second)))
        return false;
    return inkSides.WiderThanLetters(sides.first, sides.second, inkGap);
}

// The characters of one line as they are recognised, with the spaces between them. With the automatic spacing
// the texts mend what the gaps alone cannot tell, once the whole line is read, and teach the run their letters'
// sides; with OneWayShift the line gives its ambiguous bars their letters.
class LinePieces {
public:
    LinePieces(const LineBoxes& boxes, const OcrSettings& settings, RunGaps& run)
        : boxes_(boxes)
        , run_(run)
        , automatic_(settings.AutoSpaceWidth)
        , readBars_(settings.OneWayShift)
    {
    }

    void Add(RecognisedChar character, bool spaceFollows)
    {
        chars_.push_back(std::move(character));
        spaceAfter_.push_back(spaceFollows);
    }

    // The text with its italic runs tagged: glyphs learned upright are italic too where their word leans. before
    // is the last character of the subtitle's line above ('.' for the first line), and becomes this line's.
    std::string Text(char& before)
    {
        if (readBars_) {
            ReadLoneLs();
            ReadLetterOnes();
            ReadNumberBars();
        }
        if (automatic_) {
            JoinQuotes();
            SetGuillemetsApart();
            SpaceBesideSides();
            KeepApostrophesInWords();
            MatchHyphenSides();
            CloseNumbers();
        }
        if (readBars_)
            ReadBars(before);
        if (automatic_)
            TeachSides();
        const auto last = std::find_if(chars_.rbegin(), chars_.rend(), [](const auto& c) { return !c.Text.empty(); });
        if (last != chars_.rend())
            before = last->Text.back();
        std::vector<bool> letters;
        for (const RecognisedChar& c : chars_)
            letters.push_back(HasLetter(c.Text));
        const std::vector<bool> leaning = LeaningBoxes(boxes_, spaceAfter_, letters);
        if (automatic_)
            KeepLetterGaps();
        std::vector<TextPiece> pieces;
        for (std::size_t box = 0; box < chars_.size(); ++box) {
            pieces.push_back({std::move(chars_[box].Text), chars_[box].Italic || leaning[box]});
            if (spaceAfter_[box])
                pieces.push_back({" ", false});
        }
        return MarkItalicRuns(pieces);
    }

    // The letter gaps between letters of the line, for the end of the run.
    const std::vector<LetterGap>& LetterGaps() const { return letterGaps_; }

private:
    // The two strokes of a double quote stand apart, so they are two boxes, each read as an apostrophe (or as a
    // double quote, where that was the answer): two such boxes with no space between them are one double quote,
    // and so is an apostrophe beside a box that begins (or ends) with the other stroke.
    void JoinQuotes()
    {
        for (std::size_t box = 1; box < chars_.size(); ++box) {
            std::string& text = chars_[box].Text;
            std::string& before = chars_[box - 1].Text;
            if (spaceAfter_[box - 1])
                continue;
            if ((text == "'" || text == "\"") && before == text) {
                before = "\"";
                text.clear();
            } else if ((before == "'" && text.size() > 1 && text.front() == '\'')
                || (text == "'" && before.size() > 1 && before.back() == '\'')) {
                // A stroke drawn touching the letter beside it is read with that letter ("'L", "e'").
                before.back() = '"';
                text.erase(0, 1);
                // The bars among its letters move with them.
                for (std::size_t& bar : chars_[box].Bars)
                    --bar;
            }
        }
    }

    // A guillemet is drawn in the middle of the letters, however low its foot: the rule of marks, which joins a mark
    // on the base to the word it stands closer to, leaves the space that its gap shows ("retard ? »").
    void SetGuillemetsApart()
    {
        const auto guillemet = [](char c) { return c == '\xAB' || c == '\xBB'; };
        for (std::size_t box = 0; box + 1 < chars_.size(); ++box) {
            const std::string& left = chars_[box].Text;
            const std::string& right = chars_[box + 1].Text;
            if (boxes_.Box(static_cast<int>(box) + 1).JoinedToMark
                && ((!left.empty() && guillemet(left.back())) || (!right.empty() && guillemet(right.front()))))
                spaceAfter_[box] = true;
        }
    }

    // The sides of the characters on either side of the gap after box, or nothing when either box has no text.
    // The character left of the gap after the box: the second stroke of a double quote gave its text to the first,
    // so its right side is the quote's.
    const RecognisedChar& CharBefore(std::size_t box) const
    {
        std::size_t before = box;
        while (before > 0 && chars_[before].Text.empty() && chars_[before - 1].Text == "\"")
            --before;
        return chars_[before];
    }

    std::optional<std::pair<int, int>> SidesOf(std::size_t box) const
    {
        const RecognisedChar& left = CharBefore(box);
        const RecognisedChar& right = chars_[box + 1];
        if (left.Text.empty() || right.Text.empty())
            return std::nullopt;
        return std::pair {LetterSides::Side(static_cast<unsigned char>(left.Text.back()), left.Italic),
            LetterSides::Side(static_cast<unsigned char>(right.Text.front()), right.Italic)};
    }

    int32_t BoxGapAfter(std::size_t box) const
    {
        const CharBox& left = boxes_.Box(static_cast<int>(box) + 1);
        return int32_t {boxes_.Box(static_cast<int>(box) + 2).X} - (int32_t {left.X} + left.Width);
    }

    // A gap read as a letter gap by a pixel at most is a space where the sides the run learned for its two
    // letters leave it wider than letters stand. Beside a digit a gap read as a space by a pixel at most is a
    // letter gap where the sides leave the characters that far apart: digits are drawn on equal advances, so a
    // narrow one (a 1) has wide sides, the same in every number. Beside letters a narrow gap says nothing: an
    // overhang (the hook of an f) narrows the gap of the boxes beside it, and a side seen once or twice is not
    // evidence enough to take a space away.
    // Between two letters, however far under the threshold, a letter gap is a space where the sides learned from
    // the ink leave it wider than letters stand: at a small size drawn tight a word gap beside a w, whose diagonal
    // reaches towards its neighbour, or beside the arm of an f, is as narrow as the widest letter gaps, which stand
    // beside digits and punctuation. Those have sides of their own, which a mistaken letter's could not tell.
    void SpaceBesideSides()
    {
        for (std::size_t box = 0; box + 1 < chars_.size(); ++box) {
            const auto sides = SidesOf(box);
            if (!sides)
                continue;
            const CharBox& b = boxes_.Box(static_cast<int>(box) + 1);
            if (b.SpaceDoubtful) {
                const int32_t gap = BoxGapAfter(box);
                if (!spaceAfter_[box])
                    spaceAfter_[box] = run_.Sides.WiderThanLetters(sides->first, sides->second, gap);
                else if (BesideDigit(box))
                    spaceAfter_[box] = !run_.Sides.NarrowAsLetters(sides->first, sides->second, gap);
            }
            if (!spaceAfter_[box] && !b.SpaceAfter && !b.FeetClose)
                spaceAfter_[box] = WordGapBetween(
                    run_.InkSides, CharBefore(box).Text.back(), chars_[box + 1].Text.front(), *sides, b.InkGap);
        }
    }

    // An apostrophe between two letters stands in its word ("Who's", "n'y"): a space before it that its gap reads
    // within a pixel of the threshold is the wide left side of an apostrophe drawn high over the letter after it.
    void KeepApostrophesInWords()
    {
        for (std::size_t box = 0; box + 1 < chars_.size(); ++box) {
            const std::string& left = chars_[box].Text;
            const std::string& right = chars_[box + 1].Text;
            if (!spaceAfter_[box] || boxes_.Box(static_cast<int>(box) + 1).GapClear || left.empty()
                || !IsLetter(left.back()) || right.empty() || right.front() != '\'')
                continue;
            const bool letterAfter = right.size() > 1 ? IsLetter(right[1])
                                                      : box + 2 < chars_.size() && !spaceAfter_[box + 1]
                    && !chars_[box + 2].Text.empty() && IsLetter(chars_[box + 2].Text.front());
            if (letterAfter)
                spaceAfter_[box] = false;
        }
    }

    // A hyphen joins the words on either side of it or stands apart from both ("dit-elle", "555-0123", "sure -
    // maybe"): a gap beside it within a pixel of the threshold takes the reading of its other side where that is
    // clear, or where the hyphen touches the character there. Of a hyphen drawn touching the letter after it the
    // box's ink, but for the hyphen's own rows, stands farther off than the hyphen does.
    void MatchHyphenSides()
    {
        // Each side is the gap after a box, or Touching for the hyphen touching a character in its own box.
        constexpr std::size_t Touching = SIZE_MAX;
        const auto clear = [&](std::size_t gap) { return boxes_.Box(static_cast<int>(gap) + 1).GapClear; };
        const auto match = [&](std::size_t doubtful, std::size_t other) {
            if (doubtful == Touching || clear(doubtful))
                return;
            if (other == Touching)
                spaceAfter_[doubtful] = false;
            else if (clear(other))
                spaceAfter_[doubtful] = spaceAfter_[other];
        };
        for (std::size_t box = 0; box < chars_.size(); ++box) {
            const std::string& text = chars_[box].Text;
            const bool last = box + 1 == chars_.size();
            if (!text.empty() && text.front() == '-' && box > 0 && (text.size() > 1 || !last)) {
                const std::size_t after = text.size() > 1 ? Touching : box;
                match(box - 1, after);
                match(after, box - 1);
            } else if (text.size() > 1 && text.back() == '-' && !last) {
                match(box, Touching);
            }
        }
    }

    bool BetweenLetters(std::size_t box) const
    {
        return IsLetter(CharBefore(box).Text.back()) && IsLetter(chars_[box + 1].Text.front());
    }

    bool BesideDigit(std::size_t box) const
    {
        return std::isdigit(static_cast<unsigned char>(CharBefore(box).Text.back()))
            || std::isdigit(static_cast<unsigned char>(chars_[box + 1].Text.front()));
    }

    // Each letter gap between two letters, with the characters after it in the line.
    void KeepLetterGaps()
    {
        std::size_t after = 0;
        for (std::size_t box = 0; box < chars_.size(); ++box)
            after += chars_[box].Text.size() + (spaceAfter_[box] ? 1 : 0);
        letterGaps_.clear();
        for (std::size_t box = 0; box + 1 < chars_.size(); ++box) {
            after -= chars_[box].Text.size() + (spaceAfter_[box] ? 1 : 0);
            const auto sides = SidesOf(box);
            if (sides && !spaceAfter_[box] && BetweenLetters(box) && !boxes_.Box(static_cast<int>(box) + 1).FeetClose)
                letterGaps_.push_back(
                    {sides->first, sides->second, boxes_.Box(static_cast<int>(box) + 1).InkGap, after});
        }
    }

    // The gaps read clearly teach the run the sides of their letters.
    void TeachSides()
    {
        for (std::size_t box = 0; box + 1 < chars_.size(); ++box) {
            if (!boxes_.Box(static_cast<int>(box) + 1).GapClear)
                continue;
            if (const auto sides = SidesOf(box)) {
                run_.Sides.Learn(sides->first, sides->second, BoxGapAfter(box), spaceAfter_[box]);
                run_.InkSides.Learn(
                    sides->first, sides->second, boxes_.Box(static_cast<int>(box) + 1).InkGap, spaceAfter_[box]);
            }
        }
    }

    // Digits are drawn on equal advances, so a narrow one (a 1) stands farther from its neighbours than letters
    // do: between two digits only a gap that takes their centres a digit's height apart is a space, as a word
    // space adds a third of that to the advance. A number's full stop or colon stands in the number, and so does
    // the currency or number sign before it, whose side faces the wide side of a narrow digit.
    void CloseNumbers()
    {
        const auto centre = [&](std::size_t box) {
            const CharBox& b = boxes_.Box(static_cast<int>(box) + 1);
            return 2 * b.X + b.Width;
        };
        const auto digit = [&](std::size_t box) { return box < chars_.size() && IsDigit(chars_[box].Text); };
        for (std::size_t box = 0; box + 1 < chars_.size(); ++box) {
            if (!spaceAfter_[box])
                continue;
            const int height
                = std::max(boxes_.Box(static_cast<int>(box) + 1).Height, boxes_.Box(static_cast<int>(box) + 2).Height);
            const bool closeDigits = digit(box) && digit(box + 1) && centre(box + 1) - centre(box) < 2 * height;
            const bool beforeMark = digit(box) && IsNumberMark(chars_[box + 1].Text) && digit(box + 2);
            const bool afterMark = box > 0 && digit(box - 1) && IsNumberMark(chars_[box].Text) && digit(box + 1);
            const bool afterSign = IsNumberSign(chars_[box].Text) && digit(box + 1);
            if (closeDigits || beforeMark || afterMark || afterSign)
                spaceAfter_[box] = false;
        }
    }

    // The line's text with its spaces, and where each box's text starts in it.
    std::string LineText(std::vector<std::size_t>& at) const
    {
        std::string text;
        for (std::size_t box = 0; box < chars_.size(); ++box) {
            at.push_back(text.size());
            text += chars_[box].Text;
            if (spaceAfter_[box])
                text += ' ';
        }
        return text;
    }

    // No word of either language is an l alone, so a box read l with no letter, digit or apostrophe against it is
    // the I: the matrix may hold the bar as an l learned in a word, its shape drawn as the I's ("l can't").
    void ReadLoneLs()
    {
        std::vector<std::size_t> at;
        const std::string text = LineText(at);
        const auto free = [](char c) { return !IsLetterOrDigit(c) && c != '\''; };
        for (std::size_t box = 0; box < chars_.size(); ++box) {
            const std::size_t p = at[box];
            if (chars_[box].Text == "l" && (p == 0 || free(text[p - 1]))
                && (p + 1 == text.size() || free(text[p + 1]))) {
                chars_[box].Text = "I";
                chars_[box].Bars.clear();
            }
        }
    }

    // Where a face draws its l as its 1, the matrix may hold that shape as a 1 alone, and a 1 is read inside words
    // ("Ha1f", "wi11", "That'11"). A run of 1's with no digit against it that follows a small letter (through an
    // apostrophe), or that stands between two letters, is in a word: each is a bar whose letter the line's rules
    // give. A 1 that begins a word stays ("1st", "1er"), and so does one after a capital alone ("A1").
    void ReadLetterOnes()
    {
        std::vector<std::size_t> at;
        const std::string text = LineText(at);
        const auto small = [](char c) { return IsLetter(c) && !IsCapitalLetter(c); };
        const auto digit = [](char c) { return c >= '0' && c <= '9'; };
        for (std::size_t box = 0; box < chars_.size(); ++box) {
            std::string& read = chars_[box].Text;
            for (std::size_t k = 0; k < read.size(); ++k) {
                if (read[k] != '1')
                    continue;
                std::size_t first = at[box] + k;
                while (first > 0 && text[first - 1] == '1')
                    --first;
                std::size_t end = at[box] + k + 1;
                while (end < text.size() && text[end] == '1')
                    ++end;
                char before = first > 0 ? text[first - 1] : ' ';
                if (before == '\'' && first > 1 && IsLetter(text[first - 2]))
                    before = text[first - 2];
                const char after = end < text.size() ? text[end] : ' ';
                if (digit(before) || digit(after) || !(small(before) || (IsLetter(before) && IsLetter(after))))
                    continue;
                read[k] = 'l';
                chars_[box].Bars.push_back(k);
            }
            std::sort(chars_[box].Bars.begin(), chars_[box].Bars.end());
        }
    }

    // Where a face draws its 1 as the bar of its I and l, the matrix holds that bar as an I or an l alone, and the
    // number beside it tells it: a bar that stands in a number with no letter against it is a 1 ("l5.5", "€l20").
    // It stands in the number where a digit touches it, or the number's mark does ("l :45", a 1's wide sides may
    // leave a space), or where it is a space away from another such bar made a 1 ("l l:45"); that is not said of
    // a 1 learned as a 1, which a face draws apart from its I ("I 10").
    void ReadNumberBars()
    {
        const auto count = static_cast<std::ptrdiff_t>(chars_.size());
        const auto text = [&](std::ptrdiff_t box) -> const std::string& {
            static const std::string none;
            return box < 0 || box >= count ? none : chars_[static_cast<std::size_t>(box)].Text;
        };
        const auto spaced = [&](std::ptrdiff_t box, int side) {
            return spaceAfter_[static_cast<std::size_t>(side < 0 ? box - 1 : box)];
        };
        std::vector<bool> barOne(chars_.size());
        const auto inNumber = [&](std::ptrdiff_t box, int side) {
            const std::string& next = text(box + side);
            if (IsNumberMark(next))
                return IsDigit(text(box + 2 * side));
            return IsDigit(next) && (!spaced(box, side) || barOne[static_cast<std::size_t>(box + side)]);
        };
        const auto letterAgainst = [&](std::ptrdiff_t box, int side) {
            const std::string& next = text(box + side);
            return !next.empty() && !spaced(box, side) && (IsLetter(next.back()) || IsLetter(next.front()));
        };
        for (bool changed = true; changed;) {
            changed = false;
            for (std::ptrdiff_t box = 0; box < count; ++box) {
                RecognisedChar& c = chars_[static_cast<std::size_t>(box)];
                if ((c.Text != "l" && c.Text != "I") || letterAgainst(box, -1) || letterAgainst(box, 1)
                    || (!inNumber(box, -1) && !inNumber(box, 1)))
                    continue;
                c.Text = "1";
                c.Bars.clear();
                barOne[static_cast<std::size_t>(box)] = true;
                changed = true;
            }
        }
    }

    // An I and an l drawn as the same bar are told apart by their neighbours, with the rules of the I and l
    // correction that hold in any language: the line is read as though each such bar were an l, and the rules pick
    // out the I's ("Il", "Ils" at a sentence's start, a lone "I", "I'm"; "elle", "l'été", "le" inside it).
    void ReadBars(char before)
    {
        if (std::all_of(chars_.begin(), chars_.end(), [](const RecognisedChar& c) { return c.Bars.empty(); }))
            return;
        TellBarsByTop();
        std::vector<std::pair<std::size_t, std::size_t>> bars; // The box of each bar and its place in the box's text.
        for (std::size_t box = 0; box < chars_.size(); ++box) {
            for (const std::size_t bar : chars_[box].Bars) {
                chars_[box].Text[bar] = 'l';
                bars.emplace_back(box, bar);
            }
        }
        if (bars.empty())
            return;
        std::vector<std::size_t> starts;
        std::string text = LineText(starts);
        std::vector<std::size_t> at; // Where each bar stands in the line's text.
        for (const auto& [box, bar] : bars)
            at.push_back(starts[box] + bar);
        ChooseCapitalIs(text, before, at, std::nullopt);
        for (std::size_t k = 0; k < bars.size(); ++k)
            chars_[bars[k].first].Text[bars[k].second] = text[at[k]];
    }

    // Where the line's capitals and its small letters that rise to the ascender reach different tops, a bar at
    // either top is that letter: its top tells it, as its height does in the matrix, however its neighbours read.
    // Tops, not heights: the bowl of a b or a d reaches below the baseline where the stems of I and l stand on it.
    void TellBarsByTop()
    {
        std::vector<int> capitals;
        std::vector<int> ascenders;
        for (std::size_t box = 0; box < chars_.size(); ++box) {
            const std::string& text = chars_[box].Text;
            const int top = boxes_.Box(static_cast<int>(box) + 1).Y;
            if (text.size() == 1 && std::string_view("BDEFHKLNPRTZ").find(text[0]) != std::string_view::npos)
                capitals.push_back(top);
            else if (text.size() == 1 && std::string_view("bdhk").find(text[0]) != std::string_view::npos)
                ascenders.push_back(top);
        }
        if (capitals.empty() || ascenders.empty())
            return;
        const int capital = Median(capitals);
        const int ascender = Median(ascenders);
        if (capital == ascender)
            return;
        for (std::size_t box = 0; box < chars_.size(); ++box) {
            // A bar among touching letters has a top of its own, not its box's.
            const int top = boxes_.Box(static_cast<int>(box) + 1).Y;
            if (chars_[box].Text.size() != 1 || chars_[box].Bars.empty() || (top != capital && top != ascender))
                continue;
            chars_[box].Text = top == capital ? "I" : "l";
            chars_[box].Bars.clear();
        }
    }

    const LineBoxes& boxes_;
    RunGaps& run_;
    bool automatic_;
    bool readBars_;
    std::vector<RecognisedChar> chars_;
    std::vector<bool> spaceAfter_;
    std::vector<LetterGap> letterGaps_;
};

} // namespace

void RecogniseSubPicture(OcrContext& context, TimeCode start, TimeCode end, bool shownAtTop)
{
    Picture character; // One raster for every character of the subpicture.
    std::vector<std::string> lines;
    std::vector<std::pair<std::size_t, std::vector<LetterGap>>> letterGaps; // By line.
    char before = '.'; // How the line above ended, for the letters of bars.
    context.Outcome = OcrOutcome::GoOn;
    // Nothing to read, and no text whose colour could be chosen for the run: the next subpicture decides it.
    if (!context.TextColor.Chosen() && !HasInk(context.CurrentPicture))
        return;
    if (!context.TextColor.Chosen()) {
        context.Ports.View.ShowPicture(context.CurrentPicture);
        // A skip takes effect at the first character box.
        if (!ChooseTextColor(context.Ports.TextColors, context.CurrentPicture, context.TextColor))
            context.Outcome = OcrOutcome::SkipSubPicture;
        context.TextColor.EdgeIndex = context.Settings.GreyEdgeInText
            ? TextEdgeGrey(context.CurrentPicture, context.TextColor.TextColorIndex)
            : NoTextColorIndex;
        context.TextColor.Outlined = context.Settings.GreyEdgeInText && context.TextColor.EdgeIndex > 3
            ? OutlineGreysOf(context.CurrentPicture, context.TextColor.TextColorIndex)
            : OutlineGreys {};
    }
    const uint8_t background = BorderGrey(context.CurrentPicture); // Before the picture is cut to the text.
    JoinEdgeToText(context.CurrentPicture, context.TextColor);
    JoinGreyStrokes(context.CurrentPicture, context.TextColor);
    // Lines found from the letters' shapes keep the grey around the text, which tells the small marks apart.
    if (context.Settings.AutoInterLine)
        CropToInk(context.CurrentPicture, context.TextColor.TextColor);
    else
        CropToText(context.CurrentPicture, context.TextColor.TextColor);
    if (context.ShowSubPict)
        context.Ports.View.ShowPicture(context.CurrentPicture);
    SegmentPicture(
        context.CurrentPicture, context.TextColor.TextColor, context.Settings, context.Gaps, context.Lines, background);

    for (int line = 1; line <= context.Lines.LineCount; ++line) {
        const LineBoxes& boxes = context.Lines.Line(line);
        LinePieces pieces(boxes, context.Settings, context.Gaps);
        bool skipped = false;
        for (int j = 1; j <= boxes.BoxCount; ++j) {
            const CharBox& b = boxes.Box(j);
            character.Reset(b.Width, b.Height);
            CopyRect(context.CurrentPicture, b.X, b.Y, b.Width, b.Height, character, 0, 0);
            RecognisedChar recognised;
            if (context.Outcome == OcrOutcome::GoOn)
                recognised = RecogniseChar(context, character, MarkOfBox(j), b.Top, line, j);
            if (context.Outcome == OcrOutcome::SkipLine) {
                context.Outcome = OcrOutcome::GoOn;
                skipped = true;
                break;
            }
            if (context.Outcome == OcrOutcome::SkipSubPicture) {
                context.Outcome = OcrOutcome::GoOn;
                return; // Not even the lines already recognised are kept.
            }
            pieces.Add(std::move(recognised), b.SpaceAfter);
        }
        if (skipped)
            continue;
        if (std::string text = pieces.Text(before); !text.empty()) {
            if (!pieces.LetterGaps().empty())
                letterGaps.emplace_back(lines.size(), pieces.LetterGaps());
            lines.push_back(std::move(text)); // A line of spaces stays.
        }
    }
    if (shownAtTop && !lines.empty())
        lines.front().insert(0, TopPosition);
    if (lines.empty())
        return;
    const std::size_t subtitle = context.Document.List.Count() + 1;
    for (auto& [line, gaps] : letterGaps)
        if (context.Gaps.LinesRead.size() < RunGaps::MaxCounts)
            context.Gaps.LinesRead.push_back({subtitle, line, lines[line], std::move(gaps)});
    context.Document.AppendSubtitle(std::move(lines), true, start, end);
}

bool SpaceLettersAgain(RunGaps& run, SubtitleList& list)
{
    bool spaced = false;
    for (const LineRead& read : run.LinesRead) {
        if (read.Subtitle > list.Count() || read.Line >= list.Entry(read.Subtitle).LineCount())
            continue;
        std::vector<std::string> lines = list.Entry(read.Subtitle).Lines;
        if (lines[read.Line] != read.Text)
            continue;
        std::string& text = lines[read.Line];
        const std::vector<std::size_t> at = TextPositions(text);
        // From the right, so that the places of the gaps before stay.
        for (auto gap = read.Gaps.rbegin(); gap != read.Gaps.rend(); ++gap) {
            if (gap->CharactersAfter == 0 || gap->CharactersAfter >= at.size())
                continue;
            const std::size_t before = at[at.size() - gap->CharactersAfter - 1];
            if (WordGapBetween(run.InkSides, text[before], text[at[at.size() - gap->CharactersAfter]],
                    {gap->Left, gap->Right}, gap->InkGap))
                text.insert(before + 1, 1, ' ');
        }
        if (text != read.Text) {
            list.Entry(read.Subtitle).Lines = LineStore(lines);
            spaced = true;
        }
    }
    run.LinesRead.clear();
    return spaced;
}

} // namespace pelkin
