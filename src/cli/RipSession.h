// The terminal side of one run: who answers, what the command line fixed in advance, and what the summary counts.
#pragma once

#include "cli/Terminal.h"
#include "extraction/PelkinState.h"

#include <cstdint>
#include <optional>

namespace pelkin {

struct RipSession {
    // When no one is at it (or --no-teach), each question gets the answer that asks nothing.
    Terminal& Term;
    PelkinState& State;
    // --text-color: the text colour of the whole run, never asked.
    std::optional<uint8_t> FixedTextColor;
    // The input ended or Ctrl-C came: the run stops at its next pause point and the output is written.
    bool StopRequested = false;
};

} // namespace pelkin
