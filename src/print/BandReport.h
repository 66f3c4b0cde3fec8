#pragma once

#include "print/PageModel.h"

#include <QRect>
#include <QString>
#include <functional>

namespace kalvor {

class PageCanvas;
class PrintDocument;

// What a band sees when it draws: the page (from 1) and the page count,
// the printable rectangle, the millimetre pair and, for a detail band, the
// row.
struct BandContext
{
    int page = 1;
    int pageCount = 1;
    QRect area;
    MmPair mm;
    int row = -1;
};

// A band: its height in drawing units and how it draws itself with its top
// at `top`. A band without a drawing function takes no room.
struct Band
{
    int height = 0;
    std::function<void(PageCanvas &, const BandContext &, int top)> draw;

    explicit operator bool() const { return bool(draw); }
};

// A small band report: a title band on the first page, a column header band
// at the top of every page, one detail band per row, a summary band after
// the last row, and a page footer band at the bottom of every page. The
// report is laid out twice: the first pass only counts the pages, so that
// the second, drawing pass can number them "Str. n od m".
class BandReport
{
public:
    void setOrientation(Orientation orientation) { m_orientation = orientation; }
    // The printable rectangle's distance from the sheet's edges, in mm.
    void setMargins(const Margins &mm) { m_margins = mm; }

    Band title;
    Band columnHeader;
    Band summary;
    Band pageFooter;
    // The detail band of each row: its height for a row, and its drawing.
    std::function<int(int row)> detailHeight;
    std::function<void(PageCanvas &, const BandContext &, int top)> detail;
    int rowCount = 0;

    // The number of pages the report takes.
    int countPages() const;
    // Lays the report out into a new preview document; returns the page
    // count (0 when the document is busy).
    int run(PrintDocument &doc, const QString &jobTitle) const;

private:
    int layOut(PrintDocument *doc, int pageCount) const;

    Orientation m_orientation = Orientation::Portrait;
    Margins m_margins{10, 10, 10, 10};
};

} // namespace kalvor
