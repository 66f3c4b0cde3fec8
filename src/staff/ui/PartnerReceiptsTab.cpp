/*
 * Shows the receipts of one partner in a date window, with a small table of sums per currency
 * below the list. From the list the user can open a receipt's order, add a receipt through the
 * receipt dialog, or delete a receipt. setPartner stores the partner and calls refresh. refresh
 * reads the receipts and the totals, fills both models, and keeps a copy of the receipt rows in
 * m_rows. current() maps the list's current row back into m_rows, so the model and m_rows must
 * always be filled from the same vector in the same order. refresh and deleteCurrent catch
 * db::DbError and show its message instead of passing it on.
 */
#include "staff/ui/PartnerReceiptsTab.h"

#include "core/Amounts.h"
#include "core/Formats.h"
#include "core/OrderOpener.h"
#include "core/Prompter.h"
#include "core/TDataModule1.h"
#include "core/db/DbError.h"
#include "core/ui/ListViews.h"
#include "core/ui/RowTableModel.h"
#include "staff/ui/PeriodBox.h"
#include "vehicles/ui/TKupiGorivoForm.h"

#include <QAction>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

namespace kalvor {

namespace {

// Common reporting path for the database failures caught in refresh and deleteCurrent: the error's
// message goes to the current prompter as an error.
void showDbError(const db::DbError &e)
{
    Prompter::current().message(e.message(), Prompter::Kind::Error);
}

// The action is parented to the list, so it is deleted with the list. It is listed in the context
// menu only because the list's context menu policy is Qt::ActionsContextMenu. The object name lets
// it be found with findChild.
QAction *menuAction(QTableView *list, const QString &text, const char *name)
{
    auto *action = new QAction(text, list);
    action->setObjectName(QLatin1String(name));
    list->addAction(action);
    return action;
}

} // namespace

PartnerReceiptsTab::PartnerReceiptsTab(TDataModule1 &data, QWidget *parent)
    : QWidget(parent)
    , m_data(data)
{
    setObjectName(QStringLiteral("partnerReceiptsTab"));
    // The window starts ticked, so period() gives the box's dates (today to today by default)
    // instead of an empty period. The changed signal is connected only at the end of the
    // constructor, so ticking the box here does not call refresh.
    m_period = new PeriodBox(QStringLiteral("Prikaži datume od"), QStringLiteral("receiptsPeriod"), this);
    m_period->setChecked(true);
    m_print = new QPushButton(QStringLiteral("Ispiši"), this);
    m_print->setObjectName(QStringLiteral("printReceipts"));
    m_print->setEnabled(false);
    m_list = new QTableView(this);
    m_totals = new QTableView(this);
    m_model = new RowTableModel({QStringLiteral("Br.računa"), QStringLiteral("Datum"), QStringLiteral("Mjesto"),
                                 QStringLiteral("Iznos"), QStringLiteral("Valuta"), QStringLiteral("Opis")},
                                this);
    // Column 3 is Iznos; right alignment lines up the digits of the amounts.
    m_model->setAlignment(3, Qt::AlignRight | Qt::AlignVCenter);
    m_totalsModel = new RowTableModel({QStringLiteral("Ukupno"), QStringLiteral("Valuta")}, this);
    // Column 0 of the totals holds the formatted sum, aligned like the amounts above it.
    m_totalsModel->setAlignment(0, Qt::AlignRight | Qt::AlignVCenter);
    SetUpListView(m_list, m_model, QStringLiteral("partnerReceipts"));
    SetUpListView(m_totals, m_totalsModel, QStringLiteral("receiptTotals"));
    // Room for the sums of four currencies; the receipts take the rest.
    m_totals->setFixedHeight(m_totals->horizontalHeader()->sizeHint().height()
                               + 4 * m_totals->verticalHeader()->defaultSectionSize() + 2 * m_totals->frameWidth());
    m_new = new QPushButton(QStringLiteral("Novi račun"), this);
    m_new->setObjectName(QStringLiteral("newReceipt"));
    // One receipt dialog is made here and reused for every new receipt.
    m_dialog = new TKupiGorivoForm(data, this);

    // The context menu: the three actions, then "Kopiraj tablicu".
    m_list->setContextMenuPolicy(Qt::ActionsContextMenu);
    // remove, order and add are kept as locals only so their triggered signals can be connected
    // below; the list owns them.
    QAction *remove = menuAction(m_list, QStringLiteral("Obriši račun iz evidencije"), "deleteReceipt");
    QAction *order = menuAction(m_list, QStringLiteral("Pregled vezanog naloga"), "showOrder");
    QAction *add = menuAction(m_list, QStringLiteral("Novi račun"), "newReceiptAction");
    InstallCopyTableAction(m_list);

    auto *top = new QHBoxLayout;
    top->addWidget(m_period, 1);
    top->addWidget(m_print);
    auto *bottom = new QHBoxLayout;
    bottom->addWidget(new QLabel(QStringLiteral("Ukupno prema valutama:"), this));
    bottom->addStretch();
    bottom->addWidget(m_new);
    auto *main = new QVBoxLayout(this);
    main->addLayout(top);
    main->addWidget(m_list, 1);
    main->addLayout(bottom);
    main->addWidget(m_totals);

    // Connections come last, so nothing set up above can call refresh before every widget and
    // model exists.
    connect(m_period, &PeriodBox::changed, this, &PartnerReceiptsTab::refresh);
    // Double-click and the context action share one handler.
    connect(m_list, &QTableView::doubleClicked, this, &PartnerReceiptsTab::showOrderOfCurrent);
    connect(order, &QAction::triggered, this, &PartnerReceiptsTab::showOrderOfCurrent);
    connect(remove, &QAction::triggered, this, &PartnerReceiptsTab::deleteCurrent);
    connect(add, &QAction::triggered, this, &PartnerReceiptsTab::newReceipt);
    connect(m_new, &QPushButton::clicked, this, &PartnerReceiptsTab::newReceipt);
}

void PartnerReceiptsTab::setPartner(int partnerId)
{
    m_partner = partnerId;
    // -1 means no partner, and Novi račun is disabled. The context-menu action stays enabled,
    // which is why newReceipt checks for -1 as well.
    m_new->setEnabled(partnerId != -1);
    refresh();
}

void PartnerReceiptsTab::refresh()
{
    QVector<PartnerReceiptRow> receipts;
    QVector<RowTableModel::Row> rows;
    QVector<RowTableModel::Row> totals;
    // With no partner nothing is read, and the empty vectors clear both tables.
    if (m_partner != -1) {
        try {
            // Both queries take the same period, so the sums always belong to the rows listed
            // above them.
            receipts = PartnerReceipts(m_data.Read, m_partner, m_period->period());
            // Each pair is (currency, sum). For ("EUR", 120.5) the row shows FormatAmount(120.5)
            // and "EUR", and "EUR" is also the row's key.
            for (const QPair<QString, double> &t : PartnerReceiptTotals(m_data.Read, m_partner, m_period->period()))
                totals.append({{FormatAmount(t.second), t.first}, t.first});
        } catch (const db::DbError &e) {
            // If either query throws, the totals call has not appended anything yet. Clearing the
            // receipts therefore leaves both tables empty, not half filled.
            receipts.clear();
            showDbError(e);
        }
    }
    // The key is the receipt id as text, and the cells follow the header order given to m_model.
    for (const PartnerReceiptRow &r : receipts)
        rows.append({{r.broj, formatShortDate(r.datum), r.mjesto, FormatAmount(r.iznos), r.valuta, r.opis},
                     QString::number(r.id)});
    // m_rows must be replaced together with the model, because current() indexes it by the list's
    // row number.
    m_rows = receipts;
    // The model reset is passed to ReloadKeepingRow as a callback instead of being run directly,
    // so the list's current row can be carried across the reset.
    ReloadKeepingRow(m_list, [&] { m_model->setRows(rows); });
    m_totalsModel->setRows(totals);
    m_list->resizeColumnsToContents();
}

const PartnerReceiptRow *PartnerReceiptsTab::current() const
{
    // The bounds check gives nullptr both when CurrentRow reports no row (negative) and when the
    // row lies past m_rows.
    const int row = CurrentRow(m_list);
    return row >= 0 && row < m_rows.size() ? &m_rows.at(row) : nullptr;
}

void PartnerReceiptsTab::showOrderOfCurrent()
{
    const PartnerReceiptRow *r = current();
    if (!r)
        return;
    // A receipt that is not tied to an order only gets an information message.
    if (!r->linkedToOrder()) {
        Prompter::current().message(QStringLiteral("Račun nije vezan uz nalog!"), Prompter::Kind::Information);
        return;
    }
    // Without an OrderOpener nothing happens. The list is read again only when OpenOrder returns
    // true.
    if (OrderOpener *opener = OrderOpener::current(); opener && opener->OpenOrder(r->orderId))
        refresh();
}

void PartnerReceiptsTab::newReceipt()
{
    if (m_partner == -1)
        return;
    // run gets 0 and the partner id. A cancelled dialog leaves the list as it is; an accepted one
    // reloads it.
    if (m_dialog->run(0, m_partner) == QDialog::Accepted)
        refresh();
}

void PartnerReceiptsTab::deleteCurrent()
{
    const PartnerReceiptRow *r = current();
    if (!r)
        return;
    // Nothing is deleted unless the user answers yes.
    if (!Prompter::current().question(QStringLiteral("Jeste li sigurni da želite obrisati označeni račun iz "
                                                     "evidencije?!\nNakon brisanja stavku nije moguće vratiti!")))
        return;
    try {
        // The id comes from m_rows, that is, from the last refresh. Deleting goes through
        // m_data.IBTransaction1, while reading uses m_data.Read.
        DeletePartnerReceipt(m_data.IBTransaction1, r->id);
    } catch (const db::DbError &e) {
        showDbError(e);
        // On failure the list is not reloaded, so the receipt stays shown.
        return;
    }
    refresh();
}

} // namespace kalvor
