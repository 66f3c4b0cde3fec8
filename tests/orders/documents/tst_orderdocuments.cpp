// The documents of a travel order drawn from plain values, read back as the
// recorded primitives of their pages: page counts, the form label box, the
// crew lines, the framed payout or refund word, the vouchers' places on the
// page, and texts that never leave their page whatever they hold.

#include "orders/documents/CashVoucherDocument.h"
#include "orders/documents/EmployeeOrderDocument.h"
#include "orders/documents/OrderPrintChoice.h"
#include "orders/documents/VehicleOrderDocument.h"
#include "print/PrintDocument.h"

#include <QtTest>

using namespace kalvor;

namespace {

// Draws travel order documents into a recording PrintDocument from fixed sample values, then
// checks what each recorded page holds. The builders vehicleOrder, receipts, employee and voucher
// give a small valid input that each test widens, shortens or fills with long text before drawing.
// draw wraps one drawing call between beginDoc and endDoc. The page search helpers (verifyOnSheet,
// voucherFrames, linesThrough, allTexts) then read the result as texts, rects and lines in
// hundredths of a millimetre. The data-driven tests pair each `_data` table of rows with a slot
// that fetches those columns and draws once per row.
const QRect kLandscape = wholeSheet(Orientation::Landscape);
const QRect kPortrait = wholeSheet(Orientation::Portrait);

// One driver, one vehicle and a single movement section: the smallest vehicle order the tests
// build on; fuel, loaders and receipts start empty.
VehicleOrderData vehicleOrder()
{
    VehicleOrderData d;
    d.label = QStringLiteral("6/2026");
    d.place = QStringLiteral("Sesvete");
    d.orderDate = QStringLiteral("15.11.2026.");
    d.drivers[0] = QStringLiteral("Horvat Ivan");
    d.vehicleName = QStringLiteral("MAN TGX");
    VehicleOrderData::SectionLine s;
    s.date = QStringLiteral("18.11.2026.");
    s.odometer = QStringLiteral("249564");
    s.route = QStringLiteral("Sesvete");
    d.sections.append(s);
    return d;
}

// `rows` identical receipt rows that differ only in their number field (0, 1, 2, ...), so every
// row adds exactly one "Graz" text and one "OMV" text when drawn. For rows = 3 the rows are
// numbered "0", "1", "2" and count is 3.
ReceiptsOverview receipts(int rows)
{
    ReceiptsOverview r;
    r.label = QStringLiteral("6/2026");
    r.accountingCurrency = QStringLiteral("HRK");
    for (int i = 0; i < rows; ++i)
        r.rows.append({QStringLiteral("18.11.2026."), QStringLiteral("14,96"), QStringLiteral("EUR"),
                       QStringLiteral("Graz"), QString::number(i), QStringLiteral("OMV"), QStringLiteral("GOT"),
                       QStringLiteral("DA")});
    // count is set by hand to match rows, since the rows vector and the count are separate fields
    // of the overview.
    r.count = rows;
    return r;
}

// An employee order whose label "ND" is the text the form label box test looks for, with "50,00"
// still remaining.
EmployeeDocumentData employee()
{
    EmployeeDocumentData d;
    d.documentLabel = QStringLiteral("ND");
    d.name = QStringLiteral("Horvat Ivan");
    d.orderLabel = QStringLiteral("6/2026");
    d.grandTotal = QStringLiteral("100,00");
    d.remaining = QStringLiteral("50,00");
    return d;
}

// Holds the document on the heap inside a unique_ptr, so the page references and primitive
// pointers the tests take stay valid for as long as the returned pointer lives.
struct Drawn
{
    PrintDocument doc;
    int pages() const { return doc.pageCount(); }
    const RecordedPage &page(int i) const { return doc.page(i); }
};

// Runs `f` between beginDoc and endDoc on a fresh document in orientation `o`; the pages are read
// only after endDoc has closed the document.
template<typename Draw>
std::unique_ptr<Drawn> draw(Orientation o, Draw &&f)
{
    auto d = std::make_unique<Drawn>();
    d->doc.beginDoc(o);
    f(d->doc);
    d->doc.endDoc();
    return d;
}

// Every text of every page from `first` lies on the sheet.
void verifyOnSheet(const PrintDocument &doc, const QRect &sheet, int first = 0)
{
    // Starts at `first`, so a caller can leave out pages whose places are fixed on the whole sheet
    // even when the content is drawn inside margins.
    for (int p = first; p < doc.pageCount(); ++p) {
        for (const PagePrimitive &item : doc.page(p).items) {
            // Lines and rects are not checked; only plain texts and text boxes must fit.
            if (item.kind != PagePrimitive::Kind::Text && item.kind != PagePrimitive::Kind::TextBox)
                continue;
            // The message names the page from 1 and the text's box, so a failure shows which text
            // left the sheet and by how much.
            QVERIFY2(sheet.contains(item.bounds()),
                     qPrintable(QStringLiteral("page %1: \"%2\" at %3,%4 size %5x%6 leaves the sheet")
                                    .arg(p + 1)
                                    .arg(item.text)
                                    .arg(item.bounds().x())
                                    .arg(item.bounds().y())
                                    .arg(item.bounds().width())
                                    .arg(item.bounds().height())));
        }
    }
}

// A voucher of the given kind with a two-line content; only kind 1 gets a total line, which is why
// a kind-1 voucher shows its amount twice.
CashVoucherData voucher(int kind)
{
    CashVoucherData v;
    v.kind = kind;
    v.company = QStringLiteral("Prijevoz d.o.o.");
    v.title = QStringLiteral("NALOG BLAGAJNI");
    v.direction = QStringLiteral("ISPLATITE");
    v.employee = QStringLiteral("Horvat Ivan");
    v.currency = QStringLiteral("HRK");
    v.amount = QStringLiteral("1.234,56");
    // The "[C]" prefix on the second content line is what voucherTexts expects the drawing to
    // strip.
    v.contents = {QStringLiteral("PUTNA AKONTACIJA"), QStringLiteral("[C]BR: 6/2026, DATUM: 15.11.2026")};
    v.totalLine = kind == 1;
    return v;
}

// The voucher frames (0.3 mm outlines) of a page as top and bottom in mm.
QVector<QPair<int, int>> voucherFrames(const RecordedPage &page)
{
    QVector<QPair<int, int>> frames;
    // Any rect with a 30-unit pen (0.3 mm) that is at least 17900 units (179 mm) wide counts as a
    // voucher frame; narrower rects inside the vouchers are skipped.
    for (const PagePrimitive *r : page.ofKind(PagePrimitive::Kind::Rect)) {
        if (r->pen.width == 30 && r->box.width() >= 17900)
            frames.append({qRound(r->box.top() / 100.0), qRound((r->box.bottom() + 1) / 100.0)});
    }
    return frames;
}

// The lines of a page that run through the text: its measured extent
// grown by `margin` units on every side.
int linesThrough(const RecordedPage &page, const PagePrimitive &text, int margin = 0)
{
    // With a margin of 50 the box grows by 0.5 mm on each side; the default of 0 tests the text's
    // own extent.
    const QRect box = text.bounds().adjusted(-margin, -margin, margin, margin);
    int n = 0;
    for (const PagePrimitive *l : page.ofKind(PagePrimitive::Kind::Line)) {
        // The line's bounds grow one unit right and down, so a line whose bounds have no width or
        // height still takes part in the intersection test.
        const QRect seg = l->bounds().adjusted(0, 0, 1, 1);
        n += seg.intersects(box) ? 1 : 0;
    }
    return n;
}

// Every text of the pages that equals `text`, with its page.
QVector<QPair<int, const PagePrimitive *>> allTexts(const PrintDocument &doc, const QString &text)
{
    // Only Kind::Text items that equal `text` exactly are collected; text boxes and partial
    // matches are not, so a value split across wrapped lines is not found whole.
    QVector<QPair<int, const PagePrimitive *>> found;
    for (int p = 0; p < doc.pageCount(); ++p) {
        for (const PagePrimitive &item : doc.page(p).items) {
            // The pointer refers to an item in the document's page, valid while that document
            // lives.
            if (item.kind == PagePrimitive::Kind::Text && item.text == text)
                found.append({p, &item});
        }
    }
    return found;
}

// Used to prove a value is drawn exactly once: neither dropped on a full form nor repeated on a
// continuation sheet.
int countTexts(const PrintDocument &doc, const QString &text)
{
    return int(allTexts(doc, text).size());
}

} // namespace

