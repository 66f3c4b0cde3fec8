/*
 * Turns vehicle records into table cells for one of two layouts fixed at construction. The layout
 * picks both the header titles handed to the base list model and the record field each column of
 * cell() returns. The overview numbers rows from one and formats the three masses as amounts
 * aligned right; the selector shows only plate and make.
 */
#include "vehicles/VehicleListModel.h"

#include "core/Amounts.h"
#include "vehicles/VehicleKinds.h"

namespace kalvor {

namespace {

const QStringList &titles(VehicleListModel::Layout layout)
{
    static const QStringList overview{QStringLiteral("#"),         QStringLiteral("Garažni broj"),
                                      QStringLiteral("Marka i tip vozila"), QStringLiteral("Oznaka"),
                                      QStringLiteral("Masa (kg)"), QStringLiteral("Nosivost (kg)"),
                                      QStringLiteral("Uk.masa (kg)"), QStringLiteral("Vrsta")};
    static const QStringList selector{QStringLiteral("Oznaka"), QStringLiteral("Marka i tip vozila")};
    // Both lists are function-local statics, so the returned reference stays valid for every model
    // built from it.
    return layout == VehicleListModel::Layout::Overview ? overview : selector;
}

} // namespace

VehicleListModel::VehicleListModel(Layout layout, QObject *parent)
    : RecordListModel(titles(layout), parent)
    , m_layout(layout)
{
}

QVariant VehicleListModel::cell(const VehicleRecord &v, int row, int column, int role) const
{
    if (role == Qt::TextAlignmentRole && m_layout == Layout::Overview && column >= 4 && column <= 6)
        return int(Qt::AlignRight | Qt::AlignVCenter);
    if (role != Qt::DisplayRole)
        return {};
    if (m_layout == Layout::Selector)
        return column == 0 ? v.oznaka : v.markaITip;
    switch (column) {
    case 0: return row + 1;
    case 1: return v.garBr;
    case 2: return v.markaITip;
    case 3: return v.oznaka;
    case 4: return FormatAmount(v.masa);
    case 5: return FormatAmount(v.nosivost);
    case 6: return FormatAmount(v.ukupnaMasa);
    // A vehicle without a kind shows an empty cell.
    case 7: return v.vrsta ? vehicleKindFilterText(*v.vrsta) : QString();
    default: return {};
    }
}

} // namespace kalvor
