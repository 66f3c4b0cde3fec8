#pragma once

#include "staff/EmployeeCard.h"

#include <QWidget>

class QLabel;
class QPushButton;
class QTableView;

namespace kalvor {

class PeriodBox;
class RowTableModel;
class TDataModule1;
class TPreviewForm;

// "Kartica djelatnika": the period ("Period od" … "do"), "Generiraj" and
// "Ispiši", the total at today's rates above the card's rows and its
// balances per currency. The card is generated again for every employee the
// selector moves to.
class EmployeeCardTab : public QWidget
{
    Q_OBJECT
public:
    explicit EmployeeCardTab(TDataModule1 &data, QWidget *parent = nullptr);

    void setEmployee(int employeeId, const QString &name);
    // "Generiraj"; a database failure is shown.
    void generate();
    // "Ispiši": the printout "Kartica vozača" in its preview (returned);
    // nothing for an empty card.
    TPreviewForm *print();
    const EmployeeCardResult &card() const { return m_card; }

private:
    TDataModule1 &m_data;
    int m_employee = -1;
    QString m_name;
    EmployeeCardResult m_card;
    PeriodBox *m_period = nullptr;
    QPushButton *m_generate = nullptr;
    QPushButton *m_print = nullptr;
    QLabel *m_total = nullptr;
    QTableView *m_rows = nullptr;
    QTableView *m_balances = nullptr;
    RowTableModel *m_rowModel = nullptr;
    RowTableModel *m_balanceModel = nullptr;
    TPreviewForm *m_preview = nullptr;
};

} // namespace kalvor
