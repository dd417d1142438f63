// pelkin-cli rip: a recognising run over VOB files into a subtitle file, with the desktop program's questions
// answered at the terminal and the glyphs taught there kept in the matrix.
#include "cli/ArgumentChecks.h"
#include "cli/CommandRunner.h"
#include "cli/DocumentFiles.h"
#include "cli/InterruptSignal.h"
#include "cli/OcrOptions.h"
#include "cli/RunLoop.h"
#include "cli/TitleOptions.h"
#include "core/AtomicFile.h"
#include "matrix/MatrixFile.h"

#include <functional>
#include <iostream>
#include <memory>
#include <ostream>

namespace pelkin {

namespace {

constexpr std::string_view RipHelp = R"(usage: pelkin-cli rip [OPTIONS] --matrix FILE.sum -o OUT [--] VOB...

Recognises the subtitles of one sub-stream of the VOB files, read in the order given as one run
with one time line, and writes them to OUT. Glyphs that the matrix does not know are shown at
the terminal (a prompt line beginning with "pelkin> ") and taught there; so is the text colour.
The matrix is saved, through a temporary file, at the end and when the run is stopped; a run
that is stopped (by the user, by the end of the input, or by Ctrl-C, a closed terminal or
SIGTERM, which stop it at its next pause point and exit with status 128 + the signal's number,
130 for Ctrl-C) writes what it has recognised. A run in which no file held a single valid pack
writes nothing and exits with status 1.

Without a terminal on stdin, or with --no-teach, nothing is asked: the text colour is the
proposal, an unknown glyph gets no text and is counted, and a damaged pack is skipped; the
matrix file is then left as it is.

  --matrix FILE.sum      the character matrix; a file that does not exist yet starts a new one
  -o OUT                 the subtitle file to write
  --stream ID            the subpicture sub-stream, 0x20..0x3F (default 0x20)
  --lang CODE            the sub-stream of that language (two letters: fr), as the title's IFO
                         file gives it; instead of --stream
  --last-timecode hh:mm:ss,mmm
                         the time at which the run's time line continues (default 00:00:00,000)
  --clock film|stream    the time line: the film's, counted from the first video frame as a
                         player counts it (default), or the stream clock's, counted from the
                         first pack
  --format plk|sub       the Pelkin text format or SubViewer (default: sub for an OUT ending in
                         .sub, plk otherwise)
  --encoding utf-8|windows-1252
                         how OUT stores its text (default windows-1252)
  --text-color 0..3      the pixel code of the text for the whole run, never asked
  --no-teach             asks nothing, also at a terminal
  --min-space-width N    fewest empty columns between two characters that make a space (-10..45, 7)
  --min-inter-line N     fewest empty rows between two lines (1..50, 6)
  --ocr NAME=VALUE       any setting of the recogniser, by name:
)";

constexpr std::string_view RipHelpTail = R"(
At the new-character prompt, type the character's text (Enter alone gives it no text), or one
of :line (skip this line), :sub (skip this subpicture), :pause, :color (choose the text colour
again); a text beginning with ":" is typed with one more ":". At a pause: continue or stop.
)";

SubtitleFormat OutputFormatOf(const ParsedArguments& arguments, const std::filesystem::path& out)
{
    if (const auto format = arguments.Value("--format"))
        return FormatArgument(*format);
    return out.extension() == ".sub" ? SubtitleFormat::SubViewer : SubtitleFormat::Pelkin;
}

std::vector<std::filesystem::path> VobArguments(const ParsedArguments& arguments)
{
    if (arguments.Operands.empty())
        throw UsageError("no VOB file given");
    std::vector<std::filesystem::path> files;
    for (const std::string& operand : arguments.Operands)
        files.push_back(InputFileArgument(operand));
    return files;
}

void SetOcrSettings(OcrSettings& settings, const ParsedArguments& arguments)
{
    if (const auto width = arguments.Value("--min-space-width"))
        SetOcrOption(settings, "MinSpaceWidth", *width);
    if (const auto rows = arguments.Value("--min-inter-line"))
        SetOcrOption(settings, "MinInterLine", *rows);
    for (const std::string& option : arguments.AllValues("--ocr"))
        SetOcrOption(settings, option);
}

// "1 glyph", "2 glyphs".
std::string Counted(int64_t count, const std::string& thing)
{
    return std::to_string(count) + " " + thing + (count == 1 ? "" : "s");
}

// Runs one save; a failure is told on one line and leaves the previous file as it was.
bool Saved(CommandIo& io, const std::function<void()>& save)
{
    try {
        save();
        return true;
    } catch (const FileError& error) {
        io.Err << io.Prefix << error.what() << "\n";
        return false;
    }
}

