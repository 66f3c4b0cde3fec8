/*
 * Writes and deletes single rows of a generator-keyed table, each in its own TransactionGuard on
 * the given transaction, which is committed before the call returns.
 */
#include "vehicles/KeyedRecordRows.h"

namespace kalvor {

int SaveRecordRow(db::Transaction &t, const KeyedRecordTable &names, int id, const QString &insertSql,
                  const QString &updateSql, const std::function<void(db::Query &)> &bindFields)
{
    db::TransactionGuard guard(t);
    {
        // An id of -1 marks a new row: its key comes from the table's generator and the insert
        // statement runs; any other id runs the update against that key.
        const bool isNew = id == -1;
        if (isNew)
            id = int(db::generatorValue(t, names.generator, 1));
        db::Query q(t, isNew ? insertSql : updateSql);
        q.bind(QStringLiteral("ID"), id);
        bindFields(q);
        q.exec();
    }
    guard.commit();
    return id;
}

void RemoveRecordRow(db::Transaction &t, const KeyedRecordTable &names, int id)
{
    db::TransactionGuard guard(t);
    {
        db::Query q(t, QStringLiteral("DELETE FROM ") + names.table + QStringLiteral(" WHERE ") + names.key
                           + QStringLiteral("=:ID"));
        q.bind(QStringLiteral("ID"), id);
        q.exec();
    }
    guard.commit();
}

} // namespace kalvor
