#pragma once

#include "core/db/Transaction.h"

#include <QString>
#include <QStringList>
#include <functional>

namespace kalvor::test {

// Every row of the given tables (all tables of the database when none are
// named) as sorted text, read through `through`: inside it when it is
// active, so that rows it wrote and has not committed count, and otherwise
// in a run of its own that is rolled back.
QString TableFingerprint(db::Transaction &through, const QStringList &tables = {});

// What a sweep of forced failures over one write found.
struct FaultSweepResult
{
    int statements = 0; // statements the write sent when nothing failed
    int survived = 0;   // forced failures that left everything as before
    QString failure;    // the first forced failure that did not (empty: none)
};

// Runs `write` with a failure forced at its 1st, 2nd, 3rd ... statement
// (db::Database::failStatement, on any connection) until a run meets no failure: that run is
// the write done, and its statements are the number enumerated. After each
// forced failure the write must have reported it (returned false, or thrown
// db::DbError), the write transaction `write` works in must be ended, and
// every table must hold the rows it held before, read through that
// transaction. `write` returns true when it reports success.
FaultSweepResult SweepStatementFaults(db::Transaction &writeTransaction, const std::function<bool()> &write,
                                      const QStringList &tables = {});

} // namespace kalvor::test

// Runs the sweep, fails the test with what went wrong, and logs the figures.
#define VERIFY_FAULT_SWEEP(name, transaction, write)                                                         \
    do {                                                                                                     \
        const kalvor::test::FaultSweepResult kalvorSweep_ =                                                  \
            kalvor::test::SweepStatementFaults((transaction), (write));                                      \
        qInfo("%s: %d statements, %d forced failures survived", qPrintable(QString(name)),                   \
              kalvorSweep_.statements, kalvorSweep_.survived);                                               \
        QVERIFY2(kalvorSweep_.failure.isEmpty(), qPrintable(QString(name) + QStringLiteral(": ") +           \
                                                            kalvorSweep_.failure));                          \
        QVERIFY2(kalvorSweep_.statements > 0, qPrintable(QString(name) + QStringLiteral(": no statement"))); \
    } while (false)
