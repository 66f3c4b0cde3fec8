/*
 * Builds the settings screen from its tabs. Every tab shares one SettingBindings, through which
 * loadFromSettings() and saveToSettings() move values between fields and the Settings object. The
 * connection tab additionally gets the settings and the form's DatabaseMaintenance. Enabling
 * across tabs is recomputed after each load and kept live by the multi-currency check box driving
 * the cash tab. Saving first copies the fields into the settings and then writes them, closing
 * only when the write succeeds.
 */
#include "core/ui/TOptionForm.h"

#include "core/Prompter.h"
#include "core/ui/CurrencyComboBox.h"
#include "core/ui/FocusHighlighter.h"
#include "core/ui/OptionTabCash.h"
#include "core/ui/OptionTabConnection.h"
#include "core/ui/OptionTabGeneral.h"
#include "core/ui/OptionTabInitial.h"
#include "core/ui/OptionTabLabels.h"
#include "core/ui/OptionTabSettlement.h"
#include "core/ui/OptionTabStatus.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

namespace kalvor {

TOptionForm::TOptionForm(QWidget *parent, Settings &settings)
    : QDialog(parent)
    , m_settings(settings)
{
    m_tabs = new QTabWidget(this);
    // Every tab is built with the same m_bindings before the first load.
    auto *general = new OptionTabGeneral(m_bindings, m_tabs);
    auto *labels = new OptionTabLabels(m_bindings, m_tabs);
    m_settlement = new OptionTabSettlement(m_bindings, m_tabs);
    m_printing = new OptionTabPrinting(m_bindings, m_tabs);
    m_cash = new OptionTabCash(m_bindings, m_tabs);
    auto *status = new OptionTabStatus(m_bindings, m_tabs);
    m_connection = new OptionTabConnection(m_bindings, m_settings, m_maintenance, m_tabs);
    auto *initial = new OptionTabInitial(m_bindings, m_tabs);
    m_save = new QPushButton(QStringLiteral("Snimi promjene"), this);
    m_cancel = new QPushButton(QStringLiteral("Otkaži"), this);
    m_highlighter = new FocusHighlighter(this);

    setObjectName(QStringLiteral("TOptionForm"));
    setWindowTitle(QStringLiteral("Postavke sustava"));
    m_tabs->setObjectName(QStringLiteral("tabs"));
    m_save->setObjectName(QStringLiteral("snimiPromjene"));
    m_cancel->setObjectName(QStringLiteral("otkazi"));
    // Return in a field finishes the field; it presses no button.
    for (QPushButton *button : findChildren<QPushButton *>())
        button->setAutoDefault(false);
    // This order is what the user sees. Index 0, the Postavke tab, is where exec() and showEvent()
    // return.
    m_tabs->addTab(general, QStringLiteral("Postavke"));
    m_tabs->addTab(labels, QStringLiteral("Oznake, sadržaj"));
    m_tabs->addTab(m_settlement, QStringLiteral("Obračun troškova"));
    m_tabs->addTab(m_printing, QStringLiteral("Postavke ispisa"));
    m_tabs->addTab(m_cash, QStringLiteral("Blagajna"));
    m_tabs->addTab(status, QStringLiteral("Provjera statusa"));
    m_tabs->addTab(m_connection, QStringLiteral("Pristup bazi"));
    m_tabs->addTab(initial, QStringLiteral("Inicijalne vrijednosti"));
    // The text fields of the first tabs light up while they have the focus.
    for (QWidget *tab : std::initializer_list<QWidget *>{general, labels, m_settlement})
        m_highlighter->watch(tab);

    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(m_save);
    buttons->addWidget(m_cancel);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(m_tabs);
    layout->addLayout(buttons);

    connect(m_save, &QPushButton::clicked, this, &TOptionForm::saveAndClose);
    connect(m_cancel, &QPushButton::clicked, this, &QDialog::reject);
    // Ticking multi-currency updates the cash tab immediately, long before any save.
    connect(m_settlement->multiCurrency(), &QCheckBox::toggled, m_cash, &OptionTabCash::followMultiCurrency);

    // Loaded last, once every tab and the signal connection exist, so updateEnabling() can reach
    // all tabs.
    loadFromSettings();
}

TOptionForm::~TOptionForm() = default;

void TOptionForm::fillCurrencyLists(db::Transaction &read)
{
    m_settlement->accountingCurrency()->fill(read);
    // Copies the accounting list's texts after it is filled from the database, so both lists offer
    // the same items. A DbError from fill() leaves the alternative list as it was.
    const QStringList items = [this] {
        QStringList list;
        for (int i = 0; i < m_settlement->accountingCurrency()->count(); ++i)
            list << m_settlement->accountingCurrency()->itemText(i);
        return list;
    }();
    m_settlement->alternativeCurrency()->setItems(items);
}

void TOptionForm::selectAccountingCurrency(const QString &code)
{
    m_settlement->accountingCurrency()->setCurrentCode(code);
}

void TOptionForm::setCurrencyItems(const QStringList &items)
{
    m_settlement->accountingCurrency()->setItems(items);
    m_settlement->alternativeCurrency()->setItems(items);
}

void TOptionForm::loadFromSettings()
{
    m_bindings.load(m_settings);
    // toggled fires only when the check state changes, so a load that leaves multi-currency as it
    // was would otherwise not update the cash tab.
    updateEnabling();
}

void TOptionForm::saveToSettings()
{
    m_bindings.save(m_settings);
}

void TOptionForm::updateEnabling()
{
    m_settlement->updateEnabling();
    m_cash->followMultiCurrency(m_settlement->multiCurrency()->isChecked());
    m_connection->updateEnabling();
}

int TOptionForm::exec()
{
    // Also set in showEvent(), which covers showing the screen without this exec().
    m_tabs->setCurrentIndex(0);
    return QDialog::exec();
}

void TOptionForm::setPrinterSetup(OptionTabPrinting::PrinterSetup setup)
{
    m_printing->setPrinterSetup(std::move(setup));
}

void TOptionForm::showEvent(QShowEvent *event)
{
    // The printer list is refilled every time the screen is shown.
    m_tabs->setCurrentIndex(0);
    m_printing->fillPrinters();
    QDialog::showEvent(event);
}

void TOptionForm::saveAndClose()
{
    // The fields go into the settings before the write, so a failed write leaves them there
    // unstored while the screen stays open.
    saveToSettings();
    // A store that cannot be written keeps the screen open, so that the
    // user knows the changes are not kept.
    if (!m_settings.write()) {
        Prompter::current().message(QStringLiteral("Postavke se ne mogu zapisati."), Prompter::Kind::Error);
        return;
    }
    accept();
}

} // namespace kalvor
