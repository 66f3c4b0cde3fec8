/*
 * Prints the list of all employees. They are loaded through EmployeeRepository and laid out as an
 * EmployeeListReport headed by the THead setting and the current time. Without --pdf the report is
 * shown in a modal preview; with --pdf it is saved and the page count is reported. As in the other
 * modes, the PDF path is refused before the database is touched.
 */
#include "PrintCommand.h"

#include "CommandConnection.h"
#include "CommandLine.h"

#include "core/Settings.h"
#include "core/TDataModule1.h"
#include "core/db/DbError.h"
#include "print/PageOutput.h"
#include "print/PrintDocument.h"
#include "print/ui/TPreviewForm.h"
#include "staff/EmployeeListReport.h"
#include "staff/EmployeeRepository.h"

#include <QDateTime>

using namespace kalvor;

int printCommand(const CommandLine &line, QTextStream &out, QTextStream &err)
{
    const QString pdf = line.value(QStringLiteral("pdf"));
    Settings &settings = Settings::current();
    int exitCode = 0;
    const std::optional<db::ConnectParams> connection = StartCommand(settings, line, err, exitCode);
    if (!connection)
        return exitCode;
    const db::ConnectParams params = *connection;
    // A path that will be refused is refused before the work.
    if (const QString refusal = pdf.isEmpty() ? QString() : OutputFileRefusal(pdf, pdfOutputKind(), {params.databaseName});
        !refusal.isEmpty()) {
        err << refusal << '\n';
        err.flush();
        return 1;
    }

    TDataModule1 data;
    QVector<EmployeeRecord> rows;
    try {
        data.DB.open(params);
        // Loads every employee with the filter's All value; the second argument is false.
        rows = EmployeeRepository(data).list(EmployeeFilter::All, false);
        data.DB.close();
    } catch (const db::DbError &e) {
        err << CommandDatabaseMessage(e, params.databaseName) << '\n';
        err.flush();
        return 1;
    }

    const EmployeeListReport report(rows, settings.text(QStringLiteral("THead")), QDateTime::currentDateTime());
    if (pdf.isEmpty()) {
        // The preview's page count is whatever layOut reports. exec blocks until the window
        // closes, and the exit code is 0 however the preview ends.
        TPreviewForm preview;
        preview.setPageCount(report.layOut(preview.document()));
        preview.exec();
        return 0;
    }
    PrintDocument doc;
    const int pages = report.layOut(doc);
    QString error;
    if (!savePdf(doc.pages(), doc.orientation(), doc.title(), pdf, &error, {params.databaseName})) {
        err << error << '\n';
        err.flush();
        return 1;
    }
    // Picks the noun form from the page count. A count whose last digit is 2 to 4 takes
    // "stranice", except when it ends in 12 to 14. For example, 3 and 22 give "stranice", while
    // 13, 5 and 1 give "stranica".
    const bool few = pages % 10 >= 2 && pages % 10 <= 4 && (pages % 100 < 12 || pages % 100 > 14);
    out << "PDF je zapisan (" << pages << (few ? " stranice" : " stranica") << "): " << pdf << '\n';
    out.flush();
    return 0;
}
