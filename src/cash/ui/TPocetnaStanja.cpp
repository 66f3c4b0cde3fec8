/*
 * Lists the desk's opening balances, filtered by currency, and adds, changes and deletes them
 * through RecordListActions with one TDefBlStanje dialog. prepareShowing refills the currency
 * filter and reloads the rows; it runs before each showing and as the reload after every action,
 * so the list follows the database. Database failures while loading are reported through the
 * prompter as errors.
 */
#include "cash/ui/TPocetnaStanja.h"

#include "cash/CashRegister.h"
#include "cash/OpeningBalanceListModel.h"
#include "cash/ui/TDefBlStanje.h"
#include "core/Prompter.h"
#include "core/TDataModule1.h"
#include "core/db/DbError.h"
#include "core/ui/ListViews.h"
#include "core/ui/RecordListActions.h"

#include <QAction>
#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

namespace kalvor {

namespace {

void showFailure(const db::DbError &e)
{
    Prompter::current().message(e.userMessage(), Prompter::Kind::Error);
}

} // namespace

// The balance dialog is created once and reused for every add and change.
TPocetnaStanja::TPocetnaStanja(TDataModule1 &data, QWidget *parent)
    : QDialog(parent)
    , m_data(data)
    , m_balances(data.Read, data.IBTransaction1)
    , m_model(new OpeningBalanceListModel(this))
    , m_dialog(new TDefBlStanje(data, this))
    , m_filter(new QComboBox(this))
    , m_list(new QTableView(this))
{
    setObjectName(QStringLiteral("TPocetnaStanja"));
    setWindowTitle(QStringLiteral("Početno stanje blagajne"));
    setModal(true);
    resize(420, 420);
    m_filter->setObjectName(QStringLiteral("currencyFilter"));
    SetUpListView(m_list, m_model, QStringLiteral("balances"));
    InstallWheelRowStep(m_list);
    // Adding and changing through the dialog, deleting after the question
    // that names the row (every row of the same year, currency and amount).
    m_actions = new RecordListActions(m_list, this);
    m_actions->setDialog(m_dialog);
    m_actions->setReload([this] { prepareShowing(); });
    // The row is looked up by id at the time of deleting: a row no longer in the model refuses
    // with the access error, otherwise the question shows the row's record and the deletion is
    // given that record to match.
    m_actions->setRemoval(
        QString(),
        [this](int id) {
            const int row = m_model->rowOfKey(id);
            return row < 0 ? RemovalCheck::refused(QStringLiteral("Pogreška prilikom pristupa podacima!"))
                           : RemovalCheck::confirm(OpeningBalances::deleteQuestion(m_model->record(row)));
        },
        [this](int id) { m_balances.deleteMatching(m_model->record(m_model->rowOfKey(id))); });
    m_actions->setTriggers(RecordListActions::DoubleClickChanges);
    m_actions->addMenuAction(RecordListActions::Change, QStringLiteral("Promijeni stavku"));
    m_actions->addMenuAction(RecordListActions::Delete, QStringLiteral("Obriši označeno"));
    InstallListActions(m_list);

    auto *enter = new QPushButton(QStringLiteral("Unesi"), this);
    enter->setObjectName(QStringLiteral("add"));
    enter->setAutoDefault(false);
    auto *back = new QPushButton(QStringLiteral("Povratak"), this);
    back->setObjectName(QStringLiteral("back"));
    back->setAutoDefault(false);
    auto *top = new QHBoxLayout;
    top->addWidget(new QLabel(QStringLiteral("Valuta:"), this));
    top->addWidget(m_filter);
    top->addStretch();
    auto *bar = new QHBoxLayout;
    bar->addWidget(enter);
    bar->addStretch();
    bar->addWidget(back);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addWidget(m_list, 1);
    layout->addLayout(bar);

    // Only adding has a button; changing and deleting are reached through the menu, and changing
    // also by double click.
    m_actions->connectButtons(enter, nullptr, nullptr);
    connect(back, &QPushButton::clicked, this, &QDialog::reject); // also Esc
}

void TPocetnaStanja::fillFilter()
{
    // Index 0 is always "Sve", so a chosen currency is remembered only when a later item was
    // selected, and kept only if it still appears after the refill; otherwise the filter returns
    // to "Sve".
    CashRegister cash(m_data.Read, m_data.IBTransaction1);
    const QStringList codes = cash.currencies();
    const QString chosen = m_filter->currentIndex() > 0 ? m_filter->currentText() : QString();
    m_filter->clear();
    m_filter->addItem(QStringLiteral("Sve"));
    m_filter->addItems(codes);
    const int at = chosen.isEmpty() ? -1 : m_filter->findText(chosen);
    m_filter->setCurrentIndex(at > 0 ? at : 0);
}

void TPocetnaStanja::load()
{
    // "Sve" passes an empty currency to list; ReloadKeepingRow keeps the current row across the
    // model reset.
    const QString currency = m_filter->currentIndex() > 0 ? m_filter->currentText() : QString();
    const QVector<OpeningBalance> rows = m_balances.list(currency);
    ReloadKeepingRow(m_list, [&] { m_model->setRows(rows); });
}

void TPocetnaStanja::prepareShowing()
{
    try {
        fillFilter();
        load();
    } catch (const db::DbError &e) {
        showFailure(e);
    }
}

int TPocetnaStanja::showScreen()
{
    // The filter and the rows are read again before every modal showing.
    prepareShowing();
    return exec();
}

void TPocetnaStanja::add()
{
    m_actions->add();
}

void TPocetnaStanja::changeCurrent()
{
    m_actions->change();
}

void TPocetnaStanja::deleteCurrent()
{
    m_actions->remove();
}

} // namespace kalvor
