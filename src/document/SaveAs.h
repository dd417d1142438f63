// The "Save as" command of the "Subtitles" window: it writes exactly the lines the window shows, with the
// SubViewer tail in that format, each ended by CR LF and without a byte-order mark.
#pragma once

#include "core/AtomicFile.h"
#include "core/Ports.h"
#include "document/SubtitleDocument.h"

#include <string>

namespace pelkin {

// The file's bytes: TextLines, then the tail in SubViewer format, in the options' encoding.
std::string DocumentFileBytes(const SubtitleDocument& document);

// Writes the file's bytes through a temporary file. A file of the Pelkin text format larger than its reader takes
// (MaxPelkinFileBytes) is refused with a WriteError, so that every file the program writes, it can read again.
void WriteDocumentFile(const SubtitleDocument& document, const std::filesystem::path& file);

// Asks for a name, asks before replacing a file, and writes through a temporary file, so that a failed write
// leaves any file of that name as it was. The document counts as saved under the new name only once the file is
// complete; a failure is reported with the system's message and changes neither.
SaveOutcome SaveAs(SubtitleDocument& document, MessagePort& messages, FileDialogPort& dialogs);

} // namespace pelkin
