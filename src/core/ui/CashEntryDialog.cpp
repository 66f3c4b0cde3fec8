/*
 * Builds the shared form for cash entries and leaves the values in the protected widgets for the
 * caller to read after Accepted. The constructor creates each widget as a child, lays them out,
 * fixes the tab order and wires the amount field to formatAmount and the confirm button to the
 * subclass's confirm. The currency list stays empty until fillNew or fillChange gives it items, so
 * one of them is called before the dialog is shown. showEvent restores the stored position and
 * done stores it again.
 */
#include "core/ui/CashEntryDialog.h"

#include "core/Amounts.h"
#include "core/ui/CurrencyComboBox.h"

#include <QComboBox>
#include <QDateEdit>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace kalvor {

CashEntryDialog::CashEntryDialog(const QString &title, const QStringList &kinds, const WindowPositionKeys &position,
                                 QWidget *parent, const QString &extraCaption, QWidget *extraField)
    : QDialog(parent)
    , m_description(new QLineEdit(this))
    , m_kind(new QComboBox(this))
    , m_amount(new QLineEdit(this))
    , m_currency(new CurrencyComboBox(this))
    , m_date(new QDateEdit(this))
    , m_label(new QLineEdit(this))
    , m_confirm(new QPushButton(QStringLiteral("Dodaj"), this))
    , m_cancel(new QPushButton(QStringLiteral("Otkaži"), this))
    , m_position(position)
{
    setWindowTitle(title);
    setModal(true);
    m_description->setObjectName(QStringLiteral("description"));
    m_description->setMaxLength(200);
    m_kind->setObjectName(QStringLiteral("kind"));
    m_kind->addItems(kinds);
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
    // The optional row exists only when a widget is given; without one, extraCaption is not used.
    if (extraField)
        fields->addRow(extraCaption, extraField);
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
    QWidget *previous = m_description;
    // The extra field comes first so that it follows the description. A null entry is skipped
    // without moving `previous`, so with no extra row the description chains straight to the kind.
    for (QWidget *next : {extraField, static_cast<QWidget *>(m_kind), static_cast<QWidget *>(m_amount),
                          static_cast<QWidget *>(m_currency), static_cast<QWidget *>(m_date),
                          static_cast<QWidget *>(m_label), static_cast<QWidget *>(m_confirm),
                          static_cast<QWidget *>(m_cancel)}) {
        // Only the optional extraField can be null here; every other entry was created in the
        // initialiser list.
        if (!next)
            continue;
        setTabOrder(previous, next);
        previous = next;
    }

    // editingFinished fires on Return or when the field loses focus. formatAmount is virtual, so a
    // subclass can write the amount in its own way.
    connect(m_amount, &QLineEdit::editingFinished, this, [this] { formatAmount(); });
    // confirm is pure virtual, so each subclass decides whether the click reaches accept(); a
    // click that fails its checks leaves the dialog open with the values as typed.
    connect(m_confirm, &QPushButton::clicked, this, [this] { confirm(); });
    connect(m_cancel, &QPushButton::clicked, this, &QDialog::reject);
}

void CashEntryDialog::fillNew(const QStringList &currencyItems, const QString &accountingCurrency, const QDate &today)
{
    m_currency->setItems(currencyItems);
    m_description->clear();
    m_label->clear();
    // Index -1 shows no kind, so the clerk must choose one for every new entry.
    m_kind->setCurrentIndex(-1);
    m_amount->setText(QStringLiteral("0,00"));
    m_currency->setCurrentCode(accountingCurrency);
    m_date->setDate(today);
    m_confirm->setText(QStringLiteral("Dodaj"));
}

void CashEntryDialog::fillChange(const QStringList &currencyItems, const QString &description,
                                 const QString &voucherLabel, int kindIndex, double amount, const QString &currency,
                                 const QDate &date)
{
    m_currency->setItems(currencyItems);
    m_description->setText(description);
    m_label->setText(voucherLabel);
    // An index outside the list, such as 5 with three kinds or any negative value, shows no kind
    // rather than a wrong one.
    m_kind->setCurrentIndex(kindIndex >= 0 && kindIndex < m_kind->count() ? kindIndex : -1);
    m_amount->setText(FormatAmount(amount));
    m_currency->setCurrentCode(currency);
    // An invalid date falls back to the current date, not to an empty field.
    m_date->setDate(date.isValid() ? date : QDate::currentDate());
    m_confirm->setText(QStringLiteral("Promijeni"));
}

void CashEntryDialog::formatAmount()
{
    m_amount->setText(FormatAmount(m_amount->text()));
}

void CashEntryDialog::showEvent(QShowEvent *event)
{
    // The position is restored before the base class shows the window, so it opens at the stored
    // place instead of jumping there.
    RestoreWindowPosition(*this, m_position);
    QDialog::showEvent(event);
    // Focus is set after the base showEvent so that the description field takes the first
    // keystroke.
    m_description->setFocus();
}

void CashEntryDialog::done(int result)
{
    // Only a visible dialog has a geometry worth storing; a dialog that was never shown keeps the
    // stored position untouched.
    if (isVisible())
        StoreWindowPosition(*this, m_position);
    QDialog::done(result);
}

} // namespace kalvor
