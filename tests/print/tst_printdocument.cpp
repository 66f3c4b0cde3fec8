// Recorded pages: opening, adding pages, closing, the busy state, clearing;
// the same pages written as PDF (read back with pdftotext, one page rendered
// with pdftoppm and compared with a stored picture) and printed through a
// printer's PDF output.

#include "print/PageOutput.h"
#include "print/PrintDocument.h"

#include <QDir>
#include <QFileInfo>
#include <QPrinter>
#include <QProcess>
#include <QSignalSpy>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

using namespace kalvor;

namespace {

// Runs a poppler tool; its standard output, nothing when it failed.
std::optional<QByteArray> runTool(const QString &tool, const QStringList &args)
{
    QProcess process;
    process.start(tool, args);
    if (!process.waitForFinished(60000) || process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0) {
        qWarning() << tool << args << process.readAllStandardError();
        return std::nullopt;
    }
    return process.readAllStandardOutput();
}

// A page using every kind of primitive.
void drawSamplePage(PrintDocument &doc, const QString &logo)
{
    PageCanvas &c = doc.canvas();
    const MmPair mm = doc.mm();
    c.setFontSize(14);
    c.setBold(true);
    DrawCentered(c, 0, doc.pageBounds().width(), QStringLiteral("PUTNI NALOG ZA TERETNO VOZILO"), mm.v(10));
    c.setBold(false);
    c.setFontSize(9);
    c.textOut(mm.h(20), mm.v(30), QStringLiteral("Vozač: Šimić Đuro, čćžšđ"));
    c.setPenWidth(mm.h(0.8));
    c.rectangle(QRect(mm.h(20), mm.v(40), mm.h(170), mm.v(60)));
    c.setPenWidth(mm.h(0.3));
    c.setPenStyle(Qt::DotLine);
    c.line(mm.h(20), mm.v(110), mm.h(190), mm.v(110));
    c.setPenStyle(Qt::SolidLine);
    c.fillRect(QRect(mm.h(20), mm.v(120), mm.h(80), mm.v(10)), QColor(204, 204, 204));
    c.setBrush(QColor(255, 255, 200));
    c.rectangle(QRect(mm.h(110), mm.v(120), mm.h(80), mm.v(10)));
    c.setBrush(std::nullopt);
    c.setInk(inkColour(true));
    c.textOutTurned(mm.h(25), mm.v(95), QStringLiteral("Gore"), 90);
    c.textOutTurned(mm.h(185), mm.v(45), QStringLiteral("Dolje"), 270);
    c.setInk(inkColour(false));
    c.textBox(QRect(mm.h(110), mm.v(140), mm.h(30), mm.v(20)), Qt::AlignCenter | Qt::TextWordWrap,
              QStringLiteral("Tekst koji se lomi u okviru"));
    c.drawPictureFit(QRect(mm.h(20), mm.v(140), mm.h(40), mm.v(30)), logo);
}

QString writeLogo(const QString &path)
{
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
    void pdfReadBack();
    void pdfRenderedLikeReference();
    void pdfPathThatCannotBeWritten_data();
    void pdfPathThatCannotBeWritten();

private:
    QTemporaryDir m_dir;
};

void TestPrintDocument::recordsPagesInOrder()
{
    PrintDocument doc;
    QSignalSpy changed(&doc, &PrintDocument::pagesChanged);
    QVERIFY(doc.beginDoc(Orientation::Landscape, QStringLiteral("Kalvor - ispis naloga")));
    QCOMPARE(doc.currentPageCount(), 1);
    QCOMPARE(doc.pageBounds(), QSize(29700, 21000));
    doc.canvas().setFontSize(12);
    doc.canvas().setBold(true);
    doc.canvas().textOut(100, 200, QStringLiteral("prva"));
    doc.canvas().setPenWidth(50);
    doc.canvas().line(0, 300, 1000, 300);
    doc.newPage();
    doc.canvas().textOut(100, 200, QStringLiteral("druga"));
    QVERIFY(doc.endDoc());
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
    QCOMPARE(doc.pageCount(), 1);
    QVERIFY(doc.page(0).items.isEmpty());
    doc.clear();
    QCOMPARE(doc.pageCount(), 0);
}

void TestPrintDocument::busyWhileOpen()
{
    PrintDocument doc;
    QVERIFY(doc.beginDoc(Orientation::Portrait));
    doc.canvas().textOut(0, 0, QStringLiteral("prvi"));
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
    preparePrinter(printer, Orientation::Landscape, QStringLiteral("Kalvor - ispis naloga vozila"));
    QVERIFY(doc.beginDirect(&printer, Orientation::Landscape));
    doc.canvas().textOut(1000, 1000, QStringLiteral("IZRAVNO"));
    doc.newPage();
    doc.canvas().textOut(1000, 1000, QStringLiteral("DRUGA"));
    QVERIFY2(doc.endDoc(), qPrintable(doc.lastError()));
    QCOMPARE(doc.page(0).texts(), QStringList{QStringLiteral("pregled")});
    QVERIFY(QFileInfo(path).size() > 0);

    const QString pdfinfo = QStandardPaths::findExecutable(QStringLiteral("pdfinfo"));
    if (pdfinfo.isEmpty())
        QSKIP("pdfinfo is not installed (poppler-utils): the job's pages are not counted");
    const QByteArray info = runTool(pdfinfo, {path}).value_or(QByteArray());
    QVERIFY2(info.contains("Pages:           2"), info.constData());
    QVERIFY2(info.contains("842 x 595 pts (A4)"), info.constData());  // landscape A4 in points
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
    qsizetype from = 0;
    for (const QString &part : expected) {
        const qsizetype at = text.indexOf(part, from);
        QVERIFY2(at >= 0, qPrintable(part + QStringLiteral(" not found in order in:\n") + text));
        from = at + part.size();
    }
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
    QVERIFY(runTool(pdftoppm, {QStringLiteral("-r"), QStringLiteral("50"), QStringLiteral("-png"),
                               QStringLiteral("-singlefile"), pdf, prefix}));
    const QImage rendered = QImage(prefix + QStringLiteral(".png")).convertToFormat(QImage::Format_RGB32);
    QVERIFY(!rendered.isNull());

    const QString reference = QDir(qEnvironmentVariable("KALVOR_SOURCE_DIR"))
                                  .filePath(QStringLiteral("tests/print/data/sample-page.png"));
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
            const int d = qAbs(qRed(a[x]) - qRed(b[x])) + qAbs(qGreen(a[x]) - qGreen(b[x]))
                          + qAbs(qBlue(a[x]) - qBlue(b[x]));
            if (d > 96)
                ++differing;
        }
    }
    const qint64 pixels = qint64(rendered.width()) * rendered.height();
    QVERIFY2(differing * 1000 < pixels * 3, qPrintable(QStringLiteral("%1 of %2 pixels differ").arg(differing).arg(pixels)));
}

void TestPrintDocument::pdfPathThatCannotBeWritten_data()
{
    QTest::addColumn<QString>("path");
    QTest::newRow("missing folder") << m_dir.filePath(QStringLiteral("nema/mape/ispis.pdf"));
    QTest::newRow("a folder") << m_dir.path();
}

void TestPrintDocument::pdfPathThatCannotBeWritten()
{
    QFETCH(QString, path);
    PrintDocument doc;
    QVERIFY(doc.beginDoc(Orientation::Portrait));
    doc.canvas().textOut(0, 0, QStringLiteral("x"));
    QVERIFY(doc.endDoc());
    const QStringList before = QDir(m_dir.path()).entryList(QDir::Files);
    QString error;
    QVERIFY(!savePdf(doc.pages(), doc.orientation(), doc.title(), path, &error));
    QVERIFY2(error.contains(path), qPrintable(error));
    QCOMPARE(QDir(m_dir.path()).entryList(QDir::Files), before);
}

QTEST_MAIN(TestPrintDocument)
#include "tst_printdocument.moc"
