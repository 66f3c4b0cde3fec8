/*
 * Supplies the cells of the cash register list for each role. The texts come from the entry and
 * from CashRegister's formatting helpers, and only the two amount columns are right-aligned. The
 * row background tells incoming entries from outgoing ones.
 */
#include "cash/CashEntryListModel.h"

#include "core/Formats.h"

#include <QBrush>
#include <QColor>

namespace kalvor {

CashEntryListModel::CashEntryListModel(QObject *parent)
    : RecordListModel<CashEntry>({QStringLiteral("Datum"), QStringLiteral("Ulaz"), QStringLiteral("Izlaz"),
                                  QStringLiteral("Oznaka"), QStringLiteral("Opis")},
                                 parent)
{
}

// The row index is ignored; every cell is derived from the entry alone.
QVariant CashEntryListModel::cell(const CashEntry &e, int, int column, int role) const
{
    switch (role) {
    case Qt::DisplayRole:
        switch (column) {
        case DateColumn:
            return formatShortDate(e.date);
        case InColumn:
            return CashRegister::incomingText(e);
        case OutColumn:
            return CashRegister::outgoingText(e);
        case LabelColumn:
            return e.voucherLabel;
        case DescriptionColumn:
            return CashRegister::listDescription(e);
        // A column outside the five known ones shows nothing.
        default:
            return {};
        }
    case Qt::TextAlignmentRole:
        if (column == InColumn || column == OutColumn)
            return QVariant(Qt::AlignRight | Qt::AlignVCenter);
        return QVariant(Qt::AlignLeft | Qt::AlignVCenter);
    case Qt::BackgroundRole:
        return QBrush(e.isIncoming() ? QColor(Qt::white) : QColor(0xE4, 0xE4, 0xE4));
    // The foreground is fixed to black so the text reads the same on both the white and the grey
    // background.
    case Qt::ForegroundRole:
        return QBrush(Qt::black);
    default:
        return {};
    }
}

} // namespace kalvor
