/*
 * Lets the user enter a dated exchange rate for a currency, see all rates valid on a chosen day or
 * the rate history of one currency, and import a bank rate list from a JSON file. All reads and
 * writes go through the ExchangeRates member. Adding, deleting and importing each end by
 * re-reading both views through refreshViews, which rebuilds the two RowTableModels. m_history
 * keeps the history view's rows in display order, so deleteRate can map the selected row back to a
 * stored rate. m_filling mutes the history currency's change handler while fillCurrencyLists
 * refills both combo boxes, so the views are read only once, at the end.
 */
#include "reference/ui/RatesPage.h"

#include "core/Amounts.h"
#include "core/Formats.h"
#include "core/Prompter.h"
#include "core/Settings.h"
#include "core/TDataModule1.h"
#include "core/db/DbError.h"
#include "core/ui/CurrencyComboBox.h"
#include "core/ui/RowTableModel.h"
#include "reference/BankRateImport.h"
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

RatesPage::RatesPage(TDataModule1 &dm, QWidget *parent)
    : QWidget(parent)
    , m_data(dm)
    , m_rates(dm)
    , m_validFrom(new QDateEdit(this))
    , m_currency(new CurrencyComboBox(this))
    , m_amount(new QLineEdit(this))
    , m_add(new QPushButton(QStringLiteral("Unesi"), this))
    , m_importBankList(new QPushButton(QStringLiteral("Uvoz tečajne liste HNB..."), this))
    , m_views(new QTabWidget(this))
    , m_dayDate(new QDateEdit(this))
    , m_dayView(new QTableView(this))
    , m_dayModel(new RowTableModel({QStringLiteral("Valuta"), QStringLiteral("Tečaj/kurs")}, this))
    , m_historyCurrency(new CurrencyComboBox(this))
    , m_historyView(new QTableView(this))
    , m_historyModel(new RowTableModel({QStringLiteral("Vrijedi od"), QStringLiteral("Iznos")}, this))
    , m_deleteAction(new QAction(QStringLiteral("Obriši označeni tečaj"), this))
{
    m_validFrom->setObjectName(QStringLiteral("validFrom"));
    setUpDateEdit(m_validFrom);
    m_currency->setObjectName(QStringLiteral("currency"));
    m_amount->setObjectName(QStringLiteral("amount"));
    m_add->setObjectName(QStringLiteral("addRate"));
    m_importBankList->setObjectName(QStringLiteral("importBankList"));
    m_views->setObjectName(QStringLiteral("rateViews"));
    m_views->setTabPosition(QTabWidget::South);
    m_views->setUsesScrollButtons(false);
    m_dayDate->setObjectName(QStringLiteral("dayDate"));
    setUpDateEdit(m_dayDate);
    m_dayView->setObjectName(QStringLiteral("dayView"));
    m_dayView->setModel(m_dayModel);
    setUpRowList(m_dayView);
    // Column 1 holds the rate, so it is right-aligned like the other amounts.
    m_dayModel->setAlignment(1, Qt::AlignRight | Qt::AlignVCenter);
    m_historyCurrency->setObjectName(QStringLiteral("historyCurrency"));
    m_historyView->setObjectName(QStringLiteral("historyView"));
    m_historyView->setModel(m_historyModel);
    setUpRowList(m_historyView);
    m_historyModel->setAlignment(1, Qt::AlignRight | Qt::AlignVCenter);
    m_deleteAction->setObjectName(QStringLiteral("deleteRate"));

    auto *panel = new QFrame(this);
    panel->setFrameShape(QFrame::StyledPanel);
    auto *entry = new QFormLayout;
    entry->addRow(QStringLiteral("Vrijedi od:"), m_validFrom);
    entry->addRow(QStringLiteral("Valuta:"), m_currency);
    entry->addRow(QStringLiteral("Iznos:"), m_amount);
    auto *panelLayout = new QHBoxLayout(panel);
    panelLayout->addLayout(entry);
    panelLayout->addWidget(m_add, 0, Qt::AlignBottom);
    panelLayout->addStretch();
    panelLayout->addWidget(m_importBankList, 0, Qt::AlignBottom);

    auto *dayPage = new QWidget(m_views);
    auto *dayFields = new QFormLayout;
    dayFields->addRow(QStringLiteral("Za datum:"), m_dayDate);
    auto *dayLayout = new QVBoxLayout(dayPage);
    dayLayout->addLayout(dayFields);
    dayLayout->addWidget(m_dayView);
    auto *historyPage = new QWidget(m_views);
    auto *historyFields = new QFormLayout;
    historyFields->addRow(QStringLiteral("Za valutu:"), m_historyCurrency);
    auto *historyLayout = new QVBoxLayout(historyPage);
    historyLayout->addLayout(historyFields);
    historyLayout->addWidget(m_historyView);
    m_views->addTab(dayPage, QStringLiteral("Sve valute - pregled na dan"));
    m_views->addTab(historyPage, QStringLiteral("Kretanje tečaja valute"));

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(panel);
    layout->addWidget(m_views);

    // When editing ends, the typed amount is rewritten through FormatRate, so the field shows the
    // form that addRate will later read back with ParseAmount.
    connect(m_amount, &QLineEdit::editingFinished, this, &RatesPage::formatAmount);
    connect(m_add, &QPushButton::clicked, this, [this] { guarded([this] { addRate(); }); });
    connect(m_importBankList, &QPushButton::clicked, this, [this] { guarded([this] { importBankList(); }); });
    // Any change of the day date re-reads both views, including one made by setViewDate or by
    // importBankList.
    connect(m_dayDate, &QDateEdit::dateChanged, this, [this] { guarded([this] { refreshViews(); }); });
    connect(m_historyCurrency, &QComboBox::currentIndexChanged, this, [this] {
        // While fillCurrencyLists sets the index, this handler does nothing; fillCurrencyLists
        // calls refreshViews itself once both lists are filled.
        if (!m_filling)
            guarded([this] { refreshViews(); });
    });
    connect(m_deleteAction, &QAction::triggered, this, [this] { guarded([this] { deleteRate(); }); });
    InstallExportTableAction(m_dayView);
    // The day view gets its export entry installed directly, while the history view builds its own
    // menu below: the delete action, a separator, then export.
    QAction *exportHistory = MakeExportTableAction(m_historyView);
    connect(m_historyView, &QWidget::customContextMenuRequested, this, [this, exportHistory](const QPoint &at) {
        QMenu menu(this);
        menu.addAction(m_deleteAction);
        menu.addSeparator();
        menu.addAction(exportHistory);
        menu.exec(m_historyView->viewport()->mapToGlobal(at));
    });
}

