#pragma once

#include "vehicles/PeriodicRecordRepository.h"

#include <QDateTime>
#include <QStringList>
#include <QVector>
#include <optional>

namespace kalvor {

// What the lists of periodic records show: the per-vehicle tabs "Servisi",
// "Osiguranja", "Registracije" and the three overviews of every vehicle.
enum class PeriodicList { VehicleTab, Overview };

// The column titles of a list.
QStringList periodicColumns(PeriodicKind kind, PeriodicList list);
// The cells of one record in those columns. For the text export (`exported`)
// readings and amounts are the stored values ("0,00" rather than "N/A" or
// an empty text); the next service and the types are always as shown.
QStringList periodicCells(const PeriodicRecord &record, PeriodicKind kind, PeriodicList list, bool exported = false);

// The captions and questions of the commands of a kind's lists.
struct PeriodicCommandTexts
{
    QString newRecord;              // "Novi servis"
    QString deleteEntry;            // "Obriši servis iz evidencije"
    QString changeEntry;            // "Pregled i promjena servisa"
    QString deleteQuestionTab;      // asked on a vehicle's tab
    QString deleteQuestionOverview; // asked on the overview
};
const PeriodicCommandTexts &periodicCommandTexts(PeriodicKind kind);

// The title of an overview's text export.
QString periodicExportTitle(PeriodicKind kind);

// The filters of an overview as its text export names them; an empty
// optional is the filter's "all" item.
struct PeriodicFilterTexts
{
    std::optional<QString> company;  // service company or insurer
    std::optional<QString> subtype;  // registration kind or insurance type
    std::optional<VehicleChoice> vehicle;
};

// "Snimi kao .txt": the title, an empty line, the time (dd.mm.yyyy hh:mm),
// the date window, one line per filter, an empty line, the column titles,
// the rows, an empty line and the totals ("Ukupni troškovi:" and, for
// services, "Ukupno sati:"), tab-separated.
QStringList periodicExportLines(PeriodicKind kind, const QDateTime &now, const std::optional<PeriodicPeriod> &period,
                                const PeriodicFilterTexts &filters, const QVector<PeriodicRecord> &records,
                                const PeriodicTotals &totals);

} // namespace kalvor
