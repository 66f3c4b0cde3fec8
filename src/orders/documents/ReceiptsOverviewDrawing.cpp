/*
 * Draws an order's receipts overview into a rectangle, sheet after sheet. It draws a heading and
 * the receipts table, then a table of totals per currency, then the cash and other totals.
 * ReceiptsOverviewProgress records how far drawing got, and the caller calls again on a fresh area
 * until progress.done(). The receipts table breaks between rows. The currency table and the totals
 * move whole to the next area when they do not fit under what is already drawn. Each call returns
 * the bottom edge of what it drew.
 */
#include "orders/documents/ReceiptsOverviewDrawing.h"

#include "orders/documents/DocumentDrawing.h"

namespace kalvor {

namespace {

// The "PUTNI NALOG:" caption is in label ink, with the order's label in value ink straight after
// it. The accounting date is right-aligned at `right`. This line tops both the receipts table and
// the currency table.
void heading(DocumentPen &pen, int left, int right, const ReceiptsOverview &r, int y)
{
    pen.font(8);
    pen.labels();
    const QString caption = QStringLiteral("PUTNI NALOG: ");
    pen.text(left, y, caption);
    pen.values();
    pen.text(left + pen.canvas().textWidth(caption), y, r.label);
    pen.labels();
    pen.right(right, y, QStringLiteral("Datum obračuna: ") + r.accountingDate);
}

// A column's span in millimetres from the area's left edge. A `to` of -1 stands for the area's
// right edge.
struct Column
{
    double from, to;
    const char *title;
};

// Entry 1 must stay the amount column named by kAmountColumn: it is drawn right-aligned at one
// shared size instead of being wrapped.
const Column kReceiptColumns[] = {{0, 18, "Datum"},    {18, 36, "Iznos"},   {36, 43, "Val."},
                                  {43, 63, "Mjesto"},  {63, 83, "Br.rač."}, {83, 110, "U korist"},
                                  {110, 124, "N.pl."}, {124, -1, "Benz."}};
constexpr int kColumns = 8;
constexpr int kAmountColumn = 1;

// `column` indexes the row's texts in the order of kReceiptColumns, so it must lie in 0..7.
QString cellText(const ReceiptsOverview::Row &row, int column)
{
    const QString cells[kColumns] = {row.date,   row.amount,     row.currency, row.place,
                                     row.number, row.inFavourOf, row.payment,  row.fuel};
    return cells[column];
}

} // namespace

int DrawReceiptsOverview(DocumentPen &pen, const QRect &area, const ReceiptsOverview &r, double titlePoints,
                         bool noneText, ReceiptsOverviewProgress &progress)
{
    const int x0 = area.left();
    const int right = area.right();
    const int bottom = area.bottom();
    int y = area.top();

    // Until every row is drawn, each call starts with the heading and the table's column titles. A
    // continuation adds "(nastavak)" to the title and leaves out the count line.
    if (!progress.tableDone) {
        const bool continued = progress.started();
        heading(pen, x0, right, r, y);
        pen.font(titlePoints, true);
        pen.labels();
        pen.centred(x0, right, y + pen.v(10),
                    continued ? QStringLiteral("PREGLED RAČUNA VEZANIH UZ NALOG (nastavak)")
                              : QStringLiteral("PREGLED RAČUNA VEZANIH UZ NALOG"));
        if (!continued) {
            pen.font(8);
            pen.centred(x0, right, y + pen.v(15),
                        QStringLiteral("Evidentirano računa (gotovinski): %1 (%2)").arg(r.count).arg(r.cashCount));
        }
        y += pen.v(20);
        // Only with noneText does an empty table give way to the message. Otherwise a frame
        // holding just the column titles is drawn.
        if (r.rows.isEmpty() && noneText) {
            pen.font(10, true);
            pen.centred(x0, right, y + pen.v(2), QStringLiteral("NEMA EVIDENTIRANIH RAČUNA VEZANIH UZ NALOG!"));
            y += pen.v(10);
            progress.tableDone = true;
        } else {
            // Maps a millimetre offset to x, with -1 giving `right`, so the last column always
            // reaches the area's edge.
            const auto colX = [&](double mm) { return mm < 0 ? right : x0 + pen.h(mm); };
            const int frameTop = y;
            pen.labels();
            pen.lineWidth(0.3);
            pen.font(8, true);
            for (const Column &c : kReceiptColumns)
                pen.centred(colX(c.from), colX(c.to), y + pen.v(1.5), QString::fromUtf8(c.title));
            pen.line(x0, y + pen.v(7), right, y + pen.v(7));
            y += pen.v(7);

            // One size for the whole amount column: a figure is never cut.
            const int amountRight = x0 + pen.h(34);
            const int amountLeft = colX(kReceiptColumns[kAmountColumn].from) + pen.h(0.5);
            QStringList amounts;
            for (const ReceiptsOverview::Row &row : r.rows)
                amounts << row.amount;
            // The size is found over every row, not only the rows of this sheet, so amounts match
            // across continuation sheets. The right edge at 34 mm leaves 2 mm inside the column's
            // 36 mm edge.
            const double amountPoints = pen.commonSize(amounts, amountRight - amountLeft, 8, false, 4);

            // A row is as tall as its longest wrapped text.
            pen.font(8);
            const int lineHeight = pen.canvas().textHeight();
            // Starting at progress.nextRow lets a further call resume after the last row drawn.
            while (progress.nextRow < r.rows.size()) {
                const ReceiptsOverview::Row &row = r.rows.at(progress.nextRow);
                QStringList cells[kColumns];
                int lines = 1;
                pen.font(8);
                for (int c = 0; c < kColumns; ++c) {
                    if (c == kAmountColumn)
                        continue;
                    const int width = colX(kReceiptColumns[c].to) - colX(kReceiptColumns[c].from) - pen.h(1);
                    cells[c] = pen.wrap(cellText(row, c), width);
                    lines = std::max(lines, int(cells[c].size()));
                }
                // Rows are at least 5 mm tall, else lines × text height + 1.5 mm. For example, a
                // place wrapped to three lines gives three text heights plus 1.5 mm.
                const int rowHeight = std::max(pen.v(5), lines * lineHeight + pen.v(1.5));
                // A row that fits no sheet is drawn all the same on a sheet
                // of its own rather than lost.
                if (y + rowHeight > bottom && y > frameTop + pen.v(7))
                    break;
                // The amount is drawn at its shared size and the font goes back to 8 pt before the
                // wrapped columns continue.
                pen.values();
                for (int c = 0; c < kColumns; ++c) {
                    if (c == kAmountColumn) {
                        pen.font(amountPoints);
                        pen.right(amountRight, y + pen.v(1), row.amount);
                        pen.font(8);
                        continue;
                    }
                    const int cx1 = colX(kReceiptColumns[c].from) + pen.h(0.5);
                    const int cx2 = colX(kReceiptColumns[c].to) - pen.h(0.5);
                    int ty = y + pen.v(1);
                    for (const QString &line : cells[c]) {
                        pen.centred(cx1, cx2, ty, line);
                        ty += lineHeight;
                    }
                }
                y += rowHeight;
                pen.labels();
                pen.lineWidth(0.2);
                pen.line(x0, y, right, y);
                ++progress.nextRow;
            }
            pen.labels();
            pen.lineWidth(0.3);
            pen.box(x0, frameTop, right, y);
            for (int i = 1; i < kColumns; ++i)
                pen.line(colX(kReceiptColumns[i].from), frameTop, colX(kReceiptColumns[i].from), y);
            // With rows left, the call returns before tableDone is set. The next call redraws the
            // heading and goes on, and the currency table and totals wait.
            if (progress.nextRow < r.rows.size()) {
                pen.font(7);
                pen.right(right, y + pen.v(1), QStringLiteral("nastavak na sljedećem listu"));
                return y + pen.v(4);
            }
            progress.tableDone = true;
        }
    }

    // Totals per currency, kept together with their heading.
    const int currencyNeed = pen.v(6 + 10 + 7 + 5 * r.currencies.size());
    if (!progress.currenciesDone) {
        // At an area's top the table is drawn even if it overflows, so each call makes progress.
        // Anywhere lower it moves whole to the next area.
        const bool atTop = y == area.top();
        if (!atTop && y + currencyNeed > bottom)
            return y;
        // The gap separates this table only from something drawn above it.
        if (!atTop)
            y += pen.v(6);
        heading(pen, x0, right, r, y);
        pen.font(titlePoints, true);
        pen.labels();
        pen.centred(x0, right, y + pen.v(4), QStringLiteral("PREGLED TROŠKOVA RAČUNA - PREMA VALUTAMA"));
        y += pen.v(10);
        const Column cols[] = {{0, 18, "Valuta"}, {18, 40, "Gotovinski"}, {40, 62, "Žiro/ugovori"},
                               {62, -1, "Obračunski tečaj"}};
        const auto cx = [&](double mm) { return mm < 0 ? right : x0 + pen.h(mm); };
        const int tableTop = y;
        pen.font(8, true);
        for (const Column &c : cols)
            pen.centred(cx(c.from), cx(c.to), y + pen.v(1.5), QString::fromUtf8(c.title));
        y += pen.v(7);
        pen.lineWidth(0.3);
        pen.line(x0, y, right, y);
        for (const ReceiptsOverview::CurrencyRow &c : r.currencies) {
            pen.values();
            const int ty = y + pen.v(1);
            // The figures are right-aligned 2 mm inside each column's right line and shrunk to
            // fit, starting at 8 pt.
            pen.centredFit(cx(0), cx(18), ty, c.currency, 8);
            pen.rightFit(cx(18), x0 + pen.h(38), ty, c.cash, 8);
            pen.rightFit(cx(40), x0 + pen.h(60), ty, c.other, 8);
            pen.rightFit(cx(62), right - pen.h(2), ty, c.rate, 8);
            y += pen.v(5);
            pen.labels();
            pen.lineWidth(0.2);
            pen.line(x0, y, right, y);
        }
        pen.labels();
        pen.lineWidth(0.3);
        pen.box(x0, tableTop, right, y);
        for (int i = 1; i < 4; ++i)
            pen.line(cx(cols[i].from), tableTop, cx(cols[i].from), y);
        progress.currenciesDone = true;
    }

    // The totals need 25 mm. When that room is missing below other content, the call returns with
    // totalsDone still false, so they go to the next area.
    if (y != area.top() && y + pen.v(25) > bottom)
        return y;
    // At an area's top the block moves up 6 mm, so its first line at +10 mm lies 4 mm under the
    // top.
    const int totalsTop = y == area.top() ? y - pen.v(6) : y;
    pen.font(10, true);
    pen.labels();
    pen.text(x0, totalsTop + pen.v(10), QStringLiteral("Ukupno gotovinski (") + r.accountingCurrency + QStringLiteral("): "));
    pen.values();
    pen.right(x0 + pen.h(88), totalsTop + pen.v(10), r.cashTotal);
    // Set only with two currencies; it goes under the cash total in 9 pt.
    if (!r.secondCashTotal.isEmpty()) {
        pen.font(9);
        pen.right(x0 + pen.h(88), totalsTop + pen.v(14), r.secondCashTotal);
    }
    pen.font(10, true);
    pen.labels();
    pen.text(x0, totalsTop + pen.v(20),
             QStringLiteral("Ukupno ostala plaćanja (") + r.accountingCurrency + QStringLiteral("): "));
    pen.values();
    pen.right(x0 + pen.h(88), totalsTop + pen.v(20), r.otherTotal);
    progress.totalsDone = true;
    // The block's height is fixed at 25 mm whatever it holds.
    return totalsTop + pen.v(25);
}

} // namespace kalvor
