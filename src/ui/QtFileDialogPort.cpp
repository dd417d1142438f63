/*
 * Answers the core's requests for a file name with a Qt dialog built anew for each request.
 * OpenFile and SaveFile both go to RunFileDialog and differ only in the accept mode. It translates
 * the filter with QtFileFilter, waits for the user and returns the chosen path, or nullopt on
 * Cancel.
 */
#include "ui/QtFileDialogPort.h"

#include "ui/CoreText.h"
#include "ui/ModalParent.h"

#include <QDir>
#include <QFileDialog>
#include <QStringList>

namespace pelkin {

QString QtFileFilter(const std::string& filter)
{
    const QStringList parts = ToQString(filter).split(QLatin1Char('|'));
    QStringList filters;
    // Takes names and patterns in pairs; a last name without a pattern is dropped, so
    // "VOB|*.vob|All" gives only the VOB filter.
    for (qsizetype i = 0; i + 1 < parts.size(); i += 2) {
        // Qt separates patterns by spaces: "*.bmp;*.sup" becomes "*.bmp *.sup".
        const QString patterns = QString(parts[i + 1]).replace(QLatin1Char(';'), QLatin1Char(' '));
        const QString ending = QLatin1Char('(') + patterns + QLatin1Char(')');
        filters << (parts[i].endsWith(ending) ? parts[i] : parts[i] + QLatin1Char(' ') + ending);
    }
    return filters.join(QStringLiteral(";;"));
}

namespace {

std::optional<std::filesystem::path> RunFileDialog(const FileDialogRequest& request, QFileDialog::AcceptMode mode)
{
    QFileDialog dialog(ModalParent(), ToQString(request.Title));
    dialog.setAcceptMode(mode);
    // Opening requires a file that exists, while saving also accepts a new name.
    dialog.setFileMode(mode == QFileDialog::AcceptOpen ? QFileDialog::ExistingFile : QFileDialog::AnyFile);
    // The core asks its own question before a file is replaced.
    dialog.setOption(QFileDialog::DontConfirmOverwrite);
    if (!request.Filter.empty())
        dialog.setNameFilter(QtFileFilter(request.Filter));
    dialog.setDefaultSuffix(ToQString(request.DefaultExtension));
    if (!request.StartFolder.empty())
        dialog.setDirectory(QString::fromStdString(request.StartFolder.string()));
    if (!request.ProposedName.empty())
        dialog.selectFile(ToQString(request.ProposedName));
    // The check for an empty list protects constFirst below, which needs at least one element.
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) // Events run here.
        return std::nullopt;
    // Qt uses forward slashes everywhere; on Windows they become backslashes here.
    return std::filesystem::path(QDir::toNativeSeparators(dialog.selectedFiles().constFirst()).toStdString());
}

} // namespace

std::optional<std::filesystem::path> QtFileDialogPort::OpenFile(const FileDialogRequest& request)
{
    return RunFileDialog(request, QFileDialog::AcceptOpen);
}

std::optional<std::filesystem::path> QtFileDialogPort::SaveFile(const FileDialogRequest& request)
{
    return RunFileDialog(request, QFileDialog::AcceptSave);
}

} // namespace pelkin
