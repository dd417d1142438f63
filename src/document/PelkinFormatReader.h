// Reading a file of the Pelkin text format back into the subtitle list, tolerantly: a record whose number or times
// cannot be read is reported and skipped, and reading goes on. Lines may end in CR LF, LF or CR alone.
#pragma once

#include "core/Ports.h"
#include "document/SubtitleDocument.h"

#include <cstddef>
#include <optional>
#include <string_view>

namespace pelkin {

// Far above any real file (15,000 subtitles take about 1 MiB), and small enough that a file of tiny records
// cannot make the list and its text grow without bound.
inline constexpr std::size_t MaxPelkinFileBytes = std::size_t {16} << 20;

// Fields by fixed positions: hours 1-2, minutes 4-5, seconds 7-8, milliseconds 10-12; the separators are not
// looked at. Nothing when a field is not a decimal (blanks in front and a "+" allowed) or out of its range:
// hours 0..99, minutes and seconds 0..59, milliseconds 0..999.
std::optional<TimeCode> TextToTimeCode(std::string_view text);

struct PelkinReadResult {
    std::size_t Subtitles = 0; // Added to the list.
    std::size_t FailedRecords = 0; // Reported and skipped.
    // Read as they are, with an end before their start (not the zero end of a subtitle still to end): the
    // program's own files can hold them after a clock restart, so they are counted rather than refused.
    std::size_t EndingBeforeStart = 0;
    // Of a UTF-8 file: the characters that Windows-1252 does not have (and bytes that are no UTF-8), read as "?".
    std::size_t LostCharacters = 0;
};

// Adds the records of a file's bytes (Windows-1252 or UTF-8, told apart by DecodeFileText) to the list without showing
// them, and sets IndexOffset from the first number read (its low 16 bits). Each record whose number line is not a
// decimal gets the message "Error in file at subtitle " with the last number + 1, and the next line is read as a number
// line; a record whose time line cannot be read gets a message naming the line and is skipped to its end. A record with
// no text line is a subtitle with no text, as the writer writes one.
PelkinReadResult ReadPelkinRecords(SubtitleDocument& document, std::string_view bytes, MessagePort& messages);

// The "&Open (Pelkin Format)" command: asks when the text is not saved, asks for a file, and puts its subtitles
// in place of the list's, shown in the current output format. Nothing read when no file was.
PelkinReadResult OpenPelkinFormat(SubtitleDocument& document, MessagePort& messages, FileDialogPort& dialogs);

} // namespace pelkin
