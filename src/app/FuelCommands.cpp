/*
 * Implements three read-only fuel modes on one shared path. runReading connects and opens the
 * database, then calls a mode-specific function with a read Transaction. That function returns the
 * finished output lines, and runReading closes the database and prints them. Because the lines are
 * collected first, a DbError raised part-way prints only the message to the error stream and
 * nothing to standard output, with exit 1. periodOf turns --from/--to into an optional period, and
 * tabbed joins cells with one TAB.
 */
#include "FuelCommands.h"

#include "CommandConnection.h"
#include "CommandLine.h"

#include "core/Amounts.h"
#include "core/Settings.h"
#include "core/db/Database.h"
#include "core/db/DbError.h"
#include "core/db/Transaction.h"
#include "vehicles/FleetFuelSummary.h"
#include "vehicles/VehicleFuelRecords.h"

#include <functional>

using namespace kalvor;

namespace {

// The period exists only when --from is set; --to is read with it and is not checked on its own
// here.
std::optional<FuelPeriod> periodOf(const CommandLine &line)
{
    if (!line.isSet(QStringLiteral("from")))
        return std::nullopt;
    return FuelPeriod{line.date(QStringLiteral("from")), line.date(QStringLiteral("to"))};
}

// Connects as every mode does, runs `print` in a read transaction and ends
// with the exit code.
int runReading(const CommandLine &line, QTextStream &out, QTextStream &err,
               const std::function<QStringList(db::Transaction &)> &lines)
{
    int exitCode = 0;
    const std::optional<db::ConnectParams> connection = StartCommand(Settings::current(), line, err, exitCode);
    if (!connection)
        return exitCode;
    db::Database database;
    // The read transaction is bound to the database before the database is opened, and the
    // callback receives it.
    db::Transaction read(database);
    QStringList text;
    try {
        database.open(*connection);
        // The callback runs synchronously inside the try block, so its DbError is caught here. Its
        // lines are buffered until after the close.
        text = lines(read);
        database.close();
    } catch (const db::DbError &e) {
        err << CommandDatabaseMessage(e, connection->databaseName) << '\n';
        err.flush();
        return 1;
    }
    // Printing happens only after a successful close, so the output is all or nothing.
    for (const QString &l : text)
        out << l << '\n';
    out.flush();
    return 0;
}

QString tabbed(const QStringList &cells)
{
    return cells.join(QLatin1Char('\t'));
}

} // namespace

int fuelConsumptionCommand(const CommandLine &line, QTextStream &out, QTextStream &err)
{
    // The lambda captures line by reference. This holds because runReading calls it before
    // returning.
    return runReading(line, out, err, [&](db::Transaction &read) {
        const FuelConsumption consumption = VehicleFuelConsumption(read, line.id(), periodOf(line));
        QStringList lines;
        for (const FuelConsumptionLine &l : consumption.lines)
            lines << tabbed(FuelConsumptionCells(l));
        const FuelConsumptionTotals totals = FuelConsumptionTotalTexts(consumption);
        // The three totals come as ready-formatted texts from FuelConsumptionTotalTexts and are
        // appended after the consumption rows.
        lines << QStringLiteral("Ukupno kupljeno:\t") + totals.litres
              << QStringLiteral("Ukupno kilometara:\t") + totals.kilometres
              << QStringLiteral("Prosj. potrošnja:\t") + totals.average;
        return lines;
    });
}

int fuelPurchasesCommand(const CommandLine &line, QTextStream &out, QTextStream &err)
{
    FuelPurchaseFilter filter;
    // Without --type the filter takes FuelPurchaseType::All. With it, the value goes through
    // toInt, so a non-numeric value becomes 0.
    filter.type = line.isSet(QStringLiteral("type")) ? line.value(QStringLiteral("type")).toInt()
                                                     : FuelPurchaseType::All;
    filter.kind = line.value(QStringLiteral("kind"));
    // The filter is complete before connecting, so the callback only reads the database.
    filter.period = periodOf(line);
    return runReading(line, out, err, [&](db::Transaction &read) {
        const QVector<VehiclePurchase> purchases = VehiclePurchases(read, line.id(), filter);
        QStringList lines;
        for (const VehiclePurchase &p : purchases)
            lines << tabbed(VehiclePurchaseCells(p));
        // The litres total and the item count both cover exactly the purchases that passed the
        // filter.
        lines << QStringLiteral("Ukupno kupljeno:\t") + FormatAmount(PurchasedLitres(purchases))
              << QStringLiteral("Broj stavki:\t") + QString::number(purchases.size());
        return lines;
    });
}

int fuelSummaryCommand(const CommandLine &line, QTextStream &out, QTextStream &err)
{
    return runReading(line, out, err, [&](db::Transaction &read) {
        const FleetFuelSummary summary =
            ComputeFleetFuelSummary(read, line.isSet(QStringLiteral("trailers")), periodOf(line));
        QStringList lines;
        for (const FleetFuelRow &row : summary.rows)
            lines << tabbed(FleetFuelCells(row));
        const QStringList totals = FleetFuelTotalTexts(summary);
        // Requires FleetFuelTotalTexts to return at least three texts in this order: kilometres,
        // fuel bought, average consumption.
        lines << QStringLiteral("Ukupno kilometara:\t") + totals.at(0)
              << QStringLiteral("Ukupno kupljeno goriva:\t") + totals.at(1)
              << QStringLiteral("Prosječna potrošnja:\t") + totals.at(2);
        return lines;
    });
}
