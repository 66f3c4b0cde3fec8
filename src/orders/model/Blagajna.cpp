/*
 * Pairs advance returns with advance payments for the second kind, and sorts an order's cash
 * entries for listing with a stable sort.
 */
#include "orders/model/Blagajna.h"

#include <algorithm>

namespace kalvor {

int Blagajna::secondKind(int kind)
{
    switch (kind) {
    case AdvanceReturn:
        return AdvancePayment;
    case AdvancePayment:
        return AdvanceReturn;
    default:
        return kind;
    }
}

void SortCashEntries(QVector<Blagajna> &entries)
{
    std::stable_sort(entries.begin(), entries.end(), [](const Blagajna &a, const Blagajna &b) {
        // Only the calendar day is compared, so entries of one day at different times tie here and
        // keep their previous order.
        if (a.date.date() != b.date.date())
            return a.date.date() < b.date.date();
        if (a.kind != b.kind)
            return a.kind < b.kind;
        return a.currency.compare(b.currency, Qt::CaseInsensitive) < 0;
    });
}

} // namespace kalvor
