/*
 * Shows the order's cash entries in a six-column table and passes every add, change, delete and
 * rebuild on to the editor's cash part, never writing the order itself. The table is refilled from
 * the order when the editor replaces the order or reports a change to its cash part. None of the
 * button handlers refills it. One entry dialog is created with the tab and reused for new and
 * changed entries. The second page holds the voucher printing, built on the same editor.
 */
#include "orders/ui/CashTab.h"

#include "core/Formats.h"
#include "core/Amounts.h"
#include "orders/settlement/CashPostings.h"
#include "orders/ui/TabControls.h"
#include "orders/ui/TStavkaBlagajneNalog.h"
#include "orders/ui/VoucherPrintPage.h"

#include <QCheckBox>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QTabWidget>
#include <QTableWidget>
#include <QVBoxLayout>

namespace kalvor {

CashTab::CashTab(OrderEditing &editing, QWidget *parent)
    : OrderTabPage(editing, parent)
    , m_pages(new QTabWidget(this))
    , m_list(MakeList(QStringLiteral("cashEntries"),
                      {QStringLiteral("Opis stavke"), QStringLiteral("Djelatnik"), QStringLiteral("Uplata"),
                       QStringLiteral("Isplata"), QStringLiteral("Datum"), QStringLiteral("Oznaka")},
                      this))
    , m_rebuild(MakeButton(QStringLiteral("Stavke prema unesenom"), QStringLiteral("cashRebuild"), this))
    , m_add(MakeButton(QStringLiteral("Dodaj"), QStringLiteral("cashAdd"), this))
    , m_delete(MakeButton(QStringLiteral("Obriši"), QStringLiteral("cashDelete"), this))
    , m_dialog(new TStavkaBlagajneNalog(this))
{
    m_pages->setObjectName(QStringLiteral("cashPages"));
    // Extended selection lets several rows be picked at once, and deleteSelected passes every
    // selected row on.
    m_list->setSelectionMode(QAbstractItemView::ExtendedSelection);
    m_rebuild->setToolTip(QStringLiteral("Automatski dodaje stavke - isplata akontacije, isplata troškova i dnevnica, "
                                         "povrat akontacije..."));

    auto *entriesPage = new QWidget(m_pages);
    entriesPage->setObjectName(QStringLiteral("cashEntriesPage"));
    auto *buttons = new QHBoxLayout;
    buttons->addWidget(m_rebuild);
    buttons->addStretch(1);
    buttons->addWidget(m_add);
    buttons->addWidget(m_delete);
    auto *entriesLayout = new QVBoxLayout(entriesPage);
    entriesLayout->addWidget(m_list, 1);
    entriesLayout->addLayout(buttons);
    m_pages->addTab(entriesPage, QStringLiteral("Blagajna"));
    m_vouchers = new VoucherPrintPage(editing, m_pages);
    m_pages->addTab(m_vouchers, QStringLiteral("Ispis uplatnica i isplatnica"));
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(m_pages);

    connect(m_rebuild, &QPushButton::clicked, this, &CashTab::rebuild);
    connect(m_add, &QPushButton::clicked, this, &CashTab::addEntry);
    connect(m_delete, &QPushButton::clicked, this, &CashTab::deleteSelected);
    // The column is ignored. The row index is the entry's index in the order's cash list, because
    // fillList adds one row per entry in the list's order.
    connect(m_list, &QTableWidget::cellDoubleClicked, this, [this](int row, int) { changeEntry(row); });
    connect(&editing, &OrderEditing::orderReplaced, this, &CashTab::fillList);
    // Changes to other parts of the order leave the table as it is.
    connect(&editing, &OrderEditing::changed, this, [this](OrderEditing::Part part) {
        if (part == OrderEditing::Part::Cash)
            fillList();
    });
}

void CashTab::fillList()
{
    QVector<QStringList> rows;
    for (const Blagajna &b : editing().order().cash)
        rows << QStringList{b.description,
                            b.employeeName,
                            CashEntryInText(b),
                            CashEntryOutText(b),
                            formatShortDate(b.date.date()),
                            b.voucherLabel};
    // The selection is dropped before the rows are replaced, so an old selection is not carried
    // onto different entries.
    m_list->clearSelection();
    // The indexes 2 and 3 are the Uplata and Isplata columns.
    FillList(m_list, rows, {2, 3});
}

void CashTab::rebuild()
{
    editing().cash().rebuild();
}

void CashTab::addEntry()
{
    // Before each opening, the dialog is prepared from the order's employees, the currency list,
    // the accounting currency and today's date.
    m_dialog->prepareNew(editing().order().employees(), editing().lists().currencies,
                         editing().accountingCurrency(), editing().today());
    if (m_dialog->exec() == QDialog::Accepted)
        editing().cash().add(m_dialog->newEntry(editing().now()));
}

void CashTab::changeEntry(int row)
{
    // A row outside the cash list is ignored. With three entries, rows 0 to 2 open the dialog and
    // row 3 returns at once.
    if (row < 0 || row >= editing().order().cash.size())
        return;
    m_dialog->prepareChange(editing().order().cash.at(row), editing().order().employees(),
                            editing().lists().currencies);
    if (m_dialog->exec() == QDialog::Accepted)
        editing().cash().change(row, m_dialog->newEntry(editing().now()));
}

void CashTab::deleteSelected()
{
    editing().cash().remove(SelectedRows(m_list));
}

bool CashTab::focusField(OrderField field, int row)
{
    if (field != OrderField::CashList)
        return false;
    FocusListRow(m_list, row);
    return true;
}

} // namespace kalvor
