#include "orders/ui/TStavkaBlagajneNalog.h"

#include "core/Amounts.h"
#include "core/Prompter.h"
#include "core/ui/CurrencyComboBox.h"
#include "core/ui/WindowPositions.h"
#include "orders/model/EntryChecks.h"
#include "orders/settlement/CashPostings.h"

#include <QComboBox>
#include <QDateEdit>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace kalvor {

namespace {

const WindowPositionKeys kPosition{QStringLiteral("StavkeBL"), QStringLiteral("StavkeBT"), {}, {}};

const NumericField kAmountField{QStringLiteral("Iznos:"), false, kNumeric72Limit, 2};

} // namespace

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

TStavkaBlagajneNalog::TStavkaBlagajneNalog(QWidget *parent)
    : QDialog(parent)
    , m_description(new QLineEdit(this))
    , m_employee(new QComboBox(this))
    , m_kind(new QComboBox(this))
    , m_amount(new QLineEdit(this))
    , m_currency(new CurrencyComboBox(this))
    , m_date(new QDateEdit(this))
    , m_label(new QLineEdit(this))
    , m_confirm(new QPushButton(QStringLiteral("Dodaj"), this))
    , m_cancel(new QPushButton(QStringLiteral("Otkaži"), this))
{
    setWindowTitle(QStringLiteral("Stavka blagajne vezana uz nalog"));
    setModal(true);
    m_description->setObjectName(QStringLiteral("description"));
    m_description->setMaxLength(200);
    m_employee->setObjectName(QStringLiteral("employee"));
    m_kind->setObjectName(QStringLiteral("kind"));
    m_kind->addItems(kindItems());
    m_amount->setObjectName(QStringLiteral("amount"));
    m_amount->setAlignment(Qt::AlignRight);
    m_currency->setObjectName(QStringLiteral("currency"));
    m_date->setObjectName(QStringLiteral("date"));
    m_date->setDisplayFormat(QStringLiteral("dd.MM.yyyy."));
    m_date->setCalendarPopup(true);
    m_label->setObjectName(QStringLiteral("voucherLabel"));
    m_label->setMaxLength(20);
    m_confirm->setObjectName(QStringLiteral("confirm"));
    m_confirm->setDefault(true);
    m_cancel->setObjectName(QStringLiteral("cancel"));
    m_cancel->setAutoDefault(false);

    auto *amountRow = new QHBoxLayout;
    amountRow->addWidget(m_amount, 1);
    amountRow->addWidget(m_currency);
    auto *fields = new QFormLayout;
    fields->addRow(QStringLiteral("Opis:"), m_description);
    fields->addRow(QStringLiteral("Djelatnik:"), m_employee);
    fields->addRow(QStringLiteral("Tip  transakcije:"), m_kind);
    fields->addRow(QStringLiteral("Iznos:"), amountRow);
    fields->addRow(QStringLiteral("Datum:"), m_date);
    fields->addRow(QStringLiteral("Oznaka:"), m_label);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(m_cancel);
    buttons->addWidget(m_confirm);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(fields);
    layout->addLayout(buttons);
    setMinimumWidth(460);

    connect(m_amount, &QLineEdit::editingFinished, this, &TStavkaBlagajneNalog::formatAmount);
    connect(m_confirm, &QPushButton::clicked, this, &TStavkaBlagajneNalog::confirm);
    connect(m_cancel, &QPushButton::clicked, this, &QDialog::reject);
}

void TStavkaBlagajneNalog::setEmployees(const QVector<EmployeeRef> &employees)
{
    m_employees = employees;
    m_employee->clear();
    for (const EmployeeRef &e : employees)
        m_employee->addItem(e.name);
    m_employee->setCurrentIndex(-1);
}

void TStavkaBlagajneNalog::prepareNew(const QVector<EmployeeRef> &employees, const QStringList &currencyItems,
                                      const QString &accountingCurrency, const QDate &today)
{
    setEmployees(employees);
    m_currency->setItems(currencyItems);
    m_description->clear();
    m_label->clear();
    m_kind->setCurrentIndex(-1);
    m_amount->setText(QStringLiteral("0,00"));
    m_currency->setCurrentCode(accountingCurrency);
    m_date->setDate(today);
    m_confirm->setText(QStringLiteral("Dodaj"));
}

void TStavkaBlagajneNalog::prepareChange(const Blagajna &entry, const QVector<EmployeeRef> &employees,
                                         const QStringList &currencyItems)
{
    setEmployees(employees);
    m_currency->setItems(currencyItems);
    m_description->setText(entry.description);
    m_label->setText(entry.voucherLabel);
    m_kind->setCurrentIndex(entry.kind >= 0 && entry.kind < m_kind->count() ? entry.kind : -1);
    m_amount->setText(FormatAmount(entry.amount));
    m_currency->setCurrentCode(entry.currency);
    m_date->setDate(entry.date.date().isValid() ? entry.date.date() : QDate::currentDate());
    int employee = -1;
    for (int i = 0; i < m_employees.size() && employee < 0; ++i)
        if (entry.employeeId >= 0 ? m_employees.at(i).id == entry.employeeId
                                  : m_employees.at(i).name == entry.employeeName)
            employee = i;
    m_employee->setCurrentIndex(employee);
    m_confirm->setText(QStringLiteral("Promijeni"));
}

QString TStavkaBlagajneNalog::description() const
{
    return m_description->text();
}

EmployeeRef TStavkaBlagajneNalog::employee() const
{
    const int i = m_employee->currentIndex();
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
    return ManualCashEntry(description(), employee(), voucherLabel(), amount(), currency(),
                           QDateTime(date(), QTime(0, 0)), kind(), now);
}

void TStavkaBlagajneNalog::applyTo(Blagajna &entry, const QDateTime &now) const
{
    ChangeCashEntry(entry, newEntry(now), now);
}

void TStavkaBlagajneNalog::formatAmount()
{
    // A text that is no number stays as typed, so that the refusal names it.
    if (IsAmountText(m_amount->text()))
        m_amount->setText(FormatAmount(m_amount->text()));
}

void TStavkaBlagajneNalog::confirm()
{
    Prompter &prompter = Prompter::current();
    const auto refuse = [&](const QString &text, QWidget *field) {
        prompter.message(text, Prompter::Kind::Warning);
        field->setFocus();
    };
    if (const auto refusal = CheckNumericField(m_amount->text(), kAmountField))
        return refuse(*refusal, m_amount);
    if (RoundedToCents(amount()) == 0)
        return refuse(QStringLiteral("Nije moguće evidentirati stavku iznosa 0,00!"), m_amount);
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

void TStavkaBlagajneNalog::showEvent(QShowEvent *event)
{
    RestoreWindowPosition(*this, kPosition);
    QDialog::showEvent(event);
    m_description->setFocus();
}

void TStavkaBlagajneNalog::done(int result)
{
    if (isVisible())
        StoreWindowPosition(*this, kPosition);
    QDialog::done(result);
}

} // namespace kalvor
