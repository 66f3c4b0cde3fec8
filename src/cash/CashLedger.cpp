#include "cash/CashLedger.h"

#include "core/db/DbError.h"
#include "core/db/PlannedQuery.h"
#include "core/db/Query.h"
#include "core/db/Transaction.h"

#include <QStringList>

#include <optional>

namespace kalvor {

const QVector<int> &IncomingCashKinds()
{
    static const QVector<int> kinds{CashAdvanceReturn, CashDeposit};
    return kinds;
}

const QVector<int> &OutgoingCashKinds()
{
    static const QVector<int> kinds{CashAdvancePayment, CashAllowancePayment, CashReceiptPayment, CashTransfer};
    return kinds;
}

bool IsIncomingCashKind(int kind)
{
    return IncomingCashKinds().contains(kind);
}

namespace {

// "(0,4)": the kinds as the IN list of a statement.
QString kindList(const QVector<int> &kinds)
{
    QStringList codes;
    for (int k : kinds)
        codes << QString::number(k);
    return QLatin1Char('(') + codes.join(QLatin1Char(',')) + QLatin1Char(')');
}

// One balance function as a unit of work of the write transaction: started
// when needed, committed after the last statement, rolled back when any
// statement (or the commit) fails.
template<typename Work>
auto inWriteTransaction(db::Transaction &write, Work work)
{
    write.ensureStarted();
    try {
        auto result = work();
        write.commit();
        return result;
    } catch (const db::DbError &) {
        try {
            write.rollback();
        } catch (const db::DbError &) {
            // The first failure is the one to report.
        }
        throw;
    }
}

struct Opening
{
    double amount = 0;
    int year = 0; // 0 when there is no opening balance
};

// The first opening balance row that the condition on `GODINA` and the
// currency select, latest year first.
Opening openingBalance(db::Transaction &t, const QString &yearCondition, int year, const QString &currency)
{
    db::Query q(t, QStringLiteral("SELECT FIRST 1 IZNOS,GODINA FROM BLPOCSTANJE WHERE GODINA") + yearCondition
                       + QStringLiteral(":GOD AND VALUTA=:VL ORDER BY GODINA DESC"));
    q.bind(QStringLiteral("GOD"), year);
    q.bind(QStringLiteral("VL"), currency);
    q.open();
    Opening opening;
    if (q.next()) {
        opening.amount = q.value(0).toDouble();
        opening.year = q.value(1).toInt();
    }
    q.close();
    return opening;
}

// A range of booking dates. The ranges by year of the ledger are written as
// ranges of days: "EXTRACT(YEAR FROM DATUM)=Y AND DATUM<=D" holds for the
// same entries as "DATUM>=1.1.Y AND DATUM<=D", but only the second lets the
// index on VALUTA and DATUM (BLPROMET_FAST1) bound the entries on both sides.
// Entries without a date lie in no range.
struct Range
{
    std::optional<QDate> from;   // DATUM >= from
    std::optional<QDate> before; // DATUM < before
    std::optional<QDate> upTo;   // DATUM <= upTo
    bool empty = false;          // no date lies in the range

