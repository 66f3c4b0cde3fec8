#pragma once

#include "main/OrderDetails.h"

#include <QWidget>

class QLabel;
class QListWidget;
class QTableWidget;

namespace kalvor {

class TDataModule1;
class Settings;

// The detail pane of the main window: the staff, rates, sections,
// settlement figures, receipts and advances of the chosen order.
class OrderDetailPane : public QWidget
{
    Q_OBJECT
public:
    OrderDetailPane(TDataModule1 &data, const Settings &settings, QWidget *parent = nullptr);

    // Reads and shows the order's figures. A database failure empties the
    // pane and reaches the caller as db::DbError.
    void showOrder(int orderId);
    // Empties every part of the pane.
    void clearPane();

    // The figures shown last (for the header above the pane and the tests).
    const OrderDetailValues &values() const { return m_values; }
    int orderId() const { return m_orderId; }

private:
    void display(const OrderDetailValues &v);

    OrderDetails m_details;
    OrderDetailValues m_values;
    int m_orderId = -1;

    QLabel *m_staff = nullptr;
    QTableWidget *m_rates = nullptr;
    QLabel *m_ratesAtDate = nullptr;
    QTableWidget *m_sections = nullptr;
    QLabel *m_startKm = nullptr;
    QLabel *m_endKm = nullptr;
    QLabel *m_drivenKm = nullptr;
    QLabel *m_methodText = nullptr;
    QLabel *m_costCaption = nullptr;
    QLabel *m_costValue = nullptr;
    QLabel *m_parameterCaption = nullptr;
    QLabel *m_parameterValue = nullptr;
    QLabel *m_currencyTotalsCaption = nullptr;
    QTableWidget *m_currencyTotals = nullptr;
    QTableWidget *m_cashReceipts = nullptr;
    QTableWidget *m_contractReceipts = nullptr;
    QLabel *m_cashTotal = nullptr;
    QLabel *m_cashMissing = nullptr;
    QLabel *m_contractTotal = nullptr;
    QLabel *m_contractMissing = nullptr;
    QTableWidget *m_advances = nullptr;
    QLabel *m_advancesTotal = nullptr;
    QLabel *m_advancesMissing = nullptr;
};

} // namespace kalvor
