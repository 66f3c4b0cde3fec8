#pragma once

#include "vehicles/FleetFuelSummary.h"
#include "vehicles/FuelConsumption.h"

#include <QStringList>
#include <QVector>
#include <QWidget>

#include <optional>

class QBarCategoryAxis;
class QBarSeries;
class QBarSet;
class QChartView;
class QLineSeries;
class QValueAxis;
class QPushButton;

namespace kalvor {

// A chart of the fuel tabs with its "Ispiši grafikon": the vehicle's litres
// per 100 km by month with the line of its average, or a bar per vehicle of
// the all-vehicle summary (its figure after the first fill-up). The
// printout is one A4 page of the page model (preview, printer, PDF) with the
// title, the subtitle and the chart.
class FuelChartPanel : public QWidget
{
    Q_OBJECT
public:
    explicit FuelChartPanel(const QString &title, QWidget *parent = nullptr);

    // The chart is laid out when the panel is shown (at once when it is
    // visible already): a vehicle chosen while its tab is hidden costs no
    // chart.
    void showConsumption(const FuelConsumption &consumption);
    void showFleet(const FleetFuelSummary &summary);
    // Lays out the chart given last unless that is done already.
    void ensureChart();
    // The line under the title of the printout (the vehicle, the period).
    void setSubtitle(const QString &subtitle) { m_subtitle = subtitle; }
    // How many bars the chart shows.
    int barCount() const { return m_bars; }
    void print();

protected:
    void showEvent(QShowEvent *event) override;

private:
    struct Bars
    {
        QStringList categories;
        QVector<double> values;
        std::optional<double> average;
        QString axisTitle;
    };
    void setBars(Bars bars);
    void buildChart(const QString &barName);
    void fillChart(const Bars &bars);

    std::optional<Bars> m_pending;

    QString m_title;
    QString m_subtitle;
    int m_bars = 0;
    QChartView *m_view = nullptr;
    QPushButton *m_print = nullptr;
    QBarSet *m_barSet = nullptr;
    QBarSeries *m_barSeries = nullptr;
    QBarCategoryAxis *m_categoryAxis = nullptr;
    QValueAxis *m_valueAxis = nullptr;
    QValueAxis *m_lineAxis = nullptr;
    QLineSeries *m_averageLine = nullptr;
};

} // namespace kalvor
