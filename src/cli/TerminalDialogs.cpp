/*
 * Asks at the terminal for the text colour of a subpicture and for the text of unknown glyphs,
 * drawing what it asks about as block characters on the session's error stream. The two dialogs
 * clear the progress line before they write; when the input ends under a question, they ask the
 * run view to stop and still return an answer. AskClassAnswers puts the character question for
 * glyph classes gathered over a run and needs no run view. Both character prompts pass the typed
 * line to TypedNewCharAnswer, which turns it into a button and a text.
 */
#include "cli/TerminalDialogs.h"

#include "cli/BlockPicture.h"
#include "core/CodePage.h"
#include "ocr/NewCharTexts.h"

#include <algorithm>
#include <array>
#include <ostream>

namespace pelkin {

namespace {

// Wide pictures are drawn smaller, to fit a terminal of 120 columns with the indent and the border.
constexpr int MaxPictureColumns = 116;

void DrawLines(std::ostream& err, const std::vector<std::string>& lines)
{
    for (const std::string& line : lines)
        err << "  " << line << "\n";
}

void ShowTextColor(std::ostream& err, const Picture& picture, uint8_t code)
{
    Picture preview;
    TextColorPreview(picture, GreyOfCode(code), preview);
    // Cropping comes before the scale is worked out, so the scale follows the cropped width and
    // not that of the whole subpicture.
    CropToText(preview, White);
    err << "Preview of " << ColorItemText(code) << " as white text on black:\n";
    DrawLines(err,
        BlockLines(
            preview, [](Rgb c) { return c == White; }, BlockCells::Quadrants,
            ScaleToFit(preview.Width(), MaxPictureColumns, BlockCells::Quadrants)));
}

// Where the subpicture being recognised is: its number in the run and its start, as the dispatch computes it.
std::string WhereText(const PelkinState& state)
{
    const TimeCode start = AddTimeCodes(state.Run.Unit.Time, MsToTimeCode(state.FirstSequence.DelayMs));
    return "subpicture " + std::to_string(state.Run.SubPicturesTotal) + " at " + TimeCodeToText(start);
}

} // namespace

TerminalTextColorDialog::TerminalTextColorDialog(RipSession& session, TerminalRunView& view)
    : Session(session)
    , View(view)
{
}

std::optional<uint8_t> TerminalTextColorDialog::ChooseTextColor(const Picture& picture)
{
    // A colour fixed for the session wins over both the detection and the question, even at an
    // interactive terminal.
    if (Session.FixedTextColor)
        return Session.FixedTextColor;
    const uint8_t proposal = DetectTextColor(picture);
    if (!Session.Term.Interactive || Session.StopRequested)
        return proposal;
    View.ClearProgress();
    const std::array<int64_t, 4> counts = CountGreyPixels(picture, picture.Width(), picture.Height());
    std::ostream& err = Session.Term.Err;
    err << TextColorDialogCaption << ": " << WhereText(Session.State) << ", " << picture.Width() << " x "
        << picture.Height() << " pixels\n";
    for (uint8_t code = 0; code <= 3; ++code)
        err << "  " << ColorItemText(code) << ": " << counts[code] << " pixels\n";
    err << "Proposal (auto detect): " << ColorItemText(proposal) << "\n";
    uint8_t selected = proposal;
    ShowTextColor(err, picture, selected);
    // An empty line is an answer and takes the colour shown last; only a failed read ends the
    // loop. Typing 2 and then Enter draws colour 2 and returns 2. Other text, such as 7, changes
    // nothing and brings the question again.
    while (const auto typed = Session.Term.Ask(
               "text colour 0..3 to see it, Enter to take " + ColorItemText(selected) + ", skip to skip it: ")) {
        if (typed->empty() || *typed == "ok")
            return selected;
        if (*typed == "skip")
            return std::nullopt;
        // The length test keeps "12" from being read as 1, and the range test keeps the code
        // within the four colours listed above.
        if (typed->size() == 1 && (*typed)[0] >= '0' && (*typed)[0] <= '3') {
            selected = static_cast<uint8_t>((*typed)[0] - '0');
            ShowTextColor(err, picture, selected);
        }
    }
    // The input ended. The colour shown last is returned with the stop request, because an empty
    // result would mean that the subpicture is skipped.
    View.RequestStop();
    return selected;
}

TerminalNewCharDialog::TerminalNewCharDialog(RipSession& session, TerminalRunView& view)
    : Session(session)
    , View(view)
{
}

NewCharAnswer TerminalNewCharDialog::AskCharText(const NewCharQuestion& question)
{
    // Already stopping: the subpicture is dropped and the run stops at its next pause point.
    if (Session.StopRequested)
        return {"", NewCharButton::SkipSubPicture};
    View.ClearProgress();
    std::ostream& err = Session.Term.Err;
    err << NewCharCaption << ": " << WhereText(Session.State) << ", line " << question.Line << " of "
        << question.LineCount << ", character " << question.Box << " of " << question.BoxCount << "\n";
    DrawLines(err, BlockLines(question.Preview, IsColour, BlockCells::Quadrants));
    err << question.SymbolIndexText << "\n"
        << WhatIsThisCharacterText
        << " (Enter alone: no text; :line :sub :pause :color; ':i' before a text: italic; '::' begins a text with"
           " ':')\n";
    // Enter alone gives an empty string, which is still an answer: a character without text. Only
    // a failed read gets past this line and stops the run.
    if (const auto typed = Session.Term.Ask("character: "))
        return TypedNewCharAnswer(*typed);
    View.RequestStop();
    return {"", NewCharButton::SkipSubPicture};
}

std::vector<ClassAnswer> AskClassAnswers(RipSession& session, const UnknownGlyphs& unknowns)
{
    std::vector<ClassAnswer> answers;
    std::ostream& err = session.Term.Err;
    // The list holds class numbers: i counts the questions for the caption, while c is the class
    // that the answer is stored under.
    const std::vector<int> order = unknowns.ByFrequency();
    for (std::size_t i = 0; i < order.size(); ++i) {
        const int c = order[i];
        err << UnknownCharactersCaption << " " << i + 1 << " of " << order.size() << ": "
            << unknowns.Class(c).Occurrences << " times, first in " << PlaceText(unknowns.FirstOf(c)) << "\n";
        DrawLines(err, BlockLines(unknowns.Class(c).Preview, IsColour, BlockCells::Quadrants));
        err << WhatIsThisCharacterText
            << " (Enter alone: no text; :skip leaves it unknown; ':i' before a text: italic; '::' begins a text with"
               " ':')\n";
        for (;;) {
            const auto typed = session.Term.Ask("character: ");
            // Answers typed so far are kept; the classes not reached are simply absent from the
            // result, as skipped ones are.
            if (!typed)
                return answers;
            if (*typed == ":skip")
                break;
            const NewCharAnswer answer = TypedNewCharAnswer(*typed);
            // The words for a line, a subpicture, a pause or the colour make sense only while a
            // run goes on, so they get the message below and the same class is asked again. ":ok"
            // passes as an empty text and so names the class, unlike ":skip", which adds no
            // answer.
            if (answer.Button == NewCharButton::Ok) {
                // The text is in Windows-1252 by now, one byte for each character, so the cut
                // cannot split a character.
                answers.push_back({c, answer.Text.substr(0, MaxCharTextLength), answer.Italic});
                break;
            }
            err << "At the end of a run, a character is only named or skipped.\n";
        }
    }
    return answers;
}

NewCharAnswer TypedNewCharAnswer(const std::string& typed)
{
    struct Word {
        const char* Typed;
        NewCharButton Button;
    };
    constexpr Word words[]
        = {{":ok", NewCharButton::Ok}, {":line", NewCharButton::SkipLine}, {":sub", NewCharButton::SkipSubPicture},
            {":pause", NewCharButton::Pause}, {":color", NewCharButton::ChangeTextColor}};
    // Words are compared whole and before the prefixes are looked at, so ":line" is a button while
    // ":lines" is a text.
    for (const Word& word : words) {
        if (typed == word.Typed)
            return {"", word.Button};
    }
    if (typed.starts_with(ItalicPrefix))
        return {Utf8ToWindows1252(typed.substr(ItalicPrefix.size())), NewCharButton::Ok, true};
    // Just the first of two colons is dropped: "::line" gives the text ":line", and ":x" stays
    // ":x".
    return {Utf8ToWindows1252(typed.starts_with("::") ? typed.substr(1) : typed), NewCharButton::Ok};
}

} // namespace pelkin
