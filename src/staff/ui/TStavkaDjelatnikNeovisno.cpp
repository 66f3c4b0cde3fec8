/*
 * Edits one payment item of an employee outside the cash register. prepareFields() fills the
 * currency list from the database and then either sets defaults or loads the item.
 * itemFromFields() turns the fields back into an IndependentItem, and confirm() runs
 * IndependentItemRepository::check() before saving through RecordDialog. The combo index of the
 * transaction kind and the stored tip differ by four, and the employee comes only from
 * setEmployee().
 */
#include "staff/ui/TStavkaDjelatnikNeovisno.h"

#include "core/Amounts.h"
#include "core/Prompter.h"
#include "core/Settings.h"
#include "core/TDataModule1.h"
#include "core/db/DbError.h"
#include "core/ui/CurrencyComboBox.h"

#include <QComboBox>
#include <QDateEdit>
#include <QEvent>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace kalvor {

TStavkaDjelatnikNeovisno::TStavkaDjelatnikNeovisno(TDataModule1 &data, QWidget *parent)
    : RecordDialog(parent)
    , m_data(data)
    , m_repository(data)
{
    setObjectName(QStringLiteral("TStavkaDjelatnikNeovisno"));
    setWindowTitle(QStringLiteral("Stavka isplate/uplate djelatniku (bez blagajne)"));
    m_opis = new QLineEdit(this);
    m_opis->setObjectName(QStringLiteral("opis"));
    m_opis->setMaxLength(200);
    m_tip = new QComboBox(this);
    m_tip->setObjectName(QStringLiteral("tip"));
    m_tip->addItems(IndependentItem::kindItems());
    m_iznos = new QLineEdit(this);
    m_iznos->setObjectName(QStringLiteral("iznos"));
    m_valuta = new CurrencyComboBox(this);
    m_valuta->setObjectName(QStringLiteral("valuta"));
    m_datum = new QDateEdit(this);
    m_datum->setObjectName(QStringLiteral("datum"));
    m_datum->setCalendarPopup(true);
    m_datum->setDisplayFormat(QStringLiteral("dd.MM.yyyy."));
    m_oznaka = new QLineEdit(this);
    m_oznaka->setObjectName(QStringLiteral("oznaka"));
    // The item always belongs to the employee chosen on the screen.
    m_djelatnik = new QComboBox(this);
    m_djelatnik->setObjectName(QStringLiteral("djelatnik"));
    m_djelatnik->setEnabled(false);
    m_confirm = new QPushButton(QStringLiteral("Dodaj"), this);
    m_confirm->setObjectName(QStringLiteral("confirm"));
    m_confirm->setDefault(true);
    m_cancel = new QPushButton(QStringLiteral("Otkaži"), this);
    m_cancel->setObjectName(QStringLiteral("cancel"));

    auto *amount = new QHBoxLayout;
    amount->addWidget(m_iznos);
    amount->addWidget(m_valuta);
    auto *form = new QFormLayout;
    form->addRow(QStringLiteral("Djelatnik:"), m_djelatnik);
    form->addRow(QStringLiteral("Opis:"), m_opis);
    form->addRow(QStringLiteral("Tip  transakcije:"), m_tip);
    form->addRow(QStringLiteral("Iznos:"), amount);
    form->addRow(QStringLiteral("Datum:"), m_datum);
    form->addRow(QStringLiteral("Oznaka:"), m_oznaka);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(m_confirm);
    buttons->addWidget(m_cancel);
    auto *main = new QVBoxLayout(this);
    main->addLayout(form);
    main->addLayout(buttons);

    watchChanges({m_opis, m_tip, m_iznos, m_valuta, m_oznaka});
    // The date edit is not in watchChanges(), so its dateChanged is tied to markChanged() on its
    // own.
    connect(m_datum, &QDateEdit::dateChanged, this, [this] { markChanged(m_datum); });
    // Needed for eventFilter() to see "Iznos:" losing focus.
    m_iznos->installEventFilter(this);
    connect(m_confirm, &QPushButton::clicked, this, &TStavkaDjelatnikNeovisno::confirm);
    connect(m_cancel, &QPushButton::clicked, this, &QDialog::reject);
}

