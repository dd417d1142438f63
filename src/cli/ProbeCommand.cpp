// pelkin-cli probe FILE...: the headless view of the reader.
#include "cli/ArgumentChecks.h"
#include "cli/CommandRunner.h"
#include "cli/TerminalMessagePort.h"
#include "core/AtomicFile.h"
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
)";

std::string SubStreamText(std::size_t index)
{
    char text[8];
    std::snprintf(text, sizeof text, "0x%02X", unsigned(FirstSubStreamId + index));
    return text;
}

// A file that cannot be opened is named before anything is read.
std::filesystem::path ReadableFile(const std::string& operand)
{
    const std::filesystem::path path = InputFileArgument(operand);
    std::FILE* file = std::fopen(path.c_str(), "rb");
    if (!file)
        throw FileError(operand + ": " + std::strerror(errno));
    std::fclose(file);
    return path;
}

void PrintProbe(const ProbeResult& result, std::ostream& out)
{
    for (std::size_t index = 0; index < result.SubStreams.size(); ++index) {
        const SubStreamProbe& stream = result.SubStreams[index];
        if (stream.Units == 0)
            continue;
        out << "sub-stream " << SubStreamText(index) << ": " << stream.Units << (stream.Units == 1 ? " unit" : " units")
            << ", first " << TimeCodeToText(stream.FirstTime) << ", last " << TimeCodeToText(stream.LastTime) << "\n";
    }
    out << "frame rate: "
        << (result.FrameRate.FpsTimes100 == FrameRateUndetected ? "not detected" : FrameRateName(result.FrameRate))
        << "\nchapters: " << result.Chapters << "\n";
}

} // namespace

int ProbeCommand(const CommandArguments& arguments, std::ostream& out, std::ostream& err)
{
    return RunSubcommand(
        "probe", ProbeHelp, arguments, {{"--help", "-h"}}, out, err, [](const ParsedArguments& parsed, CommandIo& io) {
            if (parsed.Operands.empty())
                throw UsageError("no file given");
            std::vector<std::filesystem::path> paths;
            for (const std::string& operand : parsed.Operands)
                paths.push_back(ReadableFile(operand));
            TerminalMessagePort messages(io.Err, io.Prefix);
            const ProbeResult result = ProbeVobFiles(paths, messages);
            PrintProbe(result, io.Out);
            return result.ReadFailed ? ExitFailure : ExitOk;
        });
}

} // namespace pelkin
