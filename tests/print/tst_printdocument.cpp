// Recorded pages: opening, adding pages, closing, the busy state, clearing;
// the same pages written as PDF (read back with pdftotext, one page rendered
// with pdftoppm and compared with a stored picture) and printed through a
// printer's PDF output.

#include "core/OutputFile.h"
#include "core/db/Database.h"
#include "print/PageOutput.h"
#include "print/PrintDocument.h"
#include "support/SourceFiles.h"
#include "support/TestDatabase.h"

#include <QDir>
#include <QFileInfo>
#include <QPrinter>
#include <QProcess>
#include <QSignalSpy>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

#include <csignal>
#include <stdexcept>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

using namespace kalvor;

namespace {

// Runs a poppler tool; its standard output, nothing when it failed.
std::optional<QByteArray> runTool(const QString &tool, const QStringList &args)
{
    QProcess process;
    process.start(tool, args);
    // The tool gets 60 seconds. A timeout, a crash or a non-zero exit code counts as failure, and
    // its error output goes to the log.
    if (!process.waitForFinished(60000) || process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0) {
        qWarning() << tool << args << process.readAllStandardError();
        return std::nullopt;
    }
    return process.readAllStandardOutput();
}

// A page using every kind of primitive.
void drawSamplePage(PrintDocument &doc, const QString &logo)
{
    // The canvas belongs to the document and draws on its current page. All the state set below
    // applies to every later call.
    PageCanvas &c = doc.canvas();
    const MmPair mm = doc.mm();
    c.setFontSize(14);
    c.setBold(true);
    // The title is centred across the whole page width, with its point 10 mm from the top.
    DrawCentered(c, 0, doc.pageBounds().width(), QStringLiteral("PUTNI NALOG ZA TERETNO VOZILO"), mm.v(10));
    c.setBold(false);
    c.setFontSize(9);
    c.textOut(mm.h(20), mm.v(30), QStringLiteral("Vozač: Šimić Đuro, čćžšđ"));
    // Pen widths are in units: mm.h(0.8) is 80 units, 0.8 mm.
    c.setPenWidth(mm.h(0.8));
    c.rectangle(QRect(mm.h(20), mm.v(40), mm.h(170), mm.v(60)));
    c.setPenWidth(mm.h(0.3));
    // The dotted style is set back to solid straight after the line, since pen state carries on to
    // every later shape.
    c.setPenStyle(Qt::DotLine);
    c.line(mm.h(20), mm.v(110), mm.h(190), mm.v(110));
    c.setPenStyle(Qt::SolidLine);
    // fillRect fills without an outline. The next rectangle instead uses the brush and is outlined
    // with the current pen.
    c.fillRect(QRect(mm.h(20), mm.v(120), mm.h(80), mm.v(10)), QColor(204, 204, 204));
    c.setBrush(QColor(255, 255, 200));
    c.rectangle(QRect(mm.h(110), mm.v(120), mm.h(80), mm.v(10)));
    // Clearing the brush leaves later rectangles unfilled.
    c.setBrush(std::nullopt);
    c.setInk(inkColour(true));
    c.textOutTurned(mm.h(25), mm.v(95), QStringLiteral("Gore"), 90);
    c.textOutTurned(mm.h(185), mm.v(45), QStringLiteral("Dolje"), 270);
    // The ink set for the two turned texts is set back before the text box.
    c.setInk(inkColour(false));
    c.textBox(QRect(mm.h(110), mm.v(140), mm.h(30), mm.v(20)), Qt::AlignCenter | Qt::TextWordWrap,
              QStringLiteral("Tekst koji se lomi u okviru"));
    // The result is ignored: if the logo cannot be drawn, the rest of the page still stands.
    c.drawPictureFit(QRect(mm.h(20), mm.v(140), mm.h(40), mm.v(30)), logo);
}

QString writeLogo(const QString &path)
{
    // A dark red picture crossed by one yellow row, so that a picture drawn in the wrong place or
    // scaled wrongly shows in a comparison. The save result is not checked.
    QImage image(200, 100, QImage::Format_RGB32);
    image.fill(QColor(128, 0, 0));
    for (int x = 0; x < 200; ++x)
        image.setPixelColor(x, 50, Qt::yellow);
    image.save(path);
    return path;
}

} // namespace

