/*
 * Builds one employee's card from several reads in one transaction and turns it into rows for the
 * screen and the printout. GenerateEmployeeCard first reads the period's payments and advances,
 * then every order of the employee as driver and as loader, then the cash receipts of the orders
 * the employee drove. After committing, it adds the kilometre and receipt rows, sorts all rows,
 * sums each currency at cents into balances and converts the balances with today's rates.
 * EmployeeCardResult formats rows and balances as cells, and FillEmployeeCardPrintout reuses those
 * cells for the printed card.
 */
#include "staff/EmployeeCard.h"

#include "core/Amounts.h"
#include "core/Formats.h"
#include "core/db/Query.h"
#include "core/db/Transaction.h"
#include "print/ListPrintout.h"
#include "reference/ExchangeRates.h"

#include <QHash>
#include <QSet>

#include <algorithm>
#include <cmath>

namespace kalvor {

namespace {

// The orders of the employee with what their kilometre row needs: as a
// driver (SUV as stored) or as a loader (no SUV). GETKM2 gives the order's
// kilometres, the first settlement row its price per km.
QString ordersStatement(const QString &table, const QString &employeeColumn, const QString &suv)
{
    // arg with three strings fills %1 with the table, %2 with the employee column and %3 with the
    // SUV expression, so one text serves both the driver rows and the loader rows.
    return QStringLiteral("SELECT X.IDNALOG, %3 AS SUV, N.OZNAKA, N.DATUMOBRADE, "
                          "(SELECT KM FROM GETKM2(X.IDNALOG)) AS KM, "
                          "(SELECT FIRST 1 O.CIJENAKM FROM OBRACUN O WHERE O.IDNALOG=X.IDNALOG) AS CIJENAKM, "
                          "(SELECT FIRST 1 O.VALUTAKM FROM OBRACUN O WHERE O.IDNALOG=X.IDNALOG) AS VALUTAKM "
                          "FROM %1 X LEFT JOIN NALOZI N ON N.IDNALOG=X.IDNALOG WHERE X.%2=:E")
        .arg(table, employeeColumn, suv);
}

// Appended only when the period is set, which is exactly when bindPeriod binds :D1 and :D2; adding
// one without the other leaves a parameter unbound or unused.
const QString kDatePiece = QStringLiteral(" AND DATUM>=:D1 AND DATUM<=:D2");

// One order as read by ordersStatement; firstDriver comes from SUV being 0, and price and currency
// come from the order's first settlement row.
struct CardOrder
{
    int id = 0;
    bool firstDriver = false;
    QString label;
    QDate date;
    double km = 0;
    double price = 0;
    QString currency;
};

void bindPeriod(db::Query &q, const DayPeriod &period)
{
    if (period.isSet())
        q.bind(QStringLiteral("D1"), period.from).bind(QStringLiteral("D2"), period.to);
}

// Summing whole cents keeps totals exact: 0.10 + 0.20 as doubles is not exactly 0.30, but 10 + 20
// cents is 30.
qint64 cents(double amount)
{
    return std::llround(RoundedToCents(amount) * 100.0);
}

QString amountCell(double amount)
{
    return FormatAmount(amount);
}

} // namespace

const QStringList &EmployeeCardResult::rowTitles()
{
    static const QStringList titles{QStringLiteral("R.br."),   QStringLiteral("Opis"),   QStringLiteral("Datum"),
                                    QStringLiteral("Isplata"), QStringLiteral("Uplata"), QStringLiteral("Valuta")};
    return titles;
}

const QStringList &EmployeeCardResult::balanceTitles()
{
    static const QStringList titles{QStringLiteral("Stanje"), QStringLiteral("Isplata"), QStringLiteral("Uplata"),
                                    QStringLiteral("Valuta")};
    return titles;
}

// The "R.br." cell is the 1-based position in the sorted rows, not a stored number.
QStringList EmployeeCardResult::rowCells(int row) const
{
    const CardRow &r = rows.at(row);
    return {QString::number(row + 1), r.opis, formatShortDate(r.datum), amountCell(r.isplata), amountCell(r.uplata),
            r.valuta};
}

QStringList EmployeeCardResult::balanceCells(int balance) const
{
    const CardBalance &b = balances.at(balance);
    return {amountCell(b.stanje()), amountCell(b.isplata), amountCell(b.uplata), b.valuta};
}

QString EmployeeCardResult::totalText() const
{
    return FormatAmount(total) + QLatin1Char(' ') + accountingCurrency;
}

EmployeeCardResult GenerateEmployeeCard(db::Transaction &transaction, int employeeId, const DayPeriod &period,
                                        const QString &accountingCurrency, const QDate &today)
{
    EmployeeCardResult card;
    card.accountingCurrency = accountingCurrency;
    // The guard starts the transaction when it is not active; the commit below covers every read
    // before the rows are built in memory.
    db::TransactionGuard guard(transaction);
    {
        // Payments outside the cash register of the period.
        db::Query q(transaction, QStringLiteral("SELECT OPIS, DATUM, IZNOS, TIP, VALUTA FROM ADPROMET WHERE IDRADNIK=:E")
                                     + (period.isSet() ? kDatePiece : QString()));
        q.bind(QStringLiteral("E"), employeeId);
        bindPeriod(q, period);
        q.open();
        while (q.next()) {
            // Kind 4 fills "Isplata" and kind 5 fills "Uplata"; a row of any other kind is still
            // listed, with both amounts 0.
            const int kind = q.value(3).toInt();
            const double amount = RoundedToCents(q.value(2).toDouble());
            card.rows.append({q.value(0).toString(), q.value(1).toDate(), kind == 4 ? amount : 0.0,
                              kind == 5 ? amount : 0.0, q.value(4).toString()});
        }
    }
    {
        // Advances of the period.
        db::Query q(transaction,
                    QStringLiteral("SELECT A.DATUM, A.IZNOS, A.VALUTA, (SELECT OZNAKA FROM NALOZI WHERE "
                                   "IDNALOG=A.IDNALOG) AS OZNAKA FROM AKONTACIJA A WHERE A.IDDJELATNIK=:E")
                        + (period.isSet() ? QStringLiteral(" AND A.DATUM>=:D1 AND A.DATUM<=:D2") : QString()));
        q.bind(QStringLiteral("E"), employeeId);
        bindPeriod(q, period);
        q.open();
        // An advance without an order gets an empty label after "N:", because the null OZNAKA
        // becomes an empty string.
        while (q.next())
            card.rows.append({QStringLiteral("N:") + q.value(3).toString() + QStringLiteral(" Akontacija"),
                              q.value(0).toDate(), RoundedToCents(q.value(1).toDouble()), 0.0, q.value(2).toString()});
    }

    // Every order of the employee, whatever its date: the driver rows first,
    // then the loader rows; the first row of an order decides the role.
    QVector<CardOrder> orders;
    // Shared by both reads, so an order on which the employee is both driver and loader counts
    // once, as a driver, because the driver rows are read first.
    QSet<int> seen;
    const auto readOrders = [&](const QString &sql) {
        db::Query q(transaction, sql);
        q.bind(QStringLiteral("E"), employeeId);
        q.open();
        while (q.next()) {
            const int id = q.value(0).toInt();
            if (seen.contains(id))
                continue;
            seen.insert(id);
            // A SUV of 0 marks the order's first driver; a null value also converts to 0, which
            // the loop below corrects for loader rows.
            orders.append({id, q.value(1).toInt() == 0,
                           q.value(2).toString(), q.value(3).toDate(), q.value(4).toDouble(), q.value(5).toDouble(),
                           q.value(6).toString()});
        }
    };
    readOrders(ordersStatement(QStringLiteral("VOZACI"), QStringLiteral("VOZACID"), QStringLiteral("X.SUV")));
    // Everything appended after this index came from the loader rows.
    const int drivenOrders = int(orders.size());
    readOrders(ordersStatement(QStringLiteral("UTOVARIVACI"), QStringLiteral("DJELATNIKID"),
                               QStringLiteral("CAST(NULL AS SMALLINT)")));
    // Loader rows carry a NULL SUV, which reads as 0; resetting the flag keeps cash receipts off a
    // loader's card.
    for (int i = drivenOrders; i < orders.size(); ++i)
        orders[i].firstDriver = false;

    // The cash receipts of the orders the employee drove, per currency.
    QHash<int, QVector<QPair<QString, double>>> receipts;
    {
        // Cash receipts (NACIN 0), summed per order and currency, only for orders that have a
        // driver row of this employee.
        db::Query q(transaction,
                    QStringLiteral("SELECT R.IDNALOG, SUM(R.IZNOS), R.VALUTA FROM (SELECT DISTINCT IDNALOG FROM VOZACI "
                                   "WHERE VOZACID=:E) X JOIN RACUNI R ON R.IDNALOG=X.IDNALOG WHERE R.NACIN=0 "
                                   "GROUP BY R.IDNALOG, R.VALUTA"));
        q.bind(QStringLiteral("E"), employeeId);
        q.open();
        while (q.next())
            receipts[q.value(0).toInt()].append({q.value(2).toString(), q.value(1).toDouble()});
    }
    guard.commit();

    for (const CardOrder &order : std::as_const(orders)) {
        const QString prefix = QStringLiteral("N:") + order.label;
        // For example, 250 km at 0.50 per km gives 125.00 under "Uplata" in the order's km
        // currency; a missing km figure or price reads as 0, and the row is then skipped.
        const double pay = order.km * order.price;
        if (pay != 0)
            card.rows.append({prefix + QStringLiteral(" Kilometri (") + FormatAmountZero(order.km) + QLatin1Char(')'),
                              order.date, 0.0, RoundedToCents(pay), order.currency});
        // Only the first driver gets the receipt rows, so a shared order's receipts appear on one
        // card.
        if (order.firstDriver) {
            for (const auto &[currency, sum] : receipts.value(order.id))
                card.rows.append({prefix + QStringLiteral(" Gotovinski računi"), order.date, 0.0,
                                  RoundedToCents(sum), currency});
        }
    }

    // Being stable, the sort leaves rows that tie on date, description and currency in the order
    // they were added: payments, advances, then order rows.
    std::stable_sort(card.rows.begin(), card.rows.end(), [](const CardRow &a, const CardRow &b) {
        if (a.datum != b.datum)
            return a.datum < b.datum;
        if (const int c = QString::compare(a.opis, b.opis, Qt::CaseSensitive); c != 0)
            return c < 0;
        return QString::compare(a.valuta, b.valuta, Qt::CaseSensitive) < 0;
    });

    // Balances per currency, summed at cents as the rows show them.
    QHash<QString, int> balanceOf;
    // Integer cent sums for "Isplata" and "Uplata", kept at the same index as the balance in
    // card.balances.
    QVector<QPair<qint64, qint64>> sums;
    for (const CardRow &row : std::as_const(card.rows)) {
        // -1 marks a currency not yet seen; new balances are appended, so they follow each
        // currency's first row in the sorted list.
        int b = balanceOf.value(row.valuta, -1);
        if (b < 0) {
            b = int(card.balances.size());
            balanceOf.insert(row.valuta, b);
            card.balances.append({row.valuta});
            sums.append({0, 0});
        }
        sums[b].first += cents(row.isplata);
        sums[b].second += cents(row.uplata);
    }
    for (int b = 0; b < card.balances.size(); ++b) {
        card.balances[b].isplata = double(sums.at(b).first) / 100.0;
        card.balances[b].uplata = double(sums.at(b).second) / 100.0;
    }

    // The total at today's rates.
    for (const CardBalance &b : std::as_const(card.balances)) {
        // The accounting currency's balance is added unconverted; every other currency is
        // multiplied by its rate on `today`.
        if (b.valuta == accountingCurrency) {
            card.total += b.stanje();
            continue;
        }
        const std::optional<double> rate = ExchangeRates::rateAt(transaction, b.valuta, today);
        if (rate)
            card.total += b.stanje() * *rate;
        else if (cents(b.stanje()) != 0)
            card.withoutRate.append(b.valuta);
    }
    return card;
}

void FillEmployeeCardPrintout(ListPrintout &printout, const EmployeeCardResult &card, const QString &employeeName,
                              const DayPeriod &period)
{
    printout.clearRows();
    const QStringList &titles = EmployeeCardResult::rowTitles();
    // One alignment and one width per title, in the same order as rowTitles; the two amount
    // columns differ from the rest.
    const int alignments[] = {1, 1, 1, -1, -1, 1};
    const int widths[] = {40, 300, 80, 90, 90, 50};
    for (int c = 0; c < titles.size(); ++c)
        printout.addColumn(titles.at(c), alignments[c], widths[c]);
    for (int r = 0; r < card.rows.size(); ++r)
        printout.addRow(card.rowCells(r));
    // The heading line reuses the card's columns: each balance line below has an empty "Opis"
    // cell, so "Stanje" falls under "Datum", followed by "Isplata", "Uplata" and "Valuta".
    printout.addRow({ListPrintout::kTotalMarker, QStringLiteral("UKUPNO"), QStringLiteral("Stanje"),
                     QStringLiteral("Isplate"), QStringLiteral("Uplate"), QStringLiteral("Valuta")});
    // Each currency's figures under the headings of the totals line.
    for (int b = 0; b < card.balances.size(); ++b)
        printout.addRow(QStringList{ListPrintout::kTotalMarker, QString()} + card.balanceCells(b));
    const QString dates = period.isSet() ? period.from.toString(QStringLiteral("dd.MM.yyyy")) + QStringLiteral(" - ")
                                               + period.to.toString(QStringLiteral("dd.MM.yyyy"))
                                         : QString();
    // Without a period, both the label and the dates are empty.
    printout.setHeader(QStringLiteral("Kartica vozača"), employeeName,
                       period.isSet() ? QStringLiteral("Evidencija od - do:") : QString(), dates, {}, {});
}

} // namespace kalvor
