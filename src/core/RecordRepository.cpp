/*
 * Keeps, per row id, the RDB$RECORD_VERSION seen when the row was read, and runs each table
 * statement in a transaction of its own. readRow() remembers the version. updateRow() adds that
 * version to its WHERE clause and binds it, so it writes only over the version that was read;
 * after a successful write it reads the new version again. Writing statements run in
 * IBTransaction1 under a TransactionGuard and are committed at the end; lists run in Read.
 */
#include "core/RecordRepository.h"

namespace kalvor {

QString RowVersions::condition(int id) const
{
    // An id that was never loaded, or was forgotten, gets no version condition, so its update
    // matches on the key alone.
    return m_versions.contains(id) ? QStringLiteral(" AND RDB$RECORD_VERSION=:VERZIJA") : QString();
}

void RowVersions::bind(db::Query &q, int id) const
{
    if (const auto it = m_versions.constFind(id); it != m_versions.constEnd())
        q.bind(QStringLiteral("VERZIJA"), it.value());
}

void RowVersions::read(db::Transaction &t, const QString &table, const QString &key, int id)
{
    db::Query q(t, QStringLiteral("SELECT RDB$RECORD_VERSION FROM %1 WHERE %2=:ID").arg(table, key));
    q.bind(QStringLiteral("ID"), id);
    q.open();
    // A row that is gone removes its version, so a later update of that id is not tied to a stale
    // version.
    if (q.next())
        m_versions.insert(id, q.value(0).toLongLong());
    else
        m_versions.remove(id);
}

QString RowChangedElsewhereMessage()
{
    return QStringLiteral("Zapis je u međuvremenu promijenjen ili obrisan u drugom prozoru ili programu; promjena nije "
                          "snimljena. Otvorite ga ponovno.");
}

RecordTable::RecordTable(TDataModule1 &data, RecordTableNames names)
    : m_data(data)
    , m_names(std::move(names))
{
}

void RecordTable::remove(int id)
{
    m_data.execute(QStringLiteral("DELETE FROM %1 WHERE %2=:ID").arg(m_names.table, m_names.key),
                   {{QStringLiteral("ID"), id}});
}

bool RecordTable::readRow(int id, const std::function<void(const db::Query &)> &read)
{
    db::TransactionGuard guard(m_data.IBTransaction1);
    bool found = false;
    {
        db::Query q(m_data.IBTransaction1, QStringLiteral("SELECT T.*, T.RDB$RECORD_VERSION AS KALVOR_VERZIJA FROM %1 T "
                                                          "WHERE T.%2=:ID")
                                               .arg(m_names.table, m_names.key));
        q.bind(QStringLiteral("ID"), id);
        q.open();
        if (q.next()) {
            read(q);
            // Reached only after `read` returns; a read that throws leaves no version behind.
            m_versions.remember(id, q.value(QStringLiteral("KALVOR_VERZIJA")).toLongLong());
            found = true;
        }
    }
    guard.commit();
    return found;
}

int RecordTable::insertRow(const QString &sql, const std::function<void(db::Query &, int id)> &bind)
{
    db::TransactionGuard guard(m_data.IBTransaction1);
    // The key is drawn before the statement runs, so `bind` can put it into :ID, and insertRow()
    // returns it.
    const int id = int(db::generatorValue(m_data.IBTransaction1, m_names.generator, 1));
    {
        db::Query q(m_data.IBTransaction1, sql);
        bind(q, id);
        q.exec();
    }
    guard.commit();
    return id;
}

void RecordTable::writeRow(const QString &sql, const std::function<void(db::Query &)> &bind)
{
    db::TransactionGuard guard(m_data.IBTransaction1);
    {
        db::Query q(m_data.IBTransaction1, sql);
        bind(q);
        q.exec();
    }
    guard.commit();
}

void RecordTable::updateRow(int id, const QString &sql, const std::function<void(db::Query &)> &bind)
{
    db::TransactionGuard guard(m_data.IBTransaction1);
    {
        db::Query q(m_data.IBTransaction1, sql + m_versions.condition(id));
        bind(q);
        m_versions.bind(q, id);
        // Zero rows written means the key no longer matches, or the row now has another version.
        // The stored version is dropped and the change is refused.
        if (q.exec() == 0) {
            m_versions.forget(id);
            throw db::DbError(RowChangedElsewhereMessage());
        }
    }
    // Read in the same transaction before the commit, so the next update from this id matches its
    // own write.
    m_versions.read(m_data.IBTransaction1, m_names.table, m_names.key, id);
    guard.commit();
}

void RecordTable::readRows(const QString &sql, const QVariantMap &params,
                           const std::function<void(const db::Query &)> &row)
{
    db::TransactionGuard guard(m_data.Read);
    {
        db::Query q(m_data.Read, sql);
        for (auto it = params.cbegin(); it != params.cend(); ++it)
            q.bind(it.key(), it.value());
        q.open();
        while (q.next())
            row(q);
    }
    guard.commit();
}

int RecordTable::count(const QString &sql, const QVariantMap &params)
{
    return m_data.scalar(sql, params).toInt();
}

} // namespace kalvor
