// "Ispis na pisač": thumbnails and zoom, the page range, the first page's
// number, "Postavke pisača", "Ispiši" and "Spremi kao PDF".

#include "core/OutputFile.h"
#include "core/TDataModule1.h"
#include "print/PageOutput.h"
#include "print/PrintDocument.h"
#include "print/ui/PreviewWidget.h"
#include "print/ui/TPreviewForm.h"
#include "support/ScriptedProgress.h"
#include "support/ScriptedPrompter.h"
#include "support/TestDatabase.h"

#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPageLayout>
#include <QPrinter>
#include <QProcess>
#include <QPushButton>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

using namespace kalvor;

namespace {

void fillPages(TPreviewForm &form, int count)
{
    PrintDocument &doc = form.document();
    QVERIFY(doc.beginDoc(Orientation::Landscape, QStringLiteral("Kalvor - probni popis")));
    for (int i = 1; i <= count; ++i) {
        // A new page is started only between pages; calling `newPage` before the first text would
        // add an empty leading page and shift every expected text by one.
        if (i > 1)
            doc.newPage();
        doc.canvas().textOut(2000, 2000, QStringLiteral("Stranica %1").arg(i));
    }
    QVERIFY(doc.endDoc());
    for (QComboBox *list : {form.fromList(), form.toList()}) {
        // Each list is cleared first because `thumbnailsAndZoom` fills the same form twice;
        // without the clear, the lists would hold 1, 2, 3, 1.
        list->clear();
        for (int i = 1; i <= count; ++i)
            list->addItem(QString::number(i));
    }
    // Index count - 1 is the last page, for example index 3 for four pages.
    form.toList()->setCurrentIndex(count - 1);
}

// The texts of a PDF's pages, one entry per page.
QStringList pdfPages(const QString &path)
{
    // Runs pdftotext with "-" as the output, so the page texts arrive on standard output.
    QProcess p;
    p.start(QStandardPaths::findExecutable(QStringLiteral("pdftotext")), {path, QStringLiteral("-")});
    // Waits at most 60 seconds; after a timeout, whatever output has arrived so far is used.
    p.waitForFinished(60000);
    // pdftotext ends every page with a form feed, so the split gives one entry per page plus a
    // trailing empty one. `removeLast` drops that entry. If the tool or the file is missing, the
    // output is empty and the result is an empty list. `longRangeAsksFirst` counts that empty list
    // as 0 pages printed.
    QStringList pages = QString::fromUtf8(p.readAllStandardOutput()).split(QChar(u'\f'));
    pages.removeLast();
    // `simplified` collapses the tool's line breaks and spacing, so a page compares equal to a
    // plain "Stranica N".
    for (QString &page : pages)
        page = page.simplified();
    return pages;
}

} // namespace

class TestTPreviewForm : public QObject
{
    Q_OBJECT

private slots:
    void thumbnailsAndZoom();
    void firstPageNumber_data();
    void firstPageNumber();
    void printRange_data();
    void printRange();
    void printerSetupTakesOverThePaper();
    void printToFileChosenInSetup();
    void longRangeAsksFirst_data();
    void longRangeAsksFirst();
    void printingCanBeStopped();
    void saveAsPdf();

private:
    // One temporary directory serves every slot and data row and is removed with the test object.
    // Output names carry the data tag so that rows do not overwrite each other's PDFs.
    QTemporaryDir m_dir;
};

