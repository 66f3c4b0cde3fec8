#pragma once

#include "orders/model/Blagajna.h"
#include "orders/model/TravelOrder.h"
#include "core/ui/CashEntryDialog.h"

#include <QDate>
#include <QDateTime>
#include <QStringList>
#include <QVector>

class QComboBox;

namespace kalvor {

// "Stavka blagajne vezana uz nalog": one cash entry of the order being
// edited. The editor prepares it for a new entry ("Dodaj") or fills it from
// an entry ("Promijeni"), and on Accepted takes the values back; the dialog
// itself writes nothing. Its position is kept in `StavkeBL` and `StavkeBT`.
class TStavkaBlagajneNalog : public CashEntryDialog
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
    void confirm() override;

private:
    void setEmployees(const QVector<EmployeeRef> &employees);
    // A text that is no number stays as typed, so that the refusal names it.
    void formatAmount() override;

    QVector<EmployeeRef> m_employees;
    QComboBox *m_employee;
};

} // namespace kalvor
