// Recognition on the labelled corpus: every title is read with the default settings and a new, empty matrix that
// is taught through the learning port from the labels, then scored before and after the post-OCR correction.
//
// usage: pelkin_corpus_bench [--styles A,B] [--errors N] [--raw] [--unmarked] [--ocr NAME=VALUE]... FOLDER...
// A FOLDER is a title of tools/make-corpus.py or a corpus of them. --errors prints up to N subtitles of each
// title that are still wrong after the correction (with --raw: as read, before it); --unmarked teaches italic glyphs
// without marking them italic, so that only their slant can tell; --ocr changes one setting from its default.
#include "CorpusLabels.h"
#include "CorpusScore.h"
#include "LabelTeacher.h"
#include "core/CodePage.h"
#include "document/PostOcrCorrection.h"
#include "extraction/PelkinState.h"

#include <algorithm>
#include <cstdio>
#include <exception>
#include <filesystem>
#include <memory>
#include <optional>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace pelkin::corpus {

namespace {

// The ports nobody looks at in a benchmark run; every message is counted.
struct SilentPorts final : SilentRunView,
                           MessagePort,
                           FileDialogPort,
                           PictureView,
                           MatrixEditorView,
                           ProgressionController {
    // Ok answers every message, whatever buttons it offers, so no message can hold up the run
    // waiting for a user.
    MessageAnswer Ask(MessageKind, MessageButtons, const std::string& text) override
    {
        Messages.push_back(text);
        return MessageAnswer::Ok;
    }
    std::optional<std::filesystem::path> OpenFile(const FileDialogRequest&) override { return std::nullopt; }
    std::optional<std::filesystem::path> SaveFile(const FileDialogRequest&) override { return std::nullopt; }
    void ShowPicture(const Picture&) override { }
    void ReloadEditor() override { }
    void EditorCharAdded(int) override { }
    ProgressionChoice AskProgression() override { return ProgressionChoice::NoStop; }

    std::vector<std::string> Messages;
};

// A user who takes the proposed text colour every time it is asked.
struct ProposalTaker final : TextColorDialog {
    // The code is kept as well as returned: RunTitle compares the collected answers with the
    // fill's code once the title has been read.
    std::optional<uint8_t> ChooseTextColor(const Picture& picture) override
    {
        const uint8_t code = DetectTextColor(picture);
        Answers.push_back(code);
        return code;
    }
    std::vector<uint8_t> Answers;
};

// What the command line asks for. Styles is a filter in which an empty set lets every title
// through.
struct Options {
    std::vector<std::filesystem::path> Titles;
    std::set<std::string> Styles;
    // At 0 nothing is listed, since WrongSubtitles stops as soon as it holds this many.
    int Errors = 0;
    bool RawErrors = false;
    bool MarkItalics = true;
    // Name and value as typed, applied in this order, so that the later of two values for the same
    // name wins.
    std::vector<std::pair<std::string, std::string>> Settings;
};

// One row of the table. Run adds the scores and the other counts up into a total, but leaves
// Unplaced, Colour and Wrong with their own title.
struct TitleResult {
    TitleScore Before;
    TitleScore After;
    TitleScore AfterQuotes; // After the correction's default, the quotes alone.
    int Questions = 0;
    int Unplaced = 0;
    int Pieces = 0;
    int Characters = 0; // Different characters in the labels.
    int Faces = 0; // Different characters in the labels, an italic one apart from its upright one.
    std::string Colour; // The proposals against the fill's code.
    std::vector<std::string> Wrong; // Subtitles still wrong after the correction, truth and result.
};

// A setting by its name, as the command line takes it: a number within its range, or "auto" where it has that.
bool SetSetting(OcrSettings& settings, const std::string& name, const std::string& value)
{
    // An unknown name is the one case that returns false. A value that does not begin with a
    // number makes std::stoi throw instead, which ends the program through the handler in main.
    const OcrSettingRange* range = FindOcrSetting(name);
    if (!range)
        return false;
    // Auto points to the setting's flag and is null where there is no automatic mode; there the
    // word auto goes on to std::stoi and throws. Choosing auto leaves the stored number as it was.
    if (range->Auto && value == "auto") {
        settings.*range->Auto = true;
        return true;
    }
    // A number outside the range is moved to the nearer end, not refused: with a range of 1 to 10,
    // 50 becomes 10.
    range->Set(settings, std::clamp(std::stoi(value), range->Min, range->Max));
    // A number given by hand has to switch the automatic mode off, or SettingsText would go on
    // printing auto in its place.
    if (range->Auto)
        settings.*range->Auto = false;
    return true;
}

// Prints the values as they stand after clamping, so the text can differ from what was typed.
std::string SettingsText(const OcrSettings& s)
{
    std::ostringstream out;
    for (const OcrSettingRange& range : OcrSettingRanges) {
        out << (&range == OcrSettingRanges.data() ? "" : " ") << range.Name << "=";
        if (range.Auto && s.*range.Auto)
            out << "auto";
        else
            out << range.Get(s);
    }
    return out.str();
}

// Makes one printable line of a subtitle and converts it from the labels' Windows-1252 to UTF-8 on
// the way: two lines come out as Hello you|there.
std::string Joined(const std::vector<std::string>& lines)
{
    std::string text;
    for (const std::string& line : lines)
        text += (text.empty() ? "" : "|") + Windows1252ToUtf8(line);
    return text;
}

// With byFace, an italic character counts apart from the upright one: the two are different glyphs to learn.
int DifferentCharacters(const LabelledTitle& title, bool byFace)
{
    // Without byFace the second half of the key is false for every glyph, so an upright and an
    // italic a fall together; with it they are two entries.
    std::set<std::pair<std::string, bool>> seen;
    for (const LabelSubtitle& subtitle : title.Subtitles) {
        for (const LabelGlyph& glyph : subtitle.Glyphs)
            seen.emplace(glyph.Text, byFace && glyph.Italic);
    }
    return static_cast<int>(seen.size());
}

// An empty whole gives 0 instead of a division by zero, as in the total row when --styles matches
// no title.
double Ratio(int part, int whole)
{
    return whole == 0 ? 0.0 : static_cast<double>(part) / whole;
}

// The subtitles whose text differs from the labels, paired by order of start (enough to show what goes wrong).
std::vector<std::string> WrongSubtitles(const LabelledTitle& title, const SubtitleList& got, int limit)
{
    std::vector<std::string> wrong;
    // Pairing by position means that one lost or extra subtitle shifts all that follow, and these
    // then show up as wrong too. ScoreTitle pairs by time, so the scores do not suffer from this.
    for (std::size_t i = 0; i < title.Subtitles.size() && static_cast<int>(wrong.size()) < limit; ++i) {
        std::vector<std::string> truth;
        for (const std::string& line : title.Subtitles[i].Lines)
            truth.push_back(PlainText(line));
        // Both sides are compared without their tags: a subtitle that differs only in italics or
        // position is not listed.
        const std::string want = Joined(truth);
        std::string have = "(lost)";
        if (i < got.Count()) {
            std::vector<std::string> lines;
            for (const std::string_view line : got.Entry(i + 1).Lines)
                lines.push_back(PlainText(line));
            have = Joined(lines);
        }
        if (have != want)
            wrong.push_back("    " + std::to_string(i + 1) + "  want: " + want + "\n        got:  " + have);
    }
    return wrong;
}

// Reads one title and scores it three times: as read, after the quotes alone and after the full
// correction. The order matters, because the last CorrectThis changes the document in place: the
// first score, the raw errors and the copy for the quotes must all be taken before it.
TitleResult RunTitle(const LabelledTitle& title, const Options& options)
{
    // A new state for each title keeps what was learned in one from sparing questions in the next,
    // so the counts do not depend on the order of the titles.
    auto state = std::make_unique<PelkinState>();
    // The result can be ignored here: ParseOptions has already turned away unknown names.
    for (const auto& [name, value] : options.Settings)
        SetSetting(state->Settings, name, value);
    SilentPorts silent;
    ProposalTaker colours;
    LabelTeacher teacher(*state, title, options.MarkItalics);
    // The ports are matched by position. Only the colour dialog and the learning port have an
    // answer of their own; the silent object fills the other six places.
    ProgramPorts ports {silent, silent, silent, silent, colours, teacher, silent, silent};
    state->Run.Action = RunAction::Recognise;
    state->Run.SubStreamId = 0x20;
    StartRun(*state, silent, title.Vobs);
    ExtractionRun& run = state->Run;
    // FileIndex counts from 1, and the run is over once it leaves the range of Files.
    while (run.FileIndex >= 1 && run.FileIndex <= run.Files.size()) {
        RunReadingStep(*state, ports);
        // No user is there to resume the run, so a pause is lifted here, unless reading is still
        // under way or a colour change is pending; those are left to the next step.
        if (run.Paused && !run.Reading && !state->ChangeColorPending)
            TogglePause(run, silent);
    }

    TitleResult result;
    result.Before = ScoreTitle(title.Subtitles, state->Document.List);
    if (options.RawErrors)
        result.Wrong = WrongSubtitles(title, state->Document.List, options.Errors);
    // A style without a language entry, or with any other than fr, is corrected as English.
    const bool french = title.Style.contains("language") && title.Style.at("language") == "fr";
    SubtitleDocument quotesOnly = state->Document;
    CorrectThis(quotesOnly, {true, false, IlLanguage::English});
    result.AfterQuotes = ScoreTitle(title.Subtitles, quotesOnly.List);
    CorrectThis(state->Document, {true, true, french ? IlLanguage::French : IlLanguage::English});
    result.After = ScoreTitle(title.Subtitles, state->Document.List);
    result.Questions = teacher.Questions;
    result.Unplaced = teacher.Unplaced;
    result.Pieces = teacher.Pieces;
    result.Characters = DifferentCharacters(title, false);
    result.Faces = DifferentCharacters(title, true);
    // Taking the first subtitle needs no check, because ReadLabelledTitle refuses a title without
    // subtitles. Its fill code stands for the whole title.
    const int fill = title.Subtitles.front().FillCode;
    // The set drops repeated proposals. With a fill of 3, only 3 proposed gives 3=3, both 1 and 3
    // proposed give 13!3, and no proposal at all gives !3.
    std::set<int> proposed(colours.Answers.begin(), colours.Answers.end());
    for (const int code : proposed)
        result.Colour += std::to_string(code);
    result.Colour += (proposed == std::set<int> {fill} ? "=" : "!") + std::to_string(fill);
    if (!options.RawErrors)
        result.Wrong = WrongSubtitles(title, state->Document.List, options.Errors);
    return result;
}

// The result is not capped: the text of extra subtitles counts as errors too, so a rate can pass
// 100.
double Percent(int64_t part, int64_t whole)
{
    return whole == 0 ? 0.0 : 100.0 * static_cast<double>(part) / static_cast<double>(whole);
}

// The italic, position and time columns come from the score before the correction; the two later
// scores give only their character error rates.
void PrintRow(const std::string& name, const TitleResult& r)
{
    const TitleScore& b = r.Before;
    // The column widths have to agree with those of the heading that Run prints.
    std::printf("%-30s %4d %4d %7.2f %7.2f %5d %5d %5.2f %5.2f %6s %5d/%-5d %4d/%-4d %4d/%-4d %4d %6d %7.2f\n",
        name.c_str(), b.Subtitles, b.Lost, Percent(b.Errors, b.TruthCharacters),
        Percent(r.After.Errors, r.After.TruthCharacters), r.Questions, r.Characters, Ratio(r.Questions, r.Characters),
        Ratio(r.Questions, r.Faces), r.Colour.c_str(), b.ItalicErrors, b.ItalicChecked, b.ItalicWordsMissed,
        b.ItalicWords, b.UprightWordsTagged, b.UprightWords, b.PositionErrors, b.MaxTimeErrorMs,
        Percent(r.AfterQuotes.Errors, r.AfterQuotes.TruthCharacters));
}

// A folder with its own labels.tsv is a title and is not searched further. Otherwise its direct
// subfolders are tried, one level deep; a folder that does not exist makes the iterator throw.
std::vector<std::filesystem::path> TitlesIn(const std::filesystem::path& folder)
{
    if (std::filesystem::exists(folder / "labels.tsv"))
        return {folder};
    std::vector<std::filesystem::path> titles;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        if (std::filesystem::exists(entry.path() / "labels.tsv"))
            titles.push_back(entry.path());
    }
    // A directory is listed in no particular order, so sorting is what keeps the rows of two runs
    // comparable.
    std::sort(titles.begin(), titles.end());
    return titles;
}

