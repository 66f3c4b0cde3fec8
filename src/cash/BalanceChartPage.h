#pragma once

#include "cash/BalanceSeries.h"

#include <QRect>
#include <QString>
#include <QVector>

namespace kalvor {

class PageCanvas;

// The balance of the desk per day as a printed page: the title, the period
// and currency, a frame with the amounts of the lowest and highest balance
// and of zero, the first and last day under it, and the line of the
// balances. `page` is the page rectangle in drawing units.
void DrawBalanceChart(PageCanvas &canvas, const QRect &page, const QString &currency,
                      const QVector<DayBalance> &days);

} // namespace kalvor
