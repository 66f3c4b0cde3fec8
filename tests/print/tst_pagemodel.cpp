// The page model: units and millimetres, the page rectangle with the order
// margins, centred and turned texts, texts measured and drawn in scaled
// fonts, and the logo drawn into its box.

#include "core/Settings.h"
#include "print/PageCanvas.h"
#include "print/PageModel.h"
#include "print/PageOutput.h"

#include <QElapsedTimer>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QTemporaryDir>
#include <QTest>

using namespace kalvor;

// Registers Margins with the meta-type system so that QTest::addColumn<Margins> and QFETCH can
// carry it through the data rows of marginsThatLeaveNoRoom.
Q_DECLARE_METATYPE(kalvor::Margins)

class TestPageModel : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void millimetres_data();
    void millimetres();
    void pageRectangle_data();
    void pageRectangle();
    void marginsThatLeaveNoRoom_data();
    void marginsThatLeaveNoRoom();
    void drawCentered_data();
    void drawCentered();
    void turnedTexts();
    void scaledFontsAsTheFontInUnits_data();
    void scaledFontsAsTheFontInUnits();
    void textsInTheirColoursAndOrder();
    void logoInBox_data();
    void logoInBox();
    void logoThatCannotBeDrawn_data();
    void logoThatCannotBeDrawn();

private:
    QString writePicture(const QString &name, const QSize &size);
    // Holds the test's config folder and the pictures that writePicture saves. It is removed with
    // the test object.
    QTemporaryDir m_dir;
};

void TestPageModel::initTestCase()
{
    // The variable is set to a folder inside the temporary directory before any test builds a
    // Settings. The margins that pageRectangle sets therefore land there.
    qputenv("KALVOR_CONFIG_DIR", m_dir.filePath(QStringLiteral("config")).toUtf8());
    QVERIFY(m_dir.isValid());
}

void TestPageModel::millimetres_data()
{
    QTest::addColumn<double>("mm");
    QTest::addColumn<int>("units");
    QTest::newRow("whole") << 12.0 << 1200;
    QTest::newRow("one and a half") << 1.5 << 150;
    QTest::newRow("3.7") << 3.7 << 370;
    // 0.126 mm is 12.6 units, and it comes out as 13. The conversion rounds to the nearest unit
    // rather than cutting off the fraction.
    QTest::newRow("rounded to nearest") << 0.126 << 13;
    // Rounding keeps the sign: -2.5 mm gives -250, not -249 or -251.
    QTest::newRow("negative") << -2.5 << -250;
}

void TestPageModel::millimetres()
{
    QFETCH(double, mm);
    QFETCH(int, units);
    // The same pair converts both directions. The rows fix 1 mm at 100 units, so one unit is 0.01
    // mm.
    const MmPair pair = millimetrePair();
    // Ties the pair's horizontal factor to the tenth-millimetre conversion: ten tenths are one
    // millimetre.
    QCOMPARE(pair.x, tenthMmToUnits(10));
    QCOMPARE(pair.h(mm), units);
    QCOMPARE(pair.v(mm), units);
}

void TestPageModel::pageRectangle_data()
{
    QTest::addColumn<QString>("left");
    QTest::addColumn<QString>("right");
    QTest::addColumn<QString>("top");
    QTest::addColumn<QString>("bottom");
    QTest::addColumn<int>("orientation");
    QTest::addColumn<QRect>("expected");
    // Orientation goes through the data table as an int, because the column is declared as int. It
    // is cast back before use.
    const int land = int(Orientation::Landscape);
    const int port = int(Orientation::Portrait);
    // Edges: (10 mm, 15 mm) to (287 mm, 195 mm).
    QTest::newRow("10 10 15 15 landscape") << "10" << "10" << "15" << "15" << land
                                          << QRect(QPoint(1000, 1500), QSize(27700, 18000));
    // With no margins the rectangle is the whole portrait A4 sheet: 210 × 297 mm is 21000 × 29700
    // units.
    QTest::newRow("empty margins") << "" << "" << "" << "" << port << QRect(0, 0, 21000, 29700);
    // Only " 7 " reads as a number, giving a 7 mm top margin. "abc", "1,5" and "x9" each count as
    // 0. So the rectangle starts 700 units down and is 29700 - 700 = 29000 high.
    QTest::newRow("not numbers count as 0") << "abc" << "1,5" << " 7 " << "x9" << port
                                            << QRect(QPoint(0, 700), QSize(21000, 29000));
}

