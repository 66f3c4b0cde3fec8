#pragma once

#include "vehicles/FuelConsumption.h"

#include <QDateTime>
#include <QString>
#include <QStringList>
#include <optional>

namespace kalvor {

namespace db {
class Query;
}

// What the equipment and lubricant registers share: their date windows and
// the texts of their lists and exports.

// Binds :D1 and :D2 of a window over a timestamp column so that both days
// count whole: from the first day's start to the last day's end (a record
// of the last day entered with its time of day is inside the window).
void BindWholeDays(db::Query &q, const std::optional<FuelPeriod> &period);

// A record's time as a list shows it: "dd.mm.yyyy.", with " hh:mm" when a
// time of day was given.
QString RecordTimeText(const QDateTime &time);

// The lines of a text export: "dd.mm.yyyy hh:mm" of the export, the date
// window (" - datumi od: …  do: …" or " - sve stavke u evidenciji") and the
// vehicle (" - vozilo: " with plate, two blanks and make, or " - sva vozila"
// for an empty text).
QString ExportTimeLine(const QDateTime &now);
QString ExportPeriodLine(const std::optional<FuelPeriod> &period);
QString ExportVehicleLine(const QString &vehicle);

// Writes the lines of an export as Windows-1250 text with CR LF line ends,
// through the program's guard against writing over a database or a file of
// another kind. False with the user's message in *error.
bool WriteExportFile(const QString &path, const QStringList &lines, const QStringList &databases, QString *error);

} // namespace kalvor
