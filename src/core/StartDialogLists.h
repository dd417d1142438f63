// The two lists of the start dialog: the language streams to choose from, and the VOB files of a folder, each
// shown as a line of its name and size beside the full path that the run reads.
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace pelkin {

inline constexpr int LanguageItemCount = 32;
inline constexpr uint8_t FirstSubStreamId = 0x20;

// Item n of 1..32, "0x 20  (1)" to "0x 3F  (32)": the sub-stream id 0x1F + n in upper-case hexadecimal.
std::string LanguageItemText(int n);
// The sub-stream id that the list line of 0-based index shows, the inverse of LanguageItemText; nothing for an index
// outside the list (a list with no line selected gives -1).
std::optional<uint8_t> SubStreamIdOfLanguageLine(int index);

struct VobFile {
    std::string Line; // Windows-1252 text of the list line.
    std::filesystem::path Path;
};

// The name padded with spaces to 14 characters (a longer name gets none), then the size in KiB.
std::string VobListLine(const std::string& name, uintmax_t sizeInBytes);

// The files of folder whose extension is ".vob", or ".idx" for the index of a VobSub pair, in any letter case, in
// ascending order of their names compared without regard to letter case. A folder that cannot be read gives what
// could be read of it.
std::vector<VobFile> ListVobFiles(const std::filesystem::path& folder);

// What the start dialog shows for VOB files or a folder dropped on the main window: the folder it lists, and the
// files it checks.
struct VobDrop {
    std::filesystem::path Folder;
    std::vector<std::filesystem::path> Checked;
};

// Dropped VOB files (or VobSub indexes) check themselves, in the folder of the first. A dropped folder (a title's
// VIDEO_TS, or the disc above it) checks its title VOBs, leaving out the menus VIDEO_TS.VOB and VTS_nn_0.VOB.
// Nothing for a drop without either.
std::optional<VobDrop> VobsOfDrop(const std::vector<std::filesystem::path>& dropped);

} // namespace pelkin
