#include "document/PelkinFormatWriter.h"

#include "document/TextMarkup.h"

namespace pelkin {

std::vector<std::string> RenderPelkinBlock(const SubtitleList& list, const OutputOptions& options, std::size_t i)
{
    const Subtitle& subtitle = list.Entry(i);
    std::vector<std::string> block;
    block.reserve(subtitle.LineCount() + 3);
    block.push_back(std::to_string(options.IndexOffset + i));
    // The reader takes the start from characters 1-12 and the end from character 18 on.
    block.push_back(TimeCodeToText(subtitle.Start) + " --> " + TimeCodeToText(subtitle.End));
    for (const std::string& line : subtitle.Lines) {
        const std::string shown = LineAsWritten(line, options.Italics, options.ScreenPosition);
        if (const std::string_view written = WrittenLine(shown); !written.empty())
            block.emplace_back(written);
    }
    block.emplace_back();
    return block;
}

} // namespace pelkin