void TestPageModel::pageRectangle()
{
    QFETCH(QString, left);
    QFETCH(QString, right);
    QFETCH(QString, top);
    QFETCH(QString, bottom);
    QFETCH(int, orientation);
    QFETCH(QRect, expected);
    Settings settings;
    settings.set(QStringLiteral("LMargina"), left);
    settings.set(QStringLiteral("RMargina"), right);
    settings.set(QStringLiteral("UMargina"), top);
    settings.set(QStringLiteral("BMargina"), bottom);
    const auto o = Orientation(orientation);
    // marginRect gives an empty optional when the margins leave no room. Here every row leaves
    // room, so the value must be present.
    const std::optional<QRect> rect = marginRect(o, marginsFromSettings(settings));
    QVERIFY(rect);
    QCOMPARE(*rect, expected);
    // The preview always uses the whole sheet.
    QCOMPARE(wholeSheet(o), QRect(QPoint(0, 0), paperSize(o)));
}

void TestPageModel::marginsThatLeaveNoRoom_data()
{
    QTest::addColumn<Margins>("margins");
    // Each row is tried on a landscape sheet, 297 × 210 mm: here 150 + 150 = 300 mm, which is more
    // than 297.
    QTest::newRow("left and right wider than the sheet") << Margins{150, 0, 150, 0};
    QTest::newRow("top alone taller than the sheet") << Margins{0, 400, 0, 0};
    // The top and bottom margins add up to 210 mm, exactly the landscape height. A rectangle of
    // zero height is refused as well, not only a negative one.
    QTest::newRow("exactly the sheet") << Margins{0, 100, 0, 110};
    QTest::newRow("negative") << Margins{-5, 0, 0, 0};
}

void TestPageModel::marginsThatLeaveNoRoom()
{
    QFETCH(Margins, margins);
    QString error;
    // The error out-parameter is filled only on refusal. The message must name the margins and the
    // sheet size in millimetres.
    QVERIFY(!marginRect(Orientation::Landscape, margins, &error));
    QVERIFY2(error.contains(QStringLiteral("Margine naloga")) && error.contains(QStringLiteral("297 × 210 mm")),
             qPrintable(error));
}

void TestPageModel::drawCentered_data()
{
    QTest::addColumn<int>("x1");
    QTest::addColumn<int>("x2");
    QTest::addColumn<QString>("text");
    // The span of 1001 units halves to 500 by integer division, so the centre is 1500.
    QTest::newRow("odd span") << 1000 << 2001 << QStringLiteral("Putni nalog");
    QTest::newRow("offset span") << 333 << 9000 << QStringLiteral("ČĆŽŠĐ čćžšđ");
    // With x1 above x2, (1001 - 9000) / 2 is -3999, since C++ division truncates toward zero. The
    // centre is then 5001. DrawCentered must use the same arithmetic rather than swap the ends.
    QTest::newRow("reversed span") << 9000 << 1001 << QStringLiteral("i");
}

void TestPageModel::drawCentered()
{
    QFETCH(int, x1);
    QFETCH(int, x2);
    QFETCH(QString, text);
    RecordedPage page;
    PageCanvas canvas(&page);
    canvas.setFontSize(11);
    // The width is measured with the same canvas and size that DrawCentered draws with, so the
    // expected position can be computed from it.
    const int width = canvas.textWidth(text);
    QVERIFY(width > 0);
    DrawCentered(canvas, x1, x2, text, 4200);
    QCOMPARE(page.items.size(), 1);
    const PagePrimitive &item = page.items.first();
    // Each halving is integer division. For the odd span and a width w the text starts at 1000 +
    // 500 - w / 2, with the baseline point at 4200.
    QCOMPARE(item.at, QPoint(x1 + (x2 - x1) / 2 - width / 2, 4200));
    // setFontSize changed only the size, so the primitive carries the default family and the size
    // in points.
    QCOMPARE(item.font.points, 11.0);
    QCOMPARE(item.font.family, QStringLiteral("Arial"));
}

