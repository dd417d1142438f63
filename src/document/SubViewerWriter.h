// The SubViewer format: a header of bracketed tags, a time line each time the screen changes, the text of a
// subtitle on one line with "|" between its lines, and a closing tail that "Save as" adds.
#pragma once

#include "document/OutputOptions.h"
#include "document/SubtitleList.h"

#include <array>
#include <cstddef>
#include <string>
#include <vector>

namespace pelkin {

inline constexpr char SubViewerExtension[] = "sub";
inline constexpr std::array<const char*, 2> SubViewerTail {"[END]", "******** End Script ********"};

// 501..999 ms go up to the next second, 0..500 go down.
TimeCode RoundToSecond(TimeCode t);

// The 12 header lines, from the options' fields.
std::vector<std::string> RenderSubViewerHeader(const OutputOptions& options);

// The time line of the previous subtitle's end and an empty line when a gap lies before subtitle i, then its
// start's time line and its text: 4 lines or 2.
std::vector<std::string> RenderSubViewerBlock(const SubtitleList& list, const OutputOptions& options, std::size_t i);

} // namespace pelkin
