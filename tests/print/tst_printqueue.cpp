// Printing straight to a real print queue: the print service's PDF printer
// (started by scripts/printserver). The printed job is found in the PDF
// printer's output folder and read back. Where no such queue runs, the same
// pages go through the printer's own PDF output and the test says so.

#include "core/Settings.h"
#include "core/ui/TOptionForm.h"
#include "print/JobTitles.h"
#include "print/PageOutput.h"
#include "print/PrintDocument.h"
#include "print/ui/ListTablePrinter.h"
#include "print/ui/TMojPrinter.h"
#include "print/ui/TPreviewForm.h"
#include "support/PrintQueue.h"
#include "support/ScriptedPrompter.h"
#include "support/SeenPrinters.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QPrinter>
#include <QPrinterInfo>
#include <QProcess>
#include <QPushButton>
#include <QStandardItemModel>
#include <QStandardPaths>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>
#include <QUuid>

using namespace kalvor;
using namespace kalvor::test;

namespace {

// Page `page` (from 1) of a PDF drawn at 40 dpi, through the file `base`
// followed by the page number.
QImage pdfPage(const QString &pdf, int page, const QString &base)
{
    // The page number is part of the prefix, so each page gets its own PNG. With -singlefile,
    // pdftoppm adds no page suffix and writes exactly prefix + ".png", which is the file read back
    // below. For example, base ".../job" and page 2 give ".../job2.png".
    const QString prefix = base + QString::number(page);
    QProcess p;
    p.start(QStringLiteral("pdftoppm"), {QStringLiteral("-r"), QStringLiteral("40"), QStringLiteral("-png"),
                                         QStringLiteral("-f"), QString::number(page), QStringLiteral("-l"),
                                         QString::number(page), QStringLiteral("-singlefile"), pdf, prefix});
    // If pdftoppm is missing or fails, the PNG is absent and the QImage is null; differingPerMille
    // then reports 1000 for it.
    p.waitForFinished(60000);
    // Grayscale keeps one byte per pixel, which is what differingPerMille reads with
    // constScanLine.
    return QImage(prefix + QStringLiteral(".png")).convertToFormat(QImage::Format_Grayscale8);
}

// The share of pixels, in thousandths, that differ clearly between two pictures.
int differingPerMille(const QImage &a, const QImage &b)
{
    // Pictures of different size, or a null picture, count as entirely different. This is why a
    // turned page only matches once it has been rotated.
    if (a.size() != b.size() || a.isNull())
        return 1000;
    qint64 differing = 0;
    qint64 inked = 0;
    for (int y = 0; y < a.height(); ++y) {
        for (int x = 0; x < a.width(); ++x) {
            const int pa = a.constScanLine(y)[x];
            const int pb = b.constScanLine(y)[x];
            // A pixel counts as differing only when its two gray levels are more than 96 apart on
            // the 0–255 scale, so anti-aliasing and slight font changes do not count.
            differing += qAbs(pa - pb) > 96;
            // Only the first picture is checked for ink; a blank printed page must not pass as a
            // match.
            inked += pa < 128;
        }
    }
    // The count is divided by all pixels, not by the inked ones. For example, 300 differing pixels
    // in a 330×467 page give 300·1000/154110 = 1 per mille.
    return inked == 0 ? 1000 : int(differing * 1000 / (qint64(a.width()) * a.height()));
}

QString pdfText(const QString &path)
{
    QProcess p;
    // With -layout, lines keep their columns. "-" as the output name sends the text to standard
    // output, which is read back below.
    p.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), path, QStringLiteral("-")});
    p.waitForFinished(60000);
    return QString::fromUtf8(p.readAllStandardOutput());
}

// Two pages, each with one line of text at the same place. The second line carries non-ASCII
// letters, so the text read back also checks the encoding.
void drawJob(PrintDocument &doc)
{
    doc.canvas().setFontSize(16);
    doc.canvas().textOut(2000, 2000, QStringLiteral("Prva stranica naloga"));
    // Everything drawn after newPage lands on page 2, so the tests expect exactly two pages.
    doc.newPage();
    doc.canvas().textOut(2000, 2000, QStringLiteral("Druga stranica: Đurđević"));
}

} // namespace

class TestPrintQueue : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void queueListedAsAPrinter();
    void directDocumentIsOneJob();
    void listPrintedAtOnce();
    void noPrinterChosenAndNoSystemDefault_data();
    void noPrinterChosenAndNoSystemDefault();

private:
    // Set once in initTestCase. Every test that needs the real queue skips while it is false.
    bool m_queue = false;
    // Holds the config folder and every PDF and PNG the tests write. QTemporaryDir removes it with
    // the test object.
    QTemporaryDir m_dir;
};

