// pelkin-cli probe FILE...: the headless view of the reader.
#include "cli/ArgumentChecks.h"
#include "cli/CommandRunner.h"
#include "cli/TerminalMessagePort.h"
#include "cli/TitleOptions.h"
#include "core/AtomicFile.h"
#include "core/CodePage.h"
#include "extraction/IfoFile.h"
#include "extraction/Probe.h"
#include "extraction/RunTexts.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <ostream>

namespace pelkin {

namespace {

constexpr std::string_view ProbeHelp = R"(usage: pelkin-cli probe [--clock film|stream] [--] FILE... | film.idx

Reads the VOB files as one run, in the order given, with one time line, and prints for every
subpicture sub-stream (0x20..0x3F) that carries units the number of complete units and the times
of the first and the last unit, and how many of them are forced (shown even when subtitles are
off) when any is; then the frame rate and the number of chapters (cells).

When the title set's IFO file (VTS_nn_0.IFO, or its copy VTS_nn_0.BUP) lies beside VTS_nn_m.VOB,
each sub-stream is shown with its language ("0x20 en English"), and the lines "title:" (video
standard, aspect, length) and "palette:" (the 16 colours as RGB) follow; a sub-stream that the
IFO lists but no unit carries is shown with 0 units.

  --clock film|stream    the time line: the film's, counted from the first video frame as a
                         player counts it (default), or the stream clock's, counted from the
                         first pack

FILE may also be the index of a VobSub pair, film.idx, alone: its film.sub is read, and the
languages, the palette and the times are those of the index.
)";

// Six lower-case hex digits with leading zeros, so 0xff gives "0000ff"; the buffer has room for
// them and the closing zero, and snprintf cuts off anything longer.
std::string RgbText(Rgb colour)
{
    char text[8];
    std::snprintf(text, sizeof text, "%06x", unsigned {colour});
    return text;
}

// A file that cannot be opened is named before anything is read.
void CheckReadable(const std::filesystem::path& path)
{
    // Opened only to see whether it can be, and closed at once; errno is read straight after the
    // failed call, while it still holds the reason.
    std::FILE* file = std::fopen(path.c_str(), "rb");
    if (!file)
        throw FileError(path.string() + ": " + std::strerror(errno));
    std::fclose(file);
}

// Info may be null, which means that no title information was found: the sub-stream lines then
// carry no languages, and the output ends after the chapters.
void PrintProbe(const ProbeResult& result, const TitleInfo* info, std::ostream& out)
{
    for (std::size_t index = 0; index < result.SubStreams.size(); ++index) {
        const SubStreamProbe& stream = result.SubStreams[index];
        // The position in SubStreams is the sub-stream's offset from FirstSubStreamId, so index 2
        // is FirstSubStreamId + 2.
        const auto id = static_cast<uint8_t>(FirstSubStreamId + index);
        // A sub-stream without units is passed over unless the title information lists it; a
        // stream that the disc declares but never fills thus still shows up, with 0 units.
        if (stream.Units == 0 && !(info && FindStream(*info, id)))
            continue;
        out << "sub-stream " << Windows1252ToUtf8(StreamLabel(id, info)) << ": " << Counted(stream.Units, "unit");
        // The first and last times are printed only when there is a unit they can belong to.
        if (stream.Units > 0)
            out << ", first " << TimeCodeToText(stream.FirstTime) << ", last " << TimeCodeToText(stream.LastTime);
        if (stream.Forced > 0)
            out << ", " << stream.Forced << " forced";
        out << "\n";
    }
    out << "frame rate: "
        << (result.FrameRate.FpsTimes100 == FrameRateUndetected ? "not detected" : FrameRateName(result.FrameRate))
        << "\nchapters: " << result.Chapters << "\n";
    if (!info)
        return;
    // Video and palette are optional independently of each other, so a title without video
    // attributes can still print its palette line.
    if (const std::optional<VideoInfo>& video = info->Video) {
        out << "title: " << (video->Standard == VideoStandard::Pal ? "PAL" : "NTSC") << " "
            << (video->Wide ? "16:9" : "4:3") << ", length " << TimeCodeToText(MsToTimeCode(video->LengthMs)) << " ("
            << info->File.filename().string() << ")\n";
    }
    if (!info->Palette)
        return;
    out << "palette:";
    for (const Rgb colour : *info->Palette)
        out << " " << RgbText(colour);
    out << "\n";
}

} // namespace

int ProbeCommand(const CommandArguments& arguments, std::ostream& out, std::ostream& err)
{
    return RunSubcommand("probe", ProbeHelp, arguments, {{"--help", "-h"}, {"--clock", {}, true}}, out, err,
        [](const ParsedArguments& parsed, CommandIo& io) {
            // Tested before the operands are interpreted; the code below takes the first of the
            // input files without testing for an empty list.
            if (parsed.Operands.empty())
                throw UsageError("no file given");
            const TitleInput input = InputArguments(parsed);
            const TimeLine timeLine = TimeLineOf(parsed, input);
            // Every file is tried before the first is read, so a mistyped last name fails at once
            // and not after a long read of the others.
            for (const std::filesystem::path& path : input.Files)
                CheckReadable(path);
            TerminalMessagePort messages(io.Err, io.Prefix);
            // For an index, its own times go along with the files; VOB files get an empty set.
            const ProbeResult result
                = ProbeVobFiles(input.Files, timeLine, messages, input.Index ? input.Index->Times : VobSubTimes {});
            // An index already carries its title information and is wrapped with an empty notice,
            // so both kinds of input continue alike. For VOB files the lookup starts from the
            // first file alone, and that title stands for the whole run.
            const TitleInfoLookup title
                = input.Index ? TitleInfoLookup {input.Index->Title, {}} : FindIfo(input.Files.front());
            // A lookup that has something to report does not end the command: the notice goes to
            // the error stream, which keeps the printed result clear of it.
            if (!title.Notice.empty())
                io.Err << io.Prefix << title.Notice << "; the streams are shown without languages\n";
            PrintProbe(result, title.Info ? &*title.Info : nullptr, io.Out);
            // A read failure changes only the exit status; what was found up to then has already
            // been printed.
            return result.ReadFailed ? ExitFailure : ExitOk;
        });
}

} // namespace pelkin
