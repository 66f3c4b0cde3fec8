/*
 * Draws the balance of one currency's cash desk per day as a printed page on a PageCanvas. It
 * writes a title and a period line, then frames a plotting area and adds dotted reference lines
 * with their amounts. The first and last dates go under the frame, and a blue polyline runs
 * through the daily balances. Every position is a millimetre offset from the page rectangle,
 * converted to drawing units.
 */
#include "cash/BalanceChartPage.h"

#include "core/Amounts.h"
#include "core/Formats.h"
#include "print/PageCanvas.h"
#include "print/PageModel.h"

#include <algorithm>

namespace kalvor {

void DrawBalanceChart(PageCanvas &canvas, const QRect &page, const QString &currency, const QVector<DayBalance> &days)
{
    const MmPair mm = millimetrePair();
    canvas.setTextColour(Qt::black);
    canvas.setPenColour(Qt::black);
    canvas.setFontSize(14);
    canvas.setBold(true);
    DrawCentered(canvas, page.left(), page.right(), QStringLiteral("Stanje blagajne po danima"), page.top() + mm.v(12));
    canvas.setFontSize(10);
    canvas.setBold(false);
    QString period = QStringLiteral("Valuta: ") + currency;
    if (!days.isEmpty())
        period += QStringLiteral(", od ") + formatShortDate(days.first().day) + QStringLiteral(" do ")
            + formatShortDate(days.last().day);
    DrawCentered(canvas, page.left(), page.right(), period, page.top() + mm.v(20));

    // The plotting area, with room on the left for the amounts.
    const QRect area(QPoint(page.left() + mm.h(35), page.top() + mm.v(32)),
                     QPoint(page.right() - mm.h(12), page.bottom() - mm.v(25)));
    canvas.setPenWidth(tenthMmToUnits(3));
    canvas.rectangle(area);
    if (days.isEmpty())
        return;
    // Starting both bounds at 0 keeps zero inside the scale, so the zero line always falls in the
    // frame; balances 200 and 500 give low 0 and high 500.
    double low = 0, high = 0;
    for (const DayBalance &d : days) {
        low = std::min(low, d.balance);
        high = std::max(high, d.balance);
    }
    // When every balance is zero, high − low would be 0 and yOf would divide by it; a one-unit
    // span keeps the scale defined.
    if (high - low < 0.005)
        high = low + 1;
    // Linear map rounded to the nearest unit: low lands on the bottom edge, high on the top; with
    // low 0, high 500 and a height of 1000, 250 lands 500 units up.
    const auto yOf = [&](double v) {
        return area.bottom() - int((v - low) / (high - low) * area.height() + 0.5);
    };
    const int n = int(days.size());
    // Days are spread evenly from the left to the right edge; a single day sits on the left edge
    // because n − 1 would be zero.
    const auto xOf = [&](int i) { return n < 2 ? area.left() : area.left() + int(double(i) * area.width() / (n - 1) + 0.5); };

    canvas.setFontSize(9);
    canvas.setPenWidth(0);
    canvas.setPenStyle(Qt::DotLine);
    for (double v : {low, 0.0, high}) {
        const int y = yOf(v);
        canvas.line(area.left(), y, area.right(), y);
        const QString text = FormatAmountZero(v);
        // The amount is right-aligned 2 mm left of the frame and centred vertically on its line.
        canvas.textOut(area.left() - mm.h(2) - canvas.textWidth(text), y - canvas.textHeight() / 2, text);
    }
    canvas.setPenStyle(Qt::SolidLine);
    canvas.textOut(area.left(), area.bottom() + mm.v(2), formatShortDate(days.first().day));
    const QString lastDay = formatShortDate(days.last().day);
    canvas.textOut(area.right() - canvas.textWidth(lastDay), area.bottom() + mm.v(2), lastDay);

    canvas.setPenColour(QColor(0, 0, 255));
    canvas.setPenWidth(tenthMmToUnits(5));
    canvas.moveTo(xOf(0), yOf(days.first().balance));
    for (int i = 1; i < n; ++i)
        canvas.lineTo(xOf(i), yOf(days.at(i).balance));
    // Colour and width go back to black and 0 for whatever the caller draws next.
    canvas.setPenColour(Qt::black);
    canvas.setPenWidth(0);
}

} // namespace kalvor
