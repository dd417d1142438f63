/*
 * Turns the text of an --ocr option into one field of OcrSettings and writes the matching help
 * text, both from the same table of names and ranges. The NAME=VALUE form splits its text and
 * hands over to the three-argument form, which rejects unknown names.
 */
#include "cli/OcrOptions.h"

#include "cli/ArgumentChecks.h"
#include "cli/CommandRunner.h"

namespace pelkin {

void SetOcrOption(OcrSettings& settings, std::string_view name, const std::string& value)
{
    const OcrSettingRange* range = FindOcrSetting(name);
    if (!range)
        throw UsageError("--ocr: no setting is named '" + std::string(name) + "'");
    if (range->Auto && value == "auto") {
        settings.*range->Auto = true;
        return;
    }
    // A number out of range throws here, before anything is stored, so a rejected value leaves the
    // automatic choice as it was.
    range->Set(settings, static_cast<int32_t>(IntegerArgument(value, range->Name, range->Min, range->Max)));
    if (range->Auto)
        settings.*range->Auto = false;
}

void SetOcrOption(OcrSettings& settings, const std::string& nameAndValue)
{
    const std::size_t equals = nameAndValue.find('=');
    if (equals == std::string::npos)
        throw UsageError("--ocr: '" + nameAndValue + "' is not NAME=VALUE");
    // Splits at the first "=", so a later one stays in the value.
    SetOcrOption(settings, std::string_view(nameAndValue).substr(0, equals), nameAndValue.substr(equals + 1));
}

std::string OcrRangeText(std::string_view name)
{
    const OcrSettingRange& range = *FindOcrSetting(name);
    return std::string(range.Auto ? "auto|" : "") + std::to_string(range.Min) + ".." + std::to_string(range.Max);
}

std::string OcrOptionsHelp()
{
    std::string help;
    for (const OcrSettingRange& range : OcrSettingRanges)
        help += "    " + std::string(range.Name) + " " + OcrRangeText(range.Name) + "\n";
    return help;
}

} // namespace pelkin
