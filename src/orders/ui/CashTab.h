#pragma once

#include "orders/ui/OrderTabPage.h"

class QCheckBox;
class QPushButton;
class QTableWidget;
class QTabWidget;

namespace kalvor {

class TStavkaBlagajneNalog;
class VoucherPrintPage;

// "Blagajna": the order's cash entries, built from the advances, receipts
// and allowances ("Stavke prema unesenom") or entered by hand in the entry
// dialog ("Dodaj", a double click changes), and deleted ("Obriši"). Its
// second page holds the printing of the cash vouchers.
class CashTab : public OrderTabPage
{
    Q_OBJECT
public:
    explicit CashTab(OrderEditing &editing, QWidget *parent = nullptr);

    bool focusField(OrderField field, int row) override;

    QTableWidget *list() const { return m_list; }
    TStavkaBlagajneNalog *entryDialog() const { return m_dialog; }
    VoucherPrintPage *voucherPage() const { return m_vouchers; }

    // "Stavke prema unesenom"
    void rebuild();
    // "Dodaj": the dialog for a new entry.
    void addEntry();
    // Double click: the dialog filled from the entry of the row.
    void changeEntry(int row);
    // "Obriši": the selected entries, after the question.
    void deleteSelected();

private:
    void fillList();

    QTabWidget *m_pages;
    QTableWidget *m_list;
    QPushButton *m_rebuild;
    QPushButton *m_add;
    QPushButton *m_delete;
    TStavkaBlagajneNalog *m_dialog;
    VoucherPrintPage *m_vouchers = nullptr;
};

} // namespace kalvor
