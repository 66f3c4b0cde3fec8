/*
 * A modal cash-desk window with two tabs. The first lists receipts and payouts filtered by period,
 * currency and condition, with totals and context actions; the second shows the balance on a day,
 * the closed period and a chart. Entries are read and written through a CashRegister built on the
 * data module's Read and IBTransaction1 transactions. Closed periods are read from IBTransaction1,
 * and that transaction is committed right after each read. The m_filling flag keeps code that sets
 * the filters from reloading the list, and database steps run through guarded, which turns a
 * db::DbError into an error message. prepareOpening sets the defaults before the first reload, and
 * showScreen calls it before exec.
 */
#include "cash/ui/TBlagajnaForm.h"

#include "cash/CashEntryListModel.h"
#include "cash/ui/CashBalanceChart.h"
#include "cash/ui/ClosePeriodDialog.h"
#include "cash/ui/TStavkaBlagajneNeovisno.h"
#include "core/Amounts.h"
#include "core/CurrencyList.h"
#include "core/OrderOpener.h"
#include "core/Prompter.h"
#include "core/Settings.h"
#include "core/TDataModule1.h"
#include "core/db/DbError.h"
#include "core/ui/ListViews.h"
#include "core/ui/RecordListActions.h"

#include <QAction>
#include <QComboBox>
#include <QDateEdit>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QTabWidget>
#include <QTableView>
#include <QVBoxLayout>

