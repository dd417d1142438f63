// pelkin-cli rip: a recognising run over VOB files into a subtitle file, with the desktop program's questions
// answered at the terminal and the glyphs taught there kept in the matrix.
#include "cli/ArgumentChecks.h"
#include "cli/CommandRunner.h"
#include "cli/DocumentFiles.h"
#include "cli/InterruptSignal.h"
#include "cli/OcrOptions.h"
#include "cli/RunLoop.h"
#include "cli/TerminalDialogs.h"
#include "cli/TitleOptions.h"
#include "core/AtomicFile.h"
#include "extraction/ReviewFolder.h"
#include "extraction/RunTexts.h"
#include "matrix/MatrixFile.h"
#include "ocr/UnknownsFolder.h"

#include <functional>
#include <initializer_list>
#include <iostream>
#include <memory>
#include <optional>
#include <ostream>

namespace pelkin {

namespace {

constexpr std::string_view RipHelp = R"(usage: pelkin-cli rip [OPTIONS] --matrix FILE.sum -o OUT [--] VOB... | film.idx

Recognises the subtitles of one sub-stream of the VOB files, read in the order given as one run
with one time line, and writes them to OUT. Glyphs that the matrix does not know are shown at
the terminal (a prompt line beginning with "pelkin> ") and taught there; so is the text colour.
The matrix is saved, through a temporary file, at the end and when the run is stopped; a run
that is stopped (by the user, by the end of the input, or by Ctrl-C, a closed terminal or
SIGTERM, which stop it at its next pause point and exit with status 128 + the signal's number,
130 for Ctrl-C) writes what it has recognised. A run in which no file held a single valid pack
writes nothing and exits with status 1.

In place of VOB files, the index of a VobSub pair, film.idx, may be given alone: its film.sub is
read, each subpicture at the time the index gives it, and its streams are those of the index.

Without a terminal on stdin, or with --no-teach, nothing is asked: the text colour is the
proposal, an unknown glyph gets no text and is counted, and a damaged pack is skipped; the
matrix file is then left as it is.

