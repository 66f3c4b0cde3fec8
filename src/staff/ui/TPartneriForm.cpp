/*
 * Builds a two-tab partner screen whose list and selector are two PartnerListModel layouts filled
 * with the same rows from PartnerRepository::list(). Moving the current row in either view moves
 * the other through followRow(), while m_syncing stops the echo that SetCurrentRow() would cause.
 * announceCurrent() emits currentPartnerChanged only when the IDPARTNER under the list's row
 * differs from the last one sent. RecordListActions drives adding, changing and deleting on the
 * list and reloads through refreshList().
 */
#include "staff/ui/TPartneriForm.h"

#include "core/Prompter.h"
#include "core/db/DbError.h"
#include "core/ui/ListViews.h"
#include "core/ui/RecordListActions.h"
#include "staff/PartnerListModel.h"
#include "staff/ui/PartnerReceiptsTab.h"
#include "staff/ui/PeriodBox.h"
#include "staff/ui/TPartnerForm.h"

#include <QHBoxLayout>
#include <QItemSelectionModel>
#include <QPushButton>
#include <QTabWidget>
#include <QTableView>
#include <QVBoxLayout>

#include <algorithm>

namespace kalvor {

TPartneriForm::TPartneriForm(TDataModule1 &data, QWidget *parent)
    : QDialog(parent)
    , m_data(data)
    , m_repository(data)
{
    setObjectName(QStringLiteral("TPartneriForm"));
    setWindowTitle(QStringLiteral("Podaci o partnerima"));
    m_dialog = new TPartnerForm(m_data, this);
    m_model = new PartnerListModel(PartnerListModel::Layout::Overview, this);
    m_selectorModel = new PartnerListModel(PartnerListModel::Layout::Selector, this);
    m_tabs = new QTabWidget(this);
    m_tabs->setObjectName(QStringLiteral("tabs"));
    auto *listTab = new QWidget(m_tabs);
    auto *recordsTab = new QWidget(m_tabs);
    m_list = new QTableView(listTab);
    SetUpListView(m_list, m_model, QStringLiteral("partnerList"));
    m_add = new QPushButton(QStringLiteral("Dodaj novog"), listTab);
    m_add->setObjectName(QStringLiteral("addPartner"));
    m_change = new QPushButton(QStringLiteral("Promijeni"), listTab);
    m_change->setObjectName(QStringLiteral("changePartner"));
    m_delete = new QPushButton(QStringLiteral("Obriši"), listTab);
    m_delete->setObjectName(QStringLiteral("deletePartner"));
    m_selector = new QTableView(recordsTab);
    SetUpListView(m_selector, m_selectorModel, QStringLiteral("partnerSelector"));
    m_recordTabs = new QTabWidget(recordsTab);
    m_recordTabs->setObjectName(QStringLiteral("recordTabs"));
    m_receiptsTab = new PartnerReceiptsTab(m_data, m_recordTabs);
    m_back = new QPushButton(QStringLiteral("Povratak"), this);
    m_back->setObjectName(QStringLiteral("back"));
    m_actions = new RecordListActions(m_list, this);

    auto *buttons = new QHBoxLayout;
    buttons->addWidget(m_add);
    buttons->addWidget(m_change);
    buttons->addWidget(m_delete);
    buttons->addStretch();
    auto *listLayout = new QVBoxLayout(listTab);
    listLayout->addWidget(m_list);
    listLayout->addLayout(buttons);
    auto *recordsLayout = new QHBoxLayout(recordsTab);
    recordsLayout->addWidget(m_selector, 1);
    recordsLayout->addWidget(m_recordTabs, 3);
    m_tabs->addTab(listTab, QStringLiteral("Popis partnera"));
    m_tabs->addTab(recordsTab, QStringLiteral("Evidencija"));
    m_recordTabs->addTab(m_receiptsTab, QStringLiteral("Računi"));
    m_recordTabs->addTab(new QWidget(m_recordTabs), QStringLiteral("Uplate"));
    auto *bottom = new QHBoxLayout;
    bottom->addStretch();
    bottom->addWidget(m_back);
    auto *main = new QVBoxLayout(this);
    main->addWidget(m_tabs);
    main->addLayout(bottom);

    // Each view follows the other; the lambdas name which view leads, so one followRow() serves
    // both directions.
    connect(m_list->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this] { followRow(m_list, m_selector); });
    connect(m_selector->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this] { followRow(m_selector, m_list); });
    m_actions->setDialog(m_dialog);
    m_actions->setReload([this] { refreshList(); });
    m_actions->setRemoval(QStringLiteral("Jeste li sigurno da želite obrisati označenog partnera?"), m_repository);
    m_actions->connectButtons(m_add, m_change, m_delete);
    m_actions->setTriggers(RecordListActions::DoubleClickChanges);
    InstallCopyTableAction(m_list);
    connect(m_back, &QPushButton::clicked, this, &QDialog::reject);
    // Every announced id reaches the receipts tab, so its rows follow the partner that is current
    // in both lists.
    connect(this, &TPartneriForm::currentPartnerChanged, m_receiptsTab, &PartnerReceiptsTab::setPartner);

    // The first size is the larger of the layout's hint and 120 average characters by 30 text
    // lines.
    const QFontMetrics metrics(font());
    resize(std::max(sizeHint().width(), metrics.averageCharWidth() * 120),
           std::max(sizeHint().height(), metrics.height() * 30));
}

