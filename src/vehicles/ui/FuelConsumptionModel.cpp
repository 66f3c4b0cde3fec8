/*
 * Shows one vehicle's fuel consumption as a four-column table. setConsumption copies the lines of
 * a FuelConsumption, and data() formats each line through FuelConsumptionCells. It aligns the date
 * left and the figures right, and it shades a line where the odometer reading fell, explaining why
 * in its tool tip.
 */
#include "vehicles/ui/FuelConsumptionModel.h"

#include <QBrush>
#include <QColor>

namespace kalvor {

namespace {
const QStringList kConsumptionHeaders{QStringLiteral("Datum"), QStringLiteral("Stanje (km)"), QStringLiteral("Kupljeno (l)"),
                          QStringLiteral("Potrošnja (l/100km)")};
}

FuelConsumptionModel::FuelConsumptionModel(QObject *parent)
    : QAbstractTableModel(parent)
{
}

void FuelConsumptionModel::setConsumption(const FuelConsumption &consumption)
{
    // The whole vector is replaced, so the view is reset rather than told of single changes.
    beginResetModel();
    m_lines = consumption.lines;
    endResetModel();
}

int FuelConsumptionModel::rowCount(const QModelIndex &parent) const
{
    // At least one row is always reported. With no lines, row 0 exceeds m_lines in data(), which
    // returns nothing, so the table shows one blank row.
    return parent.isValid() ? 0 : int(std::max<qsizetype>(m_lines.size(), 1));
}

int FuelConsumptionModel::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(kConsumptionHeaders.size());
}

QVariant FuelConsumptionModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || index.row() >= m_lines.size())
        return {};
    const FuelConsumptionLine &line = m_lines.at(index.row());
    switch (role) {
    case Qt::DisplayRole:
        // value() gives an empty cell when FuelConsumptionCells returns fewer texts than there are
        // columns.
        return FuelConsumptionCells(line).value(index.column());
    case Qt::TextAlignmentRole:
        return QVariant::fromValue(index.column() == 0 ? Qt::AlignLeft | Qt::AlignVCenter
                                                       : Qt::AlignRight | Qt::AlignVCenter);
    case Qt::BackgroundRole:
        // Only lines flagged as having a falling reading get the orange background and, below, the
        // tool tip.
        return line.fallingReading ? QVariant(QBrush(QColor(255, 214, 153))) : QVariant();
    case Qt::ToolTipRole:
        return line.fallingReading
            ? QVariant(QStringLiteral("Stanje km palo je između ovog i prethodnog računa (zamjena brojila ili "
                                      "pogrešan unos)."))
            : QVariant();
    default:
        return {};
    }
}

QVariant FuelConsumptionModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation == Qt::Horizontal && role == Qt::DisplayRole)
        return kConsumptionHeaders.value(section);
    return QAbstractTableModel::headerData(section, orientation, role);
}

} // namespace kalvor