void TestTPreviewForm::thumbnailsAndZoom()
{
    TPreviewForm form;
    QCOMPARE(form.windowTitle(), QStringLiteral("Ispis na pisač"));
    fillPages(form, 3);
    PreviewWidget *preview = form.preview();
    QCOMPARE(preview->thumbnailCount(), 3);
    QCOMPARE(preview->currentPage(), 0);
    auto *thumbs = form.findChild<QListWidget *>(QStringLiteral("thumbnails"));
    QVERIFY(thumbs);
    // Landscape A4 at 8 % of its real size on a screen of 96 dpi: 90 × 64 pixels.
    const QSize icon = thumbs->iconSize();
    // The expected width follows the form's own `logicalDpiX`, not a fixed 96, so the check also
    // holds on other screens. One pixel of slack allows for rounding.
    QVERIFY2(qAbs(icon.width() - qRound(297 / 25.4 * form.logicalDpiX() * 0.08)) <= 1,
             qPrintable(QString::number(icon.width())));
    QVERIFY(icon.width() > icon.height());
    // Selecting a thumbnail row must move the preview to that page.
    thumbs->setCurrentRow(2);
    QCOMPARE(preview->currentPage(), 2);
    // Each thumbnail in view is drawn once the strip is shown.
    form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&form));
    // Each icon is scanned for any non-white pixel, and the scan stops at the first one found. An
    // icon that was never drawn stays all white and fails this check.
    for (int row = 0; row < 3; ++row) {
        const QImage drawn = thumbs->item(row)->icon().pixmap(icon).toImage();
        bool ink = false;
        for (int y = 0; y < drawn.height() && !ink; ++y)
            for (int x = 0; x < drawn.width() && !ink; ++x)
                ink = drawn.pixel(x, y) != qRgb(255, 255, 255);
        QVERIFY2(ink, qPrintable(QStringLiteral("thumbnail %1 is blank").arg(row + 1)));
    }

    const double start = preview->zoom();
    preview->zoomIn();
    QVERIFY(preview->zoom() > start);
    // Twenty zoom-out steps press against the lower end: the zoom must stop at
    // `zoomSteps().first()` rather than go below it, and the zoomOut button must be disabled
    // there.
    for (int i = 0; i < 20; ++i)
        preview->zoomOut();
    QCOMPARE(preview->zoom(), PreviewWidget::zoomSteps().first());
    QVERIFY(!form.findChild<QPushButton *>(QStringLiteral("zoomOut"))->isEnabled());

    // A new document replaces the thumbnails.
    fillPages(form, 1);
    QCOMPARE(preview->thumbnailCount(), 1);
    // Clearing the document must empty the thumbnail strip as well.
    form.document().clear();
    QCOMPARE(preview->thumbnailCount(), 0);
}

void TestTPreviewForm::firstPageNumber_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("number");
    // A null text leaves the field at its default "1", which is checked before any text is set.
    QTest::newRow("default") << QString() << 1;
    QTest::newRow("five") << QStringLiteral(" 5 ") << 5;
    // A text that is not a number falls back to 1, just as the default does.
    QTest::newRow("not a number") << QStringLiteral("pet") << 1;
}

void TestTPreviewForm::firstPageNumber()
{
    QFETCH(QString, text);
    QFETCH(int, number);
    TPreviewForm form;
    auto *field = form.findChild<QLineEdit *>(QStringLiteral("oznakaPrveStranice"));
    QCOMPARE(field->text(), QStringLiteral("1"));
    // `isNull` separates the default row, which sets nothing, from rows that set a text.
    if (!text.isNull())
        field->setText(text);
    QCOMPARE(form.firstPageNumber(), number);
}

void TestTPreviewForm::printRange_data()
{
    QTest::addColumn<int>("fromIndex");
    QTest::addColumn<int>("toIndex");
    QTest::addColumn<QString>("fromText");
    QTest::addColumn<QStringList>("printed");
    // Indexes are zero-based and page texts one-based: indexes 1 to 2 print "Stranica 2" and
    // "Stranica 3".
    QTest::newRow("whole range") << 0 << 3 << QString() << QStringList{"Stranica 1", "Stranica 2", "Stranica 3", "Stranica 4"};
    QTest::newRow("2 to 3") << 1 << 2 << QString() << QStringList{"Stranica 2", "Stranica 3"};
    // A "from" text that does not convert makes the range start at the first page, so indexes 0..1
    // give pages 1 and 2.
    QTest::newRow("from a number that does not convert") << 0 << 1 << QStringLiteral("x")
                                                         << QStringList{"Stranica 1", "Stranica 2"};
}

void TestTPreviewForm::printRange()
{
    QFETCH(int, fromIndex);
    QFETCH(int, toIndex);
    QFETCH(QString, fromText);
    QFETCH(QStringList, printed);
    if (QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty())
        QSKIP("pdftotext is not installed (poppler-utils): the printed pages cannot be read back");
    TPreviewForm form;
    fillPages(form, 4);
    form.fromList()->setCurrentIndex(fromIndex);
    form.toList()->setCurrentIndex(toIndex);
    if (!fromText.isNull()) {
        // `setEditText` only has an effect on an editable combo box, so the list is made editable
        // first.
        form.fromList()->setEditable(true);
        form.fromList()->setEditText(fromText);
    }
    // The printer's PDF output stands in for a print queue here.
    const QString path = m_dir.filePath(QStringLiteral("range-%1.pdf").arg(QTest::currentDataTag()));
    form.printer().setOutputFormat(QPrinter::PdfFormat);
    form.printer().setOutputFileName(path);
    // The click prints before it returns, so the PDF can be read back right away.
    QTest::mouseClick(form.findChild<QPushButton *>(QStringLiteral("ispisi")), Qt::LeftButton);
    QCOMPARE(pdfPages(path), printed);
}

