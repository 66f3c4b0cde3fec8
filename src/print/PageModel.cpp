/*
 * Converts millimetres, points and picture pixels into drawing units of 0.01 mm on an A4 sheet. It
 * also turns the whole-millimetre margins read from the settings into the page rectangle, with
 * both orientations derived from one portrait size.
 */
#include "print/PageModel.h"

#include "core/Settings.h"

#include <cmath>

namespace kalvor {

int MmPair::h(double mm) const
{
    // Rounds to the nearest unit, halves away from zero: 0.125 mm at 100 units per mm is 12.5,
    // which gives 13.
    return static_cast<int>(std::lround(mm * x));
}

int MmPair::v(double mm) const
{
    return static_cast<int>(std::lround(mm * y));
}

MmPair millimetrePair()
{
    return {tenthMmToUnits(10), tenthMmToUnits(10)};
}

QSize paperSize(Orientation orientation)
{
    // 210 × 297 mm makes 21000 × 29700 units; landscape swaps the two.
    const QSize portrait(210 * kUnitsPerMm, 297 * kUnitsPerMm);
    return orientation == Orientation::Portrait ? portrait : portrait.transposed();
}

namespace {

int wholeMillimetres(const Settings &settings, const char *key)
{
    bool ok = false;
    // Surrounding spaces are trimmed, while a text such as "12.5" fails toInt and counts as 0.
    const int mm = settings.text(QString::fromLatin1(key)).trimmed().toInt(&ok);
    return ok ? mm : 0;
}

} // namespace

Margins marginsFromSettings(const Settings &settings)
{
    return {wholeMillimetres(settings, "LMargina"), wholeMillimetres(settings, "UMargina"),
            wholeMillimetres(settings, "RMargina"), wholeMillimetres(settings, "BMargina")};
}

QRect wholeSheet(Orientation orientation)
{
    return QRect(QPoint(0, 0), paperSize(orientation));
}

std::optional<QRect> marginRect(Orientation orientation, const Margins &margins, QString *error)
{
    const QSize paper = paperSize(orientation);
    const int left = margins.left * kUnitsPerMm;
    const int top = margins.top * kUnitsPerMm;
    // Right and bottom are edges measured from the far side: a 15 mm right margin in portrait puts
    // the edge at 21000 − 1500 = 19500.
    const int right = paper.width() - margins.right * kUnitsPerMm;
    const int bottom = paper.height() - margins.bottom * kUnitsPerMm;
    const bool negative = margins.left < 0 || margins.top < 0 || margins.right < 0 || margins.bottom < 0;
    // Left and right margins of 110 mm in portrait give left 11000 and right 10000, so no
    // rectangle is returned.
    if (negative || right <= left || bottom <= top) {
        if (error) {
            *error = QStringLiteral("Margine naloga (lijeva %1, desna %2, gornja %3, donja %4 mm) ne ostavljaju "
                                    "mjesta na papiru od %5 × %6 mm. Ispravite ih u postavkama ispisa.")
                         .arg(margins.left)
                         .arg(margins.right)
                         .arg(margins.top)
                         .arg(margins.bottom)
                         .arg(paper.width() / kUnitsPerMm)
                         .arg(paper.height() / kUnitsPerMm);
        }
        return std::nullopt;
    }
    // QRect's right() and bottom() are one less than the edge; the page
    // rectangle is given by its edges.
    return QRect(QPoint(left, top), QSize(right - left, bottom - top));
}

QColor inkColour(bool colour)
{
    return colour ? QColor(0, 0, 255) : QColor(0, 0, 0);
}

double pointToUnits(double points)
{
    // A 12 pt font is 12 × 2540 / 72 ≈ 423.3 units.
    return points * 25.4 * kUnitsPerMm / 72.0;
}

QSize pictureUnits(const QSize &pixels)
{
    // About 26.46 units per pixel, so a picture 96 pixels wide becomes 2540 units, one inch.
    const double unitsPerPixel = 25.4 * kUnitsPerMm / kPicturePixelsPerInch;
    return QSize(static_cast<int>(std::lround(pixels.width() * unitsPerPixel)),
                 static_cast<int>(std::lround(pixels.height() * unitsPerPixel)));
}

} // namespace kalvor
