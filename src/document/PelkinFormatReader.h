// Reading a file of the Pelkin text format back into the subtitle list, tolerantly: a record whose number cannot
// be read is reported and skipped, a time that cannot be read becomes ZeroTimeCode, and reading goes on.
#pragma once

#include "core/Ports.h"
#include "document/SubtitleDocument.h"

#include <cstddef>
#include <string_view>

namespace pelkin {

// Far above any real file (15,000 subtitles take about 1 MiB), and small enough that a file of tiny records
// cannot make the list and its text grow without bound.
inline constexpr std::size_t MaxPelkinFileBytes = std::size_t {16} << 20;

// Fields by fixed positions: hours 1-2, minutes 4-5, seconds 7-8, milliseconds 10-12; the separators are not
// looked at. Any field that is not a signed decimal gives ZeroTimeCode. Numbers keep their low 8 or 16 bits.
TimeCode TextToTimeCode(std::string_view text);

// Adds the records of a file's bytes (Windows-1252 or UTF-8, told apart by DecodeFileText) to the list without
// showing them, and sets IndexOffset from the first number read. Each record whose number line is not a 32-bit
// decimal gets the message "Error in file at subtitle " with the last number + 1, and the next line is read as a
// number line.
void ReadPelkinRecords(SubtitleDocument& document, std::string_view bytes, MessagePort& messages);

// The "&Open (Pelkin Format)" command: asks when the text is not saved, asks for a file, and puts its subtitles
// in place of the list's, shown in the current output format.
void OpenPelkinFormat(SubtitleDocument& document, MessagePort& messages, FileDialogPort& dialogs);

} // namespace pelkin
