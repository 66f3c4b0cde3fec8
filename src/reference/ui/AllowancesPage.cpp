/*
 * Builds the allowance tab: an entry panel above a tab widget holding the rates of one day, the
 * rate history of one country, and the import sub-tab. m_rates is the access point to the stored
 * rates. refreshViews reads both tables from it, and addRate and deleteRate write through it and
 * then call refreshViews. m_history holds the history rows in table order, so a selected row
 * number indexes it directly. m_filling is set while the country lists are refilled or reset, so
 * that index changes of the history combo box do not trigger refreshes.
 */
#include "reference/ui/AllowancesPage.h"

#include "core/Amounts.h"
#include "core/Formats.h"
#include "core/Prompter.h"
#include "core/TDataModule1.h"
#include "core/ui/CurrencyComboBox.h"
#include "reference/ui/AllowanceImportPage.h"
#include "reference/ui/CountryComboBox.h"
#include "core/ui/RowTableModel.h"
#include "reference/ui/ViewSetup.h"
#include "core/ui/ListViews.h"

#include <QAction>
#include <QDateEdit>
#include <QFormLayout>
#include <QFrame>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTabWidget>
#include <QTableView>
#include <QVBoxLayout>

namespace kalvor {

// Members are initialized in declaration order, so m_import can take m_views as parent only
// because m_views is declared before it. m_rates is built from the same dm, which must outlive the
// page.
AllowancesPage::AllowancesPage(TDataModule1 &dm, QWidget *parent)
    : QWidget(parent)
    , m_data(dm)
    , m_rates(dm)
    , m_validFrom(new QDateEdit(this))
    , m_country(new CountryComboBox(this))
    , m_amount(new QLineEdit(this))
    , m_currency(new CurrencyComboBox(this))
    , m_add(new QPushButton(QStringLiteral("Unesi"), this))
    , m_views(new QTabWidget(this))
    , m_dayDate(new QDateEdit(this))
    , m_dayView(new QTableView(this))
    , m_dayModel(new RowTableModel({QStringLiteral("Država"), QStringLiteral("Iznos"), QStringLiteral("Valuta")}, this))
    , m_historyCountry(new CountryComboBox(this))
    , m_historyView(new QTableView(this))
    , m_historyModel(new RowTableModel({QStringLiteral("Vrijedi od"), QStringLiteral("Iznos"), QStringLiteral("Valuta")},
                                       this))
    , m_deleteAction(new QAction(QStringLiteral("Obriši podatak o dnevnici"), this))
    , m_import(new AllowanceImportPage(dm, m_views))
{
    m_validFrom->setObjectName(QStringLiteral("validFrom"));
    setUpDateEdit(m_validFrom);
    m_country->setObjectName(QStringLiteral("country"));
    m_amount->setObjectName(QStringLiteral("amount"));
    m_currency->setObjectName(QStringLiteral("currency"));
    m_add->setObjectName(QStringLiteral("addRate"));
    m_views->setObjectName(QStringLiteral("rateViews"));
    m_views->setUsesScrollButtons(false);
    m_views->setTabPosition(QTabWidget::South);
    m_dayDate->setObjectName(QStringLiteral("dayDate"));
    setUpDateEdit(m_dayDate);
    m_dayView->setObjectName(QStringLiteral("dayView"));
    m_dayView->setModel(m_dayModel);
    setUpRowList(m_dayView);
    m_dayModel->setAlignment(1, Qt::AlignRight | Qt::AlignVCenter);
    m_historyCountry->setObjectName(QStringLiteral("historyCountry"));
    m_historyView->setObjectName(QStringLiteral("historyView"));
    m_historyView->setModel(m_historyModel);
    setUpRowList(m_historyView);
    m_historyModel->setAlignment(1, Qt::AlignRight | Qt::AlignVCenter);
    m_deleteAction->setObjectName(QStringLiteral("deleteRate"));
    m_import->setObjectName(QStringLiteral("importPage"));

    auto *panel = new QFrame(this);
    panel->setFrameShape(QFrame::StyledPanel);
    auto *entry = new QFormLayout;
    entry->addRow(QStringLiteral("Vrijedi od:"), m_validFrom);
    entry->addRow(QStringLiteral("Država:"), m_country);
    entry->addRow(QStringLiteral("Iznos:"), m_amount);
    entry->addRow(QStringLiteral("Valuta:"), m_currency);
    auto *panelLayout = new QHBoxLayout(panel);
    panelLayout->addLayout(entry);
    panelLayout->addWidget(m_add, 0, Qt::AlignBottom);

    auto *dayPage = new QWidget(m_views);
    auto *dayFields = new QFormLayout;
    dayFields->addRow(QStringLiteral("Za datum:"), m_dayDate);
    auto *dayLayout = new QVBoxLayout(dayPage);
    dayLayout->addLayout(dayFields);
    dayLayout->addWidget(m_dayView);
    auto *historyPage = new QWidget(m_views);
    auto *historyFields = new QFormLayout;
    historyFields->addRow(QStringLiteral("Za državu:"), m_historyCountry);
    auto *historyLayout = new QVBoxLayout(historyPage);
    historyLayout->addLayout(historyFields);
    historyLayout->addWidget(m_historyView);
    m_views->addTab(dayPage, QStringLiteral("Sve države - pregled"));
    m_views->addTab(historyPage, QStringLiteral("Prema državi"));
    m_views->addTab(m_import, QStringLiteral("Učitaj iz datoteke"));

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(panel);
    layout->addWidget(m_views);

    // Once editing ends, the typed amount is rewritten through FormatAmount, so the field shows
    // the same form as the tables.
    connect(m_amount, &QLineEdit::editingFinished, this, [this] { m_amount->setText(FormatAmount(m_amount->text())); });
    connect(m_add, &QPushButton::clicked, this, [this] { guarded([this] { addRate(); }); });
    // A new day date rebuilds both views, not only the day view.
    connect(m_dayDate, &QDateEdit::dateChanged, this, [this] { guarded([this] { refreshViews(); }); });
    // Index changes caused by a refill or by the reset in prepareShowing are skipped, because
    // m_filling is true then. Those callers refresh afterwards themselves or through
    // refreshRequested.
    connect(m_historyCountry, &QComboBox::currentIndexChanged, this, [this] {
        if (!m_filling)
            guarded([this] { refreshViews(); });
    });
    connect(m_deleteAction, &QAction::triggered, this, [this] { guarded([this] { deleteRate(); }); });
    // The day view gets only the export action. The history view builds its own menu, so deletion
    // is offered for history rows only.
    InstallExportTableAction(m_dayView);
    QAction *exportHistory = MakeExportTableAction(m_historyView);
    connect(m_historyView, &QWidget::customContextMenuRequested, this, [this, exportHistory](const QPoint &at) {
        QMenu menu(this);
        menu.addAction(m_deleteAction);
        menu.addSeparator();
        menu.addAction(exportHistory);
        menu.exec(m_historyView->viewport()->mapToGlobal(at));
    });
    // After an import, currencies and countries may be new, so both lists are refilled.
    // refreshRequested is emitted once the guarded call returns.
    connect(m_import, &AllowanceImportPage::imported, this, [this] {
        guarded([this] {
            fillCurrencyList();
            fillCountryLists();
        });
        emit refreshRequested();
    });
    connect(m_import, &AllowanceImportPage::refreshRequested, this, &AllowancesPage::refreshRequested);
}

// m_filling brackets both fills, so the history combo box does not refresh the views while it is
// being filled.
void AllowancesPage::fillCountryLists()
{
    m_filling = true;
    m_country->fill(m_data.Read);
    m_historyCountry->fill(m_data.Read);
    m_filling = false;
}

void AllowancesPage::fillCurrencyList()
{
    m_currency->fill(m_data.Read);
}

// The lists are filled first. Then, with m_filling still set, the first history country is chosen
// and the day date is set, and refreshViews rebuilds both views at the end. A day date that
// differs from the current one still refreshes once on its own through dateChanged, because that
// connection does not look at m_filling.
void AllowancesPage::prepareShowing(const QDate &today)
{
    fillCountryLists();
    m_filling = true;
    // An empty country list has no first entry, so the index is left as it is.
    if (m_historyCountry->count() > 0)
        m_historyCountry->setCurrentIndex(0);
    m_dayDate->setDate(today);
    m_filling = false;
    m_validFrom->setDate(today);
    m_import->setDates(today);
    fillCurrencyList();
    refreshViews();
}

// Both tables are rebuilt from scratch. Day rows are keyed by country id. History rows are keyed
// by ISO date, currency and amount joined by '|', with the amount written to 17 significant digits
// so that any two distinct amounts give distinct keys. For example, 2024-01-01, EUR, 0.1 gives
// "2024-01-01|EUR|0.10000000000000001".
void AllowancesPage::refreshViews()
{
    QVector<RowTableModel::Row> rows;
    for (const AllowanceRate &r : m_rates.ratesAt(m_dayDate->date()))
        rows.push_back({{r.country, FormatAmount(r.amount), r.currency}, QString::number(r.countryId)});
    m_dayModel->setRows(rows, m_dayView);

    // A country id below 0 is treated as no choice, and the history is then empty instead of being
    // queried.
    const int countryId = m_historyCountry->currentCountryId();
    m_history = countryId < 0 ? QVector<AllowanceRate>{} : m_rates.history(countryId);
    rows.clear();
    for (const AllowanceRate &r : std::as_const(m_history))
        rows.push_back({{formatShortDate(r.validFrom), FormatAmount(r.amount), r.currency},
                        r.validFrom.toString(Qt::ISODate) + QLatin1Char('|') + r.currency + QLatin1Char('|')
                            + QString::number(r.amount, 'g', 17)});
    m_historyModel->setRows(rows, m_historyView);
}

void AllowancesPage::addRate()
{
    const double amount = ParseAmount(m_amount->text());
    // A blank field or an amount that parses to 0 is refused before the country and currency are
    // checked.
    if (amount == 0 || m_amount->text().trimmed().isEmpty()) {
        Prompter::current().message(QStringLiteral("Niste unijeli iznos tečaja!"), Prompter::Kind::Warning);
        m_amount->setFocus();
        return;
    }
    // An index of -1 means nothing is chosen. Either missing choice puts focus on the country
    // field.
    if (m_currency->currentIndex() < 0 || m_country->currentIndex() < 0) {
        Prompter::current().message(QStringLiteral("Niste definirali državu i/ili valutu!"), Prompter::Kind::Warning);
        m_country->setFocus();
        return;
    }
    const AllowanceRates::AddResult added =
        m_rates.add(m_country->currentCountryId(), m_validFrom->date(), m_currency->currentCode(), amount);
    // A refusal that carries a message focuses the field it concerns: the country or currency
    // field when that value is unknown, the amount field otherwise. A refusal with an empty
    // message returns silently.
    if (added != AllowanceRates::AddResult::Added) {
        const QString message = AllowanceRates::refusalMessage(added);
        if (!message.isEmpty()) {
            Prompter::current().message(message, Prompter::Kind::Warning);
            QWidget *field = m_amount;
            if (added == AllowanceRates::AddResult::UnknownCountry)
                field = m_country;
            else if (added == AllowanceRates::AddResult::UnknownCurrency)
                field = m_currency;
            field->setFocus();
        }
        return;
    }
    // After a successful add, the form resets to the system's current date (not the date passed to
    // prepareShowing), the first country and currency, and "0,00".
    m_validFrom->setDate(QDate::currentDate());
    m_country->setCurrentIndex(0);
    m_currency->setCurrentIndex(0);
    m_amount->setText(QStringLiteral("0,00"));
    refreshViews();
}

void AllowancesPage::deleteRate()
{
    const QModelIndexList selected = m_historyView->selectionModel()->selectedRows();
    if (selected.isEmpty())
        return;
    if (!Prompter::current().question(QStringLiteral("Jeste li sigurni da želite obrisati označeni podatak o dnevnici!?")))
        return;
    // The row number indexes m_history, which refreshViews filled in table order. The rate is
    // identified by country, date, currency and amount together, and only the first selected row
    // is removed.
    const AllowanceRate r = m_history.at(selected.first().row());
    m_rates.remove(r.countryId, r.validFrom, r.currency, r.amount);
    refreshViews();
}

} // namespace kalvor
