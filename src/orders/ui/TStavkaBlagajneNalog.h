#pragma once

#include "orders/model/Blagajna.h"
#include "orders/model/TravelOrder.h"

#include <QDate>
#include <QDateTime>
#include <QDialog>
#include <QStringList>
#include <QVector>

class QComboBox;
class QDateEdit;
class QLineEdit;
class QPushButton;

namespace kalvor {

class CurrencyComboBox;

// "Stavka blagajne vezana uz nalog": one cash entry of the order being
// edited. The editor prepares it for a new entry ("Dodaj") or fills it from
// an entry ("Promijeni"), and on Accepted takes the values back; the dialog
// itself writes nothing. Its position is kept in `StavkeBL` and `StavkeBT`.
class TStavkaBlagajneNalog : public QDialog
{
    Q_OBJECT

public:
    explicit TStavkaBlagajneNalog(QWidget *parent = nullptr);

    // The entry kinds in kind order 0 to 5, as "Tip  transakcije:" lists them.
    static const QStringList &kindItems();

    // A new entry: description and label empty, no kind, "0,00", the
    // accounting currency and today's date; confirm button "Dodaj".
    void prepareNew(const QVector<EmployeeRef> &employees, const QStringList &currencyItems,
                    const QString &accountingCurrency, const QDate &today = QDate::currentDate());
    // A change: the fields show the entry; confirm button "Promijeni".
    void prepareChange(const Blagajna &entry, const QVector<EmployeeRef> &employees,
                       const QStringList &currencyItems);

    // The values after confirmation.
    QString description() const;
    EmployeeRef employee() const; // empty when none is chosen
    QString voucherLabel() const;
    double amount() const;
    QString currency() const;
    QDate date() const;
    int kind() const; // -1 when none is chosen

    // The confirmed values as a manual entry of the order (ManualCashEntry).
    Blagajna newEntry(const QDateTime &now = QDateTime::currentDateTime()) const;
    // The confirmed values written into an entry, which keeps its id and
    // automatic flag (ChangeCashEntry).
    void applyTo(Blagajna &entry, const QDateTime &now = QDateTime::currentDateTime()) const;

    // "Dodaj"/"Promijeni": the checks in order; closes with Accepted when
    // they pass.
    void confirm();

protected:
    void showEvent(QShowEvent *event) override;
    void done(int result) override;

private:
    void setEmployees(const QVector<EmployeeRef> &employees);
    void formatAmount();

    QVector<EmployeeRef> m_employees;
    QLineEdit *m_description;
    QComboBox *m_employee;
    QComboBox *m_kind;
    QLineEdit *m_amount;
    CurrencyComboBox *m_currency;
    QDateEdit *m_date;
    QLineEdit *m_label;
    QPushButton *m_confirm;
    QPushButton *m_cancel;
};

} // namespace kalvor
