#pragma once

#include "reference/BankRateList.h"

#include <QString>
#include <QVector>
#include <optional>

namespace kalvor {

namespace db {
class Transaction;
}

// Fills `TECAJ` from the central bank's list against the euro, in two steps.
// plan() reads the database only: it turns each listed rate of a currency in
// `VALUTE` into the value of one unit in the accounting currency, rounded to
// seven decimals, and notes the rate already stored for that currency and
// day; it lists as skipped the currencies that are not kept, the accounting
// currency itself, and a day without a euro rate in the accounting currency.
// The caller decides which stored rates to replace; apply() then writes every
// rate in one transaction. A rate that is 0 after the rounding (a middle rate
// above 20 000 000) is skipped: what is stored is always above 0. A stored
// rate of 0 or below is no rate at all and is replaced without asking.
//
// One unit of a currency is 1 / middle euro; in euro accounting that is its
// rate. In another accounting currency A, one euro is worth the list's middle
// rate of A of that day (or the euro's stored rate at that day when the list
// has none), and that is also the rate written for the euro when it is kept.
class BankRateImport
{
public:
    struct Planned
    {
        BankRate source;
        double rate = 0;              // one unit in the accounting currency
        std::optional<double> stored; // the rate stored for that currency and day
        bool replace = false;         // set by the caller: replace a stored rate

        // A usable stored rate that differs: replaced only when the caller says so.
        bool conflicts() const { return stored && *stored > 0 && *stored != rate; }
    };
    struct Skipped
    {
        BankRate source;
        QString reason;
    };
    struct Plan
    {
        QString accounting;
        QVector<Planned> rates;
        QVector<Skipped> skipped;
        QString error; // nothing can be imported (no accounting currency)
    };
    struct Result
    {
        int written = 0;
        int replaced = 0;
        QVector<Skipped> skipped; // the plan's and the stored rates kept
        bool stopped = false;     // stopped by the user: nothing was written
    };

    BankRateImport(db::Transaction &read, db::Transaction &write) : m_read(read), m_write(write) {}

    // `accountingCurrency`: the setting `DefValuta`; empty for the first
    // currency of the list.
    Plan plan(const BankRateList &list, const QString &accountingCurrency) const;
    // Writes in one transaction; a database error rolls everything back and
    // is thrown with the database's own message. A stored rate met now that
    // the plan did not know is kept unless its rate is replaced. The rates
    // are counted in the stage "Uvoz tečajne liste…" of the current
    // progress; stopped there, everything is rolled back (Result::stopped).
    Result apply(const Plan &plan);

    // "Uvoz tečajne liste je prekinut, u bazi se ništa nije promijenilo."
    static QString stoppedMessage();

    // "Tečaj za USD od 02.01.2024. već postoji. Zamijeniti?"
    static QString replaceQuestion(const Planned &rate);
    // How many rates were written, replaced and skipped, and why each skipped
    // rate was.
    static QString summary(const Result &result, const QString &path);

private:
    db::Transaction &m_read;
    db::Transaction &m_write;
};

// A rate as `TECAJ` keeps it: seven decimals, half away from zero.
double RoundRate(double rate);

} // namespace kalvor
