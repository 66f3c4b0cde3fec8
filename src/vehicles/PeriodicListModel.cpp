/*
 * Shows periodic records in a list model: each display cell comes from periodicCells() for the
 * model's kind and list, and columns are aligned by their titles.
 */
#include "vehicles/PeriodicListModel.h"

namespace kalvor {

PeriodicListModel::PeriodicListModel(PeriodicKind kind, PeriodicList list, QObject *parent)
    : RecordListModel(periodicColumns(kind, list), parent)
    , m_kind(kind)
    , m_list(list)
    , m_titles(periodicColumns(kind, list))
{
}

// Alignment goes by column title, not index, because "Stanje km" sits at a different position for
// each kind and list.
QVariant PeriodicListModel::cell(const PeriodicRecord &record, int, int column, int role) const
{
    if (role == Qt::TextAlignmentRole) {
        const QString &title = m_titles.at(column);
        if (title == QLatin1String("Stanje km"))
            return int(Qt::AlignCenter);
        if (title == QLatin1String("Iznos"))
            return int(Qt::AlignRight | Qt::AlignVCenter);
        return {};
    }
    if (role != Qt::DisplayRole)
        return {};
    return periodicCells(record, m_kind, m_list).value(column);
}

} // namespace kalvor
