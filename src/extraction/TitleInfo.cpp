/*
 * Finds a title's streams by id, builds the text that labels them, and turns palette colours from
 * studio-range YCrCb into RGB.
 */
#include "extraction/TitleInfo.h"

#include "core/LanguageNames.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace pelkin {

const StreamInfo* FindStream(const TitleInfo& info, uint8_t subStreamId)
{
    const auto found = std::find_if(info.Streams.begin(), info.Streams.end(),
        [subStreamId](const StreamInfo& stream) { return stream.SubStreamId == subStreamId; });
    // Points into info.Streams, so it holds only until that vector changes.
    return found == info.Streams.end() ? nullptr : &*found;
}

std::string StreamLabel(uint8_t subStreamId, const TitleInfo* info)
{
    char id[8];
    std::snprintf(id, sizeof id, "0x%02X", unsigned {subStreamId});
    const StreamInfo* stream = info ? FindStream(*info, subStreamId) : nullptr;
    // Without info, a matching stream or a language, the label is the bare id.
    return stream && !stream->Language.empty() ? std::string(id) + " " + LanguageLabel(stream->Language) : id;
}

Rgb YCrCbToRgb(uint8_t y, uint8_t cr, uint8_t cb)
{
    const double luma = 1.164 * (y - 16);
    // Some triples fall outside the RGB range; clamping must come before the narrowing cast.
    const auto channel = [](double value) { return static_cast<uint8_t>(std::lround(std::clamp(value, 0.0, 255.0))); };
    return RgbOf(channel(luma + 1.596 * (cr - 128)), channel(luma - 0.813 * (cr - 128) - 0.391 * (cb - 128)),
        channel(luma + 2.018 * (cb - 128)));
}

} // namespace pelkin