  --matrix FILE.sum      the character matrix; a file that does not exist yet starts a new one
  -o OUT                 the subtitle file to write
  --stream ID            the subpicture sub-stream, 0x20..0x3F (default 0x20)
  --lang CODE            the sub-stream of that language (two letters: fr), as the title's IFO
                         file gives it; instead of --stream
  --forced-only          recognises only the forced subpictures, those a player shows even with
                         subtitles off (lines in another language than the film's)
  --last-timecode hh:mm:ss,mmm
                         the time at which the run's time line continues (default 00:00:00,000)
  --clock film|stream    the time line: the film's, counted from the first video frame as a
                         player counts it (default), or the stream clock's, counted from the
                         first pack
  --format plk|sub       the Pelkin text format or SubViewer (default: sub for an OUT ending in
                         .sub, plk otherwise)
  --encoding utf-8|windows-1252
                         how OUT stores its text (default windows-1252)
  --no-italics           writes italic text as plain text, without <i>...</i>
  --no-position          writes a subtitle shown at the top of the picture without {\an8}
  --text-color 0..3      the pixel code of the text for the whole run, never asked
  --no-teach             asks nothing, also at a terminal
  --unknowns DIR         asks nothing and leaves the unknown glyphs in DIR (made when missing),
                         sorted into classes of the same shape: unknowns.tsv (a row per class,
                         the most frequent first, with an empty text column to fill in for
                         pelkin-cli teach), occurrences.tsv, unknowns.sum (the classes' shapes),
                         class-NNNN.png and index.html, a page that shows them all
  --ask-at-end           asks nothing during the run; at its end asks each class of unknown
                         glyphs once, the most frequent first, teaches the answers and
                         recognises the subtitles again without reading the VOB files again
  --review DIR           writes DIR/index.html, a page with every subtitle beside its picture
                         (DIR/sub-NNNNNN.png), those with unknown glyphs flagged
  --palette disc|grey    the colours of the review page's pictures: the four greys (default), or
                         the disc's own, from the title's IFO file, as the colour and contrast
                         commands of each subpicture give them
)";

constexpr std::string_view RipHelpOcr = R"(  --ocr NAME=VALUE       any setting of the recogniser, by name:
)";

constexpr std::string_view RipHelpTail = R"(
At the new-character prompt, type the character's text (Enter alone gives it no text), or one
of :line (skip this line), :sub (skip this subpicture), :pause, :color (choose the text colour
again); a text beginning with ":" is typed with one more ":", and ":i" before a text teaches an
italic glyph (":iw" is an italic w). At a pause: continue or stop.
At the end of a run with --ask-at-end, type the text, Enter alone (no text) or :skip (left unknown).
)";

// The two settings that a disc most often needs, with their ranges and defaults.
std::string RipHelpSpacing()
{
    // The defaults are read from a default-constructed OcrSettings and the ranges from the
    // settings table, so this text follows them when either changes.
    const OcrSettings defaults;
    return "  --min-space-width N    fewest empty columns between two characters that make a space\n"
           "                         ("
        + OcrRangeText("MinSpaceWidth") + ", " + std::to_string(defaults.MinSpaceWidth)
        + "); auto: from each line's own gaps (default)\n"
          "  --min-inter-line N     fewest empty rows between two lines ("
        + OcrRangeText("MinInterLine") + ", " + std::to_string(defaults.MinInterLine)
        + "); auto: from the letters'\n"
          "                         shapes, with LineMinHeight and LineMaxHeight unused (default)\n";
}

// An explicit --format wins over the file name. Without it the extension is compared exactly, case
// included: "film.sub" gives SubViewer, while "film.SUB" and "film.txt" give the Pelkin format.
SubtitleFormat OutputFormatOf(const ParsedArguments& arguments, const std::filesystem::path& out)
{
    if (const auto format = arguments.Value("--format"))
        return FormatArgument(*format);
    return out.extension() == ".sub" ? SubtitleFormat::SubViewer : SubtitleFormat::Pelkin;
}

// The order decides between options that name the same setting: the --ocr values are applied last,
// so "--min-space-width 9 --ocr MinSpaceWidth=11" ends with 11. A bad name or value throws
// UsageError from SetOcrOption.
void SetOcrSettings(OcrSettings& settings, const ParsedArguments& arguments)
{
    if (const auto width = arguments.Value("--min-space-width"))
        SetOcrOption(settings, "MinSpaceWidth", *width);
    if (const auto rows = arguments.Value("--min-inter-line"))
        SetOcrOption(settings, "MinInterLine", *rows);
    for (const std::string& option : arguments.AllValues("--ocr"))
        SetOcrOption(settings, option);
}

// Runs one save; a failure is told on one line and leaves the previous file as it was.
bool Saved(CommandIo& io, const std::function<void()>& save)
{
    // Only FileError is turned into a false result, which lets the caller go on to its other
    // outputs; any other exception passes through.
    try {
        save();
        return true;
    } catch (const FileError& error) {
        io.Err << io.Prefix << error.what() << "\n";
        return false;
    }
}

// An absent flag gives an empty optional, which the caller reads as "this folder is not wanted".
std::optional<std::filesystem::path> FolderOption(const ParsedArguments& arguments, std::string_view flag)
{
    if (const auto folder = arguments.Value(flag))
        return OutputFolderArgument(*folder);
    return std::nullopt;
}

// The path with its links and "." and ".." resolved as far as it exists, so that two names of one place compare equal.
std::filesystem::path WholePath(const std::filesystem::path& path)
{
    std::error_code error;
    return std::filesystem::weakly_canonical(std::filesystem::absolute(path, error), error);
}

// A folder that would write one of its files over an input or another output.
void RefuseFolderOverFiles(const std::optional<std::filesystem::path>& folder, std::initializer_list<const char*> names,
    const std::vector<std::filesystem::path>& files, std::string_view option)
{
    if (!folder)
        return;
    // Each file name that the folder will receive is compared with each path already in use. Both
    // sides go through WholePath, so "./a/../film.sub" and "film.sub" count as the same file, even
    // when it does not exist yet.
    for (const char* name : names) {
        for (const std::filesystem::path& file : files) {
            if (WholePath(*folder / name) == WholePath(file))
                throw UsageError(std::string(option) + ": '" + (*folder / name).string() + "' is also '" + file.string()
                    + "'; the folder would write over it");
        }
    }
}

// Runs in three stages: all options are checked and put into the state, then the files are
// recognised, then the outputs are written one by one. Usage errors are thrown in the first stage,
// before any VOB data is recognised and before an output is touched. From the output stage on,
// failures of a save are collected in the exit status instead of ending the command.
int RunRip(const ParsedArguments& arguments, CommandIo& io)
{
    auto state = std::make_unique<PelkinState>();
    const TitleInput input = InputArguments(arguments);
    const std::filesystem::path out = OutputFileArgument(RequiredValue(arguments, "-o"));
    const std::filesystem::path matrixFile = OutputFileArgument(RequiredValue(arguments, "--matrix"));
    // This list grows as paths are claimed: it starts with the files read, then takes the matrix,
    // then the subtitle file. Each output is compared with the list before it is added, so a new
    // output option needs the same two steps, in that order.
    std::vector<std::filesystem::path> inputs = input.Files;
    // The index is read as well as its film.sub, so it must be protected from being written over
    // too.
    if (input.Index)
        inputs.push_back(input.Index->Title.File);
    // The matrix is checked before it joins the list, since it would otherwise be found equal to
    // itself.
    RefuseInputAsOutput(matrixFile, inputs, "--matrix");
    inputs.push_back(matrixFile);
    RefuseInputAsOutput(out, inputs, "-o");
    const std::optional<std::filesystem::path> unknownsFolder = FolderOption(arguments, "--unknowns");
    const std::optional<std::filesystem::path> reviewFolder = FolderOption(arguments, "--review");
    inputs.push_back(out);
    // By now the list holds the inputs, the matrix and the subtitle file, so a folder cannot land
    // one of these tables or its page on any of them.
    RefuseFolderOverFiles(unknownsFolder,
        {UnknownsTableName, OccurrencesTableName, UnknownShapesName, UnknownsPageName}, inputs, "--unknowns");
    RefuseFolderOverFiles(reviewFolder, {ReviewPageName}, inputs, "--review");
    // The check above covers single files only; two folders of the same place have to be compared
    // with each other.
    if (unknownsFolder && reviewFolder && WholePath(*unknownsFolder) == WholePath(*reviewFolder))
        throw UsageError(
            "--review: '" + reviewFolder->string() + "' is the folder of --unknowns; each writes its own index.html");
    const bool askAtEnd = arguments.Has("--ask-at-end");
    ApplyTitleOptions(arguments, input, *state, io);
    if (const auto last = arguments.Value("--last-timecode"))
        state->Run.LastTimeCode = TimeCodeArgument(*last, "--last-timecode", false).Time;
    // Left empty when the option is absent, which is how the session knows that the colour is not
    // fixed in advance.
    std::optional<uint8_t> textColor;
    if (const auto code = arguments.Value("--text-color"))
        textColor = static_cast<uint8_t>(IntegerArgument(*code, "--text-color", 0, 3));
    SetOcrSettings(state->Settings, arguments);
    state->Document.OutputFormat = OutputFormatOf(arguments, out);
    SetMarkupOptions(state->Document.Options, arguments);
    if (const auto encoding = arguments.Value("--encoding"))
        state->Document.Options.Encoding = EncodingArgument(*encoding);
    // Comes after the format, markup and encoding have been set, so that the text is built with
    // the chosen ones.
    state->Document.RebuildText();

    std::error_code error;
    // Remembered from before the run, because the decision to save further down depends on whether
    // the matrix was there at the start.
    const bool matrixExists = std::filesystem::exists(matrixFile, error);
    if (matrixExists)
        state->Matrix = ReadMatrixFile(matrixFile);
    else
        state->Matrix.FileName = matrixFile; // A run that makes the file while this one teaches is not overwritten.
    Terminal terminal {std::cin, io.Err, StdinIsTerminal()};
    // --teach lets questions be answered when stdin is no terminal, for instance from a pipe;
    // --no-teach overrides both it and a real terminal.
    const bool someoneAnswers = (terminal.Interactive || arguments.Has("--teach")) && !arguments.Has("--no-teach");
    // Whoever does not answer during the run has the unknown glyphs gathered instead.
    terminal.Interactive = someoneAnswers && !askAtEnd && !unknownsFolder;
    // Exactly one of the two holds during the run: unknown glyphs are either asked about or
    // gathered. With --ask-at-end or --unknowns they are gathered even when someone is at the
    // terminal.
    state->GatherUnknowns = !terminal.Interactive;
    // Both uses need the subpictures after the files have been read: the questions at the end
    // recognise them again, and the review page shows their pictures.
    state->Kept.Keep = askAtEnd || reviewFolder;
    // The session refers to the terminal and the state and does not copy them, so both must
    // outlive it, and a later change of terminal.Interactive is seen through session.Term.
    RipSession session {terminal, *state, textColor};
    TerminalMessagePort messages(terminal, io.Prefix, UnaskedAnswer::Yes);
    // The action, the settings, the matrix and the forced-only choice must all be in the state
    // before RunFiles, which starts the run from them.
    state->Run.Action = RunAction::Recognise;
    state->ForcedOnly = arguments.Has("--forced-only");
    // Installed just before the run, so that a signal from here on leads to a stop at a pause
    // point and the outputs are still written.
    CatchInterrupt();
    const RunOutcome outcome = RunFiles(session, messages, input.Files);
    int taughtAtEnd = 0;
    // A run ended by a signal gets no questions, as whoever sent it wants the command to finish. A
    // run that stopped without a signal is still asked about what it gathered.
    if (askAtEnd && someoneAnswers && !Interrupted()) {
        // Switched on for the questions, and also needed afterwards: the matrix is saved only when
        // the terminal is interactive, so without this the glyphs taught at the end would be lost.
        terminal.Interactive = true;
        // The answers are all collected first; only then are they taught and the kept subpictures
        // recognised again, with no second read of the VOB files.
        taughtAtEnd = AnswerUnknownsAtTheEnd(session, messages, AskClassAnswers(session, state->Unknowns)).Added;
    }
    const RunReport& report = state->Run.Report;

    // A class counts once however often its shape occurred, and the glyphs outside any class are
    // added: 3 classes and 2 unclassified glyphs are reported as 5.
    io.Err << io.Prefix << Counted(state->Run.SubPicturesTotal, "subpicture") << ", "
           << Counted(static_cast<int64_t>(state->Document.List.Count()), "subtitle") << ", "
           << Counted(
                  static_cast<int64_t>(state->Unknowns.Classes.size()) + state->Unknowns.Unclassified, "unknown glyph")
           << " given no text, " << Counted(report.SkippedPacks, "damaged pack") << " skipped"
           << (outcome.Stopped ? "; stopped before the end" : "") << "\n";
    // Returns before every save, so an existing subtitle file is not replaced by an empty one when
    // the input was no VOB at all. A stopped run is exempt, because it may have ended before
    // reaching a valid pack.
    if (report.ValidPacks == 0 && !outcome.Stopped) {
        io.Err << io.Prefix << "no file held a single valid pack; nothing written\n";
        return ExitFailure;
    }
    if (askAtEnd && someoneAnswers)
        io.Err << io.Prefix << Counted(taughtAtEnd, "glyph") << " taught at the end\n";
    // The matrix first: the glyphs taught are the work that cannot be done again by running the command again.
    bool saved = true;
    // A matrix that did not exist is saved even when nothing was taught, so the file named by
    // --matrix is there afterwards. A run that asked nothing never gets here and leaves the file
    // alone.
    if (session.Term.Interactive && (state->Matrix.Modified || !matrixExists)) {
        saved = Saved(io, [&] { SaveMatrixFile(state->Matrix, matrixFile); });
        // A successful save may have gone to another name, which the matrix then carries in
        // FileName; comparing it with the requested path is how this is noticed, and the message
        // below names the file really written.
        if (saved && state->Matrix.FileName != matrixFile)
            io.Err << io.Prefix << matrixFile.string()
                   << " was changed by another run since it was read, and is kept as it is\n";
        if (saved)
            io.Err << io.Prefix << "matrix of " << Counted(state->Matrix.Count, "glyph") << " saved to "
                   << state->Matrix.FileName.string() << "\n";
    }
    // Tried even when the matrix could not be saved; "saved" is only ever lowered from here on, so
    // one failure is enough to fail the command while the remaining outputs still get their
    // chance.
    if (Saved(io, [&] { SaveDocumentFile(state->Document, out); }))
        io.Err << io.Prefix << "subtitles written to " << out.string() << "\n";
    else
        saved = false;
    // The folders come last and independently of each other, so trouble with one does not keep the
    // other from being written.
    if (unknownsFolder) {
        if (Saved(io, [&] { WriteUnknownsFolder(state->Unknowns, *unknownsFolder); }))
            io.Err << io.Prefix << "unknown glyphs written to " << (*unknownsFolder / UnknownsTableName).string()
                   << "\n";
        else
            saved = false;
    }
    if (reviewFolder) {
        if (Saved(io, [&] { WriteReviewFolder(*state, *reviewFolder); }))
            io.Err << io.Prefix << "review written to " << (*reviewFolder / ReviewPageName).string() << "\n";
        else
            saved = false;
    }
    // A signal's status takes precedence over a failed file or save, so a script that interrupts
    // the command sees the signal and not a general failure.
    if (Interrupted())
        return InterruptedExitStatus();
    // Outputs may have been written and the status still be a failure: one input file that had to
    // be given up is enough.
    return !report.FailedFiles.empty() || !saved ? ExitFailure : ExitOk;
}

} // namespace

