// The OCR driver: turns the decoded subpicture into one subtitle of recognised text lines with its times.
#pragma once

#include "core/TimeCode.h"
#include "ocr/OcrContext.h"

namespace pelkin {

// Asks for the text colour when none is chosen, crops and segments the current picture, recognises every
// character (learning the new ones) and appends the lines that are not empty, with start and end, to the
// document: italic runs in <i>...</i>, and {\an8} before the first line of a subpicture shown at the top.
// A skipped subpicture adds nothing; a skipped line only drops that line.
void RecogniseSubPicture(OcrContext& context, TimeCode start, TimeCode end, bool shownAtTop = false);

} // namespace pelkin
