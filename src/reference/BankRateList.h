#pragma once

#include <QByteArray>
#include <QDate>
#include <QString>
#include <QVector>

namespace kalvor {

// One rate of the central bank's list: from its application date, one euro
// is `middle` units of the currency (the middle rate of the list).
struct BankRate
{
    int entry = 0; // its place in the list, from 1
    QDate date;
    QString currency;
    double middle = 0;
};

// The central bank's exchange rate list against the euro as the bank gives it
// for saving: a JSON array of objects, each with at least "datum_primjene"
// (YYYY-MM-DD), "valuta" (the three-letter code) and "srednji_tecaj" (a text
// with a decimal comma, "1,0545"; a JSON number is taken too), keys in any
// order, other keys ignored. One list may hold several days.
//
// The list is taken whole or not at all: the first thing wrong with it (an
// empty file, no JSON, a file cut short, anything but an array, an entry
// without its currency, rate or date, a rate that is no number or not above
// 0, a date that is no date, the same currency twice for one day) refuses it
// with a message that names the file and the entry.
class BankRateList
{
public:
    // A list of several years is well below this; a larger file is not one.
    static constexpr qint64 kMaxSize = 10 * 1024 * 1024;

    // Reads an ordinary file of at most kMaxSize; false with error() set
    // otherwise and for a list that is refused.
    bool read(const QString &path);
    // Parses the bytes of a whole file; `path` only names it in the message.
    bool parse(const QByteArray &bytes, const QString &path);

    // The rates in list order; empty when the list was refused.
    const QVector<BankRate> &rates() const { return m_rates; }
    // Why the list was refused; empty when it was read.
    const QString &error() const { return m_error; }

private:
    bool refuse(const QString &path, const QString &why);

    QVector<BankRate> m_rates;
    QString m_error;
};

} // namespace kalvor
