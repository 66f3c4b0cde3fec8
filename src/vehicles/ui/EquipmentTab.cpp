/*
 * Builds the equipment issues tab of the vehicle records and the context actions of its list. The
 * tab reads the issues of the vehicle selected in the records tab through the date window and the
 * condition combo, fills a row model keyed by issue id, and reloads after edits, returns, removals
 * and each showing of the screen. EquipmentListActions::install wires the generic list actions to
 * the issue dialog and adds three return actions that write to the current row directly.
 */
#include "vehicles/ui/EquipmentTab.h"

#include "core/DatabaseErrors.h"
#include "core/Prompter.h"
#include "core/TDataModule1.h"
#include "core/db/DbError.h"
#include "core/ui/ListColumnFit.h"
#include "core/ui/ListViews.h"
#include "core/ui/RecordListActions.h"
#include "core/ui/RowTableModel.h"
#include "vehicles/VehicleRecordTexts.h"
#include "vehicles/ui/DateWindowBox.h"
#include "vehicles/ui/FuelReportPreview.h"
#include "vehicles/ui/TZaduzenjaForm.h"
#include "vehicles/ui/VehicleRecordsTab.h"

#include <QAction>
#include <QComboBox>
#include <QHBoxLayout>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

namespace kalvor {

RecordListActions *EquipmentListActions::install(QTableView *view, QWidget *owner, TDataModule1 &data,
                                                 TZaduzenjaForm *dialog, std::function<std::optional<int>()> newVehicle,
                                                 std::function<void()> refresh)
{
    // The lambdas capture raw pointers to data and dialog, so both must live as long as the owner
    // of the actions.
    auto *actions = new RecordListActions(view, owner);
    actions->setEditor([dialog, newVehicle](int mode) -> std::optional<int> {
        // A new issue needs a vehicle first: when newVehicle gives none, the dialog is not opened
        // and nothing is added.
        if (mode == RecordDialog::NewRecord) {
            const std::optional<int> vehicle = newVehicle();
            if (!vehicle)
                return std::nullopt;
            dialog->setPreselectedVehicle(*vehicle);
        }
        if (dialog->run(mode) != QDialog::Accepted)
            return std::nullopt;
        return dialog->savedId();
    });
    actions->setReload(refresh);
    TDataModule1 *d = &data;
    actions->setRemoval(QStringLiteral("Jeste li sigurni da želite obrisati označeno zaduženje iz evidencije?"),
                        [](int) { return RemovalCheck::free(); },
                        [d](int id) { EquipmentIssues(d->IBTransaction1).remove(id); });
    actions->setTriggers(RecordListActions::DoubleClickChanges);
    actions->addMenuAction(RecordListActions::Delete, QStringLiteral("Obriši zaduženje iz evidencije"));
    actions->addMenuAction(RecordListActions::Change, QStringLiteral("Pregled i promjena stavke zaduženje"));

    // The return actions write at once, without a question; nothing on an
    // empty list.
    const auto onCurrent = [d, actions, refresh](const std::optional<QDate> &day) {
        const int id = actions->currentId();
        if (id == -1)
            return;
        try {
            EquipmentIssues(d->IBTransaction1).setReturned(id, day);
        } catch (const db::DbError &e) {
            ShowDatabaseMessage(e);
            return;
        }
        refresh();
    };
    // Each action is parented to and added to the view, so it lives as long as the list.
    const auto add = [view](const QString &text, const char *name) {
        auto *action = new QAction(text, view);
        action->setObjectName(QLatin1String(name));
        view->addAction(action);
        return action;
    };
    QObject::connect(add(QStringLiteral("Razduži sa današnjim datumom"), "returnToday"), &QAction::triggered, owner,
                     [onCurrent] { onCurrent(QDate::currentDate()); });
    QObject::connect(add(QStringLiteral("Razduži sa jučerašnjim datumom"), "returnYesterday"), &QAction::triggered,
                     owner, [onCurrent] { onCurrent(QDate::currentDate().addDays(-1)); });
    QObject::connect(add(QStringLiteral("Obriši razduženje (zaduženje ostaje!)"), "clearReturn"), &QAction::triggered,
                     owner, [onCurrent] { onCurrent(std::nullopt); });
    return actions;
}

EquipmentTab::EquipmentTab(TDataModule1 &data, VehicleRecordsTab *records, QWidget *screen)
    : QWidget(records)
    , m_data(data)
    , m_records(records)
{
    setObjectName(QStringLiteral("equipmentTab"));
    m_dialog = new TZaduzenjaForm(data, this);
    m_model = new RowTableModel({QStringLiteral("Datum"), QStringLiteral("Vozilo"), QStringLiteral("Opis"),
                                 QStringLiteral("Razduženo")},
                                this);
    // An empty caption leaves the check box without text.
    m_dates = new DateWindowBox(QString(), this);
    m_condition = new QComboBox(this);
    m_condition->setObjectName(QStringLiteral("condition"));
    m_condition->addItems(equipmentTabConditionItems());
    m_list = new QTableView(this);
    SetUpListView(m_list, m_model, QStringLiteral("equipmentList"));
    m_add = new QPushButton(QStringLiteral("Novo zaduženje"), this);
    m_add->setObjectName(QStringLiteral("addIssue"));
    m_print = new QPushButton(QStringLiteral("Ispiši"), this);
    m_print->setObjectName(QStringLiteral("printEquipment"));
    RecordListActions *actions = EquipmentListActions::install(
        m_list, this, data, m_dialog,
        [this]() -> std::optional<int> {
            const int vehicle = m_records->selectedVehicle();
            return vehicle == -1 ? std::nullopt : std::optional<int>(vehicle);
        },
        [this] { refresh(); });
    // Only the add button is connected; changing and deleting come from the menu and double click.
    actions->connectButtons(m_add, nullptr, nullptr);
    InstallCopyTableAction(m_list);

    auto *top = new QHBoxLayout;
    top->addWidget(m_dates);
    top->addWidget(m_condition);
    top->addWidget(m_add);
    top->addWidget(m_print);
    top->addStretch();
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addWidget(m_list, 1);

    // The condition takes effect at the next refresh.
    connect(m_dates, &DateWindowBox::toggled, this, &EquipmentTab::refresh);
    connect(m_dates, &DateWindowBox::datesChanged, this, &EquipmentTab::refresh);
    // "Ispiši" prints the fuel purchases of the vehicle, every date and kind.
    connect(m_print, &QPushButton::clicked, this, [this] {
        const int vehicle = m_records->selectedVehicle();
        if (vehicle == -1)
            return;
        try {
            ShowFuelReport(this, PurchasesReport(VehiclePurchases(m_data.Read, vehicle, {}),
                                                 SelectedVehicleLine(m_records), std::nullopt));
        } catch (const db::DbError &e) {
            ShowDatabaseMessage(e);
        }
    });
    records->fillOnChoice(this, [this] { refresh(); });
    OnEveryShowing(screen, this, [this] {
        // Each time the screen opens, the window goes back to the last 30 days before reading.
        m_dates->resetToLastDays();
        refresh();
    });
    refresh();
}

void EquipmentTab::refresh()
{
    // Cleared first, so with no vehicle selected or after a database error the list is empty and
    // printing is disabled.
    m_issues.clear();
    const int vehicle = m_records->selectedVehicle();
    if (vehicle != -1) {
        EquipmentFilter filter;
        filter.period = m_dates->period();
        // The combo's index is cast straight to EquipmentCondition, so the item order must match
        // its values.
        filter.condition = EquipmentCondition(m_condition->currentIndex());
        try {
            m_issues = EquipmentIssues(m_data.Read).ofVehicle(vehicle, filter);
        } catch (const db::DbError &e) {
            ShowDatabaseMessage(e);
        }
    }
    QVector<RowTableModel::Row> rows;
    for (const EquipmentIssue &e : m_issues)
        rows.append({{RecordTimeText(e.issued), e.plate, e.description,
                      e.returned ? RecordTimeText(*e.returned) : QString()},
                     QString::number(e.id)});
    m_model->setRows(rows, m_list);
    FitColumnsToLongestTexts(m_list);
    // Printing needs at least one listed issue, although the report itself lists fuel purchases.
    m_print->setEnabled(!m_issues.isEmpty());
}

} // namespace kalvor
