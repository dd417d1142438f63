// The rows of the "Subtitles" list: a model over the document's TextLines that follows the document's
// notifications, so that a new block costs one row insertion however long the text already is.
#pragma once

#include "document/SubtitleDocument.h"

#include <QAbstractListModel>

namespace pelkin {

class SubtitleLinesModel final : public QAbstractListModel {
    Q_OBJECT
public:
    SubtitleLinesModel(const SubtitleDocument& document, QObject* parent);

    int rowCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;

    void RowsAppended(std::size_t first, std::size_t count);
    void RowsRemovedFromEnd(std::size_t count);
    void TextReset();

private:
    const SubtitleDocument& Document;
    // The rows the view knows of; the document's text has already changed when a notification comes.
    int Rows = 0;
};

} // namespace pelkin
