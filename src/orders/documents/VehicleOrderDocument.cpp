/*
 * Draws a vehicle travel order from ready-made texts. Sheet one has the form's front on the right
 * half and the fuel record on the left. Further sheets carry fuel rows past ten and route lines
 * past two, then come the movement-record sheets, then the receipts overview when there is one.
 * Positions are millimetre offsets from the page rectangle, converted by pen.h and pen.v. Every
 * step shares one DocumentPen and sets its own font, ink and line width before drawing.
 */
#include "orders/documents/VehicleOrderDocument.h"

#include "orders/documents/DocumentDrawing.h"
#include "orders/documents/FrontDrawing.h"
#include "orders/documents/ReceiptsOverviewDrawing.h"
#include "print/PrintDocument.h"

namespace kalvor {

namespace {

// The ruled line of a crew member with the name over it after the number.
void crewLine(DocumentPen &pen, int x, int y, int number, const QString &name)
{
    // The rule is drawn in 8 pt label ink, and the name in 9 pt bold value ink, fitted to the span
    // from after "n. " to the end of the underscores.
    pen.font(8);
    pen.labels();
    const QString prefix = QStringLiteral("%1. ").arg(number);
    const QString rule = prefix + QStringLiteral("______________________________________");
    pen.text(x, y, rule);
    const int from = x + pen.canvas().textWidth(prefix);
    const int to = x + pen.canvas().textWidth(rule);
    // The rule's baseline is taken as three quarters of the 8 pt text height below y. The name's
    // top is then set so its own three-quarter height ends 0.5 mm above that baseline.
    const int baseline = y + pen.canvas().textHeight() * 3 / 4;
    pen.values();
    pen.font(9, true);
    const QString fitted = pen.fit(name, to - from);
    pen.centred(from, to, baseline - pen.v(0.5) - pen.canvas().textHeight() * 3 / 4, fitted);
}

// Route lines past the form's two go into routeRest. With two lines or fewer it is left as the
// caller passed it.
void front(DocumentPen &pen, const QRect &page, const VehicleOrderData &d, const DocumentSwitches &sw,
           QStringList *routeRest)
{
    // The front fills the right half, inset 6 mm on each side. X and Y turn millimetre offsets
    // from its left and top into device units.
    const int mid = page.left() + page.width() / 2;
    const int left = mid + pen.h(6);
    const int right = page.right() - pen.h(6);
    const int top = page.top() + pen.v(10);
    const auto Y = [&](double mm) { return top + pen.v(mm); };
    const auto X = [&](double mm) { return left + pen.h(mm); };
    const int halfMid = left + (right - left) / 2;

    DrawFormHeader(pen, left, right, top, {QStringLiteral("Obrazac putnog naloga"), QStringLiteral("za teretno vozilo")},
                   QStringLiteral("PN-3"), 9, sw.internal, d.logoPath);
    // The kind of transport.
    pen.lineWidth(0.2);
    pen.labels();
    // The transport-kind box is 30 mm wide and ends 15 mm short of the right edge.
    pen.box(right - pen.h(45), top, right - pen.h(15), Y(10));
    pen.font(8, true);
    pen.centred(right - pen.h(45), right - pen.h(15), Y(0.3), QStringLiteral("PRIJEVOZ STVARI"));
    pen.font(7);
    pen.centred(right - pen.h(45), right - pen.h(15), Y(3.7), QStringLiteral("(javni ili za vlastite"));
    pen.centred(right - pen.h(45), right - pen.h(15), Y(6.8), QStringLiteral("potrebe pravne osobe)"));

    DrawPlaceAndTitle(pen, left, right, top, d.place, d.orderDate, d.label);
    pen.font(8);
    pen.labels();
    pen.text(left, Y(32), QStringLiteral("Serija: A"));

    // Crew.
    pen.font(8);
    pen.labels();
    pen.text(left, Y(52), QStringLiteral("Prezime i ime vozača:"));
    crewLine(pen, left, Y(58), 1, d.drivers[0]);
    crewLine(pen, left, Y(64), 2, d.drivers[1]);
    pen.font(8);
    pen.labels();
    pen.text(left, Y(72), QStringLiteral("Prezime i ime suvozača:"));
    crewLine(pen, left, Y(78), 1, d.coDrivers[0]);
    crewLine(pen, left, Y(84), 2, d.coDrivers[1]);
    const int col = halfMid + pen.h(3);
    pen.font(8);
    pen.labels();
    pen.text(col, Y(52), QStringLiteral("Prezime i ime osoba koje vrše utovar-istovar,a"));
    pen.text(col, Y(56), QStringLiteral("prevoze se u prostoru određenom za smještaj tereta:"));
    // Only the first five loaders are printed. value() gives an empty name for a missing entry,
    // leaving its line blank.
    for (int i = 0; i < 5; ++i)
        crewLine(pen, col, Y(64 + 6 * i), i + 1, d.loaders.value(i));

    // Route: the text wrapped to the form's two lines; the rest goes on
    // to the continuation sheet.
    pen.font(8);
    pen.labels();
    pen.lineWidth(0.2);
    pen.text(left, Y(96), QStringLiteral("Relacija"));
    pen.line(X(18), Y(98) + pen.v(1.5), right, Y(98) + pen.v(1.5));
    pen.line(X(18), Y(104), right, Y(104));
    pen.values();
    pen.font(9, true);
    // The route wraps to the width from 18 mm to the right edge. The first two lines go on the
    // form, and value() leaves a line empty when the route is shorter.
    const QStringList route = pen.wrap(d.relation, right - X(18));
    pen.text(X(18), Y(94), route.value(0));
    pen.text(X(18), Y(100), route.value(1));
    // For example, four wrapped lines put lines three and four in routeRest and print the
    // continuation note under the second rule.
    if (route.size() > 2) {
        *routeRest = route.mid(2);
        pen.labels();
        pen.font(6);
        pen.right(right, Y(104.3), QStringLiteral("(nastavak na sljedećem listu)"));
    }

    // Vehicle and trailer boxes.
    const double cols[] = {0, 31, 53, 74, 97};
    // Five columns start at these offsets; index 5 stands for the right edge, so the registration
    // column runs to it.
    const auto colX = [&](int i) { return i < 5 ? X(cols[i]) : right; };
    // Draws a box from `from` to `to` mm with its heading strip above `division`. `values` must
    // hold five texts in the order name, mass, payload, total mass, registration. A two-entry
    // `first` splits the first heading over two lines.
    const auto massBox = [&](double from, double division, double to, const QStringList &first,
                             const QStringList &values) {
        pen.labels();
        pen.lineWidth(0.2);
        pen.box(left, Y(from), right, Y(to));
        pen.line(left, Y(division), right, Y(division));
        for (int i = 1; i < 5; ++i)
            pen.line(colX(i), Y(from), colX(i), Y(to));
        pen.font(7);
        // The one-line headings sit 1.5 mm above the strip's middle. For example, from 109 and
        // division 118 give 109 + 4.5 - 1.5 = 112 mm.
        const double headingY = from + (division - from) / 2 - 1.5;
        if (first.size() == 2) {
            pen.centred(colX(0), colX(1), Y(from + 1), first.at(0));
            pen.centred(colX(0), colX(1), Y(from + 5), first.at(1));
        } else {
            pen.centred(colX(0), colX(1), Y(headingY), first.value(0));
        }
        pen.centred(colX(1), colX(2), Y(headingY), QStringLiteral("Masa (kg)"));
        pen.centred(colX(2), colX(3), Y(headingY), QStringLiteral("Nosivost (kg)"));
        pen.centred(colX(3), colX(4), Y(headingY), QStringLiteral("Ukupna masa (kg)"));
        pen.centred(colX(4), colX(5), Y(from + 1), QStringLiteral("Oznaka reg.područja"));
        pen.centred(colX(4), colX(5), Y(from + 5), QStringLiteral("i reg.broj vozila"));
        pen.values();
        for (int i = 0; i < 5; ++i)
            pen.centredInRow(colX(i) + pen.h(0.5), colX(i + 1) - pen.h(0.5), Y(division), Y(to) - Y(division),
                             Y(division + 2), values.at(i), 9, true);
    };
    massBox(109, 118, 127, {QStringLiteral("Marka i tip vozila")},
            {d.vehicleName, d.vehicleMass, d.vehiclePayload, d.vehicleTotal, d.vehicleRegistration});
    massBox(131, 140, 149, {QStringLiteral("Marka i tip"), QStringLiteral("priključnog vozila")},
            {d.trailerName, d.trailerMass, d.trailerPayload, d.trailerTotal, d.trailerRegistration});

    // Confirmation and signatures.
    pen.labels();
    pen.font(8, true);
    pen.text(left, Y(150) + pen.v(1), QStringLiteral("Potvrda o ispravnosti vozila za vožnju"));
    pen.font(8);
    pen.centred(left, halfMid, Y(161), QStringLiteral("Vozilo primio bez vidljivih nedostataka"));
    pen.centred(halfMid, right, Y(161), QStringLiteral("Vozilo je tehnički ispravno za vožnju"));
    pen.lineWidth(0.2);
    const int sigLeft1 = left + pen.h(5), sigLeft2 = halfMid - pen.h(5);
    const int sigRight1 = halfMid + pen.h(5), sigRight2 = right - pen.h(5);
    pen.line(sigLeft1, Y(174), sigLeft2, Y(174));
    pen.line(sigRight1, Y(174), sigRight2, Y(174));
    pen.line(sigRight1, Y(184), sigRight2, Y(184));
    pen.font(6);
    pen.centred(sigLeft1, sigLeft2, Y(175), QStringLiteral("(potpis vozača)"));
    pen.centred(sigRight1, sigRight2, Y(175),
                QStringLiteral("(potpis odgovorne osobe za tehničku ispravnost vozila)"));
    pen.centred(sigRight1, sigRight2, Y(185), QStringLiteral("(potpis odgovorne osobe za izdavanje putnog naloga)"));
}

// The rows of the fuel record on one sheet.
constexpr int kFuelRows = 10;

// The fuel record on the left half, read with the sheet turned: every text
// runs downwards. It holds the fuel rows from `first`, at most kFuelRows; a
// continuation sheet has the same form.
void fuelRecord(DocumentPen &pen, const QRect &page, const VehicleOrderData &d, int first, bool continued)
{
    // The frame runs from 5 mm inside the page's left to 10 mm short of the middle. Its right edge
    // R is the reference for every column.
    const int mid = page.left() + page.width() / 2;
    const int frameLeft = page.left() + pen.h(5);
    const int R = mid - pen.h(10);
    const int top = page.top() + pen.v(10);
    const int bottom = page.bottom() - pen.v(10);
    const auto Y = [&](double mm) { return top + pen.v(mm); };
    // A rotation of 270 makes text run downwards. Empty texts are skipped.
    const auto turned = [&](int x, int y, const QString &text) {
        if (!text.isEmpty())
            pen.canvas().textOutTurned(x, y, text, 270);
    };

    pen.labels();
    pen.lineWidth(1);
    pen.box(frameLeft, top, R, bottom);
    pen.font(11);
    // Headings in the strip next to the frame's right edge; two-line
    // headings have their second line further left.
    const int line1 = R - pen.h(1), line2 = R - pen.h(5.5), single = R - pen.h(3.2);
    // Headings are laid along the frame's right strip; each y is where its text starts running
    // down.
    turned(single, Y(5), QStringLiteral("Datum"));
    turned(line1, Y(40), QStringLiteral("Mjesto"));
    turned(line2, Y(37), QStringLiteral("tankiranja"));
    turned(line1, Y(77), QStringLiteral("Stanje brojila"));
    turned(line2, Y(84), QStringLiteral("KM"));
    turned(single, Y(112), QStringLiteral("EUD"));
    turned(line1, Y(130), QStringLiteral("Broj"));
    turned(line2, Y(128), QStringLiteral("računa"));
    turned(line1, Y(154), QStringLiteral("Pumpna stanica"));
    turned(line2, Y(156), QStringLiteral("(potpis i žig)"));

    pen.lineWidth(0.5);
    // Cross lines split the strip into the fields date, place, odometer, litres, number and
    // signature. The field ends are at 21, 69.5, 109, 122 and 144 mm.
    pen.line(R - pen.h(109), Y(21), R, Y(21));
    pen.line(R - pen.h(116), Y(69.5), R, Y(69.5));
    pen.line(R - pen.h(116), Y(109), R, Y(109));
    pen.line(frameLeft, Y(122), R, Y(122));
    pen.line(R - pen.h(116), Y(144), R, Y(144));
    for (double x : {11.0, 109.0, 116.0})
        pen.line(R - pen.h(x), top, R - pen.h(x), bottom);
    pen.lineWidth(0.3);
    // Ten row lines lie 9.5 mm apart, from 11 to 96.5 mm left of R. Row n is written 3 mm left of
    // its line at 11 + 9.5n mm.
    for (int i = 0; i <= 9; ++i)
        pen.line(R - pen.h(11 + 9.5 * i), top, R - pen.h(11 + 9.5 * i), bottom);
    pen.font(10);
    turned(R - pen.h(110), Y(2), QStringLiteral("UKUPNO:"));
    turned(R - pen.h(117), Y(2), QStringLiteral("Napomena:"));
    // Rows remain after this sheet. For example, with 23 rows, first 10 gives 20 < 23, so the note
    // is printed; first 20 gives 30 < 23, so it is not.
    const bool goesOn = first + kFuelRows < d.fuel.size();
    if (goesOn) {
        pen.font(9);
        turned(R - pen.h(117), Y(24), QStringLiteral("nastavak na sljedećem listu"));
    }
    pen.font(9);
    turned(frameLeft + pen.h(5), Y(150), QStringLiteral("(Evidentirao)"));
    pen.font(12, true);
    turned(mid - pen.h(4), Y(50),
           continued ? QStringLiteral("EVIDENCIJA UTROŠKA GORIVA I MAZIVA (nastavak)")
                     : QStringLiteral("EVIDENCIJA UTROŠKA GORIVA I MAZIVA"));

    // Figures share one size per column, so that none is cut; a place or a
    // number too long for its line takes the row's two lines.
    QStringList odometers, litres;
    for (const VehicleOrderData::FuelRow &f : d.fuel) {
        odometers << f.odometer;
        litres << f.litres;
    }
    // These sizes come from every fuel row, so continuation sheets use the same sizes.
    const double odometerPoints = pen.commonSize(odometers, Y(109) - Y(69.5) - pen.v(2), 9, false, 4);
    const double litresPoints = pen.commonSize(litres, Y(122) - Y(109) - pen.v(2), 9, false, 4);
    // A text centred along the column from `from` to `to` mm below the top.
    const auto cell = [&](int x, double from, double to, const QString &text, double points) {
        // The text is first shrunk in 0.5 pt steps down to 7 pt on one line. If still too wide, it
        // is wrapped from 1 pt under the start size down to 6 pt until it takes at most two lines.
        // Failing that, it goes back to full size, cut to one line by pen.fit.
        const int y1 = Y(from), y2 = Y(to);
        const int room = y2 - y1 - pen.v(1);
        pen.font(points);
        QStringList lines{text};
        // A little smaller on one line, else two lines, else shrunk.
        for (double size = points - 0.5; size >= 7 && pen.canvas().textWidth(text) > room; size -= 0.5)
            pen.font(size);
        // The width after the one-line shrinking decides whether wrapping is tried.
        if (pen.canvas().textWidth(text) > room) {
            for (double size = points - 1; size >= 6; size -= 0.5) {
                pen.font(size);
                lines = pen.wrap(text, room);
                if (lines.size() <= 2)
                    break;
            }
            if (lines.size() > 2) {
                pen.font(points);
                lines = QStringList{pen.fit(text, room)};
            }
        }
        const int lh = pen.canvas().textHeight();
        // With two lines the first starts 1.2 mm further right and the second one line height to
        // its left. A single line stays at x.
        int lx = lines.size() == 2 ? x + pen.h(1.2) : x;
        for (const QString &line : lines) {
            const int w = pen.canvas().textWidth(line);
            // Since the text runs downwards, it starts half its width above the field's middle.
            turned(lx, y1 + (y2 - y1) / 2 - w / 2, line);
            lx -= lh;
        }
    };
    pen.values();
    // At most ten rows are drawn, starting at `first`.
    for (int n = 0; n < kFuelRows && first + n < d.fuel.size(); ++n) {
        const int x = R - pen.h(14 + 9.5 * n);
        const VehicleOrderData::FuelRow &f = d.fuel.at(first + n);
        cell(x, 0, 21, f.date, 9);
        cell(x, 21, 69.5, f.place, 9);
        cell(x, 69.5, 109, f.odometer, odometerPoints);
        cell(x, 109, 122, f.litres, litresPoints);
        cell(x, 122, 144, f.number, 9);
    }
}

// The right half of a sheet that continues the front: the order's label
// and the rest of the route text on the form's ruled lines.
void frontContinued(DocumentPen &pen, const QRect &page, const VehicleOrderData &d, const QStringList &routeRest)
{
    // Each continuation sheet carries the label in its title. Route lines start 14 mm down, 6 mm
    // apart, each with a rule 4 mm below it, and the label is left alone when the list is empty.
    const int mid = page.left() + page.width() / 2;
    const int left = mid + pen.h(6);
    const int right = page.right() - pen.h(6);
    const int top = page.top() + pen.v(10);
    const auto Y = [&](double mm) { return top + pen.v(mm); };
    pen.labels();
    pen.font(12, true);
    pen.centred(left, right, Y(0), QStringLiteral("PUTNI NALOG ") + d.label + QStringLiteral(" - NASTAVAK"));
    if (routeRest.isEmpty())
        return;
    pen.font(8);
    pen.text(left, Y(10), QStringLiteral("Relacija (nastavak):"));
    const int x = left + pen.h(18);
    double y = 14;
    pen.lineWidth(0.2);
    for (const QString &line : routeRest) {
        pen.labels();
        pen.line(x, Y(y + 4), right, Y(y + 4));
        pen.values();
        pen.font(9, true);
        pen.text(x, Y(y), line);
        y += 6;
    }
}

// A column's span in millimetres from the movement frame's left edge L.
struct Cell
{
    double from, to;
};
// Eight 10 mm time columns run from 95 to 175 mm: departure, arrival, driving, then the five
// stopping times. Then come four 13 mm km columns and three 15 mm T km columns, matching the lines
// ruled in movement().
const Cell kTimeCells[] = {{95, 105}, {105, 115}, {115, 125}, {125, 135}, {135, 145}, {145, 155}, {155, 165},
                           {165, 175}};
const Cell kKmCells[] = {{175, 188}, {188, 201}, {201, 214}, {214, 227}};
const Cell kTkmCells[] = {{227, 242}, {242, 257}, {257, 272}};

// The sizes of the figure columns of the movement record: one per column
// over every section, so that no figure is cut and a column reads evenly.
struct MovementSizes
{
    double odometer = 8;
    double km[4] = {8, 8, 8, 8};
    double tkm[3] = {8, 8, 8};
};

// Worked out once over all sections, so every movement sheet uses the same sizes. Each figure gets
// its column less 0.6 mm.
MovementSizes movementSizes(DocumentPen &pen, const VehicleOrderData &d)
{
    MovementSizes sizes;
    const auto width = [&](const Cell &c) { return pen.h(c.to - c.from - 0.6); };
    QStringList odometers;
    QStringList km[4], tkm[3];
    for (const VehicleOrderData::SectionLine &s : d.sections) {
        odometers << s.odometer;
        for (int k = 0; k < 4; ++k)
            km[k] << s.km[k];
        for (int k = 0; k < 3; ++k)
            tkm[k] << s.tkm[k];
    }
    sizes.odometer = pen.commonSize(odometers, width({20, 45}), 8, false, 4);
    for (int k = 0; k < 4; ++k)
        sizes.km[k] = pen.commonSize(km[k], width(kKmCells[k]), 8, false, 4);
    for (int k = 0; k < 3; ++k)
        sizes.tkm[k] = pen.commonSize(tkm[k], width(kTkmCells[k]), 8, false, 4);
    return sizes;
}

// The record of movement, time and work: the sections from `first`; returns
// the next section to draw. The first sheet is the form with its totals;
// a continuation sheet carries the same headings and rows down to its
// frame's bottom.
int movement(DocumentPen &pen, const QRect &page, const VehicleOrderData &d, int first, bool continued,
             const MovementSizes &sizes)
{
    // The frame starts 10 mm in and 15 mm down and ends 10 mm above the page bottom. The form's
    // totals line lies 25 mm above the bottom.
    const int L = page.left() + pen.h(10);
    const int T = page.top() + pen.v(15);
    const int bottom = page.bottom() - pen.v(10);
    const int totalsLine = page.bottom() - pen.v(25);
    const auto X = [&](double mm) { return L + pen.h(mm); };
    const auto Y = [&](double mm) { return T + pen.v(mm); };
    // The ruled rows end 10 mm above the totals on the form, at the frame's
    // bottom on a continuation sheet.
    const int rowsEnd = continued ? bottom : totalsLine - pen.v(10);
    // Whole 7 mm rows fit from 27 mm down to rowsEnd, with 0.5 mm of slack. For example, about 100
    // mm of room gives 14 rows. At least one row is kept, so every call draws a section and the
    // caller's loop ends.
    const int rows = std::max(1, (rowsEnd - Y(27) + pen.v(0.5)) / pen.v(7));
    // Only the date and odometer lines stop at the last ruled row; the other columns run to the
    // frame's bottom.
    const int lastRuled = Y(27 + 7 * rows);

    pen.labels();
    pen.font(12, true);
    pen.centred(L, X(272), T - pen.v(9),
                continued ? QStringLiteral("EVIDENCIJA KRETANJA VOZILA, PROVEDENOG VREMENA I UČINKA (nastavak)")
                          : QStringLiteral("EVIDENCIJA KRETANJA VOZILA, PROVEDENOG VREMENA I UČINKA"));
    pen.lineWidth(1);
    pen.box(L, T, X(272), bottom);

    // Headings.
    pen.font(8);
    pen.centred(X(45), X(95), Y(10), QStringLiteral("Relacija kretanja"));
    pen.centred(X(45), X(95), Y(14), QStringLiteral("i zadržavanja"));
    pen.centred(X(45), X(95), Y(18), QStringLiteral("vozila"));
    pen.centred(X(95), X(125), Y(2), QStringLiteral("Vrijeme vož."));
    pen.centred(X(125), X(175), Y(2), QStringLiteral("Vrijeme stajanja"));
    pen.centred(X(175), X(227), Y(2), QStringLiteral("Pređeno km"));
    pen.centred(X(227), X(272), Y(2), QStringLiteral("Izvršeno T km"));
    pen.centred(X(175), X(201), Y(9), QStringLiteral("Vuč. voz."));
    pen.centred(X(201), X(227), Y(9), QStringLiteral("Prikol."));
    // Upright sub-column titles, their foot at 26 mm; two-line titles side
    // by side.
    const auto upright = [&](double from, double to, const QStringList &lines) {
        // A rotation of 90 makes the titles run upwards from 26 mm. Their lines sit side by side,
        // centred across the column.
        const int h = pen.canvas().textHeight();
        const int total = h * int(lines.size());
        int x = X(from) + (X(to) - X(from)) / 2 - total / 2;
        for (const QString &line : lines) {
            pen.canvas().textOutTurned(x, Y(26), line, 90);
            x += h;
        }
    };
    pen.font(8);
    upright(20, 45, {QStringLiteral("Stanje"), QStringLiteral("brojila")});
    upright(95, 105, {QStringLiteral("Polazak")});
    upright(105, 115, {QStringLiteral("Dolazak")});
    upright(115, 125, {QStringLiteral("Vrijeme")});
    pen.font(7);
    upright(125, 135, {QStringLiteral("Čekanje na"), QStringLiteral("utov.istov.")});
    upright(135, 145, {QStringLiteral("Utovar i"), QStringLiteral("istovar")});
    upright(145, 155, {QStringLiteral("Kvarovi na"), QStringLiteral("vozilu u vož.")});
    upright(155, 165, {QStringLiteral("Odmori u"), QStringLiteral("vožnji")});
    upright(165, 175, {QStringLiteral("Smetnje-zas-"), QStringLiteral("toji na putu.")});
    // The four km columns alternate "Sa teretom" and "Bez tereta".
    for (int i = 0; i < 4; ++i) {
        const double from = 175 + 13 * i;
        if (i % 2 == 0)
            upright(from, from + 13, {QStringLiteral("Sa"), QStringLiteral("teretom")});
        else
            upright(from, from + 13, {QStringLiteral("Bez"), QStringLiteral("tereta")});
    }
    pen.font(8);
    upright(227, 242, {QStringLiteral("Vučno vozilo")});
    upright(242, 257, {QStringLiteral("Prikolica")});
    upright(257, 272, {QStringLiteral("Ukupno")});

    // Lines.
    pen.lineWidth(0.6);
    pen.line(L, Y(27), X(272), Y(27));
    pen.line(X(95), Y(8), X(272), Y(8));
    pen.line(X(175), Y(13), X(227), Y(13));
    for (double x : {20.0, 45.0})
        pen.line(X(x), T, X(x), lastRuled);
    for (double x : {95.0, 125.0, 175.0, 227.0})
        pen.line(X(x), T, X(x), bottom);
    for (double x : {105.0, 115.0, 135.0, 145.0, 155.0, 165.0, 201.0, 242.0, 257.0})
        pen.line(X(x), Y(8), X(x), bottom);
    for (double x : {188.0, 214.0})
        pen.line(X(x), Y(13), X(x), bottom);
    pen.lineWidth(0.3);
    for (int k = 0; k <= rows; ++k)
        pen.line(L, Y(27 + 7 * k), X(272), Y(27 + 7 * k));
    // Only the form's first sheet has the two total rows, 7.5 mm apart.
    if (!continued) {
        pen.lineWidth(0.6);
        pen.line(L, totalsLine, X(272), totalsLine);
        pen.lineWidth(0.3);
        pen.line(L, totalsLine + pen.v(7.5), X(272), totalsLine + pen.v(7.5));
    }

    // One row per section.
    pen.values();
    int next = first;
    // Drawing stops at the sheet's row count or the last section. `next` tells the caller where
    // the next sheet starts.
    for (int i = 0; i < rows && next < d.sections.size(); ++i, ++next) {
        const VehicleOrderData::SectionLine &s = d.sections.at(next);
        const int rowTop = Y(27 + 7 * i);
        // The text of each row sits 2 mm below its top line.
        const int y = Y(29 + 7 * i);
        const auto cell = [&](const Cell &c, const QString &text, double points) {
            pen.font(points);
            pen.centred(X(c.from) + pen.h(0.3), X(c.to) - pen.h(0.3), y, text);
        };
        pen.textFit(L + pen.h(0.5), X(20) - pen.h(0.3), y, s.date, 8);
        cell({20, 45}, s.odometer, sizes.odometer);
        pen.centredInRow(X(45) + pen.h(0.3), X(95) - pen.h(0.3), rowTop, pen.v(7), y, s.route, 8);
        const QString times[] = {s.departure, s.arrival, s.driving, s.times[0], s.times[1], s.times[2], s.times[3],
                                 s.times[4]};
        for (int t = 0; t < 8; ++t)
            cell(kTimeCells[t], times[t], 8);
        for (int k = 0; k < 4; ++k)
            cell(kKmCells[k], s.km[k], sizes.km[k]);
        for (int k = 0; k < 3; ++k)
            cell(kTkmCells[k], s.tkm[k], sizes.tkm[k]);
    }
    if (next < d.sections.size()) {
        pen.labels();
        pen.font(7);
        pen.right(X(272), bottom + pen.v(1), QStringLiteral("nastavak na sljedećem listu"));
    }
    // Continuation sheets stop here, so the totals of all sections appear only on the first
    // movement sheet.
    if (continued)
        return next;

    // Under the ruled rows the totals of all sections, with the form's two
    // total rows: each time total takes two lines of its row, the days over
    // the hours.
    const auto B = [&](double mm) { return totalsLine + pen.v(mm); };
    // The km total and travel time go 9 and 5 mm above the totals line, after their captions.
    pen.font(8);
    pen.labels();
    pen.text(X(3), B(-9), QStringLiteral("Ukupno pređeno km: "));
    pen.text(X(3), B(-5), QStringLiteral("Vrijeme na putu/vožnja (sati): "));
    pen.values();
    pen.text(X(3) + pen.canvas().textWidth(QStringLiteral("Ukupno pređeno km: ")), B(-9), d.totalKm);
    pen.text(X(3) + pen.canvas().textWidth(QStringLiteral("Vrijeme na putu/vožnja (sati): ")), B(-5), d.totalTime);

    pen.labels();
    pen.font(9);
    pen.text(X(10), B(1.8), QStringLiteral("UKUPNO PO EVIDENCIJI VOZAČA"));
    pen.text(X(10), B(1.8 + 7.5), QStringLiteral("UKUPNO PO TAHOGRAFU"));
    // kTimeCells[2] is the driving column.
    const int timeColumns[] = {2, 3, 4, 5, 6, 7}; // driving under "Vrijeme", then the five of E
    // The days line shows only when days are set; the time goes 3 mm below it.
    const auto timeTotals = [&](double rowTop, const DurationCell *cells) {
        for (int i = 0; i < 6; ++i) {
            const Cell &c = kTimeCells[timeColumns[i]];
            if (!cells[i].days.isEmpty())
                pen.centredFit(X(c.from), X(c.to), B(rowTop + 2.5), cells[i].days + QStringLiteral(" dana"), 7);
            pen.centredFit(X(c.from), X(c.to), B(rowTop + 5.5), cells[i].time, 7);
        }
    };
    // The driver's row lies between the totals line and the line 7.5 mm
    // lower, the tachograph's under it; the two lines of each row start
    // 0.5 mm under its top line, a single value lies in its middle.
    pen.values();
    // Driver row: days at -2 + 2.5 = 0.5 mm and time at 3.5 mm below the totals line. Tachograph
    // row: 8 and 11 mm, 0.5 mm under its 7.5 mm line.
    timeTotals(-2, d.driverTimes);
    timeTotals(5.5, d.tachoTimes);
    // Only the tachograph row has km and T km figures, each a single value at 9.7 mm.
    for (int k = 0; k < 4; ++k)
        pen.centredFit(X(kKmCells[k].from), X(kKmCells[k].to), B(7.5 + 2.2), d.tachoKm[k], 7);
    for (int k = 0; k < 3; ++k)
        pen.centredFit(X(kTkmCells[k].from), X(kTkmCells[k].to), B(7.5 + 2.2), d.tachoTkm[k], 7);
    return next;
}

} // namespace

void DrawVehicleOrder(PrintDocument &doc, const QRect &page, const VehicleOrderData &d, const DocumentSwitches &sw)
{
    // The colour switch picks the ink.
    DocumentPen pen(doc.canvas(), inkColour(sw.colour));
    DrawMiddleLine(pen, page);
    QStringList routeRest;
    front(pen, page, d, sw, &routeRest);
    // The first sheet holds fuel rows 0 to 9. For example, 25 rows add continuation sheets at
    // first = 10 and 20. A route longer than two lines adds one sheet even with ten fuel rows or
    // fewer. Clearing routeRest after the first continuation keeps the route lines on that sheet
    // only.
    fuelRecord(pen, page, d, 0, false);
    // Fuel rows beyond the form and the rest of the route go on
    // continuation sheets of the front.
    for (int first = kFuelRows; first < d.fuel.size() || !routeRest.isEmpty(); first += kFuelRows) {
        doc.newPage();
        DrawMiddleLine(pen, page);
        frontContinued(pen, page, d, routeRest);
        routeRest.clear();
        if (first < d.fuel.size())
            fuelRecord(pen, page, d, first, true);
    }

    // Sized once, before any movement sheet, so all of them match.
    const MovementSizes sizes = movementSizes(pen, d);
    // The movement record always starts on a new sheet, even when there are no sections.
    doc.newPage();
    int next = movement(pen, page, d, 0, false, sizes);
    // Each call draws at least one section, so the loop ends.
    while (next < d.sections.size()) {
        doc.newPage();
        next = movement(pen, page, d, next, true, sizes);
    }

    // The overview fills the page inset 6 mm at the sides and 10 mm at top and bottom, with 12 pt
    // titles. noneText is off, so an empty receipts table shows only its column titles.
    if (d.receipts) {
        const QRect area(QPoint(page.left() + pen.h(6), page.top() + pen.v(10)),
                         QPoint(page.right() - pen.h(6), page.bottom() - pen.v(10)));
        ReceiptsOverviewProgress progress;
        // Each pass opens a new sheet. At an area's top every part draws at least something, so
        // the loop ends.
        while (!progress.done()) {
            doc.newPage();
            DrawReceiptsOverview(pen, area, *d.receipts, 12, false, progress);
        }
    }
}

} // namespace kalvor
