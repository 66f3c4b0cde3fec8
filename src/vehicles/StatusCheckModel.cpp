/*
 * Shows the status check's due items in a list model, each cell text coming from dueItemCells and
 * the styling from the item's flags.
 */
#include "vehicles/StatusCheckModel.h"

#include <QFont>

namespace kalvor {

// The six titles of the check plus "Predviđeno" give seven columns, matching ForecastColumn at
// index 6.
StatusCheckModel::StatusCheckModel(QObject *parent)
    : RecordListModel(statusCheckTitles() + QStringList{QStringLiteral("Predviđeno")}, parent)
{
}

void StatusCheckModel::setDone(int row, bool done)
{
    // Rows outside the list are ignored.
    if (row < 0 || row >= rowCount())
        return;
    QVector<DueItem> items = rows();
    items[row].record.done = done;
    // Only the done flag changes, and the whole list is handed back through setRows.
    setRows(items);
}

QVariant StatusCheckModel::cell(const DueItem &item, int, int column, int role) const
{
    switch (role) {
    case Qt::DisplayRole: {
        const DueItemCells c = dueItemCells(item);
        switch (column) {
        case VehicleColumn: return c.vehicle;
        case KmColumn: return c.currentKm;
        case ItemColumn: return c.item;
        case DateColumn: return c.dates;
        case ReadingsColumn: return c.readings;
        case DoneColumn: return c.done;
        case ForecastColumn: return c.forecast;
        default: return {};
        }
    }
    case MakeAndModelRole:
        return column == VehicleColumn ? QVariant(item.makeAndModel) : QVariant();
    case Qt::FontRole: {
        const bool bold = (column == DateColumn && item.dateDue) || (column == ReadingsColumn && item.kmDue);
        // A font is returned only for a bold cell or an item found by forecast; such an item is
        // italic in every column.
        if (!bold && !item.foundByForecast)
            return {};
        QFont font;
        font.setBold(bold);
        font.setItalic(item.foundByForecast);
        return font;
    }
    case Qt::ToolTipRole:
        return column == DoneColumn ? QVariant(QStringLiteral("Označeno kao riješeno")) : QVariant();
    case Qt::TextAlignmentRole:
        return column == KmColumn || column == DoneColumn ? QVariant(int(Qt::AlignCenter)) : QVariant();
    default:
        return {};
    }
}

} // namespace kalvor