class TestPrintDocument : public QObject
{
    Q_OBJECT

private slots:
    void recordsPagesInOrder();
    void busyWhileOpen();
    void directModeLeavesPreviewAlone();
    void streamedPagesAreHandedOnNotKept();
    void pdfLaidOutAside();
    void pdfLaidOutAsideDrawsTheSamePage();
    void pdfReadBack();
    void pdfRenderedLikeReference();
    void pdfNeverReplacesWhatItMustNot_data();
    void pdfNeverReplacesWhatItMustNot();
    void failedWriteIsReported();

private:
    // Holds every PDF and logo these tests write. It is removed with the test object.
    QTemporaryDir m_dir;
};

void TestPrintDocument::recordsPagesInOrder()
{
    PrintDocument doc;
    QSignalSpy changed(&doc, &PrintDocument::pagesChanged);
    QVERIFY(doc.beginDoc(Orientation::Landscape, QStringLiteral("Kalvor - ispis naloga")));
    // A document counts one page as soon as it begins, before anything is drawn.
    QCOMPARE(doc.currentPageCount(), 1);
    // Landscape A4 in units of 0.01 mm: 297 × 210 mm.
    QCOMPARE(doc.pageBounds(), QSize(29700, 21000));
    doc.canvas().setFontSize(12);
    doc.canvas().setBold(true);
    doc.canvas().textOut(100, 200, QStringLiteral("prva"));
    doc.canvas().setPenWidth(50);
    doc.canvas().line(0, 300, 1000, 300);
    doc.newPage();
    doc.canvas().textOut(100, 200, QStringLiteral("druga"));
    QVERIFY(doc.endDoc());
    // Only one pagesChanged signal was seen for the whole run, with two pages and an endDoc.
    QCOMPARE(changed.count(), 1);
    QCOMPARE(doc.pageCount(), 2);
    QCOMPARE(doc.title(), QStringLiteral("Kalvor - ispis naloga"));
    QCOMPARE(doc.page(0).texts(), QStringList{QStringLiteral("prva")});
    QCOMPARE(doc.page(1).texts(), QStringList{QStringLiteral("druga")});
    // The font and the pen carry over to the next page, as on a printer canvas.
    const PagePrimitive *second = doc.page(1).findText(QStringLiteral("druga"));
    QVERIFY(second);
    QCOMPARE(second->font.points, 12.0);
    QVERIFY(second->font.bold);
    const auto lines = doc.page(0).ofKind(PagePrimitive::Kind::Line);
    QCOMPARE(lines.size(), 1);
    QCOMPARE(lines.first()->pen.width, 50);
    QCOMPARE(lines.first()->to, QPoint(1000, 300));

    // A new document starts from the canvas's initial state and replaces the pages.
    QVERIFY(doc.beginDoc(Orientation::Portrait));
    QCOMPARE(doc.canvas().font(), FontSpec());
    QCOMPARE(doc.canvas().pen(), PenSpec());
    QVERIFY(doc.endDoc());
    // A document closed with nothing drawn still holds one empty page.
    QCOMPARE(doc.pageCount(), 1);
    QVERIFY(doc.page(0).items.isEmpty());
    doc.clear();
    // Once nothing is open, clear drops every page.
    QCOMPARE(doc.pageCount(), 0);
}

void TestPrintDocument::busyWhileOpen()
{
    PrintDocument doc;
    QVERIFY(doc.beginDoc(Orientation::Portrait));
    doc.canvas().textOut(0, 0, QStringLiteral("prvi"));
    // The document is busy from beginDoc until endDoc.
    QVERIFY(doc.isBusy());
    // A further request is ignored, and so is clearing: the open document stays.
    QVERIFY(!doc.beginDoc(Orientation::Landscape));
    QPrinter printer(QPrinter::HighResolution);
    QVERIFY(!doc.beginDirect(&printer, Orientation::Landscape));
    doc.clear();
    QCOMPARE(doc.orientation(), Orientation::Portrait);
    QVERIFY(doc.endDoc());
    QVERIFY(!doc.isBusy());
    QCOMPARE(doc.page(0).texts(), QStringList{QStringLiteral("prvi")});
    // With nothing open, endDoc returns false.
    QVERIFY(!doc.endDoc());
}