class TestOrderDocuments : public QObject
{
    Q_OBJECT

private slots:

    // The page counts in the captions add up: two pages for the vehicle order, plus one for
    // receipts, plus two per employee. With two employees and no receipts that is 2 + 2 × 2 = 6;
    // with one employee and receipts it is 3 + 2 = 5.
    void printChoiceCaptions_data()
    {
        QTest::addColumn<int>("employees");
        QTest::addColumn<bool>("receipts");
        QTest::addColumn<QStringList>("captions");
        QTest::newRow("two employees, no receipt")
            << 2 << false
            << QStringList{"Kompletni nalog (vozilo + djelatnici) - 6 stranica", "Nalog vozila - 2 stranica",
                           "Naloge djelatnika - 4 stranica", "Nalog djelatnika - 2 stranice"};
        QTest::newRow("one employee with receipts")
            << 1 << true
            << QStringList{"Kompletni nalog (vozilo + djelatnici) - 5 stranica", "Nalog vozila - 3 stranica",
                           "Naloge djelatnika - 2 stranica", "Nalog djelatnika - 2 stranice"};
    }
    // Compares the whole caption list in order, so the order of the four print choices is part of
    // what is checked.
    void printChoiceCaptions()
    {
        QFETCH(int, employees);
        QFETCH(bool, receipts);
        QFETCH(QStringList, captions);
        QCOMPARE(OrderPrintChoice::captions(employees, receipts), captions);
    }

