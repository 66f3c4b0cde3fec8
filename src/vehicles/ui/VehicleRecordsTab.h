#pragma once

#include "vehicles/VehicleFuelRecords.h"

#include <QWidget>

#include <functional>
#include <optional>

class QTabWidget;
class QTableView;

namespace kalvor {

class TDataModule1;
class VehicleListModel;
class VehicleRepository;

// The tab "Evidencije" of the vehicles screen: on the left the vehicle
// selector (every vehicle except trailers, "Oznaka" and "Marka i tip
// vozila"), on the right the inner tabs of the vehicle's records, which
// follow the selected vehicle through selectedVehicleChanged().
class VehicleRecordsTab : public QWidget
{
    Q_OBJECT
public:
    VehicleRecordsTab(TDataModule1 &data, VehicleRepository &repository, QWidget *parent = nullptr);

    // Reads the selector again ("Samo aktivna" of the first tab), keeping the
    // selected vehicle when it is still listed. Throws db::DbError.
    void refresh(bool onlyActive);
    // IDVOZ of the selected vehicle, -1 while the selector is empty.
    int selectedVehicle() const;
    // The inner tabs that hold the vehicle's records.
    QTabWidget *recordTabs() const { return m_recordTabs; }
    QTableView *selector() const { return m_selector; }
    // Runs `fill` of the record tab `tab` for each newly chosen vehicle: at
    // once when the tab is on view or the screen is not shown (a screen made
    // ready before it is shown has every tab filled), otherwise when the tab
    // comes into view, so that choosing a vehicle reads only what is seen.
    // A tab that refreshes itself whenever it is shown (`refreshesWhenShown`)
    // is left to do so.
    void fillOnChoice(QWidget *tab, std::function<void()> fill, bool refreshesWhenShown = false);
    // The purchases that the purchases tab read of the newly chosen vehicle,
    // kept while the tabs are filled for that choice: the consumption tab
    // filled after it walks the fill-ups among them instead of reading the
    // same receipts again. Outside a choice nothing is kept, and
    // sharedPurchases() gives none that do not hold the fill-ups of
    // `period` (PurchasesHoldFillUps()).
    void sharePurchases(int vehicleId, const FuelPurchaseFilter &filter, const QVector<VehiclePurchase> &purchases);
    const QVector<VehiclePurchase> *sharedPurchases(int vehicleId, const std::optional<FuelPeriod> &period) const;

signals:
    void selectedVehicleChanged(int vehicleId);

private:
    // Tells the record tabs when the selected vehicle is another one.
    void followSelection();

    TDataModule1 &m_data;
    VehicleRepository &m_repository;
    VehicleListModel *m_model = nullptr;
    QTableView *m_selector = nullptr;
    QTabWidget *m_recordTabs = nullptr;
    int m_lastEmitted = -2;
    bool m_choosing = false;
    struct SharedPurchases
    {
        int vehicleId;
        FuelPurchaseFilter filter;
        QVector<VehiclePurchase> purchases;
    };
    std::optional<SharedPurchases> m_shared;
};

} // namespace kalvor
