/*
 * Edits one cash entry tied to an order, using CashEntryDialog's fields plus an employee row. The
 * employee combo made by newEmployeeBox is handed to the base dialog and then found again by its
 * object name. m_employees keeps the same order as the combo's items, so the combo's current index
 * selects the EmployeeRef. prepareNew and prepareChange fill the employees first and then the base
 * fields. newEntry and applyTo build a Blagajna from the fields, and confirm accepts only after
 * every check passes.
 */
#include "orders/ui/TStavkaBlagajneNalog.h"

#include "core/Amounts.h"
#include "core/Prompter.h"
#include "core/ui/CurrencyComboBox.h"
#include "orders/model/EntryChecks.h"
#include "orders/settlement/CashPostings.h"

#include <QComboBox>
#include <QDateEdit>
#include <QLineEdit>

namespace kalvor {

namespace {

// Only the left and top keys are named.
const WindowPositionKeys kPosition{QStringLiteral("StavkeBL"), QStringLiteral("StavkeBT"), {}, {}};

// The amount rules CheckNumericField applies in confirm, with two decimal places.
const NumericField kAmountField{QStringLiteral("Iznos:"), false, kNumeric72Limit, 2};

// "Djelatnik:", the row the order's entry has between the description and
// the kind; the dialog's layout takes it over.
QComboBox *newEmployeeBox()
{
    auto *box = new QComboBox;
    box->setObjectName(QStringLiteral("employee"));
    return box;
}

} // namespace

// An entry's kind is the row in this list (kind() returns the combo index), so the rows must keep
// their order; the list is built once on first use.
const QStringList &TStavkaBlagajneNalog::kindItems()
{
    static const QStringList items{
        QStringLiteral("Uplata/povrat akontacije"),
        QStringLiteral("Isplata akontacije"),
        QStringLiteral("Isplata dnevnica"),
        QStringLiteral("Isplata troškova gotovinskih računa"),
        QStringLiteral("Polog u blagajnu"),
        QStringLiteral("Prijenos iz blagajne (u banku i slično)"),
    };
    return items;
}

// The box was passed to the base without a pointer being kept, so it is found by the object name
// set in newEmployeeBox; the two names must match.
TStavkaBlagajneNalog::TStavkaBlagajneNalog(QWidget *parent)
    : CashEntryDialog(QStringLiteral("Stavka blagajne vezana uz nalog"), kindItems(), kPosition, parent,
                      QStringLiteral("Djelatnik:"), newEmployeeBox())
    , m_employee(findChild<QComboBox *>(QStringLiteral("employee")))
{
}

void TStavkaBlagajneNalog::setEmployees(const QVector<EmployeeRef> &employees)
{
    m_employees = employees;
    m_employee->clear();
    for (const EmployeeRef &e : employees)
        m_employee->addItem(e.name);
    // No employee is preselected, so confirm refuses until one is chosen.
    m_employee->setCurrentIndex(-1);
}

void TStavkaBlagajneNalog::prepareNew(const QVector<EmployeeRef> &employees, const QStringList &currencyItems,
                                      const QString &accountingCurrency, const QDate &today)
{
    setEmployees(employees);
    fillNew(currencyItems, accountingCurrency, today);
}

void TStavkaBlagajneNalog::prepareChange(const Blagajna &entry, const QVector<EmployeeRef> &employees,
                                         const QStringList &currencyItems)
{
    setEmployees(employees);
    fillChange(currencyItems, entry.description, entry.voucherLabel, entry.kind, entry.amount, entry.currency,
               entry.date.date());
    // An entry with an id is matched by id, one without an id by name; the first match wins, and
    // no match leaves the box empty.
    int employee = -1;
    for (int i = 0; i < m_employees.size() && employee < 0; ++i)
        if (entry.employeeId >= 0 ? m_employees.at(i).id == entry.employeeId
                                  : m_employees.at(i).name == entry.employeeName)
            employee = i;
    m_employee->setCurrentIndex(employee);
}

QString TStavkaBlagajneNalog::description() const
{
    return m_description->text();
}

EmployeeRef TStavkaBlagajneNalog::employee() const
{
    const int i = m_employee->currentIndex();
    // An index outside the list gives an empty EmployeeRef, which confirm refuses.
    return i >= 0 && i < m_employees.size() ? m_employees.at(i) : EmployeeRef{};
}

QString TStavkaBlagajneNalog::voucherLabel() const
{
    return m_label->text();
}

double TStavkaBlagajneNalog::amount() const
{
    return ParseAmount(m_amount->text());
}

QString TStavkaBlagajneNalog::currency() const
{
    return m_currency->currentCode();
}

QDate TStavkaBlagajneNalog::date() const
{
    return m_date->date();
}

int TStavkaBlagajneNalog::kind() const
{
    return m_kind->currentIndex();
}

Blagajna TStavkaBlagajneNalog::newEntry(const QDateTime &now) const
{
    // The chosen day is stored at midnight; `now` is passed on unchanged.
    return ManualCashEntry(description(), employee(), voucherLabel(), amount(), currency(),
                           QDateTime(date(), QTime(0, 0)), kind(), now);
}

void TStavkaBlagajneNalog::applyTo(Blagajna &entry, const QDateTime &now) const
{
    // A fresh entry is built from the fields and ChangeCashEntry carries it into the existing one.
    ChangeCashEntry(entry, newEntry(now), now);
}

void TStavkaBlagajneNalog::formatAmount()
{
    // Only text that reads as an amount is reformatted; other text stays for confirm to report.
    if (IsAmountText(m_amount->text()))
        m_amount->setText(FormatAmount(m_amount->text()));
}

void TStavkaBlagajneNalog::confirm()
{
    Prompter &prompter = Prompter::current();
    // Each refusal shows a warning and puts focus on the field at fault; the dialog stays open.
    const auto refuse = [&](const QString &text, QWidget *field) {
        prompter.message(text, Prompter::Kind::Warning);
        field->setFocus();
    };
    if (const auto refusal = CheckNumericField(m_amount->text(), kAmountField))
        return refuse(*refusal, m_amount);
    // The check uses the amount rounded to cents, so 0,004 counts as 0,00 and is refused.
    if (RoundedToCents(amount()) == 0)
        return refuse(QStringLiteral("Nije moguće evidentirati stavku iznosa 0,00!"), m_amount);
    // An empty currency code ends confirm with no message, and the dialog stays open.
    if (currency().isEmpty())
        return;
    if (kind() < 0)
        return refuse(QStringLiteral("Morate definirati tip transakcije!"), m_kind);
    if (employee().isEmpty())
        return refuse(QStringLiteral("Stavka uz nalog mora biti vezana uz djelatnike na nalogu!"), m_employee);
    if (const auto refusal = CheckTextField(description(), QStringLiteral("Opis:")))
        return refuse(*refusal, m_description);
    if (const auto refusal = CheckTextField(voucherLabel(), QStringLiteral("Oznaka:")))
        return refuse(*refusal, m_label);
    accept();
}

} // namespace kalvor
