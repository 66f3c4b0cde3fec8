/*
 * Prints the settlement of a stored order as opening it in the editor computes it. The order is
 * loaded through TravelOrderStore together with the employee lists, SettleOnOpening settles it,
 * and SettlementReportLines formats the result. The store and the settlement use the write
 * transaction, while the employee lists are read through the read transaction; both share one
 * Database.
 */
#include "SettlementCommand.h"

#include "CommandConnection.h"
#include "CommandLine.h"

#include "core/Amounts.h"
#include "core/Settings.h"
#include "core/TDataModule1.h"
#include "core/db/Database.h"
#include "core/db/DbError.h"
#include "core/db/Transaction.h"
#include "orders/settlement/OrderOpening.h"
#include "orders/store/OrderChoiceLists.h"
#include "orders/store/TravelOrderStore.h"

#include <cmath>

using namespace kalvor;

namespace {

// The settlement as the command line prints it, one item per line with
// TAB-separated fields: the method, the kilometres, the allowances, the trip
// hours, then every employee with advances, earning, cash receipts,
// allowance and "Isplata" or "Povrat" with the amount.
QStringList SettlementReportLines(const TravelOrder &order, const SettlementResult &settlement)
{
    // Only the employees of the order's own settlement method are listed.
    const MethodSettlement &method = settlement.chosen(order.settlement.method);
    // The MultiCountry method reports multiCount as the number of allowances; every other method
    // reports count.
    const double count =
        order.settlement.method == MultiCountry ? settlement.allowances.multiCount : settlement.allowances.count;
    QStringList lines{
        QStringLiteral("Način obračuna:\t") + QString::number(order.settlement.method),
        QStringLiteral("Pređeno km:\t") + FormatAmountZero(settlement.kilometres),
        QStringLiteral("Broj dnevnica:\t") + FormatAmountZero(count),
        QStringLiteral("Ukupno sati:\t") + FormatAmountZero(settlement.allowances.tripHours),
    };
    for (const EmployeeSettlement &e : method.employees) {
        const QStringList fields{e.employee.name,
                                 QStringLiteral("Akontacija"),
                                 FormatAmountZero(e.advances),
                                 QStringLiteral("Zarada"),
                                 FormatAmountZero(e.earning),
                                 QStringLiteral("Got.računi"),
                                 FormatAmountZero(e.cashReceipts),
                                 QStringLiteral("Dnevnice"),
                                 FormatAmountZero(e.allowance),
                                 e.balanceKind(),
                                 FormatAmountZero(std::fabs(e.balance()))};
        lines << fields.join(QLatin1Char('\t'));
    }
    return lines;
}

} // namespace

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
        // A missing order is reported with its id and ends with exit 1, with nothing on standard
        // output.
        if (!store.load(id, order, LoadEmployeeLists(read, false)).found) {
            err << "Nalog ne postoji: " << id << '\n';
            err.flush();
            return 1;
        }
        // The settlement gets the same write transaction the store loaded the order with.
        const SettlementResult result = SettleOnOpening(order, write, settings);
        // This loop's line is an output string and hides the CommandLine parameter of the same
        // name inside the loop.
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
