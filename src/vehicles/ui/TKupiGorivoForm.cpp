/*
 * Provides a modal dialog for entering a fuel purchase or a receipt paid to a partner. run calls
 * prepare, which reads currencies and partner choices through m_data.Read, resets the fields, and
 * picks the title and fuel panel by mode; run then calls exec. "Dodaj" calls confirm: record()
 * gathers the fields into a FuelPurchaseRecord, its check() may return a fault naming a field to
 * focus, and insert writes through m_data.IBTransaction1. Only a successful insert accepts the
 * dialog. m_partners matches the partner combo's items index for index, which lets record() and
 * the partner handler map a combo index to an entry.
 */
#include "vehicles/ui/TKupiGorivoForm.h"

#include "core/Prompter.h"
#include "core/Settings.h"
#include "core/TDataModule1.h"
#include "core/db/DbError.h"
#include "core/ui/CurrencyComboBox.h"
#include "core/ui/RecordDialog.h"

#include <QComboBox>
#include <QDateEdit>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace kalvor {

TKupiGorivoForm::TKupiGorivoForm(TDataModule1 &data, QWidget *parent)
    : QDialog(parent)
    , m_data(data)
{
    setObjectName(QStringLiteral("TKupiGorivoForm"));
    m_date = new QDateEdit(this);
    m_date->setObjectName(QStringLiteral("date"));
    m_date->setCalendarPopup(true);
    m_date->setDisplayFormat(QStringLiteral("dd.MM.yyyy."));
    m_amount = RecordLineEdit(this, "amount");
    m_currency = new CurrencyComboBox(this);
    m_currency->setObjectName(QStringLiteral("currency"));
    m_payment = new QComboBox(this);
    m_payment->setObjectName(QStringLiteral("payment"));
    // record() stores the payment's combo index, so the order of these items is the stored value.
    m_payment->addItems(paymentItems());
    m_inFavourOf = RecordLineEdit(this, "inFavourOf", 250);
    m_description = RecordLineEdit(this, "description", 250);
    m_place = RecordLineEdit(this, "place", 250);
    m_number = RecordLineEdit(this, "number", 20);
    m_partner = new QComboBox(this);
    m_partner->setObjectName(QStringLiteral("partner"));
    m_fuelPanel = new QGroupBox(QStringLiteral("Kupnja goriva"), this);
    m_fuelPanel->setObjectName(QStringLiteral("fuelPanel"));
    m_odometer = RecordLineEdit(m_fuelPanel, "odometer");
    m_litres = RecordLineEdit(m_fuelPanel, "litres");
    m_fuelKind = RecordLineEdit(m_fuelPanel, "fuelKind", 60);
    m_fuelChoice = new QComboBox(m_fuelPanel);
    m_fuelChoice->setObjectName(QStringLiteral("fuelChoice"));
    // record() maps combo index i to FuelChoice(i + 1), so this order fixes the stored choice.
    m_fuelChoice->addItems(fuelChoiceItems());
    m_add = new QPushButton(QStringLiteral("Dodaj"), this);
    m_add->setObjectName(QStringLiteral("add"));
    m_add->setDefault(true);
    m_cancel = new QPushButton(QStringLiteral("Otkaži"), this);
    m_cancel->setObjectName(QStringLiteral("cancel"));

    auto *form = new QFormLayout;
    form->addRow(QStringLiteral("Datum:"), m_date);
    form->addRow(QStringLiteral("Iznos:"), m_amount);
    form->addRow(QStringLiteral("Valuta:"), m_currency);
    form->addRow(QStringLiteral("Plaćanje:"), m_payment);
    form->addRow(QStringLiteral("U korist:"), m_inFavourOf);
    form->addRow(QStringLiteral("Opis:"), m_description);
    form->addRow(QStringLiteral("Mjesto:"), m_place);
    form->addRow(QStringLiteral("Broj računa:"), m_number);
    auto *partnerBox = new QGroupBox(QStringLiteral("Plaća firma direktno partnerima"), this);
    auto *partnerLayout = new QVBoxLayout(partnerBox);
    partnerLayout->addWidget(m_partner);
    auto *fuel = new QFormLayout(m_fuelPanel);
    fuel->addRow(QStringLiteral("Stanje km:"), m_odometer);
    fuel->addRow(QStringLiteral("Količina (l):"), m_litres);
    fuel->addRow(QStringLiteral("Vrsta:"), m_fuelKind);
    fuel->addRow(QString(), m_fuelChoice);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(m_add);
    buttons->addWidget(m_cancel);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addWidget(partnerBox);
    layout->addWidget(m_fuelPanel);
    layout->addLayout(buttons);

    // Copies the chosen partner's name into "U korist:" only while that field is empty, so a typed
    // value is kept. Index -1, from a cleared selection, changes nothing.
    connect(m_partner, &QComboBox::currentIndexChanged, this, [this](int index) {
        if (index >= 0 && index < m_partners.size() && m_inFavourOf->text().isEmpty())
            m_inFavourOf->setText(m_partners.at(index).name);
    });
    connect(m_add, &QPushButton::clicked, this, &TKupiGorivoForm::confirm);
    connect(m_cancel, &QPushButton::clicked, this, &QDialog::reject);
}

