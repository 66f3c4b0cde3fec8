/*
 * Draws the cash journal's pages onto a print document: for each page a frame with the title, the
 * column lines and the headings, then its entry rows, then the summary box with its figures,
 * labels, the balance in words and the period line. DrawCashJournalPage draws one page;
 * DrawCashJournal and PreviewCashJournal walk a built document, while SaveCashJournalPdf draws
 * pages as the build callback hands them over. A `first` flag decides that only the first page
 * goes on the document's current page. JournalPen turns every millimetre position, from the
 * sheet's edges or from the table's origin, into device units of the sheet rectangle.
 */
#include "cash/CashJournalDrawing.h"

#include "print/PageModel.h"
#include "print/PageOutput.h"
#include "print/PrintDocument.h"

namespace kalvor {

namespace {

// Millimetres of the journal's layout.
constexpr double X0 = 7;
constexpr double Y0 = 30;
// The column boundaries from X0: the six columns are 13, 30, 67, 32 and 32
// mm wide, the sixth runs to 7 mm from the right edge.
constexpr double kColumn2 = 13, kColumn3 = 43, kColumn4 = 110, kColumn5 = 142, kColumn6 = 174;
// 186 mm is the 10 mm header band plus 22 rows of 8 mm (10 + 22 × 8), so the last row's bottom is
// the frame and the summary rows start on it.
constexpr double kTableHeight = 186;
constexpr double kHeaderBand = 10;
constexpr double kRowHeight = 8;
// The summary box starts inside column 3 (43 to 110 mm); its labels are drawn 3 mm in, at 61 mm.
constexpr double kSummaryLeft = 58;
constexpr double kFramePen = 0.8, kThinPen = 0.5;

// Holds the canvas, the sheet, the millimetre scale and the ink colour, and converts layout
// millimetres into device positions for the drawing functions.
class JournalPen
{
public:
    JournalPen(PageCanvas &canvas, const QRect &sheet, const QColor &ink)
        : c(canvas)
        , m_sheet(sheet)
        , ink(ink)
    {
    }

    // Positions: X from the table's left edge X0, Y from its top Y0, in mm.
    int x(double mm) const { return m_sheet.left() + m_mm.h(X0 + mm); }
    // Vertical positions use the vertical scale and horizontal ones the horizontal scale, so the
    // two may differ.
    int y(double mm) const { return m_sheet.top() + m_mm.v(Y0 + mm); }
    // From the sheet's own edges.
    int sheetX(double mm) const { return m_sheet.left() + m_mm.h(mm); }
    int sheetY(double mm) const { return m_sheet.top() + m_mm.v(mm); }
    // Measured inward from the right and bottom edges: right(7) is the table's right side,
    // bottom(10) the signature boxes' lower edge.
    int right(double mm) const { return m_sheet.left() + m_sheet.width() - m_mm.h(mm); }
    int bottom(double mm) const { return m_sheet.top() + m_sheet.height() - m_mm.v(mm); }
    // A length, not a position: no sheet offset is added.
    int mmX(double mm) const { return m_mm.h(mm); }

    void font(double points, bool bold, const QColor &colour, bool italic = false)
    {
        c.setFontSize(points);
        c.setBold(bold);
        c.setItalic(italic);
        c.setTextColour(colour);
    }
    void pen(double widthMm) { c.setPenWidth(m_mm.h(widthMm)); }
    void line(int x1, int y1, int x2, int y2) { c.line(x1, y1, x2, y2); }

    // The text shortened with "…" to end before `limit`.
    QString fit(const QString &text, int left, int limit) const { return c.elided(text, qMax(0, limit - left)); }
    // Left-aligned at `left` and shortened to end before `limit`.
    void text(int left, int top, const QString &text, int limit)
    {
        c.textOut(left, top, fit(text, left, limit));
    }
    // Centred between x1 and x2, shortened to fit between them.
    void centred(int x1, int x2, int top, const QString &text) { DrawCentered(c, x1, x2, fit(text, x1, x2), top); }
    // Ends exactly at `end`; the text is not shortened, so a long amount grows to the left.
    void rightAligned(int end, int top, const QString &text) { c.textOut(end - c.textWidth(text), top, text); }

