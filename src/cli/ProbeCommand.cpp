// pelkin-cli probe FILE...: the headless view of the reader.
#include "cli/ArgumentParser.h"
#include "cli/Command.h"
#include "cli/TerminalMessagePort.h"
#include "core/CodePage.h"
#include "extraction/IfoFile.h"
#include "extraction/Probe.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <ostream>

namespace pelkin {

namespace {

constexpr std::string_view ProbeHelp = R"(usage: pelkin-cli probe [--] FILE...

Reads the VOB files as one run, in the order given, with one time line, and prints for every
subpicture sub-stream (0x20..0x3F) that carries units the number of complete units and the times
of the first and the last unit; then the frame rate and the number of chapters (cells).

When the title set's IFO file (VTS_nn_0.IFO, or its copy VTS_nn_0.BUP) lies beside VTS_nn_m.VOB,
each sub-stream is shown with its language ("0x20 en English"), and the lines "title:" (video
standard, aspect, length) and "palette:" (the 16 colours as RGB) follow; a sub-stream that the
IFO lists but no unit carries is shown with 0 units.
)";

std::string RgbText(Rgb colour)
{
    char text[8];
    std::snprintf(text, sizeof text, "%06x", unsigned {colour});
    return text;
}

// A file that is missing or cannot be opened is named before anything is read.
bool CanRead(const std::filesystem::path& path, std::ostream& err)
{
    std::error_code error;
    if (std::filesystem::is_directory(path, error)) {
        err << "pelkin-cli probe: " << path.string() << ": is a folder\n";
        return false;
    }
    std::FILE* file = std::fopen(path.c_str(), "rb");
    if (!file) {
        err << "pelkin-cli probe: " << path.string() << ": " << std::strerror(errno) << "\n";
        return false;
    }
    std::fclose(file);
    return true;
}

void PrintProbe(const ProbeResult& result, const TitleInfo* info, std::ostream& out)
{
    for (std::size_t index = 0; index < result.SubStreams.size(); ++index) {
        const SubStreamProbe& stream = result.SubStreams[index];
        const auto id = static_cast<uint8_t>(FirstSubStreamId + index);
        if (stream.Units == 0 && !(info && FindStream(*info, id)))
            continue;
        out << "sub-stream " << Windows1252ToUtf8(StreamLabel(id, info)) << ": " << stream.Units
            << (stream.Units == 1 ? " unit" : " units");
        if (stream.Units > 0)
            out << ", first " << TimeCodeToText(stream.FirstTime) << ", last " << TimeCodeToText(stream.LastTime);
        out << "\n";
    }
    out << "frame rate: "
        << (result.FrameRate.FpsTimes100 == FrameRateUndetected ? "not detected" : FrameRateName(result.FrameRate))
        << "\nchapters: " << result.Chapters << "\n";
    if (!info)
        return;
    if (const std::optional<VideoInfo>& video = info->Video) {
        out << "title: " << (video->Standard == VideoStandard::Pal ? "PAL" : "NTSC") << " "
            << (video->Wide ? "16:9" : "4:3") << ", length " << TimeCodeToText(MsToTimeCode(video->LengthMs)) << " ("
            << info->File.filename().string() << ")\n";
    }
    out << "palette:";
    for (const Rgb colour : info->Palette)
        out << " " << RgbText(colour);
    out << "\n";
}

} // namespace

int ProbeCommand(const CommandArguments& arguments, std::ostream& out, std::ostream& err)
{
    std::string error;
    const auto parsed = ParseArguments(arguments, {{"--help", "-h"}}, error);
    if (!parsed) {
        err << "pelkin-cli probe: " << error << "; see pelkin-cli probe --help\n";
        return ExitUsage;
    }
    if (parsed->Has("--help")) {
        out << ProbeHelp;
        return ExitOk;
    }
    if (parsed->Operands.empty()) {
        err << "pelkin-cli probe: no file given; see pelkin-cli probe --help\n";
        return ExitUsage;
    }
    std::vector<std::filesystem::path> paths(parsed->Operands.begin(), parsed->Operands.end());
    for (const std::filesystem::path& path : paths) {
        if (!CanRead(path, err))
            return ExitFailure;
    }
    TerminalMessagePort messages(err, "pelkin-cli probe: ");
    const ProbeResult result = ProbeVobFiles(paths, messages);
    const TitleInfoLookup title = FindIfo(paths.front());
    if (!title.Notice.empty())
        err << "pelkin-cli probe: " << title.Notice << "; the streams are shown without languages\n";
    PrintProbe(result, title.Info ? &*title.Info : nullptr, out);
    return result.ReadFailed ? ExitFailure : ExitOk;
}

} // namespace pelkin
