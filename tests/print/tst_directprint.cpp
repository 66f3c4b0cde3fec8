// Printing without the preview: the printer dialog first, then one job;
// a cancelled dialog prints nothing, a busy preview ignores the request.

#include "print/JobTitles.h"
#include "print/PrintDocument.h"
#include "print/ui/DirectPrint.h"
#include "support/ScriptedPrompter.h"

#include <QPageLayout>
#include <QPrinter>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

using namespace kalvor;

// Each private slot runs as one test case; the cases share only the temporary directory, and each
// writes its own file name in it.
class TestDirectPrint : public QObject
{
    Q_OBJECT

private slots:
    void printsOneJobAfterTheDialog();
    void cancelledOrBusyPrintsNothing();
    void refusedJobIsReported();

private:
    // Holds the PDF output files; QTemporaryDir creates the directory with the test object and
    // deletes it when the object is destroyed.
    QTemporaryDir m_dir;
};

void TestDirectPrint::printsOneJobAfterTheDialog()
{
    // A finished preview with one text; the final check confirms the direct job left its page
    // untouched.
    PrintDocument preview;
    QVERIFY(preview.beginDoc(Orientation::Portrait));
    preview.canvas().textOut(0, 0, QStringLiteral("pregled"));
    QVERIFY(preview.endDoc());

    const QString path = m_dir.filePath(QStringLiteral("job.pdf"));
    DirectPrint job(preview);
    QStringList seen;
    // Runs where the printer dialog would: it records the orientation and job title already set on
    // the printer, then sends output to a PDF file and accepts.
    job.setPrinterSetup([&](QPrinter &printer) {
        seen << QStringLiteral("%1 %2").arg(printer.pageLayout().orientation() == QPageLayout::Landscape
                                                ? "landscape" : "portrait",
                                            printer.docName());
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(path);
        return true;
    });
    // The recorded string proves begin applies the landscape orientation and the job title before
    // calling the setup.
    QVERIFY(job.begin(Orientation::Landscape, kJobNewOrder));
    QCOMPARE(seen, QStringList{QStringLiteral("landscape Kalvor - ispis naloga vozila")});
    // The preview counts as busy while the job runs, which is what blocks a second request in
    // cancelledOrBusyPrintsNothing.
    QVERIFY(preview.isBusy());
    const std::optional<QRect> rect = marginRect(Orientation::Landscape, Margins{10, 15, 10, 15});
    job.document().canvas().textOut(rect->left(), rect->top(), QStringLiteral("Nalog vozila"));
    // The page break between the two texts gives the two PDF pages checked below.
    job.document().newPage();
    job.document().canvas().textOut(rect->left(), rect->top(), QStringLiteral("Nalog djelatnika"));
    QVERIFY(job.end());
    QVERIFY(!preview.isBusy());
    QCOMPARE(preview.page(0).texts(), QStringList{QStringLiteral("pregled")});

    // Only the PDF text check needs pdftotext; the job checks above have already passed when it is
    // missing.
    if (QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty())
        QSKIP("pdftotext is not installed (poppler-utils)");
    QProcess p;
    p.start(QStringLiteral("pdftotext"), {path, QStringLiteral("-")});
    QVERIFY(p.waitForFinished(60000));
    // The "-" argument sends the text to standard output, and pdftotext ends each page with a form
    // feed, which is used to split the pages.
    const QStringList pages = QString::fromUtf8(p.readAllStandardOutput()).split(QChar(u'\f'));
    QCOMPARE(pages.size(), 3);  // two pages and what follows the last
    QCOMPARE(pages[0].trimmed(), QStringLiteral("Nalog vozila"));
    QCOMPARE(pages[1].trimmed(), QStringLiteral("Nalog djelatnika"));
}

void TestDirectPrint::cancelledOrBusyPrintsNothing()
{
    PrintDocument preview;
    DirectPrint job(preview);
    int dialogs = 0;
    job.setPrinterSetup([&](QPrinter &) {
        ++dialogs;
        // Returning false acts as a cancelled dialog.
        return false;
    });
    QVERIFY(!job.begin(Orientation::Portrait, kJobCashVouchers));
    QCOMPARE(dialogs, 1);
    QVERIFY(!preview.isBusy());
    // After a failed begin, end reports failure instead of printing.
    QVERIFY(!job.end());

    // An open preview document is the second condition that blocks printing.
    QVERIFY(preview.beginDoc(Orientation::Portrait));
    QVERIFY(!job.begin(Orientation::Portrait, kJobCashVouchers));
    QCOMPARE(dialogs, 1);  // a busy preview ignores the request before any dialog
    QVERIFY(preview.endDoc());
}

void TestDirectPrint::refusedJobIsReported()
{
    // Collects the messages shown during the test so the failure report can be compared at the
    // end.
    test::ScriptedPrompter prompter;
    PrintDocument preview;
    // The test never creates the nema subdirectory, so the printer cannot open this file and the
    // job fails at end.
    const QString path = m_dir.filePath(QStringLiteral("nema/job.pdf"));
    {
        // The inner scope destroys the job before the checks, so the message and the preview state
        // are checked with DirectPrint gone.
        DirectPrint job(preview);
        job.setPrinterSetup([&](QPrinter &printer) {
            printer.setOutputFormat(QPrinter::PdfFormat);
            printer.setOutputFileName(path);
            return true;
        });
        QVERIFY(job.begin(Orientation::Portrait, kJobOrderDocuments));
        job.document().canvas().textOut(0, 0, QStringLiteral("x"));
        QVERIFY(!job.end());
    }
    QCOMPARE(prompter.messages, QStringList{QStringLiteral("Ispis na pisač %1 nije moguće započeti.").arg(path)});
    QVERIFY(!preview.isBusy());
}

// The moc include is needed because this .cpp declares a Q_OBJECT class.
QTEST_MAIN(TestDirectPrint)
#include "tst_directprint.moc"
