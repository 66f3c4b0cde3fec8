#pragma once

#include <QDate>
#include <QString>
#include <QVector>
#include <optional>

namespace kalvor {

class TDataModule1;
namespace db {
class Transaction;
}

// One row of `TECAJ`: the rate `KURS` of the currency from its date on.
struct ExchangeRate
{
    QDate date;
    QString currency;
    double rate = 0;
};

// Dated exchange rates: the value of one unit of a currency in the accounting
// currency. A rate holds from its date until the next later date of the same
// currency; the lookups go through the stored procedure TECAJSVE.
class ExchangeRates
{
public:
    explicit ExchangeRates(TDataModule1 &dm) : m_data(dm) {}

    // The rates valid at `date` (a rate dated on that day counts), one per
    // currency that has one, through the read transaction.
    QVector<ExchangeRate> ratesAt(const QDate &date) const;
    // The rate of one currency valid at `date`; none when the currency has
    // no rate up to that day.
    std::optional<double> rateAt(const QString &currency, const QDate &date) const;

    // The same lookups in a transaction of the caller's (started when it is
    // not active), for a unit of work that reads the rates it writes with.
    static QVector<ExchangeRate> ratesAt(db::Transaction &t, const QDate &date);
    static std::optional<double> rateAt(db::Transaction &t, const QString &currency, const QDate &date);

    // The rate history of one currency, newest first.
    QVector<ExchangeRate> history(const QString &currency) const;

    enum class AddResult { Added, Refused, NotPositive, UnknownCurrency };
    // Adds a rate dated `date`. A rate of 0 or below is refused, and so is a
    // currency that is not stored (a rate under a code no currency has would
    // be found by no one); Refused when the database refuses the row.
    AddResult add(const QDate &date, const QString &currency, double rate);
    // The message for a refused rate; empty for Added and for a refusal by
    // the database, which the screen passes over in silence.
    static QString refusalMessage(AddResult result);
    // Deletes every row equal in date, currency and rate; false when refused.
    bool remove(const QDate &date, const QString &currency, double rate);

private:
    TDataModule1 &m_data;
};

} // namespace kalvor