void TestPrintQueue::initTestCase()
{
    // Points KALVOR_CONFIG_DIR into the temporary folder. It is set first, before any test here
    // builds a Settings.
    qputenv("KALVOR_CONFIG_DIR", m_dir.filePath(QStringLiteral("config")).toUtf8());
    // A QSKIP in initTestCase skips every test of the class, since no job could be read back.
    if (QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty())
        QSKIP("pdftotext is not installed (poppler-utils): printed jobs cannot be read back");
    // From here on, each test either prints to the real queue or takes its own path without it.
    m_queue = printQueueRuns();
}

void TestPrintQueue::queueListedAsAPrinter()
{
    if (!m_queue)
        QSKIP(qPrintable(QStringLiteral("no print queue \"%1\" (start scripts/printserver)").arg(printQueueName())));
    // The settings screen's printer lists are the system's queues.
    TOptionForm form;
    form.show();
    // The two combo boxes are found by object name. A missing one fails on QVERIFY, and findText
    // returns -1 when the queue is not listed.
    for (const char *name : {"osnovniPisac", "EVPisac"}) {
        auto *list = form.findChild<QComboBox *>(QString::fromLatin1(name));
        QVERIFY(list);
        QVERIFY2(list->findText(printQueueName()) >= 0, name);
    }
}

void TestPrintQueue::directDocumentIsOneJob()
{
    // The title holds 12 hex digits from a fresh UUID, so waitForJob finds this run's job and not
    // one left from an earlier run.
    const QString title = QStringLiteral("Kalvor-test-") + QUuid::createUuid().toString(QUuid::Id128).left(12);
    PrintDocument doc;
    // Without a queue, the same two pages go through the QPrinter's PDF output and their text is
    // checked. The test is then still reported as skipped, so a green run never hides that the
    // queue was not used.
    if (!m_queue) {
        const QString path = m_dir.filePath(QStringLiteral("direct.pdf"));
        QPrinter printer(QPrinter::HighResolution);
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(path);
        preparePrinter(printer, Orientation::Landscape, title);
        QVERIFY(doc.beginDirect(&printer, Orientation::Landscape, title));
        drawJob(doc);
        QVERIFY2(doc.endDoc(), qPrintable(doc.lastError()));
        const QString text = pdfText(path);
        QVERIFY(text.contains(QStringLiteral("Prva stranica naloga")));
        QVERIFY(text.contains(QStringLiteral("Druga stranica: Đurđević")));
        QSKIP(qPrintable(QStringLiteral("no print queue \"%1\" (start scripts/printserver): printed through the "
                                        "printer's PDF output instead")
                             .arg(printQueueName())));
    }

    QPrinter printer(QPrinterInfo::printerInfo(printQueueName()), QPrinter::HighResolution);
    // NativeFormat shows that the QPrinter targets the system queue and not a PDF file; otherwise
    // the job would never reach the PDF printer's folder.
    QCOMPARE(printer.outputFormat(), QPrinter::NativeFormat);
    preparePrinter(printer, Orientation::Landscape, title);
    QVERIFY(doc.beginDirect(&printer, Orientation::Landscape, title));
    drawJob(doc);
    QVERIFY2(doc.endDoc(), qPrintable(doc.lastError()));

    // An empty path means no job with this title turned up; the message then names the folder that
    // was searched.
    const QString job = waitForJob(title);
    QVERIFY2(!job.isEmpty(), qPrintable(QStringLiteral("no job %1 in %2").arg(title, pdfPrinterFolder())));
    // One job of two landscape pages that look as the same pages saved as
    // PDF do. (The PDF printer rewrites the fonts, so the job's texts cannot
    // be read back as texts.)
    const QString infoText = pdfInfo(job);
    // The page count must be 2, matching drawJob's two pages, so the document went out as one job
    // and not one job per page.
    QVERIFY2(pdfPageCount(job) == 2, qPrintable(infoText));
    // A4: the queue may hand a landscape page over as a turned portrait sheet.
    QVERIFY2(infoText.contains(QStringLiteral("842 x 595 pts (A4)"))
                 || infoText.contains(QStringLiteral("595 x 842 pts (A4)")),
             qPrintable(infoText));
    // The reference is built the non-direct way (beginDoc, then savePdf) from the same drawing, so
    // both PDFs come from identical pages.
    const QString own = m_dir.filePath(QStringLiteral("own.pdf"));
    QVERIFY(doc.beginDoc(Orientation::Landscape, title));
    drawJob(doc);
    QVERIFY(doc.endDoc());
    QVERIFY(savePdf(doc.pages(), doc.orientation(), title, own));
    for (int page = 1; page <= 2; ++page) {
        // The "job" and "own" bases differ, so the two renderings of one page never overwrite each
        // other.
        const QImage printed = pdfPage(job, page, m_dir.filePath(QStringLiteral("job")));
        const QImage expected = pdfPage(own, page, m_dir.filePath(QStringLiteral("own")));
        int differing = differingPerMille(printed, expected);
        // The queue may turn a landscape page into portrait, which makes the sizes differ and the
        // score 1000. Trying 90 and 270 degrees and keeping the smallest score accepts either
        // turn.
        for (const int turn : {90, 270})
            differing = qMin(differing, differingPerMille(printed.transformed(QTransform().rotate(turn)), expected));
        // Fewer than 3 per mille, that is under 0.3 % of all pixels, may differ.
        QVERIFY2(differing < 3, qPrintable(QStringLiteral("page %1: %2 ‰ differ").arg(page).arg(differing)));
    }
    // Removing the job keeps the PDF printer's folder from filling across runs.
    QFile::remove(job);
}

