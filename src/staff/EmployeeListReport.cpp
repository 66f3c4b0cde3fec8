/*
 * Lays out the employee list on portrait A4 through a BandReport. layOut first measures every
 * record's cells to fix the column widths and each row's height. It then hands the report draw
 * callbacks for the title, column header, detail rows, summary and page footer, which the report
 * runs while paging into the PrintDocument. cellsOf maps a record to its five two-line cells for
 * both the measuring and the drawing pass, and textHeight and putText share one wrap rule, so
 * measured heights match what is drawn.
 */
#include "staff/EmployeeListReport.h"

#include "print/BandReport.h"
#include "print/ColumnFit.h"
#include "print/JobTitles.h"
#include "print/PageCanvas.h"
#include "print/PrintDocument.h"

namespace kalvor {

namespace {

// 190 mm between the 10 mm margins of portrait A4: the columns' widths when
// every value fits them. A staff number, an identity number or a type that
// does not fit widens its column, and the texts beside it wrap.
const QStringList kTitles{QStringLiteral("MBR"), QStringLiteral("Radno mjesto/zvanje"), QStringLiteral("Osobna isk."),
                          QStringLiteral("Ime i prezime/adresa"), QStringLiteral("Tip")};
// Indexed like kTitles and the cells of cellsOf; the three must keep the same column count, since
// least is sized from kTitles and filled from the cells.
const double kWidthsMm[] = {16, 46, 26, 76, 26};

// Measuring and drawing use this same pair of fonts, so the measured widths and the drawn widths
// agree.
const FontSpec kCell{QStringLiteral("Arial"), 8, false};
const FontSpec kCellBold{QStringLiteral("Arial"), 8, true};

// What a row prints in each column: the upper and the lower line, and
// whether the upper one is bold.
struct Cell
{
    QString upper;
    QString lower;
    bool bold = false;
};

// A staff number of 0 prints as an empty cell; the type column shows typeLetter on top with the
// TIPS text below, and only the name line is bold.
QVector<Cell> cellsOf(const EmployeeRecord &e)
{
    return {{e.mbr != 0 ? QString::number(e.mbr) : QString(), {}},
            {e.radnoMjesto, e.zvanje},
            {e.osobna, {}},
            {e.imePrezime, e.adresa, true},
            {EmployeeListReport::typeLetter(e), e.tips}};
}

// The height of a text in a cell `width` wide: one line, or the lines it
// wraps to; nothing for an empty text.
int textHeight(PageCanvas &c, const QString &text, int width)
{
    if (text.isEmpty())
        return 0;
    // This single-line test must match putText's exactly, because row heights measured here decide
    // where the following rows are drawn.
    if (c.textWidth(text) <= width)
        return c.textHeight();
    return c.textBoxHeight(width, Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap, breakLongWords(c, text, width));
}

// Writes a text at its cell's left, wrapped when it is wider than the cell;
// returns its height.
int putText(PageCanvas &c, int x, int y, int width, const QString &text)
{
    if (text.isEmpty())
        return 0;
    if (c.textWidth(text) <= width) {
        c.textOut(x, y, text);
        return c.textHeight();
    }
    // The box is measured from the broken text first, so it is exactly as tall as textHeight
    // reported for the same text and width.
    const QString broken = breakLongWords(c, text, width);
    const int flags = Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap;
    const int height = c.textBoxHeight(width, flags, broken);
    c.textBox(QRect(x, y, width, height), flags, broken);
    return height;
}

} // namespace

EmployeeListReport::EmployeeListReport(QVector<EmployeeRecord> rows, QString heading, QDateTime printTime)
    : m_rows(std::move(rows))
    , m_heading(std::move(heading))
    , m_printTime(std::move(printTime))
{
}

QString EmployeeListReport::typeLetter(const EmployeeRecord &employee)
{
    // An unset type reads as 0; 1 to 8 map to A to H, e.g. 3 gives 'A' + 2 = 'C'; any other value,
    // 0 included, gives an empty text.
    const int tip = employee.tip.value_or(0);
    return tip >= 1 && tip <= 8 ? QString(QChar(u'A' + tip - 1)) : QString();
}

int EmployeeListReport::layOut(PrintDocument &doc) const
{
    BandReport report;
    report.setOrientation(Orientation::Portrait);
    report.setMargins({10, 10, 10, 10});
    const MmPair mm = millimetrePair();
    PageCanvas measure;
    measure.setFont(kCell);
    const int line = measure.textHeight();

    // The columns: each at least as wide as its widest word (a figure or an
    // identifier is never cut), 1 mm inside on both sides.
    const int padding = mm.h(2);
    QVector<int> preferred, least;
    for (int i = 0; i < kTitles.size(); ++i) {
        preferred << mm.h(kWidthsMm[i]);
        measure.setFont(kCellBold);
        least << widestWord(measure, kTitles[i]) + padding;
    }
    for (const EmployeeRecord &e : m_rows) {
        const QVector<Cell> cells = cellsOf(e);
        for (int i = 0; i < cells.size(); ++i) {
            measure.setFont(cells[i].bold ? kCellBold : kCell);
            // least grows to the widest unbreakable word of any row, measuring the upper line in
            // its own font and the lower line always regular.
            least[i] = qMax(least[i], widestWord(measure, cells[i].upper) + padding);
            measure.setFont(kCell);
            least[i] = qMax(least[i], widestWord(measure, cells[i].lower) + padding);
        }
    }
    // from holds the running left edges; with the preferred widths unchanged they are the device
    // offsets of 0, 16, 62, 88, 164 and 190 mm.
    const QVector<int> widths = fitColumnWidths(preferred, least);
    QVector<int> from{0};
    for (int w : widths)
        from << from.last() + w;

    // These helpers hold copies, but the header and detail callbacks capture them by reference, so
    // those callbacks are valid only while report.run, at the end of this method, is running.
    const auto cellLeft = [mm, from](const BandContext &c, int column) {
        return c.area.left() + from[column] + mm.h(1);
    };
    const auto cellWidth = [widths, padding](int column) { return widths[column] - padding; };

    report.title.height = mm.v(24);
    report.title.draw = [this, mm](PageCanvas &c, const BandContext &ctx, int top) {
        const int left = ctx.area.left();
        const int right = left + ctx.area.width();
        c.setFont(FontSpec{QStringLiteral("Arial"), 8, false, true});
        c.textOut(left, top, c.elided(m_heading, ctx.area.width()));
        c.setFont(FontSpec{QStringLiteral("Arial"), 14, true});
        DrawCentered(c, left, right, QStringLiteral("Popis aktivnih djelatnika"), top + mm.v(6));
        c.setFont(FontSpec{QStringLiteral("Arial"), 10, false});
        DrawCentered(c, left, right, QStringLiteral("na dan ") + m_printTime.toString(QStringLiteral("dd.MM.yyyy")),
                     top + mm.v(13));
    };

    report.columnHeader.height = mm.v(7);
    report.columnHeader.draw = [&, mm](PageCanvas &c, const BandContext &ctx, int top) {
        const QRect band(ctx.area.left(), top, ctx.area.width(), mm.v(6));
        c.fillRect(band, QColor(204, 204, 204));
        c.setPen(PenSpec{Qt::black, mm.h(0.3)});
        c.line(band.left(), top + band.height(), band.left() + band.width(), top + band.height());
        c.setFont(kCellBold);
        for (int i = 0; i < kTitles.size(); ++i)
            c.textBox(QRect(cellLeft(ctx, i), top, cellWidth(i), band.height()), Qt::AlignLeft | Qt::AlignVCenter,
                      kTitles[i]);
    };

    // Two lines per employee, more where a text wraps.
    QVector<int> rowHeights;
    for (const EmployeeRecord &e : m_rows) {
        const QVector<Cell> cells = cellsOf(e);
        // A row is at least two lines, and the upper part counts as at least one line even when
        // empty. Example: a name wrapping to two lines above a one-line address gives 3 lines,
        // plus 1.5 mm.
        int lines = 2 * line;
        for (int i = 0; i < cells.size(); ++i) {
            measure.setFont(cells[i].bold ? kCellBold : kCell);
            const int upper = qMax(line, textHeight(measure, cells[i].upper, cellWidth(i)));
            measure.setFont(kCell);
            lines = qMax(lines, upper + textHeight(measure, cells[i].lower, cellWidth(i)));
        }
        // The 1.5 mm holds detail's 0.5 mm offset above the text and leaves the rest before the
        // grey separator.
        rowHeights << lines + mm.v(1.5);
    }
    report.rowCount = int(m_rows.size());
    // Heights are computed per row index up front; detail must draw with the same fonts and
    // widths, or its text would overrun the row.
    report.detailHeight = [rowHeights](int row) { return rowHeights.at(row); };
    report.detail = [&, mm, line](PageCanvas &c, const BandContext &ctx, int top) {
        const QVector<Cell> cells = cellsOf(m_rows.at(ctx.row));
        const int first = top + mm.v(0.5);
        for (int i = 0; i < cells.size(); ++i) {
            c.setFont(cells[i].bold ? kCellBold : kCell);
            // The lower text starts below the upper text's real height, at least one line,
            // matching the measurement above.
            const int upper = qMax(line, putText(c, cellLeft(ctx, i), first, cellWidth(i), cells[i].upper));
            c.setFont(kCell);
            putText(c, cellLeft(ctx, i), first + upper, cellWidth(i), cells[i].lower);
        }
        const int bottom = top + rowHeights.at(ctx.row);
        c.setPen(PenSpec{QColor(160, 160, 160), 0});
        c.line(ctx.area.left(), bottom, ctx.area.left() + ctx.area.width(), bottom);
    };

    report.summary.height = mm.v(10);
    report.summary.draw = [this, mm](PageCanvas &c, const BandContext &ctx, int top) {
        c.setFont(kCellBold);
        c.textOut(ctx.area.left(), top + mm.v(3), QStringLiteral("Ukupno djelatnika: %1").arg(m_rows.size()));
    };

    report.pageFooter.height = mm.v(8);
    report.pageFooter.draw = [this, mm](PageCanvas &c, const BandContext &ctx, int top) {
        const int left = ctx.area.left();
        const int right = left + ctx.area.width();
        c.setPen(PenSpec{Qt::black, mm.h(0.2)});
        c.line(left, top + mm.v(2), right, top + mm.v(2));
        c.setFont(FontSpec{QStringLiteral("Arial"), 7, false});
        c.textOut(left, top + mm.v(3),
                  QStringLiteral("Datum i vrijeme ispisa: ") + m_printTime.toString(QStringLiteral("dd.MM.yyyy HH:mm")));
        const QString page = QStringLiteral("Str. %1 od %2").arg(ctx.page).arg(ctx.pageCount);
        c.textOut(right - c.textWidth(page), top + mm.v(3), page);
    };

    return report.run(doc, kJobEmployeeList);
}

} // namespace kalvor