QDate RatesPage::validFrom() const
{
    return m_validFrom->date();
}

void RatesPage::setValidFrom(const QDate &date)
{
    m_validFrom->setDate(date);
}

void RatesPage::setViewDate(const QDate &date)
{
    m_dayDate->setDate(date);
}

void RatesPage::fillCurrencyLists()
{
    // Filling and selecting can both raise currentIndexChanged on the history combo box; the flag
    // stops each of those from reading the views.
    m_filling = true;
    m_currency->fill(m_data.Read);
    m_historyCurrency->fill(m_data.Read);
    if (m_currency->count() > 0) {
        m_currency->setCurrentIndex(0);
        // Both lists are filled from the same m_data.Read, so index 0 selects the same first
        // currency in both.
        m_historyCurrency->setCurrentIndex(m_currency->currentIndex());
    }
    m_filling = false;
    refreshViews();
}

void RatesPage::refreshViews()
{
    QVector<RowTableModel::Row> rows;
    for (const ExchangeRate &r : m_rates.ratesAt(m_dayDate->date()))
        rows.push_back({{r.currency, FormatRate(r.rate)}, r.currency});
    m_dayModel->setRows(rows, m_dayView);

    // A negative index means the list has no currency, so the history is empty; deleteRate then
    // returns at once.
    m_history = m_historyCurrency->currentIndex() < 0 ? QVector<ExchangeRate>{}
                                                      : m_rates.history(m_historyCurrency->currentCode());
    rows.clear();
    // std::as_const keeps the range-for from detaching the implicitly shared QVector.
    for (const ExchangeRate &r : std::as_const(m_history))
        rows.push_back({{formatShortDate(r.date), FormatRate(r.rate)},
                        r.date.toString(Qt::ISODate) + QLatin1Char('|') + QString::number(r.rate, 'g', 17)});
    m_historyModel->setRows(rows, m_historyView);
}

void RatesPage::formatAmount()
{
    m_amount->setText(FormatRate(m_amount->text()));
}

