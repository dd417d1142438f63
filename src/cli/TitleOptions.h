// What rip, export and probe read, and the options that use what the title's companion file says: the inputs are
// VOB files, or one VobSub index whose .sub is read in their place; --lang picks the sub-stream by its language,
// --palette disc gives pictures the disc's own colours (export's BMP files, rip's review page). The IFO file is the
// companion of VOB files, the index that of a VobSub pair.
#pragma once

#include "cli/ArgumentParser.h"
#include "cli/CommandRunner.h"
#include "extraction/PelkinState.h"
#include "extraction/VobSubIndex.h"

#include <filesystem>
#include <optional>
#include <vector>

namespace pelkin {

struct TitleInput {
    // What the run reads: the VOB files, or the .sub of the pair.
    std::vector<std::filesystem::path> Files;
    std::optional<VobSubIndex> Index;
};

// The operands: at least one, each a file that exists; an .idx only alone. Throws UsageError, or FileError and
// TitleInfoError for a pair that cannot be read.
TitleInput InputArguments(const ParsedArguments& arguments);

// --clock, or by default the film's time line for VOB files and the stream clock's for the .sub of a VobSub pair,
// which has no navigation packs: its clock is the film's already.
TimeLine TimeLineOf(const ParsedArguments& arguments, const TitleInput& input);

// Sets the run's time line (TimeLineOf) and sub-stream from --stream or --lang, the index's times of that stream,
// and, with --palette disc, the state's DiscPalette; the IFO's picture height always. When the IFO cannot be used
// and an option needs it, that is said once on io.Err, and --lang then fails with FileError while --palette disc
// keeps the greys.
void ApplyTitleOptions(const ParsedArguments& arguments, const TitleInput& input, PelkinState& state, CommandIo& io);

} // namespace pelkin
