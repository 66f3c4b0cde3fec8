/*
 * Benchmarks the cash ledger's balance functions and the cash register screen. The per-run days
 * and currencies are drawn once, and every row below uses them. For each function, the statements
 * it would run, in their plain form, are timed through the program's layer and then by isql-fb.
 * The function itself is then timed with the same values and held to 10 ms. The register's year
 * list and balance view are timed last.
 */
#include "suite/CashBenchmarks.h"

#include "cash/CashLedger.h"
#include "cash/CashRegister.h"
#include "core/db/Query.h"
#include "suite/BenchContext.h"

#include <functional>

namespace kalvor::bench {

namespace {

// The statements of the ledger's functions (cash/CashLedger.cpp), for isql-fb.
const QString kOpening = QStringLiteral("SELECT FIRST 1 IZNOS,GODINA FROM BLPOCSTANJE WHERE GODINA%1:GOD AND VALUTA=:VL "
                                        "ORDER BY GODINA DESC");
// %1 takes kIn or kOut, and each set of types is summed in a statement of its own. %2 takes the
// date condition.
const QString kSum = QStringLiteral("SELECT SUM(IZNOS) FROM BLPROMET  WHERE TIP IN %1%2 AND VALUTA=:VL");
const QString kIn = QStringLiteral("(0,4)");
const QString kOut = QStringLiteral("(1,2,3,5)");

// Example: the comparison "<=" gives "GODINA<=:GOD", the latest opening no later than the year.
IsqlStatement opening(const QString &comparison, int year, const QString &currency)
{
    return {kOpening.arg(comparison), {{QStringLiteral("GOD"), year}, {QStringLiteral("VL"), currency}}};
}

IsqlUnit movement(const QString &range, QVariantMap params, const QString &currency)
{
    params.insert(QStringLiteral("VL"), currency);
    // A unit is two statements with the same values: the sum over kIn types and the sum over kOut
    // types.
    return {{kSum.arg(kIn, range), params}, {kSum.arg(kOut, range), params}};
}

// Runs the opening query outside any timing to learn which year it finds (0 when none). The caller
// uses that year to build the year range of the sums as the function would.
int openingYear(BenchContext &c, const QString &comparison, int year, const QString &currency)
{
    db::TransactionGuard guard(c.write());
    db::Query q(c.write(), kOpening.arg(comparison));
    q.bind(QStringLiteral("GOD"), year).bind(QStringLiteral("VL"), currency);
    q.open();
    const int found = q.next() ? q.value(1).toInt() : 0;
    q.close();
    guard.commit();
    return found;
}

// The statements as written of one function's calls through our layer,
// each call's in a transaction of its own as the function runs them, beside
// isql-fb; then the function itself (its faster statements) with the same
// values, held to its goal. Returns nothing; the rows go to the table.
void statementsThenFunction(BenchContext &c, const QString &name, const QVector<IsqlUnit> &units,
                            const std::function<double(int)> &function)
{
    // One run per unit, so the runs count equals the number of units. Each run's statements share
    // one transaction, as in the function's call.
    BenchRow written = c.measure(name + QStringLiteral(": its statements as written"), int(units.size()), [&](int r) {
        db::TransactionGuard guard(c.write());
        for (const IsqlStatement &st : units.at(r)) {
            db::Query q(c.write(), st.sql);
            for (auto it = st.params.cbegin(); it != st.params.cend(); ++it)
                q.bind(it.key(), it.value());
            // Each statement's scalar is kept, so the read cannot be optimised away.
            keep(q.scalar().toDouble());
        }
        guard.commit();
    });
    written.goal = QStringLiteral("≤ 1.25 × isql-fb");
    written.goalRatio = 1.25;
    // The statements' times are kept to sit beside the function's own times in its row as the
    // "statement as written" figure.
    const Sample statementTimes = written.ours;
    c.addTimed(written, units);
    // The function runs after addTimed() has reopened the connection, on the same values indexed
    // by run.
    BenchRow ours = c.measure(name, int(units.size()), [&](int r) { keep(function(r)); });
    ours.statement = statementTimes;
    ours.goal = QStringLiteral("< 10 ms");
    ours.goalMs = 10;
    c.add(ours);
}

} // namespace

void benchCashBalances(BenchContext &c)
{
    const int runs = c.options().runs;
    // Example: a first day of 1 January and a last day of 31 January give a span of 30. pick(31)
    // then yields offsets 0 to 30, so the last day can be drawn.
    const qint64 span = c.firstDay().daysTo(c.lastDay());
    QVector<QDate> days;
    QStringList currencies;
    for (int r = 0; r < runs; ++r) {
        days << c.firstDay().addDays(c.pick(int(span) + 1));
        // Each run takes the accounting currency or EUR with even odds.
        currencies << (c.pick(2) == 0 ? c.accountingCurrency() : QStringLiteral("EUR"));
    }
    const QString yearToDay = QStringLiteral(" AND EXTRACT(YEAR FROM DATUM)=:GOD AND DATUM<=:DT");

    QVector<IsqlUnit> units;
    for (int r = 0; r < runs; ++r) {
        IsqlUnit u{opening(QStringLiteral("="), days.at(r).year(), currencies.at(r))};
        u += movement(yearToDay, {{QStringLiteral("GOD"), days.at(r).year()}, {QStringLiteral("DT"), days.at(r)}},
                      currencies.at(r));
        units << u;
    }
    statementsThenFunction(c, QStringLiteral("BalanceAtEndOfDay"), units,
                           [&](int r) { return BalanceAtEndOfDay(c.write(), currencies.at(r), days.at(r)); });

    units.clear();
    for (int r = 0; r < runs; ++r)
        units << movement(yearToDay, {{QStringLiteral("GOD"), days.at(r).year()}, {QStringLiteral("DT"), days.at(r)}},
                          currencies.at(r));
    statementsThenFunction(c, QStringLiteral("YearMovementToDay"), units,
                           [&](int r) { return YearMovementToDay(c.write(), currencies.at(r), days.at(r)); });

    units.clear();
    for (int r = 0; r < runs; ++r) {
        const int y = days.at(r).year();
        // For each run, the year the sums start from is the opening year found. The same year uses
        // "=", and an earlier year uses ">=". Example: opening 2019 for a day in 2021 sums every
        // year from 2019 on, up to before that day.
        const int from = openingYear(c, QStringLiteral("<="), y, currencies.at(r));
        IsqlUnit u{opening(QStringLiteral("<="), y, currencies.at(r))};
        u += movement(QStringLiteral(" AND EXTRACT(YEAR FROM DATUM)") + (from == y ? QStringLiteral("=") : QStringLiteral(">="))
                          + QStringLiteral(":GOD AND DATUM<:D"),
                      {{QStringLiteral("GOD"), from}, {QStringLiteral("D"), days.at(r)}}, currencies.at(r));
        units << u;
    }
    statementsThenFunction(c, QStringLiteral("BalanceBeforeDay"), units,
                           [&](int r) { return BalanceBeforeDay(c.write(), currencies.at(r), days.at(r)); });

    units.clear();
    for (int r = 0; r < runs; ++r) {
        const int y = days.at(r).year();
        // Only an opening strictly before the year counts here. The unit sums from that opening's
        // year to before the year, and also every year before the year.
        const int from = openingYear(c, QStringLiteral("<"), y, currencies.at(r));
        IsqlUnit u{opening(QStringLiteral("<"), y, currencies.at(r))};
        u += movement(QStringLiteral(" AND EXTRACT(YEAR FROM DATUM)<:GOD AND EXTRACT(YEAR FROM DATUM)>=:OGOD"),
                      {{QStringLiteral("GOD"), y}, {QStringLiteral("OGOD"), from}}, currencies.at(r));
        u += movement(QStringLiteral(" AND EXTRACT(YEAR FROM DATUM)<:GOD"), {{QStringLiteral("GOD"), y}},
                      currencies.at(r));
        units << u;
    }
    statementsThenFunction(c, QStringLiteral("StartOfYearBalance"), units, [&](int r) {
        const StartOfYear s = StartOfYearBalance(c.write(), days.at(r).year(), currencies.at(r));
        // The function's two parts are added into one number, so that a single figure is kept.
        return s.fromLastOpening + s.allEarlierYears;
    });

    // The cash register screen: the list of a whole year of one currency
    // with its totals, and the balance view.
    CashRegister cash(c.read(), c.write());
    BenchRow list = c.measure(QStringLiteral("Blagajna: popis stavki godine jedne valute"), runs, [&](int r) {
        // The whole calendar year of the drawn day is listed, in the run's currency.
        const int y = days.at(r).year();
        const QVector<CashEntry> entries =
            cash.list({QDate(y, 1, 1), QDate(y, 12, 31), currencies.at(r), ConditionAll});
        keep(CashRegister::totals(entries).incoming);
        // The read transaction is committed inside the timed work, so its cost is part of each
        // run.
        c.read().commit();
    });
    list.goal = QStringLiteral("< 100 ms");
    list.goalMs = 100;
    c.add(list);
    BenchRow view = c.measure(QStringLiteral("Blagajna: stanje na dan"), runs,
                              [&](int r) { keep(cash.balanceText(currencies.at(r), days.at(r)).size()); });
    view.goal = QStringLiteral("< 10 ms");
    view.goalMs = 10;
    c.add(view);
}

} // namespace kalvor::bench
