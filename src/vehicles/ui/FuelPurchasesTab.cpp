/*
 * Lists the fuel receipts of the vehicle chosen in the records tab, filtered by purchase type,
 * fuel kind and an optional date window, and shows their litre total and count. The constructor
 * builds the widgets and wires the filters. refresh reads the purchases through the Read
 * connection, hands them to the records tab with sharePurchases, and rebuilds a table whose row
 * order matches m_purchases, so that current() can map a view row back to a purchase by index.
 * Buying, deleting or opening a linked order reloads the list and emits purchasesChanged. Each
 * showing of the screen resets the date window and rereads the fuel kinds.
 */
#include "vehicles/ui/FuelPurchasesTab.h"

#include "core/Amounts.h"
#include "core/DatabaseErrors.h"
#include "core/OrderOpener.h"
#include "core/Prompter.h"
#include "core/TDataModule1.h"
#include "core/db/DbError.h"
#include "core/ui/ListColumnFit.h"
#include "core/ui/ListViews.h"
#include "core/ui/RowTableModel.h"
#include "vehicles/ui/DateWindowBox.h"
#include "vehicles/ui/FuelReportPreview.h"
#include "vehicles/ui/TKupiGorivoForm.h"
#include "vehicles/ui/VehicleRecordsTab.h"

#include <QAction>
#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

