#pragma once

#include "staff/EmployeeRecords.h"

#include <QWidget>

class QLabel;
class QPushButton;
class QTableView;

namespace kalvor {

class PeriodBox;
class RowTableModel;
class TDataModule1;
class TPreviewForm;

// "Nalozi/putovanja": the orders the employee went on in the date window
// ("Prikaži datume od"), "Broj stavki:" and "Ukupno km:", "Ispiši" (with
// rows), double-click opening the order in the editor.
class EmployeeOrdersTab : public QWidget
{
    Q_OBJECT
public:
    explicit EmployeeOrdersTab(TDataModule1 &data, QWidget *parent = nullptr);

    PeriodBox *period() const { return m_period; }
    void setEmployee(int employeeId, const QString &name);
    // Reads the list again, keeping the current order; a failure is shown.
    void refresh();
    // "Ispiši": the orders' printout in its preview (returned); nothing
    // without rows or an employee.
    TPreviewForm *print();
    // The same printout for another employee ("Ispiši" of the kilometres).
    TPreviewForm *printFor(int employeeId, const QString &name);

private:
    void openOrder();

    TDataModule1 &m_data;
    int m_employee = -1;
    QString m_name;
    QVector<EmployeeOrderRow> m_rows;
    PeriodBox *m_period = nullptr;
    QPushButton *m_print = nullptr;
    QTableView *m_list = nullptr;
    RowTableModel *m_model = nullptr;
    QLabel *m_count = nullptr;
    QLabel *m_km = nullptr;
    TPreviewForm *m_preview = nullptr;
};

} // namespace kalvor