void TestPageModel::turnedTexts()
{
    RecordedPage page;
    PageCanvas canvas(&page);
    canvas.setFontSize(8);
    const QString text = QStringLiteral("Stanje brojila");
    const int w = canvas.textWidth(text);
    const int h = canvas.textHeight();
    // The primitives are recorded in call order: two turned texts, then the upright one. The
    // indexes below rely on that.
    canvas.textOutTurned(5000, 2600, text, 90);
    canvas.textOutTurned(5000, 2600, text, 270);
    canvas.textOut(5000, 2600, text);
    // Upright: the foot at the point, reading upwards.
    QCOMPARE(page.items[0].box, QRect(5000, 2600 - w, h, w));
    // Downwards: starting at the point, its top towards the right.
    QCOMPARE(page.items[1].box, QRect(5000 - h, 2600, h, w));
    // An upright text's box starts at the point itself, w wide and h high. The turned boxes swap
    // the width and the height.
    QCOMPARE(page.items[2].box, QRect(5000, 2600, w, h));
    // The angle is recorded as given, in degrees. The renderer turns the text from it.
    QCOMPARE(page.items[0].angle, 90);
    QCOMPARE(page.items[1].angle, 270);
    // "Arial" at 8 pt is about 2.8 mm high with its metric twin.
    QVERIFY2(h > 280 && h < 360, qPrintable(QString::number(h)));
}

void TestPageModel::scaledFontsAsTheFontInUnits_data()
{
    QTest::addColumn<double>("points");
    QTest::addColumn<bool>("bold");
    QTest::addColumn<bool>("italic");
    QTest::addColumn<int>("angle");
    QTest::addColumn<QString>("text");
    QTest::newRow("10 pt bold") << 10.0 << true << false << 0 << QStringLiteral("Nalog za isplatu akontacije 72/2015");
    QTest::newRow("14 pt title") << 14.0 << true << false << 0 << QStringLiteral("BLAGAJNIČKI DNEVNIK - IZVJEŠTAJ");
    QTest::newRow("8 pt italic") << 8.0 << false << true << 0 << QStringLiteral("slovima: tisuću dvjesto kuna i 5/100");
    QTest::newRow("11 pt figures") << 11.0 << true << false << 0 << QStringLiteral("1.234.567,89 01.01.2015.");
    QTest::newRow("upwards") << 8.0 << false << false << 90 << QStringLiteral("Stanje brojila ČĆŽŠĐ");
    QTest::newRow("downwards") << 9.0 << true << false << 270 << QStringLiteral("Potpis vozača");
    QTest::newRow("tab and line break") << 10.0 << false << false << 0 << QStringLiteral("Opis\tnaloga\nbr. 5");
    QTest::newRow("small font, not scaled") << 5.0 << false << false << 0 << QStringLiteral("sitno pisano, nije umanjeno");
    QTest::newRow("large font") << 40.0 << true << false << 0 << QStringLiteral("Wg Wg Wg");
}

