/*
 * Lists equipment issues across vehicles, filtered by a date window, a condition and a vehicle,
 * and shows the count of matching issues. The filter controls, the list and the buttons are placed
 * by LayOutVehicleOverview, which calls refresh() whenever a filter changes. The list actions open
 * the shared TZaduzenjaForm and call refresh() afterwards. The rows last read are kept in
 * m_issues, so the text export writes exactly what the list shows.
 */
#include "vehicles/ui/TZaduziSForm.h"

#include "core/DatabaseErrors.h"
#include "core/Prompter.h"
#include "core/TDataModule1.h"
#include "core/db/DbError.h"
#include "core/ui/ListViews.h"
#include "core/ui/RecordListActions.h"
#include "core/ui/RowTableModel.h"
#include "vehicles/VehicleRecordTexts.h"
#include "vehicles/ui/DateWindowBox.h"
#include "vehicles/ui/RecordTimeFields.h"
#include "vehicles/ui/EquipmentTab.h"
#include "vehicles/ui/TZaduzenjaForm.h"
#include "vehicles/ui/VehicleChoiceBox.h"
#include "vehicles/ui/VehicleOverviewLayout.h"

#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QTableView>

namespace kalvor {

TZaduziSForm::TZaduziSForm(TDataModule1 &data, QWidget *parent)
    : QDialog(parent)
    , m_data(data)
{
    setObjectName(QStringLiteral("TZaduziSForm"));
    setWindowTitle(QStringLiteral("Pregled zaduženja i razduženja dodatne opreme"));
    // One edit dialog, owned by the overview, is reused for every add and edit through the
    // installed list actions.
    m_dialog = new TZaduzenjaForm(data, this);
    m_model = new RowTableModel({QStringLiteral("Datum"), QStringLiteral("Vozilo"), QStringLiteral("Opis"),
                                 QStringLiteral("Razduženo"), QStringLiteral("Razduženje - opis")},
                                this);
    m_dates = new DateWindowBox(QString(), this);
    m_condition = new QComboBox(this);
    m_condition->setObjectName(QStringLiteral("condition"));
    m_condition->addItems(equipmentOverviewConditionItems());
    m_vehicle = new VehicleChoiceBox(true, this);
    m_vehicle->setObjectName(QStringLiteral("vehicleFilter"));
    m_list = new QTableView(this);
    SetUpListView(m_list, m_model, QStringLiteral("equipmentOverview"));
    m_count = new QLabel(this);
    m_count->setObjectName(QStringLiteral("shownCount"));
    m_add = new QPushButton(QStringLiteral("Nova stavka"), this);
    m_add->setObjectName(QStringLiteral("addIssue"));
    m_save = new QPushButton(QStringLiteral("Snimi kao .txt"), this);
    m_save->setObjectName(QStringLiteral("saveAsText"));
    m_back = new QPushButton(QStringLiteral("Povratak"), this);
    m_back->setObjectName(QStringLiteral("back"));
    // The vehicle callback always yields -1, so an issue added from here starts with no
    // preselected vehicle. Of the three buttons, only "Nova stavka" is wired.
    RecordListActions *actions = EquipmentListActions::install(
        m_list, this, data, m_dialog, []() -> std::optional<int> { return -1; }, [this] { refresh(); });
    actions->connectButtons(m_add, nullptr, nullptr);
    InstallExportTableAction(m_list);

    LayOutVehicleOverview(this,
                          {m_dates, QStringLiteral("Uvjet:"), m_condition, m_vehicle, m_list, m_add, m_save,
                           QStringLiteral("Prikazano stavki:"), m_count, m_back},
                          [this] { refresh(); }, [this] { saveAsText(); });
}

void TZaduziSForm::prepare()
{
    // A vehicle list that cannot be read shows its message, but the list is still refreshed with
    // the vehicle filter as it stood.
    try {
        m_vehicle->fill(m_data);
    } catch (const db::DbError &e) {
        ShowDatabaseMessage(e);
    }
    refresh();
}

int TZaduziSForm::showOverview()
{
    prepare();
    // Runs prepare() first so each showing starts from fresh data, then shows the dialog modally
    // and returns exec()'s result.
    return exec();
}

EquipmentFilter TZaduziSForm::filter() const
{
    EquipmentFilter f;
    f.period = m_dates->period();
    f.condition = equipmentOverviewCondition(m_condition->currentIndex());
    // The leading items of the vehicle box have id -1, so choosing one of them sets no vehicle
    // filter and every vehicle is listed.
    if (m_vehicle->currentVehicleId() != -1)
        f.vehicleId = m_vehicle->currentVehicleId();
    return f;
}

void TZaduziSForm::refresh()
{
    // Cleared first, so a failed read leaves an empty list and a count of 0 rather than the
    // previous rows.
    m_issues.clear();
    int count = 0;
    try {
        const EquipmentFilter f = filter();
        // The rows are read through the read transaction and the count through IBTransaction1,
        // with the same filter.
        m_issues = EquipmentIssues(m_data.Read).overview(f);
        count = EquipmentIssues(m_data.IBTransaction1).overviewCount(f);
    } catch (const db::DbError &e) {
        ShowDatabaseMessage(e);
    }
    QVector<RowTableModel::Row> rows;
    for (const EquipmentIssue &e : m_issues)
        rows.append({EquipmentOverviewCells(e), QString::number(e.id)});
    m_model->setRows(rows, m_list);
    m_list->resizeColumnsToContents();
    m_count->setText(QString::number(count));
}

void TZaduziSForm::saveAsText()
{
    // The export lines are built only when the callback is called, from the rows already listed
    // and the filter as it stands; the emptiness flag comes from those same rows.
    SaveOverviewAsText(
        m_issues.isEmpty(),
        [this] {
            return EquipmentExportLines(m_issues, QDateTime::currentDateTime(), filter(), m_condition->currentText(),
                                    m_vehicle->currentExportName());
        },
        {m_data.DB.databaseName()});
}

} // namespace kalvor
