#include "SettlementCommand.h"

#include "CommandConnection.h"
#include "CommandLine.h"

#include "core/Settings.h"
#include "core/TDataModule1.h"
#include "core/db/Database.h"
#include "core/db/DbError.h"
#include "core/db/Transaction.h"
#include "orders/OrderOpening.h"
#include "orders/TravelOrderStore.h"

using namespace kalvor;

int settlementCommand(const CommandLine &line, QTextStream &out, QTextStream &err)
{
    const int id = line.id();
    Settings &settings = Settings::current();
    int exitCode = 0;
    const std::optional<db::ConnectParams> connection = StartCommand(settings, line, err, exitCode);
    if (!connection)
        return exitCode;
    const db::ConnectParams params = *connection;

    db::Database db;
    db::Transaction write(db);
    db::Transaction read(db);
    try {
        db.open(params);
        TravelOrderStore store(write, settings);
        TravelOrder order;
        if (!store.load(id, order, LoadEmployeeLists(read, false)).found) {
            err << "Nalog ne postoji: " << id << '\n';
            err.flush();
            return 1;
        }
        const SettlementResult result = SettleOnOpening(order, write, settings);
        for (const QString &line : SettlementReportLines(order, result))
            out << line << '\n';
        out.flush();
        db.close();
    } catch (const db::DbError &e) {
        err << CommandDatabaseMessage(e, params.databaseName) << '\n';
        err.flush();
        return 1;
    }
    return 0;
}
