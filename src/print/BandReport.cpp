/*
 * Lays out a band report into pages, in two passes through layOut. countPages runs it without a
 * document, so only the vertical position and the page counter move; run then clears and opens the
 * document and runs it again with that count, so that every band can show the page total. Breaks
 * fall in the same places in both passes because the same heights are added either way.
 */
#include "print/BandReport.h"

#include "print/PageCanvas.h"
#include "print/PrintDocument.h"

namespace kalvor {

int BandReport::countPages() const
{
    return layOut(nullptr, 0);
}

int BandReport::run(PrintDocument &doc, const QString &jobTitle) const
{
    // The pages are counted before the document is cleared; the counting pass does not touch it.
    const int pages = countPages();
    doc.clear();
    // When the document cannot begin, 0 is returned and nothing is laid out, though the document
    // has already been cleared.
    if (!doc.beginDoc(m_orientation, jobTitle))
        return 0;
    layOut(&doc, pages);
    doc.endDoc();
    return pages;
}

// Both passes go through here: without a document nothing is drawn and
// only the page breaks are found.
int BandReport::layOut(PrintDocument *doc, int pageCount) const
{
    BandContext ctx;
    ctx.mm = millimetrePair();
    // The margin rectangle, or the whole sheet when marginRect gives none.
    ctx.area = marginRect(m_orientation, m_margins).value_or(wholeSheet(m_orientation));
    ctx.pageCount = pageCount;
    PageCanvas measuring;
    const auto canvas = [&]() -> PageCanvas & { return doc ? doc->canvas() : measuring; };
    // The bottom limit leaves room for the footer: an area with top 50 and height 1000 and a
    // 40-high footer gives 1010.
    const int bottom = ctx.area.top() + ctx.area.height() - (pageFooter ? pageFooter.height : 0);
    int y = ctx.area.top();

    const auto place = [&](const Band &band) {
        if (band && doc) {
            // Each band draws with its own copy of the context.
            BandContext c = ctx;
            band.draw(canvas(), c, y);
        }
        // The height is added in both passes, so the counting pass breaks pages exactly where the
        // drawing pass does.
        if (band)
            y += band.height;
    };
    const auto endPage = [&] {
        if (pageFooter && doc)
            pageFooter.draw(canvas(), ctx, bottom);
    };
    bool rowOnPage = false;
    const auto newPage = [&] {
        endPage();
        if (doc)
            doc->newPage();
        ++ctx.page;
        rowOnPage = false;
        y = ctx.area.top();
        // The column header is repeated at the top of every new page; the title stands only on the
        // first.
        place(columnHeader);
    };

    place(title);
    place(columnHeader);
    for (int row = 0; row < rowCount; ++row) {
        // Without detailHeight every row takes no room and never breaks a page.
        const int h = detailHeight ? detailHeight(row) : 0;
        // A page takes at least one row, however tall.
        if (y + h > bottom && rowOnPage)
            newPage();
        if (detail && doc) {
            BandContext c = ctx;
            c.row = row;
            detail(canvas(), c, y);
        }
        y += h;
        rowOnPage = true;
    }
    if (summary) {
        // The summary goes to a new page only when it does not fit and a row already stands on
        // this page; with no rows it stays under the title.
        if (y + summary.height > bottom && rowOnPage)
            newPage();
        place(summary);
    }
    endPage();
    // ctx.page started at 1 and grew by one per break, so it is the number of pages.
    return ctx.page;
}

} // namespace kalvor
