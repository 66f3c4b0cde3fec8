#pragma once

#include <QString>

namespace kalvor {

namespace db {
class Query;
}

// One row of `PARTNERI`: a business that receipts are paid to.
struct PartnerRecord
{
    int id = -1;          // IDPARTNER
    QString naziv;        // NAZIV, required
    QString adresa;       // ADRESA
    QString kontakt;      // KONTAKT
    QString ziro;         // ZIRO, domestic bank account
    QString devizni;      // DEVIZNI, foreign-currency bank account
    QString drzava;       // DRZAVA, free text
    QString sifra;        // SIFRA, the company's own code
    QString mbr;          // MBR, registration number

    // The current row of a "SELECT * FROM PARTNERI" statement.
    static PartnerRecord fromQuery(const db::Query &q);
};

} // namespace kalvor
