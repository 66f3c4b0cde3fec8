/*
 * Builds the per-vehicle fuel consumption tab for the vehicle chosen in VehicleRecordsTab: a date
 * window, a table, a chart and totals. refresh is the only path that reads data. It clears
 * m_consumption and computes it again for the selected vehicle and period. It uses the purchases
 * the records tab already holds when these are offered, and otherwise reads the database. The
 * result then goes to the model, the totals, the falling-readings note, the print button and the
 * chart. refresh runs on "Osvježi", on every change of the date window, on each vehicle choice, on
 * each showing of the screen or the tab, and once at construction.
 */
#include "vehicles/ui/FuelConsumptionTab.h"

#include "core/Formats.h"
#include "core/Prompter.h"
#include "core/TDataModule1.h"
#include "core/db/DbError.h"
#include "core/ui/ListViews.h"
#include "vehicles/VehicleFuelRecords.h"
#include "vehicles/ui/DateWindowBox.h"
#include "vehicles/ui/FuelCharts.h"
#include "vehicles/ui/FuelConsumptionModel.h"
#include "vehicles/ui/FuelReportPreview.h"
#include "vehicles/ui/VehicleRecordsTab.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

namespace kalvor {

FuelConsumptionTab::FuelConsumptionTab(TDataModule1 &data, VehicleRecordsTab *records, QWidget *screen)
    : QWidget(records)
    , m_data(data)
    , m_records(records)
{
    setObjectName(QStringLiteral("fuelConsumptionTab"));
    m_model = new FuelConsumptionModel(this);
    m_dates = new DateWindowBox(QString(), this);
    m_table = new QTableView(this);
    SetUpListView(m_table, m_model, QStringLiteral("consumptionTable"));
    InstallCopyTableAction(m_table);
    m_refresh = new QPushButton(QStringLiteral("Osvježi"), this);
    m_refresh->setObjectName(QStringLiteral("refreshConsumption"));
    m_print = new QPushButton(QStringLiteral("Ispiši"), this);
    m_print->setObjectName(QStringLiteral("printConsumption"));
    m_litres = new QLabel(this);
    m_litres->setObjectName(QStringLiteral("consumptionLitres"));
    m_kilometres = new QLabel(this);
    m_kilometres->setObjectName(QStringLiteral("consumptionKilometres"));
    m_average = new QLabel(this);
    m_average->setObjectName(QStringLiteral("consumptionAverage"));
    m_fallingNote = new QLabel(this);
    m_fallingNote->setObjectName(QStringLiteral("fallingNote"));
    // The note is coloured to match the shading of falling lines, and refresh hides it when there
    // are none.
    m_fallingNote->setStyleSheet(QStringLiteral("color: #b35900;"));
    m_chart = new FuelChartPanel(QStringLiteral("Potrošnja goriva po mjesecima"), this);

    auto *top = new QHBoxLayout;
    top->addWidget(m_refresh);
    top->addWidget(m_dates);
    top->addWidget(m_print);
    top->addStretch();
    auto *note = new QLabel(QStringLiteral("Obračun potrošnje vrši se uz pretpostavku punog punjenja rezervoara!!!"), this);
    auto *totals = new QFormLayout;
    totals->addRow(QStringLiteral("Ukupno kupljeno:"), m_litres);
    totals->addRow(QStringLiteral("Ukupno kilometara:"), m_kilometres);
    totals->addRow(QStringLiteral("Prosj. potrošnja:"), m_average);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addWidget(note);
    auto *tableAndChart = new QHBoxLayout;
    tableAndChart->addWidget(m_table, 3);
    tableAndChart->addWidget(m_chart, 2);
    layout->addLayout(tableAndChart, 1);
    layout->addLayout(totals);
    layout->addWidget(m_fallingNote);

    connect(m_refresh, &QPushButton::clicked, this, &FuelConsumptionTab::refresh);
    connect(m_dates, &DateWindowBox::toggled, this, &FuelConsumptionTab::refresh);
    connect(m_dates, &DateWindowBox::datesChanged, this, &FuelConsumptionTab::refresh);
    connect(m_print, &QPushButton::clicked, this, [this] {
        if (!m_litres->text().isEmpty())
            ShowFuelReport(this, ConsumptionReport(m_consumption, SelectedVehicleLine(m_records), m_dates->period()));
    });
    // The tab reads the consumption again whenever it is shown (a purchase
    // or an order may have changed it meanwhile).
    records->fillOnChoice(this, [this] { refresh(); }, true);
    OnEveryShowing(screen, this, [this] {
        // Dates chosen before the screen was left are dropped at each showing, before the
        // consumption is read again.
        m_dates->resetToLastDays();
        refresh();
    });
    // Reads the consumption once at construction, so the table, totals and chart are filled before
    // the first showing.
    refresh();
}

void FuelConsumptionTab::refresh()
{
    // The consumption is cleared first, so with no vehicle chosen (-1) or after a DbError the
    // table shows its single blank row and empty totals.
    m_consumption = {};
    const int vehicle = m_records->selectedVehicle();
    if (vehicle != -1) {
        try {
            const std::optional<FuelPeriod> period = m_dates->period();
            // When the records tab holds purchases for this vehicle and period, the fill-ups are
            // picked from them and walked in memory. A null pointer means none are held, and the
            // consumption is read from the database.
            if (const QVector<VehiclePurchase> *purchases = m_records->sharedPurchases(vehicle, period))
                m_consumption = WalkFuelConsumption(FillUpsAmongPurchases(*purchases, vehicle));
            else
                m_consumption = VehicleFuelConsumption(m_data.Read, vehicle, period);
        } catch (const db::DbError &e) {
            Prompter::current().message(e.message(), Prompter::Kind::Error);
        }
    }
    m_model->setConsumption(m_consumption);
    const FuelConsumptionTotals totals = FuelConsumptionTotalTexts(m_consumption);
    m_litres->setText(totals.litres);
    m_kilometres->setText(totals.kilometres);
    m_average->setText(totals.average);
    m_fallingNote->setText(FallingReadingsNote(m_consumption));
    // The note is shown only when at least one reading fell.
    m_fallingNote->setVisible(m_consumption.fallingReadings > 0);
    // Printing is allowed only when some litres were consumed. An empty or failed read leaves the
    // button disabled.
    m_print->setEnabled(m_consumption.consumedLitres != 0);
    const std::optional<FuelPeriod> period = m_dates->period();
    // The printout's subtitle is the vehicle line, followed by ", from - to" in short dates when a
    // period is set.
    m_chart->setSubtitle(SelectedVehicleLine(m_records)
                         + (period ? QStringLiteral(", ") + formatShortDate(period->from) + QStringLiteral(" - ")
                                         + formatShortDate(period->to)
                                   : QString()));
    // The chart lays itself out only when shown, so refreshing while it is hidden costs only the
    // storing of its bars.
    m_chart->showConsumption(m_consumption);
}

void FuelConsumptionTab::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    // Showing the tab itself, and not only the screen, reads the consumption again.
    refresh();
}

} // namespace kalvor
