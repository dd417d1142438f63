#include "cli/OcrOptions.h"

#include "cli/ArgumentChecks.h"
#include "cli/CommandRunner.h"

#include <array>

namespace pelkin {

namespace {

struct OcrOption {
    std::string_view Name;
    int64_t Min;
    int64_t Max;
    void (*Set)(OcrSettings& settings, int64_t value);
};

// The ranges of the "OCR Advanced Setup" dialog; DetachedChar is 0 or 1.
constexpr std::array<OcrOption, 11> OcrOptionTable {{
    {"LineMinHeight", 0, 45, [](OcrSettings& s, int64_t v) { s.LineMinHeight = static_cast<uint8_t>(v); }},
    {"MinInterLine", 1, 50, [](OcrSettings& s, int64_t v) { s.MinInterLine = static_cast<uint8_t>(v); }},
    {"LineMaxHeight", 0, 45, [](OcrSettings& s, int64_t v) { s.LineMaxHeight = static_cast<uint8_t>(v); }},
    {"CharMinWidth", 1, 45, [](OcrSettings& s, int64_t v) { s.CharMinWidth = static_cast<uint8_t>(v); }},
    {"CharMinHeight", 1, 45, [](OcrSettings& s, int64_t v) { s.CharMinHeight = static_cast<uint8_t>(v); }},
    {"MinSpaceWidth", -10, 45, [](OcrSettings& s, int64_t v) { s.MinSpaceWidth = static_cast<int32_t>(v); }},
    {"DetachedChar", 0, 1, [](OcrSettings& s, int64_t v) { s.DetachedChar = v != 0; }},
    {"Sensibility", 0, 1000, [](OcrSettings& s, int64_t v) { s.Sensibility = static_cast<uint16_t>(v); }},
    {"OcrHeightDiff", 0, 45, [](OcrSettings& s, int64_t v) { s.OcrHeightDiff = static_cast<uint8_t>(v); }},
    {"OcrWidthDiff", 0, 45, [](OcrSettings& s, int64_t v) { s.OcrWidthDiff = static_cast<uint8_t>(v); }},
    {"OcrTopDiff", 0, 45, [](OcrSettings& s, int64_t v) { s.OcrTopDiff = static_cast<uint8_t>(v); }},
}};

} // namespace

void SetOcrOption(OcrSettings& settings, std::string_view name, const std::string& value)
{
    for (const OcrOption& option : OcrOptionTable) {
        if (option.Name == name)
            return option.Set(settings, IntegerArgument(value, option.Name, option.Min, option.Max));
    }
    throw UsageError("--ocr: no setting is named '" + std::string(name) + "'");
}

void SetOcrOption(OcrSettings& settings, const std::string& nameAndValue)
{
    const std::size_t equals = nameAndValue.find('=');
    if (equals == std::string::npos)
        throw UsageError("--ocr: '" + nameAndValue + "' is not NAME=VALUE");
    SetOcrOption(settings, std::string_view(nameAndValue).substr(0, equals), nameAndValue.substr(equals + 1));
}

std::string OcrOptionsHelp()
{
    std::string help;
    for (const OcrOption& option : OcrOptionTable)
        help += "    " + std::string(option.Name) + " " + std::to_string(option.Min) + ".." + std::to_string(option.Max)
            + "\n";
    return help;
}

} // namespace pelkin
