/*
 * Shows OpeningBalance records as a three-column table through RecordListModel, which calls cell()
 * for each row, column and role.
 */
#include "cash/OpeningBalanceListModel.h"

#include "core/Amounts.h"

namespace kalvor {

OpeningBalanceListModel::OpeningBalanceListModel(QObject *parent)
    : RecordListModel<OpeningBalance>({QStringLiteral("Godina"), QStringLiteral("Ulaz"), QStringLiteral("Valuta")},
                                      parent)
{
}

QVariant OpeningBalanceListModel::cell(const OpeningBalance &b, int, int column, int role) const
{
    // Only the display and alignment roles give values; every other role gives an empty variant.
    if (role == Qt::DisplayRole) {
        switch (column) {
        case 0:
            return QString::number(b.year);
        case 1:
            return FormatAmount(b.amount);
        case 2:
            return b.currency;
        default:
            return {};
        }
    }
    if (role == Qt::TextAlignmentRole)
        return column == 1 ? QVariant(Qt::AlignRight | Qt::AlignVCenter) : QVariant(Qt::AlignCenter);
    return {};
}

} // namespace kalvor
