// The terminal side of one recognising run: who answers, what the command line fixed in advance, where the run
// stands for the questions to say so, and what the summary counts.
#pragma once

#include "cli/Terminal.h"
#include "core/TimeCode.h"
#include "extraction/ExtractionRun.h"

#include <cstdint>
#include <optional>

namespace pelkin {

struct RipSession {
    Terminal& Term;
    ExtractionRun& Run;
    // The questions are asked at the terminal; otherwise each gets the answer that asks nothing.
    bool Teach = false;
    // --text-color: the text colour of the whole run, never asked.
    std::optional<uint8_t> FixedTextColor;
    // The input ended or Ctrl-C came: the run stops at its next pause point and the output is written.
    bool StopRequested = false;
    // The subpicture being recognised: its number in the run and its start time.
    int32_t SubPictureNumber = 0;
    TimeCode SubPictureStart;
    // Glyphs that matched no entry and were given no text.
    int UnknownGlyphs = 0;
};

} // namespace pelkin
