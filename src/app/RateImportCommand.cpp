/*
 * Imports a central bank rate list from the file named by the mode's value. The file is read and
 * checked whole before the database is opened. An import plan is then made against the stored
 * rates and the DefValuta currency, and the --replace choice is set on every planned rate before
 * the plan is applied. A summary goes to standard output. failure prints a message and returns 1.
 */
#include "RateImportCommand.h"

#include "CommandConnection.h"
#include "CommandLine.h"

#include "core/Settings.h"
#include "core/TDataModule1.h"
#include "core/db/Database.h"
#include "core/db/DbError.h"
#include "core/db/Transaction.h"
#include "reference/BankRateImport.h"
#include "reference/BankRateList.h"

using namespace kalvor;

namespace {

// Writes the message with a line break, flushes it and gives exit code 1, so each error path can
// return it directly.
int failure(QTextStream &err, const QString &message)
{
    err << message << '\n';
    err.flush();
    return 1;
}

} // namespace

int rateImportCommand(const CommandLine &line, QTextStream &out, QTextStream &err)
{
    const QString path = line.modeValue();
    const bool replace = line.isSet(QStringLiteral("replace"));

    Settings &settings = Settings::current();
    int exitCode = 0;
    const std::optional<db::ConnectParams> connection = StartCommand(settings, line, err, exitCode);
    if (!connection)
        return exitCode;
    const db::ConnectParams params = *connection;

    // The list is read whole before the database is touched.
    BankRateList list;
    // A list that cannot be read ends the run before any connection to the database, so nothing is
    // written.
    if (!list.read(path))
        return failure(err, list.error());

    db::Database db;
    db::Transaction write(db);
    db::Transaction read(db);
    try {
        db.open(params);
        BankRateImport import(read, write);
        BankRateImport::Plan plan = import.plan(list, settings.text(QStringLiteral("DefValuta")));
        // A plan error ends the run before apply, so no rate is written.
        if (!plan.error.isEmpty())
            return failure(err, plan.error);
        // --replace overrides each planned rate's replace choice in the same way: set or not set
        // for all.
        for (BankRateImport::Planned &rate : plan.rates)
            rate.replace = replace;
        const BankRateImport::Result result = import.apply(plan);
        out << BankRateImport::summary(result, path) << '\n';
        out.flush();
        db.close();
    } catch (const db::DbError &e) {
        // The database message is followed by a second line stating that the import changed
        // nothing.
        return failure(err, CommandDatabaseMessage(e, params.databaseName) + u'\n'
                                + QStringLiteral("Uvoz tečajne liste nije proveden, u bazi se ništa nije promijenilo."));
    }
    return 0;
}