    // A receipt row count of -1 leaves the order's receipts unset. With three rows one receipts
    // page is added, and with 60 rows the list runs over three sheets, 2 + 3 = 5 pages.
    void vehicleOrderPages_data()
    {
        QTest::addColumn<int>("receiptRows");
        QTest::addColumn<int>("pages");
        QTest::newRow("no receipts page") << -1 << 2;
        QTest::newRow("receipts page") << 3 << 3;
        QTest::newRow("receipts beyond one sheet go on") << 60 << 5;
    }
    void vehicleOrderPages()
    {
        QFETCH(int, receiptRows);
        QFETCH(int, pages);
        VehicleOrderData d = vehicleOrder();
        // Only a count of 0 or more sets receipts, so the -1 row keeps the optional empty.
        if (receiptRows >= 0)
            d.receipts = receipts(receiptRows);
        auto drawn = draw(Orientation::Landscape, [&](PrintDocument &doc) { DrawVehicleOrder(doc, kLandscape, d, {}); });
        QCOMPARE(drawn->pages(), pages);
        // Whatever the receipts, the second page (index 1) is the movement record.
        QVERIFY(drawn->page(1).findText(QStringLiteral("EVIDENCIJA KRETANJA VOZILA, PROVEDENOG VREMENA I UČINKA")));
        if (receiptRows > 0) {
            QVERIFY(drawn->page(2).findText(QStringLiteral("PREGLED RAČUNA VEZANIH UZ NALOG")));
            // Every receipt is listed, across the pages.
            int listed = 0;
            // Receipt pages start at index 2; counting "Graz" across them proves no row is lost or
            // repeated at a page break.
            for (int p = 2; p < drawn->pages(); ++p)
                listed += drawn->page(p).texts().count(QStringLiteral("Graz"));
            QCOMPARE(listed, receiptRows);
        }
    }

    // The y place of the form label differs by switch: 1.5 mm into the box when internal (1000 +
    // 150 = 1150) and 3.1 mm when the label stands alone (1000 + 310 = 1310).
    void formLabelBox_data()
    {
        QTest::addColumn<bool>("internal");
        QTest::addColumn<double>("labelAtMm");
        QTest::newRow("internal") << true << 1.5;
        QTest::newRow("not internal: the label alone") << false << 3.1;
    }
    void formLabelBox()
    {
        QFETCH(bool, internal);
        QFETCH(double, labelAtMm);
        // Only `internal` is changed; the other switches keep their defaults.
        DocumentSwitches sw;
        sw.internal = internal;
        const VehicleOrderData d = vehicleOrder();
        auto drawn = draw(Orientation::Landscape, [&](PrintDocument &doc) { DrawVehicleOrder(doc, kLandscape, d, sw); });
        const PagePrimitive *label = drawn->page(0).findText(QStringLiteral("PN-3"));
        QVERIFY(label);
        // The label's y is compared with 1000 plus the row's millimetres × 100.
        QCOMPARE(label->at.y(), 1000 + qRound(labelAtMm * 100));
        QCOMPARE(bool(drawn->page(0).findText(QStringLiteral("INTERNO"))), internal);
        // The employee order's box holds its own label the same way.
        auto emp = draw(Orientation::Landscape, [&](PrintDocument &doc) { DrawEmployeeDocument(doc, kLandscape, employee(), sw); });
        QCOMPARE(emp->page(0).findText(QStringLiteral("ND"))->at.y(), 1000 + qRound(labelAtMm * 100));
        QCOMPARE(bool(emp->page(0).findText(QStringLiteral("INTERNO"))), internal);
    }

    // Six loaders are given, but the form has five lines: the fifth name is printed, the sixth is
    // dropped, and the fifth numbered blank line is still drawn.
    void fiveLoadersOnTheForm()
    {
        VehicleOrderData d = vehicleOrder();
        for (int i = 1; i <= 6; ++i)
            d.loaders << QStringLiteral("Utovarivač %1").arg(i);
        auto drawn = draw(Orientation::Landscape, [&](PrintDocument &doc) { DrawVehicleOrder(doc, kLandscape, d, {}); });
        const QStringList texts = drawn->page(0).texts();
        QVERIFY(texts.contains(QStringLiteral("Utovarivač 5")));
        QVERIFY(!texts.contains(QStringLiteral("Utovarivač 6")));
        QVERIFY(texts.contains(QStringLiteral("5. ______________________________________")));
    }

    // One fuel row is added; the test needs its litres printed turned through 270 degrees on the
    // front page.
    void fuelRecordRowsTurned()
    {
        VehicleOrderData d = vehicleOrder();
        d.fuel.append({QStringLiteral("18.11.2026."), QStringLiteral("Graz"), QStringLiteral("249564"),
                       QStringLiteral("483,48"), QStringLiteral("9-67670")});
        auto drawn = draw(Orientation::Landscape, [&](PrintDocument &doc) { DrawVehicleOrder(doc, kLandscape, d, {}); });
        const PagePrimitive *litres = drawn->page(0).findText(QStringLiteral("483,48"));
        QVERIFY(litres);
        QCOMPARE(litres->angle, 270);
        // Row 1 is written 14 mm left of the frame's right edge (the middle - 10 mm).
        QCOMPARE(litres->at.x(), 29700 / 2 - 1000 - 1400);
    }

