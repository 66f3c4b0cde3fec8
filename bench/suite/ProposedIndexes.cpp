/*
 * Takes a copy of a company's database file and returns it to its state before the schema
 * upgrade's speed step: the step's indexes are dropped and TECAJSVE's body is replaced with the
 * one from the base schema script. On that copy it times opening and saving orders, and reruns the
 * rate list with the parameter values passed in. A second context on the same copy then times the
 * upgrade bringing it back up to date. The copy is deleted at the end.
 */
#include "suite/ProposedIndexes.h"

#include "core/DatabaseCreator.h"
#include "core/SchemaUpgrade.h"
#include "core/SchemaUpgradeStatements.h"
#include "core/db/Query.h"
#include "core/db/Script.h"
#include "suite/OrderBenchmarks.h"

#include <QFile>

namespace kalvor::bench {

namespace {

// Drops the step's indexes and gives TECAJSVE its first body again.
void undoSpeedStep(db::Transaction &write)
{
    // All the drops and the procedure change sit in one guarded transaction and are committed
    // together.
    db::TransactionGuard guard(write);
    for (const QString &create : upgradesql::fastIndexes())
        db::executeImmediate(write, QStringLiteral("DROP INDEX ") + create.section(QLatin1Char(' '), 2, 2));
    const QString base = baseSchemaScript();
    const qsizetype from = base.indexOf(QStringLiteral("CREATE PROCEDURE TECAJSVE"));
    const qsizetype to = base.indexOf(QStringLiteral("END^"), from);
    // Skipping the six characters of "CREATE" and stopping three characters past the found "END^"
    // keeps "END" but drops the "^". Prefixing "ALTER" therefore gives "ALTER PROCEDURE TECAJSVE …
    // END".
    db::executeImmediate(write, QStringLiteral("ALTER") + base.mid(from + 6, to + 3 - from - 6));
    guard.commit();
}

} // namespace

void benchBeforeSpeedStep(const QString &size, const QString &path, const BenchOptions &options, BenchTable &table,
                          const RateListTimes &rates)
{
    QString copy = path;
    // For example, "a.fdb" becomes "a_before.fdb". Any leftover copy is removed first, because
    // `QFile::copy` does not overwrite an existing file.
    copy.replace(QStringLiteral(".fdb"), QStringLiteral("_before.fdb"));
    QFile::remove(copy);
    // If the copy fails, only a note is recorded and nothing is measured.
    if (!QFile::copy(path, copy)) {
        table.note(QStringLiteral("No copy of %1 for the company before the speed step.").arg(path));
        return;
    }
    const QString before = size + QStringLiteral(" before");
    {
        BenchContext c(before, copy, options, table);
        c.open();
        undoSpeedStep(c.write());
        benchOpenOrders(c);
        benchSaveOrders(c);
        if (!rates.params.isEmpty()) {
            Sample first;
            // The first pass over the values only warms the cache; only the times from pass 1 are
            // added to the sample.
            for (int pass = 0; pass < 2; ++pass) {
                for (const QVariantMap &p : rates.params) {
                    const double ms = timeMs([&] {
                        db::TransactionGuard guard(c.read());
                        db::Query q(c.read(), QStringLiteral("SELECT * FROM TECAJSVE(:DAT) WHERE KURS IS NOT NULL"));
                        for (auto it = p.cbegin(); it != p.cend(); ++it)
                            q.bind(it.key(), it.value());
                        keep(q.fetchAll().size());
                        guard.commit();
                    });
                    if (pass == 1)
                        first.add(ms);
                }
            }
            BenchRow row;
            row.name = QStringLiteral("… TECAJSVE's body of the speed step (its first body: %1 before)").arg(size);
            row.database = size;
            // `ours` holds the times from the main run with the file's own TECAJSVE, and
            // `statement` holds these times with the first body, so this row sets the two side by
            // side.
            row.ours = rates.times;
            row.statement = first;
            row.goal = QStringLiteral("< 10 ms");
            row.goalMs = 10;
            table.add(row);
        }
        c.close();
    }
    {
        // A fresh context opens the copy after the first one has closed it, so the upgrade starts
        // from the state left by `undoSpeedStep`.
        BenchContext c(before, copy, options, table);
        BenchRow row;
        row.name = QStringLiteral("the speed step of the schema upgrade (indexes and TECAJSVE)");
        row.database = size;
        c.open();
        // Timed a single time, because the upgrade changes the very copy it runs on.
        row.ours.add(timeMs([&] { UpgradeSchema(c.write(), readUserTables(c.write())); }));
        c.close();
        row.goal = QStringLiteral("< 30 s");
        row.goalMs = 30000;
        table.add(row);
    }
    QFile::remove(copy);
}

} // namespace kalvor::bench
