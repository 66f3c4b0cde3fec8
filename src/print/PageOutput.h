#pragma once

#include "print/PageModel.h"
#include "print/PagePrimitive.h"

#include <QImage>
#include <QVector>

class QPainter;
class QPrinter;

namespace kalvor {

// Drawing recorded pages on an output device: the screen, a printer, a PDF.

// Draws a page on a painter whose coordinates are device pixels, at `scale`
// device pixels per drawing unit, clipped to the sheet.
void renderPage(QPainter &painter, const RecordedPage &page, const QSize &sheet, double scale);

// The page as a picture `scale` pixels per drawing unit large, on white.
QImage pageImage(const RecordedPage &page, const QSize &sheet, double scale);

// A4 in the orientation, the whole sheet addressable (no margins of the
// printer's own), and the job title.
void preparePrinter(QPrinter &printer, Orientation orientation, const QString &title);

// Prints pages `from` to `to` (0-based, inclusive) on the printer as one job,
// on the paper the printer is set to. False with the reason in *error when
// the printer cannot start the job or the range is empty.
bool printPages(const QVector<RecordedPage> &pages, Orientation orientation, const QString &title,
                QPrinter &printer, int from, int to, QString *error = nullptr);

// Writes the pages as a PDF file. The file appears whole or not at all: a
// path that cannot be written leaves nothing behind and gives the message
// for the user, naming the path, in *error.
bool savePdf(const QVector<RecordedPage> &pages, Orientation orientation, const QString &title,
             const QString &path, QString *error = nullptr);

} // namespace kalvor