void TestPrintDocument::directModeLeavesPreviewAlone()
{
    PrintDocument doc;
    QVERIFY(doc.beginDoc(Orientation::Portrait));
    doc.canvas().textOut(0, 0, QStringLiteral("pregled"));
    QVERIFY(doc.endDoc());

    const QString path = m_dir.filePath(QStringLiteral("direct.pdf"));
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(path);
    // preparePrinter is called before beginDirect, with the same orientation.
    preparePrinter(printer, Orientation::Landscape, QStringLiteral("Kalvor - ispis naloga vozila"));
    // In direct mode the pages go to the printer, here its PDF output, instead of being kept.
    QVERIFY(doc.beginDirect(&printer, Orientation::Landscape));
    doc.canvas().textOut(1000, 1000, QStringLiteral("IZRAVNO"));
    doc.newPage();
    doc.canvas().textOut(1000, 1000, QStringLiteral("DRUGA"));
    QVERIFY2(doc.endDoc(), qPrintable(doc.lastError()));
    // The pages kept by the earlier beginDoc are untouched by the direct job.
    QCOMPARE(doc.page(0).texts(), QStringList{QStringLiteral("pregled")});
    QVERIFY(QFileInfo(path).size() > 0);

    const QString pdfinfo = QStandardPaths::findExecutable(QStringLiteral("pdfinfo"));
    if (pdfinfo.isEmpty())
        QSKIP("pdfinfo is not installed (poppler-utils): the job's pages are not counted");
    // A failed run gives an empty result, so the checks below fail and print the empty output.
    const QByteArray info = runTool(pdfinfo, {path}).value_or(QByteArray());
    QVERIFY2(info.contains("Pages:           2"), info.constData());
    QVERIFY2(info.contains("842 x 595 pts (A4)"), info.constData());  // landscape A4 in points
}

void TestPrintDocument::streamedPagesAreHandedOnNotKept()
{
    PrintDocument doc;
    QVERIFY(doc.beginDoc(Orientation::Portrait));
    doc.canvas().textOut(0, 0, QStringLiteral("pregled"));
    QVERIFY(doc.endDoc());

    // Each page goes on when the next begins, the last when the document
    // closes; the preview keeps its pages.
    QList<QStringList> handed;
    // The handler gets each page once it is finished; the pages themselves are not kept in the
    // document.
    QVERIFY(doc.beginStream(Orientation::Landscape, QStringLiteral("Dnevnik"),
                            [&](const RecordedPage &page) { handed << page.texts(); }));
    QVERIFY(doc.isBusy());
    doc.canvas().textOut(1000, 1000, QStringLiteral("PRVA"));
    // The current page is not handed on while it can still be drawn on.
    QVERIFY(handed.isEmpty());
    doc.newPage();
    QCOMPARE(handed, QList<QStringList>{QStringList{QStringLiteral("PRVA")}});
    doc.canvas().textOut(1000, 1000, QStringLiteral("DRUGA"));
    QCOMPARE(doc.currentPageCount(), 2);
    QVERIFY(doc.endDoc());
    QCOMPARE(handed.size(), 2);
    QCOMPARE(handed.at(1), QStringList{QStringLiteral("DRUGA")});
    // The streamed pages did not replace the one page kept before.
    QCOMPARE(doc.pageCount(), 1);
    QCOMPARE(doc.page(0).texts(), QStringList{QStringLiteral("pregled")});

    // Written as drawn, the file holds what the kept pages give.
    const QString logo = writeLogo(m_dir.filePath(QStringLiteral("logo-stream.png")));
    // One drawing function serves both the kept pages and savePdfDrawn, so both PDFs must hold the
    // same content.
    const auto draw = [&](PrintDocument &d) {
        drawSamplePage(d, logo);
        d.newPage();
        d.canvas().textOut(2000, 2000, QStringLiteral("Stranica dva"));
    };
    QVERIFY(doc.beginDoc(Orientation::Portrait, QStringLiteral("Probni ispis")));
    draw(doc);
    QVERIFY(doc.endDoc());
    const QString kept = m_dir.filePath(QStringLiteral("kept.pdf"));
    const QString drawn = m_dir.filePath(QStringLiteral("drawn.pdf"));
    QVERIFY(savePdf(doc.pages(), doc.orientation(), doc.title(), kept));
    int pages = 0;
    QString error;
    // savePdfDrawn draws the pages straight into the file and reports through pages how many it
    // wrote: 2 here.
    QVERIFY2(savePdfDrawn(Orientation::Portrait, QStringLiteral("Probni ispis"), drawn, draw, &error, {}, &pages),
             qPrintable(error));
    QCOMPARE(pages, 2);
    const QString pdftotext = QStandardPaths::findExecutable(QStringLiteral("pdftotext"));
    if (pdftotext.isEmpty())
        QSKIP("pdftotext is not installed (poppler-utils)");
    const auto text = [&](const QString &path) {
        return runTool(pdftotext, {QStringLiteral("-layout"), path, QStringLiteral("-")}).value_or(QByteArray());
    };
    QVERIFY(!text(kept).isEmpty());
    // pdftotext with -layout keeps positions, so equal output means the same texts in the same
    // places.
    QCOMPARE(text(drawn), text(kept));
}

