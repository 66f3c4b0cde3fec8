/*
 * Copies the current row of a PARTNERI query into a PartnerRecord, reading each of the nine
 * columns by its name.
 */
#include "staff/PartnerRecord.h"

#include "core/db/Query.h"

namespace kalvor {

PartnerRecord PartnerRecord::fromQuery(const db::Query &q)
{
    PartnerRecord p;
    // Lookups go by column name, so the order of the columns in the statement does not matter.
    p.id = q.value(QStringLiteral("IDPARTNER")).toInt();
    p.naziv = q.value(QStringLiteral("NAZIV")).toString();
    p.adresa = q.value(QStringLiteral("ADRESA")).toString();
    p.kontakt = q.value(QStringLiteral("KONTAKT")).toString();
    p.ziro = q.value(QStringLiteral("ZIRO")).toString();
    p.devizni = q.value(QStringLiteral("DEVIZNI")).toString();
    p.drzava = q.value(QStringLiteral("DRZAVA")).toString();
    p.sifra = q.value(QStringLiteral("SIFRA")).toString();
    p.mbr = q.value(QStringLiteral("MBR")).toString();
    return p;
}

} // namespace kalvor
