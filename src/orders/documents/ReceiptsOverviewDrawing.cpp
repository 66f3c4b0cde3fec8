#include "orders/documents/ReceiptsOverviewDrawing.h"

#include "orders/documents/DocumentDrawing.h"
#include "print/PrintDocument.h"

namespace kalvor {

namespace {

void heading(DocumentPen &pen, const QRect &area, const ReceiptsOverview &r, int y)
{
    pen.font(8);
    pen.labels();
    const QString caption = QStringLiteral("PUTNI NALOG: ");
    pen.text(area.left(), y, caption);
    pen.values();
    pen.text(area.left() + pen.canvas().textWidth(caption), y, r.label);
    pen.labels();
    pen.right(area.right(), y, QStringLiteral("Datum obračuna: ") + r.accountingDate);
}

struct Column
{
    double from, to;
    const char *title;
};

} // namespace

int DrawReceiptsOverview(DocumentPen &pen, const QRect &area, const ReceiptsOverview &r, double titlePoints,
                         bool noneText, PrintDocument *doc)
{
    const int x0 = area.left();
    const int right = area.right();
    int top = area.top();
    heading(pen, area, r, top);
    pen.font(titlePoints, true);
    pen.labels();
    pen.centred(x0, right, top + pen.v(10), QStringLiteral("PREGLED RAČUNA VEZANIH UZ NALOG"));
    pen.font(8);
    pen.centred(x0, right, top + pen.v(15),
                QStringLiteral("Evidentirano računa (gotovinski): %1 (%2)").arg(r.count).arg(r.cashCount));

    int y = top + pen.v(20);
    if (r.rows.isEmpty() && noneText) {
        pen.font(10, true);
        pen.centred(x0, right, y + pen.v(2), QStringLiteral("NEMA EVIDENTIRANIH RAČUNA VEZANIH UZ NALOG!"));
        y += pen.v(10);
    } else {
        const Column columns[] = {{0, 18, "Datum"},     {18, 36, "Iznos"},   {36, 43, "Val."},
                                  {43, 63, "Mjesto"},   {63, 83, "Br.rač."}, {83, 110, "U korist"},
                                  {110, 124, "N.pl."},  {124, -1, "Benz."}};
        const auto colX = [&](double mm) { return mm < 0 ? right : x0 + pen.h(mm); };
        int frameTop = y;
        const auto drawHead = [&](int at) {
            pen.labels();
            pen.lineWidth(0.3);
            pen.font(8, true);
            for (const Column &c : columns)
                pen.centred(colX(c.from), colX(c.to), at + pen.v(1.5), QString::fromUtf8(c.title));
            pen.line(x0, at + pen.v(7), right, at + pen.v(7));
        };
        const auto closeFrame = [&](int bottom) {
            pen.labels();
            pen.lineWidth(0.3);
            pen.box(x0, frameTop, right, bottom);
            for (int i = 1; i < 8; ++i)
                pen.line(colX(columns[i].from), frameTop, colX(columns[i].from), bottom);
        };
        drawHead(frameTop);
        int rowTop = frameTop + pen.v(7);
        const int rowHeight = pen.v(5);
        for (int i = 0; i < r.rows.size(); ++i) {
            if (doc && rowTop + rowHeight > area.bottom()) {
                closeFrame(rowTop);
                doc->newPage();
                top = area.top();
                heading(pen, area, r, top);
                frameTop = top + pen.v(6);
                drawHead(frameTop);
                rowTop = frameTop + pen.v(7);
            } else if (!doc && i + 1 < r.rows.size() && rowTop + 2 * rowHeight > area.bottom()) {
                // No room left on this half: the last row says how many
                // receipts are not listed rather than drop them silently.
                pen.values();
                pen.font(8, true);
                pen.centred(x0, right, rowTop + pen.v(1),
                            QStringLiteral("... i još %1 računa").arg(r.rows.size() - i));
                rowTop += rowHeight;
                pen.labels();
                pen.lineWidth(0.2);
                pen.line(x0, rowTop, right, rowTop);
                break;
            }
            const ReceiptsOverview::Row &row = r.rows.at(i);
            const QString cells[] = {row.date,   row.amount,     row.currency, row.place,
                                     row.number, row.inFavourOf, row.payment,  row.fuel};
            pen.values();
            const int ty = rowTop + pen.v(1);
            for (int c = 0; c < 8; ++c) {
                const int cx1 = colX(columns[c].from) + pen.h(0.5);
                const int cx2 = colX(columns[c].to) - pen.h(0.5);
                if (c == 1)
                    pen.rightFit(cx1, x0 + pen.h(34), ty, cells[c], 8);
                else
                    pen.centredFit(cx1, cx2, ty, cells[c], 8);
            }
            rowTop += rowHeight;
            pen.labels();
            pen.lineWidth(0.2);
            pen.line(x0, rowTop, right, rowTop);
        }
        closeFrame(rowTop);
        y = rowTop;
    }

    // Totals per currency.
    y += pen.v(6);
    heading(pen, QRect(QPoint(x0, y), QPoint(right, y + 1)), r, y);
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

    const int totalsTop = y;
    pen.font(10, true);
    pen.labels();
    pen.text(x0, totalsTop + pen.v(10), QStringLiteral("Ukupno gotovinski (") + r.accountingCurrency + QStringLiteral("): "));
    pen.values();
    pen.right(x0 + pen.h(88), totalsTop + pen.v(10), r.cashTotal);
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
    return totalsTop + pen.v(25);
}

} // namespace kalvor