void TestPrintDocument::pdfLaidOutAside()
{
    // Pages laid out on a thread of their own, more of them than wait to be
    // drawn, reach the file whole and in their order.
    const auto draw = [](int pages) {
        // Each page after the first is opened with newPage before drawing on it.
        return [pages](PrintDocument &d) {
            for (int i = 1; i <= pages; ++i) {
                if (i > 1)
                    d.newPage();
                // Only a run of fewer than 12 pages throws, at page 10 after its newPage. So
                // draw(12) finishes and draw(11) fails midway.
                if (i == 10 && pages < 12)
                    throw std::runtime_error("layout stopped");
                d.canvas().textOut(2000, 2000, QStringLiteral("Stranica %1").arg(i));
                d.canvas().line(2000, 3000, 9000, 3000);
            }
        };
    };
    const QString path = m_dir.filePath(QStringLiteral("aside.pdf"));
    int pages = 0;
    QString error;
    QVERIFY2(savePdfDrawnAside(Orientation::Portrait, QStringLiteral("Probni ispis"), path, draw(12), &error, {},
                               &pages),
             qPrintable(error));
    // All 12 pages reached the file, and the count comes back through pages.
    QCOMPARE(pages, 12);
    QFile file(path);
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QByteArray written = file.readAll();
    file.close();

    // A layout that fails throws here and leaves the file as it was.
    QVERIFY_THROWS_EXCEPTION(std::runtime_error,
                             savePdfDrawnAside(Orientation::Portrait, QStringLiteral("Probni ispis"), path, draw(11)));
    QVERIFY(file.open(QIODevice::ReadOnly));
    // The file holds the same bytes as the 12-page PDF written before.
    QVERIFY(file.readAll() == written);

    const QString pdftotext = QStandardPaths::findExecutable(QStringLiteral("pdftotext"));
    if (pdftotext.isEmpty())
        QSKIP("pdftotext is not installed (poppler-utils)");
    const QString text = QString::fromUtf8(
        runTool(pdftotext, {QStringLiteral("-layout"), path, QStringLiteral("-")}).value_or(QByteArray()));
    // pdftotext ends each page with a form feed. SkipEmptyParts drops the empty part after the
    // last one, leaving one entry per page.
    const QStringList pageTexts = text.split(QChar(u'\f'), Qt::SkipEmptyParts);
    QCOMPARE(pageTexts.size(), 12);
    for (int i = 0; i < 12; ++i)
        QCOMPARE(pageTexts.at(i).trimmed(), QStringLiteral("Stranica %1").arg(i + 1));
}

