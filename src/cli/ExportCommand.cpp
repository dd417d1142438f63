// pelkin-cli export: a run that saves every subpicture of a sub-stream as a BMP picture or as a raw SUP file.
#include "cli/ArgumentChecks.h"
#include "cli/CommandRunner.h"
#include "cli/InterruptSignal.h"
#include "cli/RunLoop.h"
#include "cli/TitleOptions.h"
#include "imaging/SubPictureExport.h"

#include <filesystem>
#include <iostream>
#include <memory>
#include <ostream>

namespace pelkin {

namespace {

constexpr std::string_view ExportHelp
    = R"(usage: pelkin-cli export (--bmp PREFIX | --sup PREFIX) [OPTIONS] [--] VOB... | film.idx

Reads the VOB files in the order given as one run and saves every subpicture of the sub-stream:
as a 16-colour BMP picture (--bmp) or as the unit's raw bytes (--sup), named PREFIX, the
subpicture's number in the run with six digits, and .bmp or .sup: out/movie000001.bmp. The index
of a VobSub pair, film.idx, may be given alone in place of VOB files: its film.sub is read.

  --bmp PREFIX   save BMP pictures; PREFIX is a folder that exists and the beginning of a name
  --sup PREFIX   save SUP files
  --stream ID    the subpicture sub-stream, 0x20..0x3F (default 0x20)
  --lang CODE    the sub-stream of that language (two letters: fr), as the title's IFO file gives
                 it; instead of --stream
  --palette disc|grey
                 the colours of BMP pictures: the four greys (default), or the disc's own, from the
                 title's IFO file, as the colour command of each subpicture picks them
  --clock film|stream
                 the time line the subpictures are read on: the film's (default) or the
                 stream clock's
)";

// Sets up a run whose action is to save pictures, lets RunFiles carry it out, then counts the
// files on disk to report the result. The options are checked before the run starts, so a usage
// error saves nothing.
int RunExport(const ParsedArguments& arguments, CommandIo& io)
{
    auto state = std::make_unique<PelkinState>();
    const auto bmp = arguments.Value("--bmp");
    const auto sup = arguments.Value("--sup");
    // The two are equal when both options are given or when neither is; exactly one has to be
    // present, which is what the choice of prefix below relies on.
    if (bmp.has_value() == sup.has_value())
        throw UsageError("give either --bmp PREFIX or --sup PREFIX");
    const TitleInput input = InputArguments(arguments);
    state->ExportPrefix = FilePrefixArgument(bmp ? *bmp : *sup);
    ApplyTitleOptions(arguments, input, *state, io);
    state->Run.Action = bmp ? RunAction::SaveBmp : RunAction::SaveSup;
    state->ShowSubPict = false; // Nothing shows a picture here, and a SUP save then decodes nothing.

    // The terminal is declared non-interactive whatever standard input is, and the message port
    // gets Yes as its answer for questions that are not put, so an export does not stop to wait
    // for a reply.
    Terminal terminal {std::cin, io.Err, false};
    RipSession session {terminal, *state, std::nullopt};
    TerminalMessagePort messages(terminal, io.Prefix, UnaskedAnswer::Yes);
    // Has to come before RunFiles: from here on a first Ctrl-C sets a flag instead of ending the
    // program, so the summary below is still printed.
    CatchInterrupt();
    const RunOutcome outcome = RunFiles(session, messages, input.Files);
    // A save that failed ended its file, so the files are counted rather than the subpictures read.
    const char* extension = bmp ? "bmp" : "sup";
    const int32_t read = state->Run.SubPicturesTotal;
    int32_t saved = 0;
    // Numbers start at 1, as in the file names. If 5 subpictures were read and the file of number
    // 3 is missing, saved becomes 4 and the line says "4 subpictures saved of 5 read".
    for (int32_t number = 1; number <= read; ++number) {
        std::error_code error;
        // The overload with an error code does not throw for a path that cannot be examined; it
        // gives false, which adds 0.
        saved += std::filesystem::is_regular_file(SubPictureFileName(state->ExportPrefix, number, extension), error);
    }
    io.Err << io.Prefix << saved << " subpictures saved";
    if (saved < read)
        io.Err << " of " << read << " read";
    // The range goes from the first number to the last one read, not the last one saved, so with
    // gaps it spans names that have no file.
    if (saved > 0)
        io.Err << ", " << SubPictureFileName(state->ExportPrefix, 1, extension).string() << " to "
               << SubPictureFileName(state->ExportPrefix, read, extension).string();
    io.Err << (outcome.Stopped ? "; stopped before the end" : "") << "\n";
    // An interruption decides the exit status ahead of failed files or writes, so Ctrl-C gives 130
    // even when something else failed too.
    if (Interrupted())
        return InterruptedExitStatus();
    const RunReport& report = state->Run.Report;
    return report.FailedFiles.empty() && report.FailedWrites == 0 ? ExitOk : ExitFailure;
}

} // namespace

int ExportCommand(const CommandArguments& arguments, std::ostream& out, std::ostream& err)
{
    return RunSubcommand("export", ExportHelp, arguments,
        {{"--help", "-h"}, {"--bmp", {}, true}, {"--sup", {}, true}, {"--stream", {}, true}, {"--lang", {}, true},
            {"--palette", {}, true}, {"--clock", {}, true}},
        out, err, RunExport);
}

} // namespace pelkin
