#pragma once

#include "vehicles/VehicleFixture.h"

#include <QDateTime>

namespace kalvor::test {

// A row of `VEVID` as a test writes it: the kind, the vehicle, the event
// time, the next date and the next-service reading (NULL when invalid or
// empty), the short description and the type.
struct PeriodicRow
{
    int kind = 0;
    int vehicle = -1;
    QDateTime dod;
    QVariant ddo = {};
    QVariant nextKm = {};
    QString opis2 = {};
    int podtip = 0;
    double km = 0;
    QVariant alert = {};
};

inline int addPeriodicRow(VehicleFixture &f, const PeriodicRow &r)
{
    f.db.exec(QStringLiteral("INSERT INTO VEVID (TIP,PODTIP,DATUM,DOD,DDO,STANJEKM,STANJEKM2,OPIS2,VOZILOID,ALERT) "
                               "VALUES (:TIP,:PT,:DATUM,:DOD,:DDO,:KM,:KM2,:OPIS2,:V,:AL)"),
                {{"TIP", r.kind},
                 {"PT", r.podtip},
                 {"DATUM", r.dod.date()},
                 {"DOD", r.dod},
                 {"DDO", r.ddo},
                 {"KM", r.km},
                 {"KM2", r.nextKm},
                 {"OPIS2", r.opis2},
                 {"V", r.vehicle},
                 {"AL", r.alert}});
    return f.db.scalar(QStringLiteral("SELECT MAX(IDEV) FROM VEVID")).toInt();
}

} // namespace kalvor::test