void TestPrintDocument::pdfLaidOutAsideDrawsTheSamePage()
{
    // Texts shaped ahead by the thread that lays the pages out (a letter of
    // another face among them) are drawn where the drawing thread itself
    // would draw them.
    const QString pdftoppm = QStandardPaths::findExecutable(QStringLiteral("pdftoppm"));
    if (pdftoppm.isEmpty())
        QSKIP("pdftoppm is not installed (poppler-utils)");
    const QString logo = writeLogo(m_dir.filePath(QStringLiteral("logo-aside.png")));
    const auto draw = [&](PrintDocument &d) {
        drawSamplePage(d, logo);
        // The check mark and the arrow are the texts that need another face.
        d.canvas().textOut(2000, 27000, QStringLiteral("Kvačica ✓ i strelica → 1.234,56"));
        d.newPage();
        d.canvas().textOut(2000, 2000, QStringLiteral("Vozač: Šimić Đuro, čćžšđ"));
    };
    PrintDocument doc;
    QVERIFY(doc.beginDoc(Orientation::Portrait, QStringLiteral("Probni ispis")));
    draw(doc);
    QVERIFY(doc.endDoc());
    const QString atOnce = m_dir.filePath(QStringLiteral("at-once.pdf"));
    const QString aside = m_dir.filePath(QStringLiteral("laid-aside.pdf"));
    QVERIFY(savePdf(doc.pages(), doc.orientation(), doc.title(), atOnce));
    QVERIFY(savePdfDrawnAside(Orientation::Portrait, QStringLiteral("Probni ispis"), aside, draw));
    const auto rendered = [&](const QString &pdf, int page) {
        // -singlefile stops pdftoppm numbering the output, so the picture is the prefix plus
        // ".png". If the tool fails, the image comes back null.
        const QString prefix = pdf + QStringLiteral("-%1").arg(page);
        runTool(pdftoppm, {QStringLiteral("-r"), QStringLiteral("100"), QStringLiteral("-png"),
                           QStringLiteral("-singlefile"), QStringLiteral("-f"), QString::number(page),
                           QStringLiteral("-l"), QString::number(page), pdf, prefix});
        return QImage(prefix + QStringLiteral(".png")).convertToFormat(QImage::Format_RGB32);
    };
    for (int page = 1; page <= 2; ++page) {
        const QImage expected = rendered(atOnce, page);
        QVERIFY(!expected.isNull());
        // The pages must match pixel for pixel, with no tolerance.
        QVERIFY2(rendered(aside, page) == expected, qPrintable(QStringLiteral("page %1 differs").arg(page)));
    }
}

void TestPrintDocument::pdfReadBack()
{
    const QString pdftotext = QStandardPaths::findExecutable(QStringLiteral("pdftotext"));
    if (pdftotext.isEmpty())
        QSKIP("pdftotext is not installed (poppler-utils)");
    PrintDocument doc;
    QVERIFY(doc.beginDoc(Orientation::Portrait, QStringLiteral("Probni ispis")));
    drawSamplePage(doc, writeLogo(m_dir.filePath(QStringLiteral("logo.png"))));
    doc.newPage();
    doc.canvas().textOut(2000, 2000, QStringLiteral("Stranica dva"));
    QVERIFY(doc.endDoc());
    const QString path = m_dir.filePath(QStringLiteral("sample.pdf"));
    QString error;
    QVERIFY2(savePdf(doc.pages(), doc.orientation(), doc.title(), path, &error), qPrintable(error));

    const QString text = QString::fromUtf8(
        runTool(pdftotext, {QStringLiteral("-layout"), path, QStringLiteral("-")}).value_or(QByteArray()));
    const QStringList expected{QStringLiteral("PUTNI NALOG ZA TERETNO VOZILO"), QStringLiteral("Vozač: Šimić Đuro, čćžšđ"),
                               QStringLiteral("Tekst koji"), QStringLiteral("Stranica dva")};
    // Each part is searched from just after the previous match, so the parts must appear in this
    // order. The text box matches only by its first words, since it wraps.
    qsizetype from = 0;
    for (const QString &part : expected) {
        const qsizetype at = text.indexOf(part, from);
        QVERIFY2(at >= 0, qPrintable(part + QStringLiteral(" not found in order in:\n") + text));
        from = at + part.size();
    }
    // A form feed is present only when the PDF has more than one page.
    QVERIFY(text.contains(QChar(u'\f')));  // two pages
}

