/*
 * Runs the periodic status check of the vehicles' records. MODE chooses one kind or, when
 * negative, every kind. The date comes from --date or is today, and options are built from the
 * settings. The check runs in a write transaction, and its result is narrowed to the visible
 * items, or kept whole with --all. Each item prints its list cells and two flags on one
 * TAB-separated line.
 */
#include "StatusCheckCommand.h"

#include "CommandConnection.h"
#include "CommandLine.h"

#include "core/Settings.h"
#include "core/db/Database.h"
#include "core/db/DbError.h"
#include "core/db/Transaction.h"
#include "vehicles/StatusCheck.h"

using namespace kalvor;

int statusCheckCommand(const CommandLine &line, QTextStream &out, QTextStream &err)
{
    Settings &settings = Settings::current();
    int exitCode = 0;
    const std::optional<db::ConnectParams> connection = StartCommand(settings, line, err, exitCode);
    if (!connection)
        return exitCode;
    // The mode value goes through toInt, so a non-numeric value counts as 0.
    const int mode = line.modeValue().toInt();
    // A negative mode gives no kind, meaning every kind. Otherwise the number is cast straight to
    // PeriodicKind: -1 gives none and 1 gives PeriodicKind(1).
    const std::optional<PeriodicKind> kind = mode < 0 ? std::nullopt : std::optional(PeriodicKind(mode));
    const QDate today = line.isSet(QStringLiteral("date")) ? line.date(QStringLiteral("date")) : QDate::currentDate();
    const StatusCheckOptions options = StatusCheckOptions::fromSettings(settings, kind, today);

    db::Database db;
    db::Transaction write(db);
    try {
        db.open(*connection);
        // --all decides whether VisibleDueItems returns every item of the check or only the
        // visible ones.
        const QVector<DueItem> items = VisibleDueItems(RunStatusCheck(write, options), line.isSet(QStringLiteral("all")));
        for (const DueItem &item : items) {
            const DueItemCells c = dueItemCells(item);
            const QStringList cells{c.vehicle,
                                    c.currentKm,
                                    c.item,
                                    c.dates,
                                    c.readings,
                                    c.done,
                                    item.dateDue ? QStringLiteral("1") : QStringLiteral("0"),
                                    item.kmDue ? QStringLiteral("1") : QStringLiteral("0")};
            out << cells.join(u'\t') << '\n';
        }
        out.flush();
        db.close();
    } catch (const db::DbError &e) {
        err << CommandDatabaseMessage(e, connection->databaseName) << '\n';
        err.flush();
        return 1;
    }
    return 0;
}
