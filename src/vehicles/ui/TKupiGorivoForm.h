#pragma once

#include "vehicles/FuelPurchaseRecord.h"

#include <QDialog>

class QComboBox;
class QDateEdit;
class QGroupBox;
class QLineEdit;
class QPushButton;

namespace kalvor {

class CurrencyComboBox;
class TDataModule1;

// A receipt outside an order: a fuel purchase for a vehicle (mode > 0, the
// vehicle's IDVOZ; "Kupnja goriva neovisno o nalogu") or a receipt paid to a
// partner (mode 0; "Račun plaćen partneru - " and the partner's name, the
// fuel panel hidden). The dialog closes confirmed after the insert; a value
// it refuses is named in a message and gets the cursor.
class TKupiGorivoForm : public QDialog
{
    Q_OBJECT
public:
    explicit TKupiGorivoForm(TDataModule1 &data, QWidget *parent = nullptr);

    // Prepares the dialog for `mode` (and, in mode 0, the partner), then
    // shows it modally. Returns the dialog's result.
    int run(int mode, int partnerId = -1);
    // What run() does before exec(); false (with the database's message
    // shown) when the choice lists cannot be read.
    bool prepare(int mode, int partnerId = -1);
    // "Dodaj".
    void confirm();

    // The receipt as the fields hold it.
    FuelPurchaseRecord record() const;

private:
    void fieldFor(FuelPurchaseRecord::Field field) const;

    TDataModule1 &m_data;
    int m_mode = 0;
    QVector<PartnerChoice> m_partners;

    QDateEdit *m_date = nullptr;
    QLineEdit *m_amount = nullptr;
    CurrencyComboBox *m_currency = nullptr;
    QComboBox *m_payment = nullptr;
    QLineEdit *m_inFavourOf = nullptr;
    QLineEdit *m_description = nullptr;
    QLineEdit *m_place = nullptr;
    QLineEdit *m_number = nullptr;
    QComboBox *m_partner = nullptr;
    QGroupBox *m_fuelPanel = nullptr;
    QLineEdit *m_odometer = nullptr;
    QLineEdit *m_litres = nullptr;
    QLineEdit *m_fuelKind = nullptr;
    QComboBox *m_fuelChoice = nullptr;
    QPushButton *m_add = nullptr;
    QPushButton *m_cancel = nullptr;
};

} // namespace kalvor