bool TKupiGorivoForm::prepare(int mode, int partnerId)
{
    m_mode = mode;
    // Both reads share one try block. If either throws, the message is shown and prepare returns
    // false, so run never shows the dialog.
    try {
        m_currency->fill(m_data.Read);
        m_partners = LoadPartnerChoices(m_data.Read);
    } catch (const db::DbError &e) {
        Prompter::current().message(e.message(), Prompter::Kind::Error);
        return false;
    }
    m_currency->setCurrentCode(Settings::current().text(QStringLiteral("DefValuta")));
    {
        // The combo is refilled with signals blocked, so neither the refill nor the -1 reset runs
        // the partner handler.
        const QSignalBlocker block(m_partner);
        m_partner->clear();
        for (const PartnerChoice &p : m_partners)
            m_partner->addItem(p.name, p.id);
        m_partner->setCurrentIndex(-1);
    }
    m_date->setDate(QDate::currentDate());
    m_payment->setCurrentIndex(0);
    // Only these edits are cleared. The fuel kind text and the fuel choice keep their values from
    // the previous run.
    for (QLineEdit *edit : {m_amount, m_inFavourOf, m_description, m_place, m_number, m_odometer, m_litres})
        edit->clear();
    if (mode > 0) {
        setWindowTitle(QStringLiteral("Kupnja goriva neovisno o nalogu"));
        m_fuelPanel->show();
    } else {
        // In partner mode, the loop has no break, so with duplicate ids the last match wins. With
        // no match, the title ends in "- " and no partner is selected. setCurrentIndex here runs
        // outside the blocker, so the handler fills the just-cleared "U korist:" with the name.
        QString name;
        for (int i = 0; i < m_partners.size(); ++i)
            if (m_partners.at(i).id == partnerId) {
                name = m_partners.at(i).name;
                m_partner->setCurrentIndex(i);
            }
        setWindowTitle(QStringLiteral("Račun plaćen partneru - ") + name);
        m_fuelPanel->hide();
    }
    return true;
}

int TKupiGorivoForm::run(int mode, int partnerId)
{
    // A failed prepare reports Rejected without ever showing the dialog.
    if (!prepare(mode, partnerId))
        return QDialog::Rejected;
    return exec();
}

FuelPurchaseRecord TKupiGorivoForm::record() const
{
    FuelPurchaseRecord r;
    r.mode = m_mode;
    r.date = m_date->date();
    r.amount = m_amount->text();
    r.currency = m_currency->currentCode();
    r.payment = m_payment->currentIndex();
    const int partner = m_partner->currentIndex();
    // An unselected partner (index -1) is stored as -1.
    r.partnerId = partner >= 0 && partner < m_partners.size() ? m_partners.at(partner).id : -1;
    r.inFavourOf = m_inFavourOf->text();
    r.description = m_description->text();
    r.place = m_place->text();
    r.number = m_number->text();
    r.odometer = m_odometer->text();
    r.litres = m_litres->text();
    r.fuelKind = m_fuelKind->text();
    // For example, the first item (index 0) becomes FuelChoice 1; an empty combo (index -1)
    // becomes 0.
    r.fuel = FuelPurchaseRecord::FuelChoice(m_fuelChoice->currentIndex() + 1);
    return r;
}

void TKupiGorivoForm::fieldFor(FuelPurchaseRecord::Field field) const
{
    using F = FuelPurchaseRecord::Field;
    // Odometer and litres faults focus their own edits. Every other field falls back to the amount
    // edit.
    QLineEdit *edit = field == F::Odometer ? m_odometer : field == F::Litres ? m_litres : m_amount;
    edit->setFocus();
    edit->selectAll();
}

void TKupiGorivoForm::confirm()
{
    const FuelPurchaseRecord r = record();
    // A refused value keeps the dialog open, with the warning shown and that field's text
    // selected.
    if (const FuelPurchaseRecord::Fault fault = r.check(); !fault.ok()) {
        Prompter::current().message(fault.message, Prompter::Kind::Warning);
        fieldFor(fault.field);
        return;
    }
    // A database error also leaves the dialog open, so the same input can be confirmed again.
    try {
        r.insert(m_data.IBTransaction1);
    } catch (const db::DbError &e) {
        Prompter::current().message(e.message(), Prompter::Kind::Error);
        return;
    }
    accept();
}

} // namespace kalvor
