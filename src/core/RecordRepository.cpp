#include "core/RecordRepository.h"

namespace kalvor {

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
        db::Query q(m_data.IBTransaction1,
                    QStringLiteral("SELECT * FROM %1 WHERE %2=:ID").arg(m_names.table, m_names.key));
        q.bind(QStringLiteral("ID"), id);
        q.open();
        if (q.next()) {
            read(q);
            found = true;
        }
    }
    guard.commit();
    return found;
}

int RecordTable::insertRow(const QString &sql, const std::function<void(db::Query &, int id)> &bind)
{
    db::TransactionGuard guard(m_data.IBTransaction1);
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
