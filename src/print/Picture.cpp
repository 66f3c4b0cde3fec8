#include "print/Picture.h"

#include <QFileInfo>
#include <QImageReader>
#include <cmath>

namespace kalvor {

namespace {

// Print resolution that a picture is decoded for.
constexpr double kDecodePixelsPerInch = 300.0;
// A file declaring more pixels than this is not decoded at all: no logo
// needs it, and decoding it would take seconds and gigabytes.
constexpr qint64 kMaxDeclaredPixels = qint64(20000) * 20000;
// Formats that cannot decode straight to a smaller size (PNG, BMP) are
// decoded whole and then shrunk; beyond this many pixels that would stall
// the printout, so such a file is left out.
constexpr qint64 kMaxWholeDecodePixels = qint64(4096) * 4096;

} // namespace

QSize picturePixels(const QString &path)
{
    if (path.isEmpty() || !QFileInfo(path).isFile())
        return {};
    QImageReader reader(path);
    const QSize size = reader.size();
    if (!reader.canRead() || !size.isValid() || size.isEmpty())
        return {};
    return size;
}

QImage readPicture(const QString &path, const QSize &targetUnits)
{
    const QSize pixels = picturePixels(path);
    if (!pixels.isValid() || qint64(pixels.width()) * pixels.height() > kMaxDeclaredPixels)
        return {};
    QImageReader reader(path);
    const qint64 declared = qint64(pixels.width()) * pixels.height();
    if (declared > kMaxWholeDecodePixels && !reader.supportsOption(QImageIOHandler::ScaledSize))
        return {};
    const double pixelsPerUnit = kDecodePixelsPerInch / 2540.0;
    const QSize needed(qMax(1, int(std::ceil(targetUnits.width() * pixelsPerUnit))),
                       qMax(1, int(std::ceil(targetUnits.height() * pixelsPerUnit))));
    if (pixels.width() > needed.width() && pixels.height() > needed.height())
        reader.setScaledSize(pixels.scaled(needed, Qt::KeepAspectRatioByExpanding));
    return reader.read();
}

QRect fitShrinkOnly(const QSize &natural, const QRect &box)
{
    if (natural.isEmpty() || box.isEmpty())
        return {};
    QSize size = natural;
    if (size.width() > box.width() || size.height() > box.height()) {
        const double scale = std::min(double(box.width()) / size.width(), double(box.height()) / size.height());
        size = QSize(qMin(box.width(), int(std::lround(size.width() * scale))),
                     qMin(box.height(), int(std::lround(size.height() * scale))));
    }
    const QPoint topLeft(box.left() + (box.width() - size.width()) / 2,
                         box.top() + (box.height() - size.height()) / 2);
    return QRect(topLeft, size);
}

} // namespace kalvor
