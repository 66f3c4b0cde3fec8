#pragma once

#include <QRect>
#include <QStringList>

namespace kalvor {

class DocumentPen;

// The parts the fronts of the vehicle and the employee travel order share.

// The black line 1 mm wide down the middle of the sheet.
void DrawMiddleLine(DocumentPen &pen, const QRect &page);

// The header of the front's inner area from `left` to `right` at `top`: the
// form name box (two lines, 8 pt), the logo and the form label box in the
// top right corner ("INTERNO" under the label when for internal use).
void DrawFormHeader(DocumentPen &pen, int left, int right, int top, const QStringList &formName,
                    const QString &label, double labelPoints, bool internal, const QString &logoPath);

// "Mjesto: ___ dana ___" with the place and the order date at 28 mm, and the
// title "PUTNI NALOG" with the order label at 38 mm.
void DrawPlaceAndTitle(DocumentPen &pen, int left, int right, int top, const QString &place, const QString &date,
                       const QString &label);

} // namespace kalvor
