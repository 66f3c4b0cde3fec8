#pragma once

#include "vehicles/FuelReports.h"

class QWidget;

namespace kalvor {

class VehicleRecordsTab;

// Shows a report of the fuel tabs in the print preview (print, PDF).
void ShowFuelReport(QWidget *parent, const FuelReport &report);
// "Vozilo: " make, two blanks, plate of the vehicle chosen in the selector.
QString SelectedVehicleLine(const VehicleRecordsTab *records);

} // namespace kalvor
