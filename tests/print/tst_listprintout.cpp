// The list printout laid out on recorded pages: column widths, the heading
// and its repetition, the header band, row colours, total rows, page
// breaks, the signature and the footer.

#include "print/ColumnFit.h"
#include "print/ListPrintout.h"
#include "print/PageCanvas.h"
#include "print/PrintDocument.h"
#include "support/ScriptedProgress.h"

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

// The widest word of a recorded text in its font.
int widestWordOf(const PagePrimitive &text)
{
    PageCanvas measure;
    measure.setFont(text.font);
    return widestWord(measure, text.text);
}

// The text is on the page whole, within the column from `left` to `right`:
// on one line, or wrapped in a box no word of it is wider than.
void verifyWhole(const RecordedPage &page, const QString &text, int left, int right)
{
    const PagePrimitive *item = page.findText(text);
    QVERIFY2(item, qPrintable(text));
    QVERIFY2(item->bounds().left() >= left && item->bounds().right() < right,
             qPrintable(QStringLiteral("%1: %2-%3 outside %4-%5")
                            .arg(text)
                            .arg(item->bounds().left())
                            .arg(item->bounds().right())
                            .arg(left)
                            .arg(right)));
    if (item->kind == Kind::TextBox)
        QVERIFY2(widestWordOf(*item) <= item->box.width(), qPrintable(text));
}

} // namespace

