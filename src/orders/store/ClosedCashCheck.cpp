/*
 * Decides, inside a save's transaction, whether an order's cash entries touch closed cash-desk
 * periods. The closings are read first, then the order's stored BLPROMET rows keyed by id. Deleted
 * ids are checked as deletions, new entries as additions, and stored entries as changes. The first
 * refusal becomes a SaveProblem on the cash list and stops the check. A stored entry on a closed
 * day that would be written back identical is collected as untouched instead.
 */
#include "orders/store/ClosedCashCheck.h"

#include "cash/ClosedPeriods.h"
#include "core/Amounts.h"
#include "core/db/Query.h"
#include "core/db/Transaction.h"

#include <QHash>

namespace kalvor {

namespace {

// A stored entry as the save would write it.
struct StoredEntry
{
    CashEntryRef ref;
    int kind = 0;
    QString orderLabel;
    int employeeId = -1;
    bool automatic = false;
};

CashEntryRef refOf(const Blagajna &b)
{
    return {b.id, b.date.date(), b.amount, b.currency, b.voucherLabel, b.description, b.employeeName};
}

// Each edited text is cut to the length given here and both sides are trimmed, and amounts are
// rounded to cents. An entry that differs only by what gets cut off or by sub-cent noise therefore
// counts as unchanged.
bool sameAsStored(const Blagajna &b, const QString &orderLabel, const StoredEntry &s)
{
    return b.date.date() == s.ref.date && RoundedToCents(b.amount) == RoundedToCents(s.ref.amount)
        && b.kind == s.kind && b.currency.trimmed() == s.ref.currency
        && b.description.left(200).trimmed() == s.ref.description.trimmed()
        && b.employeeName.left(70).trimmed() == s.ref.employee.trimmed()
        && b.voucherLabel.left(20).trimmed() == s.ref.voucherLabel.trimmed()
        && orderLabel.left(12).trimmed() == s.orderLabel.trimmed() && b.employeeId == s.employeeId
        && b.automatic == s.automatic;
}

SaveProblem refused(const QString &refusal, int row)
{
    return SaveProblem{refusal + QStringLiteral(" Nalog nije snimljen."), OrderTab::Cash, OrderField::CashList, row};
}

} // namespace

ClosedCashCheck CheckClosedCash(db::Transaction &t, const TravelOrder &order, int orderId)
{
    ClosedCashCheck check;
    const ClosedPeriods periods = ClosedPeriods::read(t);
    // With no closings nothing can be refused, so the stored rows are not even read.
    if (periods.closings().isEmpty())
        return check;

    QHash<int, StoredEntry> stored;
    if (!order.isNew()) {
        db::Query q(t, QStringLiteral("SELECT IDBP,DATUM,IZNOS,VALUTA,OZNAKA,OPIS,RADNIK,TIP,NOZNAKA,IDRADNIK,AUT "
                                      "FROM BLPROMET WHERE IDNALOG=:ID"));
        q.bind(QStringLiteral("ID"), orderId);
        for (const QVariantList &r : q.fetchAll()) {
            StoredEntry s;
            s.ref = {r.at(0).toInt(),          r.at(1).toDate(),     r.at(2).toDouble(), r.at(3).toString().trimmed(),
                     r.at(4).toString(),       r.at(5).toString(),   r.at(6).toString()};
            s.kind = r.at(7).toInt();
            s.orderLabel = r.at(8).toString();
            s.employeeId = r.at(9).isNull() ? -1 : r.at(9).toInt();
            s.automatic = r.at(10).toInt() == 1;
            stored.insert(s.ref.id, s);
        }
    }

    // A deleted id that is not among the stored rows is already gone and cannot be refused. A
    // refused deletion names row -1 because the row is no longer in the list.
    for (int id : order.deletedCash) {
        const auto it = stored.constFind(id);
        if (it == stored.constEnd())
            continue;
        const QString refusal = periods.refusal(it->ref, CashEntryAction::Delete);
        if (!refusal.isEmpty()) {
            check.problem = refused(refusal, -1);
            return check;
        }
    }
    for (int i = 0; i < order.cash.size(); ++i) {
        const Blagajna &b = order.cash.at(i);
        if (b.id == -1) {
            const QString refusal = periods.refusal(refOf(b), CashEntryAction::Add);
            if (!refusal.isEmpty()) {
                check.problem = refused(refusal, i);
                return check;
            }
            continue;
        }
        const auto it = stored.constFind(b.id);
        if (it == stored.constEnd())
            continue; // deleted meanwhile: the writes name it
        // A change is refused when either the stored or the edited form falls in a closed period.
        // Moving an entry out of a closed day is refused just as moving one into it is.
        QString refusal = periods.refusal(it->ref, CashEntryAction::Change);
        if (refusal.isEmpty())
            refusal = periods.refusal(refOf(b), CashEntryAction::Change);
        if (refusal.isEmpty())
            continue;
        if (sameAsStored(b, order.label, *it)) {
            check.untouched.insert(b.id);
            continue;
        }
        check.problem = refused(refusal, i);
        return check;
    }
    return check;
}

} // namespace kalvor
