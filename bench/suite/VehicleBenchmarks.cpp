#include "suite/VehicleBenchmarks.h"

#include "core/Prompter.h"
#include "core/TDataModule1.h"
#include "suite/BenchContext.h"
#include "suite/ProgramSettings.h"
#include "vehicles/FleetFuelSummary.h"
#include "vehicles/StatusCheck.h"
#include "vehicles/ui/EquipmentTab.h"
#include "vehicles/ui/FuelCharts.h"
#include "vehicles/ui/FuelConsumptionTab.h"
#include "vehicles/ui/FuelPurchasesTab.h"
#include "vehicles/ui/LubricantsTab.h"
#include "vehicles/ui/PeriodicVehicleTab.h"
#include "vehicles/ui/TVozilaForm.h"
#include "vehicles/ui/VehicleSectionsTab.h"
#include "vehicles/ui/VehicleRecordsTab.h"

#include <QAbstractItemModel>
#include <QTabWidget>
#include <QTableView>
#include <functional>
#include <stdexcept>

namespace kalvor::bench {

namespace {

// The refresh of a record tab of the vehicles screen, none for a widget that
// is no such tab.
std::function<void()> refreshOf(QWidget *tab)
{
    if (auto *t = qobject_cast<VehicleSectionsTab *>(tab))
        return [t] { t->refresh(); };
    if (auto *t = qobject_cast<FuelPurchasesTab *>(tab))
        return [t] { t->refresh(); };
    if (auto *t = qobject_cast<FuelConsumptionTab *>(tab))
        return [t] { t->refresh(); };
    if (auto *t = qobject_cast<EquipmentTab *>(tab))
        return [t] { t->refresh(); };
    if (auto *t = qobject_cast<LubricantsTab *>(tab))
        return [t] { t->refresh(); };
    if (auto *t = qobject_cast<PeriodicVehicleTab *>(tab))
        return [t] { t->refresh(); };
    return {};
}

} // namespace

void benchVehicles(BenchContext &c)
{
    ProgramSettings program(c);
    TDataModule1 data;
    if (!data.OpenDatabase(program.settings(), Prompter::current()))
        throw std::runtime_error("vehicles: no database");
    const int runs = c.options().runs;

    // What the main window's first showing asks with AutoStatus on (every
    // kind, the forecast included, on the real today): whether the alert is
    // shown; then the whole list, as "Status" and the alert's button show it.
    StatusCheckOptions options =
        StatusCheckOptions::fromSettings(program.settings(), std::nullopt, QDate::currentDate());
    options.forecast = true;
    c.add(withGoal(c.measure(QStringLiteral("status check at start-up: anything to alert of (AnyVisibleDueItem)"), runs,
                             [&](int) { keep(AnyVisibleDueItem(data.IBTransaction1, options)); }),
                   100));
    QVector<DueItem> items;
    c.add(c.measure(QStringLiteral("status check, every item listed (RunStatusCheck, every kind, forecast)"), runs,
                    [&](int) {
                        items = RunStatusCheck(data.IBTransaction1, options);
                        keep(double(VisibleDueItems(items, false).size()));
                    }));
    c.table().note(QStringLiteral("Status check on %1: %2 items listed (none marked done), on %3.")
                       .arg(c.size())
                       .arg(items.size())
                       .arg(QDate::currentDate().toString(QStringLiteral("dd.MM.yyyy."))));

    // "Evidencije" of the vehicles screen: choosing another vehicle in the
    // selector fills every record tab of it. (The screen is not shown here,
    // so every tab is filled at the choice; on a shown screen a tab out of
    // view is filled when it comes into view.)
    {
        TVozilaForm screen(data);
        screen.resize(1200, 800);
        screen.prepareShowing();
        QTableView *selector = screen.recordsTab()->selector();
        const int vehicles = selector->model()->rowCount();
        if (vehicles < 2)
            throw std::runtime_error("vehicles: too few vehicles");
        // The consumption tab lays its chart out when it is shown; the user
        // who looks at every tab sees it, so it is counted here.
        FuelChartPanel *chart = screen.recordsTab()->findChild<FuelChartPanel *>();
        if (!chart)
            throw std::runtime_error("vehicles: no consumption chart");
        int current = 0;
        selector->setCurrentIndex(selector->model()->index(current, 0));
        c.add(withGoal(c.measure(QStringLiteral("vehicles screen: a vehicle's every record tab filled (another "
                                                "vehicle chosen in \"Evidencije\")"),
                                 runs,
                                 [&](int) {
                                     current = (current + 1 + c.pick(vehicles - 1)) % vehicles;
                                     selector->setCurrentIndex(selector->model()->index(current, 0));
                                     chart->ensureChart();
                                 }),
                       100));
        // Each tab of it on its own, the vehicle kept.
        QTabWidget *tabs = screen.recordsTab()->recordTabs();
        for (int t = 0; t < tabs->count(); ++t) {
            QWidget *tab = tabs->widget(t);
            const std::function<void()> refresh = refreshOf(tab);
            if (!refresh)
                continue;
            c.add(c.measure(QStringLiteral("… of that: \"%1\"").arg(tabs->tabText(t)), runs, [&](int) {
                refresh();
                chart->ensureChart();
            }));
        }
    }

    // "Potrošnja goriva zbirno" of the last whole year, trailers left out as
    // the tab opens.
    const int year = c.lastDay().year() - 1;
    const FuelPeriod wholeYear{QDate(year, 1, 1), QDate(year, 12, 31)};
    c.add(withGoal(c.measure(QStringLiteral("\"Potrošnja goriva zbirno\" of a year, every vehicle "
                                            "(ComputeFleetFuelSummary)"),
                             runs,
                             [&](int) {
                                 const FleetFuelSummary summary =
                                     ComputeFleetFuelSummary(data.Read, false, wholeYear);
                                 keep(summary.litres + double(summary.rows.size()));
                             }),
                   300));
    data.DB.close();
}

} // namespace kalvor::bench