namespace kalvor {

namespace {

// The action is parented to the view and added to its action list. With ActionsContextMenu set on
// the view, this is enough for it to show in the right-click menu, and the object name lets it be
// found by name.
QAction *menuAction(QTableView *view, const QString &text, const char *name)
{
    auto *action = new QAction(text, view);
    action->setObjectName(QLatin1String(name));
    view->addAction(action);
    return action;
}

} // namespace

FuelPurchasesTab::FuelPurchasesTab(TDataModule1 &data, VehicleRecordsTab *records, QWidget *screen)
    : QWidget(records)
    , m_data(data)
    , m_records(records)
{
    setObjectName(QStringLiteral("fuelPurchasesTab"));
    // One purchase dialog is created here and reused for every purchase made with "Kupnja".
    m_dialog = new TKupiGorivoForm(data, this);
    m_model = new RowTableModel({QStringLiteral("Stanje (km)"), QStringLiteral("Kupljeno (l)"),
                                 QStringLiteral("Dat. računa"), QStringLiteral("Broj računa"), QStringLiteral("Nalog")},
                                this);
    // Columns 0 and 1 hold kilometres and litres, so they are right aligned like numbers.
    m_model->setAlignment(0, Qt::AlignRight | Qt::AlignVCenter);
    m_model->setAlignment(1, Qt::AlignRight | Qt::AlignVCenter);
    m_type = new QComboBox(this);
    m_type->setObjectName(QStringLiteral("purchaseType"));
    // refresh passes the index of this box straight into filter.type, so the order of these items
    // is the type code.
    m_type->addItems(fuelPurchaseTypeItems());
    m_kind = new QComboBox(this);
    m_kind->setObjectName(QStringLiteral("fuelKind"));
    // m_kind stays empty here; refreshKinds fills it on the first showing of the screen.
    m_dates = new DateWindowBox(QString(), this);
    m_list = new QTableView(this);
    SetUpListView(m_list, m_model, QStringLiteral("purchaseList"));
    m_buy = new QPushButton(QStringLiteral("Kupnja"), this);
    m_buy->setObjectName(QStringLiteral("buy"));
    m_print = new QPushButton(QStringLiteral("Ispiši"), this);
    m_print->setObjectName(QStringLiteral("printPurchases"));
    m_refresh = new QPushButton(QStringLiteral("Osvježi"), this);
    m_refresh->setObjectName(QStringLiteral("refreshPurchases"));
    m_litres = new QLabel(this);
    m_litres->setObjectName(QStringLiteral("purchasedLitres"));
    m_count = new QLabel(this);
    m_count->setObjectName(QStringLiteral("purchaseCount"));

    // Without this policy, the actions added by menuAction would not appear as a context menu.
    m_list->setContextMenuPolicy(Qt::ActionsContextMenu);
    connect(menuAction(m_list, QStringLiteral("Obriši račun iz evidencije"), "deletePurchase"), &QAction::triggered,
            this, &FuelPurchasesTab::deleteCurrent);
    connect(menuAction(m_list, QStringLiteral("Prikaži vezani nalog"), "showOrder"), &QAction::triggered, this,
            &FuelPurchasesTab::showOrderOfCurrent);
    InstallCopyTableAction(m_list);

    auto *top = new QHBoxLayout;
    top->addWidget(new QLabel(QStringLiteral("Tip:"), this));
    top->addWidget(m_type);
    top->addWidget(new QLabel(QStringLiteral("Vrsta:"), this));
    top->addWidget(m_kind);
    top->addWidget(m_dates);
    top->addStretch();
    auto *buttons = new QHBoxLayout;
    buttons->addWidget(m_buy);
    buttons->addWidget(m_print);
    buttons->addWidget(m_refresh);
    buttons->addStretch();
    buttons->addWidget(new QLabel(QStringLiteral("Ukupno kupljeno:"), this));
    buttons->addWidget(m_litres);
    buttons->addSpacing(12);
    buttons->addWidget(new QLabel(QStringLiteral("Broj stavki:"), this));
    buttons->addWidget(m_count);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addWidget(m_list, 1);
    layout->addLayout(buttons);

    // Only the box, the drop-downs and "Osvježi" refresh; a date alone does not.
    connect(m_type, &QComboBox::currentIndexChanged, this, &FuelPurchasesTab::refresh);
    connect(m_kind, &QComboBox::currentIndexChanged, this, &FuelPurchasesTab::refresh);
    connect(m_dates, &DateWindowBox::toggled, this, &FuelPurchasesTab::refresh);
    // "Osvježi" goes through refreshKinds rather than refresh, so that kinds entered since the
    // last read appear in "Vrsta:".
    connect(m_refresh, &QPushButton::clicked, this, &FuelPurchasesTab::refreshKinds);
    connect(m_buy, &QPushButton::clicked, this, &FuelPurchasesTab::buy);
    connect(m_print, &QPushButton::clicked, this, [this] {
        // The report prints m_purchases as last loaded, together with the selected vehicle's line
        // and the current date window.
        ShowFuelReport(this, PurchasesReport(m_purchases, SelectedVehicleLine(m_records), m_dates->period()));
    });
    connect(m_list, &QTableView::doubleClicked, this, &FuelPurchasesTab::showOrderOfCurrent);
    records->fillOnChoice(this, [this] { refresh(); });
    // On each showing, the date window is reset before refreshKinds, because refreshKinds ends in
    // refresh and that refresh must read the new period.
    OnEveryShowing(screen, this, [this] {
        m_dates->resetToLastDays();
        refreshKinds();
    });
    // At this point m_kind has no current item (index -1), so this first list takes every kind.
    refresh();
}

void FuelPurchasesTab::refreshKinds()
{
    QStringList kinds;
    try {
        // If the read fails, kinds stays empty, the box is left with only "Sve vrste", and the
        // refresh below still runs.
        kinds = FuelKinds(m_data.Read);
    } catch (const db::DbError &e) {
        ShowDatabaseMessage(e);
    }
    {
        // The blocker stops clear, addItem and setCurrentIndex from each firing
        // currentIndexChanged and refreshing; only the one refresh at the end runs.
        const QSignalBlocker block(m_kind);
        // When nothing is chosen, as on the first fill, "Sve vrste" is used as the previous text,
        // so the box lands on index 0.
        const QString previous = m_kind->currentIndex() >= 0 ? m_kind->currentText() : QStringLiteral("Sve vrste");
        m_kind->clear();
        m_kind->addItem(QStringLiteral("Sve vrste"));
        m_kind->addItems(kinds);
        // The match is exact and case-sensitive. For example, if the previous text is no longer
        // among the kinds read, findText returns -1 and the box ends with no current item.
        m_kind->setCurrentIndex(m_kind->findText(previous, Qt::MatchFixedString | Qt::MatchCaseSensitive));
    }
    refresh();
}

void FuelPurchasesTab::refresh()
{
    // The list is cleared first, so with no vehicle chosen (-1) or after a failed read the table
    // is empty, the totals show zero and print is disabled.
    m_purchases.clear();
    const int vehicle = m_records->selectedVehicle();
    if (vehicle != -1) {
        FuelPurchaseFilter filter;
        filter.type = m_type->currentIndex();
        // A vanished kind leaves nothing chosen; the list then takes every kind.
        if (m_kind->currentIndex() > 0)
            filter.kind = m_kind->currentText();
        filter.period = m_dates->period();
        try {
            m_purchases = VehiclePurchases(m_data.Read, vehicle, filter);
            // The records tab gets the purchases only after a successful read. A thrown DbError
            // skips this line, so it never receives a partial or stale list.
            m_records->sharePurchases(vehicle, filter, m_purchases);
        } catch (const db::DbError &e) {
            ShowDatabaseMessage(e);
        }
    }
    QVector<RowTableModel::Row> rows;
    for (const VehiclePurchase &p : m_purchases)
        rows.append({VehiclePurchaseCells(p), QString::number(p.id)});
    m_model->setRows(rows, m_list);
    FitColumnsToLongestTexts(m_list);
    m_litres->setText(FormatAmount(PurchasedLitres(m_purchases)));
    m_count->setText(QString::number(m_purchases.size()));
    // Print is enabled only when there is at least one purchase to report.
    m_print->setEnabled(!m_purchases.isEmpty());
}

const VehiclePurchase *FuelPurchasesTab::current() const
{
    const int row = CurrentRow(m_list);
    // This returns null when there is no current row or the row lies outside m_purchases; for
    // example, row 5 gives null when only 5 purchases are loaded.
    return row >= 0 && row < m_purchases.size() ? &m_purchases.at(row) : nullptr;
}

void FuelPurchasesTab::buy()
{
    const int vehicle = m_records->selectedVehicle();
    // Buying needs a chosen vehicle; with none, the button does nothing.
    if (vehicle == -1)
        return;
    if (m_dialog->run(vehicle) != QDialog::Accepted)
        return;
    // A new purchase may bring a fuel kind not yet in "Vrsta:", so the kinds are reread, and that
    // also refreshes the list.
    refreshKinds();
    emit purchasesChanged();
}

void FuelPurchasesTab::deleteCurrent()
{
    const VehiclePurchase *p = current();
    if (!p)
        return;
    Prompter &prompter = Prompter::current();
    // Only purchases entered outside an order are deleted here. For an order-linked receipt, the
    // user gets an information message and nothing is deleted.
    if (!p->outsideOrder()) {
        prompter.message(QStringLiteral("Brisanje računa vezanog za nalog je moguće isključivo otvaranjem i promjenom "
                                        "naloga!\nPri tome vodite računa da promjene mogu utjecati na već obavljene "
                                        "proračune i eventualne obračune troškova!"),
                         Prompter::Kind::Information);
        return;
    }
    if (!prompter.question(QStringLiteral("Jeste li sigurni da želite obrisati označeni račun za gorivo?")))
        return;
    try {
        // Deletion runs on IBTransaction1. On error, the message is shown and the method returns
        // before the refresh and the signal.
        DeleteFuelPurchase(m_data.IBTransaction1, p->id);
    } catch (const db::DbError &e) {
        ShowDatabaseMessage(e);
        return;
    }
    // p points into m_purchases, which refresh clears, so p is not used after this line.
    refresh();
    emit purchasesChanged();
}

void FuelPurchasesTab::showOrderOfCurrent()
{
    const VehiclePurchase *p = current();
    if (!p)
        return;
    // A purchase outside an order has no order to open, so the user is told so instead.
    if (p->outsideOrder()) {
        Prompter::current().message(QStringLiteral("Kupnja nije vezana uz nalog!"), Prompter::Kind::Information);
        return;
    }
    // When no OrderOpener is registered, nothing happens. Only when OpenOrder returns true is the
    // list reloaded and purchasesChanged emitted.
    if (OrderOpener *opener = OrderOpener::current(); opener && opener->OpenOrder(p->orderId)) {
        refresh();
        emit purchasesChanged();
    }
}

} // namespace kalvor
