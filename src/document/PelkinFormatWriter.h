// The block in which the Pelkin text format writes one subtitle: its number, its time line, its text lines and
// an empty line. The file is the blocks of all subtitles, nothing before and nothing after.
#pragma once

#include "document/OutputOptions.h"
#include "document/SubtitleList.h"

#include <cstddef>
#include <string>
#include <vector>

namespace pelkin {

inline constexpr char PelkinExtension[] = "plk";

// The lines of the block of subtitle i, numbered IndexOffset + i: LineCount + 3 less the lines that are blank.
LineStore RenderPelkinBlock(const SubtitleList& list, const OutputOptions& options, std::size_t i);

} // namespace pelkin
