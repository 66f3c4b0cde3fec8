/*
 * Draws the day-by-day balance of one currency as a line in a chart view, and can send the same
 * figures to a print preview as a landscape page. showBalance fetches the days, builds a fresh
 * chart and swaps it into the view. printChart reuses the stored days and currency, so it has
 * something to print only after a showBalance that found days.
 */
#include "cash/ui/CashBalanceChart.h"

#include "cash/BalanceChartPage.h"
#include "core/Amounts.h"
#include "core/TDataModule1.h"
#include "print/PrintDocument.h"
#include "print/ui/TPreviewForm.h"

#include <QChart>
#include <QChartView>
#include <QDateTime>
#include <QDateTimeAxis>
#include <QHBoxLayout>
#include <QLocale>
#include <QLineSeries>
#include <QPushButton>
#include <QValueAxis>
#include <QVBoxLayout>

#include <algorithm>

namespace kalvor {

CashBalanceChart::CashBalanceChart(TDataModule1 &data, QWidget *parent)
    : QWidget(parent)
    , m_data(data)
    , m_view(new QChartView(this))
    , m_print(new QPushButton(QStringLiteral("Ispiši graf..."), this))
{
    setObjectName(QStringLiteral("balanceChart"));
    m_view->setObjectName(QStringLiteral("chartView"));
    m_view->setRenderHint(QPainter::Antialiasing);
    m_view->chart()->legend()->hide();
    m_print->setObjectName(QStringLiteral("printChart"));
    m_print->setAutoDefault(false);
    // Printing stays off until showBalance has days to draw.
    m_print->setEnabled(false);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(m_print);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_view, 1);
    layout->addLayout(buttons);
    connect(m_print, &QPushButton::clicked, this, &CashBalanceChart::printChart);
}

void CashBalanceChart::showBalance(const QString &currency, const QDate &from, const QDate &to)
{
    m_currency = currency;
    // An empty currency skips the query and leaves an empty, untitled chart.
    m_days = currency.isEmpty() ? QVector<DayBalance>{} : BalancePerDay(m_data.IBTransaction1, currency, from, to);
    auto *chart = new QChart;
    chart->legend()->hide();
    // Amounts with a decimal comma, as everywhere in the program.
    chart->setLocale(QLocale(QLocale::Croatian, QLocale::Croatia));
    chart->setLocalizeNumbers(true);
    chart->setTitle(currency.isEmpty() ? QString() : QStringLiteral("Stanje blagajne po danima (") + currency + u')');
    if (!m_days.isEmpty()) {
        auto *series = new QLineSeries(chart);
        // Both limits start at zero, so the value axis always includes zero. For example, balances
        // from 100 to 500 give a range of 0 to 500.
        double low = 0, high = 0;
        for (const DayBalance &d : m_days) {
            // Each point sits at noon of its day, inside the axis range, which runs from midnight
            // of the first day to 23:59 of the last.
            series->append(double(QDateTime(d.day, QTime(12, 0)).toMSecsSinceEpoch()), d.balance);
            low = std::min(low, d.balance);
            high = std::max(high, d.balance);
        }
        chart->addSeries(series);
        auto *x = new QDateTimeAxis(chart);
        x->setFormat(QStringLiteral("dd.MM.yyyy."));
        x->setRange(QDateTime(m_days.first().day, QTime(0, 0)), QDateTime(m_days.last().day, QTime(23, 59)));
        // One tick more than there are days, but at most 7: three days give 4 ticks, and thirty
        // days give 7.
        x->setTickCount(std::min<int>(int(m_days.size()) + 1, 7));
        auto *y = new QValueAxis(chart);
        // Equal limits would give an empty range, so the upper limit is then set one above the
        // lower. For example, the range is 0 to 1 when every balance is zero.
        y->setRange(low, high > low ? high : low + 1);
        y->setLabelFormat(QStringLiteral("%.2f"));
        chart->addAxis(x, Qt::AlignBottom);
        chart->addAxis(y, Qt::AlignLeft);
        series->attachAxis(x);
        series->attachAxis(y);
    }
    QChart *old = m_view->chart();
    m_view->setChart(chart);
    // setChart releases the view's ownership of the previous chart without deleting it, so the old
    // chart is deleted here after the swap.
    delete old;
    m_print->setEnabled(!m_days.isEmpty());
}

void CashBalanceChart::printChart()
{
    if (m_days.isEmpty())
        return;
    TPreviewForm preview(window());
    PrintDocument &doc = preview.document();
    doc.beginDoc(Orientation::Landscape, QStringLiteral("Stanje blagajne ") + m_currency);
    DrawBalanceChart(doc.canvas(), wholeSheet(Orientation::Landscape), m_currency, m_days);
    doc.endDoc();
    preview.setPageCount(doc.pageCount());
    preview.exec();
}

} // namespace kalvor
