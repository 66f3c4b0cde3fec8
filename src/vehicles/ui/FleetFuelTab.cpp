/*
 * Builds the "Potrošnja goriva zbirno" tab: a date window, a trailers checkbox, a table of
 * per-vehicle figures, a chart and three totals. recompute is the only path that reads data. It
 * computes a FleetFuelSummary for the checkbox and period and stores it in m_summary. It then
 * gives that same summary to the model, the totals and the chart, and printing reports it without
 * reading again. recompute runs on "Obnovi", on each toggle of the checkbox and on each showing of
 * the screen, after the dates are reset there.
 */
#include "vehicles/ui/FleetFuelTab.h"

#include "core/Prompter.h"
#include "core/TDataModule1.h"
#include "core/db/DbError.h"
#include "core/ui/ListViews.h"
#include "vehicles/ui/DateWindowBox.h"
#include "vehicles/ui/FleetFuelModel.h"
#include "vehicles/ui/FuelCharts.h"
#include "vehicles/ui/FuelReportPreview.h"
#include "core/Settings.h"

#include <QCheckBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

namespace kalvor {

FleetFuelTab::FleetFuelTab(TDataModule1 &data, QWidget *screen)
    : QWidget(screen)
    , m_data(data)
{
    setObjectName(QStringLiteral("fleetFuelTab"));
    m_model = new FleetFuelModel(this);
    m_dates = new DateWindowBox(QStringLiteral("Datumi kupnje od"), this);
    m_trailers = new QCheckBox(QStringLiteral("i priključna vozila"), this);
    m_trailers->setObjectName(QStringLiteral("withTrailers"));
    m_recompute = new QPushButton(QStringLiteral("Obnovi"), this);
    m_recompute->setObjectName(QStringLiteral("recompute"));
    m_print = new QPushButton(QStringLiteral("Ispiši"), this);
    m_print->setObjectName(QStringLiteral("printFleet"));
    m_list = new QTableView(this);
    SetUpListView(m_list, m_model, QStringLiteral("fleetList"));
    // The view owns the delegate, which draws columns 0 and 3 in their own way.
    m_list->setItemDelegate(new FleetFuelDelegate(m_list));
    InstallCopyTableAction(m_list);
    // Only columns 1 and 2 fit their contents. recompute sets the widths of columns 0 and 3 after
    // each reload.
    for (int column : {1, 2})
        m_list->horizontalHeader()->setSectionResizeMode(column, QHeaderView::ResizeToContents);
    m_kilometres = new QLabel(this);
    m_kilometres->setObjectName(QStringLiteral("fleetKilometres"));
    m_litres = new QLabel(this);
    m_litres->setObjectName(QStringLiteral("fleetLitres"));
    m_average = new QLabel(this);
    m_average->setObjectName(QStringLiteral("fleetAverage"));
    m_chart = new FuelChartPanel(QStringLiteral("Potrošnja goriva po vozilima"), this);

    auto *top = new QHBoxLayout;
    top->addWidget(m_dates);
    top->addWidget(m_trailers);
    top->addWidget(m_recompute);
    top->addWidget(m_print);
    top->addStretch();
    auto *totals = new QFormLayout;
    totals->addRow(QStringLiteral("Ukupno kilometara:"), m_kilometres);
    totals->addRow(QStringLiteral("Ukupno kupljeno goriva:"), m_litres);
    totals->addRow(QStringLiteral("Prosječna potrošnja:"), m_average);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(top);
    auto *listAndChart = new QHBoxLayout;
    listAndChart->addWidget(m_list, 3);
    listAndChart->addWidget(m_chart, 2);
    layout->addLayout(listAndChart, 1);
    layout->addLayout(totals);

    connect(m_recompute, &QPushButton::clicked, this, &FleetFuelTab::recompute);
    connect(m_trailers, &QCheckBox::toggled, this, &FleetFuelTab::recompute);
    connect(m_print, &QPushButton::clicked, this, [this] {
        const int row = CurrentRow(m_list);
        // The report uses the stored m_summary, so dates changed since the last recompute do not
        // change what is printed.
        ShowFuelReport(this, FleetReport(m_summary, Settings::current().text(QStringLiteral("Head")), m_dates->period(),
                                         QDateTime::currentDateTime()));
        // The current row is taken before the report is shown and set back afterwards.
        SetCurrentRow(m_list, row);
    });
    OnEveryShowing(screen, this, [this] {
        // Dates chosen before the screen was left are dropped at each showing, before the figures
        // are computed again.
        m_dates->resetToLastDays();
        recompute();
    });
}

std::optional<FuelPeriod> FleetFuelTab::period() const
{
    return m_dates->period();
}

void FleetFuelTab::recompute()
{
    // The summary is cleared first, so after a DbError the table, totals and chart show an empty
    // summary rather than the previous one.
    m_summary = {};
    try {
        m_summary = ComputeFleetFuelSummary(m_data.Read, m_trailers->isChecked(), m_dates->period());
    } catch (const db::DbError &e) {
        Prompter::current().message(e.message(), Prompter::Kind::Error);
    }
    // The model reset would lose the current row; ReloadKeepingRow keeps it across setSummary.
    ReloadKeepingRow(m_list, [this] { m_model->setSummary(m_summary); });
    m_list->resizeColumnToContents(0);
    // Column 0 fits its contents but is at least 280 px wide. For example, a content width of 190
    // becomes 280.
    m_list->setColumnWidth(0, std::max(m_list->columnWidth(0), 280));
    // Column 3 gets a fixed 200 px, which leaves room for the delegate to split it into two
    // figures.
    m_list->setColumnWidth(3, 200);
    // FleetFuelTotalTexts must give at least three texts: kilometres, litres and average, in that
    // order.
    const QStringList totals = FleetFuelTotalTexts(m_summary);
    m_kilometres->setText(totals.at(0));
    m_litres->setText(totals.at(1));
    m_average->setText(totals.at(2));
    const std::optional<FuelPeriod> period = m_dates->period();
    // With no period (the date window not in use), the chart's printout has no subtitle.
    m_chart->setSubtitle(period ? QStringLiteral("Razdoblje od ") + period->from.toString(QStringLiteral("dd.MM.yyyy"))
                                      + QStringLiteral(" do ") + period->to.toString(QStringLiteral("dd.MM.yyyy"))
                                : QString());
    // showFleet leaves out vehicles whose figure per 100 km is zero, so the chart can have fewer
    // bars than the table has rows.
    m_chart->showFleet(m_summary);
}

} // namespace kalvor
