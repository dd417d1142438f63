// The recogniser's settings as options of the command line: "--ocr NAME=VALUE" with the name of the setting and
// the range of the "OCR Advanced Setup" dialog, so that a disc's settings can be given at the prompt.
#pragma once

#include "ocr/OcrSettings.h"

#include <string>
#include <string_view>

namespace pelkin {

// Throws UsageError for an unknown name or a value out of the setting's range. "auto" is a value of the settings
// that have it; a number turns their automatic choice off.
void SetOcrOption(OcrSettings& settings, std::string_view name, const std::string& value);
// "MinSpaceWidth=11".
void SetOcrOption(OcrSettings& settings, const std::string& nameAndValue);

// "auto|-10..45": the values a setting takes, as the help text shows them.
std::string OcrRangeText(std::string_view name);
// The names and ranges, one per line, for the help text.
std::string OcrOptionsHelp();

} // namespace pelkin
