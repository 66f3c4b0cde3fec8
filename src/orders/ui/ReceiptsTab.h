#pragma once

#include "orders/settlement/OrderReceipts.h"
#include "orders/ui/OrderTabPage.h"

class QCheckBox;
class QComboBox;
class QDateEdit;
class QGroupBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QTableWidget;

namespace kalvor {

class CurrencyComboBox;

// "Računi": the receipts paid on the way, with the partner panel for those
// the company pays, the fuel panel, the lists "U korist:" and "Opis:", and
// the summaries per currency.
class ReceiptsTab : public OrderTabPage
{
    Q_OBJECT
public:
    explicit ReceiptsTab(OrderEditing &editing, QWidget *parent = nullptr);

    void shown() override;
    bool focusField(OrderField field, int row) override;

    ReceiptEntry entry() const;
    void setEntry(const ReceiptEntry &entry);
    void add();
    void change();
    void remove();
    // "Očisti"
    void clearEntry();

private:
    void fill();
    void fillList();
    void refreshSummary();
    void showPanels();
    void choosePartner();
    bool numbersAccepted();

    QDateEdit *m_date;
    QLineEdit *m_amount;
    QLineEdit *m_number;
    CurrencyComboBox *m_currency;
    QComboBox *m_payment;
    QCheckBox *m_fuel;
    QComboBox *m_description;
    QComboBox *m_inFavourOf;
    QLineEdit *m_place;
    QGroupBox *m_partnerPanel;
    QListWidget *m_partners;
    QGroupBox *m_fuelPanel;
    QLineEdit *m_odometer;
    QLineEdit *m_litres;
    QComboBox *m_fuelKind;
    QLineEdit *m_fuelType;
    QPushButton *m_add;
    QPushButton *m_change;
    QPushButton *m_remove;
    QPushButton *m_clear;
    QTableWidget *m_list;
    QListWidget *m_cashByCurrency;
    QListWidget *m_otherByCurrency;
    QLabel *m_cashInBase;
    QLabel *m_otherInBase;
    QLabel *m_cashSplit;
    QLabel *m_count;
    QLabel *m_cashCount;
    bool m_summaryStale = true;
};

} // namespace kalvor
