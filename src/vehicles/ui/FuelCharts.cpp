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
#include <QLineSeries>
#include <QLocale>
#include <QPainter>
#include <QPushButton>
#include <QValueAxis>
#include <QVBoxLayout>

namespace kalvor {

namespace {

// Bars of `values` over `categories`, with a line at `average` when given.
QChart *barChart(const QStringList &categories, const QVector<double> &values, std::optional<double> average,
                 const QString &barName)
{
    auto *chart = new QChart;
    chart->setAnimationOptions(QChart::NoAnimation);
    chart->setLocalizeNumbers(true);
    auto *set = new QBarSet(barName);
    double top = 0;
    for (double v : values) {
        *set << v;
        top = std::max(top, v);
    }
    auto *bars = new QBarSeries;
    bars->append(set);
    bars->setLabelsVisible(true);
    bars->setLabelsFormat(QStringLiteral("@value"));
    chart->addSeries(bars);
    auto *x = new QBarCategoryAxis;
    x->append(categories);
    auto *y = new QValueAxis;
    y->setLabelFormat(QStringLiteral("%.0f"));
    y->setTitleText(QStringLiteral("l/100 km"));
    chart->addAxis(x, Qt::AlignBottom);
    chart->addAxis(y, Qt::AlignLeft);
    bars->attachAxis(x);
    bars->attachAxis(y);
    if (average && !categories.isEmpty()) {
        auto *line = new QLineSeries;
        line->setName(QStringLiteral("Prosj. potrošnja: ") + FormatAmount(*average));
        line->append(-0.5, *average);
        line->append(categories.size() - 0.5, *average);
        chart->addSeries(line);
        auto *lineX = new QValueAxis;
        lineX->setRange(-0.5, categories.size() - 0.5);
        lineX->setVisible(false);
        chart->addAxis(lineX, Qt::AlignTop);
        line->attachAxis(lineX);
        line->attachAxis(y);
        top = std::max(top, *average);
    }
    y->setRange(0, top > 0 ? top * 1.15 : 1);
    chart->legend()->setAlignment(Qt::AlignBottom);
    return chart;
}

} // namespace

FuelChartPanel::FuelChartPanel(const QString &title, QWidget *parent)
    : QWidget(parent)
    , m_title(title)
{
    m_view = new QChartView(this);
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
    replace(new QChart);
    m_print->setEnabled(false);
}

void FuelChartPanel::replace(QChart *chart)
{
    chart->setTitle(m_title);
    QChart *old = m_view->chart();
    m_view->setChart(chart);
    delete old;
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
    replace(barChart(bars.categories, bars.values, bars.average, bars.axisTitle));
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
