// The two output formats and the options of the "Output Format" window, as a plain model that the window edits.
// They are read each time a header or a block is rendered; the desktop program remembers them between its runs.
#pragma once

#include "core/CodePage.h"

#include <cstdint>
#include <string>

namespace pelkin {

enum class SubtitleFormat : uint8_t { Pelkin = 0, SubViewer = 1 };

inline constexpr char SubViewerSourceDefault[] = "Subtitles captured by Pelkin";

struct OutputOptions {
    // The number of the first Pelkin block less one, so that a file can continue another file's numbering.
    uint16_t IndexOffset = 0;
    std::string Title;
    std::string Author;
    std::string Source = SubViewerSourceDefault;
    // Shown and edited by the window, but no header line carries it.
    std::string Program;
    std::string FilePath;
    uint16_t Delay = 0;
    // "If more than 2 lines, add next lines to the 2th".
    bool TwoLineMax = true;
    // "Round Time Code ms to nearest second (Recommended !)".
    bool RoundTimeCode = true;
    // The Pelkin text format keeps italics as <i>...</i> and a subtitle at the top of the picture as {\an8};
    // either can be left out, and SubViewer never has them.
    bool Italics = true;
    bool ScreenPosition = true;
    // How "Save as" stores the text; files are read in either.
    TextEncoding Encoding = TextEncoding::Windows1252;
    friend bool operator==(const OutputOptions&, const OutputOptions&) = default;
};

} // namespace pelkin