    // A positive sign frames the payout word, a negative sign the refund word, and a zero sign
    // frames nothing.
    void refundOrPayoutFramed_data()
    {
        QTest::addColumn<int>("sign");
        QTest::addColumn<QString>("framed");
        QTest::newRow("payout") << 1 << QStringLiteral("ISPLATU");
        QTest::newRow("refund") << -1 << QStringLiteral("POVRAT");
        QTest::newRow("nothing left") << 0 << QString();
    }
    void refundOrPayoutFramed()
    {
        QFETCH(int, sign);
        QFETCH(QString, framed);
        EmployeeDocumentData d = employee();
        d.remainingSign = sign;
        auto drawn = draw(Orientation::Landscape, [&](PrintDocument &doc) { DrawEmployeeDocument(doc, kLandscape, d, {}); });
        // Even with nothing left to pay, the employee order still has two pages, the second being
        // the expense account.
        QCOMPARE(drawn->pages(), 2);
        const RecordedPage &account = drawn->page(1);
        const PagePrimitive *line = account.findText(QStringLiteral("OSTAJE ZA ISPLATU - POVRAT"));
        QVERIFY(line);
        QVERIFY(account.findText(QStringLiteral("50,00")));
        QVector<const PagePrimitive *> frames;
        // Only rects that cross the remaining-amount line and are under 800 units (8 mm) high
        // count; the taller form boxes around the line are left out.
        for (const PagePrimitive *r : account.ofKind(PagePrimitive::Kind::Rect)) {
            if (line->bounds().intersects(r->box) && r->box.height() < 800)
                frames.append(r);
        }
        // With a zero sign no small rect may touch the line at all.
        if (framed.isEmpty()) {
            QVERIFY(frames.isEmpty());
            return;
        }
        QCOMPARE(frames.size(), 1);
        // Exactly one black frame must sit on the line when a word is framed.
        QCOMPARE(frames.first()->pen.colour, QColor(Qt::black));
        // The frame covers its word: the payout word in the first half of the
        // line, the refund word at its end.
        const int middle = line->bounds().center().x();
        // The refund frame has to start right of the line's centre; the payout frame has to end
        // more than 1500 units (15 mm) before the line's right end.
        if (framed == u"POVRAT")
            QVERIFY(frames.first()->box.left() > middle);
        else
            QVERIFY(frames.first()->box.right() < line->bounds().right() - 1500);
    }

    // A later employee (first = false) has cash receipts set, but neither their caption nor their
    // amount may show on the account page.
    void laterEmployeesWithoutCashReceipts()
    {
        EmployeeDocumentData d = employee();
        d.first = false;
        d.documentLabel = QStringLiteral("ND-2");
        d.cashReceipts = QStringLiteral("7.682,59");
        auto drawn = draw(Orientation::Landscape, [&](PrintDocument &doc) { DrawEmployeeDocument(doc, kLandscape, d, {}); });
        // The texts are joined with '|' so the caption is still found when it is part of a longer
        // text.
        QVERIFY(!drawn->page(1).texts().join(u'|').contains(QStringLiteral("Troškovi gotovinskih računa")));
        QVERIFY(!drawn->page(1).texts().contains(QStringLiteral("7.682,59")));
    }

    // Twenty advances and twelve country rows make the account too long, so the country breakdown
    // and the totals by currency move to a third page, which must still lie on the sheet.
    void countryBreakdownOnItsOwnPageWhenLong()
    {
        EmployeeDocumentData d = employee();
        d.countryBreakdown = true;
        d.hasAdvances = true;
        for (int i = 0; i < 20; ++i)
            d.advances.append({QStringLiteral("15.11.2026."), QStringLiteral("100,00"), QStringLiteral("EUR")});
        for (int i = 0; i < 12; ++i)
            d.countries.append({QStringLiteral("Austrija"), QStringLiteral("5 sati"), {}, {}, {}, QStringLiteral("1"),
                                QStringLiteral("60,00 EUR")});
        d.countryCurrencies.append({QStringLiteral("EUR"), QStringLiteral("720,00")});
        auto drawn = draw(Orientation::Landscape, [&](PrintDocument &doc) { DrawEmployeeDocument(doc, kLandscape, d, {}); });
        QCOMPARE(drawn->pages(), 3);
        QVERIFY(drawn->page(2).findText(QStringLiteral("OBRAČUN DNEVNICA PO DRŽAVAMA")));
        QVERIFY(drawn->page(2).findText(QStringLiteral("DNEVNICE - ZBIRNO PO VALUTAMA")));
        verifyOnSheet(drawn->doc, kLandscape);
    }


