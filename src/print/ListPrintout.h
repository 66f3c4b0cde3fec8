#pragma once

#include "print/JobTitles.h"
#include "print/PageModel.h"

#include <QColor>
#include <QDateTime>
#include <QMargins>
#include <QStringList>
#include <QVector>

namespace kalvor {

class PageCanvas;
class PrintDocument;
class ProgressStage;
class Settings;

// The appearance of list printouts: the settings of the printout group
// (margins in mm, lines, heading repetition, row colours, footer parts, logo).
struct ListPrintSettings
{
    int left = 10;
    int right = 10;
    int top = 5;
    int bottom = 5;
    QString printer;            // `EVPisac`; empty: the first printer
    bool showBefore = false;    // `EVShowBefore`
    bool rowLines = false;      // `EVERLinije`
    bool columnLines = false;   // `EVECLinije`
    bool repeatHeading = true;  // `EVENaslov`
    bool multiColour = true;    // `EVEMultiColor`
    QColor colour0 = QColor(192, 192, 192);  // `EVE0Boja`: even rows, or every row
    QColor colour1 = Qt::white;              // `EVE1Boja`: odd rows
    bool dateTime = false;      // `EVDatumVrijeme`
    bool pageNumbers = true;    // `EVPageNum`
    bool logo = true;           // `EPNLogoPrint`
    QString logoPath;           // `LogoPrint`

    static ListPrintSettings fromSettings(const Settings &settings);
};

// A column of a list printout: title, width in screen pixels and alignment
// code (1 left, 0 centre, -1 right).
struct ListColumn
{
    QString title;
    int alignment = 1;
    int width = 64;
};

// The list printout: a table of cell texts with a heading block and an
// optional logo, a grey column header band, rows in alternating colours,
// total rows (first cell exactly "||TOTAL||"), a signature line and a footer
// with the print time and page numbers on every page. layOut() draws all
// pages into a document; the screen side (TMojPrinter) shows or prints them.
class ListPrintout
{
public:
    static inline const QString kTotalMarker = QStringLiteral("||TOTAL||");

    void setSettings(const ListPrintSettings &settings) { m_settings = settings; }
    const ListPrintSettings &settings() const { return m_settings; }
    // The header band and each row are that many text lines high (default 1).
    void setLineFactors(int header, int row);
    void setHeader(const QString &title, const QString &subtitle, const QString &label1, const QString &value1,
                   const QString &label2, const QString &value2);
    void setOrientation(Orientation orientation) { m_orientation = orientation; }
    Orientation orientation() const { return m_orientation; }
    void setFirstPageNumber(int number) { m_firstPage = number; }
    int firstPageNumber() const { return m_firstPage; }
    // The printer's unprintable border, in drawing units (none for PDF).
    void setUnprintable(const QMargins &units) { m_unprintable = units; }
    // The print time of the footer; the current time when not set.
    void setPrintTime(const QDateTime &time) { m_printTime = time; }

    // Empties the rows and the columns.
    void clearRows();
    void addColumn(const QString &title, int alignment, int width);
    void setColumns(const QVector<ListColumn> &columns) { m_columns = columns; }
    const QVector<ListColumn> &columns() const { return m_columns; }
    void addRow(const QStringList &cells) { m_rows.append(cells); }
    int rowCount() const { return int(m_rows.size()); }

    // Lays out every page into `doc` (a new preview document titled
    // `jobTitle`), with the printout's progress. Returns the page count; 0
    // when the document is busy or the user stopped the layout (the
    // document is then left empty).
    int layOut(PrintDocument &doc, const QString &jobTitle = kJobList);

    // The left edge of every column and the table's right edge, for a table
    // from `left` to `right` (widths scaled, each cut to a whole unit, the
    // last column taking what remains).
    QVector<int> columnEdges(int left, int right) const;

    // The columns as the page draws them: from columnEdges(), each column
    // widened to hold the widest word of its title and cells (a figure, a
    // number or an identifier is never cut), what it needs taken from the
    // columns of texts that wrap. See fitColumnWidths.
    QVector<int> fittedEdges(int left, int right) const;

    // The message for the user when the margins of the settings leave no
    // room for the table or a row on the sheet; empty when they fit.
    QString marginProblem() const;

    // The footer's product line.
    static QString productLine();

private:
    struct Layout;
    class CellWidths;
    // Empty when the progress was stopped.
    QVector<int> fittedEdges(int left, int right, CellWidths &widths, ProgressStage *progress) const;
    void drawHeading(Layout &l);
    void drawHeaderBand(Layout &l);
    int cellWidth(const Layout &l, int column) const;
    static bool fitsOneLine(const Layout &l, int textWidth, int cellWidth, int alignment);
    int rowHeight(Layout &l, const QStringList &cells, bool total, bool firstTotal);
    void drawRow(Layout &l, const QStringList &cells, bool total, bool firstTotal, int indexOnPage, int height);
    void drawFooter(Layout &l);
    void closePage(Layout &l);
    void drawCell(Layout &l, const QRect &cell, const QString &text, int alignment);

    ListPrintSettings m_settings;
    int m_headerFactor = 1;
    int m_rowFactor = 1;
    QString m_title, m_subtitle, m_label1, m_value1, m_label2, m_value2;
    Orientation m_orientation = Orientation::Landscape;
    int m_firstPage = 1;
    QMargins m_unprintable;
    QDateTime m_printTime;
    QVector<ListColumn> m_columns;
    QVector<QStringList> m_rows;
};

} // namespace kalvor
