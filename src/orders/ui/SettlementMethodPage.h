#pragma once

#include "orders/settlement/SettlementView.h"

#include <QWidget>

class QFormLayout;
class QTableWidget;

namespace kalvor {

// One sub-tab of "Obračun" that shows a settlement: its input fields on top
// (added by the settlement tab), the parameter list, the employee table and
// the summary lines.
class SettlementMethodPage : public QWidget
{
    Q_OBJECT
public:
    explicit SettlementMethodPage(const QString &name, QWidget *parent = nullptr);

    QFormLayout *inputs() const { return m_inputs; }
    void display(const SettlementTable &table);

    QTableWidget *lines() const { return m_lines; }
    QTableWidget *employees() const { return m_employees; }
    QTableWidget *summary() const { return m_summary; }

private:
    QFormLayout *m_inputs;
    QTableWidget *m_lines;
    QTableWidget *m_employees;
    QTableWidget *m_summary;
};

} // namespace kalvor