int RunRip(const ParsedArguments& arguments, CommandIo& io)
{
    auto state = std::make_unique<PelkinState>();
    const std::vector<std::filesystem::path> files = VobArguments(arguments);
    const std::filesystem::path out = OutputFileArgument(RequiredValue(arguments, "-o"));
    const std::filesystem::path matrixFile = OutputFileArgument(RequiredValue(arguments, "--matrix"));
    RefuseInputAsOutput(matrixFile, files, "--matrix");
    std::vector<std::filesystem::path> inputs = files;
    inputs.push_back(matrixFile);
    RefuseInputAsOutput(out, inputs, "-o");
    ApplyTitleOptions(arguments, files, *state, io);
    if (const auto clock = arguments.Value("--clock"))
        state->Run.Clock.Choice = TimeLineArgument(*clock);
    if (const auto last = arguments.Value("--last-timecode"))
        state->Run.LastTimeCode = TimeCodeArgument(*last, "--last-timecode", false).Time;
    std::optional<uint8_t> textColor;
    if (const auto code = arguments.Value("--text-color"))
        textColor = static_cast<uint8_t>(IntegerArgument(*code, "--text-color", 0, 3));
    SetOcrSettings(state->Settings, arguments);
    state->Document.OutputFormat = OutputFormatOf(arguments, out);
    if (const auto encoding = arguments.Value("--encoding"))
        state->Document.Options.Encoding = EncodingArgument(*encoding);
    state->Document.RebuildText();

    std::error_code error;
    const bool matrixExists = std::filesystem::exists(matrixFile, error);
    if (matrixExists)
        state->Matrix = ReadMatrixFile(matrixFile);
    else
        state->Matrix.FileName = matrixFile; // A run that makes the file while this one teaches is not overwritten.
    Terminal terminal {std::cin, io.Err, StdinIsTerminal()};
    terminal.Interactive = (terminal.Interactive || arguments.Has("--teach")) && !arguments.Has("--no-teach");
    RipSession session {terminal, *state, textColor};
    TerminalMessagePort messages(terminal, io.Prefix, UnaskedAnswer::Yes);
    state->Run.Action = RunAction::Recognise;
    CatchInterrupt();
    const RunOutcome outcome = RunFiles(session, messages, files);
    const RunReport& report = state->Run.Report;

    io.Err << io.Prefix << Counted(state->Run.SubPicturesTotal, "subpicture") << ", "
           << Counted(static_cast<int64_t>(state->Document.List.Count()), "subtitle") << ", "
           << Counted(session.UnknownGlyphs, "unknown glyph") << " given no text, "
           << Counted(report.SkippedPacks, "damaged pack") << " skipped"
           << (outcome.Stopped ? "; stopped before the end" : "") << "\n";
    if (report.ValidPacks == 0 && !outcome.Stopped) {
        io.Err << io.Prefix << "no file held a single valid pack; nothing written\n";
        return ExitFailure;
    }
    // The matrix first: the glyphs taught are the work that cannot be done again by running the command again.
    bool saved = true;
    if (session.Term.Interactive && (state->Matrix.Modified || !matrixExists)) {
        saved = Saved(io, [&] { SaveMatrixFile(state->Matrix, matrixFile); });
        if (saved && state->Matrix.FileName != matrixFile)
            io.Err << io.Prefix << matrixFile.string()
                   << " was changed by another run since it was read, and is kept as it is\n";
        if (saved)
            io.Err << io.Prefix << "matrix of " << Counted(state->Matrix.Count, "glyph") << " saved to "
                   << state->Matrix.FileName.string() << "\n";
    }
    if (Saved(io, [&] { SaveDocumentFile(state->Document, out); }))
        io.Err << io.Prefix << "subtitles written to " << out.string() << "\n";
    else
        saved = false;
    if (Interrupted())
        return InterruptedExitStatus();
    return !report.FailedFiles.empty() || !saved ? ExitFailure : ExitOk;
}

} // namespace

int RipCommand(const CommandArguments& arguments, std::ostream& out, std::ostream& err)
{
    static const std::string help = std::string(RipHelp) + OcrOptionsHelp() + std::string(RipHelpTail);
    return RunSubcommand("rip", help, arguments,
        {{"--help", "-h"}, {"--matrix", {}, true}, {"-o", "--output", true}, {"--stream", {}, true},
            {"--lang", {}, true}, {"--last-timecode", {}, true}, {"--clock", {}, true}, {"--format", {}, true},
            {"--encoding", {}, true}, {"--text-color", {}, true}, {"--no-teach"}, {"--teach"},
            {"--min-space-width", {}, true}, {"--min-inter-line", {}, true}, {"--ocr", {}, true, true}},
        out, err, RunRip);
}

} // namespace pelkin
