/*
 * A read-only table of text rows, each row carrying a key. The column count comes from the
 * headers, and each column has its own alignment, left by default. Rows are only ever replaced as
 * a whole through a model reset. When a view is given, ReloadKeepingRow wraps the reset so the
 * view's current row follows the key.
 */
#include "core/ui/RowTableModel.h"

#include "core/ui/ListViews.h"

namespace kalvor {

// Holds one alignment per header, so setAlignment's column must lie below the header count.
RowTableModel::RowTableModel(const QStringList &headers, QObject *parent)
    : QAbstractTableModel(parent)
    , m_headers(headers)
    , m_alignments(headers.size(), Qt::AlignLeft | Qt::AlignVCenter)
{
}

void RowTableModel::setAlignment(int column, Qt::Alignment alignment)
{
    m_alignments[column] = alignment;
}

void RowTableModel::setRows(const QVector<Row> &rows, QAbstractItemView *view)
{
    // Wrapped in a function so ReloadKeepingRow can read the current key before the reset and look
    // it up afterwards. RowFallback::None leaves no row current once the key is gone.
    const auto refill = [&] {
        beginResetModel();
        m_rows = rows;
        endResetModel();
    };
    if (view)
        ReloadKeepingRow(view, refill, RowFallback::None);
    else
        refill();
}

int RowTableModel::rowOfKey(const QString &key) const
{
    // Linear search where the first match wins. Duplicate keys therefore resolve to the earliest
    // row.
    for (int i = 0; i < m_rows.size(); ++i)
        if (m_rows.at(i).key == key)
            return i;
    return -1;
}

int RowTableModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(m_rows.size());
}

int RowTableModel::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(m_headers.size());
}

QVariant RowTableModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid())
        return {};
    // cells.value() gives an empty text for a row with fewer cells than columns, so short rows
    // show blank cells.
    if (role == Qt::DisplayRole)
        return m_rows.at(index.row()).cells.value(index.column());
    if (role == RowKeyRole)
        return m_rows.at(index.row()).key;
    if (role == Qt::TextAlignmentRole)
        return QVariant::fromValue(m_alignments.at(index.column()));
    return {};
}

QVariant RowTableModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation == Qt::Horizontal && role == Qt::DisplayRole)
        return m_headers.value(section);
    return QAbstractTableModel::headerData(section, orientation, role);
}

} // namespace kalvor
