#pragma once

#include "orders/settlement/OrderAdvances.h"
#include "orders/ui/OrderTabPage.h"

class QComboBox;
class QDateEdit;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QTableWidget;

namespace kalvor {

class CurrencyComboBox;

// "Akontacije": the advances paid to the order's employees, their entry
// fields with "Dodaj", "Promijeni" and "Obriši", and the summaries per
// employee and per currency.
class AdvancesTab : public OrderTabPage
{
    Q_OBJECT
public:
    explicit AdvancesTab(OrderEditing &editing, QWidget *parent = nullptr);

    void shown() override;
    bool focusField(OrderField field, int row) override;

    // The entry as the fields hold it.
    AdvanceEntry entry() const;
    void add();
    void change();
    void remove();

private:
    void fill();
    void fillEmployees();
    void fillList();
    void refreshSummary();
    void showRow(int row);
    bool amountAccepted();

    QVector<EmployeeRef> m_employees; // the choices of "Djelatnici:"
    QComboBox *m_employee;
    QDateEdit *m_date;
    QLineEdit *m_amount;
    CurrencyComboBox *m_currency;
    QPushButton *m_add;
    QPushButton *m_change;
    QPushButton *m_remove;
    QTableWidget *m_list;
    QListWidget *m_byEmployee;
    QListWidget *m_byCurrency;
    QLabel *m_totalCaption;
    QLabel *m_total;
    bool m_summaryStale = true;
};

} // namespace kalvor
