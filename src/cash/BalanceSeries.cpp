/*
 * Produces the end-of-day balance of one currency for every day of a range, cut off ten years
 * after the start. Each calendar-year segment of the range takes its first day's balance from
 * BalanceAtEndOfDay. It then adds the net movements of the later days, read in one grouped query
 * per segment. Each query runs under its own guard and is committed.
 */
#include "cash/BalanceSeries.h"

#include "cash/CashLedger.h"
#include "core/db/DbError.h"
#include "core/db/Query.h"
#include "core/db/Transaction.h"

#include <QHash>

namespace kalvor {

QVector<DayBalance> BalancePerDay(db::Transaction &write, const QString &currency, const QDate &from, const QDate &to)
{
    QVector<DayBalance> days;
    // An invalid or reversed range gives an empty series.
    if (!from.isValid() || !to.isValid() || to < from)
        return days;
    const QDate last = qMin(to, from.addYears(10));
    // Each year of the range starts from the balance function at its first
    // day; the days after it add their own movements.
    for (QDate start = from; start <= last; start = QDate(start.year() + 1, 1, 1)) {
        // Segments end at 31 December or at the last day; 2023-11-15 to 2024-02-10 gives
        // 2023-11-15..2023-12-31, then 2024-01-01..2024-02-10.
        const QDate end = qMin(last, QDate(start.year(), 12, 31));
        double balance = BalanceAtEndOfDay(write, currency, start);
        days.append({start, balance});
        // A one-day segment is complete with its opening balance and needs no query.
        if (end == start)
            continue;
        QHash<QDate, double> net;
        {
            db::TransactionGuard guard(write);
            // DATUM > start leaves out the start day, whose movements are already in
            // BalanceAtEndOfDay. TIP 0 and 4 count as money in and TIP 1, 2, 3 and 5 as money out;
            // each day's net is in minus out.
            db::Query q(write, QStringLiteral("SELECT DATUM, SUM(CASE WHEN TIP IN (0,4) THEN IZNOS ELSE 0 END), "
                                              "SUM(CASE WHEN TIP IN (1,2,3,5) THEN IZNOS ELSE 0 END) FROM BLPROMET "
                                              "WHERE VALUTA=:VL AND DATUM>:OD AND DATUM<=:DO GROUP BY DATUM"));
            q.bind(QStringLiteral("VL"), currency);
            q.bind(QStringLiteral("OD"), start);
            q.bind(QStringLiteral("DO"), end);
            for (const QVariantList &r : q.fetchAll())
                net.insert(r.at(0).toDate(), r.at(1).toDouble() - r.at(2).toDouble());
            guard.commit();
        }
        // A day with no movements gets 0 from net.value, so the previous balance carries over
        // unchanged.
        for (QDate d = start.addDays(1); d <= end; d = d.addDays(1)) {
            balance += net.value(d);
            days.append({d, balance});
        }
    }
    return days;
}

} // namespace kalvor
