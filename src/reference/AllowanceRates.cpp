/*
 * Reads and writes the dated allowance rates. The lookups run SVEDNEVNICE through usableRows() or
 * rateOf(), each inside a guard on a transaction, and turn the rows into AllowanceRate by column
 * name while leaving out rows that are not usable. The static forms take the caller's transaction;
 * the member forms use Read. history() reads DNEVNICE directly and filters nothing. add(),
 * remove() and removeDay() write through IBTransaction1, each in its own guard, and commit before
 * they return.
 */
#include "reference/AllowanceRates.h"

#include "core/ListUtil.h"
#include "core/TDataModule1.h"
#include "core/db/DbError.h"
#include "core/db/Query.h"
#include "reference/ReferenceTexts.h"

namespace kalvor {

namespace {

// Reads columns by name, so rows of SVEDNEVNICE and rows of DNEVNICE both map. country stays empty
// when the result has no DRZAVA column.
AllowanceRate allowanceRateOfRow(const db::Query &q)
{
    AllowanceRate r;
    r.countryId = q.value(QStringLiteral("IDDRZAVA")).toInt();
    if (q.columnIndex(QStringLiteral("DRZAVA")) >= 0)
        r.country = q.value(QStringLiteral("DRZAVA")).toString();
    r.validFrom = q.value(QStringLiteral("VRIJEDIOD")).toDate();
    r.amount = q.value(QStringLiteral("IZNOS")).toDouble();
    r.currency = q.value(QStringLiteral("VALUTA")).toString();
    return r;
}

// A row without a currency or with amount 0 is not usable. A negative amount counts as usable
// here.
bool usable(const db::Query &q)
{
    return !q.isNull(q.columnIndex(QStringLiteral("VALUTA"))) && q.value(QStringLiteral("IZNOS")).toDouble() != 0;
}

// Runs sql with :DAT bound to date and keeps the usable rows in the order the query returns them.
QVector<AllowanceRate> usableRows(db::Transaction &t, const QString &sql, const QDate &date)
{
    db::TransactionGuard guard(t);
    db::Query q(t, sql);
    q.bind(QStringLiteral("DAT"), date);
    QVector<AllowanceRate> result;
    q.open();
    while (q.next())
        if (usable(q))
            result.push_back(allowanceRateOfRow(q));
    q.close();
    guard.commit();
    return result;
}

} // namespace

QVector<AllowanceRate> AllowanceRates::ratesAt(const QDate &date) const
{
    // This query also filters in SQL. Rows with the same country name are ordered by IDDRZAVA.
    return usableRows(m_data.Read,
                      QStringLiteral("SELECT * FROM SVEDNEVNICE(:DAT) WHERE IZNOS<>0 AND VALUTA IS NOT NULL ORDER BY ")
                          + CroatianOrder(QStringLiteral("DRZAVA"), 40) + QStringLiteral(", IDDRZAVA"),
                      date);
}

QVector<AllowanceRate> AllowanceRates::ratesByCountryAt(db::Transaction &t, const QDate &date)
{
    // This query has no SQL filter, so only usable() removes the unusable rows.
    return usableRows(t,
                      QStringLiteral("SELECT * FROM SVEDNEVNICE(:DAT) ORDER BY ")
                          + CroatianOrder(QStringLiteral("DRZAVA"), 40),
                      date);
}

std::optional<AllowanceRate> AllowanceRates::rateOf(db::Transaction &t, const QString &country, const QDate &date)
{
    db::TransactionGuard guard(t);
    db::Query q(t, QStringLiteral("SELECT * FROM SVEDNEVNICE(:DAT) WHERE DRZAVA=:DRZ"));
    q.bind(QStringLiteral("DAT"), date).bind(QStringLiteral("DRZ"), country);
    std::optional<AllowanceRate> result;
    q.open();
    // Only the first row the procedure returns is looked at. If that row is not usable, the result
    // is none even when later rows exist.
    if (q.next() && usable(q))
        result = allowanceRateOfRow(q);
    q.close();
    guard.commit();
    return result;
}

std::optional<AllowanceRate> AllowanceRates::rateOf(const QString &country, const QDate &date) const
{
    return rateOf(m_data.Read, country, date);
}

// Every stored row is returned, including those with amount 0 or without a currency.
QVector<AllowanceRate> AllowanceRates::history(int countryId) const
{
    db::TransactionGuard guard(m_data.Read);
    db::Query q(m_data.Read, QStringLiteral("SELECT * FROM DNEVNICE WHERE IDDRZAVA=:ID ORDER BY VRIJEDIOD DESC"));
    q.bind(QStringLiteral("ID"), countryId);
    QVector<AllowanceRate> result;
    q.open();
    while (q.next())
        result.push_back(allowanceRateOfRow(q));
    q.close();
    guard.commit();
    return result;
}

AllowanceRates::AddResult AllowanceRates::add(int countryId, const QDate &validFrom, const QString &currency,
                                             double amount)
{
    // The sign is checked before any database access. An amount of 0 is accepted here, though the
    // lookups later leave it out.
    if (amount < 0)
        return AddResult::Negative;
    try {
        db::TransactionGuard guard(m_data.IBTransaction1);
        db::Query country(m_data.IBTransaction1, QStringLiteral("SELECT COUNT(*) FROM DRZAVE WHERE ID=:ID"));
        country.bind(QStringLiteral("ID"), countryId);
        // The || stops evaluation at a negative id, so the count query never runs for it.
        // Returning here skips the commit.
        if (countryId < 0 || country.scalar().toInt() == 0)
            return AddResult::UnknownCountry;
        db::Query known(m_data.IBTransaction1, QStringLiteral("SELECT COUNT(*) FROM VALUTE WHERE OZNAKA=:VAL"));
        known.bind(QStringLiteral("VAL"), currency);
        // An empty code is refused without running the count query.
        if (currency.isEmpty() || known.scalar().toInt() == 0)
            return AddResult::UnknownCurrency;
        db::Query q(m_data.IBTransaction1, QStringLiteral("INSERT INTO DNEVNICE (IDDRZAVA,VRIJEDIOD,VALUTA,IZNOS) "
                                                        "VALUES (:DRZ,:DAT,:VAL,:IZN)"));
        q.bind(QStringLiteral("DRZ"), countryId).bind(QStringLiteral("DAT"), validFrom);
        q.bind(QStringLiteral("VAL"), currency).bind(QStringLiteral("IZN"), amount);
        q.exec();
        guard.commit();
        return AddResult::Added;
    } catch (const db::DbError &) {
        return AddResult::Refused;
    }
}

QString AllowanceRates::refusalMessage(AddResult result)
{
    switch (result) {
    case AddResult::Negative:
        return QStringLiteral("Iznos dnevnice ne smije biti manji od nule!");
    case AddResult::UnknownCountry:
        return QStringLiteral("Odabrana država ne postoji u bazi (možda ju je obrisao drugi korisnik). "
                              "Odaberite državu ponovno.");
    case AddResult::UnknownCurrency:
        return UnknownCurrencyMessage();
    case AddResult::Added:
    case AddResult::Refused:
        break;
    }
    return {};
}

// Returns true even when no row matched, because the count of rows from exec() is not used. The
// amount must match the stored double exactly.
bool AllowanceRates::remove(int countryId, const QDate &validFrom, const QString &currency, double amount)
{
    try {
        db::TransactionGuard guard(m_data.IBTransaction1);
        db::Query q(m_data.IBTransaction1, QStringLiteral("DELETE FROM DNEVNICE WHERE IDDRZAVA=:DRZ AND VRIJEDIOD=:DAT "
                                                        "AND VALUTA=:VAL AND IZNOS=:IZN"));
        q.bind(QStringLiteral("DRZ"), countryId).bind(QStringLiteral("DAT"), validFrom);
        q.bind(QStringLiteral("VAL"), currency).bind(QStringLiteral("IZN"), amount);
        q.exec();
        guard.commit();
        return true;
    } catch (const db::DbError &) {
        return false;
    }
}

// Has no catch, so a database error leaves the guard uncommitted and reaches the caller.
int AllowanceRates::removeDay(const QDate &validFrom)
{
    db::TransactionGuard guard(m_data.IBTransaction1);
    db::Query q(m_data.IBTransaction1, QStringLiteral("DELETE FROM DNEVNICE WHERE VRIJEDIOD=:D1"));
    q.bind(QStringLiteral("D1"), validFrom);
    const int rows = q.exec();
    guard.commit();
    return rows;
}

} // namespace kalvor
