/*
 * Lays out a list printout into a PrintDocument. layOut measures every column and row once, then
 * draws the heading, the grey column band, the rows and the signature, and breaks to a new page
 * when a row would pass the bottom limit. All drawing state travels in one Layout; each draw
 * method reads its cursor y and moves it down. closePage writes the footer, starts the next page
 * and redraws the heading (when set) and the band, so it must come after the last row of a page.
 * Text widths come from one CellWidths cache shared by column fitting, row heights and cell
 * drawing. Progress runs over two passes of the rows, and stopping either pass leaves the document
 * empty.
 */
#include "print/ListPrintout.h"

#include "core/Settings.h"
#include "core/Version.h"
#include "print/ColumnFit.h"
#include "print/PageCanvas.h"
#include "print/Picture.h"
#include "print/PrintDocument.h"
#include "print/PrintProgress.h"

#include <QHash>

#include <cmath>

namespace kalvor {

// Every field of the struct is assigned here, so none keeps its default; both colours pass through
// settingColor.
ListPrintSettings ListPrintSettings::fromSettings(const Settings &s)
{
    ListPrintSettings p;
    p.left = s.integer(QStringLiteral("EVPrintL"));
    p.right = s.integer(QStringLiteral("EVPrintR"));
    p.top = s.integer(QStringLiteral("EVPrintT"));
    p.bottom = s.integer(QStringLiteral("EVPrintB"));
    p.printer = s.text(QStringLiteral("EVPisac"));
    p.showBefore = s.flag(QStringLiteral("EVShowBefore"));
    p.rowLines = s.flag(QStringLiteral("EVERLinije"));
    p.columnLines = s.flag(QStringLiteral("EVECLinije"));
    p.repeatHeading = s.flag(QStringLiteral("EVENaslov"));
    p.multiColour = s.flag(QStringLiteral("EVEMultiColor"));
    p.colour0 = settingColor(s.integer(QStringLiteral("EVE0Boja")));
    p.colour1 = settingColor(s.integer(QStringLiteral("EVE1Boja")));
    p.dateTime = s.flag(QStringLiteral("EVDatumVrijeme"));
    p.pageNumbers = s.flag(QStringLiteral("EVPageNum"));
    p.logo = s.flag(QStringLiteral("EPNLogoPrint"));
    p.logoPath = s.text(QStringLiteral("LogoPrint"));
    return p;
}

void ListPrintout::setLineFactors(int header, int row)
{
    // Factors below 1 are raised to 1, so 0 or -3 both give a single-line band and single-line
    // rows.
    m_headerFactor = qMax(1, header);
    m_rowFactor = qMax(1, row);
}

void ListPrintout::setHeader(const QString &title, const QString &subtitle, const QString &label1,
                             const QString &value1, const QString &label2, const QString &value2)
{
    m_title = title;
    m_subtitle = subtitle;
    m_label1 = label1;
    m_value1 = value1;
    m_label2 = label2;
    m_value2 = value2;
}

void ListPrintout::clearRows()
{
    // Columns are cleared too, so a new list must add its columns again before layOut.
    m_rows.clear();
    m_columns.clear();
}

void ListPrintout::addColumn(const QString &title, int alignment, int width)
{
    // Columns are appended in call order, which is the left-to-right order of the table and of
    // each row's cells.
    m_columns.append({title, alignment, width});
}

QString ListPrintout::marginProblem() const
{
    // The sheet size comes from the orientation alone, so this check needs no document.
    const QSize sheet = paperSize(m_orientation);
    // This is the width left for the table between the unprintable border and the side margins.
    // For example, 10 mm margins on each side of a sheet 210 mm wide with no border leave 190 mm.
    const int width = sheet.width() - m_unprintable.left() - m_unprintable.right()
                      - (m_settings.left + m_settings.right) * kUnitsPerMm;
    // The heading's top margin, the band (5 + 4 mm), one row and the
    // bottom limit must fit one above the other.
    const int height = sheet.height() - m_unprintable.top() - m_unprintable.bottom()
                       - (m_settings.top + 5 + 4 + 5 + m_settings.bottom + 5) * kUnitsPerMm;
    // Negative margins are rejected even when the sheet would still have room.
    const bool negative = m_settings.left < 0 || m_settings.right < 0 || m_settings.top < 0 || m_settings.bottom < 0;
    if (!negative && width > 0 && height > 0)
        return {};
    // The sheet size is shown in whole millimetres, cut by integer division.
    return QStringLiteral("Margine ispisa popisa (lijevo %1, desno %2, gore %3, dolje %4 mm) ne ostavljaju mjesta "
                          "na papiru od %5 × %6 mm. Ispravite ih u postavkama ispisa.")
        .arg(m_settings.left)
        .arg(m_settings.right)
        .arg(m_settings.top)
        .arg(m_settings.bottom)
        .arg(sheet.width() / kUnitsPerMm)
        .arg(sheet.height() / kUnitsPerMm);
}

QString ListPrintout::productLine()
{
    return kProductName + QStringLiteral(" 1.5.2 - www.kalvor.hr");
}

QVector<int> ListPrintout::columnEdges(int left, int right) const
{
    QVector<int> edges;
    // Negative widths count as 0, both in the sum and in the scaling.
    qint64 sum = 0;
    for (const ListColumn &c : m_columns)
        sum += qMax(0, c.width);
    const qint64 table = right - left;
    int x = left;
    for (int i = 0; i < m_columns.size(); ++i) {
        edges << x;
        // Each column gets width × table / sum, cut towards zero, with the product taken in 64
        // bits. With widths 1, 1, 1 and a table 10 wide, the edges are 0, 3, 6 and then 10, so the
        // last column takes the 4 that remain. When no width is positive, every edge stays at left
        // and the last column spans the table.
        if (sum > 0)
            x += int(qMax(0, m_columns[i].width) * table / sum);
    }
    edges << right;
    return edges;
}

// The widths of the cell texts in their 8 pt fonts, each text measured once
// for the column widths, the row heights and the drawing.
class ListPrintout::CellWidths
{
public:
    // Two measuring canvases, regular and bold Arial 8 pt; they have no page, so they never draw.
    CellWidths()
    {
        m_canvas[0].setFont(FontSpec{QStringLiteral("Arial"), 8, false});
        m_canvas[1].setFont(FontSpec{QStringLiteral("Arial"), 8, true});
    }
    // Looks the text up in the cache for its boldness and measures it only on a miss, so a date
    // repeated on 500 rows is measured once.
    int width(const QString &text, bool bold)
    {
        QHash<QString, int> &known = m_known[bold ? 1 : 0];
        auto it = known.constFind(text);
        if (it == known.cend())
            it = known.insert(text, m_canvas[bold ? 1 : 0].textWidth(text));
        return it.value();
    }
    const PageCanvas &canvas(bool bold) const { return m_canvas[bold ? 1 : 0]; }

private:
    PageCanvas m_canvas[2];
    QHash<QString, int> m_known[2];
};

QVector<int> ListPrintout::fittedEdges(int left, int right) const
{
    // Uses a fresh cache and no progress, so the result cannot be stopped and always holds at
    // least one edge.
    CellWidths widths;
    return fittedEdges(left, right, widths, nullptr);
}

QVector<int> ListPrintout::fittedEdges(int left, int right, CellWidths &widths, ProgressStage *progress) const
{
    // The proportional edges give each column its preferred width; the least widths start at 0 and
    // only grow.
    const QVector<int> preferredEdges = columnEdges(left, right);
    const MmPair mm = millimetrePair();
    // A word needs its width, the cell's insets and 1 mm beside it on both sides.
    const int padding = 2 * mm.h(0.5) + 2 * mm.h(1);
    const int columns = int(m_columns.size());
    QVector<int> preferred, least(columns, 0);
    const auto measure = [&](int column, const QString &text, bool bold) {
        // Only a text wider than its column can hold a word that is.
        if (widths.width(text, bold) > preferred[column] - padding)
            least[column] = qMax(least[column], widestWord(widths.canvas(bold), text) + padding);
    };
    // Titles are measured bold, as the header band draws them.
    for (int i = 0; i < columns; ++i) {
        preferred << preferredEdges[i + 1] - preferredEdges[i];
        measure(i, m_columns[i].title, true);
    }
    bool totalSeen = false;
    int done = 0;
    for (const QStringList &row : m_rows) {
        // This pass is the first half of the layout's progress, steps 0 to rows − 1; a stop
        // returns empty edges.
        if (progress && !progress->advance(done++))
            return {};
        // A row is a total only when its first cell is exactly the marker.
        const bool total = !row.isEmpty() && row.first() == kTotalMarker;
        // The first two columns of a total row stay empty.
        for (int i = total ? 2 : 0; i < columns && i < row.size(); ++i)
            measure(i, row[i], total && !totalSeen);
        totalSeen = totalSeen || total;
    }
    const QVector<int> columnWidths = fitColumnWidths(preferred, least);
    // The fitted widths become edges by running sums from left. The last edge is then forced to
    // right, so the table ends exactly at its margin whatever the widths add up to.
    QVector<int> edges{left};
    for (int w : columnWidths)
        edges << edges.last() + w;
    edges.last() = right;
    return edges;
}

// The state of one layOut run, shared by every draw method: the document and its canvas, the
// printable area, the table's sides and column edges, the page limits and the cursor.
struct ListPrintout::Layout
{
    PrintDocument &doc;
    PageCanvas &c;
    MmPair mm;
    // The page minus the unprintable border, in drawing units.
    QRect area;
    int tableLeft = 0;
    int tableRight = 0;
    // Column edges from fittedEdges, one more than the number of columns.
    QVector<int> edges;
    int top = 0;         // where the heading starts on every page
    int limit = 0;       // no row reaches below this
    // The single-line row height, which is the least height any row gets.
    int rowHeight = 0;
    int y = 0;           // the cursor
    int page = 0;        // index of the current page, from 0
    // Formatted once, so every page's footer shows the same time.
    QString printTime;
    // Shared by column fitting, row heights and cell drawing, so each text is measured once.
    CellWidths widths;
};

namespace {

// A width divided into halves the way the centred texts of the page model
// are: integer halves rounded towards zero.
int centredLeft(int x1, int x2, int width)
{
    // For example, x1 = 0, x2 = 101 and width 11 give 0 + 50 − 5 = 45.
    return x1 + (x2 - x1) / 2 - width / 2;
}

} // namespace

// Writes the title (12 pt bold), the two label–value lines and the subtitle, each centred across
// the whole printable area rather than the table. The cursor moves down one line height after
// each. A shown logo sits at the table's left, starting from the heading's top.
void ListPrintout::drawHeading(Layout &l)
{
    PageCanvas &c = l.c;
    const int headingTop = l.y;
    const int mid1 = l.area.left();
    const int mid2 = l.area.left() + l.area.width();

    c.setFont(FontSpec{QStringLiteral("Arial"), 12, true});
    DrawCentered(c, mid1, mid2, m_title, l.y);
    l.y += c.textHeight();

    // Each line is the bold label plus a space, followed by the regular value, centred as one
    // text. The total width is therefore measured with each part in its own weight.
    for (const auto &[label, value] : {std::pair{m_label1, m_value1}, std::pair{m_label2, m_value2}}) {
        c.setFont(FontSpec{QStringLiteral("Arial"), 8, true});
        const QString boldPart = label + QLatin1Char(' ');
        const int boldWidth = c.textWidth(boldPart);
        c.setBold(false);
        const int x = centredLeft(mid1, mid2, boldWidth + c.textWidth(value));
        c.setBold(true);
        c.textOut(x, l.y, boldPart);
        c.setBold(false);
        c.textOut(x + boldWidth, l.y, value);
        l.y += c.textHeight();
    }

    c.setFont(FontSpec{QStringLiteral("Arial"), 8, false});
    DrawCentered(c, mid1, mid2, m_subtitle, l.y);
    l.y += c.textHeight();

    if (m_settings.logo) {
        const QSize pixels = picturePixels(m_settings.logoPath);
        if (pixels.isValid()) {
            // 40 mm wide; at most 35 mm high.
            int w = l.mm.h(40);
            // The height follows the picture's proportions at 40 mm width. A 400 × 100 pixel
            // picture gets 10 mm. A 100 × 200 one would need 80 mm, so its height is cut to 35 mm
            // and its width recomputed to 17.5 mm.
            int h = int(std::lround(double(pixels.height()) * w / pixels.width()));
            if (h > l.mm.v(35)) {
                h = l.mm.v(35);
                w = int(std::lround(double(pixels.width()) * h / pixels.height()));
            }
            const QImage image = readPicture(m_settings.logoPath, QSize(w, h));
            if (!image.isNull()) {
                c.drawPicture(QRect(l.tableLeft, headingTop, w, h), image, m_settings.logoPath);
                // The cursor ends below the logo only when the logo is taller than the text lines.
                l.y = qMax(l.y, headingTop + h);
            }
        }
    }
}

// Draws the grey band 5 mm below the cursor, with each column title centred in its cell, and
// leaves the cursor at the band's bottom edge.
void ListPrintout::drawHeaderBand(Layout &l)
{
    PageCanvas &c = l.c;
    const int bandTop = l.y + l.mm.v(5);
    int bandHeight = l.mm.v(4);
    if (m_headerFactor != 1)
        bandHeight = int(std::lround(1.2 * c.textHeight(QStringLiteral("hj")))) * m_headerFactor;
    // A title wider than its column wraps; the band grows to hold it.
    c.setFont(FontSpec{QStringLiteral("Arial"), 8, true});
    for (int i = 0; i < m_columns.size(); ++i) {
        const int width = cellWidth(l, i);
        // Long words are broken before measuring, exactly as the drawing loop below does, so the
        // height and the drawing see the same text.
        const QString title = breakLongWords(c, m_columns[i].title, width);
        if (c.textWidth(title) > width)
            bandHeight = qMax(bandHeight, c.textBoxHeight(width, Qt::AlignCenter | Qt::TextWordWrap, title));
    }
    const QRect band(l.tableLeft, bandTop, l.tableRight - l.tableLeft, bandHeight);
    c.fillRect(band, QColor(204, 204, 204));
    c.setPen(PenSpec());
    // The band's bottom edge is always ruled; its top edge only with row lines.
    c.line(band.left(), bandTop + bandHeight, l.tableRight, bandTop + bandHeight);
    if (m_settings.rowLines) {
        c.line(band.left(), bandTop, l.tableRight, bandTop);
        c.line(band.left(), bandTop + bandHeight, l.tableRight, bandTop + bandHeight);
    }
    c.setFont(FontSpec{QStringLiteral("Arial"), 8, true});
    const int inset = l.mm.h(0.5);
    for (int i = 0; i < m_columns.size(); ++i) {
        // Cells start half a millimetre inside the column edge; cellWidth has already taken that
        // inset from both sides.
        const QRect cell(l.edges[i] + inset, bandTop, cellWidth(l, i), bandHeight);
        const QString title = breakLongWords(c, m_columns[i].title, cell.width());
        // Only a title wider than its cell gets word wrap; one that fits stays on a single centred
        // line.
        const int flags = c.textWidth(title) > cell.width() ? int(Qt::AlignCenter | Qt::TextWordWrap)
                                                            : int(Qt::AlignCenter);
        c.textBox(cell, flags, title);
        if (m_settings.columnLines) {
            c.line(l.edges[i], bandTop, l.edges[i], bandTop + bandHeight);
            c.line(l.edges[i + 1], bandTop, l.edges[i + 1], bandTop + bandHeight);
        }
    }
    l.y = bandTop + bandHeight;
}

// A text that does not fit on one line is wrapped and centred in the cell, whatever its alignment.
// Otherwise it is centred vertically and placed by its alignment code: 0 centred, positive 1 mm
// from the left, negative 1 mm from the right.
void ListPrintout::drawCell(Layout &l, const QRect &cell, const QString &text, int alignment)
{
    PageCanvas &c = l.c;
    // The width comes from the shared cache under the canvas's current boldness, which drawRow
    // sets before drawing its cells.
    const int width = l.widths.width(text, c.font().bold);
    if (!fitsOneLine(l, width, cell.width(), alignment)) {
        c.textBox(cell, Qt::AlignCenter | Qt::TextWordWrap, breakLongWords(c, text, cell.width()));
        return;
    }
    const int y = cell.top() + (cell.height() - c.textHeight()) / 2;
    if (alignment == 0)
        c.textOut(centredLeft(cell.left(), cell.left() + cell.width(), width), y, text);
    else if (alignment > 0)
        c.textOut(cell.left() + l.mm.h(1), y, text);
    else
        c.textOut(cell.left() + cell.width() - l.mm.h(1) - width, y, text);
}

// For example, a right-aligned text 19 mm wide fits a 20 mm cell, but one 19.5 mm wide does not;
// the same text centred would fit.
bool ListPrintout::fitsOneLine(const Layout &l, int textWidth, int cellWidth, int alignment)
{
    // A text set against a side keeps 1 mm from it.
    return textWidth + (alignment == 0 ? 0 : l.mm.h(1)) <= cellWidth;
}

// The column width minus the half-millimetre inset on each side, so a 20 mm column leaves 19 mm.
int ListPrintout::cellWidth(const Layout &l, int column) const
{
    return l.edges[column + 1] - l.edges[column] - 2 * l.mm.h(0.5);
}

int ListPrintout::rowHeight(Layout &l, const QStringList &cells, bool total, bool firstTotal)
{
    // A cell text wider than its column wraps; the row grows to its tallest
    // wrapped cell so that no line runs into the rows above and below.
    PageCanvas &c = l.c;
    // Bold only for the first total row, matching the font drawRow uses on that row's black
    // background.
    c.setFont(FontSpec{QStringLiteral("Arial"), 8, total && firstTotal});
    int height = l.rowHeight;
    // Total rows skip their first two columns, or every column when the table has fewer than
    // three.
    const int firstColumn = total ? qMin(2, int(m_columns.size())) : 0;
    for (int i = firstColumn; i < m_columns.size() && i < cells.size(); ++i) {
        const int width = cellWidth(l, i);
        if (!fitsOneLine(l, l.widths.width(cells[i], c.font().bold), width, m_columns[i].alignment))
            height = qMax(height, c.textBoxHeight(width, Qt::AlignCenter | Qt::TextWordWrap,
                                                  breakLongWords(c, cells[i], width)));
    }
    return height;
}

void ListPrintout::drawRow(Layout &l, const QStringList &cells, bool total, bool firstTotal, int indexOnPage,
                           int height)
{
    PageCanvas &c = l.c;
    QColor background = m_settings.colour0;
    // indexOnPage is 1 for a page's first row, so with alternating colours that row gets colour1
    // and the next gets colour0.
    if (m_settings.multiColour && indexOnPage % 2 == 1)
        background = m_settings.colour1;
    if (total)
        background = firstTotal ? QColor(Qt::black) : QColor(Qt::white);

    const int firstColumn = total ? qMin(2, int(m_columns.size())) : 0;
    const int rowTop = l.y;
    // The fill starts at the first drawn column, so a total row leaves its first two columns
    // unpainted.
    if (firstColumn < m_columns.size())
        c.fillRect(QRect(l.edges[firstColumn], rowTop, l.tableRight - l.edges[firstColumn], height), background);

    const bool onBlack = background == QColor(Qt::black);
    c.setFont(FontSpec{QStringLiteral("Arial"), 8, onBlack});
    // Text on black is white and bold; the colour is set back to black after the cells so later
    // drawing is unaffected.
    c.setTextColour(onBlack ? QColor(Qt::white) : QColor(Qt::black));
    const int inset = l.mm.h(0.5);
    for (int i = firstColumn; i < m_columns.size(); ++i) {
        QString text = i < cells.size() ? cells[i] : QString();
        if (i == 0 && text == kTotalMarker)
            text.clear();
        const QRect cell(l.edges[i] + inset, rowTop, cellWidth(l, i), height);
        drawCell(l, cell, text, m_columns[i].alignment);
    }
    c.setTextColour(Qt::black);
    c.setPen(PenSpec());
    if (m_settings.rowLines) {
        c.line(l.tableLeft, rowTop, l.tableRight, rowTop);
        c.line(l.tableLeft, rowTop + height, l.tableRight, rowTop + height);
    }
    if (m_settings.columnLines) {
        // Each column rules both of its edges, so inner edges are drawn twice.
        for (int i = 0; i < m_columns.size(); ++i) {
            c.line(l.edges[i], rowTop, l.edges[i], rowTop + height);
            c.line(l.edges[i + 1], rowTop, l.edges[i + 1], rowTop + height);
        }
    }
    l.y = rowTop + height;
}

void ListPrintout::drawFooter(Layout &l)
{
    PageCanvas &c = l.c;
    // The footer's top sits 1 mm above the bottom margin, which is 4 mm below the row limit.
    const int y = l.area.top() + l.area.height() - l.mm.v(m_settings.bottom + 1);
    c.setTextColour(Qt::black);
    c.setFont(FontSpec{QStringLiteral("Arial"), 7, true});
    c.textOut(l.tableLeft, y, productLine());
    c.setBold(false);
    if (m_settings.dateTime) {
        const QString text = QStringLiteral("Datum i vrijeme ispisa: ") + l.printTime;
        // Right-aligned against the table's right side.
        c.textOut(l.tableRight - c.textWidth(text), y, text);
    }
    if (m_settings.pageNumbers)
        DrawCentered(c, l.tableLeft, l.tableRight, QString::number(l.page + m_firstPage), y);
}

void ListPrintout::closePage(Layout &l)
{
    // Order matters here: close the table, write the footer, then open the new page, because the
    // draw calls go to whichever page is current.
    l.c.setPen(PenSpec());
    l.c.line(l.tableLeft, l.y, l.tableRight, l.y);
    drawFooter(l);
    l.doc.newPage();
    ++l.page;
    // The new page starts at the top margin, not at the area's top.
    l.y = l.top;
    if (m_settings.repeatHeading)
        drawHeading(l);
    drawHeaderBand(l);
}

int ListPrintout::layOut(PrintDocument &doc, const QString &jobTitle)
{
    // A print time that has been set is used as it is, so repeated layouts show the same time.
    const QDateTime now = m_printTime.isValid() ? m_printTime : QDateTime::currentDateTime();
    doc.clear();
    // A document that cannot begin gives 0 and draws nothing.
    if (!doc.beginDoc(m_orientation, jobTitle))
        return 0;

    // The canvas belongs to the document, so everything drawn below is recorded onto its current
    // page.
    Layout l{doc, doc.canvas(), doc.mm(), {}, 0, 0, {}, 0, 0, 0, 0, 0, {}, {}};
    const QSize bounds = doc.pageBounds();
    l.area = QRect(QPoint(m_unprintable.left(), m_unprintable.top()),
                   QSize(bounds.width() - m_unprintable.left() - m_unprintable.right(),
                         bounds.height() - m_unprintable.top() - m_unprintable.bottom()));
    const int areaRight = l.area.left() + l.area.width();
    const int areaBottom = l.area.top() + l.area.height();
    // The table's sides are the side margins measured in from the printable area.
    l.tableLeft = l.area.left() + l.mm.h(m_settings.left);
    l.tableRight = areaRight - l.mm.h(m_settings.right);
    // Measuring the columns and laying out the rows: a step per row each.
    ProgressStage progress(QStringLiteral("Priprema stranica za ispis…"), 2 * int(m_rows.size()));
    const auto stopped = [&doc] {
        // No half printout is left in the preview.
        doc.endDoc();
        doc.clear();
        return 0;
    };
    // Fitting runs first and fills the shared width cache, so the drawing below mostly finds
    // widths already measured.
    l.edges = fittedEdges(l.tableLeft, l.tableRight, l.widths, &progress);
    if (progress.stopped())
        return stopped();
    l.top = l.area.top() + l.mm.v(m_settings.top);
    // Rows stop 5 mm above the bottom margin, which leaves room for the footer.
    l.limit = areaBottom - l.mm.v(m_settings.bottom + 5);
    l.printTime = now.toString(QStringLiteral("dd.MM.yyyy HH:mm"));
    l.y = l.top;

    drawHeading(l);
    drawHeaderBand(l);

    l.c.setFont(FontSpec{QStringLiteral("Arial"), 7, false});
    // The base row height is 1.2 lines of 7 pt regular, rounded, times the row factor; the cells
    // themselves are drawn in 8 pt.
    l.rowHeight = int(std::lround(1.2 * l.c.textHeight(QStringLiteral("hj")))) * m_rowFactor;

    bool totalSeen = false;
    int indexOnPage = 0;
    // Steps continue from the row count, which makes this loop the second half of the progress
    // range.
    int done = int(m_rows.size());
    for (const QStringList &row : std::as_const(m_rows)) {
        if (!progress.advance(done++))
            return stopped();
        const bool total = !row.isEmpty() && row.first() == kTotalMarker;
        const bool firstTotal = total && !totalSeen;
        // The first total row is preceded by a gap of half a row height, and the page-break test
        // counts that gap.
        const int drop = firstTotal ? l.rowHeight / 2 : 0;
        const int height = rowHeight(l, row, total, firstTotal);
        // A page holds at least one row, however tall the heading.
        if (l.y + drop + height > l.limit && indexOnPage > 0) {
            closePage(l);
            indexOnPage = 0;
        }
        l.y += drop;
        // Counted before drawing, so drawRow sees 1 for a page's first row.
        ++indexOnPage;
        drawRow(l, row, total, firstTotal, indexOnPage, height);
        totalSeen = totalSeen || total;
    }

    l.c.setPen(PenSpec());
    l.c.line(l.tableLeft, l.y, l.tableRight, l.y);
    // The signature needs 21 mm below the last row. If that would pass the limit, it moves to a
    // new page, which first gets the footer, the heading and the band.
    if (l.y + l.mm.v(3) + l.mm.v(18) > l.limit)
        closePage(l);
    l.c.setFont(FontSpec{QStringLiteral("Arial"), 10, false});
    const QString signature = QStringLiteral("Potpis: ____________________________");
    // The bottom of the signature's line lands 21 mm below the last row, and the signature ends 10
    // mm inside the table's right side.
    const int signatureTop = l.y + l.mm.v(3) + l.mm.v(18) - l.c.textHeight();
    l.c.textOut(l.tableRight - l.mm.h(10) - l.c.textWidth(signature), signatureTop, signature);
    drawFooter(l);

    doc.endDoc();
    // Pages are counted from 0, so the page count is the last index plus one.
    return l.page + 1;
}

} // namespace kalvor
