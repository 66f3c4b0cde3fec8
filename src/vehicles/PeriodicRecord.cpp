/*
 * Turns rows of `VEVID` into PeriodicRecord values and formats their fields for the lists and the
 * text export. A Columns object finds every column by name in a statement once, so a loop over
 * many rows can pass it to the two-argument fromQuery instead of searching each time. The type
 * names, odometer readings, dates and next-service texts are plain functions of a record or a
 * value and share no state.
 */
#include "vehicles/PeriodicRecord.h"

#include "core/Amounts.h"
#include "core/db/DbError.h"
#include "core/db/Query.h"

namespace kalvor {

namespace {

// A NULL column becomes an empty optional; any other value is converted to a date and time.
std::optional<QDateTime> optionalTime(const QVariant &v)
{
    if (v.isNull())
        return std::nullopt;
    return v.toDateTime();
}

// A missing column is reported at once with the statement's text, rather than later reading values
// from a wrong position.
int columnOf(const db::Query &q, const char *name)
{
    const int i = q.columnIndex(QLatin1String(name));
    if (i < 0)
        throw db::DbError(QStringLiteral("Stupac %1 ne postoji u upitu.").arg(QLatin1String(name)), {}, 0, q.sql());
    return i;
}

} // namespace

PeriodicRecord::Columns::Columns(const db::Query &q)
    : idev(columnOf(q, "IDEV"))
    , tip(columnOf(q, "TIP"))
    , podtip(columnOf(q, "PODTIP"))
    , datum(columnOf(q, "DATUM"))
    , dod(columnOf(q, "DOD"))
    , ddo(columnOf(q, "DDO"))
    , stanjeKm(columnOf(q, "STANJEKM"))
    , stanjeKm2(columnOf(q, "STANJEKM2"))
    , iznos(columnOf(q, "IZNOS"))
    , pdv(columnOf(q, "PDV"))
    , racun(columnOf(q, "RACUN"))
    , sati(columnOf(q, "SATI"))
    , firma(columnOf(q, "FIRMA"))
    , serviser(columnOf(q, "SERVISER"))
    , djelatnik(columnOf(q, "DJELATNIK"))
    , opis(columnOf(q, "OPIS"))
    , opis2(columnOf(q, "OPIS2"))
    , voziloId(columnOf(q, "VOZILOID"))
    , vozilo(columnOf(q, "VOZILO"))
    , regOznaka(columnOf(q, "REGOZNAKA"))
    , unio(columnOf(q, "UNIO"))
    , rbr(columnOf(q, "RBR"))
    , alert(columnOf(q, "ALERT"))
    , finDatum(columnOf(q, "FINDATUM"))
{
}

PeriodicRecord PeriodicRecord::fromQuery(const db::Query &q)
{
    // Looks the columns up again on every call, so row loops should build Columns once and use the
    // other overload.
    return fromQuery(q, Columns(q));
}

PeriodicRecord PeriodicRecord::fromQuery(const db::Query &q, const Columns &c)
{
    PeriodicRecord r;
    r.id = q.value(c.idev).toInt();
    // TIP is clamped to 0..2, so an unknown value still gives a valid kind: 5 becomes Registration
    // and -1 becomes Service.
    r.kind = PeriodicKind(qBound(0, q.value(c.tip).toInt(), 2));
    r.podtip = q.value(c.podtip).toInt();
    r.datum = q.value(c.datum).toDate();
    r.dod = q.value(c.dod).toDateTime();
    r.ddo = optionalTime(q.value(c.ddo));
    r.stanjeKm = q.value(c.stanjeKm).toDouble();
    // A NULL next reading stays an empty optional instead of turning into 0.
    if (const QVariant km2 = q.value(c.stanjeKm2); !km2.isNull())
        r.stanjeKm2 = km2.toDouble();
    r.iznos = q.value(c.iznos).toDouble();
    r.pdv = q.value(c.pdv).toDouble();
    r.racun = q.value(c.racun).toString();
    r.sati = q.value(c.sati).toDouble();
    r.firma = q.value(c.firma).toString();
    r.serviser = q.value(c.serviser).toString();
    r.djelatnik = q.value(c.djelatnik).toString();
    r.opis = q.value(c.opis).toString();
    r.opis2 = q.value(c.opis2).toString();
    const QVariant vehicle = q.value(c.voziloId);
    // A row without a vehicle gets -1, the same value a new record starts with.
    r.voziloId = vehicle.isNull() ? -1 : vehicle.toInt();
    r.vozilo = q.value(c.vozilo).toString();
    r.regOznaka = q.value(c.regOznaka).toString();
    r.unio = q.value(c.unio).toString();
    r.rbr = q.value(c.rbr).toInt();
    // Only ALERT = 1 counts as done; 0, NULL (which reads as 0) and any other number count as not
    // done.
    r.done = q.value(c.alert).toInt() == 1;
    r.finDatum = optionalTime(q.value(c.finDatum));
    return r;
}

const QStringList &periodicTypeItems(PeriodicKind kind)
{
    // The lists are function statics, so the returned references stay valid for the whole program.
    static const QStringList none;
    static const QStringList insurance{QStringLiteral("Obavezno osiguranje"), QStringLiteral("Kasko osiguranje"),
                                       QStringLiteral("Obavezno+kasko")};
    static const QStringList registration{QStringLiteral("Godišnja registracija"),
                                          QStringLiteral("Periodička registracija")};
    switch (kind) {
    case PeriodicKind::Insurance:
        return insurance;
    case PeriodicKind::Registration:
        return registration;
    default:
        return none;
    }
}

QString periodicTypeText(PeriodicKind kind, int podtip)
{
    // QStringList::value gives an empty string outside the list, so services, which have no items,
    // always get an empty text.
    return periodicTypeItems(kind).value(podtip);
}

QString periodicOdometerText(double km)
{
    const QString text = FormatAmountZero(km);
    // The check is on the formatted text, so any reading that formats as "0,00" shows as "N/A",
    // not only an exact 0.
    return text == QLatin1String("0,00") ? QStringLiteral("N/A") : text;
}

QString periodicDateText(const QDate &date)
{
    return date.isValid() ? date.toString(QStringLiteral("dd.MM.yyyy")) : QString();
}

QString nextServiceText(const PeriodicRecord &record)
{
    const QString date = record.ddo ? periodicDateText(record.ddo->date()) : QString();
    // With neither a next reading nor a next date the result is "N/A". With only a reading of 0 it
    // is "km: 0,00".
    if (!record.stanjeKm2)
        return record.ddo ? date : QStringLiteral("N/A");
    QString text = QStringLiteral("km: ") + FormatAmountZero(*record.stanjeKm2);
    if (record.ddo)
        text += QStringLiteral(" + ") + date;
    return text;
}

} // namespace kalvor
