// The list printout laid out on recorded pages: column widths, the heading
// and its repetition, the header band, row colours, total rows, page
// breaks, the signature and the footer.

#include "print/ListPrintout.h"
#include "print/PageCanvas.h"
#include "print/PrintDocument.h"

#include <QImage>
#include <QTemporaryDir>
#include <QTest>

using namespace kalvor;
using Kind = PagePrimitive::Kind;

namespace {

const QColor kGrey(204, 204, 204);

ListPrintSettings plainSettings()
{
    ListPrintSettings s;
    s.logo = false;
    s.colour0 = QColor(192, 192, 192);
    s.colour1 = Qt::white;
    return s;
}

// A printout of `rows` numbered rows in three columns.
ListPrintout numberedList(int rows, const ListPrintSettings &settings = plainSettings())
{
    ListPrintout p;
    p.setSettings(settings);
    p.setPrintTime(QDateTime(QDate(2026, 3, 9), QTime(14, 5)));
    p.setHeader(QStringLiteral("Evidencija putnih naloga"), QStringLiteral("podnaslov"),
                QStringLiteral("Evidentirani nalozi od-do: "), QStringLiteral("01.03.2026 - 09.03.2026"),
                QStringLiteral("Uvjet - vozač: "), QStringLiteral("Horvat Ivan"));
    p.addColumn(QStringLiteral("Oznaka"), 1, 100);
    p.addColumn(QStringLiteral("Datum"), 0, 100);
    p.addColumn(QStringLiteral("Iznos"), -1, 200);
    for (int i = 1; i <= rows; ++i)
        p.addRow({QStringLiteral("R%1").arg(i), QStringLiteral("01.03.2026"), QStringLiteral("%1,00").arg(i)});
    return p;
}

// The fills of a page whose top edge is at y.
QVector<const PagePrimitive *> fillsAt(const RecordedPage &page, int y)
{
    QVector<const PagePrimitive *> result;
    for (const PagePrimitive *f : page.ofKind(Kind::Fill)) {
        if (f->box.top() == y)
            result << f;
    }
    return result;
}

} // namespace

class TestListPrintout : public QObject
{
    Q_OBJECT

private slots:
    void columnWidths_data();
    void columnWidths();
    void headingAndBand();
    void cellAlignment();
    void rowColoursRestartOnEveryPage();
    void totalRows();
    void headingRepeated_data();
    void headingRepeated();
    void pageNumbersFromFirstNumber();
    void signatureMovesToANewPage();
    void logoInHeading_data();
    void logoInHeading();

private:
    QTemporaryDir m_dir;
};

void TestListPrintout::columnWidths_data()
{
    QTest::addColumn<QVector<int>>("widths");
    QTest::addColumn<int>("left");
    QTest::addColumn<int>("right");
    QTest::addColumn<QVector<int>>("edges");
    // 100, 100 and 200 px on a table 200 mm wide: 50, 50 and 100 mm.
    QTest::newRow("100 100 200 on 200 mm") << QVector<int>{100, 100, 200} << 500 << 20500
                                           << QVector<int>{500, 5500, 10500, 20500};
    // Widths cut to whole units; the last column takes what remains.
    QTest::newRow("cut, last takes the rest") << QVector<int>{1, 1, 1} << 0 << 1000
                                              << QVector<int>{0, 333, 666, 1000};
    QTest::newRow("one column") << QVector<int>{37} << 100 << 900 << QVector<int>{100, 900};
}

void TestListPrintout::columnWidths()
{
    QFETCH(QVector<int>, widths);
    QFETCH(int, left);
    QFETCH(int, right);
    QFETCH(QVector<int>, edges);
    ListPrintout p;
    for (int w : widths)
        p.addColumn(QStringLiteral("x"), 1, w);
    QCOMPARE(p.columnEdges(left, right), edges);
}

