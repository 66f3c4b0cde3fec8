/*
 * Builds the printed fuel lists as FuelReport values: title, vehicle and period lines, column
 * titles and widths, row texts and summary lines. It lays each one out through a single band
 * report: a title, a grey column header, one detail band per row, summary lines split at a tab,
 * and a footer with the print time and page numbers. The three vehicle reports stamp the current
 * time, while the fleet report takes the time from its caller.
 */
#include "vehicles/FuelReports.h"

#include "core/Amounts.h"
#include "core/Formats.h"
#include "print/BandReport.h"
#include "print/JobTitles.h"
#include "print/PageCanvas.h"
#include "print/PrintDocument.h"

namespace kalvor {

namespace {

// The cell font is also measured to set the height of each detail line.
const FontSpec kFuelCell{QStringLiteral("Arial"), 9, false};
const FontSpec kBold{QStringLiteral("Arial"), 9, true};

// Without a period the caller's text is shown; the fleet report passes an empty one.
QString periodLine(const std::optional<FuelPeriod> &period, const QString &format, const QString &whenAll)
{
    if (!period)
        return whenAll;
    return QStringLiteral("Razdoblje od ") + period->from.toString(format) + QStringLiteral(" do ")
        + period->to.toString(format);
}

// The vehicle reports use the short date format; the fleet report passes "dd.MM.yyyy" itself.
QString shortPeriod(const std::optional<FuelPeriod> &period, const QString &whenAll)
{
    return periodLine(period, kShortDateFormat, whenAll);
}

} // namespace

QString FuelReportVehicleLine(const QString &make, const QString &plate)
{
    return QStringLiteral("Vozilo: ") + make + QStringLiteral("  ") + plate;
}

int FuelReport::layOut(PrintDocument &doc) const
{
    BandReport report;
    report.setOrientation(Orientation::Portrait);
    report.setMargins({10, 10, 10, 10});
    const MmPair mm = millimetrePair();
    PageCanvas measure;
    measure.setFont(kFuelCell);
    // Text height of the cell font; each detail band is this plus 1 mm.
    const int line = measure.textHeight();
    // Running left edges of the columns: column i spans from[i] to from[i + 1]. Widths 30, 90, 35,
    // 35 give edges at 0, 30, 120, 155 and 190 mm, each width converted before summing. The header
    // loop runs over `columns`, so a report needs at least as many widths as columns.
    QVector<int> from{0};
    for (double w : widthsMm)
        from << from.last() + mm.h(w);

    // 5 mm taller with a heading, the same 5 mm the draw moves the rest down.
    report.title.height = mm.v(heading.isEmpty() ? 22 : 27);
    report.title.draw = [this, mm](PageCanvas &c, const BandContext &ctx, int top) {
        const int left = ctx.area.left();
        const int right = left + ctx.area.width();
        int y = top;
        if (!heading.isEmpty()) {
            c.setFont(FontSpec{QStringLiteral("Arial"), 8, false, true});
            // The heading is elided to the printable width so it stays on one line.
            c.textOut(left, y, c.elided(heading, ctx.area.width()));
            y += mm.v(5);
        }
        c.setFont(FontSpec{QStringLiteral("Arial"), 14, true});
        DrawCentered(c, left, right, title, y);
        c.setFont(FontSpec{QStringLiteral("Arial"), 10, false});
        // The vehicle and period lines keep fixed offsets, so an empty vehicle line leaves a gap.
        if (!vehicleLine.isEmpty())
            DrawCentered(c, left, right, vehicleLine, y + mm.v(8));
        DrawCentered(c, left, right, periodLine, y + mm.v(13));
    };
    report.columnHeader.height = mm.v(7);
    report.columnHeader.draw = [this, mm, from](PageCanvas &c, const BandContext &ctx, int top) {
        const QRect band(ctx.area.left(), top, ctx.area.width(), mm.v(6));
        c.fillRect(band, QColor(204, 204, 204));
        c.setFont(kBold);
        // Each header cell is inset 1 mm on both sides, the same inset the detail cells use.
        for (int i = 0; i < columns.size(); ++i)
            c.textBox(QRect(ctx.area.left() + from[i] + mm.h(1), top, from[i + 1] - from[i] - mm.h(2), band.height()),
                      Qt::AlignLeft | Qt::AlignVCenter, columns[i]);
    };
    // The detail band is drawn once for each row, with ctx.row indexing `rows`.
    report.rowCount = int(rows.size());
    report.detailHeight = [line, mm](int) { return line + mm.v(1); };
    report.detail = [this, mm, from](PageCanvas &c, const BandContext &ctx, int top) {
        c.setFont(kFuelCell);
        const QStringList &cells = rows.at(ctx.row);
        // Cells beyond the columns are ignored, and a row with fewer cells leaves the remaining
        // columns blank.
        for (int i = 0; i < columns.size() && i < cells.size(); ++i) {
            const int width = from[i + 1] - from[i] - mm.h(2);
            c.textOut(ctx.area.left() + from[i] + mm.h(1), top + mm.v(0.5), c.elided(cells[i], width));
        }
    };
    // One 6 mm step per summary line plus one for the rule; four lines give five steps.
    report.summary.height = mm.v(6) * int(summary.size() + 1);
    report.summary.draw = [this, mm](PageCanvas &c, const BandContext &ctx, int top) {
        c.setPen(PenSpec{Qt::black, mm.h(0.2)});
        c.line(ctx.area.left(), top + mm.v(1), ctx.area.left() + ctx.area.width(), top + mm.v(1));
        c.setFont(kBold);
        int y = top + mm.v(3);
        for (const QString &s : summary) {
            // The label is the text before the first tab; section(tab, 1) takes everything after
            // it and prints it 60 mm to the right.
            c.textOut(ctx.area.left(), y, s.section(QLatin1Char('\t'), 0, 0));
            c.textOut(ctx.area.left() + mm.h(60), y, s.section(QLatin1Char('\t'), 1));
            y += mm.v(5);
        }
    };
    report.pageFooter.height = mm.v(8);
    report.pageFooter.draw = [this, mm](PageCanvas &c, const BandContext &ctx, int top) {
        const int left = ctx.area.left();
        const int right = left + ctx.area.width();
        c.setPen(PenSpec{Qt::black, mm.h(0.2)});
        c.line(left, top + mm.v(2), right, top + mm.v(2));
        c.setFont(FontSpec{QStringLiteral("Arial"), 7, false});
        c.textOut(left, top + mm.v(3),
                  QStringLiteral("Datum i vrijeme ispisa: ") + printTime.toString(QStringLiteral("dd.MM.yyyy HH:mm")));
        // Page numbers come from the band context, so the total is known when the footer is drawn.
        const QString page = QStringLiteral("Str. %1 od %2").arg(ctx.page).arg(ctx.pageCount);
        c.textOut(right - c.textWidth(page), top + mm.v(3), page);
    };
    return report.run(doc, kJobList);
}

FuelReport SectionsReport(const QVector<VehicleSection> &sections, const QString &vehicleLine,
                          const std::optional<FuelPeriod> &period)
{
    FuelReport r;
    r.title = QStringLiteral("Evidencija prijeđenih dionica za vozilo");
    r.vehicleLine = vehicleLine;
    r.periodLine = shortPeriod(period, QStringLiteral("- pregled svih dionica u evidenciji -"));
    r.columns = {QStringLiteral("Datum naloga"), QStringLiteral("Relacija"), QStringLiteral("Stanje (km)"),
                 QStringLiteral("Nalog")};
    r.widthsMm = {30, 90, 35, 35};
    // One row per section: date, route, reading and the order's label.
    for (const VehicleSection &s : sections)
        r.rows << QStringList{formatShortDate(s.date), s.route, FormatAmountZero(s.odometer), s.orderLabel};
    r.summary << QStringLiteral("Ukupno dionica:\t") + QString::number(sections.size());
    r.printTime = QDateTime::currentDateTime();
    return r;
}

FuelReport PurchasesReport(const QVector<VehiclePurchase> &purchases, const QString &vehicleLine,
                           const std::optional<FuelPeriod> &period)
{
    FuelReport r;
    r.title = QStringLiteral("Evidencija računa kupnje goriva za vozilo");
    r.vehicleLine = vehicleLine;
    r.periodLine = shortPeriod(period, QStringLiteral("- pregled svih računa u evidenciji -"));
    r.columns = {QStringLiteral("Datum računa"), QStringLiteral("Kupljeno (l)"), QStringLiteral("Stanje (km)"),
                 QStringLiteral("Nalog"), QStringLiteral("Broj računa")};
    r.widthsMm = {30, 35, 35, 45, 45};
    // The litres are shown with FormatAmount but the reading with FormatAmountZero, as in the
    // screen's lists.
    for (const VehiclePurchase &p : purchases)
        r.rows << QStringList{formatShortDate(p.date), FormatAmount(p.litres), FormatAmountZero(p.odometer),
                              p.orderLabel, p.number};
    r.summary << QStringLiteral("Ukupno računa:\t") + QString::number(purchases.size());
    r.printTime = QDateTime::currentDateTime();
    return r;
}

FuelReport ConsumptionReport(const FuelConsumption &consumption, const QString &vehicleLine,
                             const std::optional<FuelPeriod> &period)
{
    FuelReport r;
    r.title = QStringLiteral("Evidencija potrošnje vozila");
    r.vehicleLine = vehicleLine;
    r.periodLine = shortPeriod(period, QStringLiteral("- pregled svih podataka o potrošnji -"));
    r.columns = {QStringLiteral("Datum"), QStringLiteral("Stanje (km)"), QStringLiteral("Kupljeno (l)"),
                 QStringLiteral("Potrošnja (l/100)")};
    r.widthsMm = {40, 50, 50, 50};
    for (const FuelConsumptionLine &l : consumption.lines)
        r.rows << FuelConsumptionCells(l);
    const FuelConsumptionTotals totals = FuelConsumptionTotalTexts(consumption);
    r.summary << QStringLiteral("Broj stavki:\t") + QString::number(consumption.lines.size())
              << QStringLiteral("Ukupno kupljeno (l):\t") + totals.litres
              << QStringLiteral("Ukupno kilometara:\t") + totals.kilometres
              << QStringLiteral("Prosjek potrošnje\t") + totals.average;
    r.printTime = QDateTime::currentDateTime();
    return r;
}

FuelReport FleetReport(const FleetFuelSummary &summary, const QString &heading, const std::optional<FuelPeriod> &period,
                       const QDateTime &printTime)
{
    FuelReport r;
    r.title = QStringLiteral("Pregled potrošnje goriva po kilometru");
    r.heading = heading;
    // No period prints an empty line, not a text for all data.
    r.periodLine = periodLine(period, QStringLiteral("dd.MM.yyyy"), QString());
    r.columns = {QStringLiteral("Vozilo"), QString(), QStringLiteral("Kilometri"), QStringLiteral("Gorivo (litara)"),
                 QStringLiteral("Potrošnja (l/100 km)")};
    r.widthsMm = {25, 55, 35, 35, 40};
    for (const FleetFuelRow &row : summary.rows) {
        const QStringList cells = FleetFuelCells(row);
        // Cell 4, the parenthesised figure over all litres, is left out; only the figure over
        // litres after the lowest reading is printed.
        r.rows << QStringList{cells.at(0), cells.at(1), cells.at(2), cells.at(3), cells.at(5)};
    }
    const QStringList totals = FleetFuelTotalTexts(summary);
    r.summary << QStringLiteral("Ukupno kilometara:\t") + totals.at(0)
              << QStringLiteral("Ukupno kupljeno goriva:\t") + totals.at(1)
              << QStringLiteral("Prosječna potrošnja:\t") + totals.at(2);
    // The caller's time is used, so the report can carry the same time as other output made with
    // it.
    r.printTime = printTime;
    return r;
}

} // namespace kalvor
