// What the desktop program had not saved when the system ended it (SIGTERM, a logout): the matrix and the
// subtitles go to recovery files in the user's data folder and are offered at the next start, so that a closed
// session does not lose an evening of teaching.
#pragma once

#include "core/Ports.h"
#include "extraction/PelkinState.h"

#include <filesystem>

namespace pelkin {

inline constexpr char RecoveryMatrixName[] = "recovery.sum";
inline constexpr char RecoverySubtitlesName[] = "recovery.plk";
inline constexpr char RecoveryQuestionText[]
    = "The program was ended before the matrix or the subtitles were saved.\rOpen what was kept of them ?";

// Writes the modified matrix and the subtitles not saved (the subtitles in the Pelkin text format, whatever the
// output format), each only when it holds something; throws FileError. Creates the folder when needed.
void WriteRecoveryFiles(const PelkinState& state, const std::filesystem::path& folder);

// When recovery files are in the folder, asks once; Yes puts them in place of the matrix and the subtitles, as
// not saved under any name. The files are removed either way, once asked. A damaged file is told and skipped.
void OfferRecoveryFiles(PelkinState& state, const std::filesystem::path& folder, MessagePort& messages);

} // namespace pelkin