void TestPrintQueue::listPrintedAtOnce()
{
    if (!m_queue)
        QSKIP(qPrintable(QStringLiteral("no print queue \"%1\" (start scripts/printserver)").arg(printQueueName())));
    // EVShowBefore 0 prints at once without the preview, and EPNLogoPrint 0 leaves out the logo.
    // EVPisac names the real queue.
    Settings settings;
    settings.set(QStringLiteral("EVPisac"), printQueueName());
    settings.set(QStringLiteral("EVShowBefore"), 0);
    settings.set(QStringLiteral("EPNLogoPrint"), 0);
    TMojPrinter printer(settings);
    PrintDocument doc;
    printer.SetPreview(&doc);
    printer.SetHeader(QStringLiteral("Evidencija putnih naloga"), {}, {}, {}, {}, {});
    printer.AddColumn(QStringLiteral("Oznaka"), 1, 100);
    printer.AddColumn(QStringLiteral("Iznos"), -1, 100);
    printer.AddRow({QStringLiteral("PN-1/2026"), QStringLiteral("1.250,00")});
    // The job carries the printout's title, which names the PDF.
    removeJobs(kJobList);
    // Execute returns false when the pages went straight to the printer and no preview was shown.
    QVERIFY(!printer.Execute());
    const QString job = waitForJob(kJobList);
    // On failure, the message lists what the folder holds instead, to show what the job was named.
    QVERIFY2(!job.isEmpty(), qPrintable(QDir(pdfPrinterFolder()).entryList().join(QLatin1Char(' '))));
    QCOMPARE(pdfPageCount(job), 1);
    QFile::remove(job);
}

void TestPrintQueue::noPrinterChosenAndNoSystemDefault_data()
{
    // Each row runs the test once: straight printing, and printing through the preview's button.
    QTest::addColumn<bool>("showBefore");
    QTest::newRow("printed at once") << false;
    QTest::newRow("\"Ispiši\" in the preview") << true;
}

void TestPrintQueue::noPrinterChosenAndNoSystemDefault()
{
    // "Ispiši tablicu" with "Ispisuj na:" empty on a machine whose only
    // queue is not the system's default: the pages go to that queue.
    QFETCH(bool, showBefore);
    if (!m_queue)
        QSKIP(qPrintable(QStringLiteral("no print queue \"%1\" (start scripts/printserver)").arg(printQueueName())));
    test::ScriptedPrompter prompter;
    // Only the test queue is seen as a printer, and no system default is passed.
    test::SeenPrinters seen({printQueueName()});
    // The values go into Settings::current(), since printList is given no Settings of its own
    // here.
    Settings &settings = Settings::current();
    settings.set(QStringLiteral("EVPisac"), QString());
    settings.set(QStringLiteral("EVShowBefore"), int(showBefore));
    settings.set(QStringLiteral("EPNLogoPrint"), 0);
    QStandardItemModel model(1, 2);
    model.setHorizontalHeaderLabels({QStringLiteral("Oznaka"), QStringLiteral("Iznos")});
    model.setItem(0, 0, new QStandardItem(QStringLiteral("PN-1/2026")));
    model.setItem(0, 1, new QStandardItem(QStringLiteral("1.250,00")));
    QTableView view;
    view.setModel(&model);

    removeJobs(kJobList);
    ListTablePrinter().printList(&view, QStringLiteral("Evidencija putnih naloga"));
    if (showBefore) {
        // With EVShowBefore set, printList leaves the pages in a visible preview, and printing
        // waits for its "ispisi" button.
        TPreviewForm *preview = ListTablePrinter::previewOf(&view);
        QVERIFY(preview && preview->isVisible());
        QTest::mouseClick(preview->findChild<QPushButton *>(QStringLiteral("ispisi")), Qt::LeftButton);
    }
    // No message may appear, e.g. one saying that no printer is installed; any shown are joined
    // into the failure text.
    QVERIFY2(prompter.messages.isEmpty(), qPrintable(prompter.messages.join(QLatin1Char('\n'))));
    const QString job = waitForJob(kJobList);
    QVERIFY2(!job.isEmpty(), qPrintable(QDir(pdfPrinterFolder()).entryList().join(QLatin1Char(' '))));
    // The one-row list fits on a single page.
    QCOMPARE(pdfPageCount(job), 1);
    QFile::remove(job);
}

QTEST_MAIN(TestPrintQueue)
#include "tst_printqueue.moc"
