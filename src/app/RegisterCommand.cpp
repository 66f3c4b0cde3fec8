/*
 * Lists the order register for a --from/--to period, optionally narrowed by plate or driver. Each
 * row is printed as its cells plus a continuity flag and the escaped hint, followed by the order
 * count; with --pdf the register printout is written too. Checks run in this order: giving both
 * --plate and --driver is refused before connecting, a period across years after StartCommand, and
 * a refused PDF path before the database opens.
 */
#include "RegisterCommand.h"

#include "CommandConnection.h"
#include "CommandLine.h"

#include "core/OutputFile.h"
#include "core/Settings.h"
#include "core/TDataModule1.h"
#include "core/db/DbError.h"
#include "main/OrderRegisterBook.h"
#include "print/PageOutput.h"
#include "print/PrintDocument.h"

using namespace kalvor;

namespace {

// The printout of the listing as the register's "Osvježi" builds it.
bool writePrintout(const Settings &settings, const RegisterQuery &query, const RegisterListing &listing,
                   const QString &pdf, const QString &database, QTextStream &err)
{
    PrintDocument doc;
    QString error;
    // A layout of 0 counts as failure, and savePdf is then not called. Either way error holds the
    // text. The caller flushes err.
    if (OrderRegisterBook::layOutPrintout(doc, settings, query, listing, &error) == 0
        || !savePdf(doc.pages(), doc.orientation(), doc.title(), pdf, &error, {database})) {
        err << error << '\n';
        return false;
    }
    return true;
}

} // namespace

int registerCommand(const CommandLine &line, QTextStream &out, QTextStream &err)
{
    const bool byPlate = line.isSet(QStringLiteral("plate"));
    const bool byDriver = line.isSet(QStringLiteral("driver"));
    // Giving both filters is a command-line error and goes through CommandLine::refuse with the
    // Register mode, which supplies the exit code.
    if (byPlate && byDriver)
        return CommandLine::refuse(QStringLiteral("Zadajte --plate ili --driver, ne oboje."), CommandMode::Register, err);
    RegisterQuery query;
    query.from = line.date(QStringLiteral("from"));
    query.to = line.date(QStringLiteral("to"));
    // With neither option the query keeps its default condition and match.
    if (byPlate) {
        query.condition = RegisterCondition::Plate;
        query.match = line.value(QStringLiteral("plate"));
    } else if (byDriver) {
        query.condition = RegisterCondition::Driver;
        query.match = line.value(QStringLiteral("driver"));
    }

    Settings &settings = Settings::current();
    int exitCode = 0;
    const std::optional<db::ConnectParams> connection = StartCommand(settings, line, err, exitCode);
    if (!connection)
        return exitCode;
    const db::ConnectParams params = *connection;
    // The period check comes after StartCommand, so connection or settings problems are reported
    // first.
    if (query.acrossYears()) {
        err << OrderRegisterBook::acrossYearsMessage() << '\n';
        err.flush();
        return 1;
    }
    const QString pdf = line.value(QStringLiteral("pdf"));
    // A path that will be refused is refused before the work.
    if (const QString refusal = pdf.isEmpty() ? QString() : OutputFileRefusal(pdf, pdfOutputKind(), {params.databaseName});
        !refusal.isEmpty()) {
        err << refusal << '\n';
        err.flush();
        return 1;
    }

    TDataModule1 data;
    RegisterListing listing;
    try {
        data.DB.open(params);
        listing = OrderRegisterBook(data).load(query);
        data.DB.close();
    } catch (const db::DbError &e) {
        err << CommandDatabaseMessage(e, params.databaseName) << '\n';
        err.flush();
        return 1;
    }

    for (const RegisterRow &row : std::as_const(listing.rows)) {
        QStringList cells = row.cells();
        // Appends 1 when the row breaks continuity and 0 otherwise.
        cells << (row.breaksContinuity() ? QStringLiteral("1") : QStringLiteral("0"));
        // The hint is copied before replace, and its line breaks become the two characters
        // backslash and n, so each order stays on one output line.
        cells << QString(row.hint()).replace(QLatin1Char('\n'), QStringLiteral("\\n"));
        out << cells.join(QLatin1Char('\t')) << '\n';
    }
    // The count comes from listing.count, not from the number of printed rows.
    out << "Naloga u popisu:\t" << listing.count << '\n';
    out.flush();
    // The PDF is written only after standard output is complete. Its failure gives exit 1 with the
    // listing already printed.
    if (!pdf.isEmpty() && !writePrintout(settings, query, listing, pdf, params.databaseName, err)) {
        err.flush();
        return 1;
    }
    return 0;
}