// An empty result tells Run to print the usage; numbers that cannot be converted throw instead.
std::optional<Options> ParseOptions(int argc, char** argv)
{
    Options options;
    OcrSettings probe;
    for (int i = 1; i < argc; ++i) {
        const std::string argument = argv[i];
        // An option that lacks its value fails its own test, and since it starts with a dash it
        // ends in the branch that refuses unknown options.
        const bool hasValue = i + 1 < argc;
        if (argument == "--styles" && hasValue) {
            std::istringstream names(argv[++i]);
            for (std::string name; std::getline(names, name, ',');)
                options.Styles.insert(name);
        } else if (argument == "--raw") {
            options.RawErrors = true;
        } else if (argument == "--unmarked") {
            options.MarkItalics = false;
        } else if (argument == "--errors" && hasValue) {
            options.Errors = std::stoi(argv[++i]);
        } else if (argument == "--ocr" && hasValue) {
            const std::string setting = argv[++i];
            const std::size_t equals = setting.find('=');
            // The 0 only tries out the name: it always converts and is clamped into the range. The
            // real value is first converted in Run.
            if (equals == std::string::npos || !SetSetting(probe, setting.substr(0, equals), "0"))
                return std::nullopt;
            options.Settings.emplace_back(setting.substr(0, equals), setting.substr(equals + 1));
        } else if (argument.starts_with("-")) {
            return std::nullopt;
        } else {
            for (const std::filesystem::path& title : TitlesIn(argument))
                options.Titles.push_back(title);
        }
    }
    // Folders without any title in them end here as well, with the usage text.
    if (options.Titles.empty())
        return std::nullopt;
    return options;
}