void TestListPrintout::headingAndBand()
{
    ListPrintSettings s = plainSettings();
    s.left = 5;
    s.right = 5;
    ListPrintout p = numberedList(2, s);
    p.setOrientation(Orientation::Portrait);
    PrintDocument doc;
    QCOMPARE(p.layOut(doc), 1);
    const RecordedPage &page = doc.page(0);

    // Heading: the title at the top margin, centred on the sheet, 12 pt bold.
    const PagePrimitive *title = page.findText(QStringLiteral("Evidencija putnih naloga"));
    QVERIFY(title);
    QCOMPARE(title->at.y(), 500);
    QCOMPARE(title->font, (FontSpec{QStringLiteral("Arial"), 12, true}));
    QVERIFY(qAbs(title->box.center().x() - 10500) <= 1);
    // Label bold, value normal, on one line below the title.
    const PagePrimitive *label = page.findText(QStringLiteral("Evidentirani nalozi od-do:  "));
    const PagePrimitive *value = page.findText(QStringLiteral("01.03.2026 - 09.03.2026"));
    QVERIFY(label && value);
    QVERIFY(label->font.bold && !value->font.bold);
    QCOMPARE(label->at.y(), title->at.y() + title->box.height());
    QCOMPARE(value->at, QPoint(label->at.x() + label->box.width(), label->at.y()));
    QCOMPARE(page.texts().indexOf(QStringLiteral("podnaslov")), 5);

    // The band: grey from the table's left to its right, 5 mm below the
    // heading, 4 mm high; the columns 50, 50 and 100 mm.
    const PagePrimitive *subtitle = page.findText(QStringLiteral("podnaslov"));
    const int bandTop = subtitle->at.y() + subtitle->box.height() + 500;
    const auto band = fillsAt(page, bandTop);
    QCOMPARE(band.size(), 1);
    QCOMPARE(band.first()->box, QRect(500, bandTop, 20000, 400));
    QCOMPARE(*band.first()->fill, kGrey);
    const PagePrimitive *amount = page.findText(QStringLiteral("Iznos"));
    QVERIFY(amount);
    QCOMPARE(amount->kind, Kind::TextBox);
    QCOMPARE(amount->box, QRect(10500 + 50, bandTop, 10000 - 100, 400));
    QCOMPARE(amount->font, (FontSpec{QStringLiteral("Arial"), 8, true}));

    // The signature 10 mm before the table's right, in 10 pt.
    const PagePrimitive *signature = page.findText(QStringLiteral("Potpis: ____________________________"));
    QVERIFY(signature);
    QCOMPARE(signature->box.right() + 1, 20500 - 1000);
    QCOMPARE(signature->font.points, 10.0);
}

void TestListPrintout::cellAlignment()
{
    ListPrintout p = numberedList(1);
    p.addRow({QStringLiteral("Dugačak tekst koji nikako ne stane u stupac od pedeset milimetara širine"),
              QStringLiteral("x"), QStringLiteral("y")});
    p.addRow({QStringLiteral("R3"), QStringLiteral("02.03.2026"), QStringLiteral("3,00")});
    PrintDocument doc;
    QCOMPARE(p.layOut(doc), 1);
    const RecordedPage &page = doc.page(0);
    const QVector<int> edges = p.columnEdges(1000, 29700 - 1000);
    // Left: 1 mm after the 0.5 mm inset; centred; right: ending 1 mm before it.
    QCOMPARE(page.findText(QStringLiteral("R1"))->at.x(), edges[0] + 50 + 100);
    const PagePrimitive *date = page.findText(QStringLiteral("01.03.2026"));
    QVERIFY(qAbs(date->box.center().x() - (edges[1] + edges[2]) / 2) <= 1);
    const PagePrimitive *amount = page.findText(QStringLiteral("1,00"));
    QCOMPARE(amount->box.right() + 1, edges[3] - 50 - 100);
    QCOMPARE(amount->font, (FontSpec{QStringLiteral("Arial"), 8, false}));
    // A text longer than its column wraps, centred.
    const PagePrimitive *wrapped = page.findText(
        QStringLiteral("Dugačak tekst koji nikako ne stane u stupac od pedeset milimetara širine"));
    QCOMPARE(wrapped->kind, Kind::TextBox);
    QCOMPARE(wrapped->flags, int(Qt::AlignCenter | Qt::TextWordWrap));
    // Its row grows to hold every wrapped line, and the next row starts
    // below it instead of being written over.
    PageCanvas measure;
    measure.setFont(wrapped->font);
    const int lines = measure.textBoxHeight(wrapped->box.width(), wrapped->flags, wrapped->text);
    const int oneLine = page.findText(QStringLiteral("R1"))->box.height();
    QVERIFY(lines > 2 * oneLine);
    QCOMPARE(wrapped->box.height(), lines);
    const PagePrimitive *next = page.findText(QStringLiteral("R3"));
    QCOMPARE(fillsAt(page, wrapped->box.bottom() + 1).size(), 1);
    QVERIFY(next->at.y() > wrapped->box.bottom());
}

