#pragma once

#include "core/db/Transaction.h"

#include <QStringList>

namespace kalvor {

// The user tables of the database (names without trailing blanks), read in
// the write transaction, which is committed afterwards.
QStringList readUserTables(db::Transaction &write);

// The schema version this program brings a database to: 1 the delivered
// steps, 2 to 4 the program's own index steps after them, 5 the closed
// periods of the cash desk. A later program that adds a step records a
// higher number.
constexpr int kSchemaVersion = 5;

struct SchemaUpgradeResult
{
    // The version recorded in the database before the upgrade (0 for a
    // database that records none: an earlier generation).
    int foundVersion = 0;
    // The database was upgraded by a newer program than this one: nothing
    // was changed, and the program must not write to it.
    bool newerThanProgram = false;
    // Stopped by the user between two steps: the steps done are committed
    // whole, the rest and the version are not; the database must not be
    // used until an upgrade has run to its end (the next one resumes there).
    bool stopped = false;
};

// The message of an upgrade that was stopped.
QString upgradeStoppedMessage();

// The message of a database that a newer program has upgraded: it is opened
// for reading only.
QString newerSchemaMessage(int databaseVersion);

// Brings the schema of a database of any earlier generation up to date:
// checks the catalogue step by step and creates whatever is missing, each
// step committed on its own. `tableNames` is the list readUserTables() gave
// right after connecting. On an up-to-date database only the catalogue is
// read. Any failure rolls back the step that failed and throws db::DbError;
// the steps already committed stay, and the next run resumes at the failed
// step. When all steps have run, the version reached is recorded in the
// database. A database that records a newer version than kSchemaVersion is
// left as it is (newerThanProgram). The steps are counted in the stage
// "Nadogradnja baze podataka…" of the current progress, which can stop the
// upgrade between two steps (stopped).
SchemaUpgradeResult UpgradeSchema(db::Transaction &write, const QStringList &tableNames);

} // namespace kalvor