int RipCommand(const CommandArguments& arguments, std::ostream& out, std::ostream& err)
{
    // Put together once, on the first call, because the spacing and --ocr parts are computed from
    // the settings table and cannot be part of a constant.
    static const std::string help = std::string(RipHelp) + RipHelpSpacing() + std::string(RipHelpOcr) + OcrOptionsHelp()
        + std::string(RipHelpTail);
    // An entry's first true marks an option that takes a value; the second, set for --ocr alone,
    // goes with its being read through AllValues, as it may be repeated. An option read in RunRip
    // needs its entry here.
    return RunSubcommand("rip", help, arguments,
        {{"--help", "-h"}, {"--matrix", {}, true}, {"-o", "--output", true}, {"--stream", {}, true},
            {"--lang", {}, true}, {"--forced-only"}, {"--last-timecode", {}, true}, {"--clock", {}, true},
            {"--format", {}, true}, {"--encoding", {}, true}, NoItalicsFlag, NoPositionFlag, {"--text-color", {}, true},
            {"--no-teach"}, {"--unknowns", {}, true}, {"--ask-at-end"}, {"--review", {}, true}, {"--palette", {}, true},
            {"--teach"}, {"--min-space-width", {}, true}, {"--min-inter-line", {}, true}, {"--ocr", {}, true, true}},
        out, err, RunRip);
}

} // namespace pelkin
