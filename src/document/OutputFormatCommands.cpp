/*
 * Conversion sets OutputFormat before RebuildText renders from it; closing the window resubmits
 * the current name so its extension follows.
 */
#include "document/OutputFormatCommands.h"

namespace pelkin {

void ConvertToThisFormat(SubtitleDocument& document, SubtitleFormat pageInFront)
{
    document.OutputFormat = pageInFront;
    document.RebuildText();
}

void OutputFormatDialogClosed(SubtitleDocument& document)
{
    document.SetDocumentName(document.DocumentName());
}

} // namespace pelkin
