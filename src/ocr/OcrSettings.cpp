/*
 * Puts settings back to the header's member initialisers.
 */
#include "ocr/OcrSettings.h"

namespace pelkin {

void SetOcrDefaults(OcrSettings& settings)
{
    // Overwrites every field, so apply options afterwards.
    settings = OcrSettings {};
}

} // namespace pelkin
