#pragma once

#include "cash/OpeningBalances.h"
#include "core/ui/RecordDialog.h"

class QLabel;
class QLineEdit;
class QPushButton;

namespace kalvor {

class CurrencyComboBox;
class TDataModule1;

// "Stanje blagajne - definiranje": one opening balance, added (mode -1) or
// changed (the row's `IDSTANJE`), beside the three figures of the chosen
// year and currency: the stored balance, the latest earlier balance with
// the movements since, and the movements of every earlier year.
class TDefBlStanje : public RecordDialog
{
    Q_OBJECT

public:
    explicit TDefBlStanje(TDataModule1 &data, QWidget *parent = nullptr);

    // Rewrites the year as a whole number and shows the figures of the year
    // and currency (on leaving the year, on choosing a currency).
    void refreshFigures();
    // "Dodaj"/"Promijeni".
    void confirm();

protected:
    bool prepareFields() override;

private:
    TDataModule1 &m_data;
    OpeningBalances m_balances;
    QLineEdit *m_year;
    QLineEdit *m_amount;
    CurrencyComboBox *m_currency;
    QLabel *m_stored;
    QLabel *m_fromLast;
    QLabel *m_allEarlier;
    QLabel *m_warning;
    QPushButton *m_confirm;
};

} // namespace kalvor
