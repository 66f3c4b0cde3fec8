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

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

namespace kalvor {

TZaduziSForm::TZaduziSForm(TDataModule1 &data, QWidget *parent)
    : QDialog(parent)
    , m_data(data)
{
    setObjectName(QStringLiteral("TZaduziSForm"));
    setWindowTitle(QStringLiteral("Pregled zaduženja i razduženja dodatne opreme"));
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
    RecordListActions *actions = EquipmentListActions::install(
        m_list, this, data, m_dialog, []() -> std::optional<int> { return -1; }, [this] { refresh(); });
    actions->connectButtons(m_add, nullptr, nullptr);

    auto *filters = new QHBoxLayout;
    filters->addWidget(m_dates);
    filters->addWidget(new QLabel(QStringLiteral("Uvjet:"), this));
    filters->addWidget(m_condition);
    filters->addWidget(new QLabel(QStringLiteral("Vozilo:"), this));
    filters->addWidget(m_vehicle);
    filters->addStretch();
    auto *bottom = new QHBoxLayout;
    bottom->addWidget(m_add);
    bottom->addWidget(m_save);
    bottom->addWidget(new QLabel(QStringLiteral("Prikazano stavki:"), this));
    bottom->addWidget(m_count);
    bottom->addStretch();
    bottom->addWidget(m_back);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(filters);
    layout->addWidget(m_list, 1);
    layout->addLayout(bottom);
    resize(900, 560);

    connect(m_dates, &DateWindowBox::toggled, this, &TZaduziSForm::refresh);
    connect(m_dates, &DateWindowBox::datesChanged, this, &TZaduziSForm::refresh);
    connect(m_condition, &QComboBox::currentIndexChanged, this, &TZaduziSForm::refresh);
    connect(m_vehicle, &QComboBox::currentIndexChanged, this, &TZaduziSForm::refresh);
    connect(m_save, &QPushButton::clicked, this, &TZaduziSForm::saveAsText);
    connect(m_back, &QPushButton::clicked, this, &QDialog::reject);
}

void TZaduziSForm::prepare()
{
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
    return exec();
}

EquipmentFilter TZaduziSForm::filter() const
{
    EquipmentFilter f;
    f.period = m_dates->period();
    f.condition = equipmentOverviewCondition(m_condition->currentIndex());
    if (m_vehicle->currentVehicleId() != -1)
        f.vehicleId = m_vehicle->currentVehicleId();
    return f;
}

void TZaduziSForm::refresh()
{
    m_issues.clear();
    int count = 0;
    try {
        const EquipmentFilter f = filter();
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
    SaveOverviewAsText(
        m_issues.isEmpty(),
        [this] {
            return EquipmentExportLines(m_issues, QDateTime::currentDateTime(), filter(), m_condition->currentText(),
                                    m_vehicle->currentExportName());
        },
        {m_data.DB.databaseName()});
}

} // namespace kalvor