void TestTPreviewForm::printerSetupTakesOverThePaper()
{
    TPreviewForm form;
    fillPages(form, 1);
    // The printer is preset to portrait while the document is landscape. The setup callback still
    // sees "A4 landscape", so the form hands the document's paper over to the printer before
    // asking.
    form.printer().setPageOrientation(QPageLayout::Portrait);
    QStringList seen;
    bool accept = false;
    // The callback records the paper it is shown and returns `accept`, which becomes the result of
    // `printerSetup()`.
    form.setPrinterSetup([&](QPrinter &printer) {
        seen << QStringLiteral("%1 %2").arg(printer.pageLayout().pageSize().id() == QPageSize::A4 ? "A4" : "?")
                    .arg(printer.pageLayout().orientation() == QPageLayout::Landscape ? "landscape" : "portrait");
        return accept;
    });
    QTest::mouseClick(form.findChild<QPushButton *>(QStringLiteral("postavkePisaca")), Qt::LeftButton);
    QCOMPARE(seen, QStringList{QStringLiteral("A4 landscape")});
    // This second setup call, still answering false, must report false; with `accept` set to true,
    // the next call must report true.
    QVERIFY(!form.printerSetup());
    accept = true;
    QVERIFY(form.printerSetup());
}

void TestTPreviewForm::printToFileChosenInSetup()
{
    if (QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty())
        QSKIP("pdftotext is not installed (poppler-utils): the printed pages cannot be read back");
    // Nothing is passed to the form; the prompter only has to exist in this scope so that the
    // messages check below can see whether any message was shown.
    test::ScriptedPrompter prompter;
    TPreviewForm form;
    fillPages(form, 2);
    // The list printout hands over the printer of an empty "Ispisuj na:".
    form.setPrinterName(QString());
    const QString path = m_dir.filePath(QStringLiteral("u-datoteku.pdf"));
    // "Ispiši u datoteku (PDF)" in the printer dialog.
    form.setPrinterSetup([&](QPrinter &printer) {
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(path);
        return true;
    });
    // Setup runs first, so the print that follows uses the PDF output that the callback set.
    QTest::mouseClick(form.findChild<QPushButton *>(QStringLiteral("postavkePisaca")), Qt::LeftButton);
    QTest::mouseClick(form.findChild<QPushButton *>(QStringLiteral("ispisi")), Qt::LeftButton);
    QVERIFY2(prompter.messages.isEmpty(), qPrintable(prompter.messages.join(QLatin1Char('\n'))));
    QCOMPARE(pdfPages(path), (QStringList{"Stranica 1", "Stranica 2"}));
}

void TestTPreviewForm::longRangeAsksFirst_data()
{
    QTest::addColumn<int>("toIndex");
    QTest::addColumn<QString>("answer");
    QTest::addColumn<int>("printed");
    // Index 24 is the 25th page. "Da" and "Ne" are queued as the answers true and false. A null
    // answer queues nothing, because 20 pages must print without any question.
    QTest::newRow("25 pages, Da") << 24 << "Da" << 25;
    QTest::newRow("25 pages, Ne") << 24 << "Ne" << 0;
    QTest::newRow("20 of them without a question") << 19 << QString() << 20;
}

void TestTPreviewForm::longRangeAsksFirst()
{
    QFETCH(int, toIndex);
    QFETCH(QString, answer);
    QFETCH(int, printed);
    if (QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty())
        QSKIP("pdftotext is not installed (poppler-utils): the printed pages cannot be read back");
    test::ScriptedPrompter prompter;
    if (!answer.isNull())
        prompter.answers.enqueue(answer == QStringLiteral("Da"));
    TPreviewForm form;
    fillPages(form, 25);
    form.toList()->setCurrentIndex(toIndex);
    const QString path = m_dir.filePath(QStringLiteral("dugo-%1.pdf").arg(QTest::currentDataTag()));
    form.printer().setOutputFormat(QPrinter::PdfFormat);
    form.printer().setOutputFileName(path);
    // `printRange` reports true only when pages were printed. After "Ne" it reports false, writes
    // no file, and `pdfPages` then gives an empty list.
    QCOMPARE(form.printRange(), printed > 0);
    // The question names both the page count and the target file.
    QCOMPARE(prompter.questions, answer.isNull() ? QStringList()
                                                 : QStringList{QStringLiteral("Ispisati 25 stranica u datoteku \"%1\"?").arg(path)});
    QCOMPARE(pdfPages(path).size(), printed);
}

