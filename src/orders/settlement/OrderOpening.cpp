/*
 * Prepares a loaded order before it is shown. It replaces the country with the list's spelling,
 * fills an empty allowance rate, then computes the settlement with rates in the DefValuta
 * currency.
 */
#include "orders/settlement/OrderOpening.h"

#include "core/Amounts.h"
#include "core/Settings.h"
#include "core/db/Query.h"
#include "core/db/Transaction.h"
#include "orders/settlement/OrderAllowances.h"

namespace kalvor {

QString CountryOfList(db::Transaction &write, const QString &name)
{
    db::TransactionGuard guard(write);
    db::Query q(write, QStringLiteral("SELECT DRZAVA FROM DRZAVE ORDER BY DRZAVA"));
    q.open();
    QString found = name;
    // The whole list is scanned and the first case-insensitive match wins; without a match the
    // stored name is kept.
    while (q.next()) {
        const QString listed = q.value(0).toString();
        if (listed.compare(name, Qt::CaseInsensitive) == 0) {
            found = listed;
            break;
        }
    }
    q.close();
    guard.commit();
    return found;
}

SettlementResult SettleOnOpening(TravelOrder &order, db::Transaction &write, const Settings &settings)
{
    const QString accounting = settings.text(QStringLiteral("DefValuta"));
    order.country = CountryOfList(write, order.country);
    // Tested here so the reference rate is queried only for an empty amount. The country it uses
    // is the one normalised just above, so the order of these steps matters.
    if (order.allowanceAmount.trimmed().isEmpty())
        DefaultAllowanceRate(order, ReferenceAllowanceRate(write, order.accountingDate, order.country), accounting);
    OrderRateLookup rates(write, order, accounting);
    return ComputeSettlement(order, rates, settings);
}

} // namespace kalvor