namespace kalvor {

namespace {

// Every date field of the window shares this display format and the calendar popup.
QDateEdit *dateField(const QString &name, QWidget *parent)
{
    auto *edit = new QDateEdit(parent);
    edit->setObjectName(name);
    edit->setDisplayFormat(QStringLiteral("dd.MM.yyyy."));
    edit->setCalendarPopup(true);
    return edit;
}

} // namespace

TBlagajnaForm::TBlagajnaForm(TDataModule1 &data, QWidget *parent)
    : QDialog(parent)
    , m_data(data)
    , m_register(data.Read, data.IBTransaction1)
    , m_model(new CashEntryListModel(this))
    , m_entryDialog(new TStavkaBlagajneNeovisno(this))
{
    setObjectName(QStringLiteral("TBlagajnaForm"));
    setWindowTitle(QStringLiteral("Blagajna - uplate i isplate, stanje"));
    setModal(true);
    resize(900, 600);

    m_tabs = new QTabWidget(this);
    m_tabs->setObjectName(QStringLiteral("tabs"));
    m_tabs->addTab(createEntriesTab(), QStringLiteral("Uplatnice, isplatnice"));
    m_tabs->addTab(createBalanceTab(), QStringLiteral("Stanje blagajne"));

    auto *ok = new QPushButton(QStringLiteral("U redu"), this);
    ok->setObjectName(QStringLiteral("ok"));
    auto *receipts = new QPushButton(QStringLiteral("Oznake uplatnica"), this);
    receipts->setObjectName(QStringLiteral("numberReceipts"));
    auto *payouts = new QPushButton(QStringLiteral("Oznake isplatnica"), this);
    payouts->setObjectName(QStringLiteral("numberPayouts"));
    auto *close = new QPushButton(QStringLiteral("Zaključi razdoblje..."), this);
    close->setObjectName(QStringLiteral("closePeriod"));
    auto *reopen = new QPushButton(QStringLiteral("Otvori razdoblje..."), this);
    reopen->setObjectName(QStringLiteral("reopenPeriod"));
    // Only the OK button keeps auto-default, so pressing Enter in the window does not start
    // numbering or period closing.
    for (QPushButton *b : {receipts, payouts, close, reopen})
        b->setAutoDefault(false);
    auto *bar = new QHBoxLayout;
    bar->addWidget(receipts);
    bar->addWidget(payouts);
    bar->addSpacing(16);
    bar->addWidget(close);
    bar->addWidget(reopen);
    bar->addStretch();
    bar->addWidget(ok);

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(m_tabs, 1);
    layout->addLayout(bar);

    connect(ok, &QPushButton::clicked, this, &QDialog::accept);
    connect(receipts, &QPushButton::clicked, this, [this] { numberVouchers(VoucherKind::Receipts); });
    connect(payouts, &QPushButton::clicked, this, [this] { numberVouchers(VoucherKind::Payouts); });
    connect(close, &QPushButton::clicked, this, &TBlagajnaForm::closePeriod);
    connect(reopen, &QPushButton::clicked, this, &TBlagajnaForm::reopenPeriod);
}

QWidget *TBlagajnaForm::createEntriesTab()
{
    auto *page = new QWidget(this);
    m_from = dateField(QStringLiteral("periodFrom"), page);
    m_to = dateField(QStringLiteral("periodTo"), page);
    m_currency = new QComboBox(page);
    m_currency->setObjectName(QStringLiteral("currencyFilter"));
    m_currency->setMinimumContentsLength(6);
    m_condition = new QComboBox(page);
    m_condition->setObjectName(QStringLiteral("conditionFilter"));
    const QStringList items = CashConditionItems();
    // The separator takes the index of its item, so each later combo index still equals its
    // position in CashConditionItems. filter() passes that index on as the condition.
    for (int i = 0; i < items.size(); ++i) {
        if (i == ConditionSeparator)
            m_condition->insertSeparator(i); // "--", drawn as a line
        else
            m_condition->addItem(items.at(i));
    }

    auto *filters = new QHBoxLayout;
    filters->addWidget(new QLabel(QStringLiteral("Period:"), page));
    filters->addWidget(m_from);
    filters->addWidget(m_to);
    filters->addSpacing(12);
    filters->addWidget(new QLabel(QStringLiteral("Valuta:"), page));
    filters->addWidget(m_currency);
    filters->addSpacing(12);
    filters->addWidget(new QLabel(QStringLiteral("Uvjet:"), page));
    filters->addWidget(m_condition, 1);

    m_list = new QTableView(page);
    SetUpListView(m_list, m_model, QStringLiteral("entries"));
    m_list->setProperty(kPrintedListTitle, QStringLiteral("Blagajna - uplate i isplate"));
    m_list->setColumnWidth(CashEntryListModel::DateColumn, 90);
    m_list->setColumnWidth(CashEntryListModel::InColumn, 120);
    m_list->setColumnWidth(CashEntryListModel::OutColumn, 120);
    m_list->setColumnWidth(CashEntryListModel::LabelColumn, 110);
    InstallWheelRowStep(m_list);
    // Deleting and changing on the list-and-record kit: the question names
    // an order's entry, an entry of a closed period is refused first.
    m_actions = new RecordListActions(m_list, this);
    m_actions->setReload([this] { reload(); });
    m_actions->setEditor([this](int id) { return editEntry(id); });
    // The removal check runs before any question. An id no longer in the model is refused.
    // Otherwise the closed periods are read, committing IBTransaction1, and an entry in a closed
    // period is refused with their text. If neither applies, the register's delete question is
    // asked. The removal itself shows any refusal returned by deleteEntry as a warning.
    m_actions->setRemoval(
        QString(),
        [this](int id) {
            const int row = m_model->rowOfKey(id);
            if (row < 0)
                return RemovalCheck::refused(QStringLiteral("Pogreška prilikom pristupa podacima!"));
            const CashEntry &e = m_model->record(row);
            const ClosedPeriods periods = ClosedPeriods::read(m_data.IBTransaction1);
            m_data.IBTransaction1.commit();
            const QString refusal = periods.refusal(e.ref(), CashEntryAction::Delete);
            return refusal.isEmpty() ? RemovalCheck::confirm(CashRegister::deleteQuestion(e))
                                     : RemovalCheck::refused(refusal);
        },
        [this](int id) { refused(m_register.deleteEntry(id)); });
    m_deleteAction = m_actions->addMenuAction(RecordListActions::Delete, QStringLiteral("Obriši stavku"));
    m_deleteAction->setObjectName(QStringLiteral("deleteEntry"));
    m_editAction = new QAction(QStringLiteral("Obrada stavke neovisne o nalogu"), m_list);
    m_editAction->setObjectName(QStringLiteral("editEntry"));
    m_orderAction = new QAction(QStringLiteral("Pregled vezanog naloga"), m_list);
    m_orderAction->setObjectName(QStringLiteral("viewOrder"));
    m_list->addActions({m_editAction, m_orderAction});
    auto *separator = new QAction(m_list);
    separator->setSeparator(true);
    m_list->addAction(separator);
    InstallListActions(m_list);
    // The context menu lists the view's own actions in the order they were added.
    m_list->setContextMenuPolicy(Qt::ActionsContextMenu);

    m_totalIn = new QLabel(page);
    m_totalIn->setObjectName(QStringLiteral("totalIn"));
    m_totalOut = new QLabel(page);
    m_totalOut->setObjectName(QStringLiteral("totalOut"));
    m_count = new QLabel(page);
    m_count->setObjectName(QStringLiteral("count"));
    for (QLabel *l : {m_totalIn, m_totalOut})
        l->setMinimumWidth(110);
    auto *totals = new QHBoxLayout;
    totals->addWidget(new QLabel(QStringLiteral("Ukupno:"), page));
    totals->addWidget(m_totalIn);
    totals->addSpacing(12);
    totals->addWidget(new QLabel(QStringLiteral("Ukupno:"), page));
    totals->addWidget(m_totalOut);
    totals->addStretch();
    totals->addWidget(new QLabel(QStringLiteral("Broj stavki:"), page));
    totals->addWidget(m_count);

    auto *layout = new QVBoxLayout(page);
    layout->addLayout(filters);
    layout->addWidget(m_list, 1);
    layout->addLayout(totals);

    // Filter changes reload only the list, not the currency lists. They reload nothing while
    // m_filling is set by code that is refilling the fields.
    const auto reloadOnChange = [this] {
        if (!m_filling)
            guarded([this] { reloadList(); });
    };
    connect(m_from, &QDateEdit::dateChanged, this, reloadOnChange);
    connect(m_to, &QDateEdit::dateChanged, this, reloadOnChange);
    connect(m_currency, &QComboBox::currentIndexChanged, this, reloadOnChange);
    connect(m_condition, &QComboBox::currentIndexChanged, this, reloadOnChange);
    // Both a new current row and a model reset re-evaluate which actions apply.
    connect(m_list->selectionModel(), &QItemSelectionModel::currentRowChanged, this, &TBlagajnaForm::updateActions);
    connect(m_model, &QAbstractItemModel::modelReset, this, &TBlagajnaForm::updateActions);
    connect(m_list, &QTableView::doubleClicked, this, &TBlagajnaForm::doubleClicked);
    connect(m_editAction, &QAction::triggered, this, &TBlagajnaForm::editIndependentEntry);
    connect(m_orderAction, &QAction::triggered, this, &TBlagajnaForm::viewOrder);
    return page;
}

QWidget *TBlagajnaForm::createBalanceTab()
{
    auto *page = new QWidget(this);
    m_balanceDay = dateField(QStringLiteral("balanceDay"), page);
    m_balanceCurrency = new QComboBox(page);
    m_balanceCurrency->setObjectName(QStringLiteral("balanceCurrency"));
    m_balanceCurrency->setMinimumContentsLength(6);
    auto *show = new QPushButton(QStringLiteral("Prikaži"), page);
    show->setObjectName(QStringLiteral("showBalance"));
    m_balanceResult = new QLabel(page);
    m_balanceResult->setObjectName(QStringLiteral("balanceResult"));
    // The balance figure is bold and four points larger than the label's default font.
    QFont big = m_balanceResult->font();
    big.setBold(true);
    big.setPointSize(big.pointSize() + 4);
    m_balanceResult->setFont(big);
    m_closedInfo = new QLabel(page);
    m_closedInfo->setObjectName(QStringLiteral("closedInfo"));
    m_closedInfo->setWordWrap(true);

    auto *row = new QHBoxLayout;
    row->addWidget(new QLabel(QStringLiteral("Datum:"), page));
    row->addWidget(m_balanceDay);
    row->addSpacing(12);
    row->addWidget(new QLabel(QStringLiteral("Valuta:"), page));
    row->addWidget(m_balanceCurrency);
    row->addSpacing(12);
    row->addWidget(show);
    row->addSpacing(24);
    row->addWidget(m_balanceResult);
    row->addStretch();

    m_chart = new CashBalanceChart(m_data, page);
    auto *layout = new QVBoxLayout(page);
    layout->addLayout(row);
    layout->addWidget(m_closedInfo);
    layout->addWidget(m_chart, 1);
    connect(show, &QPushButton::clicked, this, &TBlagajnaForm::showBalance);
    return page;
}

// Returns true when work finished. A db::DbError is shown as an error message and gives false;
// other exceptions pass through.
bool TBlagajnaForm::guarded(const std::function<void()> &work)
{
    try {
        work();
        return true;
    } catch (const db::DbError &e) {
        Prompter::current().message(e.userMessage(), Prompter::Kind::Error);
        return false;
    }
}

// Returns true only when a non-empty refusal was shown, so callers use !refused(...) to mean the
// write went through.
bool TBlagajnaForm::refused(const QString &refusal)
{
    if (refusal.isEmpty())
        return false;
    Prompter::current().message(refusal, Prompter::Kind::Warning);
    return true;
}

void TBlagajnaForm::prepareOpening(const QDate &today)
{
    // While m_filling is set, the date and condition changes below reload nothing. The single
    // reload afterwards fills the currencies and the list once.
    m_filling = true;
    m_condition->setCurrentIndex(ConditionAll);
    // The period starts 14 days before today and ends today, 15 days counting both ends.
    m_from->setDate(today.addDays(-14));
    m_to->setDate(today);
    m_balanceDay->setDate(today);
    m_balanceResult->clear();
    m_filling = false;
    guarded([this] { reload(); });
    m_list->setFocus();
}

int TBlagajnaForm::showScreen()
{
    prepareOpening();
    return exec();
}

void TBlagajnaForm::fillCurrencies()
{
    const QStringList codes = m_register.currencies();
    // Index 0 is the "Sve" item, which stands for every currency, so only a later index counts as
    // a chosen filter currency.
    const QString chosen = m_currency->currentIndex() > 0 ? m_currency->currentText() : QString();
    const QString balanceChosen = m_balanceCurrency->currentText();
    m_filling = true;
    m_currency->clear();
    m_currency->addItem(QStringLiteral("Sve"));
    m_currency->addItems(codes);
    const int at = chosen.isEmpty() ? -1 : m_currency->findText(chosen);
    // The old filter currency is kept when it still exists; otherwise the filter falls back to
    // index 0.
    m_currency->setCurrentIndex(at > 0 ? at : 0);
    // For example, with the filter on USD the balance view switches to USD. With the filter on
    // index 0 it keeps the currency it showed before, falling back to the first code, or to no
    // selection when there are no codes.
    m_balanceCurrency->clear();
    m_balanceCurrency->addItems(codes);
    // The balance view offers the filter's currency, else the one it showed.
    int balanceAt = m_balanceCurrency->findText(at > 0 ? chosen : balanceChosen);
    if (balanceAt < 0 && !codes.isEmpty())
        balanceAt = 0;
    m_balanceCurrency->setCurrentIndex(balanceAt);
    m_filling = false;
}

CashFilter TBlagajnaForm::filter() const
{
    // The condition is the combo index, separator included, and an empty currency stands for all
    // currencies.
    return {m_from->date(), m_to->date(), chosenCurrency(), m_condition->currentIndex()};
}

QString TBlagajnaForm::chosenCurrency() const
{
    return m_currency->currentIndex() > 0 ? m_currency->currentText() : QString();
}

void TBlagajnaForm::reloadList()
{
    const QVector<CashEntry> entries = m_register.list(filter());
    ReloadKeepingRow(m_list, [&] { m_model->setRows(entries); });
    // When no row is current after the refill and there are entries, the first row is made
    // current, so the actions have an entry to work on.
    if (CurrentRow(m_list) < 0 && !entries.isEmpty())
        SetCurrentRow(m_list, 0);
    showTotals();
    updateActions();
}

void TBlagajnaForm::reload()
{
    fillCurrencies();
    reloadList();
}

void TBlagajnaForm::showTotals()
{
    // The totals come from the rows now in the model, so they follow the current filter.
    const CashTotals t = CashRegister::totals(m_model->rows());
    m_totalIn->setText(FormatAmount(t.incoming));
    m_totalOut->setText(FormatAmount(t.outgoing));
    m_count->setText(QString::number(t.count));
}

const CashEntry *TBlagajnaForm::currentEntry() const
{
    const int row = CurrentRow(m_list);
    // A row outside the model's rows gives null, as does having no current row.
    return row >= 0 && row < m_model->rows().size() ? &m_model->record(row) : nullptr;
}

void TBlagajnaForm::updateActions()
{
    const CashEntry *e = currentEntry();
    // Delete needs only a non-empty list. Edit is for independent entries and order view is for
    // entries tied to an order, so at most one of these two is enabled.
    m_deleteAction->setEnabled(m_model->rowCount() > 0);
    m_editAction->setEnabled(e && e->isIndependent());
    m_orderAction->setEnabled(e && !e->isIndependent());
}

void TBlagajnaForm::doubleClicked()
{
    // The enabled states are refreshed first so they match the row just double-clicked.
    updateActions();
    if (m_editAction->isEnabled())
        editIndependentEntry();
    else if (m_orderAction->isEnabled())
        viewOrder();
}

void TBlagajnaForm::deleteEntry()
{
    m_actions->remove();
}

void TBlagajnaForm::editIndependentEntry()
{
    const CashEntry *e = currentEntry();
    if (e && e->isIndependent())
        m_actions->change();
}

std::optional<int> TBlagajnaForm::editEntry(int id)
{
    const int row = m_model->rowOfKey(id);
    // Only an independent entry still in the model is edited. Anything else gives nullopt, as does
    // a failed currency read or a cancelled dialog.
    if (row < 0 || !m_model->record(row).isIndependent())
        return std::nullopt;
    // A copy, so the values and version passed to changeIndependent are those the entry had when
    // the dialog opened.
    const CashEntry entry = m_model->record(row);
    QStringList items;
    if (!guarded([&] { items = FillCurrencyList(m_data.Read); }))
        return std::nullopt;
    m_entryDialog->prepareChange(entry, items);
    if (m_entryDialog->exec() != QDialog::Accepted)
        return std::nullopt;
    bool written = false;
    guarded([&] { written = !refused(m_register.changeIndependent(entry.id, m_entryDialog->entry(), entry.version)); });
    // Returns the entry's id after a successful write, and -1 when the register refused the change
    // or the write failed.
    return written ? std::optional<int>(entry.id) : std::optional<int>(-1);
}

bool TBlagajnaForm::addIndependentEntry()
{
    QStringList items;
    if (!guarded([&] { items = FillCurrencyList(m_data.Read); }))
        return false;
    // An empty accounting currency means the first of the list.
    QString accounting = Settings::current().text(QStringLiteral("DefValuta"));
    if (accounting.isEmpty() && !items.isEmpty())
        accounting = ItemCode(items.first());
    m_entryDialog->prepareNew(items, accounting);
    if (m_entryDialog->exec() != QDialog::Accepted)
        return false;
    bool written = false;
    guarded([&] { written = !refused(m_register.addIndependent(m_entryDialog->entry())); });
    // The list is reloaded only while the window is shown; the next prepareOpening reloads it
    // anyway.
    if (written && isVisible())
        guarded([this] { reload(); });
    return written;
}

void TBlagajnaForm::viewOrder()
{
    const CashEntry *e = currentEntry();
    // An entry without an order, or having no registered OrderOpener, does nothing.
    if (!e || e->isIndependent() || !OrderOpener::current())
        return;
    const int orderId = e->orderId;
    OrderOpener::current()->OpenOrder(orderId);
    // The order's save or the editor's changes show at once.
    guarded([this] { reload(); });
}

void TBlagajnaForm::numberVouchers(VoucherKind kind)
{
    // The year to renumber is the year of the period's end date.
    const int year = m_to->date().year();
    if (!Prompter::current().question(CashRegister::renumberQuestion(kind, year)))
        return;
    QStringList codes;
    // The codes are every item of the filter combo after index 0, that is, every currency the
    // register listed.
    for (int i = 1; i < m_currency->count(); ++i)
        codes << m_currency->itemText(i);
    guarded([&] {
        const RenumberOutcome outcome = m_register.renumber(year, kind, codes);
        refused(outcome.refusal);
        // The list is reloaded whether or not a refusal was shown.
        reloadList();
    });
}

void TBlagajnaForm::showBalance()
{
    // With no currency in the balance combo an empty code is passed, which gives an empty chart.
    const QString currency = m_balanceCurrency->currentIndex() >= 0 ? m_balanceCurrency->currentText() : QString();
    guarded([&] {
        m_balanceResult->setText(m_register.balanceText(currency, m_balanceDay->date()));
        const ClosedPeriods periods = ClosedPeriods::read(m_data.IBTransaction1);
        m_data.IBTransaction1.commit();
        const auto c = periods.closing(currency);
        m_closedInfo->setText(c ? QStringLiteral("Zaključeno razdoblje: ") + ClosedPeriods::describe(*c) : QString());
        // The chart uses the period of the entries tab, not the balance day.
        m_chart->showBalance(currency, m_from->date(), m_to->date());
    });
}

void TBlagajnaForm::closePeriod()
{
    ClosedPeriods periods;
    QStringList codes;
    // Currencies and closings are read before the dialog opens so it can show the closings. A read
    // failure ends here after the error message.
    if (!guarded([&] {
            codes = m_register.currencies();
            periods = ClosedPeriods::read(m_data.IBTransaction1);
            m_data.IBTransaction1.commit();
        }))
        return;
    ClosePeriodDialog dialog(this);
    dialog.prepare(ClosePeriodDialog::Mode::Close, codes, periods);
    if (dialog.exec() != QDialog::Accepted)
        return;
    if (!Prompter::current().question(ClosedPeriods::closeQuestion(dialog.currency(), dialog.day())))
        return;
    guarded([&] {
        // The closing is written for the current user, and a refusal is shown as a warning.
        refused(ClosedPeriods::close(m_data.IBTransaction1, dialog.currency(), dialog.day(), ClosedPeriods::currentUser()));
    });
}

void TBlagajnaForm::reopenPeriod()
{
    ClosedPeriods periods;
    if (!guarded([&] {
            periods = ClosedPeriods::read(m_data.IBTransaction1);
            m_data.IBTransaction1.commit();
        }))
        return;
    // Without any closing there is nothing to reopen, so the dialog is not opened.
    if (periods.closings().isEmpty()) {
        Prompter::current().message(QStringLiteral("Nijedno razdoblje blagajne nije zaključeno."));
        return;
    }
    ClosePeriodDialog dialog(this);
    // No currency list is passed, since reopening offers only the currencies found in the
    // closings.
    dialog.prepare(ClosePeriodDialog::Mode::Reopen, {}, periods);
    if (dialog.exec() != QDialog::Accepted)
        return;
    if (!Prompter::current().question(ClosedPeriods::reopenQuestion(dialog.currency(), dialog.day())))
        return;
    guarded([&] {
        // A database error while reopening is shown by guarded.
        ClosedPeriods::reopen(m_data.IBTransaction1, dialog.currency(), dialog.day(), ClosedPeriods::currentUser());
    });
}

} // namespace kalvor
