/*
 * Turns the document's change notifications into Qt's row signals, keeping in Rows the count the
 * view has been told of.
 */
#include "ui/SubtitleLinesModel.h"

#include "ui/CoreText.h"

namespace pelkin {

SubtitleLinesModel::SubtitleLinesModel(const SubtitleDocument& document, QObject* parent)
    : QAbstractListModel(parent)
    , Document(document)
    , Rows(static_cast<int>(document.TextLines().size()))
{
}

int SubtitleLinesModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : Rows;
}

QVariant SubtitleLinesModel::data(const QModelIndex& index, int role) const
{
    const std::vector<std::string>& lines = Document.TextLines();
    // The text may already be shorter than the view believes, so the row is checked against the
    // lines themselves, not against Rows.
    if (role != Qt::DisplayRole || !index.isValid() || static_cast<std::size_t>(index.row()) >= lines.size())
        return {};
    return ToQString(lines[static_cast<std::size_t>(index.row())]);
}

void SubtitleLinesModel::RowsAppended(std::size_t first, std::size_t count)
{
    if (count == 0)
        return;
    // Qt takes the first and last row, both included: 3 lines from row 10 are rows 10 to 12, and
    // Rows becomes 13.
    beginInsertRows({}, static_cast<int>(first), static_cast<int>(first + count - 1));
    Rows = static_cast<int>(first + count);
    endInsertRows();
}

void SubtitleLinesModel::RowsRemovedFromEnd(std::size_t count)
{
    const int removed = std::min(static_cast<int>(count), Rows);
    if (removed == 0)
        return;
    beginRemoveRows({}, Rows - removed, Rows - 1);
    Rows -= removed;
    endRemoveRows();
}

void SubtitleLinesModel::TextReset()
{
    beginResetModel();
    Rows = static_cast<int>(Document.TextLines().size());
    endResetModel();
}

} // namespace pelkin
