#pragma once

#include "core/OutputFile.h"
#include "print/PageModel.h"
#include "print/PagePrimitive.h"

#include <QImage>
#include <QVector>

#include <functional>

class QPainter;
class QPrinter;

namespace kalvor {

class PrintDocument;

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
// on the paper the printer is set to, with the printout's progress (a job
// stopped there is abandoned). False with the reason in *error when the
// printer cannot start the job, the range is empty or the job was stopped.
bool printPages(const QVector<RecordedPage> &pages, Orientation orientation, const QString &title,
                QPrinter &printer, int from, int to, QString *error = nullptr);

// Above this many pages a printout asks before it goes to the printer.
inline constexpr int kPagesWithoutQuestion = 20;

// Where a printout goes, as a question names it: na pisač "name", or
// u datoteku "path" for a printer that writes a PDF file.
QString printTargetText(const QPrinter &printer);
QString printTargetText(const QString &printerName);

// Asks "Ispisati 1.119 stranica na pisač …?" through the prompter when more
// than kPagesWithoutQuestion pages are to go to `target`; true when they
// are to be printed (always for fewer pages).
bool confirmPrintOfPages(int pages, const QString &target);

// Writes the pages as a PDF file through WriteOutputFile: the file appears
// whole or not at all, and never over a database (`databases`: those the
// program reads, and any Firebird database), a folder, a device or an
// existing file that is not a PDF. A refused path or a failed write (a full
// disk) leaves the target as it was and gives the message for the user,
// naming the path and the cause, in *error.
bool savePdf(const QVector<RecordedPage> &pages, Orientation orientation, const QString &title,
             const QString &path, QString *error = nullptr, const QStringList &databases = {});

// Writes a PDF as savePdf does, of the pages that `draw` lays out on the
// open document it is given (its first page is begun; further ones come
// from newPage()); each page goes into the file as soon as it is finished
// and is not kept, so that a printout of thousands of pages takes no more
// memory than one. The number of pages written in *pageCount.
bool savePdfDrawn(Orientation orientation, const QString &title, const QString &path,
                  const std::function<void(PrintDocument &doc)> &draw, QString *error = nullptr,
                  const QStringList &databases = {}, int *pageCount = nullptr);

// The same as savePdfDrawn, with `draw` laying out the pages on a thread of
// its own while the pages laid out before are drawn into the file, a few
// pages ahead at most. `draw` must touch nothing but the document it is
// given and what it only reads (no widget, no database connection, no
// progress of the printout). An exception it throws is thrown again here,
// after the file was left as it was.
bool savePdfDrawnAside(Orientation orientation, const QString &title, const QString &path,
                       const std::function<void(PrintDocument &doc)> &draw, QString *error = nullptr,
                       const QStringList &databases = {}, int *pageCount = nullptr);

// What savePdf writes, for the checks of a path before the pages are drawn.
const OutputKind &pdfOutputKind();

} // namespace kalvor