void TestTPreviewForm::printingCanBeStopped()
{
    test::ScriptedPrompter prompter;
    test::ScriptedProgress progress;
    // The scripted progress stops the print at step 3 of 8.
    progress.stopAt = 3;
    TPreviewForm form;
    fillPages(form, 8);
    const QString path = m_dir.filePath(QStringLiteral("prekinuto.pdf"));
    form.printer().setOutputFormat(QPrinter::PdfFormat);
    form.printer().setOutputFileName(path);
    // A stopped print reports false.
    QVERIFY(!form.printRange());
    QCOMPARE(progress.labels, QStringList{QStringLiteral("Ispis u datoteku \"%1\"…").arg(path)});
    // One progress run is started, with one step per page (8), and it reaches step 3 before
    // stopping.
    QCOMPARE(progress.steps, QList<int>{8});
    QCOMPARE(progress.reached, QList<int>{3});
    QCOMPARE(prompter.messages, QStringList{QStringLiteral("Ispis je prekinut.")});
    // No half-written file is left behind.
    QVERIFY(!QFileInfo::exists(path));
}

void TestTPreviewForm::saveAsPdf()
{
    test::ScriptedPrompter prompter;
    TPreviewForm form;
    fillPages(form, 2);
    const QString base = m_dir.filePath(QStringLiteral("spremljeno"));
    // The name is queued without an extension, and ".pdf" must be added to it.
    prompter.fileNames.enqueue(base);
    QTest::mouseClick(form.findChild<QPushButton *>(QStringLiteral("savePdf")), Qt::LeftButton);
    QCOMPARE(prompter.dialogs, QStringList{QStringLiteral("Spremi kao PDF")});
    QVERIFY(prompter.messages.isEmpty());
    // Without pdftotext, the output is only checked to be non-empty.
    if (!QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty())
        QCOMPARE(pdfPages(base + QStringLiteral(".pdf")), (QStringList{"Stranica 1", "Stranica 2"}));
    else
        QVERIFY(QFileInfo(base + QStringLiteral(".pdf")).size() > 0);

    // A folder that does not exist: the message names the file.
    const QString bad = m_dir.filePath(QStringLiteral("nema/ispis.pdf"));
    prompter.fileNames.enqueue(bad);
    // A direct call takes the same path as the savePdf button.
    form.preview()->saveAsPdf();
    QCOMPARE(prompter.messages.size(), 1);
    QVERIFY2(prompter.messages.first().contains(bad), qPrintable(prompter.messages.first()));
    // Cancelled: nothing.
    form.preview()->saveAsPdf();
    QCOMPARE(prompter.messages.size(), 1);

    // The program's database, here through a link with a PDF's name: it
    // stays a database, and the message says why.
    test::TestDatabase fixture(TDataModule1::instance().DB);
    const QString link = m_dir.filePath(QStringLiteral("baza.pdf"));
    // `QFile::link` makes a symbolic link, so the PDF name points at the live database file.
    QVERIFY(QFile::link(fixture.path(), link));
    prompter.fileNames.enqueue(link);
    form.preview()->saveAsPdf();
    QCOMPARE(prompter.messages.size(), 2);
    // The message names the link path that was chosen, not its target.
    QCOMPARE(prompter.messages.last(), QStringLiteral("PDF datoteku %1 nije moguće zapisati: "
                                                      "to je baza podataka s kojom program radi.").arg(link));
    // After the refusal, the target is still a Firebird database and still answers a query;
    // RDB$DATABASE always holds exactly one row.
    QVERIFY(IsFirebirdDatabaseFile(fixture.path()));
    QVERIFY(fixture.scalar(QStringLiteral("SELECT COUNT(*) FROM RDB$DATABASE")).toInt() == 1);
}

// With widgets in use, QTEST_MAIN creates a QApplication, which the form needs.
QTEST_MAIN(TestTPreviewForm)
#include "tst_tpreviewform.moc"
