// The texts that the extraction run shows: the Pause button's captions, the position label and its two messages.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>

namespace pelkin {

inline const std::string ContinueCaption = "&Continue >";
// The button's caption in the form ends with the character 127.
inline const std::string PauseCaption = std::string("&Pause ") + char(127);

// "12/1023 MB": position and size in records, 512 records to the MiB.
std::string ReadProgressText(int32_t position, int32_t size);
std::string BadPackHeaderText(int32_t position);
std::string CantOpenFileText(const std::filesystem::path& path);
// "1 glyph", "2 glyphs".
std::string Counted(int64_t count, const std::string& thing);
// Said once in a run on the film's time line, at the first subpicture read before any navigation pack.
inline const std::string StreamClockFallbackText
    = "No navigation pack before this subpicture: until the first one, times are taken from the stream's clock.";

} // namespace pelkin
