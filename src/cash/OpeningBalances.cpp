/*
 * Reads and writes the BLPOCSTANJE rows, one opening balance per year and currency, through two
 * transactions held by reference. The list goes through the read transaction, which is started
 * here but never committed. The other queries here run in the write transaction, each step inside
 * a db::TransactionGuard that is committed once its statements have run. The static texts supply
 * the dialog's questions, and yearOf and figures back its year field and its three amounts.
 */
#include "cash/OpeningBalances.h"

#include "cash/CashLedger.h"
#include "core/Amounts.h"
#include "core/db/Query.h"
#include "core/db/Transaction.h"

namespace kalvor {

namespace {

// Column order must match kOpeningBalanceSelect: id, year, currency, amount. The currency is
// trimmed, so "EUR  " comes back as "EUR".
OpeningBalance rowOf(const QVariantList &r)
{
    return {r.at(0).toInt(), r.at(1).toInt(), r.at(2).toString().trimmed(), r.at(3).toDouble()};
}

const QString kOpeningBalanceSelect = QStringLiteral("SELECT IDSTANJE,GODINA,VALUTA,IZNOS FROM BLPOCSTANJE");

} // namespace

OpeningBalances::OpeningBalances(db::Transaction &read, db::Transaction &write)
    : m_read(read), m_write(write)
{
}

QVector<OpeningBalance> OpeningBalances::list(const QString &currency)
{
    m_read.ensureStarted();
    // The WHERE clause is added only for a non-empty code, and the parameter is bound only then,
    // so placeholder and binding go together. An empty code lists every currency.
    db::Query q(m_read, kOpeningBalanceSelect + (currency.isEmpty() ? QString() : QStringLiteral(" WHERE VALUTA=:V"))
                            + QStringLiteral(" ORDER BY GODINA,VALUTA"));
    if (!currency.isEmpty())
        q.bind(QStringLiteral("V"), currency);
    QVector<OpeningBalance> rows;
    for (const QVariantList &r : q.fetchAll())
        rows.append(rowOf(r));
    return rows;
}

std::optional<OpeningBalance> OpeningBalances::row(int id)
{
    // Reads through the write transaction in its own guarded step. No row with that id gives
    // nullopt.
    db::TransactionGuard guard(m_write);
    db::Query q(m_write, kOpeningBalanceSelect + QStringLiteral(" WHERE IDSTANJE=:ID"));
    q.bind(QStringLiteral("ID"), id);
    const auto rows = q.fetchAll();
    guard.commit();
    if (rows.isEmpty())
        return std::nullopt;
    return rowOf(rows.first());
}

QString OpeningBalances::deleteQuestion(const OpeningBalance &b)
{
    return QStringLiteral("Jeste li sigurni da želite obrisati označenu stavku? (") + QString::number(b.year)
        + QLatin1Char('-') + FormatAmount(b.amount) + QLatin1Char(' ') + b.currency;
}

void OpeningBalances::deleteMatching(const OpeningBalance &b)
{
    db::TransactionGuard guard(m_write);
    // Matches on amount, year and currency rather than on the id, so every row sharing those three
    // values is deleted by this one statement.
    db::Query q(m_write, QStringLiteral("DELETE FROM BLPOCSTANJE WHERE IZNOS=:IZ AND GODINA=:G AND VALUTA=:V"));
    q.bind(QStringLiteral("IZ"), b.amount);
    q.bind(QStringLiteral("G"), b.year);
    q.bind(QStringLiteral("V"), b.currency);
    q.exec();
    guard.commit();
}

int OpeningBalances::yearOf(const QString &text)
{
    bool ok = false;
    const int year = text.trimmed().toInt(&ok);
    // Any text that is not a whole number after trimming, an empty one included, falls back to
    // 2008. " 2009 " gives 2009.
    return ok ? year : 2008;
}

OpeningFigures OpeningBalances::figures(int year, const QString &currency)
{
    OpeningFigures f;
    // The two computed figures come from StartOfYearBalance over the write transaction before the
    // guard is opened. Only the stored figure is read under the guard below.
    const StartOfYear start = StartOfYearBalance(m_write, year, currency);
    f.fromLastOpening = start.fromLastOpening;
    f.allEarlierYears = start.allEarlierYears;
    db::TransactionGuard guard(m_write);
    db::Query q(m_write, QStringLiteral("SELECT IZNOS FROM BLPOCSTANJE WHERE GODINA=:GO AND VALUTA=:VA"));
    q.bind(QStringLiteral("GO"), year);
    q.bind(QStringLiteral("VA"), currency);
    const auto rows = q.fetchAll();
    guard.commit();
    // Without a stored row, stored stays empty. With several rows for the year and currency, the
    // first one fetched is used.
    if (!rows.isEmpty())
        f.stored = rows.first().at(0).toDouble();
    return f;
}

QString OpeningBalances::replaceQuestion()
{
    return QStringLiteral("Vec postoji definirano pocetno stanje za godinu/valutu! Zelite li obrisati postojece "
                          "stanje i unijeti novo?");
}

QString OpeningBalances::alreadyDefinedWarning()
{
    return QStringLiteral("Stanje za godinu već uneseno!");
}

bool OpeningBalances::exists(int year, const QString &currency)
{
    db::TransactionGuard guard(m_write);
    db::Query q(m_write, QStringLiteral("SELECT COUNT(*) FROM BLPOCSTANJE WHERE GODINA=:GO AND VALUTA=:VA"));
    q.bind(QStringLiteral("GO"), year);
    q.bind(QStringLiteral("VA"), currency);
    const bool found = q.scalar().toLongLong() > 0;
    guard.commit();
    return found;
}

int OpeningBalances::add(int year, const QString &currency, double amount, bool replace)
{
    // The delete and the insert share one guard, so a replacing add is committed as a whole by the
    // single commit at the end.
    db::TransactionGuard guard(m_write);
    if (replace) {
        db::Query del(m_write, QStringLiteral("DELETE FROM BLPOCSTANJE WHERE GODINA=:GO AND VALUTA=:VA"));
        del.bind(QStringLiteral("GO"), year);
        del.bind(QStringLiteral("VA"), currency);
        del.exec();
    }
    // The new id is taken from the GEN_BLPOCSTANJE_ID generator with a step of 1, written into
    // IDSTANJE explicitly, and returned.
    const int id = int(db::generatorValue(m_write, QStringLiteral("GEN_BLPOCSTANJE_ID"), 1));
    db::Query q(m_write, QStringLiteral("INSERT INTO BLPOCSTANJE (IDSTANJE,GODINA,VALUTA,IZNOS) VALUES (:ID,:GO,:VA,:IZ)"));
    q.bind(QStringLiteral("ID"), id);
    q.bind(QStringLiteral("GO"), year);
    q.bind(QStringLiteral("VA"), currency);
    q.bind(QStringLiteral("IZ"), amount);
    q.exec();
    guard.commit();
    return id;
}

void OpeningBalances::change(int id, int year, const QString &currency, double amount)
{
    db::TransactionGuard guard(m_write);
    // An id that matches no row updates nothing.
    db::Query q(m_write, QStringLiteral("UPDATE BLPOCSTANJE SET GODINA=:GO,VALUTA=:VA,IZNOS=:IZ WHERE IDSTANJE=:ID"));
    q.bind(QStringLiteral("GO"), year);
    q.bind(QStringLiteral("VA"), currency);
    q.bind(QStringLiteral("IZ"), amount);
    q.bind(QStringLiteral("ID"), id);
    q.exec();
    guard.commit();
}

} // namespace kalvor
