#include "vehicles/ui/FuelCharts.h"

#include "core/Amounts.h"
#include "print/PageCanvas.h"
#include "print/PrintDocument.h"
#include "print/ui/TPreviewForm.h"

#include <QBarCategoryAxis>
#include <QBarSeries>
#include <QBarSet>
#include <QChart>
#include <QChartView>
#include <QLegend>
#include <QLegendMarker>
#include <QLineSeries>
#include <QLocale>
#include <QPainter>
#include <QPushButton>
#include <QValueAxis>
#include <QVBoxLayout>

namespace kalvor {

namespace {

// The most bars whose figures are written on them.
constexpr qsizetype kLabelledBars = 24;

} // namespace

FuelChartPanel::FuelChartPanel(const QString &title, QWidget *parent)
    : QWidget(parent)
    , m_title(title)
{
    // The view is given its chart at once: a view made without one makes a
    // chart of its own, which it leaves undeleted when another is set.
    auto *chart = new QChart;
    chart->setTitle(m_title);
    m_view = new QChartView(chart, this);
    m_view->setObjectName(QStringLiteral("chart"));
    m_view->setRenderHint(QPainter::Antialiasing);
    m_view->setMinimumSize(320, 220);
    m_print = new QPushButton(QStringLiteral("Ispiši grafikon"), this);
    m_print->setObjectName(QStringLiteral("printChart"));
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_view, 1);
    layout->addWidget(m_print, 0, Qt::AlignRight);
    connect(m_print, &QPushButton::clicked, this, &FuelChartPanel::print);
    m_print->setEnabled(false);
}

void FuelChartPanel::buildChart(const QString &barName)
{
    // Bars over categories with a line at the average. The parts are made
    // once, all of them owned by the chart, and given each later vehicle's
    // or year's figures: a chart made anew for each vehicle took as long as
    // reading the vehicle's fill-ups.
    QChart *chart = m_view->chart();
    chart->setAnimationOptions(QChart::NoAnimation);
    chart->setLocalizeNumbers(true);
    m_barSet = new QBarSet(barName);
    m_barSeries = new QBarSeries;
    m_barSeries->append(m_barSet);
    m_barSeries->setLabelsFormat(QStringLiteral("@value"));
    chart->addSeries(m_barSeries);
    m_categoryAxis = new QBarCategoryAxis;
    m_valueAxis = new QValueAxis;
    m_valueAxis->setLabelFormat(QStringLiteral("%.0f"));
    m_valueAxis->setTitleText(QStringLiteral("l/100 km"));
    chart->addAxis(m_categoryAxis, Qt::AlignBottom);
    chart->addAxis(m_valueAxis, Qt::AlignLeft);
    m_barSeries->attachAxis(m_categoryAxis);
    m_barSeries->attachAxis(m_valueAxis);
    // The line of the average stays in the chart; without an average it is
    // hidden, and so is its entry in the legend.
    m_averageLine = new QLineSeries;
    chart->addSeries(m_averageLine);
    m_lineAxis = new QValueAxis;
    m_lineAxis->setVisible(false);
    chart->addAxis(m_lineAxis, Qt::AlignTop);
    m_averageLine->attachAxis(m_lineAxis);
    m_averageLine->attachAxis(m_valueAxis);
    chart->legend()->setAlignment(Qt::AlignBottom);
}