    // Rows beyond a form's ruled rows continue on continuation sheets with
    // the same headings: none is summarised, none is drawn over the form's
    // other texts, and the totals stay on the form.
    void rowsBeyondTheFormContinue_data()
    {
        // The page rect a document is drawn into; the second row is the rect left inside print
        // margins.
        QTest::addColumn<QRect>("page");
        QTest::addColumn<int>("vehiclePages");
        QTest::newRow("preview: the whole sheet") << kLandscape << 6;
        // Printing with margins 10, 10, 15, 15: fewer ruled rows of the
        // movement record fit, every text stays inside the margins.
        QTest::newRow("printed with margins")
            << *marginRect(Orientation::Landscape, Margins{10, 15, 10, 15}) << 6;
    }
    void rowsBeyondTheFormContinue()
    {
        QFETCH(QRect, page);
        QFETCH(int, vehiclePages);
        // This local shadows the namespace constant, so the lambdas below draw into the fetched
        // page rect while wholeSheet still gives the full sheet.
        const QRect kLandscape = page;
        VehicleOrderData v = vehicleOrder();
        v.sections.clear();
        // 45 sections with distinct routes, more than the movement record's ruled rows, so they
        // must go on continuation sheets.
        for (int i = 0; i < 45; ++i) {
            VehicleOrderData::SectionLine s;
            s.route = QStringLiteral("Dionica %1").arg(i + 1);
            v.sections.append(s);
        }
        // 23 fuel rows, numbered F-1 to F-23, more than the front's fuel rows, so two continuation
        // sheets are needed.
        for (int i = 0; i < 23; ++i)
            v.fuel.append({QStringLiteral("18.11.2026."), QStringLiteral("Graz"), QStringLiteral("249564"),
                           QStringLiteral("456,39"), QStringLiteral("F-%1").arg(i + 1)});
        v.totalKm = QStringLiteral("3900,00");
        auto vehicle = draw(Orientation::Landscape, [&](PrintDocument &doc) { DrawVehicleOrder(doc, kLandscape, v, {}); });
        // Front, two sheets of fuel rows, the movement record and its
        // continuation sheets.
        QCOMPARE(vehicle->pages(), vehiclePages);
        // Each route appears once: not left out, not repeated on a continuation sheet.
        for (int i = 1; i <= 45; ++i)
            QCOMPARE(countTexts(vehicle->doc, QStringLiteral("Dionica %1").arg(i)), 1);
        for (int i = 1; i <= 23; ++i) {
            const auto found = allTexts(vehicle->doc, QStringLiteral("F-%1").arg(i));
            QCOMPARE(found.size(), 1);
            const RecordedPage &page = vehicle->page(found.first().first);
            // A fuel row must not overlap the form's "UKUPNO:" or "Napomena:" texts on the page
            // where it is drawn.
            for (const char *form : {"UKUPNO:", "Napomena:"})
                QVERIFY(!found.first().second->bounds().intersects(page.findText(QString::fromUtf8(form))->bounds()));
        }
        // Two continuation headings for fuel, and one movement heading for each page after the
        // first three: 6 - 3 = 3.
        QCOMPARE(countTexts(vehicle->doc, QStringLiteral("EVIDENCIJA UTROŠKA GORIVA I MAZIVA (nastavak)")), 2);
        QCOMPARE(countTexts(vehicle->doc, QStringLiteral("Relacija kretanja")), vehiclePages - 3);
        // The total kilometres are printed only once, on the form, not on any continuation sheet.
        QCOMPARE(countTexts(vehicle->doc, QStringLiteral("3900,00")), 1);
        // The front and the movement record's width are fixed places on the
        // sheet; with margins the rows that follow stay on the paper.
        const bool whole = page == wholeSheet(Orientation::Landscape);
        // With margins the first three pages are skipped, as their places are fixed on the sheet;
        // the rest are checked against the whole sheet, not the margin rect.
        verifyOnSheet(vehicle->doc, wholeSheet(Orientation::Landscape), whole ? 0 : 3);

        EmployeeDocumentData e = employee();
        // 45 receipts numbered R-1 to R-45 and a cash total; the total is expected once in the
        // document.
        e.receipts = receipts(45);
        for (int i = 0; i < 45; ++i)
            e.receipts->rows[i].number = QStringLiteral("R-%1").arg(i + 1);
        e.receipts->cashTotal = QStringLiteral("7.682,59");
        // The route "Čakovec - München - " repeated 12 times is longer than its box and must run
        // into a single "Relacija (nastavak):" continuation.
        e.relation = QString(QStringLiteral("Čakovec - München - ")).repeated(12);
        e.hasAdvances = true;
        // 35 advances with amounts 200,00 to 234,00, each a distinct text to count.
        for (int i = 0; i < 35; ++i)
            e.advances.append({QStringLiteral("15.11.2026."), QStringLiteral("%1,00").arg(200 + i), QStringLiteral("EUR")});
        for (int i = 0; i < 40; ++i)
            e.sections.append({QStringLiteral("Dionica %1").arg(i + 1), QStringLiteral("1000"), QStringLiteral("10,00")});
        e.kmTotal = QStringLiteral("390,00");
        auto emp = draw(Orientation::Landscape, [&](PrintDocument &doc) { DrawEmployeeDocument(doc, kLandscape, e, {}); });
        for (int i = 1; i <= 45; ++i)
            QCOMPARE(countTexts(emp->doc, QStringLiteral("R-%1").arg(i)), 1);
        for (int i = 0; i < 35; ++i)
            QCOMPARE(countTexts(emp->doc, QStringLiteral("%1,00").arg(200 + i)), 1);
        for (int i = 1; i <= 40; ++i)
            QCOMPARE(countTexts(emp->doc, QStringLiteral("Dionica %1").arg(i)), 1);
        // The per-currency receipts summary heading must appear once, not once per continuation
        // sheet.
        QCOMPARE(countTexts(emp->doc, QStringLiteral("PREGLED TROŠKOVA RAČUNA - PREMA VALUTAMA")), 1);
        QCOMPARE(countTexts(emp->doc, QStringLiteral("7.682,59")), 1);
        QCOMPARE(countTexts(emp->doc, QStringLiteral("390,00")), 1);
        QCOMPARE(countTexts(emp->doc, QStringLiteral("Relacija (nastavak):")), 1);
        // The route text whole: every occurrence of München across the box
        // and its continuation.
        int munich = 0;
        // Texts are joined with spaces per page, so a "München" broken across two texts would not
        // count; twelve whole occurrences are needed.
        for (int p = 0; p < emp->pages(); ++p)
            munich += emp->page(p).texts().join(u' ').count(QStringLiteral("München"));
        QCOMPARE(munich, 12);
        // No page may hold "i još", which would mean rows were summarised rather than listed.
        for (int p = 0; p < emp->pages(); ++p)
            QVERIFY(!emp->page(p).texts().join(u'|').contains(QStringLiteral("i još")));
        // The employee pages are checked against the sheet only in the whole-sheet row.
        if (whole)
            verifyOnSheet(emp->doc, kLandscape);
    }

