// The options of rip and export that read what the title's IFO file says: --lang picks the sub-stream by its
// language, --palette disc saves BMP pictures in the disc's own colours.
#pragma once

#include "cli/ArgumentParser.h"
#include "cli/CommandRunner.h"
#include "extraction/PelkinState.h"

#include <filesystem>
#include <vector>

namespace pelkin {

// Sets the run's sub-stream from --stream or --lang and, with --palette disc, the palette of BMP pictures. The IFO
// is read only when an option needs it; when it cannot be used, that is said once on io.Err, and --lang then
// fails with FileError while --palette disc keeps the greys.
void ApplyTitleOptions(const ParsedArguments& arguments, const std::vector<std::filesystem::path>& files,
    PelkinState& state, CommandIo& io);

} // namespace pelkin
