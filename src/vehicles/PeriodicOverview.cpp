/*
 * Gives everything shown for services, insurance policies and registrations: the column titles for
 * a vehicle tab or the overview, the cell texts of one record in that order, the command and
 * confirmation texts, and the plain-text export. periodicColumns and periodicCells must keep the
 * same order for each kind and list, since the model and the export pair titles with cells by
 * position. periodicExportLines writes a header from the period and filters, then the overview
 * columns, each record's cells with export formatting, and the totals.
 */
#include "vehicles/PeriodicOverview.h"

#include "core/Amounts.h"

namespace kalvor {

// The overview lists add "Iznos" and, for insurance and registration, the validity dates "Vrijedi
// od" and "Vrijedi do"; the tab lists show neither.
QStringList periodicColumns(PeriodicKind kind, PeriodicList list)
{
    const bool tab = list == PeriodicList::VehicleTab;
    switch (kind) {
    case PeriodicKind::Service:
        return tab ? QStringList{QStringLiteral("Datum"), QStringLiteral("Vozilo"), QStringLiteral("Stanje km"),
                                 QStringLiteral("Kratki opis"), QStringLiteral("Tvrtka"), QStringLiteral("Sljedeći servis")}
                   : QStringList{QStringLiteral("Datum"), QStringLiteral("Vozilo"), QStringLiteral("Stanje km"),
                                 QStringLiteral("Kratki opis"), QStringLiteral("Tvrtka"), QStringLiteral("Sljedeći servis"),
                                 QStringLiteral("Iznos")};
    case PeriodicKind::Insurance:
        return tab ? QStringList{QStringLiteral("Datum"), QStringLiteral("Vozilo"), QStringLiteral("Stanje km"),
                                 QStringLiteral("Tip osiguranja"), QStringLiteral("Osiguravatelj"),
                                 QStringLiteral("Kratki opis")}
                   : QStringList{QStringLiteral("Datum"), QStringLiteral("Vozilo"), QStringLiteral("Vrijedi od"),
                                 QStringLiteral("Vrijedi do"), QStringLiteral("Osiguravatelj"), QStringLiteral("Stanje km"),
                                 QStringLiteral("Iznos"), QStringLiteral("Tip osiguranja"), QStringLiteral("Opis")};
    case PeriodicKind::Registration:
        return tab ? QStringList{QStringLiteral("Datum"), QStringLiteral("Vozilo"), QStringLiteral("Stanje km"),
                                 QStringLiteral("Vrsta registracije"), QStringLiteral("Kratki opis")}
                   : QStringList{QStringLiteral("Datum"), QStringLiteral("Vozilo"), QStringLiteral("Vrijedi od"),
                                 QStringLiteral("Vrijedi do"), QStringLiteral("Kratki opis"), QStringLiteral("Iznos"),
                                 QStringLiteral("Vrsta registracije"), QStringLiteral("Stanje km")};
    }
    // Reached only for a kind outside the three cases, giving no columns.
    return {};
}

QStringList periodicCells(const PeriodicRecord &r, PeriodicKind kind, PeriodicList list, bool exported)
{
    const bool tab = list == PeriodicList::VehicleTab;
    const QString date = periodicDateText(r.datum);
    // Exported texts use FormatAmountZero for both odometer and amount, while the screen uses
    // periodicOdometerText and FormatAmount.
    const QString km = exported ? FormatAmountZero(r.stanjeKm) : periodicOdometerText(r.stanjeKm);
    const QString amount = exported ? FormatAmountZero(r.iznos) : FormatAmount(r.iznos);
    const QString from = periodicDateText(r.dod.date());
    // ddo is optional and leaves "Vrijedi do" empty when absent; dod is always formatted.
    const QString to = r.ddo ? periodicDateText(r.ddo->date()) : QString();
    const QString type = periodicTypeText(kind, r.podtip);
    // Each return gives the cells in the order of periodicColumns for the same kind and list; for
    // example, the registration overview puts km eighth, under "Stanje km".
    switch (kind) {
    case PeriodicKind::Service:
        if (tab)
            return {date, r.regOznaka, km, r.opis2, r.firma, nextServiceText(r)};
        return {date, r.regOznaka, km, r.opis2, r.firma, nextServiceText(r), amount};
    case PeriodicKind::Insurance:
        if (tab)
            return {date, r.regOznaka, km, type, r.firma, r.opis2};
        return {date, r.regOznaka, from, to, r.firma, km, amount, type, r.opis2};
    case PeriodicKind::Registration:
        if (tab)
            return {date, r.regOznaka, km, type, r.opis2};
        return {date, r.regOznaka, from, to, r.opis2, amount, type, km};
    }
    return {};
}

// Three fixed text sets built once on first use; in the registration set the two deletion
// questions differ in wording, while the other kinds repeat one question.
const PeriodicCommandTexts &periodicCommandTexts(PeriodicKind kind)
{
    static const PeriodicCommandTexts service{
        QStringLiteral("Novi servis"), QStringLiteral("Obriši servis iz evidencije"),
        QStringLiteral("Pregled i promjena servisa"),
        QStringLiteral("Jeste li sigurni da želite obrisati označeni servis iz evidencije?"),
        QStringLiteral("Jeste li sigurni da želite obrisati označeni servis iz evidencije?")};
    static const PeriodicCommandTexts insurance{
        QStringLiteral("Novo osiguranje"), QStringLiteral("Obriši osiguranje iz evidencije"),
        QStringLiteral("Pregled i promjena osiguranja"),
        QStringLiteral("Jeste li sigurni da želite obrisati označeno osiguranje iz evidencije?"),
        QStringLiteral("Jeste li sigurni da želite obrisati označeno osiguranje iz evidencije?")};
    static const PeriodicCommandTexts registration{
        QStringLiteral("Nova registracija"), QStringLiteral("Obriši registraciju iz evidencije"),
        QStringLiteral("Pregled i promjena stavke registracije"),
        QStringLiteral("Jeste li sigurni da želite obrisati označenu stavku registracije iz evidencije?"),
        QStringLiteral("Jeste li sigurni da želite obrisati označenu registraciju iz evidencije?")};
    switch (kind) {
    case PeriodicKind::Insurance:
        return insurance;
    case PeriodicKind::Registration:
        return registration;
    // Any kind other than Insurance and Registration, Service included, gets the service texts.
    default:
        return service;
    }
}

QString periodicExportTitle(PeriodicKind kind)
{
    switch (kind) {
    case PeriodicKind::Service:
        return QStringLiteral("Pregled evidencije servisiranja vozila");
    case PeriodicKind::Insurance:
        return QStringLiteral("Pregled evidencije osiguranja vozila");
    case PeriodicKind::Registration:
        return QStringLiteral("Pregled evidencije registracije vozila");
    }
    return {};
}

QStringList periodicExportLines(PeriodicKind kind, const QDateTime &now, const std::optional<PeriodicPeriod> &period,
                                const PeriodicFilterTexts &filters, const QVector<PeriodicRecord> &records,
                                const PeriodicTotals &totals)
{
    // Period dates use day.month.year; the export time line adds hours and minutes.
    const QString dateFormat = QStringLiteral("dd.MM.yyyy");
    QStringList lines{periodicExportTitle(kind), QString(), now.toString(QStringLiteral("dd.MM.yyyy HH:mm"))};
    // With no period the line says the whole register is listed.
    lines << (period ? QStringLiteral(" - datumi od: ") + period->from.toString(dateFormat) + QStringLiteral("  do: ")
                           + period->to.toString(dateFormat)
                     : QStringLiteral(" - sve stavke u evidenciji"));
    // The second filter line depends on the kind: the company for services and insurers, the
    // registration type for registrations.
    switch (kind) {
    case PeriodicKind::Service:
        lines << (filters.company ? QStringLiteral(" - tvrtka: ") + *filters.company
                                  : QStringLiteral(" - sve servisne tvrtke"));
        break;
    case PeriodicKind::Insurance:
        lines << (filters.company ? QStringLiteral(" - osiguravatelj: ") + *filters.company
                                  : QStringLiteral(" - svi osiguravatelji"));
        break;
    case PeriodicKind::Registration:
        lines << (filters.subtype ? QStringLiteral(" - vrsta registracije: ") + *filters.subtype
                                  : QStringLiteral(" - sve vrste registracija"));
        break;
    }
    // Written as plate, two blanks, make and model; insurance follows it with its policy type
    // line.
    lines << (filters.vehicle
                  ? QStringLiteral(" - vozilo: ") + filters.vehicle->plate + QStringLiteral("  ") + filters.vehicle->makeAndModel
                  : QStringLiteral(" - sva vozila"));
    if (kind == PeriodicKind::Insurance)
        lines << (filters.subtype ? QStringLiteral(" - tip osiguranja: ") + *filters.subtype
                                  : QStringLiteral(" - svi tipovi osiguranja"));
    // The export always uses the overview columns and the exported cell texts, whatever list the
    // screen shows.
    lines << QString() << periodicColumns(kind, PeriodicList::Overview).join(u'\t');
    for (const PeriodicRecord &r : records)
        lines << periodicCells(r, kind, PeriodicList::Overview, true).join(u'\t');
    // Totals come computed by the caller; hours are written only for services.
    lines << QString() << QStringLiteral("Ukupni troškovi:\t") + FormatAmount(totals.amount);
    if (kind == PeriodicKind::Service)
        lines << QStringLiteral("Ukupno sati:\t") + FormatAmount(totals.hours);
    return lines;
}

} // namespace kalvor
