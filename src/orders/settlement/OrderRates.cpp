/*
 * Converts order amounts between currencies and edits the order's rate table. OrderRateLookup
 * answers rates in a fixed order: the accounting currency, then a rate typed into the order, then
 * the rate list. List answers are cached per date and currency for the life of one lookup, misses
 * included. book and split apply the booking rules on top of rate. The free functions fill, copy
 * into and clear rows of the order's table.
 */
#include "orders/settlement/OrderRates.h"

#include "core/Amounts.h"
#include "core/db/Query.h"
#include "core/db/Transaction.h"

namespace kalvor {

OrderRateLookup::OrderRateLookup(db::Transaction &write, const TravelOrder &order, const QString &accountingCurrency)
    : m_write(write), m_order(order), m_accounting(accountingCurrency)
{
}

QString OrderRateLookup::missingRateWarning()
{
    return QStringLiteral("Neki od kurseva nisu definirani - moguća greška kod proračuna!");
}

double OrderRateLookup::rate(const QString &currency)
{
    return rate(currency, m_order.accountingDate);
}

double OrderRateLookup::rate(const QString &currency, const QDate &date)
{
    // The accounting currency is 1 at any date, whatever the table holds.
    if (currency == m_accounting)
        return 1;
    const QString fixed = m_order.rateText(currency);
    // A rate typed into the order wins at every date.
    if (!fixed.isEmpty())
        return ParseAmount(fixed);

    // The key joins the ISO date and the code, so one currency at two dates is looked up
    // separately.
    const QString key = date.toString(Qt::ISODate) + QLatin1Char('|') + currency;
    auto known = m_listRates.constFind(key);
    double value = -1;
    if (known != m_listRates.constEnd()) {
        value = *known;
    } else if (!date.isValid()) {
        // No date, no rate list: the currency has no rate.
        m_listRates.insert(key, value);
    } else {
        db::TransactionGuard guard(m_write);
        db::Query q(m_write,
                    QStringLiteral("SELECT * FROM TECAJSVE(:DAT) WHERE KURS IS NOT NULL AND VALUTA=:VAL"));
        q.bind(QStringLiteral("DAT"), date);
        q.bind(QStringLiteral("VAL"), currency);
        q.open();
        if (q.next())
            value = q.value(QStringLiteral("KURS")).toDouble();
        q.close();
        guard.commit();
        // A currency the list lacks is cached as −1, so it is queried only once per lookup.
        m_listRates.insert(key, value);
    }
    // Every −1 answer sets the flag, cache hits included.
    if (value == -1)
        m_missing = true;
    return value;
}

TwoCurrencyAmount OrderRateLookup::split(double amount, const QString &currency, const QDate &date,
                                         bool thirdToAlternative)
{
    // The same rule as book() with two currencies, as two parts.
    TwoCurrencyAmount result;
    const QString base = baseCurrency();
    const QString &alt = m_order.altCurrency;
    // The alternative currency is tested before the base, so when both are the same code the
    // amount goes into the alternative part.
    if (!alt.isEmpty() && currency == alt)
        result.alternative = amount;
    else if (currency == base)
        result.base = amount;
    else if (const Booked b = book(amount, currency, date, true, false, thirdToAlternative); !b.rateMissing)
        (b.currency == base ? result.base : result.alternative) = b.amount;
    // A third currency without a rate is left out of both parts.
    return result;
}

QString OrderRateLookup::baseCurrency() const
{
    return m_accounting.isEmpty() ? m_order.baseCurrency : m_accounting;
}

OrderRateLookup::Booked OrderRateLookup::book(double amount, const QString &currency, const QDate &date,
                                              bool twoCurrencies, bool keepCurrencies, bool thirdToAlternative)
{
    const QString base = baseCurrency();
    const QString &alt = m_order.altCurrency;
    if (twoCurrencies) {
        if (!alt.isEmpty() && currency == alt)
            return {alt, amount, false};
        if (currency == base)
            return {base, amount, false};
        const double r = rate(currency, date);
        // Converted through the accounting currency: 100 units at rate 0.5 with an alternative
        // rate of 0.25 give 200 in the alternative currency. The amount is flagged when either
        // rate is not above 0.
        if (thirdToAlternative && !alt.isEmpty()) {
            const double altRate = rate(alt, date);
            return {alt, amount * r / altRate, !(r > 0) || !(altRate > 0)};
        }
        // 100 units at rate 7.5 book 750 in the base currency; a −1 rate gives a negative amount
        // that is flagged.
        return {base, amount * r, !(r > 0)};
    }
    if (keepCurrencies)
        return {currency, amount, false};
    const double r = rate(currency, date);
    return {base, amount * r, !(r > 0)};
}

void PrepareRateTable(TravelOrder &order, const QStringList &currencies, const QString &accountingCurrency)
{
    // All rows, and any rates typed into them, are dropped before the rows are rebuilt.
    order.rates.clear();
    for (const QString &code : currencies) {
        if (code != accountingCurrency)
            order.rates.append({code, QString()});
    }
}

QVector<ListedRate> RatesValidAt(db::Transaction &write, const QDate &date)
{
    QVector<ListedRate> rates;
    db::TransactionGuard guard(write);
    db::Query q(write, QStringLiteral("SELECT * FROM TECAJSVE(:DAT) WHERE KURS IS NOT NULL"));
    q.bind(QStringLiteral("DAT"), date);
    q.open();
    while (q.next())
        rates.append({q.value(QStringLiteral("VALUTA")).toString(), q.value(QStringLiteral("KURS")).toDouble()});
    q.close();
    guard.commit();
    return rates;
}

void CopyRate(TravelOrder &order, const ListedRate &rate)
{
    for (OrderRate &row : order.rates) {
        // An existing row of the currency is overwritten; otherwise a new row is appended.
        if (row.currency == rate.currency) {
            row.rateText = FormatRate(rate.rate);
            return;
        }
    }
    order.rates.append({rate.currency, FormatRate(rate.rate)});
}

void CopyAllRates(TravelOrder &order, const QVector<ListedRate> &rates)
{
    for (const ListedRate &r : rates)
        CopyRate(order, r);
}

void ClearRate(TravelOrder &order, int row)
{
    // A row out of range is ignored; the row itself stays and only its rate text is emptied.
    if (row >= 0 && row < order.rates.size())
        order.rates[row].rateText.clear();
}

bool SameCurrencies(const QString &base, const QString &alternative, bool alternativeEnabled)
{
    // The alternative currency must be enabled and non-empty, so two empty codes never count as
    // the same.
    return alternativeEnabled && !alternative.isEmpty() && base == alternative;
}

} // namespace kalvor
