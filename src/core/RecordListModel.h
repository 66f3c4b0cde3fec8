#pragma once

#include "core/RowKey.h"

#include <QAbstractTableModel>
#include <QStringList>
#include <QVector>

namespace kalvor {

// A read-only list of records, each with an integer identifier `id` that is
// the row's key (keyAt(), rowOfKey(), RowKeyRole). A list names its column
// titles and says what a cell shows in cell(); the column "#" of many lists
// is the row's position, which cell() gets as `row`.
template <typename Record>
class RecordListModel : public QAbstractTableModel
{
public:
    explicit RecordListModel(const QStringList &titles, QObject *parent = nullptr)
        : QAbstractTableModel(parent)
        , m_titles(titles)
    {
    }

    void setRows(const QVector<Record> &rows)
    {
        beginResetModel();
        m_rows = rows;
        endResetModel();
    }
    const QVector<Record> &rows() const { return m_rows; }
    const Record &record(int row) const { return m_rows.at(row); }
    // The identifier of a row, -1 outside the list.
    int keyAt(int row) const { return row >= 0 && row < m_rows.size() ? m_rows.at(row).id : -1; }
    // The row of an identifier, -1 when it is not listed.
    int rowOfKey(int id) const
    {
        for (int i = 0; i < m_rows.size(); ++i)
            if (m_rows.at(i).id == id)
                return i;
        return -1;
    }

    int rowCount(const QModelIndex &parent = {}) const override { return parent.isValid() ? 0 : int(m_rows.size()); }
    int columnCount(const QModelIndex &parent = {}) const override
    {
        return parent.isValid() ? 0 : int(m_titles.size());
    }
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override
    {
        if (!index.isValid() || index.row() >= m_rows.size())
            return {};
        if (role == RowKeyRole)
            return m_rows.at(index.row()).id;
        return cell(m_rows.at(index.row()), index.row(), index.column(), role);
    }
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override
    {
        if (orientation != Qt::Horizontal || role != Qt::DisplayRole)
            return QAbstractTableModel::headerData(section, orientation, role);
        return section >= 0 && section < m_titles.size() ? QVariant(m_titles.at(section)) : QVariant();
    }

protected:
    // What the cell of `column` shows of the record in `row` for `role`.
    virtual QVariant cell(const Record &record, int row, int column, int role) const = 0;

private:
    QStringList m_titles;
    QVector<Record> m_rows;
};

} // namespace kalvor
