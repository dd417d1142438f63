/*
 * Renders one subtitle as lines that ReadPelkinRecords can parse back.
 */
#include "document/PelkinFormatWriter.h"

#include "document/TextMarkup.h"

namespace pelkin {

LineStore RenderPelkinBlock(const SubtitleList& list, const OutputOptions& options, std::size_t i)
{
    const Subtitle& subtitle = list.Entry(i);
    LineStore block;
    // The sum is wider than 16 bits, so offset 65535 with subtitle 1 gives 65536, not 0.
    block.push_back(std::to_string(options.IndexOffset + i));
    // The reader takes the start from characters 1-12 and the end from character 18 on.
    block.push_back(TimeCodeToText(subtitle.Start) + " --> " + TimeCodeToText(subtitle.End));
    for (const std::string_view line : subtitle.Lines) {
        const std::string shown = LineAsWritten(line, options.Italics, options.ScreenPosition);
        // A blank line inside the block would end the record early when read back.
        if (const std::string_view written = WrittenLine(shown); !written.empty())
            block.push_back(written);
    }
    block.push_back({});
    return block;
}

} // namespace pelkin
