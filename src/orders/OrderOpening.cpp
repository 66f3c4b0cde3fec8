/*
 * Helpers used when a travel order is opened: they load the driver and employee lists, match the
 * order's country to its spelling in the country list, fill a default allowance rate and compute
 * the settlement. They also turn that settlement into tab-separated report lines. Each database
 * read runs under a TransactionGuard that is committed after the query is closed.
 */
#include "orders/OrderOpening.h"

#include "core/ListUtil.h"
#include "core/Amounts.h"
#include "core/Settings.h"
#include "core/db/Query.h"
#include "core/db/Transaction.h"
#include "orders/OrderAllowances.h"

#include <cmath>

namespace kalvor {

namespace {

// Runs the given SQL and keeps IDDJ and IMEPREZIME of each row, in the order of the query. The
// statement must return both columns.
QVector<EmployeeEntry> employees(db::Transaction &read, const QString &sql)
{
    QVector<EmployeeEntry> list;
    db::TransactionGuard guard(read);
    db::Query q(read, sql);
    q.open();
    while (q.next())
        list.append({q.value(QStringLiteral("IDDJ")).toInt(), q.value(QStringLiteral("IMEPREZIME")).toString()});
    q.close();
    guard.commit();
    return list;
}

} // namespace

OrderEmployeeLists LoadEmployeeLists(db::Transaction &read, bool activeOnly)
{
    OrderEmployeeLists lists;
    // Drivers are rows with VOZAC=1. With activeOnly, a row counts as active when AKTIVNOALL is
    // NULL or 1, so rows without the flag are kept.
    lists.drivers = employees(read, QStringLiteral("SELECT * FROM DJELATNICI WHERE VOZAC=1 ")
                                        + (activeOnly ? QStringLiteral(" AND ((AKTIVNOALL IS NULL) OR (AKTIVNOALL=1))")
                                                      : QString())
                                        + QStringLiteral("ORDER BY ") + CroatianOrder(QStringLiteral("IMEPREZIME"), 70));
    // The employee list has no VOZAC filter, so it holds the drivers as well.
    lists.employees = employees(read, QStringLiteral("SELECT * FROM DJELATNICI ")
                                          + (activeOnly ? QStringLiteral(" WHERE ((AKTIVNOALL IS NULL) OR (AKTIVNOALL=1))")
                                                        : QString())
                                          + QStringLiteral("ORDER BY ") + CroatianOrder(QStringLiteral("IMEPREZIME"), 70));
    return lists;
}

// Returns the spelling from DRZAVE of the first entry, in DRZAVA order, that equals the name
// regardless of case. If no entry matches, the name comes back unchanged. For example, if the
// table lists a country in mixed case, the same name typed in lower case is returned in the
// table's spelling.
QString CountryOfList(db::Transaction &write, const QString &name)
{
    db::TransactionGuard guard(write);
    db::Query q(write, QStringLiteral("SELECT DRZAVA FROM DRZAVE ORDER BY DRZAVA"));
    q.open();
    QString found = name;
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

// Changes the order in place. The country is matched first, so the reference allowance rate is
// looked up under the listed name. A default rate is filled only when allowanceAmount is blank.
// Only after that is the rate lookup built and the settlement computed.
SettlementResult SettleOnOpening(TravelOrder &order, db::Transaction &write, const Settings &settings)
{
    const QString accounting = settings.text(QStringLiteral("DefValuta"));
    order.country = CountryOfList(write, order.country);
    if (order.allowanceAmount.trimmed().isEmpty())
        DefaultAllowanceRate(order, ReferenceAllowanceRate(write, order.accountingDate, order.country), accounting);
    OrderRateLookup rates(write, order, accounting);
    return ComputeSettlement(order, rates, settings);
}

// Reports the settlement of the method the order has chosen. Four summary lines come first, then
// one tab-joined line for each employee of that method.
QStringList SettlementReportLines(const TravelOrder &order, const SettlementResult &settlement)
{
    const MethodSettlement &method = settlement.chosen(order.settlement.method);
    // The MultiCountry method counts its allowances separately, so its own count is reported.
    const double count =
        order.settlement.method == MultiCountry ? settlement.allowances.multiCount : settlement.allowances.count;
    QStringList lines{
        QStringLiteral("Način obračuna:\t") + QString::number(order.settlement.method),
        QStringLiteral("Pređeno km:\t") + FormatAmountZero(settlement.kilometres),
        QStringLiteral("Broj dnevnica:\t") + FormatAmountZero(count),
        QStringLiteral("Ukupno sati:\t") + FormatAmountZero(settlement.allowances.tripHours),
    };
    for (const EmployeeSettlement &e : method.employees) {
        const QStringList fields{e.employee.name,
                                 QStringLiteral("Akontacija"),
                                 FormatAmountZero(e.advances),
                                 QStringLiteral("Zarada"),
                                 FormatAmountZero(e.earning),
                                 QStringLiteral("Got.računi"),
                                 FormatAmountZero(e.cashReceipts),
                                 QStringLiteral("Dnevnice"),
                                 FormatAmountZero(e.allowance),
                                 e.balanceKind(),
                                 FormatAmountZero(std::fabs(e.balance()))};
        lines << fields.join(QLatin1Char('\t'));
    }
    return lines;
}

} // namespace kalvor
