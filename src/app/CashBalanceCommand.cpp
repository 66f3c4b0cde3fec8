/*
 * Prints the cash desk's balance figures for one currency and day. The connection comes from
 * `StartCommand`; all four figures are read through one transaction on the opened database and
 * written as "name TAB value" lines with `plainAmount`. Any database error during open, the reads
 * or the close is printed through `CommandDatabaseMessage` and gives exit code 1.
 */
#include "CashBalanceCommand.h"

#include "CommandConnection.h"
#include "CommandLine.h"

#include "cash/CashLedger.h"
#include "core/Amounts.h"
#include "core/Settings.h"
#include "core/db/Database.h"
#include "core/db/DbError.h"
#include "core/db/Transaction.h"

using namespace kalvor;

namespace {

// "-1234.50": two decimals, a decimal point, no grouping; rounded at cents
// as every amount is shown.
QString plainAmount(double amount)
{
    const double cents = RoundedToCents(amount);
    // A value that rounds to zero, negative zero included, is printed as "0.00" rather than
    // "-0.00"; -1234.5 gives "-1234.50".
    return QString::number(cents == 0 ? 0.0 : cents, 'f', 2);
}

} // namespace

int cashBalanceCommand(const CommandLine &line, QTextStream &out, QTextStream &err)
{
    // Surrounding spaces of the currency code are dropped before any lookup.
    const QString currency = line.value(QStringLiteral("currency")).trimmed();
    const QDate date = line.date(QStringLiteral("date"));
    Settings &settings = Settings::current();
    int exitCode = 0;
    const std::optional<db::ConnectParams> connection = StartCommand(settings, line, err, exitCode);
    if (!connection)
        return exitCode;

    db::Database db;
    // The transaction object is made on the database before it is opened; every read below goes
    // through it.
    db::Transaction write(db);
    try {
        db.open(*connection);
        const double endOfDay = BalanceAtEndOfDay(write, currency, date);
        const double yearMovement = YearMovementToDay(write, currency, date);
        const double beforeDay = BalanceBeforeDay(write, currency, date);
        const StartOfYear start = StartOfYearBalance(write, date.year(), currency);
        // The start-of-year line alone carries two values, both TAB separated: from the last
        // opening and from all earlier years.
        out << "end-of-day\t" << plainAmount(endOfDay) << '\n'
            << "year-movement\t" << plainAmount(yearMovement) << '\n'
            << "before-day\t" << plainAmount(beforeDay) << '\n'
            << "start-of-year\t" << plainAmount(start.fromLastOpening) << '\t' << plainAmount(start.allEarlierYears)
            << '\n';
        out.flush();
        db.close();
    } catch (const db::DbError &e) {
        err << CommandDatabaseMessage(e, connection->databaseName) << '\n';
        err.flush();
        return 1;
    }
    return 0;
}