void FuelChartPanel::fillChart(const Bars &bars)
{
    if (!m_barSet)
        buildChart(bars.axisTitle);
    m_barSet->setLabel(bars.axisTitle);
    double top = 0;
    for (double v : bars.values)
        top = std::max(top, v);
    m_barSet->remove(0, m_barSet->count());
    m_categoryAxis->setCategories(bars.categories);
    // Given no categories at all, the axis would go on drawing the previous
    // ones: without bars it is hidden.
    m_categoryAxis->setVisible(!bars.categories.isEmpty());
    m_barSet->append(QList<qreal>(bars.values.cbegin(), bars.values.cend()));
    // Each bar's figure on it while the figures fit side by side; the
    // months of many years would print them over one another.
    m_barSeries->setLabelsVisible(bars.values.size() <= kLabelledBars);
    const bool line = bars.average && !bars.categories.isEmpty();
    if (line) {
        m_averageLine->setName(QStringLiteral("Prosj. potrošnja: ") + FormatAmount(*bars.average));
        m_averageLine->replace(QList<QPointF>{QPointF(-0.5, *bars.average),
                                              QPointF(bars.categories.size() - 0.5, *bars.average)});
        m_lineAxis->setRange(-0.5, bars.categories.size() - 0.5);
        top = std::max(top, *bars.average);
    } else {
        m_averageLine->clear();
    }
    m_averageLine->setVisible(line);
    for (QLegendMarker *marker : m_view->chart()->legend()->markers(m_averageLine))
        marker->setVisible(line);
    // Whole numbers on the axis, at round steps (0, 10, 20 …), also when
    // there is no bar at all.
    m_valueAxis->setRange(0, top > 0 ? top * 1.15 : 10);
    m_valueAxis->applyNiceNumbers();
}

void FuelChartPanel::setBars(Bars bars)
{
    m_bars = int(bars.values.size());
    m_print->setEnabled(m_bars > 0);
    m_pending = std::move(bars);
    if (isVisible())
        ensureChart();
}

void FuelChartPanel::ensureChart()
{
    if (!m_pending)
        return;
    const Bars bars = std::move(*m_pending);
    m_pending.reset();
    fillChart(bars);
}

void FuelChartPanel::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    ensureChart();
}

void FuelChartPanel::showConsumption(const FuelConsumption &consumption)
{
    QStringList months;
    QVector<double> values;
    for (const MonthlyFuelConsumption &m : MonthlyConsumption(consumption)) {
        if (!m.perHundred())
            continue;
        months << QLocale().standaloneMonthName(m.month, QLocale::ShortFormat) + QLatin1Char(' ')
                + QString::number(m.year);
        values << RoundedToCents(*m.perHundred());
    }
    setBars({months, values, consumption.average, QStringLiteral("Potrošnja (l/100km)")});
}

void FuelChartPanel::showFleet(const FleetFuelSummary &summary)
{
    QStringList plates;
    QVector<double> values;
    for (const FleetFuelRow &row : summary.rows) {
        if (row.perHundred() == 0)
            continue;
        plates << row.plate;
        values << RoundedToCents(row.perHundred());
    }
    setBars({plates, values, summary.average(), QStringLiteral("Potrošnja l/100km")});
}

void FuelChartPanel::print()
{
    // The chart drawn at print resolution into a picture on one A4 page.
    ensureChart();
    const QSize pixels(2400, 1500);
    QImage image(pixels, QImage::Format_ARGB32);
    image.fill(Qt::white);
    {
        QChart *chart = m_view->chart();
        const QSizeF shown = chart->size();
        chart->resize(QSizeF(pixels) / 2);
        QPainter painter(&image);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.scale(2, 2);
        m_view->scene()->render(&painter, QRectF(QPointF(0, 0), QSizeF(pixels) / 2), chart->rect());
        chart->resize(shown);
    }
    TPreviewForm preview(this);
    preview.setWindowTitle(m_title);
    PrintDocument &doc = preview.document();
    if (!doc.beginDoc(Orientation::Portrait, m_title))
        return;
    PageCanvas &c = doc.canvas();
    const MmPair mm = doc.mm();
    const int left = mm.h(15), right = doc.pageBounds().width() - mm.h(15);
    c.setFont(FontSpec{QStringLiteral("Arial"), 14, true});
    DrawCentered(c, left, right, m_title, mm.v(15));
    c.setFont(FontSpec{QStringLiteral("Arial"), 10, false});
    DrawCentered(c, left, right, m_subtitle, mm.v(23));
    const int width = right - left;
    c.drawPicture(QRect(left, mm.v(32), width, width * pixels.height() / pixels.width()), image);
    doc.endDoc();
    preview.setPageCount(doc.pageCount());
    preview.exec();
}

} // namespace kalvor
