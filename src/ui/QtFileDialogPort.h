// The desktop program's file dialogs: Qt's open and save dialogs with the title, filter, default extension,
// proposed name and start folder that the core asks for.
#pragma once

#include "core/Ports.h"

#include <QString>

namespace pelkin {

// The program's filter notation "VOB (*.vob)|*.vob|All|*.*" in Qt's: "VOB (*.vob);;All (*.*)". Qt takes the
// patterns from the parentheses at the end of each name, so a name without them gets the pattern added.
QString QtFileFilter(const std::string& filter);

class QtFileDialogPort final : public FileDialogPort {
public:
    std::optional<std::filesystem::path> OpenFile(const FileDialogRequest& request) override;
    std::optional<std::filesystem::path> SaveFile(const FileDialogRequest& request) override;
};

} // namespace pelkin
