/*
 * Reads and edits `VALUTE`, keyed by code. Each write runs under a TransactionGuard on the write
 * transaction and commits before returning. add() reports a refusal as a result and rethrows only
 * the error for text the encoding cannot hold, while change() throws every error.
 */
#include "reference/CurrencyRepository.h"

#include "core/TDataModule1.h"
#include "core/db/DbError.h"
#include "core/db/Query.h"
#include "reference/ReferenceTexts.h"

namespace kalvor {

QVector<Currency> CurrencyRepository::all() const
{
    db::TransactionGuard guard(m_data.Read);
    db::Query q(m_data.Read, QStringLiteral("SELECT * FROM VALUTE ORDER BY OZNAKA"));
    QVector<Currency> result;
    q.open();
    while (q.next())
        result.push_back({q.value(QStringLiteral("OZNAKA")).toString(), q.value(QStringLiteral("NAZIV")).toString()});
    q.close();
    guard.commit();
    return result;
}

CurrencyRepository::AddResult CurrencyRepository::add(const QString &code, const QString &name)
{
    // Checked before any database work, so refused text never opens a transaction.
    if (!CurrencyTextProblem(code, name).isEmpty())
        return AddResult::Refused;
    try {
        db::TransactionGuard guard(m_data.IBTransaction1);
        db::Query count(m_data.IBTransaction1, QStringLiteral("SELECT COUNT(*) FROM VALUTE WHERE OZNAKA=:OZNAKA"));
        count.bind(QStringLiteral("OZNAKA"), code);
        // Only the code is compared; a currency with the same name but another code is still
        // added.
        if (count.scalar().toInt() != 0)
            return AddResult::Exists;
        db::Query insert(m_data.IBTransaction1, QStringLiteral("INSERT INTO VALUTE (OZNAKA,NAZIV) VALUES (:OZNAKA,:NAZIV)"));
        insert.bind(QStringLiteral("OZNAKA"), code).bind(QStringLiteral("NAZIV"), name);
        insert.exec();
        guard.commit();
        return AddResult::Added;
    } catch (const db::DbError &e) {
        if (e.isUnencodableText())
            throw;
        return AddResult::Refused;
    }
}

bool CurrencyRepository::remove(const QString &code)
{
    try {
        db::TransactionGuard guard(m_data.IBTransaction1);
        db::Query q(m_data.IBTransaction1, QStringLiteral("DELETE FROM VALUTE WHERE OZNAKA=:OZNAKA"));
        q.bind(QStringLiteral("OZNAKA"), code);
        q.exec();
        guard.commit();
        // True whenever the statement ran, even when no currency had that code.
        return true;
    } catch (const db::DbError &) {
        return false;
    }
}

int CurrencyRepository::change(const QString &oldCode, const QString &oldName, const QString &newCode,
                               const QString &newName)
{
    const QString problem = CurrencyTextProblem(newCode, newName);
    if (!problem.isEmpty())
        throw db::DbError(problem);
    db::TransactionGuard guard(m_data.IBTransaction1);
    // A row is changed only if it still has both old values, so zero rows back means no such row
    // remained.
    db::Query q(m_data.IBTransaction1, QStringLiteral("UPDATE VALUTE SET OZNAKA=:O2, NAZIV=:N2")
                                         + QStringLiteral(" WHERE OZNAKA=:O AND NAZIV=:N"));
    q.bind(QStringLiteral("O2"), newCode).bind(QStringLiteral("N2"), newName);
    q.bind(QStringLiteral("O"), oldCode).bind(QStringLiteral("N"), oldName);
    const int rows = q.exec();
    guard.commit();
    return rows;
}

} // namespace kalvor
