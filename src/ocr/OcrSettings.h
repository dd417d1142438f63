// The parameters of the recogniser: how lines and characters are cut and how close a glyph must come,
// and their ranges as the setup window, the command line and its help offer them. The desktop program remembers
// them from one of its runs to the next; the command line starts at the defaults and its options.
#pragma once

#include <array>
#include <cstdint>
#include <string_view>

namespace pelkin {

struct OcrSettings {
    uint8_t LineMinHeight = 8;
    uint8_t MinInterLine = 6;
    uint8_t LineMaxHeight = 45;
    uint8_t CharMinWidth = 2;
    uint8_t CharMinHeight = 2;
    int32_t MinSpaceWidth = 7;
    bool DetachedChar = true;
    uint16_t Sensibility = 980;
    uint8_t OcrHeightDiff = 2;
    uint8_t OcrWidthDiff = 2;
    uint8_t OcrTopDiff = 6;
    // Spaces decided from each line's own gaps instead of MinSpaceWidth.
    bool AutoSpaceWidth = true;
    // Lines found from the text's own shapes instead of LineMinHeight, MinInterLine and LineMaxHeight.
    bool AutoInterLine = true;
    // A glyph's pixel on its upper or lower edge that equals the cell above or below it agrees, as one equal to
    // the cell beside it always does. Off by default: on the labelled corpus it saved few questions and cost more
    // confusions of close letters than it saved.
    bool EdgeTolerance = false;
    // A glyph is compared once with each pixel forgiven only by the cell on its left, and once only by the cell on
    // its right, in place of either: the same letter at another sub-pixel position still matches, and an accent
    // no longer matches its mirror. With it, of the entries that match, the one nearest in size and Top gives the
    // text, and a bar matches only entries of its height (an I is not taken for an l); where the height cannot tell
    // them either, a plain stroke read as I or l takes its letter from its neighbours in the line.
    bool OneWayShift = true;
    // The anti-aliasing grey at the edge of text with no outline is read as part of the letters: there it is the
    // letters' own edge, and thin strokes may be grey alone. With an outline, a stroke drawn in the anti-aliasing
    // alone, enclosed by the outline, is read as text too.
    bool GreyEdgeInText = true;
    friend bool operator==(const OcrSettings&, const OcrSettings&) = default;
};

void SetOcrDefaults(OcrSettings& settings);

// One setting by its name, with the inclusive range of the numbers it takes. Where "auto" is a value too, Auto
// names the switch that a number turns off.
struct OcrSettingRange {
    std::string_view Name;
    int32_t Min;
    int32_t Max;
    int32_t (*Get)(const OcrSettings& settings);
    void (*Set)(OcrSettings& settings, int32_t value); // value within Min..Max.
    bool OcrSettings::*Auto = nullptr;
};

// DetachedChar, EdgeTolerance, OneWayShift and GreyEdgeInText are 0 or 1.
inline constexpr std::array<OcrSettingRange, 14> OcrSettingRanges {{
    {"LineMinHeight", 0, 45, [](const OcrSettings& s) -> int32_t { return s.LineMinHeight; },
        [](OcrSettings& s, int32_t v) { s.LineMinHeight = static_cast<uint8_t>(v); }},
    {"MinInterLine", 1, 50, [](const OcrSettings& s) -> int32_t { return s.MinInterLine; },
        [](OcrSettings& s, int32_t v) { s.MinInterLine = static_cast<uint8_t>(v); }, &OcrSettings::AutoInterLine},
    {"LineMaxHeight", 0, 45, [](const OcrSettings& s) -> int32_t { return s.LineMaxHeight; },
        [](OcrSettings& s, int32_t v) { s.LineMaxHeight = static_cast<uint8_t>(v); }},
    {"CharMinWidth", 1, 45, [](const OcrSettings& s) -> int32_t { return s.CharMinWidth; },
        [](OcrSettings& s, int32_t v) { s.CharMinWidth = static_cast<uint8_t>(v); }},
    {"CharMinHeight", 1, 45, [](const OcrSettings& s) -> int32_t { return s.CharMinHeight; },
        [](OcrSettings& s, int32_t v) { s.CharMinHeight = static_cast<uint8_t>(v); }},
    {"MinSpaceWidth", -10, 45, [](const OcrSettings& s) -> int32_t { return s.MinSpaceWidth; },
        [](OcrSettings& s, int32_t v) { s.MinSpaceWidth = v; }, &OcrSettings::AutoSpaceWidth},
    {"DetachedChar", 0, 1, [](const OcrSettings& s) -> int32_t { return s.DetachedChar; },
        [](OcrSettings& s, int32_t v) { s.DetachedChar = v != 0; }},
    {"Sensibility", 0, 1000, [](const OcrSettings& s) -> int32_t { return s.Sensibility; },
        [](OcrSettings& s, int32_t v) { s.Sensibility = static_cast<uint16_t>(v); }},
    {"OcrHeightDiff", 0, 45, [](const OcrSettings& s) -> int32_t { return s.OcrHeightDiff; },
        [](OcrSettings& s, int32_t v) { s.OcrHeightDiff = static_cast<uint8_t>(v); }},
    {"OcrWidthDiff", 0, 45, [](const OcrSettings& s) -> int32_t { return s.OcrWidthDiff; },
        [](OcrSettings& s, int32_t v) { s.OcrWidthDiff = static_cast<uint8_t>(v); }},
    {"OcrTopDiff", 0, 45, [](const OcrSettings& s) -> int32_t { return s.OcrTopDiff; },
        [](OcrSettings& s, int32_t v) { s.OcrTopDiff = static_cast<uint8_t>(v); }},
    {"EdgeTolerance", 0, 1, [](const OcrSettings& s) -> int32_t { return s.EdgeTolerance; },
        [](OcrSettings& s, int32_t v) { s.EdgeTolerance = v != 0; }},
    {"OneWayShift", 0, 1, [](const OcrSettings& s) -> int32_t { return s.OneWayShift; },
        [](OcrSettings& s, int32_t v) { s.OneWayShift = v != 0; }},
    {"GreyEdgeInText", 0, 1, [](const OcrSettings& s) -> int32_t { return s.GreyEdgeInText; },
        [](OcrSettings& s, int32_t v) { s.GreyEdgeInText = v != 0; }},
}};

// The setting of that name, or null.
constexpr const OcrSettingRange* FindOcrSetting(std::string_view name)
{
    for (const OcrSettingRange& range : OcrSettingRanges) {
        if (range.Name == name)
            return &range;
    }
    return nullptr;
}

} // namespace pelkin
