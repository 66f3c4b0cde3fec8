#pragma once

#include "staff/PartnerReceipts.h"

#include <QWidget>

class QAction;
class QPushButton;
class QTableView;

namespace kalvor {

class PeriodBox;
class RowTableModel;
class TDataModule1;
class TKupiGorivoForm;

// "Računi": the receipts paid to the partner in the date window, their sums
// per currency, a new receipt for the partner through the receipt dialog in
// its partner mode, the order of a receipt and deleting a receipt (also one
// of an order).
class PartnerReceiptsTab : public QWidget
{
    Q_OBJECT
public:
    explicit PartnerReceiptsTab(TDataModule1 &data, QWidget *parent = nullptr);

    PeriodBox *period() const { return m_period; }
    TKupiGorivoForm *receiptDialog() const { return m_dialog; }
    // The partner whose receipts are shown (-1: none).
    void setPartner(int partnerId);
    void refresh();

    // "Pregled vezanog naloga" (also double-click): the order of a receipt of
    // an order, "Račun nije vezan uz nalog!" for any other.
    void showOrderOfCurrent();
    // "Novi račun": a receipt paid to the partner outside orders.
    void newReceipt();
    // "Obriši račun iz evidencije".
    void deleteCurrent();

private:
    const PartnerReceiptRow *current() const;

    TDataModule1 &m_data;
    int m_partner = -1;
    QVector<PartnerReceiptRow> m_rows;
    PeriodBox *m_period = nullptr;
    QPushButton *m_print = nullptr;
    QTableView *m_list = nullptr;
    QTableView *m_totals = nullptr;
    RowTableModel *m_model = nullptr;
    RowTableModel *m_totalsModel = nullptr;
    QPushButton *m_new = nullptr;
    TKupiGorivoForm *m_dialog = nullptr;
};

} // namespace kalvor
