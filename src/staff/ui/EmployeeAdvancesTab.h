#pragma once

#include <QWidget>

class QTableView;

namespace kalvor {

class PeriodBox;
class RowTableModel;
class TDataModule1;

// "Akontacije": the advances paid to the employee in the date window and
// their sums per currency; double-click opens the advance's order.
class EmployeeAdvancesTab : public QWidget
{
    Q_OBJECT
public:
    explicit EmployeeAdvancesTab(TDataModule1 &data, QWidget *parent = nullptr);

    PeriodBox *period() const { return m_period; }
    void setEmployee(int employeeId);
    void refresh();

private:
    TDataModule1 &m_data;
    int m_employee = -1;
    PeriodBox *m_period = nullptr;
    QTableView *m_list = nullptr;
    QTableView *m_totals = nullptr;
    RowTableModel *m_model = nullptr;
    RowTableModel *m_totalsModel = nullptr;
};

} // namespace kalvor