    // The years from `year` on ("EXTRACT(YEAR FROM DATUM)>=year").
    void fromYear(int year)
    {
        if (year > 9999)
            empty = true;
        else if (year > 1)
            from = QDate(year, 1, 1);
    }
    // The years before `year` ("EXTRACT(YEAR FROM DATUM)<year").
    void beforeYear(int year)
    {
        if (year <= 1)
            empty = true;
        else if (year <= 9999)
            before = QDate(year, 1, 1);
    }
};

struct Movement
{
    double in = 0, out = 0;
    double net() const { return in - out; }
};

// The incoming and the outgoing entries of one currency over a range, in one
// pass over the currency's entries of the range; with `splitFrom`, also those
// of them dated on or after that day.
QVector<Movement> movements(db::Transaction &t, const Range &range, const QString &currency,
                            const std::optional<QDate> &splitFrom = std::nullopt)
{
    QVector<Movement> result(splitFrom ? 2 : 1);
    if (range.empty)
        return result;
    const QString in = QStringLiteral("TIP IN ") + kindList(IncomingCashKinds());
    const QString out = QStringLiteral("TIP IN ") + kindList(OutgoingCashKinds());
    QString sql = QStringLiteral("SELECT SUM(CASE WHEN %1 THEN IZNOS END), SUM(CASE WHEN %2 THEN IZNOS END)").arg(in, out);
    if (splitFrom)
        sql += QStringLiteral(", SUM(CASE WHEN %1 AND DATUM>=:SPLIT THEN IZNOS END), "
                              "SUM(CASE WHEN %2 AND DATUM>=:SPLIT THEN IZNOS END)").arg(in, out);
    sql += QStringLiteral(" FROM BLPROMET WHERE VALUTA=:VL AND DATUM IS NOT NULL");
    if (range.from)
        sql += QStringLiteral(" AND DATUM>=:OD");
    if (range.before)
        sql += QStringLiteral(" AND DATUM<:PRIJE");
    if (range.upTo)
        sql += QStringLiteral(" AND DATUM<=:DO");
    QVariantMap values{{QStringLiteral("VL"), currency}};
    if (splitFrom)
        values.insert(QStringLiteral("SPLIT"), *splitFrom);
    if (range.from)
        values.insert(QStringLiteral("OD"), *range.from);
    if (range.before)
        values.insert(QStringLiteral("PRIJE"), *range.before);
    if (range.upTo)
        values.insert(QStringLiteral("DO"), *range.upTo);
    // Without statistics the engine would walk the entries of every currency
    // in the date range (BLPROMET_IDX1); the plan names the index on
    // currency and date.
    db::PlannedQuery planned(t, sql, QStringLiteral(" PLAN (BLPROMET INDEX (BLPROMET_FAST1))"));
    planned.open(values);
    db::Query &q = planned.query();
    if (q.next()) {
        for (qsizetype i = 0; i < result.size(); ++i) {
            result[i].in = q.value(int(2 * i)).toDouble(); // NULL reads as 0
            result[i].out = q.value(int(2 * i + 1)).toDouble();
        }
    }
    q.close();
    return result;
}

double net(db::Transaction &t, const Range &range, const QString &currency)
{
    return movements(t, range, currency).constFirst().net();
}

// The entries of the date's year up to and including the day.
double yearToDay(db::Transaction &t, const QString &currency, const QDate &date)
{
    Range range;
    range.fromYear(date.year());
    range.upTo = date;
    return net(t, range, currency);
}

} // namespace

double BalanceAtEndOfDay(db::Transaction &write, const QString &currency, const QDate &date)
{
    return inWriteTransaction(write, [&] {
        const Opening opening = openingBalance(write, QStringLiteral("="), date.year(), currency);
        return opening.amount + yearToDay(write, currency, date);
    });
}

double YearMovementToDay(db::Transaction &write, const QString &currency, const QDate &date)
{
    return inWriteTransaction(write, [&] { return yearToDay(write, currency, date); });
}

double BalanceBeforeDay(db::Transaction &write, const QString &currency, const QDate &date)
{
    return inWriteTransaction(write, [&] {
        const Opening opening = openingBalance(write, QStringLiteral("<="), date.year(), currency);
        // From the opening year on, up to the day before. (Within the date's
        // year only when the opening balance is that year's own: the days
        // before the date lie in its year or earlier, so that is the same
        // range.)
        Range range;
        range.fromYear(opening.year);
        range.before = date;
        return opening.amount + net(write, range, currency);
    });
}

StartOfYear StartOfYearBalance(db::Transaction &write, int year, const QString &currency)
{
    return inWriteTransaction(write, [&] {
        StartOfYear result;
        const Opening opening = openingBalance(write, QStringLiteral("<"), year, currency);
        // The years before the given one, and of them those from the opening
        // year on (all of them without an opening balance: year 0), in one
        // pass.
        Range earlier;
        earlier.beforeYear(year);
        Range fromOpening;
        fromOpening.fromYear(opening.year); // the opening year lies before the year
        const QVector<Movement> m = movements(write, earlier, currency, fromOpening.from);
        result.allEarlierYears = m.at(0).net();
        result.fromLastOpening = opening.amount + (fromOpening.from ? m.at(1) : m.at(0)).net();
        return result;
    });
}

} // namespace kalvor
