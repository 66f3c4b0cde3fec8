#include "cash/ui/TStavkaBlagajneNeovisno.h"

#include "core/Amounts.h"
#include "core/Prompter.h"
#include "core/ui/CurrencyComboBox.h"
#include "core/ui/WindowPositions.h"

#include <QComboBox>
#include <QDateEdit>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace kalvor {

namespace {

const WindowPositionKeys kEntryPosition{QStringLiteral("StavkeBL2"), QStringLiteral("StavkeBT2"), {}, {}};

} // namespace

const QStringList &TStavkaBlagajneNeovisno::kindItems()
{
    static const QStringList items{QStringLiteral("Polog u blagajnu"),
                                   QStringLiteral("Prijenos iz blagajne (u banku i slično)")};
    return items;
}

TStavkaBlagajneNeovisno::TStavkaBlagajneNeovisno(QWidget *parent)
    : QDialog(parent)
    , m_description(new QLineEdit(this))
    , m_kind(new QComboBox(this))
    , m_amount(new QLineEdit(this))
    , m_currency(new CurrencyComboBox(this))
    , m_date(new QDateEdit(this))
    , m_label(new QLineEdit(this))
    , m_confirm(new QPushButton(QStringLiteral("Dodaj"), this))
    , m_cancel(new QPushButton(QStringLiteral("Otkaži"), this))
{
    setObjectName(QStringLiteral("TStavkaBlagajneNeovisno"));
    setWindowTitle(QStringLiteral("Stavka blagajne neovisna o nalogu"));
    setModal(true);
    m_description->setObjectName(QStringLiteral("description"));
    m_description->setMaxLength(200);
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
    // Tab runs through the fields in the order they are shown.
    setTabOrder(m_description, m_kind);
    setTabOrder(m_kind, m_amount);
    setTabOrder(m_amount, m_currency);
    setTabOrder(m_currency, m_date);
    setTabOrder(m_date, m_label);
    setTabOrder(m_label, m_confirm);
    setTabOrder(m_confirm, m_cancel);

    connect(m_amount, &QLineEdit::editingFinished, this, &TStavkaBlagajneNeovisno::formatAmount);
    connect(m_confirm, &QPushButton::clicked, this, &TStavkaBlagajneNeovisno::confirm);
    connect(m_cancel, &QPushButton::clicked, this, &QDialog::reject);
}

void TStavkaBlagajneNeovisno::prepareNew(const QStringList &currencyItems, const QString &accountingCurrency,
                                         const QDate &today)
{
    m_currency->setItems(currencyItems);
    m_description->clear();
    m_label->clear();
    m_kind->setCurrentIndex(-1);
    m_amount->setText(QStringLiteral("0,00"));
    m_currency->setCurrentCode(accountingCurrency);
    m_date->setDate(today);
    m_confirm->setText(QStringLiteral("Dodaj"));
}

void TStavkaBlagajneNeovisno::prepareChange(const CashEntry &entry, const QStringList &currencyItems)
{
    m_currency->setItems(currencyItems);
    m_description->setText(entry.description);
    m_label->setText(entry.voucherLabel);
    const int kind = entry.kind - 4;
    m_kind->setCurrentIndex(kind >= 0 && kind < m_kind->count() ? kind : -1);
    m_amount->setText(FormatAmount(entry.amount));
    m_currency->setCurrentCode(entry.currency);
    m_date->setDate(entry.date.isValid() ? entry.date : QDate::currentDate());
    m_confirm->setText(QStringLiteral("Promijeni"));
}

IndependentEntry TStavkaBlagajneNeovisno::entry() const
{
    IndependentEntry e;
    e.description = m_description->text();
    e.voucherLabel = m_label->text();
    e.amount = ParseAmount(m_amount->text());
    e.currency = m_currency->currentCode();
    e.date = m_date->date();
    e.kind = m_kind->currentIndex() + 4;
    return e;
}

void TStavkaBlagajneNeovisno::formatAmount()
{
    m_amount->setText(FormatAmount(m_amount->text()));
}

void TStavkaBlagajneNeovisno::confirm()
{
    bool noCurrency = false;
    const QString refusal =
        CashRegister::checkIndependent(m_amount->text(), m_currency->currentCode(), m_kind->currentIndex(), &noCurrency);
    if (noCurrency) {
        m_currency->setFocus();
        return;
    }
    if (!refusal.isEmpty()) {
        Prompter::current().message(refusal, Prompter::Kind::Warning);
        const bool kindMissing = refusal == QStringLiteral("Morate definirati tip transakcije!");
        if (kindMissing)
            m_kind->setFocus();
        else
            m_amount->setFocus();
        return;
    }
    accept();
}

void TStavkaBlagajneNeovisno::showEvent(QShowEvent *event)
{
    RestoreWindowPosition(*this, kEntryPosition);
    QDialog::showEvent(event);
    m_description->setFocus();
}

void TStavkaBlagajneNeovisno::done(int result)
{
    if (isVisible())
        StoreWindowPosition(*this, kEntryPosition);
    QDialog::done(result);
}

} // namespace kalvor
