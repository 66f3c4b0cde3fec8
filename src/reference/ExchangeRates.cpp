/*
 * Reads and writes `TECAJ`. The rates in force on a day come from the procedure TECAJSVE, with
 * rows that have no rate dropped; history() reads the table's own rows for one currency, newest
 * first. The static ratesAt() and rateAt() take any transaction, so other code can read within its
 * own, and the member versions forward to the read transaction. add() and remove() each run under
 * a TransactionGuard on the write transaction and commit at once.
 */
#include "reference/ExchangeRates.h"

#include "core/TDataModule1.h"
#include "core/db/DbError.h"
#include "core/db/Query.h"
#include "reference/ReferenceTexts.h"

namespace kalvor {

namespace {

ExchangeRate exchangeRateOfRow(const db::Query &q)
{
    // Maps one row's DATUM, VALUTA and KURS; rows of both TECAJ and TECAJSVE carry these columns.
    return {q.value(QStringLiteral("DATUM")).toDate(), q.value(QStringLiteral("VALUTA")).toString(),
            q.value(QStringLiteral("KURS")).toDouble()};
}

} // namespace

QVector<ExchangeRate> ExchangeRates::ratesAt(const QDate &date) const
{
    return ratesAt(m_data.Read, date);
}

std::optional<double> ExchangeRates::rateAt(const QString &currency, const QDate &date) const
{
    return rateAt(m_data.Read, currency, date);
}

QVector<ExchangeRate> ExchangeRates::ratesAt(db::Transaction &t, const QDate &date)
{
    db::TransactionGuard guard(t);
    db::Query q(t, QStringLiteral("SELECT * FROM TECAJSVE(:DAT) WHERE KURS IS NOT NULL"));
    q.bind(QStringLiteral("DAT"), date);
    QVector<ExchangeRate> result;
    q.open();
    while (q.next())
        result.push_back(exchangeRateOfRow(q));
    q.close();
    guard.commit();
    return result;
}

std::optional<double> ExchangeRates::rateAt(db::Transaction &t, const QString &currency, const QDate &date)
{
    db::TransactionGuard guard(t);
    db::Query q(t, QStringLiteral("SELECT * FROM TECAJSVE(:DAT) WHERE KURS IS NOT NULL AND VALUTA=:VAL"));
    q.bind(QStringLiteral("DAT"), date).bind(QStringLiteral("VAL"), currency);
    std::optional<double> result;
    q.open();
    // Only the first row is read; nullopt when the day has no rate for that currency.
    if (q.next())
        result = q.value(QStringLiteral("KURS")).toDouble();
    q.close();
    guard.commit();
    return result;
}

QVector<ExchangeRate> ExchangeRates::history(const QString &currency) const
{
    db::TransactionGuard guard(m_data.Read);
    db::Query q(m_data.Read, QStringLiteral("SELECT * FROM TECAJ WHERE VALUTA=:VAL ORDER BY DATUM DESC"));
    q.bind(QStringLiteral("VAL"), currency);
    QVector<ExchangeRate> result;
    q.open();
    while (q.next())
        result.push_back(exchangeRateOfRow(q));
    q.close();
    guard.commit();
    return result;
}

ExchangeRates::AddResult ExchangeRates::add(const QDate &date, const QString &currency, double rate)
{
    // Written as a negation so that NaN is refused as well as 0 and negative rates.
    if (!(rate > 0))
        return AddResult::NotPositive;
    try {
        db::TransactionGuard guard(m_data.IBTransaction1);
        db::Query known(m_data.IBTransaction1, QStringLiteral("SELECT COUNT(*) FROM VALUTE WHERE OZNAKA=:VAL"));
        known.bind(QStringLiteral("VAL"), currency);
        // An empty code counts as unknown even though the count still runs, and a code missing
        // from `VALUTE` is refused here rather than by the database.
        if (currency.isEmpty() || known.scalar().toInt() == 0)
            return AddResult::UnknownCurrency;
        db::Query q(m_data.IBTransaction1, QStringLiteral("INSERT INTO TECAJ (DATUM,VALUTA,KURS) VALUES (:DAT,:VAL,:IZN)"));
        q.bind(QStringLiteral("DAT"), date).bind(QStringLiteral("VAL"), currency).bind(QStringLiteral("IZN"), rate);
        q.exec();
        guard.commit();
        return AddResult::Added;
    } catch (const db::DbError &) {
        return AddResult::Refused;
    }
}

QString ExchangeRates::refusalMessage(AddResult result)
{
    switch (result) {
    case AddResult::NotPositive:
        return QStringLiteral("Tečaj mora biti veći od nule!");
    case AddResult::UnknownCurrency:
        return UnknownCurrencyMessage();
    // Added and Refused give empty text; only the two checks made before the insert have a
    // message.
    case AddResult::Added:
    case AddResult::Refused:
        break;
    }
    return {};
}

bool ExchangeRates::remove(const QDate &date, const QString &currency, double rate)
{
    try {
        db::TransactionGuard guard(m_data.IBTransaction1);
        // All three values must match, so a rate is removed only as it was listed. The method
        // returns true whenever the statement ran, even when no row matched.
        db::Query q(m_data.IBTransaction1,
                    QStringLiteral("DELETE FROM TECAJ WHERE DATUM=:DAT AND VALUTA=:VAL AND KURS=:IZN"));
        q.bind(QStringLiteral("DAT"), date).bind(QStringLiteral("VAL"), currency).bind(QStringLiteral("IZN"), rate);
        q.exec();
        guard.commit();
        return true;
    } catch (const db::DbError &) {
        return false;
    }
}

} // namespace kalvor