void PrintPieces(int pieces)
{
    if (pieces > 0)
        std::printf("    %d questions about a lesser piece of a letter cut in several boxes\n", pieces);
}

// Returns 2 for a wrong command line and otherwise 0, however bad the scores are; failures arrive
// in main as exceptions.
int Run(int argc, char** argv)
{
    const std::optional<Options> options = ParseOptions(argc, argv);
    if (!options) {
        std::fputs("usage: pelkin_corpus_bench [--styles A,B] [--errors N] [--raw] [--unmarked] [--ocr NAME=VALUE]... "
                   "FOLDER...\n",
            stderr);
        return 2;
    }
    // This copy serves the heading, while RunTitle applies the settings again to each title's own
    // state. A value that is no number throws here, before any title is read.
    OcrSettings used;
    for (const auto& [name, value] : options->Settings)
        SetSetting(used, name, value);
    std::printf("settings: %s%s\n", options->Settings.empty() ? "defaults, " : "", SettingsText(used).c_str());
    std::printf("%-30s %4s %4s %7s %7s %5s %5s %5s %5s %6s %11s %9s %9s %4s %6s %7s\n", "style", "subs", "lost", "CER%",
        "corr%", "asked", "chars", "a/ch", "a/gl", "colour", "italic err", "it.missed", "up.tagged", "top", "time",
        "quot%");
    TitleResult total;
    for (const std::filesystem::path& folder : options->Titles) {
        const LabelledTitle title = ReadLabelledTitle(folder);
        // The name is that of the title's folder, so --styles takes folder names.
        if (!options->Styles.empty() && !options->Styles.contains(title.Name))
            continue;
        const TitleResult result = RunTitle(title, *options);
        PrintRow(title.Name, result);
        for (const std::string& wrong : result.Wrong)
            std::printf("%s\n", wrong.c_str());
        if (result.Unplaced > 0)
            std::printf("    %d questions whose picture could not be placed in the labels\n", result.Unplaced);
        PrintPieces(result.Pieces);
        // Errors and characters are added up, not the percentages, so long titles weigh more: 10
        // errors in 100 characters and none in 900 make 1%, not 5%.
        total.Before += result.Before;
        total.After += result.After;
        total.AfterQuotes += result.AfterQuotes;
        total.Questions += result.Questions;
        total.Pieces += result.Pieces;
        // Characters are counted per title, so a letter found in two titles counts twice, just as
        // each new matrix has to learn it again.
        total.Characters += result.Characters;
        total.Faces += result.Faces;
    }
    PrintRow("all", total);
    PrintPieces(total.Pieces);
    std::printf("CER%%: character errors over the labels' characters before, corr%%: after correct --quotes --il; "
                "asked: questions, chars: different characters;\na/gl: questions per different character and face; "
                "colour: proposed code(s) = or ! the fill's; "
                "italic err: characters tagged wrongly / checked;\nit.missed: italic words not tagged / italic words, "
                "up.tagged: upright words tagged / upright words, of the lines read exactly;\n"
                "top: position errors; time: largest error, ms; quot%%: after correct --quotes alone, the correction's "
                "default\n");
    return 0;
}

} // namespace

} // namespace pelkin::corpus

int main(int argc, char** argv)
{
    // Every error of reading or converting ends up here and stops the whole benchmark, not just
    // one title; rows already printed remain.
    try {
        return pelkin::corpus::Run(argc, argv);
    } catch (const std::exception& error) {
        std::fprintf(stderr, "pelkin_corpus_bench: %s\n", error.what());
        return 1;
    }
}
