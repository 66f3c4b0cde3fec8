#pragma once

#include "staff/EmployeeCard.h"

#include <QDate>
#include <QPair>
#include <QString>
#include <QVector>

namespace kalvor {

namespace db {
class Transaction;
}

// A receipt paid to a partner: of an order (IDNALOG above 0), a fuel purchase
// outside an order (the negated vehicle key) or a receipt entered for the
// partner alone (0).
struct PartnerReceiptRow
{
    int id = 0;           // IDRAC
    int orderId = 0;      // IDNALOG
    QString broj;
    QDate datum;
    QString mjesto;
    double iznos = 0;
    QString valuta;
    QString opis;

    // Only a receipt of an order has an order to show.
    bool linkedToOrder() const { return orderId > 0; }
};

// The receipts paid to the partner, by receipt date; with a period, those
// dated in it. Reads in `read` (started and committed when not active).
QVector<PartnerReceiptRow> PartnerReceipts(db::Transaction &read, int partnerId, const DayPeriod &period);
// Their sums per currency ("Ukupno prema valutama:").
QVector<QPair<QString, double>> PartnerReceiptTotals(db::Transaction &read, int partnerId, const DayPeriod &period);
// "Obriši račun iz evidencije": the receipt row, whatever it belongs to, in
// `write` as a unit of its own.
void DeletePartnerReceipt(db::Transaction &write, int receiptId);

} // namespace kalvor
