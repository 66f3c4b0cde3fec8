#pragma once

#include "cash/BalanceSeries.h"

#include <QWidget>

class QPushButton;

QT_BEGIN_NAMESPACE
class QChart;
class QChartView;
class QLineSeries;
QT_END_NAMESPACE

namespace kalvor {

class TDataModule1;

// The balance of the desk per day over a period for one currency, as a
// line: the figures of BalancePerDay, which are those of the balance view.
// "Ispiši graf..." shows it as a page in the preview, from which it is
// printed or saved as PDF.
class CashBalanceChart : public QWidget
{
    Q_OBJECT

public:
    explicit CashBalanceChart(TDataModule1 &data, QWidget *parent = nullptr);

    // Reads the balances and draws them; throws db::DbError.
    void showBalance(const QString &currency, const QDate &from, const QDate &to);
    const QVector<DayBalance> &days() const { return m_days; }
    QChartView *view() const { return m_view; }

    // "Ispiši graf...": the page in the preview window.
    void printChart();

private:
    TDataModule1 &m_data;
    QString m_currency;
    QVector<DayBalance> m_days;
    QChartView *m_view;
    QPushButton *m_print;
};

} // namespace kalvor