void TestPageModel::scaledFontsAsTheFontInUnits()
{
    QFETCH(double, points);
    QFETCH(bool, bold);
    QFETCH(bool, italic);
    QFETCH(int, angle);
    QFETCH(QString, text);
    const FontSpec spec{QStringLiteral("Arial"), points, bold, italic};
    const QFont full = spec.toQFont();
    const ScaledFont scaled = spec.toScaledFont();
    // The scaled font never exceeds kScaledFontPixels. Its pixel size times unitsPerPixel must
    // give back exactly the full font's pixel size, so sizes in drawing units are unchanged.
    QVERIFY(scaled.font.pixelSize() <= kScaledFontPixels);
    QCOMPARE(scaled.font.pixelSize() * scaled.unitsPerPixel, double(full.pixelSize()));

    // Measured within a unit (0.01 mm) of the font in drawing units.
    RecordedPage page;
    PageCanvas canvas(&page);
    canvas.setFont(spec);
    const QFontMetricsF metrics(full);
    // Widths may differ by at most one unit, 0.01 mm, between the scaled font and the full font
    // measured directly.
    QVERIFY2(qAbs(canvas.textWidth(text) - metrics.horizontalAdvance(text)) <= 1.0,
             qPrintable(QStringLiteral("%1 against %2").arg(canvas.textWidth(text)).arg(metrics.horizontalAdvance(text))));
    QCOMPARE(canvas.textHeight(), int(std::lround(metrics.height())));
    // A limit one unit wider than the text leaves it whole. Half the width must cut it and end it
    // with the ellipsis character.
    QCOMPARE(canvas.elided(text, canvas.textWidth(text) + 1), text);
    QVERIFY(canvas.elided(text, canvas.textWidth(text) / 2).endsWith(QStringLiteral("…")));

    // Drawn where the font in drawing units draws it, turned the same way.
    const QPoint at(3000, 6000);
    canvas.textOutTurned(at.x(), at.y(), text, angle);
    const QSize sheet(12000, 12000);
    const double scale = 0.05; // 127 dpi
    // pageImage renders the recorded page at 0.05 pixels per unit. The 120 × 120 mm sheet
    // therefore becomes 600 × 600 pixels.
    const QImage drawn = pageImage(page, sheet, scale);
    QImage expected(drawn.size(), QImage::Format_RGB32);
    expected.fill(Qt::white);
    {
        QPainter painter(&expected);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setRenderHint(QPainter::TextAntialiasing);
        // The reference painter works in drawing units, scaled like the page image. It uses the
        // unscaled font, so any difference comes from the scaled font path.
        painter.scale(scale, scale);
        painter.setFont(full);
        painter.translate(at);
        // In Qt's y-down coordinates a positive rotate() turns clockwise. Hence -90 makes the text
        // read upwards and +90 downwards, matching the recorded angles 90 and 270.
        if (angle == 90)
            painter.rotate(-90);
        else if (angle == 270)
            painter.rotate(90);
        // Drawing the baseline at the ascent puts the text's top at the point. This matches
        // textOut, whose box starts at the point.
        painter.drawText(QPointF(0, metrics.ascent()), text);
    }
    int ink = 0, apart = 0;
    for (int y = 0; y < drawn.height(); ++y) {
        for (int x = 0; x < drawn.width(); ++x) {
            // ink counts dark pixels of the reference. apart counts pixels whose grey differs by
            // more than 64 out of 255.
            const int a = qGray(drawn.pixel(x, y)), b = qGray(expected.pixel(x, y));
            ink += b < 128;
            apart += qAbs(a - b) > 64;
        }
    }
    // At least 21 dark pixels, so that an empty page and an empty reference cannot pass together.
    QVERIFY(ink > 20);
    // At most one twentieth of the inked pixels may differ: with 400 inked pixels, up to 20.
    QVERIFY2(apart * 20 <= ink, qPrintable(QStringLiteral("%1 of %2 pixels apart").arg(apart).arg(ink)));
}

void TestPageModel::textsInTheirColoursAndOrder()
{
    // Texts of one face in two colours, one of them covered by a fill drawn
    // after it, and another drawn over the fill: each keeps its colour, and
    // the fill covers only what was drawn before it.
    RecordedPage page;
    PageCanvas canvas(&page);
    canvas.setFont(FontSpec{QStringLiteral("Arial"), 20, true});
    const QString text = QStringLiteral("HHHH");
    canvas.textOut(1000, 1000, text);
    canvas.setTextColour(Qt::blue);
    canvas.textOut(1000, 3000, text);
    canvas.setTextColour(Qt::black);
    canvas.textOut(1000, 5000, text);
    const QRect covered(0, 4500, 12000, 2000);
    // The white band runs from 4500 to 6500 units and is drawn after the first black text at 5000,
    // so it hides that text.
    canvas.fillRect(covered, Qt::white);
    canvas.setTextColour(Qt::red);
    // Drawn after the fill, the red text lies on top of it.
    canvas.textOut(1000, 5000, text);
    canvas.setTextColour(Qt::black);
    canvas.textOut(1000, 7000, text);

    const double scale = 0.05;
    const QImage drawn = pageImage(page, QSize(12000, 9000), scale);
    // Returns the darkest pixel, by lightness, in a band 1000 units high starting at top. It
    // returns white when the band holds no ink.
    const auto inkIn = [&](int top) {
        // At this scale the band is 50 pixels high; for top 5000 it starts at pixel row 250.
        const QRect band(0, int(top * scale), drawn.width(), int(1000 * scale));
        QColor darkest = Qt::white;
        for (int y = band.top(); y <= band.bottom(); ++y) {
            for (int x = band.left(); x <= band.right(); ++x) {
                const QColor c = drawn.pixelColor(x, y);
                if (c.lightness() < darkest.lightness())
                    darkest = c;
            }
        }
        return darkest;
    };
    QCOMPARE(inkIn(1000), QColor(Qt::black));
    QCOMPARE(inkIn(3000), QColor(Qt::blue));
    // Black is darker than red. Had the fill not covered the earlier black text, this band would
    // report black.
    QCOMPARE(inkIn(5000), QColor(Qt::red));
    QCOMPARE(inkIn(7000), QColor(Qt::black));
}

