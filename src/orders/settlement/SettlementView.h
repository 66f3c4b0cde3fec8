#pragma once

#include "orders/settlement/Settlement.h"

#include <QString>
#include <QStringList>
#include <QVector>

namespace kalvor {

// One line of a settlement summary: the employee, "Isplata" or "Povrat",
// the amount |S| and the allowance in it ("Od toga dnevnice:").
struct SettlementSummaryRow
{
    QString name;
    QString kind;
    QString amount;
    QString allowance;
};

// What a tab of the settlement shows, as texts: the parameter list
// (caption, value and, in the standard view, the currency), the employee
// table under its column captions and the summary lines.
struct SettlementTable
{
    QVector<QStringList> lines;
    QStringList columns;
    QVector<QStringList> rows;
    QVector<SettlementSummaryRow> summary;
};

// The texts of one method (or the standard view) of a computed settlement;
// the standard view has no "Zarada" column.
SettlementTable SettlementTableOf(const MethodSettlement &method);

// The sub-tab captions of the settlement methods, by method code, and the
// items of "Način obračuna:".
const QStringList &SettlementTabCaptions();
const QStringList &SettlementMethodItems();

} // namespace kalvor
