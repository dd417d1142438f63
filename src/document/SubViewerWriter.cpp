#include "document/SubViewerWriter.h"

#include "document/TextMarkup.h"

namespace pelkin {

namespace {

// "[hh:mm:ss]": the milliseconds are dropped, and from 100 hours on the seconds are cut too.
std::string TimeText(TimeCode t)
{
    return "[" + TimeCodeToText(t).substr(0, 8) + "]";
}

// The lines that are not blank, joined; empty when there are none, which shows a blank screen.
std::string OneTextLine(const Subtitle& subtitle, bool twoLineMax)
{
    std::string text;
    std::size_t joined = 0;
    for (const std::string_view line : subtitle.Lines) {
        const std::string plain = WithoutMarkup(line);
        const std::string_view written = WrittenLine(plain);
        if (written.empty())
            continue;
        if (joined == 1)
            text += '|';
        else if (joined > 1)
            text += twoLineMax ? ' ' : '|';
        text += written;
        ++joined;
    }
    return text;
}

} // namespace

TimeCode RoundToSecond(TimeCode t)
{
    if (t.Milliseconds > 500)
        t = AddTimeCodes(t, TimeCode {0, 0, 1, 0});
    t.Milliseconds = 0;
    return t;
}

std::vector<std::string> RenderSubViewerHeader(const OutputOptions& options)
{
    return {
        "[TITLE]",
        options.Title,
        "[AUTHOR]",
        options.Author,
        "[SOURCE]",
        options.Source,
        "[FILEPATH]",
        options.FilePath,
        "[DELAY]",
        std::to_string(options.Delay),
        "[BEGIN]",
        "******** START SCRIPT ********",
    };
}

std::vector<std::string> RenderSubViewerBlock(const SubtitleList& list, const OutputOptions& options, std::size_t i)
{
    const auto shown = [&](TimeCode t) { return options.RoundTimeCode ? RoundToSecond(t) : t; };
    const Subtitle& subtitle = list.Entry(i);
    const TimeCode start = shown(subtitle.Start);
    std::vector<std::string> block;
    // A subtitle's own end is written only here, as the moment the screen goes blank before the next one.
    if (i > 1) {
        const TimeCode previousEnd = shown(list.Entry(i - 1).End);
        if (TimeCodeToMs(previousEnd) < TimeCodeToMs(start)) {
            block.push_back(TimeText(previousEnd));
            block.emplace_back();
        }
    }
    block.push_back(TimeText(start));
    block.push_back(OneTextLine(subtitle, options.TwoLineMax));
    return block;
}

} // namespace pelkin