QString TestPageModel::writePicture(const QString &name, const QSize &size)
{
    // A solid picture in a single colour; its size alone decides the expected box.
    QImage image(size, QImage::Format_RGB32);
    image.fill(QColor(200, 30, 30));
    const QString path = m_dir.filePath(name);
    // An empty path signals that saving failed. Callers check for it before using the picture.
    if (!image.save(path))
        return {};
    return path;
}

void TestPageModel::logoInBox_data()
{
    QTest::addColumn<QSize>("pixels");
    QTest::addColumn<QRect>("expected");
    // The box is 40 × 30 mm, the same box logoInBox passes to drawPictureFit.
    const QRect box(1000, 2000, 4000, 3000);
    // 2000 × 1000 px is far larger than 40 × 30 mm: 40 × 20 mm, centred vertically.
    QTest::newRow("larger: shrunk") << QSize(2000, 1000) << QRect(1000, 2500, 4000, 2000);
    // 100 × 50 px at 96 px per inch is 26.46 × 13.23 mm: kept, centred.
    QTest::newRow("smaller: kept") << QSize(100, 50)
                                   << QRect(1000 + (4000 - 2646) / 2, 2000 + (3000 - 1323) / 2, 2646, 1323);
    // The height limits this one. 3000 units high gives 3000 × 200 / 2000 = 300 wide, centred at
    // 1000 + (4000 - 300) / 2 = 2850.
    QTest::newRow("tall: shrunk to the height") << QSize(200, 2000) << QRect(1000 + 1850, 2000, 300, 3000);
}

void TestPageModel::logoInBox()
{
    QFETCH(QSize, pixels);
    QFETCH(QRect, expected);
    const QString path = writePicture(QStringLiteral("logo.png"), pixels);
    QVERIFY(!path.isEmpty());
    RecordedPage page;
    PageCanvas canvas(&page);
    // drawPictureFit returns true only when the picture was decoded and recorded.
    QVERIFY(canvas.drawPictureFit(QRect(1000, 2000, 4000, 3000), path));
    const auto pictures = page.ofKind(PagePrimitive::Kind::Picture);
    QCOMPARE(pictures.size(), 1);
    QCOMPARE(pictures.first()->box, expected);
    QCOMPARE(pictures.first()->source, path);
    QVERIFY(!pictures.first()->image.isNull());
    // Decoded no larger than a 300 dpi print of the box needs.
    QVERIFY(pictures.first()->image.width() <= qMax(pixels.width(), 4000 * 300 / 2540 + 2));
}

void TestPageModel::logoThatCannotBeDrawn_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QByteArray>("contents");
    // The empty contents mean no file is written for this row, so the path does not exist.
    QTest::newRow("missing") << QStringLiteral("nothing-here.bmp") << QByteArray();
    QTest::newRow("not a picture") << QStringLiteral("logotip.bmp") << QByteArray("Ovo nije slika.\n");
    // Only six bytes of a bitmap, far shorter than any whole file.
    QTest::newRow("truncated bitmap") << QStringLiteral("cut.bmp") << QByteArray("BM\x36\x00\x00\x00", 6);
    // A real PNG header declaring 10000 × 10000 pixels: left out at once
    // instead of decoding a picture of 400 MB.
    QTest::newRow("huge") << QStringLiteral("huge.png")
                          << QByteArray::fromHex("89504e470d0a1a0a0000000d494844520000271000002710010000000092355f8a"
                                                 "0000000c49444154789c6360a00c000000400001b7347cef0000000049454e44ae"
                                                 "426082");
}

void TestPageModel::logoThatCannotBeDrawn()
{
    QFETCH(QString, name);
    QFETCH(QByteArray, contents);
    const QString path = m_dir.filePath(name);
    // Only rows with contents create a file. The "missing" row leaves its path absent.
    if (!contents.isEmpty()) {
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(contents);
    }
    RecordedPage page;
    PageCanvas canvas(&page);
    // Failure returns false and records nothing, not even an empty picture primitive.
    QVERIFY(!canvas.drawPictureFit(QRect(0, 0, 4000, 3000), path));
    QVERIFY(page.items.isEmpty());
    // The rest of the page is still drawn.
    canvas.textOut(0, 0, QStringLiteral("dalje"));
    // texts() lists the texts on the page. After the failed picture, only the text drawn
    // afterwards is there.
    QCOMPARE(page.texts(), QStringList{QStringLiteral("dalje")});
}

// Builds the GUI application object that the font metrics and QPainter text in these tests need,
// then runs every slot.
QTEST_MAIN(TestPageModel)
#include "tst_pagemodel.moc"
