// The OCR driver: turns the decoded subpicture into one subtitle of recognised text lines with its times.
#pragma once

#include "core/TimeCode.h"
#include "document/SubtitleList.h"
#include "ocr/OcrContext.h"
#include "ocr/Spacing.h"

namespace pelkin {

// Asks for the text colour when none is chosen, crops and segments the current picture, recognises every
// character (learning the new ones) and appends the lines that are not empty, with start and end, to the
// document: italic runs in <i>...</i>, and {\an8} before the first line of a subpicture shown at the top.
// A skipped subpicture adds nothing; a skipped line only drops that line.
void RecogniseSubPicture(OcrContext& context, TimeCode start, TimeCode end, bool shownAtTop = false);

// With the automatic spacing, the end of a run reads the letter gaps between letters of its lines again, with the
// sides it has learned by then: its first subpictures were read before it knew them. A line changed since it was
// read (corrected, or read again) is left as it is. True when a space was added; the lines read are then forgotten.
bool SpaceLettersAgain(RunGaps& run, SubtitleList& list);

} // namespace pelkin
