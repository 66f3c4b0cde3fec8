/*
 * Provides an overview dialog listing lubricant entries filtered by date window, kind and vehicle,
 * with a total quantity and a text export. refresh builds the filter, fetches the list through
 * m_data.Read and the total through IBTransaction1, then fills the model; each row carries its
 * entry id as text. m_entries keeps the last list for the export. RecordListActions routes adding,
 * double-click or menu changes, and deletion to one shared TMazivaForm, then reloads via refresh.
 * showOverview calls prepare, which refills the vehicle filter and refreshes, and then exec.
 */
#include "vehicles/ui/TMazivaSForm.h"

#include "core/Amounts.h"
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
#include "vehicles/ui/TMazivaForm.h"
#include "vehicles/ui/VehicleChoiceBox.h"
#include "vehicles/ui/VehicleOverviewLayout.h"

#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QTableView>

namespace kalvor {

TMazivaSForm::TMazivaSForm(TDataModule1 &data, QWidget *parent)
    : QDialog(parent)
    , m_data(data)
{
    setObjectName(QStringLiteral("TMazivaSForm"));
    setWindowTitle(QStringLiteral("Pregled potrošnje maziva"));
    // One edit dialog is created here and reused for every add and change.
    m_dialog = new TMazivaForm(data, this);
    m_model = new RowTableModel({QStringLiteral("Datum"), QStringLiteral("Vozilo"), QStringLiteral("Mazivo"),
                                 QStringLiteral("Količina"), QStringLiteral("Opis")},
                                this);
    // Column 2 is "Mazivo" and column 3 is "Količina".
    m_model->setAlignment(2, Qt::AlignCenter);
    m_model->setAlignment(3, Qt::AlignRight | Qt::AlignVCenter);
    m_dates = new DateWindowBox(QString(), this);
    m_kind = new QComboBox(this);
    m_kind->setObjectName(QStringLiteral("lubricantKind"));
    m_kind->addItems(lubricantFilterItems());
    m_vehicle = new VehicleChoiceBox(true, this);
    m_vehicle->setObjectName(QStringLiteral("vehicleFilter"));
    m_list = new QTableView(this);
    SetUpListView(m_list, m_model, QStringLiteral("lubricantOverview"));
    m_total = new QLabel(this);
    m_total->setObjectName(QStringLiteral("totalQuantity"));
    m_add = new QPushButton(QStringLiteral("Nova stavka"), this);
    m_add->setObjectName(QStringLiteral("addLubricant"));
    m_save = new QPushButton(QStringLiteral("Snimi kao .txt"), this);
    m_save->setObjectName(QStringLiteral("saveAsText"));
    m_back = new QPushButton(QStringLiteral("Povratak"), this);
    m_back->setObjectName(QStringLiteral("back"));

    auto *actions = new RecordListActions(m_list, this);
    // The preselection is reset to -1 each time, so a vehicle set by another use of the dialog
    // does not carry over. The editor returns the saved id when accepted and nullopt when
    // cancelled.
    actions->setEditor([this](int mode) -> std::optional<int> {
        m_dialog->setPreselectedVehicle(-1);
        if (m_dialog->run(mode) != QDialog::Accepted)
            return std::nullopt;
        return m_dialog->savedId();
    });
    actions->setReload([this] { refresh(); });
    actions->setRemoval(
        QStringLiteral("Jeste li sigurni da želite obrisati označenu stavku potrošnje maziva iz evidencije?"),
        [](int) { return RemovalCheck::free(); },
        [this](int id) { LubricantEntries(m_data.IBTransaction1).remove(id); });
    // Only the add button is wired; the change and delete slots are left null.
    actions->connectButtons(m_add, nullptr, nullptr);
    actions->setTriggers(RecordListActions::DoubleClickChanges);
    actions->addMenuAction(RecordListActions::Delete, QStringLiteral("Obriši stavku (mazivo) iz evidencije"));
    actions->addMenuAction(RecordListActions::Change, QStringLiteral("Pregled i promjena stavke"));
    InstallExportTableAction(m_list);

    LayOutVehicleOverview(this,
                          {m_dates, QStringLiteral("Mazivo:"), m_kind, m_vehicle, m_list, m_add, m_save,
                           QStringLiteral("Ukupna količina:"), m_total, m_back},
                          [this] { refresh(); }, [this] { saveAsText(); });
}

void TMazivaSForm::prepare()
{
    try {
        m_vehicle->fill(m_data);
    } catch (const db::DbError &e) {
        ShowDatabaseMessage(e);
    }
    refresh();
}

int TMazivaSForm::showOverview()
{
    prepare();
    return exec();
}

LubricantFilter TMazivaSForm::filter() const
{
    LubricantFilter f;
    f.period = m_dates->period();
    f.kind = lubricantKindOfFilter(m_kind->currentIndex());
    // A vehicle id of -1 leaves vehicleId at its default, so every vehicle is included.
    if (m_vehicle->currentVehicleId() != -1)
        f.vehicleId = m_vehicle->currentVehicleId();
    return f;
}

void TMazivaSForm::refresh()
{
    // Clearing before the try means a failed read leaves an empty list and a total of 0.
    m_entries.clear();
    double total = 0;
    try {
        const LubricantFilter f = filter();
        m_entries = LubricantEntries(m_data.Read).overview(f);
        total = LubricantEntries(m_data.IBTransaction1).overviewTotal(f);
    } catch (const db::DbError &e) {
        ShowDatabaseMessage(e);
    }
    QVector<RowTableModel::Row> rows;
    for (const LubricantEntry &e : m_entries)
        rows.append({LubricantOverviewCells(e), QString::number(e.id)});
    m_model->setRows(rows, m_list);
    m_list->resizeColumnsToContents();
    m_total->setText(FormatAmount(total));
}

void TMazivaSForm::saveAsText()
{
    // The empty check uses the last refreshed list. The lambda runs only after a path is chosen,
    // taking the current time, filter, vehicle name and total at that moment.
    SaveOverviewAsText(
        m_entries.isEmpty(),
        [this] {
            return LubricantExportLines(m_entries, QDateTime::currentDateTime(), filter(), m_vehicle->currentExportName(),
                                    m_total->text());
        },
        {m_data.DB.databaseName()});
}

} // namespace kalvor
