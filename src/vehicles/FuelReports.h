#pragma once

#include "vehicles/FleetFuelSummary.h"
#include "vehicles/VehicleFuelRecords.h"

#include <QDateTime>
#include <QStringList>
#include <QVector>

namespace kalvor {

class PrintDocument;

// A report of the vehicles screen's fuel tabs, as plain texts: the title,
// under it the vehicle ("Vozilo: " make, two blanks, plate) and the period
// line, the columns with their widths in mm and the rows as the tab shows
// them, then the summary lines ("caption\tvalue").
struct FuelReport
{
    QString title;
    QString heading;     // the company header (`Head`); empty for none
    QString vehicleLine; // empty for the all-vehicle report
    QString periodLine;
    QStringList columns;
    QVector<double> widthsMm;
    QVector<QStringList> rows;
    QStringList summary;
    QDateTime printTime;

    // Lays the report out on A4 portrait pages, "Str. n od m" and the print
    // time in the footer; returns the page count (0 when the document is
    // busy).
    int layOut(PrintDocument &doc) const;
};

// "Vozilo: " make and model, two blanks, plate.
QString FuelReportVehicleLine(const QString &make, const QString &plate);

FuelReport SectionsReport(const QVector<VehicleSection> &sections, const QString &vehicleLine,
                          const std::optional<FuelPeriod> &period);
FuelReport PurchasesReport(const QVector<VehiclePurchase> &purchases, const QString &vehicleLine,
                           const std::optional<FuelPeriod> &period);
FuelReport ConsumptionReport(const FuelConsumption &consumption, const QString &vehicleLine,
                             const std::optional<FuelPeriod> &period);
FuelReport FleetReport(const FleetFuelSummary &summary, const QString &heading,
                       const std::optional<FuelPeriod> &period, const QDateTime &printTime);

} // namespace kalvor