int TPartneriForm::showScreen()
{
    prepareShowing();
    return exec();
}

void TPartneriForm::prepareShowing()
{
    const QDate today = QDate::currentDate();
    // Each opening resets the receipts' window to the 30 days ending today, before refreshList()
    // announces the current partner.
    m_receiptsTab->period()->setDays(today.addDays(-30), today);
    refreshList();
    if (m_tabs->currentIndex() == 0)
        m_list->setFocus();
}

void TPartneriForm::refreshList()
{
    // m_syncing is set around setRows() so that current-row changes fired by the reset in either
    // view are ignored by followRow(); the catch clears it because the exception may come after it
    // was set.
    ReloadKeepingRow(m_list, [this] {
        try {
            const QVector<PartnerRecord> rows = m_repository.list();
            m_syncing = true;
            m_model->setRows(rows);
            m_selectorModel->setRows(rows);
            m_syncing = false;
            m_list->resizeColumnsToContents();
        } catch (const db::DbError &e) {
            m_syncing = false;
            Prompter::current().message(e.message(), Prompter::Kind::Error);
        }
    });
    // Only the list's row is kept by the reload, so the selector is moved to the same row without
    // echo and the current partner is announced once.
    m_syncing = true;
    SetCurrentRow(m_selector, CurrentRow(m_list));
    m_syncing = false;
    announceCurrent();
}

void TPartneriForm::followRow(QTableView *source, QTableView *other)
{
    // A move made here or in refreshList() comes back through the other view's signal; returning
    // early keeps the two views from driving each other endlessly.
    if (m_syncing)
        return;
    m_syncing = true;
    SetCurrentRow(other, CurrentRow(source));
    m_syncing = false;
    announceCurrent();
}

void TPartneriForm::announceCurrent()
{
    const int id = m_model->keyAt(CurrentRow(m_list));
    // m_lastEmitted starts at -2, so the first call emits even the -1 of an empty list; after
    // that, landing on the same partner again, for example after a reload, sends nothing.
    if (id != m_lastEmitted) {
        m_lastEmitted = id;
        emit currentPartnerChanged(id);
    }
}

int TPartneriForm::currentPartner() const
{
    // The id comes from RecordListActions' current row of the list, not from m_model as
    // announceCurrent() reads it.
    return m_actions->currentId();
}

} // namespace kalvor
