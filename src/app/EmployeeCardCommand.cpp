/*
 * Runs the employee card mode: it connects through StartCommand, loads the employee with the
 * line's id, builds the card for the --from/--to period and prints it as TAB-separated lines, then
 * optionally lays the same card out as a PDF printout. The --pdf path is checked before the
 * database is opened, and the database is closed before anything is printed. Exit 1 covers a
 * refused path, a missing employee, a database error and a failed PDF write.
 */
#include "EmployeeCardCommand.h"

#include "CommandConnection.h"
#include "CommandLine.h"

#include "core/Settings.h"
#include "core/TDataModule1.h"
#include "core/db/DbError.h"
#include "print/ListPrintout.h"
#include "print/PageOutput.h"
#include "print/PrintDocument.h"
#include "staff/EmployeeCard.h"
#include "staff/EmployeeRepository.h"

using namespace kalvor;

int employeeCardCommand(const CommandLine &line, QTextStream &out, QTextStream &err)
{
    const QString pdf = line.value(QStringLiteral("pdf"));
    const DayPeriod period{line.date(QStringLiteral("from")), line.date(QStringLiteral("to"))};
    Settings &settings = Settings::current();
    int exitCode = 0;
    // When the command cannot start, StartCommand returns no parameters and sets exitCode, which
    // is passed back unchanged.
    const std::optional<db::ConnectParams> connection = StartCommand(settings, line, err, exitCode);
    if (!connection)
        return exitCode;
    const db::ConnectParams params = *connection;
    // An empty --pdf means no printout, so no refusal check is made. A non-empty refusal text ends
    // the run before any database work.
    if (const QString refusal = pdf.isEmpty() ? QString() : OutputFileRefusal(pdf, pdfOutputKind(), {params.databaseName});
        !refusal.isEmpty()) {
        err << refusal << '\n';
        err.flush();
        return 1;
    }

    TDataModule1 data;
    EmployeeCardResult card;
    QString name;
    try {
        data.DB.open(params);
        const std::optional<EmployeeRecord> employee = EmployeeRepository(data).load(line.id());
        // A missing employee is reported with the requested id and ends with exit 1, not with a
        // database error.
        if (!employee) {
            err << QStringLiteral("Nema djelatnika s brojem %1.").arg(line.id()) << '\n';
            err.flush();
            return 1;
        }
        name = employee->imePrezime;
        // The card's amounts are valued in the DefValuta setting's currency as of today's date.
        card = GenerateEmployeeCard(data.Read, line.id(), period, settings.text(QStringLiteral("DefValuta")),
                                    QDate::currentDate());
        data.DB.close();
    } catch (const db::DbError &e) {
        err << CommandDatabaseMessage(e, params.databaseName) << '\n';
        err.flush();
        return 1;
    }

    const QChar tab = QLatin1Char('\t');
    for (int r = 0; r < card.rows.size(); ++r)
        out << card.rowCells(r).join(tab) << '\n';
    for (int b = 0; b < card.balances.size(); ++b)
        out << QStringLiteral("Stanje:") << tab << card.balanceCells(b).join(tab) << '\n';
    // Spaces in the total text become TABs, so each of its parts is a cell of its own. For
    // example, "X Y" is printed as "X<TAB>Y".
    out << QStringLiteral("Ukupno:") << tab << card.totalText().replace(QLatin1Char(' '), tab) << '\n';
    out.flush();

    // Standard output is already written and flushed. A PDF failure after this point still leaves
    // the listing printed, with exit 1.
    if (pdf.isEmpty())
        return 0;
    ListPrintout printout;
    printout.setSettings(ListPrintSettings::fromSettings(settings));
    FillEmployeeCardPrintout(printout, card, name, period);
    PrintDocument doc;
    printout.layOut(doc);
    QString error;
    if (!savePdf(doc.pages(), doc.orientation(), doc.title(), pdf, &error, {params.databaseName})) {
        err << error << '\n';
        err.flush();
        return 1;
    }
    return 0;
}
