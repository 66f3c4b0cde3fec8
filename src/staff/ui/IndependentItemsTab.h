#pragma once

#include "staff/IndependentItems.h"

#include <QWidget>

class QPushButton;
class QTableView;

namespace kalvor {

class PeriodBox;
class RecordListActions;
class RowTableModel;
class TDataModule1;
class TStavkaDjelatnikNeovisno;

// "Neovisne stavke": the employee's payments outside the cash register of
// the date window, their sums per currency, "Dodaj", and on the list
// "Obriši stavku", "Promijeni stavku" and double-click to change.
class IndependentItemsTab : public QWidget
{
    Q_OBJECT
public:
    explicit IndependentItemsTab(TDataModule1 &data, QWidget *parent = nullptr);

    void setEmployee(int employeeId);
    // Reads the list and the sums again; a database failure is shown.
    void refresh();
    TStavkaDjelatnikNeovisno *itemDialog() const { return m_dialog; }
    RecordListActions *actions() const { return m_actions; }

private:
    IndependentItemRepository m_repository;
    int m_employee = -1;
    TStavkaDjelatnikNeovisno *m_dialog = nullptr;
    RecordListActions *m_actions = nullptr;
    PeriodBox *m_period = nullptr;
    QPushButton *m_add = nullptr;
    QTableView *m_list = nullptr;
    QTableView *m_totals = nullptr;
    RowTableModel *m_model = nullptr;
    RowTableModel *m_totalsModel = nullptr;
};

} // namespace kalvor
