#include "vehicles/ui/VehicleRecordsTab.h"

#include "core/DatabaseErrors.h"
#include "core/TDataModule1.h"
#include "core/db/DbError.h"
#include "core/db/Transaction.h"
#include "core/ui/ListViews.h"
#include "vehicles/VehicleListModel.h"
#include "vehicles/VehicleRepository.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QScopeGuard>
#include <QTabWidget>
#include <QTableView>

#include <optional>

namespace kalvor {

namespace {

// The fill of one record tab, put off while the tab is out of view.
class ChoiceFill : public QObject
{
public:
    ChoiceFill(QWidget *tab, std::function<void()> fill, bool refreshesWhenShown)
        : QObject(tab)
        , m_tab(tab)
        , m_fill(std::move(fill))
        , m_refreshesWhenShown(refreshesWhenShown)
    {
        tab->installEventFilter(this);
    }

    void vehicleChosen()
    {
        if (m_tab->isVisible() || !m_tab->window()->isVisible()) {
            m_pending = false;
            m_fill();
        } else {
            m_pending = !m_refreshesWhenShown;
        }
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (watched == m_tab && event->type() == QEvent::Show && m_pending) {
            m_pending = false;
            m_fill();
        }
        return QObject::eventFilter(watched, event);
    }

private:
    QWidget *m_tab;
    std::function<void()> m_fill;
    bool m_refreshesWhenShown;
    bool m_pending = false;
};

} // namespace

VehicleRecordsTab::VehicleRecordsTab(TDataModule1 &data, VehicleRepository &repository, QWidget *parent)
    : QWidget(parent)
    , m_data(data)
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

    connect(m_selector->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            &VehicleRecordsTab::followSelection);
}

void VehicleRecordsTab::followSelection()
{
    const int id = selectedVehicle();
    if (id == m_lastEmitted)
        return;
    m_lastEmitted = id;
    // The record tabs filled now read the vehicle's rows in the read
    // transaction and their sums in the write transaction: each is started
    // once for all the tabs and committed once they are filled, instead of a
    // start and a commit for each tab (a start writes the database header, a
    // commit the transaction's state). A tab that fails says so itself.
    std::optional<db::TransactionGuard> read, write;
    if (m_data.DB.isOpen()) {
        try {
            read.emplace(m_data.Read);
            write.emplace(m_data.IBTransaction1);
        } catch (const db::DbError &) {
            // Each tab then starts its own and reports what fails.
        }
    }
    m_choosing = true;
    {
        const auto chosen = qScopeGuard([this] {
            m_choosing = false;
            m_shared.reset();
        });
        emit selectedVehicleChanged(id);
    }
    try {
        if (write)
            write->commit();
        if (read)
            read->commit();
    } catch (const db::DbError &e) {
        ShowDatabaseMessage(e);
    }
}

void VehicleRecordsTab::refresh(bool onlyActive)
{
    ReloadKeepingRow(m_selector, [&] { m_model->setRows(m_repository.selectorList(onlyActive)); });
    followSelection();
}

void VehicleRecordsTab::fillOnChoice(QWidget *tab, std::function<void()> fill, bool refreshesWhenShown)
{
    auto *choiceFill = new ChoiceFill(tab, std::move(fill), refreshesWhenShown);
    connect(this, &VehicleRecordsTab::selectedVehicleChanged, choiceFill, [choiceFill] { choiceFill->vehicleChosen(); });
}

void VehicleRecordsTab::sharePurchases(int vehicleId, const FuelPurchaseFilter &filter,
                                       const QVector<VehiclePurchase> &purchases)
{
    if (m_choosing)
        m_shared = SharedPurchases{vehicleId, filter, purchases};
}

const QVector<VehiclePurchase> *VehicleRecordsTab::sharedPurchases(int vehicleId,
                                                                   const std::optional<FuelPeriod> &period) const
{
    if (!m_choosing || !m_shared || m_shared->vehicleId != vehicleId
        || !PurchasesHoldFillUps(m_shared->filter, period))
        return nullptr;
    return &m_shared->purchases;
}

int VehicleRecordsTab::selectedVehicle() const
{
    return m_model->keyAt(CurrentRow(m_selector));
}

} // namespace kalvor
