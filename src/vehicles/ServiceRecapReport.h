#pragma once

#include "vehicles/PeriodicRecordRepository.h"

#include <QDateTime>
#include <QVector>

namespace kalvor {

class PrintDocument;

// What the service recapitulation names above its table: the company
// heading (`Head`), the date window when the overview has one, and the
// chosen company and vehicle ("plate  make and model"), empty when not
// filtered.
struct ServiceRecapHeader
{
    QString head;
    std::optional<PeriodicPeriod> period;
    QString company;
    QString vehicle;
};

// "Rekapitulacija servisiranja vozila": the services of the overview in
// its order on A4 portrait, two lines a service under "R.br.",
// "Datum/djelatnik", "Tvrtka/serviser", "Vozilo/vrsta popravka", "Stanje
// km/sati" and "Cijena", then "Ukupno sati/cijena:" with the overview's
// totals and "Broj stavki u popisu:", and a footer with the print time and
// "Str. n od m" on every page.
class ServiceRecapReport
{
public:
    ServiceRecapReport(QVector<PeriodicRecord> rows, ServiceRecapHeader header, PeriodicTotals totals,
                       QDateTime printTime);

    // Lays out every page into the document; returns the page count.
    int layOut(PrintDocument &doc) const;

private:
    QVector<PeriodicRecord> m_rows;
    ServiceRecapHeader m_header;
    PeriodicTotals m_totals;
    QDateTime m_printTime;
};

} // namespace kalvor