void TestPrintDocument::pdfRenderedLikeReference()
{
    const QString pdftoppm = QStandardPaths::findExecutable(QStringLiteral("pdftoppm"));
    if (pdftoppm.isEmpty())
        QSKIP("pdftoppm is not installed (poppler-utils)");
    PrintDocument doc;
    QVERIFY(doc.beginDoc(Orientation::Portrait, QStringLiteral("Probni ispis")));
    drawSamplePage(doc, writeLogo(m_dir.filePath(QStringLiteral("logo-ref.png"))));
    QVERIFY(doc.endDoc());
    const QString pdf = m_dir.filePath(QStringLiteral("reference.pdf"));
    QVERIFY(savePdf(doc.pages(), doc.orientation(), doc.title(), pdf));
    const QString prefix = m_dir.filePath(QStringLiteral("rendered"));
    // At 50 dpi the page is small enough to store as a reference picture and to compare pixel by
    // pixel.
    QVERIFY(runTool(pdftoppm, {QStringLiteral("-r"), QStringLiteral("50"), QStringLiteral("-png"),
                               QStringLiteral("-singlefile"), pdf, prefix}));
    const QImage rendered = QImage(prefix + QStringLiteral(".png")).convertToFormat(QImage::Format_RGB32);
    QVERIFY(!rendered.isNull());

    const QString reference = test::SourcePath(QStringLiteral("tests/print/data/sample-page.png"));
    // With the variable set, the rendering replaces the stored picture and the comparison is
    // skipped.
    if (qEnvironmentVariableIsSet("KALVOR_WRITE_REFERENCE")) {
        QVERIFY(rendered.save(reference));
        QSKIP("reference picture written");
    }
    const QImage expected = QImage(reference).convertToFormat(QImage::Format_RGB32);
    QVERIFY2(!expected.isNull(), qPrintable(reference));
    QCOMPARE(rendered.size(), expected.size());
    // Font rendering may differ by a shade at glyph edges between versions of
    // the renderer; a moved line, text or box changes far more pixels.
    qint64 differing = 0;
    for (int y = 0; y < rendered.height(); ++y) {
        const auto *a = reinterpret_cast<const QRgb *>(rendered.constScanLine(y));
        const auto *b = reinterpret_cast<const QRgb *>(expected.constScanLine(y));
        for (int x = 0; x < rendered.width(); ++x) {
            // A pixel counts as different when its red, green and blue differences add up to more
            // than 96.
            const int d = qAbs(qRed(a[x]) - qRed(b[x])) + qAbs(qGreen(a[x]) - qGreen(b[x]))
                          + qAbs(qBlue(a[x]) - qBlue(b[x]));
            if (d > 96)
                ++differing;
        }
    }
    const qint64 pixels = qint64(rendered.width()) * rendered.height();
    // Fewer than 3 in 1000 pixels may differ. An A4 page at 50 dpi is about 413 × 585 pixels, so
    // roughly 725.
    QVERIFY2(differing * 1000 < pixels * 3, qPrintable(QStringLiteral("%1 of %2 pixels differ").arg(differing).arg(pixels)));
}

