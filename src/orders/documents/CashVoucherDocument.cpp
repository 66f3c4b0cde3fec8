/*
 * Draws cash vouchers on a page canvas. DrawCashVoucher lays out one voucher box in millimetre
 * offsets from a given top edge and returns its bottom edge in device units. DrawCashVouchers goes
 * through the list once per kind, advances first. It stacks vouchers on a page behind a thick
 * separator and starts a new page when too little room is left. Labels and frames are drawn in the
 * pen's ink through labels(); filled-in values are drawn in black through values().
 */
#include "orders/documents/CashVoucherDocument.h"

#include "orders/documents/DocumentDrawing.h"
#include "print/PrintDocument.h"

namespace kalvor {

int DrawCashVoucher(DocumentPen &pen, const QRect &page, int top, const CashVoucherData &v)
{
    PageCanvas &c = pen.canvas();
    int left = page.left();
    int right = page.right();
    // The voucher is at most 180 mm wide and is centred on wider pages. For example, on a 200 mm
    // page it starts 10 mm in.
    if (right - left > pen.h(180)) {
        left = page.left() + (page.width() - pen.h(180)) / 2;
        right = left + pen.h(180);
    }
    // A tall voucher has 9 content rows and is 132 mm high; a compact one has 3 rows and is 92 mm
    // high.
    const int rows = v.tall() ? 9 : 3;
    const int bottom = top + pen.v(v.tall() ? 132 : 92);
    // X and Y turn millimetres from the voucher's own left and top edges into device units.
    const auto X = [&](double mm) { return left + pen.h(mm); };
    const auto Y = [&](double mm) { return top + pen.v(mm); };
    const auto solid = [&](double width) {
        pen.dotted(false);
        pen.lineWidth(width);
    };
    const auto dotted = [&] {
        pen.lineWidth(0.3);
        pen.dotted(true);
    };

    pen.labels();
    solid(0.3);
    pen.box(left, top, right, bottom);

    pen.font(14, true);
    // The company name gets the width up to 55 mm from the right edge, which leaves room for the
    // place and date.
    pen.text(X(8), Y(2), pen.fit(v.company, right - pen.h(55) - X(8)));

    const int placeLeft = right - pen.h(53), placeRight = right - pen.h(8);
    pen.values();
    pen.centredFit(placeLeft, placeRight, Y(5), v.placeAndDate, 10);
    pen.labels();
    dotted();
    pen.line(placeLeft, Y(9.5), placeRight, Y(9.5));

    // Title.
    pen.font(10);
    // The title box is 4 mm wider than the title text and is centred 63 mm from the voucher's left
    // edge.
    const int titleWidth = c.textWidth(v.title) + pen.h(4);
    const int titleCentre = X(63);
    solid(0.6);
    pen.box(titleCentre - titleWidth / 2, Y(9.5), titleCentre + titleWidth / 2, Y(18.5));
    pen.centred(titleCentre - titleWidth / 2, titleCentre + titleWidth / 2, Y(11.5), v.title);

    // Number.
    pen.box(placeLeft, Y(11), placeRight, Y(19));
    pen.font(8);
    const QString caption = QStringLiteral("Broj:  ");
    pen.text(placeLeft + pen.h(3), Y(11) + pen.v(2), QStringLiteral("Broj:"));
    // Only "Broj:" is drawn, but the caption with its two trailing spaces is measured, which
    // leaves a small gap before the dotted line.
    const int afterCaption = placeLeft + pen.h(3) + c.textWidth(caption);
    dotted();
    pen.line(afterCaption, Y(11) + pen.v(5.5), right - pen.h(6), Y(11) + pen.v(5.5));
    pen.values();
    pen.textFit(afterCaption + pen.h(5), placeRight - pen.h(0.5), Y(11) + pen.v(1.5), v.number, 10);

    // Direction and person.
    pen.labels();
    pen.font(10);
    pen.text(X(8), Y(25.5), v.direction);
    const int wordEnd = X(8) + c.textWidth(v.direction);
    dotted();
    pen.line(wordEnd + pen.h(10), Y(29.5), right - pen.h(8), Y(29.5));
    pen.values();
    pen.textFit(wordEnd + pen.h(15), right - pen.h(8), Y(24), v.employee, 16);

    // Contents.
    const int tl = X(7), tr = right - pen.h(7);
    const int tt = Y(33.5);
    // A 10 mm header is followed by 7 mm per row. Three rows give a 31 mm table, nine rows a 73 mm
    // one.
    const int tb = tt + pen.v(10 + 7 * rows);
    // The content column is 90 mm wide and the amount column 40 mm wide. The receipt number column
    // takes the rest.
    const int c1 = tl + pen.h(90), c2 = c1 + pen.h(40);
    pen.labels();
    pen.font(12, true);
    pen.centred(tl, c1, tt + pen.v(3), QStringLiteral("SADRŽAJ"));
    pen.centred(c1, c2, tt + pen.v(3), v.currency);
    pen.centred(c2, tr, tt + pen.v(3), QStringLiteral("RAČUN BR."));
    solid(0.3);
    // A line is drawn at 10 + 7r mm for each row r. The first one closes the header, and the outer
    // box draws the bottom edge.
    for (int r = 0; r < rows; ++r)
        pen.line(tl, tt + pen.v(10 + 7 * r), tr, tt + pen.v(10 + 7 * r));
    solid(0.4);
    pen.line(c1, tt, c1, tb);
    pen.line(c2, tt, c2, tb);
    solid(0.8);
    pen.box(tl, tt, tr, tb);
    pen.values();
    // Lines beyond the row count are dropped. A line starting with "[C]" is centred in the content
    // column without the mark.
    for (int r = 0; r < v.contents.size() && r < rows; ++r) {
        QString line = v.contents.at(r);
        const int y = tt + pen.v(r * 7 + 12);
        if (takeCentreMark(line))
            pen.centredFit(tl + pen.h(1), c1 - pen.h(1), y, line, 11, true);
        else
            pen.textFit(tl + pen.h(3), c1 - pen.h(1), y, line, 11, true);
    }
    // The amount is always printed in the first row of the amount column.
    pen.rightFit(c1 + pen.h(1), c2 - pen.h(3), tt + pen.v(12), v.amount, 11, true);
    // A total line repeats the amount in the last row, with "UKUPNO:" right-aligned just left of
    // the amount column.
    if (v.totalLine) {
        const int y = tt + pen.v((rows - 1) * 7 + 12);
        pen.font(11, true);
        pen.right(c1 - pen.h(2), y, QStringLiteral("UKUPNO:"));
        pen.rightFit(c1 + pen.h(1), c2 - pen.h(2), y, v.amount, 11, true);
    }

    // Amount in words.
    pen.labels();
    pen.font(9);
    const QString words = QStringLiteral("SLOVIMA:   ");
    pen.text(X(8), tb + pen.v(3.5), QStringLiteral("SLOVIMA:"));
    const int wordsLeft = X(8) + c.textWidth(words);
    solid(0.6);
    pen.box(wordsLeft, tb + pen.v(2), right - pen.h(8), tb + pen.v(9));
    pen.values();
    pen.font(10, false, true);
    // The fit width is kept slightly smaller than the framed box, so the italic text stays inside
    // the frame.
    const QString shown = pen.fit(v.amountInWords, right - pen.h(9) - wordsLeft - pen.h(1));
    pen.centred(wordsLeft, right - pen.h(8), tb + pen.v(3.5), shown);

    // Signatures.
    const int st = bottom - pen.v(11), sb = bottom - pen.v(2);
    pen.labels();
    solid(0.6);
    pen.box(X(8), st, X(83), sb);
    pen.line(X(33), st, X(33), sb);
    pen.line(X(58), st, X(58), sb);
    pen.font(7);
    pen.centred(X(8), X(33), st + pen.v(1), QStringLiteral("Likvidator"));
    pen.centred(X(33), X(58), st + pen.v(1), QStringLiteral("Odobrava"));
    pen.centred(X(58), X(83), st + pen.v(1), QStringLiteral("Blagajna"));
    pen.font(9);
    pen.centred(X(78), right - pen.h(8), st - pen.v(1.5), QStringLiteral("PRIMIO"));
    dotted();
    pen.line(X(88), st + pen.v(8), right - pen.h(8), st + pen.v(8));
    pen.values();
    pen.font(10, false, true);
    pen.centred(X(88), right - pen.h(8), st + pen.v(4), pen.fit(v.employee, right - pen.h(8) - X(88)));
    // The pen is left solid with zero width, whatever style the last stroke used.
    solid(0);
    return bottom;
}

// pageUsed is shared by both runs. When advances were printed, the first voucher of the second run
// finds printed at zero and pageUsed set, so it always starts on a new page.
void DrawCashVouchers(PrintDocument &doc, const QRect &page, const QVector<CashVoucherData> &vouchers,
                      VoucherSelection selection, bool colour)
{
    DocumentPen pen(doc.canvas(), inkColour(colour));
    bool pageUsed = false;
    // One run of vouchers: each starts 5 mm below the page top, or 4 mm
    // under the previous one behind a 2 mm line when enough room is left.
    const auto run = [&](bool advances) {
        int printed = 0;
        int previousBottom = 0;
        const double room = advances ? 99 : 80;
        for (const CashVoucherData &v : vouchers) {
            if ((v.kind == 1) != advances)
                continue;
            int top;
            // This is the space between the previous voucher's bottom and a point 5 mm above the
            // page bottom.
            const int left = page.bottom() - pen.v(5) - previousBottom;
            // Advances stay on the page only when more than 99 mm are left. Other vouchers need at
            // least 80 mm.
            const bool samePage = printed > 0 && (advances ? left > pen.v(room) : left >= pen.v(room));
            if (printed == 0 && !pageUsed) {
                top = page.top() + pen.v(5);
            } else if (samePage) {
                pen.labels();
                pen.lineWidth(2);
                // A 2 mm wide line across the whole page width is drawn 2 mm below the previous
                // voucher, and the next voucher starts 4 mm below it.
                pen.line(page.left(), previousBottom + pen.v(2), page.left() + page.width(), previousBottom + pen.v(2));
                top = previousBottom + pen.v(4);
            } else {
                doc.newPage();
                top = page.top() + pen.v(5);
            }
            previousBottom = DrawCashVoucher(pen, page, top, v);
            ++printed;
            pageUsed = true;
        }
        return printed;
    };
    if (selection == VoucherSelection::Advances || selection == VoucherSelection::All)
        run(true);
    if (selection == VoucherSelection::Other || selection == VoucherSelection::All)
        run(false);
}

} // namespace kalvor
