#pragma once

#include "orders/settlement/OrderRates.h"
#include "orders/ui/OrderTabPage.h"

#include <QVector>

class QCheckBox;
class QDateEdit;
class QLabel;
class QTableWidget;

namespace kalvor {

class CurrencyComboBox;
class TObradaValuta;

// "Tečaj": the order's own rates, the rate list of a date from which they
// are copied, and the base and alternative currency of the settlement.
class RatesTab : public OrderTabPage
{
    Q_OBJECT
public:
    RatesTab(OrderEditing &editing, QWidget *parent = nullptr);

    bool focusField(OrderField field, int row) override;
    // The currency screen that "Definiranje tečaja" opens (made on first use).
    TObradaValuta *currencyScreen();

private:
    void refresh();
    void refreshOrderRates();
    void refreshList();
    void refreshCurrencies();
    void defineRates();
    void rateEdited(int row, int column);

    QTableWidget *m_orderRates = nullptr;
    QDateEdit *m_listDate = nullptr;
    QTableWidget *m_list = nullptr;
    QVector<ListedRate> m_listed;
    CurrencyComboBox *m_base = nullptr;
    CurrencyComboBox *m_alternative = nullptr;
    QCheckBox *m_twoCurrencies = nullptr;
    QLabel *m_same = nullptr;
    TObradaValuta *m_currencyScreen = nullptr;
    bool m_filling = false;
};

} // namespace kalvor