// A PDF never takes the place of what it must not replace: the database the
// program reads (under any name), any database, a folder, a device, a file
// that is no PDF. The target stays as it was and nothing is left beside it;
// an older PDF and an empty file are replaced.
void TestPrintDocument::pdfNeverReplacesWhatItMustNot_data()
{
    QTest::addColumn<QString>("target");
    QTest::addColumn<QString>("why"); // empty: written
    // DIR stands for the temporary folder's path. It is filled in before the message is compared.
    QTest::newRow("missing folder") << "nema/mape/ispis.pdf" << "mapa DIR/nema/mape ne postoji.";
    QTest::newRow("folder") << "mapa" << "to je mapa.";
    QTest::newRow("device") << "/dev/full" << "to nije obična datoteka.";
    QTest::newRow("named pipe") << "cijev" << "to nije obična datoteka.";
    QTest::newRow("database read") << "baza.fdb" << "to je baza podataka s kojom program radi.";
    QTest::newRow("database read, another name") << "veza.pdf" << "to je baza podataka s kojom program radi.";
    QTest::newRow("database read, through a link") << "poveznica.pdf" << "to je baza podataka s kojom program radi.";
    QTest::newRow("another database") << "druga.fdb" << "to je baza podataka.";
    QTest::newRow("link to nothing") << "slijepa.pdf" << "to je poveznica na datoteku koja ne postoji.";
    QTest::newRow("text file") << "biljeske.txt" << "datoteka postoji i nije PDF datoteka, pa se preko nje ne zapisuje.";
    QTest::newRow("older PDF") << "stari.pdf" << "";
    QTest::newRow("empty file") << "prazna.pdf" << "";
}

void TestPrintDocument::pdfNeverReplacesWhatItMustNot()
{
    QFETCH(QString, target);
    QFETCH(QString, why);
    QTemporaryDir dir;
    const QDir d(dir.path());
    db::Database database;
    QString databasePath;
    {
        test::TestDatabase fixture(database);
        databasePath = fixture.copyOfTemplate(test::TestDatabase::Schema::Base, QStringLiteral("baza.fdb"));
        QVERIFY(QFile::copy(databasePath, d.filePath(QStringLiteral("baza.fdb"))));
        QVERIFY(QFile::copy(databasePath, d.filePath(QStringLiteral("druga.fdb"))));
    }
    databasePath = d.filePath(QStringLiteral("baza.fdb"));
    QVERIFY(d.mkdir(QStringLiteral("mapa")));
    // A hard link gives the database a second name, veza.pdf, pointing to the same file. A check
    // on the path's name alone would not see it.
    QCOMPARE(::link(QFile::encodeName(databasePath).constData(), QFile::encodeName(d.filePath("veza.pdf")).constData()), 0);
    // A symbolic link, poveznica.pdf, that also leads to the database.
    QVERIFY(QFile::link(databasePath, d.filePath(QStringLiteral("poveznica.pdf"))));
    // A symbolic link to nema.pdf, which is never created.
    QVERIFY(QFile::link(d.filePath(QStringLiteral("nema.pdf")), d.filePath(QStringLiteral("slijepa.pdf"))));
    // A named pipe: opening it for writing would wait for a reader.
    QCOMPARE(::mkfifo(QFile::encodeName(d.filePath(QStringLiteral("cijev"))).constData(), 0600), 0);
    for (const auto &[name, bytes] : {std::pair{"biljeske.txt", QByteArray("Putni nalog 31/2026\n")},
                                      std::pair{"stari.pdf", QByteArray("%PDF-1.4\n%stari\n")},
                                      std::pair{"prazna.pdf", QByteArray()}}) {
        QFile f(d.filePath(QString::fromLatin1(name)));
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(bytes);
    }
    // The checks below rely on the database being recognised and a PDF not being taken for one.
    QVERIFY(IsFirebirdDatabaseFile(databasePath));
    QVERIFY(!IsFirebirdDatabaseFile(d.filePath(QStringLiteral("stari.pdf"))));

    const QString path = target.startsWith(u'/') ? target : d.filePath(target);
    const QFileInfo before(path);
    QFile original(path);
    // Only regular files are opened, so the pipe and the device are never read.
    const QByteArray bytes = before.isFile() && original.open(QIODevice::ReadOnly) ? original.readAll() : QByteArray();
    original.close();
    // The listing includes system entries such as the pipe and the links. It is taken again after
    // the save to show that nothing was added or left behind.
    const QStringList entries = d.entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::System, QDir::Name);

    PrintDocument doc;
    QVERIFY(doc.beginDoc(Orientation::Portrait));
    doc.canvas().textOut(0, 0, QStringLiteral("x"));
    QVERIFY(doc.endDoc());
    QString error;
    // The last argument lists the database the program reads. That is what makes veza.pdf and
    // poveznica.pdf refusals of their own kind.
    const bool written = savePdf(doc.pages(), doc.orientation(), doc.title(), path, &error, {databasePath});
    QCOMPARE(d.entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::System, QDir::Name), entries);
    QFile after(path);
    if (why.isEmpty()) {
        QVERIFY2(written, qPrintable(error));
        QVERIFY(after.open(QIODevice::ReadOnly));
        QVERIFY(after.readAll().startsWith("%PDF-"));
        return;
    }
    QVERIFY(!written);
    // replace changes why in place, putting in the temporary folder's path for the missing-folder
    // row.
    QCOMPARE(error, QStringLiteral("PDF datoteku %1 nije moguće zapisati: %2").arg(path, why.replace("DIR", dir.path())));
    QCOMPARE(QFileInfo(path).isDir(), before.isDir());
    // A file that was there keeps its exact bytes.
    if (before.isFile()) {
        QVERIFY(after.open(QIODevice::ReadOnly));
        QCOMPARE(after.readAll(), bytes);
    }
    QVERIFY(IsFirebirdDatabaseFile(databasePath));
    // The device is still a character device, not replaced by a regular file.
    if (target == u"/dev/full") {
        struct stat st;
        QCOMPARE(::stat("/dev/full", &st), 0);
        QVERIFY(S_ISCHR(st.st_mode));
    }
}

