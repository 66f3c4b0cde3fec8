#pragma once

#include "core/db/Query.h"
#include "core/db/Transaction.h"

#include <QString>
#include <QVector>
#include <functional>
#include <optional>

namespace kalvor {

// A vehicle record table whose rows are keyed by an integer drawn from a
// generator (the equipment issues, the lubricants). Each call below is a unit
// of work of the transaction it is given: committed at once, or rolled back
// and rethrown as db::DbError. The names are the program's own, never user
// text.
struct KeyedRecordTable
{
    QString table;
    QString key;
    QString generator;
};

// Runs `sql` with `bind` and reads every row with `rowOf`.
template <typename Row>
QVector<Row> ReadRecordRows(db::Transaction &t, const QString &sql, const std::function<void(db::Query &)> &bind,
                            Row (*rowOf)(const db::Query &))
{
    db::TransactionGuard guard(t);
    QVector<Row> rows;
    {
        db::Query q(t, sql);
        bind(q);
        q.open();
        while (q.next())
            rows.append(rowOf(q));
    }
    guard.commit();
    return rows;
}

// "SELECT * … WHERE <key>=:ID": the row, or nothing when there is none.
template <typename Row>
std::optional<Row> LoadRecordRow(db::Transaction &t, const KeyedRecordTable &names, int id,
                                 Row (*rowOf)(const db::Query &))
{
    const QVector<Row> rows = ReadRecordRows<Row>(
        t, QStringLiteral("SELECT * FROM ") + names.table + QStringLiteral(" WHERE ") + names.key + QStringLiteral("=:ID"),
        [id](db::Query &q) { q.bind(QStringLiteral("ID"), id); }, rowOf);
    return rows.isEmpty() ? std::nullopt : std::optional<Row>(rows.first());
}

// Inserts the row (`id` -1: its key drawn from the generator) or updates
// it; `bindFields` binds what both statements name besides :ID. Returns the
// row's key.
int SaveRecordRow(db::Transaction &t, const KeyedRecordTable &names, int id, const QString &insertSql,
                  const QString &updateSql, const std::function<void(db::Query &)> &bindFields);

// "DELETE … WHERE <key>=:ID".
void RemoveRecordRow(db::Transaction &t, const KeyedRecordTable &names, int id);

} // namespace kalvor