    // Long names wrap in their column at the table's size; amounts keep
    // their thousands.
    void receiptTextsWrapInTheirColumn()
    {
        VehicleOrderData v = vehicleOrder();
        // Two receipts: the first gets a long payee name, the second keeps "OMV", which becomes
        // the last word of the joined column.
        v.receipts = receipts(2);
        v.receipts->rows[0].inFavourOf = QStringLiteral("Autobahnraststätte Steinbock Tankstelle GmbH & Co. KG");
        auto drawn = draw(Orientation::Landscape, [&](PrintDocument &doc) { DrawVehicleOrder(doc, kLandscape, v, {}); });
        const RecordedPage &page = drawn->page(2);
        QString joined;
        for (const PagePrimitive &item : page.items) {
            // The column "U korist": 83 to 110 mm of the table, 6 mm in.
            if (item.kind == PagePrimitive::Kind::Text && item.at.x() > 8900 && item.at.x() < 11600
                && item.at.y() > 3600 && !item.font.bold) {
                // Each wrapped piece keeps the table's 8 pt size rather than being shrunk, and
                // ends before 11600.
                QCOMPARE(item.font.points, 8.0);
                QVERIFY(item.bounds().right() < 11600);
                joined += item.text + u' ';
            }
        }
        // simplified() removes the trailing space added per piece, so the column must read the
        // long name whole, then "OMV".
        QCOMPARE(joined.simplified(), QStringLiteral("Autobahnraststätte Steinbock Tankstelle GmbH & Co. KG OMV"));
    }

    // The form's lines and the texts between them: a time total's days
    // inside its row, the expense account's captions clear of the column
    // lines, the per-country amounts clear of their column, the durations
    // of one size.
    void textsClearOfTheLines()
    {
        VehicleOrderData v = vehicleOrder();
        // A driver time total of 1 day and a tachograph total of 3 days; each day text and clock
        // text must not be crossed by a horizontal line.
        v.driverTimes[0] = {QStringLiteral("1"), QStringLiteral("10:30")};
        v.tachoTimes[4] = {QStringLiteral("3"), QStringLiteral("01:00")};
        auto vehicle = draw(Orientation::Landscape, [&](PrintDocument &doc) { DrawVehicleOrder(doc, kLandscape, v, {}); });
        for (const QString &t : {QStringLiteral("1 dana"), QStringLiteral("10:30"), QStringLiteral("3 dana"),
                                 QStringLiteral("01:00")}) {
            const PagePrimitive *text = vehicle->page(1).findText(t);
            QVERIFY2(text, qPrintable(t));
            // Crossed by nothing but the column lines at its sides.
            int across = 0;
            // Only horizontal lines (same y at both ends) are counted, so the column lines at the
            // text's sides do not fail the check.
            for (const PagePrimitive *l : vehicle->page(1).ofKind(PagePrimitive::Kind::Line))
                across += l->at.y() == l->to.y() && l->bounds().adjusted(0, 0, 1, 1).intersects(text->bounds()) ? 1 : 0;
            QVERIFY2(across == 0, qPrintable(t));
        }

        EmployeeDocumentData e = employee();
        // Several countries with the country breakdown on; the note and the per-country amounts
        // are checked on the account page.
        e.multiCountryNote = true;
        e.countryBreakdown = true;
        e.countries.append({QStringLiteral("Austrija"), QStringLiteral("27 sati i 30 min."), QStringLiteral("5 sati"),
                            QStringLiteral("32 sata i 30 min."), QStringLiteral("24 sata"), QStringLiteral("1"),
                            QStringLiteral("48,00 EUR")});
        e.countries.append({QStringLiteral("Slovenija"), QStringLiteral("8 sati"), {}, QStringLiteral("8 sati"),
                            QStringLiteral("8 sati"), QStringLiteral("0,5"), QStringLiteral("1.234,00 EUR")});
        auto emp = draw(Orientation::Landscape, [&](PrintDocument &doc) { DrawEmployeeDocument(doc, kLandscape, e, {}); });
        const RecordedPage &account = emp->page(1);
        for (const QString &t : {QStringLiteral("UKUPNO PRIJEVOZNIH TROŠKOVA"),
                                 QStringLiteral("*uz nalog je priložen detaljan obračun valuta po državama")}) {
            QVERIFY2(account.findText(t), qPrintable(t));
            // No line of any direction may cross these captions' measured extent.
            QCOMPARE(linesThrough(account, *account.findText(t)), 0);
        }
        for (const QString &t : {QStringLiteral("48,00 EUR"), QStringLiteral("1.234,00 EUR")}) {
            QVERIFY2(account.findText(t), qPrintable(t));
            int vertical = 0;
            for (const PagePrimitive *l : account.ofKind(PagePrimitive::Kind::Line))
                vertical += l->at.x() == l->to.x()
                    && l->bounds().adjusted(0, 0, 1, 1).intersects(account.findText(t)->bounds().adjusted(-50, 0, 50, 0));
            QCOMPARE(vertical, 0);
        }
        // Every duration across both country rows must share one font size, so a long duration is
        // not shrunk on its own.
        QSet<double> sizes;
        for (const char *t : {"27 sati i 30 min.", "5 sati", "32 sata i 30 min.", "24 sata", "8 sati"})
            sizes.insert(account.findText(QString::fromUtf8(t))->font.points);
        QCOMPARE(sizes.size(), 1);
    }