void TestListPrintout::rowColoursRestartOnEveryPage()
{
    ListPrintout p = numberedList(150);
    PrintDocument doc;
    const int pages = p.layOut(doc);
    QVERIFY(pages >= 3);
    for (int i = 0; i < 2; ++i) {
        const RecordedPage &page = doc.page(i);
        QVector<const PagePrimitive *> rows;
        for (const PagePrimitive *f : page.ofKind(Kind::Fill)) {
            if (*f->fill != kGrey)
                rows << f;
        }
        QVERIFY(rows.size() > 10);
        // Odd rows (from 1 on each page) white, even rows the second colour.
        QCOMPARE(*rows[0]->fill, QColor(Qt::white));
        QCOMPARE(*rows[1]->fill, QColor(192, 192, 192));
        QCOMPARE(*rows[2]->fill, QColor(Qt::white));
        QCOMPARE(rows[1]->box.top(), rows[0]->box.bottom() + 1);
    }
    // A row ends above the bottom limit: the area's bottom less 10 mm.
    for (const PagePrimitive *f : doc.page(0).ofKind(Kind::Fill))
        QVERIFY(f->box.bottom() + 1 <= 21000 - 1000);

    ListPrintSettings single = plainSettings();
    single.multiColour = false;
    ListPrintout q = numberedList(3, single);
    QCOMPARE(q.layOut(doc), 1);
    for (const PagePrimitive *f : doc.page(0).ofKind(Kind::Fill))
        QVERIFY(*f->fill == kGrey || *f->fill == QColor(192, 192, 192));
}

void TestListPrintout::totalRows()
{
    ListPrintout p = numberedList(2);
    p.addRow({ListPrintout::kTotalMarker, QStringLiteral("skriveno"), QStringLiteral("3,00")});
    p.addRow({ListPrintout::kTotalMarker, QStringLiteral("skriveno"), QStringLiteral("4,00")});
    PrintDocument doc;
    QCOMPARE(p.layOut(doc), 1);
    const RecordedPage &page = doc.page(0);
    const QVector<int> edges = p.columnEdges(1000, 29700 - 1000);

    // Neither total row shows anything in its first two columns.
    QVERIFY(!page.findText(QStringLiteral("skriveno")));
    QVERIFY(!page.findText(ListPrintout::kTotalMarker));
    const PagePrimitive *second = page.findText(QStringLiteral("2,00"));
    const PagePrimitive *first = page.findText(QStringLiteral("3,00"));
    const PagePrimitive *later = page.findText(QStringLiteral("4,00"));
    QVERIFY(second && first && later);
    const int rowHeight = later->at.y() - first->at.y();
    QVERIFY(rowHeight > 0);
    // The first total stands half a row lower, on black, in white bold.
    QCOMPARE(first->at.y() - second->at.y(), rowHeight + rowHeight / 2);
    QCOMPARE(first->colour, QColor(Qt::white));
    QVERIFY(first->font.bold);
    QVector<const PagePrimitive *> totals;
    for (const PagePrimitive *f : page.ofKind(Kind::Fill)) {
        if (f->box.left() == edges[2])
            totals << f;
    }
    QCOMPARE(totals.size(), 2);
    QCOMPARE(*totals[0]->fill, QColor(Qt::black));
    QCOMPARE(totals[0]->box.right() + 1, edges[3]);
    // Later totals: white, black normal text.
    QCOMPARE(*totals[1]->fill, QColor(Qt::white));
    QCOMPARE(later->colour, QColor(Qt::black));
    QVERIFY(!later->font.bold);
}

void TestListPrintout::headingRepeated_data()
{
    QTest::addColumn<bool>("repeat");
    QTest::newRow("EVENaslov on") << true;
    QTest::newRow("EVENaslov off") << false;
}

void TestListPrintout::headingRepeated()
{
    QFETCH(bool, repeat);
    ListPrintSettings s = plainSettings();
    s.repeatHeading = repeat;
    ListPrintout p = numberedList(120, s);
    PrintDocument doc;
    QVERIFY(p.layOut(doc) >= 2);
    const RecordedPage &next = doc.page(1);
    QCOMPARE(bool(next.findText(QStringLiteral("Evidencija putnih naloga"))), repeat);
    QCOMPARE(bool(next.findText(QStringLiteral("podnaslov"))), repeat);
    if (!repeat) {
        // The page begins with the column header band, 5 mm below the top margin.
        QCOMPARE(next.items.first().kind, Kind::Fill);
        QCOMPARE(next.items.first().box.top(), 500 + 500);
        QCOMPARE(*next.items.first().fill, kGrey);
    }
    // The band and its titles are on every page; the previous page ends with
    // a line under its last row and its footer.
    QVERIFY(next.findText(QStringLiteral("Oznaka")));
    QVERIFY(doc.page(0).findText(ListPrintout::productLine()));
}

