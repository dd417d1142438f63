// What the "Output Format" window does to the document: convert the text to the format of the page in front,
// and, whichever button closed the window, bring the proposed save name to the format in force.
#pragma once

#include "document/SubtitleDocument.h"

namespace pelkin {

// "Convert to this format": the whole text is rendered anew in that format with the options as they now stand.
void ConvertToThisFormat(SubtitleDocument& document, SubtitleFormat pageInFront);

// After "Set &Output Format" closes: the save dialog now proposes the base name with ".plk" or ".sub".
void OutputFormatDialogClosed(SubtitleDocument& document);

} // namespace pelkin
