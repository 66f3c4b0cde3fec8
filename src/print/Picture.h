#pragma once

#include <QImage>
#include <QRect>
#include <QSize>
#include <QString>

namespace kalvor {

// Picture files on printouts (the company logo).

// The pixel size a picture file declares, read from its header only;
// invalid when the file is missing, unreadable or not a picture.
QSize picturePixels(const QString &path);

// The picture decoded for printing `targetUnits` large: never decoded larger
// than the print needs (300 pixels per inch), so a huge file neither stalls
// nor exhausts memory. A null image when it cannot be read.
QImage readPicture(const QString &path, const QSize &targetUnits);

// The rectangle a picture of `natural` size takes in `box`: shrunk
// proportionally when larger than the box, never enlarged, centred.
QRect fitShrinkOnly(const QSize &natural, const QRect &box);

} // namespace kalvor