void TestListPrintout::pageNumbersFromFirstNumber()
{
    ListPrintSettings s = plainSettings();
    s.dateTime = true;
    ListPrintout p = numberedList(150, s);
    p.setFirstPageNumber(5);
    PrintDocument doc;
    const int pages = p.layOut(doc);
    QVERIFY(pages >= 3);
    for (int i = 0; i < pages; ++i) {
        const RecordedPage &page = doc.page(i);
        const PagePrimitive *number = page.findText(QString::number(5 + i));
        QVERIFY2(number, qPrintable(QStringLiteral("page %1").arg(i)));
        // The footer line: 6 mm above the sheet's bottom (margin 5 mm + 1 mm).
        QCOMPARE(number->at.y(), 21000 - 600);
        const PagePrimitive *time = page.findText(QStringLiteral("Datum i vrijeme ispisa: 09.03.2026 14:05"));
        QVERIFY(time);
        QCOMPARE(time->box.right() + 1, 29700 - 1000);
        const PagePrimitive *product = page.findText(ListPrintout::productLine());
        QCOMPARE(product->at, QPoint(1000, 21000 - 600));
        QCOMPARE(product->font, (FontSpec{QStringLiteral("Arial"), 7, true}));
    }
    QVERIFY(doc.page(pages - 1).findText(QStringLiteral("Potpis: ____________________________")));
    QVERIFY(!doc.page(pages - 2).findText(QStringLiteral("Potpis: ____________________________")));

    ListPrintSettings without = plainSettings();
    without.pageNumbers = false;
    ListPrintout q = numberedList(1, without);
    QCOMPARE(q.layOut(doc), 1);
    QVERIFY(!doc.page(0).findText(QStringLiteral("1")));
    QVERIFY(!doc.page(0).texts().join(QString()).contains(QStringLiteral("Datum i vrijeme ispisa")));
}

void TestListPrintout::signatureMovesToANewPage()
{
    // Find a row count whose last row leaves less than the 21 mm the
    // signature needs: the signature then opens a page of its own.
    PrintDocument doc;
    int rows = 40;
    int onePage = 0;
    for (;; ++rows) {
        ListPrintout p = numberedList(rows);
        if (p.layOut(doc) > 1)
            break;
        onePage = rows;
    }
    QVERIFY(onePage > 0);
    QCOMPARE(doc.pageCount(), 2);
    const RecordedPage &last = doc.page(1);
    const PagePrimitive *signature = last.findText(QStringLiteral("Potpis: ____________________________"));
    QVERIFY(signature);
    // Every row is on the first page; the new page repeats the heading and
    // the band, then the signature.
    QVERIFY(doc.page(0).findText(QStringLiteral("R%1").arg(rows)));
    QVERIFY(!last.findText(QStringLiteral("R%1").arg(rows)));
    QVERIFY(last.findText(QStringLiteral("Oznaka")));
    QVERIFY(signature->box.bottom() < 21000 - 1000);
}

void TestListPrintout::logoInHeading_data()
{
    QTest::addColumn<QSize>("pixels");
    QTest::addColumn<QSize>("drawn");
    // 40 mm wide, the height in proportion.
    QTest::newRow("wide") << QSize(400, 100) << QSize(4000, 1000);
    QTest::newRow("small is enlarged to 40 mm") << QSize(40, 20) << QSize(4000, 2000);
    // Taller than 35 mm at 40 mm wide: 35 mm high.
    QTest::newRow("tall") << QSize(100, 200) << QSize(1750, 3500);
}

void TestListPrintout::logoInHeading()
{
    QFETCH(QSize, pixels);
    QFETCH(QSize, drawn);
    QImage image(pixels, QImage::Format_RGB32);
    image.fill(Qt::darkRed);
    const QString path = m_dir.filePath(QStringLiteral("logo%1x%2.png").arg(pixels.width()).arg(pixels.height()));
    QVERIFY(image.save(path));
    ListPrintSettings s = plainSettings();
    s.logo = true;
    s.logoPath = path;
    ListPrintout p = numberedList(120, s);
    PrintDocument doc;
    QVERIFY(p.layOut(doc) >= 2);
    const auto logos = doc.page(0).ofKind(Kind::Picture);
    QCOMPARE(logos.size(), 1);
    QCOMPARE(logos.first()->box, QRect(QPoint(1000, 500), drawn));
    // The band starts below the logo when the logo reaches lower than the heading.
    const PagePrimitive *band = fillsAt(doc.page(0), qMax(logos.first()->box.bottom() + 1,
                                                          doc.page(0).findText(QStringLiteral("podnaslov"))->box.bottom() + 1)
                                                         + 500)
                                    .value(0);
    QVERIFY(band);
    // The logo is repeated with the heading.
    QCOMPARE(doc.page(1).ofKind(Kind::Picture).size(), 1);

    s.logoPath = m_dir.filePath(QStringLiteral("missing.bmp"));
    ListPrintout q = numberedList(1, s);
    QCOMPARE(q.layOut(doc), 1);
    QVERIFY(doc.page(0).ofKind(Kind::Picture).isEmpty());
}

QTEST_MAIN(TestListPrintout)
#include "tst_listprintout.moc"
