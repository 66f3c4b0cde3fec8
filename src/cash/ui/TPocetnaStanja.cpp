#include "cash/ui/TPocetnaStanja.h"

#include "cash/CashRegister.h"
#include "cash/OpeningBalanceListModel.h"
#include "cash/ui/TDefBlStanje.h"
#include "core/Prompter.h"
#include "core/TDataModule1.h"
#include "core/db/DbError.h"
#include "core/ui/ListViews.h"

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
    InstallListActions(m_list);
    auto *change = new QAction(QStringLiteral("Promijeni stavku"), m_list);
    change->setObjectName(QStringLiteral("changeBalance"));
    auto *remove = new QAction(QStringLiteral("Obriši označeno"), m_list);
    remove->setObjectName(QStringLiteral("deleteBalance"));
    const QList<QAction *> listActions = m_list->actions();
    QAction *first = listActions.isEmpty() ? nullptr : listActions.first();
    m_list->insertActions(first, {change, remove});
    m_list->setContextMenuPolicy(Qt::ActionsContextMenu);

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

    connect(enter, &QPushButton::clicked, this, &TPocetnaStanja::add);
    connect(back, &QPushButton::clicked, this, &QDialog::reject); // also Esc
    connect(change, &QAction::triggered, this, &TPocetnaStanja::changeCurrent);
    connect(remove, &QAction::triggered, this, &TPocetnaStanja::deleteCurrent);
    connect(m_list, &QTableView::doubleClicked, this, &TPocetnaStanja::changeCurrent);
}

void TPocetnaStanja::fillFilter()
{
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
    prepareShowing();
    return exec();
}

void TPocetnaStanja::afterDialog(int result)
{
    if (result == QDialog::Accepted)
        prepareShowing();
}

void TPocetnaStanja::add()
{
    afterDialog(m_dialog->run(RecordDialog::NewRecord));
}

void TPocetnaStanja::changeCurrent()
{
    const int row = CurrentRow(m_list);
    if (m_model->rowCount() == 0 || row < 0)
        return;
    afterDialog(m_dialog->run(m_model->keyAt(row)));
}

void TPocetnaStanja::deleteCurrent()
{
    const int row = CurrentRow(m_list);
    if (m_model->rowCount() == 0 || row < 0)
        return;
    const OpeningBalance b = m_model->record(row);
    if (!Prompter::current().question(OpeningBalances::deleteQuestion(b)))
        return;
    try {
        m_balances.deleteMatching(b);
        load();
    } catch (const db::DbError &e) {
        showFailure(e);
    }
}

} // namespace kalvor
