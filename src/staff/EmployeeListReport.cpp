#include "staff/EmployeeListReport.h"

#include "print/BandReport.h"
#include "print/JobTitles.h"
#include "print/PageCanvas.h"
#include "print/PrintDocument.h"

namespace kalvor {

namespace {

struct Column
{
    QString title;
    double fromMm;  // from the table's left edge
    double widthMm;
};

// 190 mm between the 10 mm margins of portrait A4.
const QVector<Column> &columns()
{
    static const QVector<Column> list{
        {QStringLiteral("MBR"), 0, 16},
        {QStringLiteral("Radno mjesto/zvanje"), 16, 46},
        {QStringLiteral("Osobna isk."), 62, 26},
        {QStringLiteral("Ime i prezime/adresa"), 88, 76},
        {QStringLiteral("Tip"), 164, 26},
    };
    return list;
}

const FontSpec kCell{QStringLiteral("Arial"), 8, false};
const FontSpec kCellBold{QStringLiteral("Arial"), 8, true};

} // namespace

EmployeeListReport::EmployeeListReport(QVector<EmployeeRecord> rows, QString heading, QDateTime printTime)
    : m_rows(std::move(rows))
    , m_heading(std::move(heading))
    , m_printTime(std::move(printTime))
{
}

QString EmployeeListReport::typeLetter(const EmployeeRecord &employee)
{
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

    const auto cellLeft = [mm](const BandContext &c, int column) {
        return c.area.left() + mm.h(columns()[column].fromMm) + mm.h(1);
    };
    const auto cellWidth = [mm](int column) { return mm.h(columns()[column].widthMm) - mm.h(2); };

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
        for (int i = 0; i < columns().size(); ++i)
            c.textBox(QRect(cellLeft(ctx, i), top, cellWidth(i), band.height()), Qt::AlignLeft | Qt::AlignVCenter,
                      columns()[i].title);
    };

    report.rowCount = int(m_rows.size());
    const int rowHeight = 2 * line + mm.v(1.5);
    report.detailHeight = [rowHeight](int) { return rowHeight; };
    report.detail = [&, mm, line](PageCanvas &c, const BandContext &ctx, int top) {
        const EmployeeRecord &e = m_rows.at(ctx.row);
        const int first = top + mm.v(0.5);
        const int second = first + line;
        const auto put = [&](int column, int y, const QString &text, bool bold = false) {
            c.setFont(bold ? kCellBold : kCell);
            c.textOut(cellLeft(ctx, column), y, c.elided(text, cellWidth(column)));
        };
        put(0, first, e.mbr != 0 ? QString::number(e.mbr) : QString());
        put(1, first, e.radnoMjesto);
        put(1, second, e.zvanje);
        put(2, first, e.osobna);
        put(3, first, e.imePrezime, true);
        put(3, second, e.adresa);
        put(4, first, typeLetter(e));
        put(4, second, e.tips);
        c.setPen(PenSpec{QColor(160, 160, 160), 0});
        c.line(ctx.area.left(), top + rowHeight, ctx.area.left() + ctx.area.width(), top + rowHeight);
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
