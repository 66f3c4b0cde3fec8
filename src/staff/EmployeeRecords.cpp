/*
 * Reads an employee's orders and advances for an optional day period and turns the orders into a
 * list printout. Each query function builds SQL whose date piece and :D1/:D2 binds appear only
 * when the period is set. It runs that SQL inside a TransactionGuard on the given transaction,
 * ends the query and then commits. EmployeeOrdersKm and FillEmployeeOrdersPrintout work on the
 * rows that EmployeeOrders returns.
 */
#include "staff/EmployeeRecords.h"

#include "core/Amounts.h"
#include "core/Formats.h"
#include "core/db/Query.h"
#include "print/ListPrintout.h"
#include "core/db/Transaction.h"

namespace kalvor {

namespace {

// The orders on which the employee is named in `table`, with the date piece.
QString ordersPart(const QString &table, const QString &column, const DayPeriod &period)
{
    // The sub-select takes each order's kilometres from GETKM2; DISTINCT keeps an order that the
    // same table names several times to one row.
    return QStringLiteral("SELECT DISTINCT NALOZI.IDNALOG, NALOZI.OZNAKA, NALOZI.DATUM, NALOZI.RELACIJA, "
                          "(SELECT KM FROM GETKM2(NALOZI.IDNALOG)) AS UK FROM NALOZI,%1 WHERE "
                          "((NALOZI.IDNALOG=%1.IDNALOG) AND (%1.%2=:VID))")
               .arg(table, column)
        + (period.isSet() ? QStringLiteral(" AND NALOZI.DATUM>=:D1 AND NALOZI.DATUM<=:D2") : QString());
}

void bind(db::Query &q, int employeeId, const DayPeriod &period)
{
    q.bind(QStringLiteral("VID"), employeeId);
    // D1 and D2 are bound only when the SQL carries the date piece, keeping the placeholders and
    // the binds in step.
    if (period.isSet())
        q.bind(QStringLiteral("D1"), period.from).bind(QStringLiteral("D2"), period.to);
}

QString advanceDatePiece(const DayPeriod &period)
{
    return period.isSet() ? QStringLiteral(" AND AKONTACIJA.DATUM>=:D1 AND AKONTACIJA.DATUM<=:D2") : QString();
}

} // namespace

QVector<EmployeeOrderRow> EmployeeOrders(db::Transaction &read, int employeeId, const DayPeriod &period)
{
    QVector<EmployeeOrderRow> rows;
    db::TransactionGuard guard(read);
    {
        // Both halves use the same :VID, :D1 and :D2, so one bind covers them. UNION drops an
        // order that appears identically in both, and ORDER BY 3 sorts by NALOZI.DATUM.
        db::Query q(read, ordersPart(QStringLiteral("VOZACI"), QStringLiteral("VOZACID"), period)
                              + QStringLiteral(" UNION ")
                              + ordersPart(QStringLiteral("UTOVARIVACI"), QStringLiteral("DJELATNIKID"), period)
                              + QStringLiteral(" ORDER BY 3 DESC"));
        bind(q, employeeId, period);
        q.open();
        while (q.next()) {
            EmployeeOrderRow row{q.value(0).toInt(), q.value(1).toString(), q.value(2).toDate(),
                                 q.value(3).toString(), std::nullopt};
            // A NULL kilometre column leaves km empty rather than 0.
            if (!q.isNull(4))
                row.km = q.value(4).toDouble();
            rows.append(row);
        }
    }
    // The inner block ends the query before the guard commits.
    guard.commit();
    return rows;
}

double EmployeeOrdersKm(const QVector<EmployeeOrderRow> &rows)
{
    // Whole cents are summed, so no drift builds up over many rows: 10.25 and 3.5 km add as 1025 +
    // 350 = 1375 cents, returned as 13.75. Empty kilometres count as 0.
    qint64 cents = 0;
    for (const EmployeeOrderRow &row : rows)
        cents += qRound64(row.km.value_or(0) * 100.0);
    return double(cents) / 100.0;
}

void FillEmployeeOrdersPrintout(ListPrintout &printout, const QVector<EmployeeOrderRow> &rows,
                                const QString &employeeName, const DayPeriod &period)
{
    // Clearing first lets a printout be refilled without keeping earlier rows.
    printout.clearRows();
    printout.addColumn(QStringLiteral("Datum naloga"), 1, 90);
    printout.addColumn(QStringLiteral("Relacija"), 1, 330);
    printout.addColumn(QStringLiteral("Pređeno (km)"), -1, 90);
    printout.addColumn(QStringLiteral("Nalog"), 1, 90);
    for (const EmployeeOrderRow &row : rows)
        printout.addRow({formatShortDate(row.datum), row.relacija, FormatAmount(row.km.value_or(0)), row.oznaka});
    const QString periodLine = period.isSet() ? QStringLiteral("Razdoblje od ") + formatShortDate(period.from)
                                                    + QStringLiteral(" do ") + formatShortDate(period.to)
                                              : QStringLiteral("- pregled svih naloga -");
    printout.setHeader(QStringLiteral("Evidencija naloga/putovanja za djelatnika"), periodLine,
                       QStringLiteral("Djelatnik:"), employeeName, QStringLiteral("Ukupno naloga:"),
                       QString::number(rows.size()));
    printout.setOrientation(Orientation::Portrait);
}

QVector<EmployeeAdvanceRow> EmployeeAdvances(db::Transaction &read, int employeeId, const DayPeriod &period)
{
    QVector<EmployeeAdvanceRow> rows;
    db::TransactionGuard guard(read);
    {
        // IDDJELATNIK picks the employee's advances; the period filters on the advance's own date,
        // not on the order's date.
        db::Query q(read, QStringLiteral("SELECT AKONTACIJA.IDNALOG, NALOZI.OZNAKA, NALOZI.DATUM AS NDATUM, "
                                         "AKONTACIJA.DATUM, AKONTACIJA.IZNOS, AKONTACIJA.VALUTA FROM AKONTACIJA,NALOZI "
                                         "WHERE NALOZI.IDNALOG=AKONTACIJA.IDNALOG AND IDDJELATNIK=:VID")
                              + advanceDatePiece(period) + QStringLiteral(" ORDER BY AKONTACIJA.DATUM DESC"));
        bind(q, employeeId, period);
        q.open();
        while (q.next())
            rows.append({q.value(0).toInt(), q.value(1).toString(), q.value(2).toDate(), q.value(3).toDate(),
                         q.value(4).toDouble(), q.value(5).toString()});
    }
    guard.commit();
    return rows;
}

QVector<QPair<QString, double>> EmployeeAdvanceTotals(db::Transaction &read, int employeeId, const DayPeriod &period)
{
    QVector<QPair<QString, double>> totals;
    db::TransactionGuard guard(read);
    {
        db::Query q(read, QStringLiteral("SELECT SUM(AKONTACIJA.IZNOS) AS UK1,AKONTACIJA.VALUTA FROM AKONTACIJA,NALOZI "
                                         "WHERE NALOZI.IDNALOG=AKONTACIJA.IDNALOG AND IDDJELATNIK=:VID")
                              + advanceDatePiece(period) + QStringLiteral(" GROUP BY AKONTACIJA.VALUTA"));
        bind(q, employeeId, period);
        q.open();
        // The pair is (currency, sum), the reverse of the select's column order.
        while (q.next())
            totals.append({q.value(1).toString(), q.value(0).toDouble()});
    }
    guard.commit();
    return totals;
}

} // namespace kalvor