class TestListPrintout : public QObject
{
    Q_OBJECT

private slots:
    void columnWidths_data();
    void columnWidths();
    void fitColumnWidths_data();
    void fitColumnWidths();
    void figuresNeverCut();
    void rowWrapsWhenFiguresCannotAllFit();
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
    void layoutCanBeStopped();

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

void TestListPrintout::fitColumnWidths_data()
{
    QTest::addColumn<QVector<int>>("preferred");
    QTest::addColumn<QVector<int>>("least");
    QTest::addColumn<QVector<int>>("widths");
    QTest::newRow("every word fits") << QVector<int>{1000, 2000, 3000} << QVector<int>{500, 0, 3000}
                                     << QVector<int>{1000, 2000, 3000};
    // The narrow column gets what it needs, the others give it up in
    // proportion to their room above their own need.
    QTest::newRow("widened from the room of the others")
        << QVector<int>{500, 5000, 4500} << QVector<int>{1500, 1000, 500} << QVector<int>{1500, 4500, 4000};
    QTest::newRow("rounding rest from the last") << QVector<int>{100, 1000, 1000} << QVector<int>{433, 0, 0}
                                                 << QVector<int>{433, 834, 833};
    // Not room enough: the others keep what they need, the narrow ones share
    // the rest in proportion to what they lack (and their words break).
    QTest::newRow("not room enough") << QVector<int>{1000, 1000, 1000} << QVector<int>{2000, 2500, 500}
                                     << QVector<int>{1200, 1300, 500};
}

void TestListPrintout::fitColumnWidths()
{
    QFETCH(QVector<int>, preferred);
    QFETCH(QVector<int>, least);
    QFETCH(QVector<int>, widths);
    QCOMPARE(kalvor::fitColumnWidths(preferred, least), widths);
}

void TestListPrintout::figuresNeverCut()
{
    // The employees' list as on screen: narrow "#", "MBR", "Vozač" and
    // identity columns beside wide texts.
    ListPrintout p;
    p.setSettings(plainSettings());
    p.setHeader(QStringLiteral("Djelatnici"), {}, {}, {}, {}, {});
    p.addColumn(QStringLiteral("#"), -1, 12);
    p.addColumn(QStringLiteral("MBR"), -1, 14);
    p.addColumn(QStringLiteral("Prezime i ime"), 1, 300);
    p.addColumn(QStringLiteral("Radno mjesto"), 1, 300);
    p.addColumn(QStringLiteral("Vozač"), 0, 10);
    p.addColumn(QStringLiteral("Osobna iskaznica"), 1, 20);
    p.addColumn(QStringLiteral("Adresa"), 1, 150);
    const QStringList row{QStringLiteral("7"), QStringLiteral("999999"), QStringLiteral("Horvat Ivan"),
                          QStringLiteral("vozač kamiona s prikolicom"), QStringLiteral("1"),
                          QStringLiteral("HR-12345678901234567"),
                          QStringLiteral("Ulica kralja Petra Krešimira IV. 123, 10000 Zagreb")};
    p.addRow(row);
    PrintDocument doc;
    QCOMPARE(p.layOut(doc), 1);
    const RecordedPage &page = doc.page(0);
    const QVector<int> edges = p.fittedEdges(1000, 29700 - 1000);
    const QVector<int> scaled = p.columnEdges(1000, 29700 - 1000);
    QCOMPARE(edges.size(), scaled.size());
    QCOMPARE(edges.last(), scaled.last());
    for (int i = 0; i < p.columns().size(); ++i) {
        verifyWhole(page, p.columns()[i].title, edges[i], edges[i + 1]);
        verifyWhole(page, row[i], edges[i], edges[i + 1]);
    }
    // The figures and the identifier stand on one line each, widened; the
    // texts gave up the room and the address wraps.
    for (const QString &figure : {row[1], row[5]})
        QCOMPARE(page.findText(figure)->kind, Kind::Text);
    QVERIFY(edges[2] - edges[1] > scaled[2] - scaled[1]);
    QVERIFY(edges[7] - edges[6] < scaled[7] - scaled[6]);
    QCOMPARE(page.findText(row[6])->kind, Kind::TextBox);
}

void TestListPrintout::rowWrapsWhenFiguresCannotAllFit()
{
    // Twelve identifiers of 20 characters do not fit across portrait A4
    // side by side: each breaks over lines in its column, every character
    // kept, and the row grows to hold them.
    ListPrintout p;
    p.setSettings(plainSettings());
    p.setOrientation(Orientation::Portrait);
    QStringList row;
    for (int i = 0; i < 12; ++i) {
        p.addColumn(QStringLiteral("OIB %1").arg(i + 1), 1, 10);
        row << QStringLiteral("HR-%1").arg(12345678901234500LL + i);
    }
    p.addRow(row);
    p.addRow(QStringList(12, QStringLiteral("x")));
    PrintDocument doc;
    QCOMPARE(p.layOut(doc), 1);
    const RecordedPage &page = doc.page(0);
    const QVector<int> edges = p.fittedEdges(1000, 21000 - 1000);
    QCOMPARE(edges, p.columnEdges(1000, 21000 - 1000));
    int rowBottom = 0;
    for (int i = 0; i < row.size(); ++i) {
        const PagePrimitive *cell = nullptr;
        for (const PagePrimitive *box : page.ofKind(Kind::TextBox)) {
            if (QString(box->text).remove(QLatin1Char('\n')) == row[i])
                cell = box;
        }
        QVERIFY2(cell, qPrintable(row[i]));
        QVERIFY(cell->text.contains(QLatin1Char('\n')));
        QVERIFY(cell->box.left() >= edges[i] && cell->box.right() < edges[i + 1]);
        QVERIFY(widestWordOf(*cell) <= cell->box.width());
        PageCanvas measure;
        measure.setFont(cell->font);
        QCOMPARE(cell->box.height(), measure.textBoxHeight(cell->box.width(), cell->flags, cell->text));
        rowBottom = cell->box.bottom();
    }
    QVERIFY(page.findText(QStringLiteral("x"))->at.y() > rowBottom);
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

void TestListPrintout::layoutCanBeStopped()
{
    test::ScriptedProgress progress;
    // A step per row to measure the columns, then one per row laid out.
    ListPrintout p = numberedList(500);
    PrintDocument doc;
    for (const int stopAt : {50, 700}) {
        progress.stopAt = stopAt;
        QCOMPARE(p.layOut(doc), 0);
        // Nothing is left in the preview.
        QCOMPARE(doc.pageCount(), 0);
        QVERIFY(!doc.isBusy());
        QCOMPARE(progress.labels.last(), QStringLiteral("Priprema stranica za ispis…"));
        QCOMPARE(progress.steps.last(), 1000);
        QCOMPARE(progress.reached.last(), stopAt);
    }
    QCOMPARE(progress.ended, 2);

    progress.stopAt = -1;
    const int pages = p.layOut(doc);
    QVERIFY(pages > 1);
    QCOMPARE(doc.pageCount(), pages);
    QCOMPARE(progress.reached.last(), 999);
    QCOMPARE(progress.ended, 3);
}

QTEST_MAIN(TestListPrintout)
#include "tst_listprintout.moc"
