/*
 * Draws an employee's travel order and its expense account onto a print document whose pages are
 * split into two halves by a middle line. DrawEmployeeDocument drives everything. It first draws
 * the travel order page and adds continuation sheets while TravelOrderRest still holds route
 * lines, task lines or an unfinished receipts overview. It then starts a new sheet with the
 * expense account in the right half and the advances in the left, adding further sheets for
 * leftover sections, advances and the per-country breakdown. One DocumentPen is shared by every
 * step, and its font, colour and line width carry over from call to call, so each step sets them
 * before drawing. The drawers return the index where the next sheet resumes.
 */
#include "orders/documents/EmployeeOrderDocument.h"

#include "orders/documents/DocumentDrawing.h"
#include "orders/documents/FrontDrawing.h"
#include "orders/documents/ReceiptsOverviewDrawing.h"
#include "print/PrintDocument.h"

namespace kalvor {

namespace {

// Pixel bounds of one half of the page, with its margins already taken off.
struct Half
{
    int left, right, top, bottom;
};

// The right half runs from 6 mm right of the page middle to 6 mm inside the right edge, and from
// 10 mm below the top to 10 mm above the bottom; the middle uses integer division of the width.
Half rightHalf(const DocumentPen &pen, const QRect &page)
{
    const int mid = page.left() + page.width() / 2;
    return {mid + pen.h(6), page.right() - pen.h(6), page.top() + pen.v(10), page.bottom() - pen.v(10)};
}

// Mirror of rightHalf: from 6 mm inside the left edge to 6 mm left of the page middle, with the
// same 10 mm top and bottom margins.
Half leftHalf(const DocumentPen &pen, const QRect &page)
{
    const int mid = page.left() + page.width() / 2;
    return {page.left() + pen.h(6), mid - pen.h(6), page.top() + pen.v(10), page.bottom() - pen.v(10)};
}

// What of the travel order's page is left for its continuation sheet.
struct TravelOrderRest
{
    // Route and task lines that did not fit their boxes on the travel order page, waiting to be
    // printed on a continuation sheet.
    QStringList relation, task;
    // Where the receipts overview stopped; DrawReceiptsOverview advances it on each sheet.
    ReceiptsOverviewProgress receipts;
    // DrawEmployeeDocument adds continuation sheets while this is true, so each continuation must
    // empty the lists or advance the receipts.
    bool pending() const { return !relation.isEmpty() || !task.isEmpty() || !receipts.done(); }
};

// A text wrapped at word boundaries in 9 pt bold and centred in `box`, as
// many lines as the box holds; returns the lines that did not fit.
QStringList wrappedBox(DocumentPen &pen, const QRect &box, const QString &text)
{
    pen.font(9, true);
    const QStringList lines = pen.wrap(text, box.width());
    const int lh = pen.canvas().textHeight();
    // At least one line is shown even when the box is shorter than a line. For example, a box 60
    // units high with 14-unit lines has room for 4; with 6 wrapped lines, 4 are drawn starting 2
    // units below the top and the last 2 are returned.
    const int room = std::max(1, box.height() / lh);
    const int shown = std::min(room, int(lines.size()));
    int y = box.top() + (box.height() - shown * lh) / 2;
    for (int i = 0; i < shown; ++i, y += lh)
        pen.centred(box.left(), box.right(), y, lines.at(i));
    return lines.mid(shown);
}

// Draws the notes frame in the left half from `top` down to 10 mm above the page bottom, ending 10
// mm before the middle; it draws nothing when 10 mm or less remains.
void notesFrame(DocumentPen &pen, const QRect &page, int top)
{
    const int mid = page.left() + page.width() / 2;
    const int left = page.left() + pen.h(5);
    const int bottom = page.bottom() - pen.v(10);
    if (bottom - top <= pen.v(10))
        return;
    pen.labels();
    pen.lineWidth(0.7);
    pen.box(left, top, mid - pen.h(10), bottom);
    pen.font(8);
    pen.text(left + pen.h(2), top + pen.v(1), QStringLiteral("Napomene:"));
}

// A label at the left and a box with the value from `boxLeft` to `boxRight`.
void valueBox(DocumentPen &pen, int x, int boxLeft, int boxRight, int y1, int y2, const QString &label,
              const QString &value, double points = 10)
{
    pen.labels();
    pen.font(8);
    // The label is centred vertically in y1..y2 using the height of the 8 pt font just set.
    pen.text(x, y1 + (y2 - y1 - pen.canvas().textHeight()) / 2, label);
    pen.lineWidth(0.2);
    pen.box(boxLeft, y1, boxRight, y2);
    // A value longer than its box takes two smaller lines.
    pen.values();
    // The value font is set before the call so that textHeight in the oneLineY argument measures
    // the value's font, not the label's.
    pen.font(points, true);
    pen.centredInRow(boxLeft + pen.h(1), boxRight - pen.h(1), y1, y2 - y1,
                     y1 + (y2 - y1 - pen.canvas().textHeight()) / 2, value, points, true);
}

// Fills the right half with the travel order form. Route and task overflow is stored in `rest`.
// The left half gets the receipts overview and, once that is finished, the notes frame; with no
// receipts it gets the notes frame alone.
void travelOrderPage(DocumentPen &pen, const QRect &page, const EmployeeDocumentData &d, const DocumentSwitches &sw,
                     TravelOrderRest &rest)
{
    const Half a = rightHalf(pen, page);
    // Y and X give positions in millimetres from the top and left of the right half.
    const auto Y = [&](double mm) { return a.top + pen.v(mm); };
    const auto X = [&](double mm) { return a.left + pen.h(mm); };
    const int halfMid = a.left + (a.right - a.left) / 2;

    DrawFormHeader(pen, a.left, a.right, a.top, {QStringLiteral("Obrazac putnog naloga"), QStringLiteral("za djelatnike")},
                   d.documentLabel, 10, sw.internal, d.logoPath);
    DrawPlaceAndTitle(pen, a.left, a.right, a.top, d.place, d.orderDate, d.orderLabel);

    pen.labels();
    pen.font(8);
    pen.text(a.left, Y(55), QStringLiteral("Određujem da"));
    valueBox(pen, a.left, a.left, a.right, Y(59), Y(67), QString(), d.name);
    pen.labels();
    pen.font(6);
    pen.centred(a.left, a.right, Y(67.5), QStringLiteral("(prezime i ime djelatnika)"));
    valueBox(pen, a.left, X(28), a.right, Y(71), Y(78), QStringLiteral("zvanje"), d.title);
    valueBox(pen, a.left, X(28), a.right, Y(82), Y(89), QStringLiteral("na radnom mjestu"), d.workPlace);
    valueBox(pen, a.left, X(28), X(56), Y(93), Y(100), QStringLiteral("službeno otputuje"), d.departureDate);

    pen.labels();
    pen.font(8);
    pen.text(a.left, Y(103), QStringLiteral("Relacija:"));
    pen.text(halfMid + pen.h(3), Y(103), QStringLiteral("Zadaća:"));
    pen.lineWidth(0.2);
    pen.box(a.left, Y(107), halfMid, Y(129));
    pen.box(halfMid + pen.h(3), Y(107), a.right, Y(129));
    pen.values();
    const int inset = pen.h(2);
    // Whatever the boxes cannot hold is kept in `rest` and printed by travelOrderContinued.
    rest.relation = wrappedBox(pen, QRect(QPoint(a.left + inset, Y(107) + inset), QPoint(halfMid - inset, Y(129) - inset)),
                               d.relation);
    rest.task = wrappedBox(pen, QRect(QPoint(halfMid + pen.h(3) + inset, Y(107) + inset), QPoint(a.right - inset, Y(129) - inset)),
                           d.task);
    // The continuation hint appears only when either text overflowed, which is also when
    // rest.pending() becomes true.
    if (!rest.relation.isEmpty() || !rest.task.isEmpty()) {
        pen.labels();
        pen.font(6);
        pen.right(a.right, Y(129.3), QStringLiteral("(nastavak na sljedećem listu)"));
    }

    valueBox(pen, a.left, X(32), a.right, Y(133), Y(140), QStringLiteral("Odobravam upotrebu"), d.vehicle, 9);
    pen.labels();
    pen.font(6);
    pen.centred(X(32), a.right, Y(140.5), QStringLiteral("(podaci o vozilu i priključnom vozilu)"));
    valueBox(pen, a.left, X(40), a.right, Y(145), Y(152), QStringLiteral("Odobrena je akontacija:"), d.advanceText);
    pen.labels();
    pen.font(7);
    pen.right(a.right, Y(152.5),
              QStringLiteral("*Pregled isplaćene akontacije prema valutama je dan na sljedećoj stranici!"));

    pen.font(9);
    pen.centred(halfMid + pen.h(10), a.right, Y(161), QStringLiteral("Naredbodavac"));
    pen.lineWidth(0.2);
    pen.line(a.right - pen.h(60), Y(184), a.right, Y(184));
    pen.font(6);
    pen.centred(a.right - pen.h(60), a.right, Y(185), QStringLiteral("(potpis odgovorne osobe za izdavanje putnog naloga)"));

    // Left half: the receipts overview for the driver, and the notes.
    if (d.receipts) {
        const Half l = leftHalf(pen, page);
        // The overview draws as much as the half holds and records in rest.receipts where it
        // stopped; the returned value is its bottom edge.
        const int bottom = DrawReceiptsOverview(pen, QRect(QPoint(l.left, l.top), QPoint(l.right, l.bottom)), *d.receipts,
                                                11, true, rest.receipts);
        // The notes frame is drawn only after the whole overview has been placed, 15 mm under it;
        // otherwise a later sheet draws the frame after the overview ends.
        if (rest.receipts.done())
            notesFrame(pen, page, bottom + pen.v(15));
    } else {
        notesFrame(pen, page, page.top() + pen.v(10));
    }
}

// A sheet that continues the travel order: the receipts overview goes on in
// the left half, the route and the task texts in the right.
void travelOrderContinued(DocumentPen &pen, const QRect &page, const EmployeeDocumentData &d, TravelOrderRest &rest)
{
    // Every remaining route and task line is printed in one go, 4.5 mm apart, with no check
    // against the half's bottom.
    const Half a = rightHalf(pen, page);
    const auto Y = [&](double mm) { return a.top + pen.v(mm); };
    pen.labels();
    pen.font(12, true);
    pen.centred(a.left, a.right, a.top,
                QStringLiteral("PUTNI NALOG ") + d.orderLabel + QStringLiteral(" (") + d.documentLabel
                    + QStringLiteral(") - NASTAVAK"));
    pen.values();
    pen.centredFit(a.left, a.right, Y(6), d.name, 9, true);
    // Running offset in millimetres from the half's top, shared with the lambda. The first caption
    // is at 14 and its lines start at 18, then 22.5; the next caption comes 3 mm after the last
    // line.
    double y = 14;
    const auto text = [&](const QString &caption, const QStringList &lines) {
        if (lines.isEmpty())
            return;
        pen.labels();
        pen.font(8);
        pen.text(a.left, Y(y), caption);
        y += 4;
        pen.values();
        pen.font(9, true);
        for (const QString &line : lines) {
            pen.text(a.left + pen.h(2), Y(y), line);
            y += 4.5;
        }
        y += 3;
    };
    text(QStringLiteral("Relacija (nastavak):"), rest.relation);
    text(QStringLiteral("Zadaća (nastavak):"), rest.task);
    // Clearing the lists after printing leaves only the receipts able to keep pending() true, so
    // the continuation loop stops once the overview is done.
    rest.relation.clear();
    rest.task.clear();

    // The receipts overview goes on from where the previous sheet left it.
    if (d.receipts && !rest.receipts.done()) {
        const Half l = leftHalf(pen, page);
        const int bottom = DrawReceiptsOverview(pen, QRect(QPoint(l.left, l.top), QPoint(l.right, l.bottom)), *d.receipts,
                                                11, true, rest.receipts);
        if (rest.receipts.done())
            notesFrame(pen, page, bottom + pen.v(15));
    }
}

// The rows the expense account has for sections, between its first line
// and the total row.
constexpr int kAccountSectionRows = 19;

// One size per figure column of the sections, over every section: no
// figure is cut, and a column reads evenly.
struct SectionSizes
{
    // The defaults are replaced by sectionSizes.
    double odometer = 8;
    double km = 8;
};

// The sizes are measured over all sections, including those printed on continuation sheets, so a
// column keeps one size on every sheet. Each column is 17.5 mm wide and its size may fall from 8
// pt to 4 pt.
SectionSizes sectionSizes(DocumentPen &pen, const EmployeeDocumentData &d)
{
    QStringList odometers, km;
    for (const EmployeeDocumentData::SectionLine &s : d.sections) {
        odometers << s.odometer;
        km << s.km;
    }
    return {pen.commonSize(odometers, pen.h(17.5), 8, false, 4), pen.commonSize(km, pen.h(17.5), 8, false, 4)};
}

// A section's row of the transport costs, its top at `rowTop`, 5 mm high.
void sectionRow(DocumentPen &pen, int route1, int route2, int odometerRight, int kmRight, int rowTop,
                const EmployeeDocumentData::SectionLine &s, const SectionSizes &sizes)
{
    // Text starts 0.8 mm below the row top.
    const int y = rowTop + pen.v(0.8);
    // A long route may take two smaller lines inside the 5 mm row.
    pen.centredInRow(route1, route2, rowTop, pen.v(5), y, s.route, 9);
    pen.font(sizes.odometer);
    pen.right(odometerRight, y, s.odometer);
    pen.font(sizes.km);
    pen.right(kmRight, y, s.km);
}

// Draws the expense account form in the right half and returns how many sections it placed, which
// is the first section for a continuation sheet.
int expenseAccount(DocumentPen &pen, const QRect &page, const EmployeeDocumentData &d, const SectionSizes &sizes)
{
    const Half a = rightHalf(pen, page);
    // The form starts 18 mm under the half's top, below the title; F gives millimetres from the
    // form's top.
    const int frameTop = a.top + pen.v(18);
    const auto F = [&](double mm) { return frameTop + pen.v(mm); };
    const auto X = [&](double mm) { return a.left + pen.h(mm); };
    // The totals column takes the right 25 mm of the half.
    const int totals = a.right - pen.h(25);

    pen.labels();
    pen.font(20, true);
    pen.centred(a.left, a.right, a.top + pen.v(5), QStringLiteral("RAČUN PUTNIH TROŠKOVA"));

    // The form.
    pen.lineWidth(0.4);
    pen.box(a.left, F(0), a.right, a.top + pen.v(178));
    pen.line(X(4), F(0), X(4), F(142));
    pen.line(totals, F(0), totals, a.top + pen.v(178));
    // Full-width rules close the allowances at 17 mm and the transport block at 122 mm, and bound
    // the two totals rows at 142, 147 and 152 mm.
    for (double y : {17.0, 122.0, 142.0, 147.0, 152.0})
        pen.line(a.left, F(y), a.right, F(y));
    // These rules start after the 4 mm caption column: 11 mm closes the column headings and 137 mm
    // closes the other costs.
    for (double y : {11.0, 137.0})
        pen.line(X(4), F(y), a.right, F(y));
    // The grey fill comes before the box is redrawn, so the outline stays on top of the fill.
    pen.canvas().fillRect(QRect(QPoint(totals, F(142)), QPoint(a.right, F(147))), QColor(192, 192, 192));
    pen.lineWidth(0.4);
    pen.box(totals, F(142), a.right, F(147));
    pen.font(8);
    // Writes a caption turned 90 degrees in the 4 mm column, centred between the `from` and `to`
    // offsets. `foot` is where the turned text starts; for 0..17 it lies (17 mm - width)/2 above
    // F(17).
    const auto strip = [&](double from, double to, const QString &text) {
        const int w = pen.canvas().textWidth(text);
        const int h = pen.canvas().textHeight();
        const int foot = F(to) - (F(to) - F(from) - w) / 2;
        pen.canvas().textOutTurned(a.left + (pen.h(4) - h) / 2, foot, text, 90);
    };
    strip(0, 17, QStringLiteral("Dnevnice"));
    strip(17, 124, QStringLiteral("P r i j e v o z n i  t r o š k o v i"));
    strip(122, 137, QStringLiteral("Ostalo"));

    // Departure and return.
    const auto dateLine = [&](double y, const QString &caption, const QString &date, const QString &time) {
        pen.labels();
        pen.font(8);
        const QString blank1 = QStringLiteral("_____________");
        const QString mid = QStringLiteral(" u ");
        const QString blank2 = QStringLiteral("_______");
        pen.text(X(6), F(y), caption + blank1 + mid + blank2 + QStringLiteral(" sati"));
        PageCanvas &c = pen.canvas();
        const int b1 = X(6) + c.textWidth(caption), e1 = X(6) + c.textWidth(caption + blank1);
        const int b2 = X(6) + c.textWidth(caption + blank1 + mid), e2 = X(6) + c.textWidth(caption + blank1 + mid + blank2);
        pen.values();
        pen.centredFit(b1, e1, F(y) - pen.v(0.5), date, 8, true);
        pen.centredFit(b2, e2, F(y) - pen.v(0.5), time, 8, true);
    };
    dateLine(2, QStringLiteral("Datum odlaska  "), d.departureDate, d.departureTime);
    dateLine(6, QStringLiteral("Datum povratka "), d.returnDate, d.returnTime);

    // Allowances.
    pen.labels();
    pen.font(7);
    // Two-line headings of the allowance columns and the totals column.
    const struct
    {
        int from, to;
        const char *top;
        const char *bottom;
    } heads[] = {{X(70), X(83), "Broj", "sati"},
                 {X(83), X(96), "Broj", "dnevnica"},
                 {X(96), totals, "Iznos", "dnevnica"},
                 {totals, a.right, "UKUPNO", "IZNOS"}};
    for (const auto &h : heads) {
        pen.centred(h.from, h.to, F(0.1), QString::fromUtf8(h.top));
        pen.centred(h.from, h.to, F(2.4), QString::fromUtf8(h.bottom));
    }
    // The note of the multi-country method runs under the hours and the
    // count: their column lines stop above it.
    pen.lineWidth(0.2);
    // When multiCountryNote is set, the hours and count column lines stop at 11 mm, leaving room
    // for the note across the lower band.
    for (double x : {70.0, 83.0})
        pen.line(X(x), F(0), X(x), d.multiCountryNote ? F(11) : F(17));
    pen.line(X(96), F(0), X(96), F(17));
    pen.values();
    // Hours and count appear only when hoursAndCountPrinted is set; the rate is always printed.
    if (d.hoursAndCountPrinted) {
        pen.centredFit(X(70), X(83), F(6), d.hours, 9, true);
        pen.centredFit(X(83), X(96), F(6), d.count, 9, true);
    }
    pen.centredFit(X(96), totals, F(6), d.rate, 9, true);
    if (!d.rateCurrency.isEmpty())
        pen.centredFit(X(96), totals, F(12), d.rateCurrency, 8);
    if (d.multiCountryNote) {
        pen.font(7);
        pen.text(X(10), F(12), QStringLiteral("*uz nalog je priložen detaljan obračun valuta po državama"));
    }
    pen.rightFit(totals + pen.h(1), a.right - pen.h(3), F(6), d.allowanceTotal, 9, true);
    pen.rightFit(totals + pen.h(1), a.right - pen.h(3), F(12), d.allowanceTotal, 9, true);

    // Transport.
    pen.labels();
    pen.font(8);
    pen.centred(X(4), X(50), F(18), QStringLiteral("Relacija"));
    pen.centred(X(50), X(70), F(18), QStringLiteral("Stanje km"));
    pen.centred(X(70), X(90), F(18), QStringLiteral("Pređeno km"));
    // The relation's column ends at the total row, whose caption runs
    // across it; the km columns hold the total.
    pen.lineWidth(0.2);
    pen.line(X(50), F(17), X(50), F(117));
    for (double x : {70.0, 90.0})
        pen.line(X(x), F(17), X(x), F(122));
    // Draws 24 row rules at 22 + 5k mm. Rule 0 (22 mm) closes the headings and rule 19 (117 mm)
    // opens the full-width total row; both are heavier. Rules 20 to 23 fall at 122 to 137 mm in
    // the other costs block.
    for (int k = 0; k < 24; ++k) {
        const double y = 22 + 5 * k;
        pen.lineWidth(k == 0 || k == 19 ? 0.4 : 0.2);
        pen.line(X(4), F(y), k == 19 ? a.right : totals, F(y));
    }
    pen.values();
    int next = 0;
    // Between the 22 mm and 117 mm rules there is room for at most kAccountSectionRows sections;
    // the rest are left for sectionsContinued.
    for (; next < kAccountSectionRows && next < d.sections.size(); ++next)
        sectionRow(pen, X(4.5), X(49.5), X(68), X(88), F(22 + 5 * next), d.sections.at(next), sizes);
    pen.labels();
    pen.font(9, true);
    pen.centred(X(6), X(70), F(117.5), QStringLiteral("UKUPNO PRIJEVOZNIH TROŠKOVA"));
    pen.values();
    pen.rightFit(X(70.5), X(88), F(117.5), d.kmTotal, 9, true);

    // Other costs.
    pen.labels();
    pen.font(9, true);
    pen.right(a.right - pen.h(27), F(137.5), QStringLiteral("UKUPNO OSTALIH TROŠKOVA"));
    // The cash receipts line and its amount in the other costs total are printed only when d.first
    // is set.
    if (d.first) {
        pen.font(9);
        pen.textFit(X(6), a.right - pen.h(50), F(122.5),
                    QStringLiteral("Troškovi gotovinskih računa uz nalog ") + d.orderLabel, 9);
        pen.values();
        pen.rightFit(a.right - pen.h(50), a.right - pen.h(27), F(122.5), d.cashReceipts, 9);
        pen.rightFit(totals + pen.h(1), a.right - pen.h(3), F(137.5), d.cashReceipts, 9, true);
    }

    // Totals.
    pen.labels();
    pen.font(9, true);
    pen.right(totals - pen.h(1), F(142.5), QStringLiteral("SVEUKUPNO TROŠKOVI:"));
    pen.right(totals - pen.h(1), F(147.5), QStringLiteral("ISPLAĆENE AKONTACIJE:"));
    pen.values();
    pen.rightFit(totals + pen.h(1), a.right - pen.h(3), F(142.5), d.grandTotal, 9, true);
    pen.rightFit(totals + pen.h(1), a.right - pen.h(3), F(147.5), d.advancesPaid, 9, true);

    pen.labels();
    pen.font(10, true);
    const QString head = QStringLiteral("OSTAJE ZA ");
    const QString payout = QStringLiteral("ISPLATU");
    const QString middle = QStringLiteral(" - ");
    const QString refund = QStringLiteral("POVRAT");
    const QString whole = head + payout + middle + refund;
    PageCanvas &c = pen.canvas();
    // The whole phrase ends 1 mm left of the totals column.
    const int start = totals - pen.h(1) - c.textWidth(whole);
    const int y = F(153.8);
    pen.text(start, y, whole);
    pen.values();
    pen.rightFit(totals + pen.h(1), a.right - pen.h(3), y, d.remaining, 10, true);
    // A positive sign boxes "ISPLATU" and a negative sign boxes "POVRAT"; zero boxes neither.
    if (d.remainingSign != 0) {
        // rightFit may have left the font shrunk, so the 10 pt bold font is set again so that
        // these widths match the phrase drawn at `start`.
        pen.font(10, true);
        const bool isPayout = d.remainingSign > 0;
        const int from = start + c.textWidth(isPayout ? head : head + payout + middle);
        const int width = c.textWidth(isPayout ? payout : refund);
        // The box is drawn with a black 0.3 mm solid pen set directly on the canvas, not in the
        // ink of the colour switch.
        c.setPen(PenSpec{Qt::black, pen.h(0.3), Qt::SolidLine});
        pen.box(from - pen.h(0.8), y - pen.v(0.5), from + width + pen.h(0.8), y + c.textHeight() + pen.v(0.3));
    }

    // Under the form: the amounts that have no rate and are not in its totals.
    if (!d.missingRateNote.isEmpty()) {
        pen.values();
        // The note is wrapped below the form, from 179 mm under the half's top down to its bottom.
        pen.wrappedFit(QRect(QPoint(a.left, a.top + pen.v(179)), QPoint(a.right, a.bottom)), d.missingRateNote, 8);
    }
    return next;
}

// A sheet that continues the transport costs in its right half: the same
// headings, and the sections from `first` as far as the half holds them.
int sectionsContinued(DocumentPen &pen, const QRect &page, const EmployeeDocumentData &d, int first,
                      const SectionSizes &sizes)
{
    const Half a = rightHalf(pen, page);
    const auto X = [&](double mm) { return a.left + pen.h(mm); };
    const auto Y = [&](double mm) { return a.top + pen.v(mm); };
    pen.labels();
    pen.font(12, true);
    pen.centred(a.left, a.right, a.top, QStringLiteral("RAČUN PUTNIH TROŠKOVA (nastavak)"));
    pen.centredFit(a.left, a.right, Y(6),
                   QStringLiteral("Putni nalog ") + d.orderLabel + QStringLiteral(" (") + d.documentLabel
                       + QStringLiteral("), ") + d.name + QStringLiteral(" - prijevozni troškovi"),
                   8);
    const int top = Y(12);
    const int headBottom = Y(17);
    pen.centred(X(4), X(50), top + pen.v(1), QStringLiteral("Relacija"));
    pen.centred(X(50), X(70), top + pen.v(1), QStringLiteral("Stanje km"));
    pen.centred(X(70), X(90), top + pen.v(1), QStringLiteral("Pređeno km"));
    // The number of 5 mm rows that fit between the heading and the half's bottom.
    const int rows = std::max(1, (a.bottom - headBottom) / pen.v(5));
    int next = first;
    int y = headBottom;
    for (int i = 0; i < rows && next < d.sections.size(); ++i, ++next, y += pen.v(5)) {
        pen.values();
        sectionRow(pen, X(4.5), X(49.5), X(68), X(88), y, d.sections.at(next), sizes);
        pen.labels();
        pen.lineWidth(0.2);
        pen.line(X(4), y + pen.v(5), X(90), y + pen.v(5));
    }
    // The frame and column lines are drawn after the rows, down to the last row's bottom.
    pen.labels();
    pen.lineWidth(0.4);
    pen.box(X(4), top, X(90), y);
    pen.line(X(4), headBottom, X(90), headBottom);
    pen.lineWidth(0.2);
    for (double x : {50.0, 70.0})
        pen.line(X(x), top, X(x), y);
    // The hint is shown only when sections remain for another sheet.
    if (next < d.sections.size()) {
        pen.font(7);
        pen.right(X(90), y + pen.v(1), QStringLiteral("nastavak na sljedećem listu"));
    }
    return next;
}

// The advances table in the left half, its top at `tableTop`: the advances
// from `first` as far as the half holds them; returns the next advance and
// sets *bottom under the table.
int advancesTable(DocumentPen &pen, const Half &a, const EmployeeDocumentData &d, int first, int tableTop, int *bottom)
{
    const auto X = [&](double mm) { return a.left + pen.h(mm); };
    const int tl = X(10), tr = X(80);
    pen.labels();
    pen.font(9, true);
    pen.centred(tl, X(40), tableTop + pen.v(1), QStringLiteral("Datum isplate"));
    pen.centred(X(40), X(65), tableTop + pen.v(1), QStringLiteral("Iznos"));
    pen.centred(X(65), tr, tableTop + pen.v(1), QStringLiteral("Valuta"));
    QStringList amounts;
    for (const EmployeeDocumentData::AdvanceLine &l : d.advances)
        amounts << l.amount;
    // One size is shared by all advances, including those on later sheets, so the amount column
    // reads evenly.
    const double amountPoints = pen.commonSize(amounts, X(61) - X(40.5), 8, false, 4);
    int rowTop = tableTop + pen.v(6);
    int next = first;
    // A row is added while its 6 mm fits above the half's bottom. The first row of each call is
    // always drawn, so every call advances and the continuation loop in DrawEmployeeDocument ends.
    while (next < d.advances.size() && (rowTop + pen.v(6) <= a.bottom || next == first)) {
        pen.labels();
        pen.lineWidth(0.2);
        pen.line(tl, rowTop, tr, rowTop);
        pen.values();
        const EmployeeDocumentData::AdvanceLine &l = d.advances.at(next);
        pen.centredFit(tl, X(40), rowTop + pen.v(1), l.date, 8);
        pen.font(amountPoints);
        pen.right(X(61), rowTop + pen.v(1), l.amount);
        pen.centredFit(X(65), tr, rowTop + pen.v(1), l.currency, 8);
        rowTop += pen.v(6);
        ++next;
    }
    pen.labels();
    pen.lineWidth(0.4);
    pen.box(tl, tableTop, tr, rowTop);
    pen.line(tl, tableTop + pen.v(6), tr, tableTop + pen.v(6));
    pen.lineWidth(0.2);
    pen.line(X(40), tableTop, X(40), rowTop);
    pen.line(X(65), tableTop, X(65), rowTop);
    if (next < d.advances.size()) {
        pen.font(7);
        pen.right(tr, rowTop + pen.v(1), QStringLiteral("nastavak na sljedećem listu"));
    }
    *bottom = rowTop;
    return next;
}

// The left half of the expense account: the advances paid to the employee
// and their total; returns the next advance for a continuation sheet and
// sets *blockStart where the per-country breakdown may begin.
int advancesHalf(DocumentPen &pen, const QRect &page, const EmployeeDocumentData &d, int *blockStart)
{
    const Half a = leftHalf(pen, page);
    const auto Y = [&](double mm) { return a.top + pen.v(mm); };
    const auto X = [&](double mm) { return a.left + pen.h(mm); };
    pen.labels();
    pen.font(16, true);
    pen.centred(a.left, a.right, Y(5), d.hasAdvances ? QStringLiteral("ISPLAĆENE AKONTACIJE")
                                                     : QStringLiteral("NIJE ISPLAĆENA AKONTACIJA!"));
    *blockStart = Y(23);
    // With no advances, the returned index equals the advance count, so no continuation is needed;
    // the breakdown may then start at 23 mm.
    if (!d.hasAdvances)
        return int(d.advances.size());
    const int tableTop = Y(15);
    int bottom = tableTop;
    const int next = advancesTable(pen, a, d, 0, tableTop, &bottom);
    pen.labels();
    pen.font(9);
    const QString caption = QStringLiteral("Ukupno isplaćena akontacija:");
    // The caption sits 5 mm right of the table, level with its heading.
    const int cx = X(80) + pen.h(5);
    pen.text(cx, tableTop + pen.v(1), caption);
    const int cw = pen.canvas().textWidth(caption);
    pen.values();
    // The total is centred under the caption over at least the caption's width, reaching to the
    // half's edge when that is wider.
    pen.centredFit(cx, std::max(cx + cw, a.right), tableTop + pen.v(10), d.advancesTotal, 10, true);
    *blockStart = bottom + pen.v(8);
    return next;
}

// The per-country breakdown takes a title band of 10 mm and its tables.
bool breakdownFits(DocumentPen &pen, const QRect &page, const EmployeeDocumentData &d, int blockStart)
{
    // The height needed is 5 mm per currency row plus 5 mm per country row plus 34 mm. For
    // example, with 3 countries and 2 currencies, 59 mm plus the 10 mm title band must fit between
    // blockStart and the page bottom, not the half's bottom.
    const int need = pen.v(5 * d.countryCurrencies.size() + 5 * d.countries.size() + 34);
    return blockStart + pen.v(10) + need <= page.bottom();
}

// Draws the per-country table under the title band and the per-currency totals under it, both in
// the left half from blockStart down.
void countryBreakdown(DocumentPen &pen, const QRect &page, const EmployeeDocumentData &d, int blockStart)
{
    const Half a = leftHalf(pen, page);
    const auto X = [&](double mm) { return a.left + pen.h(mm); };
    const int n = d.countries.size();
    const int c = d.countryCurrencies.size();
    const int mid = page.left() + page.width() / 2;
    pen.labels();
    pen.font(16, true);
    pen.centred(page.left() + pen.h(3), mid - pen.h(3), blockStart + pen.v(2), QStringLiteral("OBRAČUN DNEVNICA PO DRŽAVAMA"));
    const int tableTop = blockStart + pen.v(10);
    // The four durations share one size; the amount with its currency has
    // the room of the narrower count.
    const double cols[] = {0, 26, 44.5, 63, 81.5, 100, 113};
    // cols holds column edges in mm from the half's left; index 7 is the half's right edge.
    const auto cx = [&](int i) { return i < 7 ? X(cols[i]) : a.right; };
    const char *titles[] = {"Država", "Trajanje", "Preneseno", "Ukupno", "Za dnevnice", "Br.dnev.", "Iznos"};
    for (int i = 0; i < 7; ++i) {
        pen.font(i == 0 ? 9 : 8, true);
        const QString title = QString::fromUtf8(titles[i]);
        // Each title is shrunk to fit its column less 0.6 mm, to no less than 6 pt. The base font
        // is set first because commonSize leaves the font at `points`.
        pen.font(pen.commonSize({title}, cx(i + 1) - cx(i) - pen.h(0.6), i == 0 ? 9 : 8, true, 6), true);
        pen.centred(cx(i), cx(i + 1), tableTop + pen.v(2), title);
    }
    // The table has an 8 mm heading row and a 5 mm row per country.
    const int tableBottom = tableTop + pen.v(8 + 5 * n);
    pen.lineWidth(0.3);
    for (int k = 1; k <= n; ++k)
        pen.line(a.left, tableTop + pen.v(5 * k + 8), a.right, tableTop + pen.v(5 * k + 8));
    pen.lineWidth(0.4);
    for (int i = 1; i < 7; ++i)
        pen.line(cx(i), tableTop, cx(i), tableBottom);
    pen.lineWidth(0.6);
    pen.box(a.left, tableTop, a.right, tableBottom);
    pen.line(a.left, tableTop + pen.v(8), a.right, tableTop + pen.v(8));
    QStringList durations, countries, amounts;
    for (const EmployeeDocumentData::CountryLine &l : d.countries) {
        durations << l.duration << l.carriedIn << l.total << l.counted;
        countries << l.country;
        amounts << l.amount;
    }
    // The size is measured on the first duration column and applied to all four.
    const double durationPoints = pen.commonSize(durations, cx(2) - cx(1) - pen.h(1.5), 8, false, 4);
    const double countryPoints = pen.commonSize(countries, cx(1) - cx(0) - pen.h(3), 8, false, 5);
    const double amountPoints = pen.commonSize(amounts, a.right - pen.h(3) - cx(6) - pen.h(1), 8, false, 4);
    pen.values();
    for (int k = 0; k < n; ++k) {
        const EmployeeDocumentData::CountryLine &l = d.countries.at(k);
        const int rowTop = tableTop + pen.v(5 * k + 8);
        // Each value in the middle of its row, whatever its size.
        const auto middle = [&] { return rowTop + (pen.v(5) - pen.canvas().textHeight()) / 2; };
        pen.font(countryPoints);
        pen.centredFit(cx(0) + pen.h(0.3), cx(1) - pen.h(0.3), middle(), l.country, countryPoints);
        const QString times[] = {l.duration, l.carriedIn, l.total, l.counted};
        pen.font(durationPoints);
        for (int i = 0; i < 4; ++i)
            pen.centred(cx(i + 1) + pen.h(0.3), cx(i + 2) - pen.h(0.3), middle(), times[i]);
        pen.font(8);
        pen.centredFit(cx(5) + pen.h(0.3), cx(6) - pen.h(0.3), middle(), l.count, 8);
        pen.font(amountPoints);
        pen.right(a.right - pen.h(3), middle(), l.amount);
    }
    pen.labels();
    pen.font(12, true);
    pen.right(a.right, tableBottom + pen.v(2), QStringLiteral("DNEVNICE - ZBIRNO PO VALUTAMA"));

    // The currency table starts 8 mm under the country table, spanning the last two columns to the
    // half's right edge.
    const int curTop = tableBottom + pen.v(8);
    const int curBottom = curTop + pen.v(8 + 5 * c);
    pen.font(8, true);
    pen.centred(cx(5), cx(6), curTop + pen.v(2), QStringLiteral("Valuta"));
    pen.centred(cx(6), a.right, curTop + pen.v(2), QStringLiteral("Ukupno"));
    pen.lineWidth(0.4);
    for (int k = 1; k <= c; ++k)
        pen.line(cx(5), curTop + pen.v(5 * k + 8), a.right, curTop + pen.v(5 * k + 8));
    pen.line(cx(6), curTop, cx(6), curBottom);
    pen.lineWidth(0.6);
    pen.box(cx(5), curTop, a.right, curBottom);
    pen.line(cx(5), curTop + pen.v(8), a.right, curTop + pen.v(8));
    pen.values();
    for (int k = 0; k < c; ++k) {
        const int y = curTop + pen.v(5 * k + 8.5);
        pen.centredFit(cx(5), cx(6), y, d.countryCurrencies.at(k).currency, 8);
        pen.rightFit(cx(6) + pen.h(0.3), a.right - pen.h(3), y, d.countryCurrencies.at(k).amount, 8);
    }
    pen.labels();
    pen.font(8, true);
    // The label and total sit 40 mm to the left of the currency table.
    const int labelX = cx(5) - pen.h(40);
    pen.text(labelX, curTop + pen.v(4), QStringLiteral("Ukupno dnevnice:"));
    pen.values();
    pen.centredFit(labelX, cx(5), curTop + pen.v(10), d.countryTotal, 11);
}

} // namespace

// Draws the whole document: the travel order sheets, then the expense account sheets, each begun
// with the middle line.
void DrawEmployeeDocument(PrintDocument &doc, const QRect &page, const EmployeeDocumentData &d,
                          const DocumentSwitches &switches)
{
    DocumentPen pen(doc.canvas(), inkColour(switches.colour));
    DrawMiddleLine(pen, page);
    TravelOrderRest rest;
    // With no receipts overview, travelOrderPage never advances rest.receipts, so its progress is
    // marked here before pending() is first checked.
    if (!d.receipts)
        rest.receipts.totalsDone = true;
    travelOrderPage(pen, page, d, switches, rest);
    while (rest.pending()) {
        doc.newPage();
        DrawMiddleLine(pen, page);
        travelOrderContinued(pen, page, d, rest);
    }

    // The expense account always starts on a new sheet after the travel order and its
    // continuations.
    doc.newPage();
    DrawMiddleLine(pen, page);
    const SectionSizes sizes = sectionSizes(pen, d);
    int nextSection = expenseAccount(pen, page, d, sizes);
    int blockStart = 0;
    int nextAdvance = advancesHalf(pen, page, d, &blockStart);
    bool breakdown = d.countryBreakdown;
    // The breakdown goes on the first expense sheet only when every advance was placed there and
    // it fits under them.
    if (breakdown && nextAdvance >= d.advances.size() && breakdownFits(pen, page, d, blockStart)) {
        countryBreakdown(pen, page, d, blockStart);
        breakdown = false;
    }
    // Sections and advances beyond the form, and a breakdown that did not
    // fit under the advances, go on continuation sheets.
    const Half left = leftHalf(pen, page);
    // Each pass advances at least one item, which ends the loop: sectionsContinued and
    // advancesTable each place at least one row, and the breakdown is placed once the advances are
    // done.
    while (nextSection < d.sections.size() || nextAdvance < d.advances.size() || breakdown) {
        doc.newPage();
        DrawMiddleLine(pen, page);
        if (nextSection < d.sections.size())
            nextSection = sectionsContinued(pen, page, d, nextSection, sizes);
        // y stays at the half's top when this sheet has no advances, so the breakdown is then
        // drawn from the top even when breakdownFits would refuse it.
        int y = left.top;
        if (nextAdvance < d.advances.size()) {
            pen.labels();
            pen.font(12, true);
            pen.centred(left.left, left.right, left.top, QStringLiteral("ISPLAĆENE AKONTACIJE (nastavak)"));
            int bottom = 0;
            nextAdvance = advancesTable(pen, left, d, nextAdvance, left.top + pen.v(8), &bottom);
            y = bottom + pen.v(8);
        }
        if (breakdown && nextAdvance >= d.advances.size()
            && (y == left.top || breakdownFits(pen, page, d, y))) {
            countryBreakdown(pen, page, d, y);
            breakdown = false;
        }
    }
}

} // namespace kalvor
