// Files dropped on a window: the local paths a drag carries, and a file dialog port that "chooses" the dropped file,
// so that a drop runs the same command as the menu, with the same questions.
#pragma once

#include "core/Ports.h"

#include <QMimeData>
#include <QUrl>

#include <filesystem>
#include <optional>
#include <vector>

namespace pelkin {

inline std::vector<std::filesystem::path> DroppedPaths(const QMimeData* data)
{
    std::vector<std::filesystem::path> paths;
    for (const QUrl& url : data->urls())
        if (url.isLocalFile())
            paths.emplace_back(url.toLocalFile().toStdString());
    return paths;
}

// The one file dropped, when it has the extension (".plk", in any letter case).
inline std::optional<std::filesystem::path> DroppedFileWithExtension(const QMimeData* data, const char* extension)
{
    const std::vector<std::filesystem::path> paths = DroppedPaths(data);
    if (paths.size() != 1
        || QString::fromStdString(paths[0].extension().string()).compare(QLatin1String(extension), Qt::CaseInsensitive)
            != 0)
        return std::nullopt;
    return paths[0];
}

class DroppedFile final : public FileDialogPort {
public:
    explicit DroppedFile(std::filesystem::path path)
        : Path(std::move(path))
    {
    }
    std::optional<std::filesystem::path> OpenFile(const FileDialogRequest&) override { return Path; }
    std::optional<std::filesystem::path> SaveFile(const FileDialogRequest&) override { return std::nullopt; }

private:
    std::filesystem::path Path;
};

} // namespace pelkin