void RatesPage::addRate()
{
    // Checks run in order: an empty amount first, then no currency, then whatever m_rates.add
    // refuses. The first failing check sets focus on its field.
    if (m_amount->text().trimmed().isEmpty()) {
        Prompter::current().message(QStringLiteral("Niste unijel ispravnu vrijednost tečaja!"), Prompter::Kind::Warning);
        m_amount->setFocus();
        return;
    }
    if (m_currency->currentIndex() < 0) {
        Prompter::current().message(QStringLiteral("Niste odabrali valutu!"), Prompter::Kind::Warning);
        m_currency->setFocus();
        return;
    }
    const ExchangeRates::AddResult added =
        m_rates.add(m_validFrom->date(), m_currency->currentCode(), ParseAmount(m_amount->text()));
    // A refusal whose message is empty ends the add silently, with focus left where it was.
    if (added != ExchangeRates::AddResult::Added) {
        const QString message = ExchangeRates::refusalMessage(added);
        if (!message.isEmpty()) {
            Prompter::current().message(message, Prompter::Kind::Warning);
            (added == ExchangeRates::AddResult::NotPositive ? static_cast<QWidget *>(m_amount) : m_currency)->setFocus();
        }
        return;
    }
    // After a successful add, only the currency and the amount are reset; the date stays, so more
    // currencies can be entered for the same day.
    m_currency->setCurrentIndex(0);
    m_amount->setText(QStringLiteral("0,00"));
    refreshViews();
}

void RatesPage::deleteRate()
{
    const QModelIndex current = m_historyView->currentIndex();
    // The selected row indexes m_history directly, because refreshViews builds the history rows in
    // m_history's order.
    if (m_history.isEmpty() || !current.isValid())
        return;
    if (!Prompter::current().question(QStringLiteral("Jeste li sigurni da želite obrisati označeni tečaj?")))
        return;
    const ExchangeRate r = m_history.at(current.row());
    // The rate is removed by its date, currency and value, the same fields that make up the row's
    // second part.
    m_rates.remove(r.date, r.currency, r.rate);
    refreshViews();
}

void RatesPage::importBankList()
{
    Prompter &prompter = Prompter::current();
    const QString path = prompter.openFileName(QStringLiteral("Odredite tečajnu listu HNB"), QString(),
                                               QStringLiteral("Tečajna lista (*.json);;Sve datoteke (*)"));
    if (path.isEmpty())
        return;
    BankRateList list;
    if (!list.read(path)) {
        prompter.message(list.error(), Prompter::Kind::Warning);
        return;
    }
    BankRateImport import(m_data.Read, m_data.IBTransaction1);
    // The plan is made against the accounting currency from the "DefValuta" setting; a plan error
    // stops the import before any question is asked.
    BankRateImport::Plan plan = import.plan(list, Settings::current().text(QStringLiteral("DefValuta")));
    if (!plan.error.isEmpty()) {
        prompter.message(plan.error, Prompter::Kind::Warning);
        return;
    }
    // Each stored rate that the list would change is replaced only on Yes;
    // "za sve" answers the rest of the list alike.
    const QStringList answers{QStringLiteral("Da"), QStringLiteral("Da za sve"), QStringLiteral("Ne"),
                              QStringLiteral("Ne za sve")};
    // -1 means each conflict is asked about in turn, 1 means "Da za sve" and 3 means "Ne za sve".
    // For example, answering "Ne" and then "Da za sve" keeps the first conflicting rate and
    // replaces the second and every later one without asking. Rates without a conflict are skipped
    // and keep the replace value the plan gave them.
    int forAll = -1;
    for (BankRateImport::Planned &rate : plan.rates) {
        if (!rate.conflicts())
            continue;
        if (forAll >= 0) {
            rate.replace = forAll == 1;
            continue;
        }
        const int answer = prompter.choose(BankRateImport::replaceQuestion(rate), answers);
        // Any answer other than 0 or 1 keeps the stored rate.
        rate.replace = answer == 0 || answer == 1;
        if (answer == 1 || answer == 3)
            forAll = answer;
    }
    BankRateImport::Result result;
    try {
        result = import.apply(plan);
    } catch (const db::DbError &e) {
        prompter.message(QStringLiteral("Uvoz tečajne liste nije proveden, u bazi se ništa nije promijenilo.\n")
                             + e.userMessage(),
                         Prompter::Kind::Error);
        refreshViews();
        return;
    }
    if (result.stopped) {
        prompter.message(BankRateImport::stoppedMessage(), Prompter::Kind::Information);
        refreshViews();
        return;
    }
    prompter.message(BankRateImport::summary(result, path), Prompter::Kind::Information);
    // The day view shows the list's last day.
    QDate last;
    // The latest date in the list is found by a linear scan. An empty list leaves it invalid, and
    // then the views are only re-read.
    for (const BankRate &r : list.rates())
        if (!last.isValid() || r.date > last)
            last = r.date;
    // Setting a new day date already re-reads both views through the dateChanged connection, so
    // refreshViews is called directly only when the date stays the same.
    if (last.isValid() && last != m_dayDate->date())
        m_dayDate->setDate(last);
    else
        refreshViews();
}

} // namespace kalvor
