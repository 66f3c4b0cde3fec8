#pragma once

#include "staff/EmployeeRecord.h"

#include <QDateTime>
#include <QVector>

namespace kalvor {

class PrintDocument;

// "Izvještaj - popis djelatnika": the printed list of the employees of the
// current list, in list order, on A4 portrait. The title "Popis aktivnih
// djelatnika", "na dan" with the date, the company heading line, the columns
// "MBR", "Radno mjesto/zvanje", "Osobna isk.", "Ime i prezime/adresa" and
// "Tip" (two lines per employee, more where a text wraps), the number of
// employees at the end, and a footer with the print time and "Str. n od m".
// A staff number, an identity number or a type is never cut: its column
// widens and the texts beside it wrap.
class EmployeeListReport
{
public:
    EmployeeListReport(QVector<EmployeeRecord> rows, QString heading, QDateTime printTime);

    // Lays out every page into the document; returns the page count (0 when
    // the document is busy).
    int layOut(PrintDocument &doc) const;

    // The type of an employee as the list prints it: the letter "A" to "H"
    // (nothing for none), then `TIPS`.
    static QString typeLetter(const EmployeeRecord &employee);

private:
    QVector<EmployeeRecord> m_rows;
    QString m_heading;
    QDateTime m_printTime;
};

} // namespace kalvor