    PageCanvas &c;
    const QRect m_sheet;
    const MmPair m_mm = millimetrePair();
    const QColor ink;
};

void drawFrame(JournalPen &p, const CashJournalDocument &journal, const CashJournalPage &page)
{
    PageCanvas &c = p.c;
    c.reset();
    c.setPenColour(p.ink);
    const int left = p.sheetX(0), right = p.right(0);

    // Title and the journal's number and currency.
    p.font(14, true, p.ink);
    p.centred(left, right, p.sheetY(12), journal.title);
    if (!page.secondLine.isEmpty()) {
        p.font(9, true, p.ink);
        p.centred(left, right, p.sheetY(18), page.secondLine);
    }

    // The table: the frame, the column lines, the header band and the rows.
    const int tableRight = p.right(7);
    p.pen(kFramePen);
    c.rectangle(QRect(QPoint(p.x(0), p.y(0)), QPoint(tableRight, p.y(kTableHeight))));
    p.line(p.x(kColumn2), p.y(0), p.x(kColumn2), p.y(kTableHeight));
    p.line(p.x(kColumn3), p.y(0), p.x(kColumn3), p.y(kTableHeight));
    // Columns 4 and 5 run 40 mm below the table, through the five 8 mm summary rows whose figures
    // stand under them; column 6 runs only 8 mm, for the payouts cell of row 1.
    p.line(p.x(kColumn4), p.y(0), p.x(kColumn4), p.y(kTableHeight + 40));
    p.line(p.x(kColumn5), p.y(0), p.x(kColumn5), p.y(kTableHeight + 40));
    p.line(p.x(kColumn6), p.y(0), p.x(kColumn6), p.y(kTableHeight + 8));
    // The summary box under the table.
    p.line(p.x(kSummaryLeft), p.y(kTableHeight + 40), p.x(kColumn5), p.y(kTableHeight + 40));
    p.line(p.x(kSummaryLeft), p.y(kTableHeight), p.x(kSummaryLeft), p.y(kTableHeight + 40));
    p.line(p.x(kColumn5), p.y(kTableHeight + 8), p.x(kColumn6), p.y(kTableHeight + 8));
    p.pen(kThinPen);
    // Lines at 10 + 8k mm for k = 0 to 21: the first closes the header band, and the 22nd row's
    // bottom is the frame itself.
    for (int k = 0; k < kJournalRowsPerPage; ++k)
        p.line(p.x(0), p.y(kHeaderBand + kRowHeight * k), tableRight, p.y(kHeaderBand + kRowHeight * k));
    // The tops of summary rows 1 to 5 (186 to 218 mm); the fifth row's bottom at 226 mm is the box
    // line drawn above.
    for (int k = 0; k <= 4; ++k)
        p.line(p.x(kSummaryLeft), p.y(kTableHeight + kRowHeight * k), p.x(kColumn5),
               p.y(kTableHeight + kRowHeight * k));

    // The column headings.
    p.font(9, true, p.ink);
    // Seven boundaries for six columns: heading i is centred between bounds[i] and bounds[i+1];
    // with fewer than six headings the rest stay blank, and headings past six are ignored.
    const int bounds[] = {p.x(0), p.x(kColumn2), p.x(kColumn3), p.x(kColumn4), p.x(kColumn5), p.x(kColumn6),
                          tableRight};
    for (int i = 0; i < 6 && i < journal.headings.size(); ++i)
        p.centred(bounds[i], bounds[i + 1], p.y(3), journal.headings.at(i));

    // The signature boxes and "Blag. priloga".
    p.pen(kThinPen);
    p.font(8, true, p.ink);
    const struct
    {
        double from, to;
        const QString &text;
    } boxes[] = {{62, 122, journal.control}, {130, 190, journal.cashier}};
    for (const auto &box : boxes) {
        c.rectangle(QRect(QPoint(p.x(box.from), p.bottom(20)), QPoint(p.x(box.to), p.bottom(10))));
        p.text(p.x(box.from + 2), p.bottom(20) + p.mmX(1), box.text, p.x(box.to - 1));
    }
    // Just below the summary box (bottom at 226 mm); drawSummary writes the count 30 mm to its
    // right on the same line.
    c.textOut(p.x(132), p.y(229), QStringLiteral("Blag. priloga"));
}

void drawRows(JournalPen &p, const CashJournalPage &page)
{
    // Descriptions and order lines end 1 mm before column 4.
    const int descriptionEnd = p.x(kColumn4 - 1);
    for (qsizetype r = 0; r < page.rows.size(); ++r) {
        const CashJournalRow &row = page.rows.at(r);
        // Row r starts at 10 + 8r mm: the fourth row (r = 3) at 34 mm.
        const double top = kHeaderBand + kRowHeight * double(r);
        // Large descriptions are drawn 1.5 mm lower in 12 pt; the others stay at the row's top in
        // 10 pt, leaving room for the 8 pt order line at 4 mm.
        if (row.largeDescription) {
            p.font(12, true, Qt::black);
            p.text(p.x(kColumn3 + 1), p.y(top + 1.5), row.description, descriptionEnd);
        } else {
            p.font(10, true, Qt::black);
            p.text(p.x(kColumn3 + 1), p.y(top), row.description, descriptionEnd);
        }
        p.font(11, true, Qt::black);
        p.centred(p.x(kColumn2), p.x(kColumn3), p.y(top + 1.5), row.date);
        p.centred(p.x(0), p.x(kColumn2), p.y(top + 1.5), row.number);
        // A receipt ends 2 mm before column 4's right edge (kColumn5), a payout 2 mm before column
        // 5's (kColumn6).
        p.rightAligned(p.x((row.incoming ? kColumn5 : kColumn6) - 2), p.y(top + 1.5), row.amount);
        p.font(10, true, Qt::black);
        p.centred(p.x(kColumn6), p.right(7), p.y(top + 2), row.voucher);
        if (!row.orderLine.isEmpty()) {
            p.font(8, true, Qt::black);
            p.text(p.x(kColumn3 + 1), p.y(top + 4), row.orderLine, descriptionEnd);
        }
    }
}

void drawSummary(JournalPen &p, const CashJournalPage &page)
{
    // The tops of the five summary rows, 8 mm apart from the table's bottom.
    const double tops[] = {kTableHeight, kTableHeight + 8, kTableHeight + 16, kTableHeight + 24, kTableHeight + 32};
    // The figures, each ending 1 mm left of its column's right edge.
    p.font(10, true, Qt::black);
    p.rightAligned(p.x(kColumn5 - 1), p.y(tops[0] + 3), page.receipts.text());
    p.rightAligned(p.x(kColumn6 - 1), p.y(tops[0] + 3), page.payouts.text());
    for (int r = 0; r < 4; ++r)
        p.rightAligned(p.x(kColumn5 - 1), p.y(tops[r + 1] + 3), page.cells[r].text());

    // The labels.
    const int labelEnd = p.x(kColumn4 - 0.5);
    for (int r = 0; r < 5; ++r) {
        // Row 2 with the carried-in line holds two 8 pt lines, "Saldo" at 195 mm and the
        // carried-in text at 197.8 mm, in place of the single 9 pt label at 197 mm.
        if (r == 1 && page.carriedInLine) {
            p.font(8, false, p.ink);
            p.text(p.x(61), p.y(195), page.labels[1], labelEnd);
            p.font(8, false, Qt::black);
            p.text(p.x(61), p.y(197.8), page.carriedInText, labelEnd);
            continue;
        }
        p.font(9, false, p.ink);
        p.text(p.x(61), p.y(tops[r] + 3), page.labels[r], labelEnd);
    }

    // The words stand under the summary box, from 63 mm to 7 mm from the right edge.
    if (!page.words.isEmpty()) {
        p.font(8, false, Qt::black, true);
        p.text(p.x(63), p.y(236), page.words, p.right(7));
    }
    p.font(10, true, Qt::black);
    p.c.textOut(p.x(162), p.y(229), QString::number(page.entryCount));
    // At 22 mm from the sheet's top, below the second line at 18 mm.
    if (!page.periodLine.isEmpty()) {
        p.font(10, false, Qt::black);
        p.centred(p.sheetX(0), p.right(0), p.sheetY(22), page.periodLine);
    }
}

} // namespace

void DrawCashJournalPage(PrintDocument &doc, const QRect &sheet, const CashJournalDocument &journal,
                         const CashJournalPage &page, bool first)
{
    // The first page uses the page the document already has open.
    if (!first)
        doc.newPage();
    // A new pen for each page; its ink follows the journal's colour choice, while the entry
    // figures are drawn in black.
    JournalPen p(doc.canvas(), sheet, inkColour(journal.colour));
    drawFrame(p, journal, page);
    drawRows(p, page);
    drawSummary(p, page);
}

void DrawCashJournal(PrintDocument &doc, const QRect &sheet, const CashJournalDocument &journal)
{
    for (qsizetype i = 0; i < journal.pages.size(); ++i)
        DrawCashJournalPage(doc, sheet, journal, journal.pages.at(i), i == 0);
}

bool PreviewCashJournal(PrintDocument &doc, const CashJournalDocument &journal)
{
    // When the document cannot begin, nothing is drawn and the caller gets false.
    if (!doc.beginDoc(Orientation::Portrait, kJobCashJournal))
        return false;
    DrawCashJournal(doc, wholeSheet(Orientation::Portrait), journal);
    doc.endDoc();
    return true;
}

bool SaveCashJournalPdf(const std::function<void(const CashJournalPageSink &each)> &build, const QString &path,
                        QString *error, const QStringList &databases, int *pageCount)
{
    const QRect sheet = wholeSheet(Orientation::Portrait);
    return savePdfDrawnAside(
        Orientation::Portrait, kJobCashJournal, path,
        [&](PrintDocument &doc) {
            // The flag lives in the drawing callback, so only the first page that `build` hands
            // over goes on the opened page and every later one starts a new page.
            bool first = true;
            build([&](const CashJournalDocument &texts, const CashJournalPage &page) {
                DrawCashJournalPage(doc, sheet, texts, page, first);
                first = false;
            });
        },
        error, databases, pageCount);
}

} // namespace kalvor