    void vouchersOnThePage_data()
    {
        QTest::addColumn<QVector<int>>("kinds");
        QTest::addColumn<int>("selection");
        // Each page's expected frames as (top, bottom) pairs in mm, in the order voucherFrames
        // finds them.
        QTest::addColumn<QVector<QVector<QPair<int, int>>>>("pages");
        using Frames = QVector<QPair<int, int>>;
        using Pages = QVector<Frames>;
        // Three advance vouchers (kind 1) take 132 mm each with a 4 mm gap: two on the first page,
        // the third alone on the second.
        QTest::newRow("tall advances two to a page")
            << QVector<int>{1, 1, 1} << int(VoucherSelection::Advances)
            << Pages{Frames{{5, 137}, {141, 273}}, Frames{{5, 137}}};
        // Four non-advance vouchers take 92 mm each with a 4 mm gap: three on a page, the fourth
        // on a second page.
        QTest::newRow("compact three to a page")
            << QVector<int>{0, 2, 3, 5} << int(VoucherSelection::Other)
            << Pages{Frames{{5, 97}, {101, 193}, {197, 289}}, Frames{{5, 97}}};
        // Given out of order, the one advance comes first on a page of its own, then the two
        // others start a new page.
        QTest::newRow("advances, a new page, the others")
            << QVector<int>{2, 1, 0} << int(VoucherSelection::All)
            << Pages{Frames{{5, 137}}, Frames{{5, 97}, {101, 193}}};
        // Selecting advances when none is there still gives a page, with no frames on it.
        QTest::newRow("no advance: one empty page") << QVector<int>{0} << int(VoucherSelection::Advances)
                                                    << Pages{Frames{}};
    }
    void vouchersOnThePage()
    {
        QFETCH(QVector<int>, kinds);
        QFETCH(int, selection);
        using Frames = QVector<QPair<int, int>>;
        QFETCH(QVector<Frames>, pages);
        QVector<CashVoucherData> vouchers;
        for (int k : kinds)
            vouchers.append(voucher(k));
        // Vouchers are drawn in portrait; the final argument is false here and true in
        // voucherTexts.
        auto drawn = draw(Orientation::Portrait, [&](PrintDocument &doc) {
            DrawCashVouchers(doc, kPortrait, vouchers, VoucherSelection(selection), false);
        });
        // The page count comes from the table row, and each page's frames must match its list
        // exactly.
        QCOMPARE(drawn->pages(), pages.size());
        for (int p = 0; p < pages.size(); ++p)
            QCOMPARE(voucherFrames(drawn->page(p)), pages.at(p));
        // The line between two tall vouchers: 2 mm wide, 2 mm under the first.
        if (selection == int(VoucherSelection::Advances) && kinds.size() > 1) {
            bool found = false;
            for (const PagePrimitive *l : drawn->page(0).ofKind(PagePrimitive::Kind::Line))
                found |= l->pen.width == 200 && l->at.y() == 13900 && l->at.x() == 0 && l->to.x() == 21000;
            QVERIFY(found);
        }
    }

