#pragma once

#include "core/db/Transaction.h"

#include <QDate>
#include <QDateTime>
#include <QString>

namespace kalvor {

class Settings;

// How order labels are numbered: per year ("17/2009") or per month
// ("PN-17/03/2009"), counted over the orders of the period by one of the
// order's dates.
struct LabelRules
{
    enum DateKind { AccountingDate = 0, OrderDate = 1, EntryTime = 2 };
    enum Pattern { Yearly = 0, Monthly = 1 };

    bool automatic = true;
    int pattern = Yearly;
    int dateKind = AccountingDate;
    QString prefix;
    QString suffix;
    QString separator = QStringLiteral("/");

    static LabelRules fromSettings(const Settings &settings);
};

// The dates of the order being labelled.
struct LabelDates
{
    QDate accounting;   // "Datum obračuna:"
    QDate order;        // "Datum naloga:"
    QDateTime entry;    // entry time (the server's at saving)
};

// The count statement of a period, its lines joined by line breaks.
QString labelCountStatement(int pattern, int dateKind);

// The next label of the period: the count of its stored orders plus one.
// Empty when automatic labels are off. Runs in the write transaction and
// commits it when it started it.
QString GenerateLabel(db::Transaction &write, const LabelRules &rules, const LabelDates &dates);

// The label the editor proposes: the next label of the period that no other
// order holds. It starts at the count of the period plus one and moves on
// past every label already in use (orders deleted or relabelled leave the
// count behind the labels), so that the proposals never lock a period.
// `ownId` is the order being labelled, whose own label is free to it.
struct LabelProposal
{
    QString label;  // empty when automatic labels are off
    QString taken;  // the first label tried when it was in use, else empty
};
LabelProposal ProposeFreeLabel(db::Transaction &write, const LabelRules &rules, const LabelDates &dates,
                               int ownId = -1);

// Whether another order than `ownId` holds the label.
bool LabelInUse(db::Transaction &write, const QString &label, int ownId = -1);

// The line shown beside the label when the proposal moved past one in use.
QString LabelTakenNote(const QString &taken, const QString &proposed);

} // namespace kalvor
