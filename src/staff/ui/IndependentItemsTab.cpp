/*
 * Lists one employee's independent items (payments in and out) in the date window, with totals per
 * currency, and lets the user add, change and delete them. RecordListActions drives the editing.
 * Its editor callback runs the item dialog for the current employee and returns the saved key, its
 * reload callback calls refresh, and removal goes through the repository after a confirmation
 * question. A change of the period and setEmployee both call refresh.
 */
#include "staff/ui/IndependentItemsTab.h"

#include "core/Amounts.h"
#include "core/Formats.h"
#include "core/Prompter.h"
#include "core/db/DbError.h"
#include "core/ui/ListViews.h"
#include "core/ui/RecordListActions.h"
#include "core/ui/RowTableModel.h"
#include "staff/ui/PeriodBox.h"
#include "staff/ui/TStavkaDjelatnikNeovisno.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

namespace kalvor {

IndependentItemsTab::IndependentItemsTab(TDataModule1 &data, QWidget *parent)
    : QWidget(parent)
    , m_repository(data)
{
    setObjectName(QStringLiteral("independentItemsTab"));
    // The dialog is created once and reused for every add and change.
    m_dialog = new TStavkaDjelatnikNeovisno(data, this);
    m_period = new PeriodBox(QStringLiteral("Prikaži datume od"), QStringLiteral("itemsPeriod"), this);
    m_add = new QPushButton(QStringLiteral("Dodaj"), this);
    m_add->setObjectName(QStringLiteral("addItem"));
    m_list = new QTableView(this);
    m_totals = new QTableView(this);
    m_model = new RowTableModel({QStringLiteral("Datum"), QStringLiteral("Opis"), QStringLiteral("Oznaka"),
                                 QStringLiteral("Ulaz"), QStringLiteral("Izlaz"), QStringLiteral("Valuta")},
                                this);
    m_totalsModel = new RowTableModel(
        {QStringLiteral("Ulaz"), QStringLiteral("Izlaz"), QStringLiteral("Ukupno"), QStringLiteral("Valuta")}, this);
    for (int c : {3, 4})
        m_model->setAlignment(c, Qt::AlignRight | Qt::AlignVCenter);
    for (int c : {0, 1, 2})
        m_totalsModel->setAlignment(c, Qt::AlignRight | Qt::AlignVCenter);
    SetUpListView(m_list, m_model, QStringLiteral("itemList"));
    SetUpListView(m_totals, m_totalsModel, QStringLiteral("itemTotals"));

    m_actions = new RecordListActions(m_list, this);
    // The employee is set on the shared dialog before each run, so a saved item belongs to whoever
    // is selected now. mode comes from RecordListActions. A dialog that is not accepted gives no
    // key.
    m_actions->setEditor([this](int mode) -> std::optional<int> {
        m_dialog->setEmployee(m_employee);
        if (m_dialog->run(mode) != QDialog::Accepted)
            return std::nullopt;
        return m_dialog->savedId();
    });
    m_actions->setReload([this] { refresh(); });
    m_actions->setRemoval(QStringLiteral("Jeste li sigurni da želite obrisati označenu stavku?"), m_repository);
    // Double-clicking a row opens that item for change; the context menu offers delete and change.
    m_actions->setTriggers(RecordListActions::DoubleClickChanges);
    m_actions->addMenuAction(RecordListActions::Delete, QStringLiteral("Obriši stavku"));
    m_actions->addMenuAction(RecordListActions::Change, QStringLiteral("Promijeni stavku"));
    InstallExportTableAction(m_list);
    InstallExportTableAction(m_totals);
    // Dodaj does nothing while no employee is set, so no item is created without an owner.
    connect(m_add, &QPushButton::clicked, this, [this] {
        if (m_employee != -1)
            m_actions->add();
    });

    auto *note = new QLabel(QStringLiteral("Neovisne stavke (uplate i isplate) djelatnicima se ne evidentiraju u "
                                           "prometu blagajne već su interne transakcije (obračunavaju se kod "
                                           "pregleda kartice djelatnika)."),
                            this);
    note->setWordWrap(true);
    auto *top = new QHBoxLayout;
    top->addWidget(m_period);
    top->addWidget(m_add);
    auto *main = new QVBoxLayout(this);
    main->addLayout(top);
    main->addWidget(m_list, 3);
    main->addWidget(new QLabel(QStringLiteral("Ukupno prema valutama:"), this));
    main->addWidget(m_totals, 1);
    main->addWidget(note);
    connect(m_period, &PeriodBox::changed, this, &IndependentItemsTab::refresh);
}

void IndependentItemsTab::setEmployee(int employeeId)
{
    m_employee = employeeId;
    refresh();
}

void IndependentItemsTab::refresh()
{
    QVector<RowTableModel::Row> rows;
    QVector<RowTableModel::Row> totals;
    if (m_employee != -1) {
        try {
            // The Ulaz and Izlaz cells come from the item's ulaz() and izlaz(), and each row is
            // keyed by the item id.
            for (const IndependentItem &item : m_repository.list(m_employee, m_period->period()))
                rows.append({{formatShortDate(item.datum), item.opis, item.oznaka, FormatAmount(item.ulaz()),
                              FormatAmount(item.izlaz()), item.valuta},
                             QString::number(item.id)});
            // Each totals row shows income, outgoings and ukupno() for one currency, and is keyed
            // by that currency.
            for (const IndependentTotal &t : m_repository.totals(m_employee, m_period->period()))
                totals.append({{FormatAmount(t.ulaz), FormatAmount(t.izlaz), FormatAmount(t.ukupno()), t.valuta},
                               t.valuta});
        } catch (const db::DbError &e) {
            Prompter::current().message(e.message(), Prompter::Kind::Error);
        }
    }
    // The item list is reset inside ReloadKeepingRow so the selected row survives the reload; the
    // totals table is simply replaced.
    ReloadKeepingRow(m_list, [&] { m_model->setRows(rows); });
    m_totalsModel->setRows(totals);
    m_list->resizeColumnsToContents();
}

} // namespace kalvor
