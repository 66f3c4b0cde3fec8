#pragma once

#include "vehicles/VehicleFuelRecords.h"

#include <QWidget>

class QComboBox;
class QLabel;
class QPushButton;
class QTableView;

namespace kalvor {

class DateWindowBox;
class RowTableModel;
class TDataModule1;
class TKupiGorivoForm;
class VehicleRecordsTab;

// "Gorivo - kupnja" of the vehicle chosen in the selector: its fuel receipts
// through "Tip:", "Vrsta:" and the date box, with "Ukupno kupljeno:" and
// "Broj stavki:"; "Kupnja" enters a purchase outside an order, the context
// menu deletes such a purchase or opens the receipt's order.
class FuelPurchasesTab : public QWidget
{
    Q_OBJECT
public:
    FuelPurchasesTab(TDataModule1 &data, VehicleRecordsTab *records, QWidget *screen);

    void refresh();
    // "Osvježi": the fuel kinds read again (the choice kept by its text),
    // then the list.
    void refreshKinds();
    void buy();
    void deleteCurrent();
    void showOrderOfCurrent();
    const QVector<VehiclePurchase> &purchases() const { return m_purchases; }
    TKupiGorivoForm *purchaseDialog() const { return m_dialog; }

signals:
    // A purchase was added or deleted: the consumption changes too.
    void purchasesChanged();

private:
    const VehiclePurchase *current() const;

    TDataModule1 &m_data;
    VehicleRecordsTab *m_records;
    QVector<VehiclePurchase> m_purchases;
    TKupiGorivoForm *m_dialog = nullptr;
    RowTableModel *m_model = nullptr;
    QComboBox *m_type = nullptr;
    QComboBox *m_kind = nullptr;
    DateWindowBox *m_dates = nullptr;
    QTableView *m_list = nullptr;
    QPushButton *m_buy = nullptr;
    QPushButton *m_print = nullptr;
    QPushButton *m_refresh = nullptr;
    QLabel *m_litres = nullptr;
    QLabel *m_count = nullptr;
};

} // namespace kalvor
