/*
 * Reads and edits `DRZAVE`. all() lists every row, and add(), remove() and change() each run their
 * statements under a TransactionGuard on the write transaction and commit before returning. add()
 * and remove() turn a database refusal into a return value, while change() lets it propagate.
 * add() rethrows only the error for text the database encoding cannot hold.
 */
#include "reference/Countries.h"

#include "core/ListUtil.h"
#include "core/TDataModule1.h"
#include "core/db/DbError.h"
#include "core/db/Query.h"
#include "reference/ReferenceTexts.h"

namespace kalvor {

QVector<Country> Countries::all() const
{
    db::TransactionGuard guard(m_data.Read);
    db::Query q(m_data.Read, QStringLiteral("SELECT * FROM DRZAVE ORDER BY ") + CroatianOrder(QStringLiteral("DRZAVA"), 40));
    QVector<Country> result;
    q.open();
    while (q.next())
        result.push_back({q.value(QStringLiteral("ID")).toInt(), q.value(QStringLiteral("DRZAVA")).toString(),
                          q.value(QStringLiteral("OZNAKA")).toString()});
    q.close();
    guard.commit();
    return result;
}

std::optional<int> Countries::add(const QString &code, const QString &name)
{
    // Cut before the check and the duplicate count, so a longer name is compared and stored by its
    // first 40 characters; change() passes code and name on uncut.
    const QString shortCode = code.left(kCodeLength);
    const QString shortName = name.left(kNameLength);
    if (!CountryTextProblem(shortCode, shortName).isEmpty())
        return std::nullopt;
    try {
        db::TransactionGuard guard(m_data.IBTransaction1);
        db::Query count(m_data.IBTransaction1,
                        QStringLiteral("SELECT COUNT(*) FROM DRZAVE WHERE (DRZAVA=:NAZIV) OR (OZNAKA=:OZNAKA)"));
        count.bind(QStringLiteral("NAZIV"), shortName).bind(QStringLiteral("OZNAKA"), shortCode);
        // A match on either the name or the code counts as a duplicate, so one count checks both.
        if (count.scalar().toInt() != 0)
            return std::nullopt;
        // The id is taken from the generator, stepped by 1, before the insert.
        const int id = int(db::generatorValue(m_data.IBTransaction1, QStringLiteral("GEN_DRZAVE_ID"), 1));
        db::Query q(m_data.IBTransaction1, QStringLiteral("INSERT INTO DRZAVE (DRZAVA,ID,OZNAKA) VALUES (:NAZIV,:ID,:OZNAKA)"));
        q.bind(QStringLiteral("NAZIV"), shortName).bind(QStringLiteral("ID"), id).bind(QStringLiteral("OZNAKA"), shortCode);
        q.exec();
        guard.commit();
        return id;
    } catch (const db::DbError &e) {
        if (e.isUnencodableText())
            throw;
        return std::nullopt;
    }
}

bool Countries::remove(int id)
{
    try {
        db::TransactionGuard guard(m_data.IBTransaction1);
        // The parameter named OZNAKA carries the country's id.
        db::Query q(m_data.IBTransaction1, QStringLiteral("DELETE FROM DRZAVE WHERE ID=:OZNAKA"));
        q.bind(QStringLiteral("OZNAKA"), id);
        q.exec();
        guard.commit();
        return true;
    } catch (const db::DbError &) {
        return false;
    }
}

int Countries::change(int id, const QString &code, const QString &name)
{
    const QString problem = CountryTextProblem(code, name);
    // Refused text is thrown before any transaction is opened, as the same error type the database
    // raises.
    if (!problem.isEmpty())
        throw db::DbError(problem);
    db::TransactionGuard guard(m_data.IBTransaction1);
    db::Query q(m_data.IBTransaction1,
                QStringLiteral("UPDATE DRZAVE SET OZNAKA=:O2, DRZAVA=:N2") + QStringLiteral(" WHERE ID=:O"));
    q.bind(QStringLiteral("O2"), code).bind(QStringLiteral("N2"), name).bind(QStringLiteral("O"), id);
    // Zero when no country has that id.
    const int rows = q.exec();
    guard.commit();
    return rows;
}

} // namespace kalvor