bool TStavkaDjelatnikNeovisno::eventFilter(QObject *watched, QEvent *event)
{
    // Leaving "Iznos:" shows the amount as every amount is shown.
    if (watched == m_iznos && event->type() == QEvent::FocusOut)
        m_iznos->setText(FormatAmount(m_iznos->text()));
    // The event is never swallowed here; it always goes on to RecordDialog's own filter.
    return RecordDialog::eventFilter(watched, event);
}

bool TStavkaDjelatnikNeovisno::prepareFields()
{
    try {
        // The currency list is filled again on every showing; if the database refuses, its message
        // is shown and false is returned before any field is touched.
        m_valuta->fill(m_data.Read);
    } catch (const db::DbError &e) {
        Prompter::current().message(e.message(), Prompter::Kind::Error);
        return false;
    }
    if (isNew()) {
        m_opis->clear();
        m_tip->setCurrentIndex(0);
        // A new item starts at zero, in the currency of the DefValuta setting, dated today and of
        // the first kind.
        m_iznos->setText(QStringLiteral("0,00"));
        m_valuta->setCurrentCode(Settings::current().text(QStringLiteral("DefValuta")));
        m_oznaka->clear();
        m_datum->setDate(QDate::currentDate());
    } else {
        const std::optional<IndependentItem> item = loadRecord([this] { return m_repository.load(mode()); });
        if (!item)
            return false;
        m_opis->setText(item->opis);
        // The stored tip is four above the combo index: tip 5 selects index 1, while a tip below 4
        // or past the last item, say 2, gives -1 and leaves no kind selected.
        m_tip->setCurrentIndex(item->tip - 4 >= 0 && item->tip - 4 < m_tip->count() ? item->tip - 4 : -1);
        m_iznos->setText(FormatAmount(item->iznos));
        m_valuta->setCurrentCode(item->valuta);
        m_oznaka->setText(item->oznaka);
        m_datum->setDate(item->datum);
    }
    m_confirm->setText(confirmCaption());
    // Filling the fields fires the watched signals and the date's dateChanged; clearing afterwards
    // keeps those from counting as edits.
    clearChanges();
    m_opis->setFocus();
    return true;
}

IndependentItem TStavkaDjelatnikNeovisno::itemFromFields() const
{
    IndependentItem item;
    item.id = mode();
    item.datum = m_datum->date();
    item.iznos = ParseAmount(m_iznos->text());
    // The reverse of the mapping in prepareFields(): index 1 is stored as tip 5.
    item.tip = m_tip->currentIndex() + 4;
    // m_employee stays -1 unless setEmployee() was called before the item is built.
    item.idRadnik = m_employee;
    item.opis = m_opis->text();
    item.oznaka = m_oznaka->text();
    item.valuta = m_valuta->currentCode();
    return item;
}

void TStavkaDjelatnikNeovisno::confirm()
{
    // check() is given the raw combo index, not the stored tip.
    const IndependentItemCheck check =
        IndependentItemRepository::check(ParseAmount(m_iznos->text()), m_valuta->currentCode(), m_tip->currentIndex());
    // A Silent outcome stops the save without any message; only Message shows a warning, and every
    // other outcome goes on to the save.
    if (check.outcome == IndependentItemCheck::Outcome::Silent)
        return;
    if (check.outcome == IndependentItemCheck::Outcome::Message) {
        Prompter::current().message(check.message, Prompter::Kind::Warning);
        return;
    }
    // A change is written as it is confirmed, edited or not.
    markChanged(this);
    // Both lambdas rebuild the item from the fields when they run; accept() follows only a
    // successful save.
    if (saveRecord([this] { return m_repository.insert(itemFromFields()); },
                   [this] { return m_repository.update(itemFromFields()); }))
        accept();
}

} // namespace kalvor
