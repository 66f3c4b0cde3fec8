#include "vehicles/PeriodicRecord.h"

#include "core/Amounts.h"
#include "core/db/Query.h"

namespace kalvor {

namespace {

std::optional<QDateTime> optionalTime(const QVariant &v)
{
    if (v.isNull())
        return std::nullopt;
    return v.toDateTime();
}

} // namespace

PeriodicRecord PeriodicRecord::fromQuery(const db::Query &q)
{
    PeriodicRecord r;
    r.id = q.value(QStringLiteral("IDEV")).toInt();
    r.kind = PeriodicKind(qBound(0, q.value(QStringLiteral("TIP")).toInt(), 2));
    r.podtip = q.value(QStringLiteral("PODTIP")).toInt();
    r.datum = q.value(QStringLiteral("DATUM")).toDate();
    r.dod = q.value(QStringLiteral("DOD")).toDateTime();
    r.ddo = optionalTime(q.value(QStringLiteral("DDO")));
    r.stanjeKm = q.value(QStringLiteral("STANJEKM")).toDouble();
    if (const QVariant km2 = q.value(QStringLiteral("STANJEKM2")); !km2.isNull())
        r.stanjeKm2 = km2.toDouble();
    r.iznos = q.value(QStringLiteral("IZNOS")).toDouble();
    r.pdv = q.value(QStringLiteral("PDV")).toDouble();
    r.racun = q.value(QStringLiteral("RACUN")).toString();
    r.sati = q.value(QStringLiteral("SATI")).toDouble();
    r.firma = q.value(QStringLiteral("FIRMA")).toString();
    r.serviser = q.value(QStringLiteral("SERVISER")).toString();
    r.djelatnik = q.value(QStringLiteral("DJELATNIK")).toString();
    r.opis = q.value(QStringLiteral("OPIS")).toString();
    r.opis2 = q.value(QStringLiteral("OPIS2")).toString();
    const QVariant vehicle = q.value(QStringLiteral("VOZILOID"));
    r.voziloId = vehicle.isNull() ? -1 : vehicle.toInt();
    r.vozilo = q.value(QStringLiteral("VOZILO")).toString();
    r.regOznaka = q.value(QStringLiteral("REGOZNAKA")).toString();
    r.unio = q.value(QStringLiteral("UNIO")).toString();
    r.rbr = q.value(QStringLiteral("RBR")).toInt();
    r.done = q.value(QStringLiteral("ALERT")).toInt() == 1;
    r.finDatum = optionalTime(q.value(QStringLiteral("FINDATUM")));
    return r;
}

const QStringList &periodicTypeItems(PeriodicKind kind)
{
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
    return periodicTypeItems(kind).value(podtip);
}

QString periodicOdometerText(double km)
{
    const QString text = FormatAmountZero(km);
    return text == QLatin1String("0,00") ? QStringLiteral("N/A") : text;
}

QString periodicDateText(const QDate &date)
{
    return date.isValid() ? date.toString(QStringLiteral("dd.MM.yyyy")) : QString();
}

QString nextServiceText(const PeriodicRecord &record)
{
    const QString date = record.ddo ? periodicDateText(record.ddo->date()) : QString();
    if (!record.stanjeKm2)
        return record.ddo ? date : QStringLiteral("N/A");
    QString text = QStringLiteral("km: ") + FormatAmountZero(*record.stanjeKm2);
    if (record.ddo)
        text += QStringLiteral(" + ") + date;
    return text;
}

} // namespace kalvor