// A write that the system refuses half-way (here a file larger than the
// process may write; a full disk alike) is reported, and the PDF that stood
// at the path before is still whole.
void TestPrintDocument::failedWriteIsReported()
{
    const QString path = m_dir.filePath(QStringLiteral("ogranicen.pdf"));
    PrintDocument small;
    QVERIFY(small.beginDoc(Orientation::Portrait));
    small.canvas().textOut(0, 0, QStringLiteral("x"));
    QVERIFY(small.endDoc());
    QVERIFY(savePdf(small.pages(), small.orientation(), small.title(), path));
    QFile first(path);
    QVERIFY(first.open(QIODevice::ReadOnly));
    const QByteArray bytes = first.readAll();
    first.close();
    PrintDocument large;
    QVERIFY(large.beginDoc(Orientation::Portrait));
    const QString logo = writeLogo(m_dir.filePath(QStringLiteral("logo-veliki.png")));
    // Listed before the large save, to show later that no partly written file is left beside the
    // PDF.
    const QStringList entries = QDir(m_dir.path()).entryList(QDir::Files, QDir::Name);
    // Twenty sample pages with the logo make a PDF far larger than the 16 KiB limit below.
    for (int i = 0; i < 20; ++i) {
        if (i > 0)
            large.newPage();
        drawSamplePage(large, logo);
    }
    QVERIFY(large.endDoc());

    struct rlimit limit;
    QCOMPARE(::getrlimit(RLIMIT_FSIZE, &limit), 0);
    const struct rlimit saved = limit;
    // Only the soft limit is lowered. The saved limit restores the previous value afterwards.
    limit.rlim_cur = 16 * 1024;
    // With SIGXFSZ ignored, a write past the limit fails with an error instead of ending the
    // process.
    const auto previous = std::signal(SIGXFSZ, SIG_IGN);
    QCOMPARE(::setrlimit(RLIMIT_FSIZE, &limit), 0);
    QString error;
    const bool written = savePdf(large.pages(), large.orientation(), large.title(), path, &error);
    ::setrlimit(RLIMIT_FSIZE, &saved);
    std::signal(SIGXFSZ, previous);

    QVERIFY(!written);
    // The message begins with the path and the write failure, followed by the system's reason in
    // brackets.
    QVERIFY2(error.startsWith(QStringLiteral("PDF datoteku %1 nije moguće zapisati: pisanje nije uspjelo (").arg(path)),
             qPrintable(error));
    QVERIFY(first.open(QIODevice::ReadOnly));
    // The PDF saved before keeps its exact bytes.
    QCOMPARE(first.readAll(), bytes);
    QCOMPARE(QDir(m_dir.path()).entryList(QDir::Files, QDir::Name), entries);
}

// Builds the application object and runs every slot of TestPrintDocument.
QTEST_MAIN(TestPrintDocument)
#include "tst_printdocument.moc"