    void voucherTexts()
    {
        // Kind 1 gives a total line, so "UKUPNO:" and a second copy of the amount are expected.
        CashVoucherData v = voucher(1);
        v.title = QStringLiteral("NALOG DEVIZNOJ BLAGAJNI (EUR)");
        v.amountInWords = QStringLiteral("tisućudvjestotridesetčetiri EUR i pedesetšest ");
        auto drawn = draw(Orientation::Portrait, [&](PrintDocument &doc) {
            DrawCashVouchers(doc, kPortrait, {v}, VoucherSelection::Advances, true);
        });
        const RecordedPage &page = drawn->page(0);
        QVERIFY(page.findText(QStringLiteral("NALOG DEVIZNOJ BLAGAJNI (EUR)")));
        QVERIFY(page.findText(v.amountInWords));
        // The amount in words must be printed in italics and whole, trailing space included.
        QCOMPARE(page.findText(v.amountInWords)->font.italic, true);
        // The centring mark is taken off; the total row repeats the amount.
        QVERIFY(page.findText(QStringLiteral("BR: 6/2026, DATUM: 15.11.2026")));
        QVERIFY(page.findText(QStringLiteral("UKUPNO:")));
        // The amount is printed once in its field and once more in the total row.
        QCOMPARE(page.texts().count(QStringLiteral("1.234,56")), 2);
        // Labels blue with "Boja", values black.
        QCOMPARE(page.findText(QStringLiteral("ISPLATITE"))->colour, QColor(0, 0, 255));
        QCOMPARE(page.findText(QStringLiteral("Horvat Ivan"))->colour, QColor(Qt::black));
    }

    // Texts at their full column lengths, the largest amounts and the
    // Croatian letters: every document draws and no text leaves its sheet;
    // a value too long for its box is shrunk or cut.
    void worstCaseTextsStayOnTheSheet()
    {
        // The pattern is 13 characters; 8 copies give 104, cut to 100, so long100 mixes Croatian
        // letters and the euro sign at every length taken from it.
        const QString long100 = QString(QStringLiteral("ČĆŽŠĐ€ čćžšđ ")).repeated(8).left(100);
        const QString big = QStringLiteral("9.999.999.999,99");
        VehicleOrderData v = vehicleOrder();
        v.label = long100.left(12);
        v.place = long100.left(30);
        for (int i = 0; i < 2; ++i)
            v.drivers[i] = v.coDrivers[i] = long100;
        for (int i = 0; i < 6; ++i)
            v.loaders << long100;
        v.relation = long100 + long100;
        v.vehicleName = long100.left(40);
        v.vehicleRegistration = long100.left(20);
        // The largest amount text in every numeric field of the vehicle.
        v.vehicleMass = v.vehiclePayload = v.vehicleTotal = big;
        v.sections.clear();
        for (int i = 0; i < 25; ++i) {
            VehicleOrderData::SectionLine s;
            // Section dates run 01.12.2026. to 25.12.2026. with zero padding, so none equals
            // 31.12.2026., the date used by fuel and receipt rows.
            s.date = QStringLiteral("%1.12.2026.").arg(i + 1, 2, 10, QLatin1Char('0'));
            s.odometer = big;
            s.route = long100.left(60);
            for (auto &k : s.km)
                k = big;
            for (auto &t : s.tkm)
                t = big;
            v.sections.append(s);
        }
        for (int i = 0; i < 14; ++i)
            v.fuel.append({QStringLiteral("31.12.2026."), long100, big, big, long100.left(20)});
        v.receipts = receipts(3);
        for (auto &r : v.receipts->rows)
            r = {QStringLiteral("31.12.2026."), big, QStringLiteral("ČĆŽŠĐ"), long100, long100.left(20), long100,
                 QStringLiteral("ŽIR"), QStringLiteral("HLAD")};
        auto vehicle = draw(Orientation::Landscape, [&](PrintDocument &doc) { DrawVehicleOrder(doc, kLandscape, v, {}); });
        verifyOnSheet(vehicle->doc, kLandscape);
        // Every section on the movement record and its continuation.
        int sections = 0;
        for (int p = 0; p < vehicle->pages(); ++p) {
            for (const QString &t : vehicle->page(p).texts())
                sections += t.endsWith(QStringLiteral(".12.2026.")) && t != u"31.12.2026." ? 1 : 0;
        }
        QCOMPARE(sections, 25);

        EmployeeDocumentData e = employee();
        e.name = e.title = e.workPlace = long100;
        e.relation = e.task = long100 + long100;
        e.vehicle = long100;
        e.advanceText = big + QStringLiteral(" ČĆŽŠĐ + ") + big + QStringLiteral(" €€€€€");
        e.hours = e.count = e.rate = e.allowanceTotal = e.grandTotal = e.advancesPaid = e.remaining = big;
        // A negative sign frames the refund word next to the largest amount.
        e.remainingSign = -1;
        for (int i = 0; i < 30; ++i)
            e.sections.append({long100.left(60), big, big});
        // The employee order reuses the vehicle's three worst-case receipt rows.
        e.receipts = *v.receipts;
        auto emp = draw(Orientation::Landscape, [&](PrintDocument &doc) { DrawEmployeeDocument(doc, kLandscape, e, {}); });
        verifyOnSheet(emp->doc, kLandscape);

        CashVoucherData c = voucher(1);
        c.company = long100;
        c.employee = long100;
        c.amount = big;
        c.amountInWords = long100 + long100;
        c.number = long100.left(20);
        // Three identical advance vouchers with every long field filled, drawn with all selected;
        // each text must stay on the portrait sheet.
        auto vouchers = draw(Orientation::Portrait, [&](PrintDocument &doc) {
            DrawCashVouchers(doc, kPortrait, {c, c, c}, VoucherSelection::All, false);
        });
        verifyOnSheet(vouchers->doc, kPortrait);
    }
};

QTEST_MAIN(TestOrderDocuments)
#include "tst_orderdocuments.moc"
