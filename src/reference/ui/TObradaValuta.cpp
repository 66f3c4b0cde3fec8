/*
 * Builds the currencies-and-rates dialog from two tab pages and a "Povratak" button, and refreshes
 * both pages each time the dialog is shown by the program. prepareRatesTab moves to the rates tab
 * and sets its dates before a showing. showEvent then runs prepareShowing, which keeps those dates
 * unless the currencies tab is active, in which case "valid from" becomes today. A database error
 * during that refresh is reported by guarded instead of escaping the show event.
 */
#include "reference/ui/TObradaValuta.h"

#include "core/Settings.h"
#include "reference/ui/CurrenciesPage.h"
#include "reference/ui/RatesPage.h"
#include "reference/ui/ViewSetup.h"

#include <QHBoxLayout>
#include <QPushButton>
#include <QShowEvent>
#include <QTabWidget>
#include <QVBoxLayout>

namespace kalvor {

TObradaValuta::TObradaValuta(TDataModule1 &dm, QWidget *parent)
    : QDialog(parent)
    , m_data(dm)
    , m_tabs(new QTabWidget(this))
    , m_currencies(new CurrenciesPage(dm, m_tabs))
    , m_rates(new RatesPage(dm, m_tabs))
    , m_close(new QPushButton(QStringLiteral("Povratak"), this))
{
    setWindowTitle(QStringLiteral("Definiranje valuta i tečaja"));
    m_tabs->setObjectName(QStringLiteral("tabs"));
    m_currencies->setObjectName(QStringLiteral("currenciesPage"));
    m_rates->setObjectName(QStringLiteral("ratesPage"));
    m_close->setObjectName(QStringLiteral("close"));
    // Without auto-default, pressing Enter inside a page's field does not fire "Povratak" and
    // close the dialog.
    m_close->setAutoDefault(false);

    m_tabs->addTab(m_currencies, QStringLiteral("Valute"));
    m_tabs->addTab(m_rates, QStringLiteral("Tečaj"));
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(m_close);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(m_tabs);
    layout->addLayout(buttons);

    // "Povratak" accepts, so exec() and showOnRatesTab() return Accepted when the user leaves this
    // way.
    connect(m_close, &QPushButton::clicked, this, &QDialog::accept);
    connect(m_currencies, &CurrenciesPage::accountingCurrencyChosen, this, &TObradaValuta::accountingCurrencyChosen);
}

void TObradaValuta::prepareRatesTab(const QDate &date)
{
    m_tabs->setCurrentWidget(m_rates);
    m_rates->setValidFrom(date);
    m_rates->setViewDate(date);
}

int TObradaValuta::showOnRatesTab(const QDate &date)
{
    prepareRatesTab(date);
    return exec();
}

void TObradaValuta::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // Spontaneous show events come from the window system, such as restoring a minimized window;
    // skipping them keeps the user's current page state when the window is merely uncovered.
    if (!event->spontaneous())
        guarded([this] { prepareShowing(); });
}

void TObradaValuta::prepareShowing()
{
    m_currencies->setAccountingCurrency(Settings::current().text(QStringLiteral("DefValuta")));
    // A tab left on "Tečaj" by prepareRatesTab keeps its date; only a showing that starts on
    // "Valute" resets "valid from" to today, and the view date follows it either way.
    if (m_tabs->currentWidget() == m_currencies)
        m_rates->setValidFrom(QDate::currentDate());
    m_rates->setViewDate(m_rates->validFrom());
    m_currencies->refresh();
    m_rates->fillCurrencyLists();
}

} // namespace kalvor
