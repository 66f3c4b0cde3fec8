/*
 * Sets up the generic record repository for partners. The constructor names the table, the key
 * column and the key generator, and the overrides supply the insert and update statements and one
 * binding that fills both. Before a delete, removalCheck counts the partner's receipts, and list
 * reads every partner in name order.
 */
#include "staff/PartnerRepository.h"

#include "core/ListUtil.h"
#include "core/db/Query.h"

namespace kalvor {

PartnerRepository::PartnerRepository(TDataModule1 &data)
    : RecordRepository(data, {QStringLiteral("PARTNERI"), QStringLiteral("IDPARTNER"), QStringLiteral("GEN_PARTNERI_ID")})
{
}

QVector<PartnerRecord> PartnerRepository::list()
{
    return readList(QStringLiteral("SELECT * FROM PARTNERI ORDER BY ") + CroatianOrder(QStringLiteral("NAZIV"), 100));
}

int PartnerRepository::receiptCount(int id)
{
    return count(QStringLiteral("SELECT COUNT(*) FROM RACUNI WHERE IDPARTNER=:ID"), {{QStringLiteral("ID"), id}});
}

RemovalCheck PartnerRepository::removalCheck(int id)
{
    // A partner with no receipts can be removed at once. Otherwise the user must confirm, because
    // the receipts stay behind after the partner row is gone.
    if (receiptCount(id) == 0)
        return RemovalCheck::free();
    return RemovalCheck::confirm(QStringLiteral("Partner kojeg želite obrisati ima pridružene račune!\n"
                                                "Brisanjem ćete izgubiti evidenciju o poslovanju s njim!\n\n"
                                                "Jeste li sigurni da želite obrisati partnera?!"));
}

QString PartnerRepository::insertStatement() const
{
    return QStringLiteral("INSERT INTO PARTNERI (IDPARTNER,NAZIV,ADRESA,KONTAKT,ZIRO,DEVIZNI,DRZAVA,SIFRA,MBR)"
                          "VALUES (:ID,:IME,:ADR,:KON,:ZIR,:DEV,:DRZ,:SI,:MBR)");
}

QString PartnerRepository::updateStatement() const
{
    return QStringLiteral("UPDATE PARTNERI SET NAZIV=:IME,ADRESA=:ADR,KONTAKT=:KON,ZIRO=:ZIR,DEVIZNI=:DEV,DRZAVA=:DRZ,"
                          "SIFRA=:SI,MBR=:MBR"
                          " WHERE IDPARTNER=:ID");
}

// Both statements use the same placeholder names, so one binding serves insert and update. ID is
// the new key on insert and the WHERE key on update.
void PartnerRepository::bindFields(db::Query &q, const PartnerRecord &p) const
{
    q.bind(QStringLiteral("ID"), p.id);
    q.bind(QStringLiteral("IME"), p.naziv);
    q.bind(QStringLiteral("ADR"), p.adresa);
    q.bind(QStringLiteral("KON"), p.kontakt);
    q.bind(QStringLiteral("ZIR"), p.ziro);
    q.bind(QStringLiteral("DEV"), p.devizni);
    q.bind(QStringLiteral("DRZ"), p.drzava);
    q.bind(QStringLiteral("SI"), p.sifra);
    q.bind(QStringLiteral("MBR"), p.mbr);
}

} // namespace kalvor
