#pragma once

#include "orders/ui/OrderTabPage.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTabWidget;

namespace kalvor {

class CurrencyComboBox;
class SettlementMethodPage;

// "Obračun": the settlement method, the allowance rate with the country's
// reference rate beside it, "Proračun", and the sub-tabs of the five methods,
// the per-order flags ("Postavke") and the standard view ("Standardni").
class SettlementTab : public OrderTabPage
{
    Q_OBJECT
public:
    explicit SettlementTab(OrderEditing &editing, QWidget *parent = nullptr);

    void shown() override;

    // "Proračun": everything computed again, the chosen method's tab
    // brought forward.
    void recalculate();
    QTabWidget *pages() const { return m_pages; }
    SettlementMethodPage *methodPage(int method) const;
    SettlementMethodPage *standardPage() const { return m_standard; }

private:
    QLineEdit *inputField(const QString &name);
    CurrencyComboBox *currencyField(const QString &name);
    void fillInputs();
    void showField(QLineEdit *edit, const QString &text);
    void fillResults();
    void showReferenceRate();
    void showMethodTabs();
    void takeCurrency(CurrencyComboBox *box, QString &target, OrderEditing::Part part);
    void setFlag(bool &flag, bool on);

    bool m_filling = false;
    QComboBox *m_method;
    QLineEdit *m_allowanceAmount;
    CurrencyComboBox *m_allowanceCurrency;
    QLabel *m_referenceRate;
    QPushButton *m_recalculate;
    QTabWidget *m_pages;
    SettlementMethodPage *m_methods[5];
    SettlementMethodPage *m_standard;
    QWidget *m_settingsPage;
    QLineEdit *m_pricePerKm;
    CurrencyComboBox *m_kmCurrency;
    QLineEdit *m_totalPrice;
    CurrencyComboBox *m_totalCurrency;
    QLineEdit *m_percentage;
    QLineEdit *m_fixedTotal;
    CurrencyComboBox *m_fixedTotalCurrency;
    QLineEdit *m_fixedFee;
    CurrencyComboBox *m_fixedFeeCurrency;
    QCheckBox *m_onlyFirstEarns;
    QCheckBox *m_allowanceFirst;
    QCheckBox *m_allowanceOthers;
};

} // namespace kalvor
