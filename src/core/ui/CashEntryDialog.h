#pragma once

#include "core/ui/WindowPositions.h"

#include <QDate>
#include <QDialog>
#include <QStringList>

class QComboBox;
class QDateEdit;
class QLineEdit;
class QPushButton;

namespace kalvor {

class CurrencyComboBox;

// The fields every cash entry is entered with: "Opis:", "Tip  transakcije:",
// "Iznos:" with its currency, "Datum:" and "Oznaka:", an optional row between
// the description and the kind (the employee of an order's entry), and
// "Otkaži" beside the confirm button, which reads "Dodaj" for a new entry and
// "Promijeni" for a change. The dialog writes nothing: the caller prepares
// it and takes the values back on Accepted. Its position is kept under the
// keys it is given. Subclasses check the values in confirm().
class CashEntryDialog : public QDialog
{
    Q_OBJECT

protected:
    CashEntryDialog(const QString &title, const QStringList &kinds, const WindowPositionKeys &position,
                    QWidget *parent, const QString &extraCaption = {}, QWidget *extraField = nullptr);

    // A new entry: description and label empty, no kind, "0,00", the
    // accounting currency and `today`; confirm button "Dodaj".
    void fillNew(const QStringList &currencyItems, const QString &accountingCurrency, const QDate &today);
    // A change: the fields show the entry (a kind outside the list shows no
    // kind, an invalid date today); confirm button "Promijeni".
    void fillChange(const QStringList &currencyItems, const QString &description, const QString &voucherLabel,
                    int kindIndex, double amount, const QString &currency, const QDate &date);

    // The amount field when the clerk leaves it: written as an amount.
    virtual void formatAmount();
    // "Dodaj"/"Promijeni": the checks, then accept().
    virtual void confirm() = 0;

    void showEvent(QShowEvent *event) override;
    void done(int result) override;

    QLineEdit *m_description;
    QComboBox *m_kind;
    QLineEdit *m_amount;
    CurrencyComboBox *m_currency;
    QDateEdit *m_date;
    QLineEdit *m_label;
    QPushButton *m_confirm;
    QPushButton *m_cancel;

private:
    WindowPositionKeys m_position;
};

} // namespace kalvor
