#include "vehicles/ui/VehicleRecordsTab.h"

#include "core/ui/ListViews.h"
#include "vehicles/VehicleListModel.h"
#include "vehicles/VehicleRepository.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QTabWidget>
#include <QTableView>

namespace kalvor {

VehicleRecordsTab::VehicleRecordsTab(VehicleRepository &repository, QWidget *parent)
    : QWidget(parent)
    , m_repository(repository)
{
    m_model = new VehicleListModel(VehicleListModel::Layout::Selector, this);
    m_selector = new QTableView(this);
    m_recordTabs = new QTabWidget(this);

    SetUpListView(m_selector, m_model, QStringLiteral("vehicleSelector"));
    m_recordTabs->setObjectName(QStringLiteral("recordTabs"));

    auto *row = new QHBoxLayout(this);
    row->addWidget(m_selector, 1);
    row->addWidget(m_recordTabs, 3);

    connect(m_selector->selectionModel(), &QItemSelectionModel::currentRowChanged, this, [this] {
        const int id = selectedVehicle();
        if (id != m_lastEmitted) {
            m_lastEmitted = id;
            emit selectedVehicleChanged(id);
        }
    });
}

void VehicleRecordsTab::refresh(bool onlyActive)
{
    ReloadKeepingRow(m_selector, [&] { m_model->setRows(m_repository.selectorList(onlyActive)); });
    const int id = selectedVehicle();
    if (id != m_lastEmitted) {
        m_lastEmitted = id;
        emit selectedVehicleChanged(id);
    }
}

int VehicleRecordsTab::selectedVehicle() const
{
    return m_model->keyAt(CurrentRow(m_selector));
}

} // namespace kalvor
