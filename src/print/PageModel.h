#pragma once

#include <QColor>
#include <QRect>
#include <QSize>
#include <QString>
#include <optional>

namespace kalvor {

class Settings;

// The page model of every printout: drawing units of 0.01 mm with the origin
// at the top left corner of the paper, A4 paper in either orientation.
inline constexpr int kUnitsPerMm = 100;

enum class Orientation { Portrait, Landscape };

// The length of 1 mm in drawing units, per axis. Documents compute every
// position as an edge of the page rectangle plus a multiple of these lengths;
// fractional multiples round to the nearest unit.
struct MmPair
{
    int x = kUnitsPerMm;
    int y = kUnitsPerMm;

    // `mm` millimetres across / down, rounded to a whole unit.
    int h(double mm) const;
    int v(double mm) const;
};

// A length of 0.1 mm steps in drawing units.
constexpr int tenthMmToUnits(int tenths) { return tenths * 10; }
// The millimetre pair of the page model (10 × 0.1 mm on each axis).
MmPair millimetrePair();

// The A4 sheet in drawing units (21000 × 29700 portrait).
QSize paperSize(Orientation orientation);

// Margins of the order documents in whole millimetres.
struct Margins
{
    int left = 0;
    int top = 0;
    int right = 0;
    int bottom = 0;
};

// The margins of the settings `LMargina`, `UMargina`, `RMargina` and
// `BMargina`; a text that is not a whole number counts as 0.
Margins marginsFromSettings(const Settings &settings);

// The page rectangle a document may use. The preview uses the whole sheet;
// printing directly shrinks the sheet by the margins. Margins that leave no
// room on the sheet (or a negative margin) give no rectangle and the
// message for the user in *error.
QRect wholeSheet(Orientation orientation);
std::optional<QRect> marginRect(Orientation orientation, const Margins &margins, QString *error = nullptr);

// The colour switch of the order documents: blue pens and texts when on,
// black otherwise.
QColor inkColour(bool colour);

// Font sizes: one point in drawing units (1/72 inch).
double pointToUnits(double points);

// Pixels of a picture per inch when the picture's size turns into drawing
// units: the usual screen resolution, so a logo prints as large as it shows.
inline constexpr double kPicturePixelsPerInch = 96.0;
// A picture of w × h pixels measured in drawing units.
QSize pictureUnits(const QSize &pixels);

} // namespace kalvor
