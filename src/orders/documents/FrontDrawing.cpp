/*
 * Draws the parts that the fronts of the vehicle and employee travel orders share, through a
 * DocumentPen: a vertical middle rule, the header boxes with an optional logo, and the
 * place-and-date line with the title. Each function takes the inner area's left and right edges
 * and a top. It turns millimetre offsets into device units with pen.h and pen.v, so callers can
 * place these parts anywhere on the sheet.
 */
#include "orders/documents/FrontDrawing.h"

#include "orders/documents/DocumentDrawing.h"

#include <QFileInfo>

namespace kalvor {

void DrawMiddleLine(DocumentPen &pen, const QRect &page)
{
    // Integer halving, so an odd page width puts the line half a unit left of the true centre.
    const int mid = page.left() + page.width() / 2;
    pen.canvas().setPenColour(Qt::black);
    pen.lineWidth(1);
    pen.line(mid, page.top(), mid, page.bottom());
}

void DrawFormHeader(DocumentPen &pen, int left, int right, int top, const QStringList &formName,
                    const QString &label, double labelPoints, bool internal, const QString &logoPath)
{
    const auto Y = [&](double mm) { return top + pen.v(mm); };
    pen.labels();
    pen.lineWidth(0.2);
    // The name box runs from 83 mm to 48 mm in from the right edge, clear of the 12 mm label box
    // at the far right.
    const int nameLeft = right - pen.h(83), nameRight = right - pen.h(48);
    pen.box(nameLeft, top, nameRight, Y(10));
    pen.font(8);
    pen.centred(nameLeft, nameRight, Y(1.5), formName.value(0));
    pen.centred(nameLeft, nameRight, Y(5), formName.value(1));

    const int boxLeft = right - pen.h(12);
    pen.box(boxLeft, top, right, Y(10));
    if (internal) {
        pen.font(labelPoints);
        pen.centred(boxLeft, right, Y(1.5), label);
        pen.font(7);
        pen.centred(boxLeft, right, Y(5.5), QStringLiteral("INTERNO"));
    } else {
        pen.font(labelPoints);
        pen.centred(boxLeft, right, Y(3.1), label);
    }
    // A logo is drawn only when a path is set and the file exists. It is fitted into the area from
    // left and top to 85 mm short of the right edge and 22 mm down.
    if (!logoPath.isEmpty() && QFileInfo::exists(logoPath))
        pen.canvas().drawPictureFit(QRect(QPoint(left, top), QPoint(right - pen.h(85), Y(22))), logoPath);
}

void DrawPlaceAndTitle(DocumentPen &pen, int left, int right, int top, const QString &place, const QString &date,
                       const QString &label)
{
    const auto Y = [&](double mm) { return top + pen.v(mm); };
    PageCanvas &c = pen.canvas();
    pen.labels();
    pen.font(7);
    const QString head = QStringLiteral("Mjesto: ");
    const QString blank1 = QStringLiteral("________________________________");
    const QString middle = QStringLiteral(" dana ");
    const QString blank2 = QStringLiteral("______________");
    pen.text(left, Y(28), head + blank1 + middle + blank2);
    // The blanks' ends are measured from the printed prefixes while the 7 pt label font is set, so
    // the place and date land over their underscores.
    const int b1 = left + c.textWidth(head);
    const int e1 = left + c.textWidth(head + blank1);
    const int b2 = left + c.textWidth(head + blank1 + middle);
    const int e2 = left + c.textWidth(head + blank1 + middle + blank2);
    pen.values();
    pen.centredFit(b1, e1, Y(27.3), place, 8);
    pen.centredFit(b2, e2, Y(27.3), date, 8);

    pen.labels();
    pen.font(20, true);
    pen.centred(left, right, Y(38), QStringLiteral("PUTNI NALOG"));
    pen.values();
    // The label sits in the right third of the area, on the same line as the centred title.
    const int third = left + (right - left) * 2 / 3;
    pen.centredFit(third, right, Y(38), label, 18, true);
}

} // namespace kalvor
