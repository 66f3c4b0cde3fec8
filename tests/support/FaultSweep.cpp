/*
 * Turns table contents into sorted text fingerprints and uses them to check a write under forced
 * statement failures. SweepStatementFaults arms Database::failStatement(k) for k = 1, 2, 3 …, runs
 * the write, and learns from isFailureArmed whether the k-th statement was reached; the first run
 * that leaves the failure armed ends the sweep and gives the statement count. For each failure
 * that fired it checks, in this order, that the write reported it, that any thrown message is the
 * injected one, that the write transaction was ended, and that the fingerprint matches the one
 * taken before. The armed failure is static Database state, so it is cleared after every run.
 */
#include "support/FaultSweep.h"

#include "core/db/DbError.h"
#include "core/db/Query.h"

#include <algorithm>

namespace kalvor::test {

namespace {

// Only user tables: a system flag of 0 and no view BLR leave out system relations and views, TRIM
// drops the padding of the name column, and ORDER BY 1 keeps the table order stable so two
// fingerprints line up table by table.
QStringList allTables(db::Transaction &t)
{
    db::Query q(t, QStringLiteral("SELECT TRIM(RDB$RELATION_NAME) FROM RDB$RELATIONS "
                                  "WHERE COALESCE(RDB$SYSTEM_FLAG, 0) = 0 AND RDB$VIEW_BLR IS NULL "
                                  "ORDER BY 1"));
    QStringList names;
    for (const QVariantList &row : q.fetchAll())
        names << row.at(0).toString();
    return names;
}

// NULL is written as "<null>" so it differs from an empty string; the '|' between cells is what
// firstDifference uses to tell row lines from table-name lines.
QString rowText(const QVariantList &row)
{
    QStringList cells;
    for (const QVariant &v : row)
        cells << (v.isNull() ? QStringLiteral("<null>") : v.toString());
    return cells.join(QLatin1Char('|'));
}

// Each table adds its name line, its rows sorted as text so the engine's row order does not
// matter, and a newline: rows "2|b" and "1|a" of table T give "T\n1|a\n2|b\n", an empty table
// gives "T\n\n".
QString readFingerprint(db::Transaction &t, const QStringList &tables)
{
    QString text;
    for (const QString &table : tables.isEmpty() ? allTables(t) : tables) {
        db::Query q(t, QStringLiteral("SELECT * FROM ") + table);
        QStringList rows;
        for (const QVariantList &row : q.fetchAll())
            rows << rowText(row);
        std::sort(rows.begin(), rows.end());
        text += table + QLatin1Char('\n') + rows.join(QLatin1Char('\n')) + QLatin1Char('\n');
    }
    return text;
}

// The first line where two fingerprints differ, for the failure's text.
QString firstDifference(const QString &before, const QString &after)
{
    const QStringList a = before.split(QLatin1Char('\n'));
    const QStringList b = after.split(QLatin1Char('\n'));
    QString table;
    // QStringList::value gives an empty string past the end, so a line present in only one text
    // still counts as a difference; `table` keeps the last line without '|', naming the table
    // whose rows differ.
    for (int i = 0; i < qMax(a.size(), b.size()); ++i) {
        const QString x = a.value(i), y = b.value(i);
        if (x != y)
            return QStringLiteral("table %1: before \"%2\", after \"%3\"").arg(table, x, y);
        if (!x.contains(QLatin1Char('|')))
            table = x;
    }
    return {};
}

} // namespace

// A transaction this function starts is rolled back on an exception as well, so it is never left
// active when the error propagates.
QString TableFingerprint(db::Transaction &through, const QStringList &tables)
{
    if (through.isActive())
        return readFingerprint(through, tables);
    through.start();
    QString text;
    try {
        text = readFingerprint(through, tables);
    } catch (...) {
        through.rollback();
        throw;
    }
    through.rollback();
    return text;
}

FaultSweepResult SweepStatementFaults(db::Transaction &writeTransaction, const std::function<bool()> &write,
                                      const QStringList &tables)
{
    using db::Database;
    FaultSweepResult result;
    // A bound keeps a write that never ends from sweeping forever.
    for (int k = 1; k <= 5000; ++k) {
        // The fingerprint and the statement counter are read before arming, so the fingerprint's
        // own queries neither trigger the failure nor count toward the write's statements.
        const QString before = TableFingerprint(writeTransaction, tables);
        const qint64 sentBefore = Database::statementsSentByProgram();
        Database::failStatement(k);
        bool reported = false;
        QString thrown;
        try {
            // A false return and a DbError both count as reported; `thrown` stays empty after a
            // false return, so the message check below applies only to throws.
            reported = !write();
        } catch (const db::DbError &e) {
            reported = true;
            thrown = e.message();
        }
        // Still armed means the write ended in fewer than k statements; disarming here lets the
        // following fingerprints and later tests run unaffected.
        const bool failed = !Database::isFailureArmed();
        Database::failStatement(0);
        // A write of 3 statements fails at k = 1, 2 and 3 and completes at k = 4, giving
        // statements = 3 and, when each failure left things as before, survived = 3.
        if (!failed) {
            result.statements = int(Database::statementsSentByProgram() - sentBefore);
            if (reported)
                result.failure = QStringLiteral("the write failed without a forced failure: ") + thrown;
            return result;
        }
        const QString where = QStringLiteral("statement %1: ").arg(k);
        if (!reported) {
            result.failure = where + QStringLiteral("the forced failure was reported as success");
            return result;
        }
        if (!thrown.isEmpty() && thrown != Database::injectedFailureMessage()) {
            result.failure = where + QStringLiteral("another failure was reported: ") + thrown;
            return result;
        }
        // The fingerprint is read inside the open transaction before the rollback, so uncommitted
        // changes show in the message; the rollback then leaves a clean state for what runs next.
        if (writeTransaction.isActive()) {
            const QString after = TableFingerprint(writeTransaction, tables);
            result.failure = where + QStringLiteral("the write transaction was left open") +
                             (after != before ? QStringLiteral(" with changes: ") + firstDifference(before, after)
                                              : QString());
            writeTransaction.rollback();
            return result;
        }
        const QString after = TableFingerprint(writeTransaction, tables);
        if (after != before) {
            result.failure = where + QStringLiteral("rows changed: ") + firstDifference(before, after);
            return result;
        }
        ++result.survived;
    }
    // Reached only when each of the 5000 forced failures fired.
    result.failure = QStringLiteral("the write did not end within 5000 statements");
    return result;
}

} // namespace kalvor::test
