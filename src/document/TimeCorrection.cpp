#include "document/TimeCorrection.h"

#include "document/DocumentTexts.h"
#include "document/TextMarkup.h"

#include <algorithm>
#include <cmath>

namespace pelkin {

namespace {

// The last time the subtitle files hold, 99:59:59,999: a correction stops there, so that what it writes reads back.
constexpr int64_t LastFileTimeMs = 99 * 3'600'000 + 59 * 60'000 + 59'999;

// A time taken below zero gives ZeroTimeCode.
TimeCode FileTimeCode(int64_t ms)
{
    return MsToTimeCode(std::min(ms, LastFileTimeMs));
}

// False when the user stopped it.
bool ApplyOffset(SubtitleList& list, const TimeCorrectionSettings& settings, MessagePort& messages)
{
    const int64_t d = (settings.MinusOffset ? -1 : 1) * int64_t {TimeCodeToMs(settings.Offset)};
    for (std::size_t i = 1; i <= list.Count(); ++i) {
        const TimeCode oldStart = list.Entry(i).Start;
        if (TimeCodeToMs(oldStart) + d <= 0) {
            if (messages.Ask(MessageKind::Warning, MessageButtons::YesNo, TimeReducedText(oldStart))
                == MessageAnswer::No)
                return false;
            // Events ran during the question: a run may have added subtitles, or the list may have been cleared.
            if (i > list.Count())
                return true;
        }
        Subtitle& subtitle = list.Entry(i);
        subtitle.Start = FileTimeCode(TimeCodeToMs(subtitle.Start) + d);
        subtitle.End = FileTimeCode(TimeCodeToMs(subtitle.End) + d);
    }
    return true;
}

// False when it was refused.
bool ApplyStretch(SubtitleList& list, const TimeCorrectionSettings& settings, MessagePort& messages)
{
    if (list.Count() == 0)
        return true; // Cleared during a question of the offset.
    const int64_t stretch = TimeCodeToMs(settings.Stretch);
    // The total file time is measured to the start of the last subtitle.
    const int64_t total = TimeCodeToMs(list.Entry(list.Count()).Start);
    if (settings.MinusStretch && total < stretch) {
        messages.Ask(MessageKind::Warning, MessageButtons::Ok, MinusStretchTooLargeText);
        return false;
    }
    if (total == 0) {
        messages.Ask(MessageKind::Warning, MessageButtons::Ok, StretchWithoutFileTimeText);
        return false;
    }
    const double factor
        = (settings.MinusStretch ? -1.0 : 1.0) * (static_cast<double>(stretch) / static_cast<double>(total));
    // Rounding to nearest with halves to the even neighbour, the floating-point default. Times and the stretch are
    // below 2^30 ms and the total at least 1 ms, so the product stays below 2^60 and converts without overflow.
    const auto stretched = [factor](TimeCode t) {
        const double ms = TimeCodeToMs(t);
        return FileTimeCode(static_cast<int64_t>(std::nearbyint(ms + factor * ms)));
    };
    for (std::size_t i = 1; i <= list.Count(); ++i) {
        Subtitle& subtitle = list.Entry(i);
        subtitle.Start = stretched(subtitle.Start);
        subtitle.End = stretched(subtitle.End);
    }
    return true;
}

void ApplyDurations(SubtitleList& list, const TimeCorrectionSettings& settings)
{
    const bool fixed = settings.Method == DurationMethod::FixedTime;
    const int64_t base = fixed ? settings.FixedDuration : settings.OffsetDuration;
    const int64_t perCharacter = fixed ? 0 : settings.MsPerChar;
    for (std::size_t i = 1; i <= list.Count(); ++i) {
        Subtitle& subtitle = list.Entry(i);
        int64_t characters = 0;
        for (const std::string_view line : subtitle.Lines)
            characters += static_cast<int64_t>(TextPositions(line).size()); // The tags are not shown.
        const int64_t s = TimeCodeToMs(subtitle.Start);
        // A subtitle ends at the latest when the next one starts, the last one 65535 ms after its start.
        const int64_t limit = i < list.Count() ? TimeCodeToMs(list.Entry(i + 1).Start) : s + 65535;
        const int64_t want = characters * perCharacter + base + s;
        subtitle.End = FileTimeCode(want < limit ? want : limit);
    }
}

} // namespace

void PrepareTimeCorrection(TimeCorrectionSettings& settings)
{
    settings.Offset = ZeroTimeCode;
    settings.Stretch = ZeroTimeCode;
    settings.SubDuration = false;
}

TimeCorrectionResult CorrectTime(
    SubtitleDocument& document, const TimeCorrectionSettings& settings, MessagePort& messages)
{
    TimeCorrectionResult result;
    if (document.List.Count() == 0)
        return result;
    if (TimeCodeToMs(settings.Offset) > 0)
        result.OffsetStopped = !ApplyOffset(document.List, settings, messages);
    if (TimeCodeToMs(settings.Stretch) > 0)
        result.StretchRefused = !ApplyStretch(document.List, settings, messages);
    if (settings.SubDuration)
        ApplyDurations(document.List, settings);
    document.RebuildText();
    return result;
}

} // namespace pelkin
