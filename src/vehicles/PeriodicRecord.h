#pragma once

#include <QDate>
#include <QDateTime>
#include <QString>
#include <QStringList>
#include <optional>

namespace kalvor {

namespace db {
class Query;
}

// The three kinds of periodic records of a vehicle, one row of `VEVID`
// each, told apart by `TIP`.
enum class PeriodicKind { Service = 0, Insurance = 1, Registration = 2 };

// One row of `VEVID` as the record dialogs, the lists and the status check
// see it.
struct PeriodicRecord
{
    int id = -1;                      // IDEV; -1 before the insert
    PeriodicKind kind = PeriodicKind::Service;
    int podtip = 0;                   // PODTIP: the insurance or registration type
    QDate datum;                      // DATUM: the record date
    QDateTime dod;                    // DOD: the event (service) time, start of validity
    std::optional<QDateTime> ddo;     // DDO: the next date or the end of validity
    double stanjeKm = 0;              // STANJEKM
    std::optional<double> stanjeKm2;  // STANJEKM2: the reading the next service falls due at
    double iznos = 0;                 // IZNOS
    double pdv = 0;                   // PDV
    QString racun;                    // RACUN
    double sati = 0;                  // SATI (services)
    QString firma;                    // FIRMA: service company, insurer
    QString serviser;                 // SERVISER: mechanic, contact person
    QString djelatnik;                // DJELATNIK
    QString opis;                     // OPIS: details
    QString opis2;                    // OPIS2: short description
    int voziloId = -1;                // VOZILOID
    QString vozilo;                   // VOZILO: copy of the make and model
    QString regOznaka;                // REGOZNAKA: copy of the plate
    QString unio;                     // UNIO
    int rbr = 0;                      // RBR: running number
    bool done = false;                // ALERT = 1: marked as done
    std::optional<QDateTime> finDatum; // FINDATUM

    // Where a statement holds the columns of `VEVID`, looked up by name once
    // for all its rows. Throws db::DbError when one is missing.
    struct Columns
    {
        explicit Columns(const db::Query &q);
        int idev, tip, podtip, datum, dod, ddo, stanjeKm, stanjeKm2, iznos, pdv, racun, sati, firma, serviser,
            djelatnik, opis, opis2, voziloId, vozilo, regOznaka, unio, rbr, alert, finDatum;
    };

    // The current row of a "SELECT * FROM VEVID" statement.
    static PeriodicRecord fromQuery(const db::Query &q);
    // The same where the columns were looked up before.
    static PeriodicRecord fromQuery(const db::Query &q, const Columns &c);
};

// The items of the insurance type ("Obavezno osiguranje", "Kasko
// osiguranje", "Obavezno+kasko") and of the registration type ("Godišnja
// registracija", "Periodička registracija"); position = `PODTIP`. Services
// have none.
const QStringList &periodicTypeItems(PeriodicKind kind);
// The item at `podtip`; empty outside the list.
QString periodicTypeText(PeriodicKind kind, int podtip);

// "Stanje km" of the lists: the reading with two decimals, "N/A" for 0.
QString periodicOdometerText(double km);
// "Sljedeći servis": without a next reading the next date (dd.mm.yyyy) or
// "N/A"; otherwise "km: " and the reading, and " + " and the date when
// there is one.
QString nextServiceText(const PeriodicRecord &record);
// A date of the lists and the text export: dd.mm.yyyy, empty when missing.
QString periodicDateText(const QDate &date);

} // namespace kalvor
