/*
 * Builds the text of the start dialog's lists and turns a drop into a folder with checked files.
 * ListVobFiles does the disk work: it filters the entries, formats each through VobListLine and
 * sorts them. VobsOfDrop calls it to look into a dropped folder, but works from the dropped paths
 * alone when files were dropped. No state is kept between calls, so each one reads the folder
 * anew.
 */
#include "core/StartDialogLists.h"

#include "core/CodePage.h"

#include <algorithm>
#include <cstdio>
#include <system_error>

namespace pelkin {

namespace {

constexpr std::size_t VobNameWidth = 14;

// What ListVobFiles lists: VOB files, and VobSub indexes.
bool IsListed(const std::filesystem::path& path)
{
    const std::string extension = AsciiLowered(path.extension().string());
    return extension == ".vob" || extension == ".idx";
}

// VIDEO_TS.VOB holds the disc's menus and VTS_nn_0.VOB a title's.
bool IsMenuVob(const std::filesystem::path& path)
{
    const std::string name = AsciiLowered(path.filename().string());
    return name == "video_ts.vob" || name.ends_with("_0.vob");
}

} // namespace

std::string LanguageItemText(int n)
{
    char text[16];
    std::snprintf(text, sizeof text, "0x %02X  (%d)", FirstSubStreamId - 1 + n, n);
    return text;
}

std::optional<uint8_t> SubStreamIdOfLanguageLine(int index)
{
    // Checked before the narrowing to a byte; the last valid index, 31, gives 0x3F.
    if (index < 0 || index >= LanguageItemCount)
        return std::nullopt;
    return static_cast<uint8_t>(FirstSubStreamId + index);
}

std::string VobListLine(const std::string& name, uintmax_t sizeInBytes)
{
    std::string line = name;
    if (line.size() < VobNameWidth)
        line.resize(VobNameWidth, ' ');
    return line + std::to_string(sizeInBytes / 1024);
}

std::vector<VobFile> ListVobFiles(const std::filesystem::path& folder)
{
    struct Found {
        std::string Name;
        std::string Key;
        VobFile File;
    };
    std::vector<Found> found;
    std::error_code error;
    // The error_code forms end the loop on a failure instead of throwing, which keeps the entries
    // found so far. Each entry has its own entryError, so one unreadable file is skipped without
    // ending the listing.
    for (std::filesystem::directory_iterator it(folder, error), end; !error && it != end; it.increment(error)) {
        std::error_code entryError;
        if (!it->is_regular_file(entryError) || !IsListed(it->path()))
            continue;
        const uintmax_t size = it->file_size(entryError);
        if (entryError)
            continue;
        // Names on the disk are UTF-8; the list shows them in the core's code page.
        const std::string name = Utf8ToWindows1252(it->path().filename().string());
        found.push_back({name, AsciiLowered(name), {VobListLine(name, size), it->path()}});
    }
    // Names that differ only in letter case have equal keys; comparing the names themselves then
    // keeps their order the same whatever order the directory gives.
    std::sort(found.begin(), found.end(),
        [](const Found& a, const Found& b) { return a.Key != b.Key ? a.Key < b.Key : a.Name < b.Name; });
    std::vector<VobFile> files;
    files.reserve(found.size());
    for (Found& f : found)
        files.push_back(std::move(f.File));
    return files;
}

std::optional<VobDrop> VobsOfDrop(const std::vector<std::filesystem::path>& dropped)
{
    std::error_code error;
    for (const std::filesystem::path& path : dropped) {
        if (std::filesystem::is_directory(path, error)) {
            std::filesystem::path folder = path;
            // The folder's own files win; VIDEO_TS below it is tried only when it has none.
            if (ListVobFiles(folder).empty() && std::filesystem::is_directory(path / "VIDEO_TS", error))
                folder = path / "VIDEO_TS";
            VobDrop drop {folder, {}};
            for (const VobFile& file : ListVobFiles(folder))
                if (!IsMenuVob(file.Path))
                    drop.Checked.push_back(file.Path);
            return drop;
        }
        if (IsListed(path)) {
            VobDrop drop {path.parent_path(), {}};
            // A drop has a single Folder, so files from other folders are left out. Menu VOBs stay
            // in here, since they were picked by hand.
            for (const std::filesystem::path& file : dropped)
                if (IsListed(file) && file.parent_path() == drop.Folder)
                    drop.Checked.push_back(file);
            return drop;
        }
    }
    return std::nullopt;
}

} // namespace pelkin
