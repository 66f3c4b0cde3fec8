/*
 * Prints the service recapitulation through a BandReport on portrait A4 with 10 mm margins. layOut
 * fills five bands with drawing lambdas: a title, a grey column header, one two-line detail per
 * service, a summary and a page footer. Each lambda captures the conversion pair from millimetres
 * and, where it needs them, the column edges and the report's members. The detail band draws
 * m_rows by ctx.row, so rowCount and detailHeight must agree with what detail draws. Cell texts
 * come from cellsOf and are cut to their column's width by elision.
 */
#include "vehicles/ServiceRecapReport.h"

#include "core/Amounts.h"
#include "print/BandReport.h"
#include "print/PageCanvas.h"
#include "print/PrintDocument.h"

namespace kalvor {

namespace {

// Six titles, one for each width in kWidthsMm and each pair of cellsOf; put reads from[column +
// 1], so the three lists must keep the same length.
const QStringList kTitles{QStringLiteral("R.br."),          QStringLiteral("Datum/djelatnik"),
                          QStringLiteral("Tvrtka/serviser"), QStringLiteral("Vozilo/vrsta popravka"),
                          QStringLiteral("Stanje km/sati"),  QStringLiteral("Cijena")};
// 190 mm between the margins of portrait A4.
const double kWidthsMm[] = {12, 30, 42, 62, 22, 22};
// The plain font of the detail lines, also used to measure their line height before any page is
// drawn.
const FontSpec kRecapCell{QStringLiteral("Arial"), 8, false};
const FontSpec kCellBold{QStringLiteral("Arial"), 8, true};

// The upper and the lower line of each column of a service.
QVector<QPair<QString, QString>> cellsOf(const PeriodicRecord &r)
{
    return {{QString::number(r.rbr), {}},
            {periodicDateText(r.datum), r.djelatnik},
            {r.firma, r.serviser},
            {r.regOznaka + u' ' + r.vozilo, r.opis},
            {FormatAmountZero(r.stanjeKm), FormatAmount(r.sati)},
            {FormatAmount(r.iznos), {}}};
}

} // namespace

ServiceRecapReport::ServiceRecapReport(QVector<PeriodicRecord> rows, ServiceRecapHeader header, PeriodicTotals totals,
                                       QDateTime printTime)
    : m_rows(std::move(rows))
    , m_header(std::move(header))
    , m_totals(totals)
    , m_printTime(std::move(printTime))
{
}

int ServiceRecapReport::layOut(PrintDocument &doc) const
{
    BandReport report;
    report.setOrientation(Orientation::Portrait);
    report.setMargins({10, 10, 10, 10});
    const MmPair mm = millimetrePair();
    // Column edges as running sums of the widths in device units: from[0] is 0, from[1] is 12 mm
    // and from[2] is 42 mm, up to from[6] at 190 mm.
    QVector<int> from{0};
    for (double w : kWidthsMm)
        from << from.last() + mm.h(w);
    // Figures stand right in their columns, texts left.
    const auto put = [mm, from](PageCanvas &c, const BandContext &ctx, int column, int y, const QString &text) {
        // Each cell keeps 1 mm free on both sides of its column, so the text width is the column's
        // less 2 mm.
        const int left = ctx.area.left() + from[column] + mm.h(1);
        const int width = from[column + 1] - from[column] - mm.h(2);
        const QString shown = c.elided(text, width);
        // Columns 4 and 5, the readings and hours and the price, are right-aligned by their elided
        // text's width.
        if (column >= 4)
            c.textOut(left + width - c.textWidth(shown), y, shown);
        else
            c.textOut(left, y, shown);
    };

    report.title.height = mm.v(30);
    // The 30 mm title band stacks the heading, the centred title at 6 mm, the period at 13 mm, and
    // the company and vehicle at 19 and 24 mm.
    report.title.draw = [this, mm](PageCanvas &c, const BandContext &ctx, int top) {
        const int left = ctx.area.left();
        const int right = left + ctx.area.width();
        c.setFont(FontSpec{QStringLiteral("Arial"), 8, false, true});
        c.textOut(left, top, c.elided(m_header.head, ctx.area.width()));
        c.setFont(FontSpec{QStringLiteral("Arial"), 14, true});
        DrawCentered(c, left, right, QStringLiteral("Rekapitulacija servisiranja vozila"), top + mm.v(6));
        c.setFont(FontSpec{QStringLiteral("Arial"), 9, false});
        // Without a period the line at 13 mm stays empty, and the lines below keep their places.
        if (m_header.period)
            DrawCentered(c, left, right,
                         QStringLiteral("razdoblje od ") + periodicDateText(m_header.period->from)
                             + QStringLiteral(" do ") + periodicDateText(m_header.period->to),
                         top + mm.v(13));
        c.textOut(left, top + mm.v(19), QStringLiteral("Tvrtka: ") + m_header.company);
        c.textOut(left, top + mm.v(24), QStringLiteral("Vozilo: ") + m_header.vehicle);
    };

    report.columnHeader.height = mm.v(7);
    report.columnHeader.draw = [put, mm](PageCanvas &c, const BandContext &ctx, int top) {
        // The grey fill is 6 mm high inside the 7 mm band, leaving a gap before the first service.
        const QRect band(ctx.area.left(), top, ctx.area.width(), mm.v(6));
        c.fillRect(band, QColor(204, 204, 204));
        c.setFont(kCellBold);
        for (int i = 0; i < kTitles.size(); ++i)
            put(c, ctx, i, top + mm.v(1.5), kTitles[i]);
    };

    // A canvas that is not on any page gives the line height that both detailHeight and detail
    // need.
    PageCanvas measure;
    measure.setFont(kRecapCell);
    const int line = measure.textHeight();
    report.rowCount = int(m_rows.size());
    // Every service takes the same height, two font lines plus 1.5 mm, whatever its row.
    report.detailHeight = [line, mm](int) { return 2 * line + mm.v(1.5); };
    report.detail = [this, put, line, mm](PageCanvas &c, const BandContext &ctx, int top) {
        const QVector<QPair<QString, QString>> cells = cellsOf(m_rows.at(ctx.row));
        for (int i = 0; i < cells.size(); ++i) {
            // The font is set again for each cell, as put elides by the canvas's current font.
            c.setFont(kRecapCell);
            put(c, ctx, i, top + mm.v(0.5), cells[i].first);
            put(c, ctx, i, top + mm.v(0.5) + line, cells[i].second);
        }
        // The separator is drawn at the same height that detailHeight gives, so it lies on the
        // band's lower edge.
        const int bottom = top + 2 * line + mm.v(1.5);
        c.setPen(PenSpec{QColor(160, 160, 160), 0});
        c.line(ctx.area.left(), bottom, ctx.area.left() + ctx.area.width(), bottom);
    };

    report.summary.height = mm.v(16);
    report.summary.draw = [this, put, mm](PageCanvas &c, const BandContext &ctx, int top) {
        c.setFont(kCellBold);
        c.textOut(ctx.area.left(), top + mm.v(3), QStringLiteral("Ukupno sati/cijena:"));
        // The totals stand under "Stanje km/sati" and "Cijena", right-aligned like the figures
        // above them.
        put(c, ctx, 4, top + mm.v(3), FormatAmount(m_totals.hours));
        put(c, ctx, 5, top + mm.v(3), FormatAmount(m_totals.amount));
        c.textOut(ctx.area.left(), top + mm.v(9),
                  QStringLiteral("Broj stavki u popisu: ") + QString::number(m_totals.count));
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
        // The total of pages comes from the band context, so the footer can name it on every page.
        const QString page = QStringLiteral("Str. %1 od %2").arg(ctx.page).arg(ctx.pageCount);
        c.textOut(right - c.textWidth(page), top + mm.v(3), page);
    };

    return report.run(doc, QStringLiteral("Kalvor - rekapitulacija servisa"));
}

} // namespace kalvor
