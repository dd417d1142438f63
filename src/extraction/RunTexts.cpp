/*
 * Builds the run's messages and counters from the values passed in; nothing is kept or shown here.
 */
#include "extraction/RunTexts.h"

#include "core/CodePage.h"
#include "extraction/PackFile.h"

namespace pelkin {

std::string ReadProgressText(int32_t position, int32_t size)
{
    // Whole MiB only, the rest is dropped: position 6200 of 524000 gives "12/1023 MB".
    return std::to_string(position / PacksPerMiB) + "/" + std::to_string(size / PacksPerMiB) + " MB";
}

std::string BadPackHeaderText(int32_t position)
{
    return "Bad packet header at LBA: " + std::to_string(position) + "\rDo you want to continue ?";
}

std::string CantOpenFileText(const std::filesystem::path& path)
{
    return "Can't open file " + Utf8ToWindows1252(path.string())
        + "\rIt might be crypted, you can try to copy it with DECSS";
}

std::string Counted(int64_t count, const std::string& thing)
{
    // Only exactly 1 stays singular, so zero reads "0 glyphs".
    return std::to_string(count) + " " + thing + (count == 1 ? "" : "s");
}

} // namespace pelkin
