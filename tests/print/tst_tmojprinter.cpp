// TMojPrinter: columns taken from a list on screen, the page lists, and the
// choice between the preview window and printing at once.

#include "core/Settings.h"
#include "print/PageOutput.h"
#include "print/PrintDocument.h"
#include "print/ui/TMojPrinter.h"
#include "support/ScriptedProgress.h"
#include "support/ScriptedPrompter.h"
#include "support/SeenPrinters.h"

#include <QComboBox>
#include <QHeaderView>
#include <QStandardItemModel>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>
#include <QTreeView>

using namespace kalvor;

namespace {

// A list of `rows` rows printed at once, every direct print recorded as
// "printer:pages".
struct DirectList
{
    // Members are initialized in declaration order, so settings must stay above printer, which is
    // built with a reference to it.
    Settings settings;
    TMojPrinter printer{settings};
    PrintDocument doc;
    QStringList printedOn;

    explicit DirectList(int rows, const QString &chosenPrinter = {})
    {
        settings.set(QStringLiteral("EVShowBefore"), 0);
        settings.set(QStringLiteral("EVPisac"), chosenPrinter);
        settings.set(QStringLiteral("EPNLogoPrint"), 0);
        // Replaces real printing with a recorder. Returning true reports success, so Execute goes
        // on as though the pages were printed.
        printer.setDirectPrint([this](const PrintDocument &d, const QString &name, QString *) {
            printedOn << QStringLiteral("%1:%2").arg(name).arg(d.pageCount());
            return true;
        });
        // The preview document collects the laid-out pages whether they are printed or shown.
        printer.SetPreview(&doc);
        printer.AddColumn(QStringLiteral("Stupac"), 1, 100);
        // Each row is its own index, one column wide.
        for (int i = 0; i < rows; ++i)
            printer.AddRow({QString::number(i)});
    }
};

} // namespace

class TestTMojPrinter : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void columnsFromList();
    void executeFillsPageLists_data();
    void executeFillsPageLists();
    void failedDirectPrintKeepsThePreview();
    void printerWhenNoneIsChosen_data();
    void printerWhenNoneIsChosen();
    void noPrinterInstalled();
    void pageCountQuestion_data();
    void pageCountQuestion();
    void longPrintoutAsksFirst_data();
    void longPrintoutAsksFirst();
    void stoppedLayoutPrintsNothing();
    void busyPreviewIsLeftAlone();
    void marginsThatLeaveNoRoom_data();
    void marginsThatLeaveNoRoom();

private:
    QTemporaryDir m_dir;
};

void TestTMojPrinter::initTestCase()
{
    qputenv("KALVOR_CONFIG_DIR", m_dir.filePath(QStringLiteral("config")).toUtf8());
}

void TestTMojPrinter::columnsFromList()
{
    QStandardItemModel model(2, 4);
    model.setHorizontalHeaderLabels({QStringLiteral("#"), QStringLiteral("Skriveno"), QStringLiteral("Iznos"),
                                     QStringLiteral("Naziv")});
    for (int r = 0; r < 2; ++r) {
        model.setItem(r, 0, new QStandardItem(QString::number(r + 1)));
        model.setItem(r, 1, new QStandardItem(QStringLiteral("tajno")));
        auto *amount = new QStandardItem(QStringLiteral("%1,00").arg(r + 10));
        amount->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
        model.setItem(r, 2, amount);
        auto *name = new QStandardItem(QStringLiteral("Naziv %1").arg(r));
        model.setItem(r, 3, name);
    }
    // Alignment maps to a number: center gives 0, right gives -1, and the unset default, as
    // "Naziv" shows, gives 1. Only row 0's cell sets the column's alignment here.
    model.item(0, 0)->setTextAlignment(Qt::AlignCenter);
    QTableView grid;
    grid.setModel(&model);
    // A hidden column is not taken, leaving three of the four.
    grid.setColumnHidden(1, true);
    grid.setColumnWidth(0, 30);
    grid.setColumnWidth(2, 90);
    grid.setColumnWidth(3, 150);
    // The user moved "Naziv" before "Iznos".
    grid.horizontalHeader()->moveSection(3, 2);

    Settings settings;
    TMojPrinter printer(settings);
    printer.ColumnsFromGrid(&grid);
    printer.RowsFromModel(&model);
    const QVector<ListColumn> columns = printer.printout().columns();
    QCOMPARE(columns.size(), 3);
    QCOMPARE(columns[0].title, QStringLiteral("#"));
    QCOMPARE(columns[0].alignment, 0);
    QCOMPARE(columns[0].width, 30);
    QCOMPARE(columns[1].title, QStringLiteral("Naziv"));
    QCOMPARE(columns[1].alignment, 1);
    QCOMPARE(columns[1].width, 150);
    QCOMPARE(columns[2].title, QStringLiteral("Iznos"));
    QCOMPARE(columns[2].alignment, -1);
    QCOMPARE(printer.printout().rowCount(), 2);

    PrintDocument doc;
    printer.SetPreview(&doc);
    // Forcing the preview makes Execute return true and keeps the pages in doc for reading back.
    printer.SetForcePreview(true);
    QVERIFY(printer.Execute());
    const QStringList texts = doc.page(0).texts();
    QVERIFY(texts.contains(QStringLiteral("Naziv 1")));
    QVERIFY(!texts.contains(QStringLiteral("tajno")));
    // On the page, "Naziv 0" is drawn before "10,00", as the moved columns order them.
    QVERIFY(texts.indexOf(QStringLiteral("Naziv 0")) < texts.indexOf(QStringLiteral("10,00")));

    // A tree's columns come the same way.
    QTreeView tree;
    tree.setModel(&model);
    tree.setColumnWidth(0, 44);
    // The tree hides nothing, so all four columns come back, with the tree's width of 44 for the
    // first.
    printer.ColumnsFromTree(&tree);
    QCOMPARE(printer.printout().columns().size(), 4);
    QCOMPARE(printer.printout().columns()[0].width, 44);
    // Only the columns are replaced; ClearRows() empties both.
    QCOMPARE(printer.printout().rowCount(), 2);
    // ClearRows empties both the rows and the columns.
    printer.ClearRows();
    QCOMPARE(printer.printout().rowCount(), 0);
    QVERIFY(printer.printout().columns().isEmpty());
}

void TestTMojPrinter::executeFillsPageLists_data()
{
    QTest::addColumn<bool>("showBefore");
    QTest::addColumn<bool>("force");
    QTest::addColumn<bool>("previewShown");
    // The preview is shown when either EVShowBefore or the force flag is set, and Execute returns
    // whether it was shown.
    QTest::newRow("printed at once") << false << false << false;
    QTest::newRow("EVShowBefore") << true << false << true;
    QTest::newRow("force-preview flag") << false << true << true;
}

void TestTMojPrinter::executeFillsPageLists()
{
    QFETCH(bool, showBefore);
    QFETCH(bool, force);
    QFETCH(bool, previewShown);
    Settings settings;
    settings.set(QStringLiteral("EVShowBefore"), int(showBefore));
    settings.set(QStringLiteral("EVPisac"), QStringLiteral("Ured-Laser"));
    settings.set(QStringLiteral("EPNLogoPrint"), 0);
    TMojPrinter printer(settings);
    QStringList printedOn;
    printer.setDirectPrint([&](const PrintDocument &doc, const QString &name, QString *) {
        printedOn << QStringLiteral("%1:%2").arg(name).arg(doc.pageCount());
        return true;
    });
    PrintDocument doc;
    QComboBox from, to;
    // The old item must go: both lists end with one entry per page.
    from.addItem(QStringLiteral("staro"));
    printer.SetPreview(&doc);
    printer.SetPageLists(&from, &to);
    printer.SetForcePreview(force);
    printer.SetHeader(QStringLiteral("Popis"), {}, {}, {}, {}, {});
    printer.AddColumn(QStringLiteral("Stupac"), 1, 100);
    // 130 rows take at least two pages.
    for (int i = 0; i < 130; ++i)
        printer.AddRow({QString::number(i)});
    QCOMPARE(printer.Execute(), previewShown);
    const int pages = printer.pageCount();
    QVERIFY(pages >= 2);
    QCOMPARE(doc.pageCount(), pages);
    QCOMPARE(from.count(), pages);
    QCOMPARE(to.count(), pages);
    QCOMPARE(from.currentText(), QStringLiteral("1"));
    QCOMPARE(to.currentText(), QString::number(pages));
    QCOMPARE(printer.printerName(), QStringLiteral("Ured-Laser"));
    // Pages are printed directly only when no preview was shown, and then as one job of all the
    // pages.
    QCOMPARE(printedOn, previewShown ? QStringList() : QStringList{QStringLiteral("Ured-Laser:%1").arg(pages)});
}

void TestTMojPrinter::failedDirectPrintKeepsThePreview()
{
    test::ScriptedPrompter prompter;
    Settings settings;
    // There is no setDirectPrint, so the real path runs and finds no printer of this name.
    settings.set(QStringLiteral("EVPisac"), QStringLiteral("Nepostojeći pisač"));
    TMojPrinter printer(settings);
    PrintDocument doc;
    printer.SetPreview(&doc);
    printer.AddColumn(QStringLiteral("Stupac"), 1, 100);
    printer.AddRow({QStringLiteral("jedan")});
    // The real printing path: the system has no printer of that name.
    QVERIFY(printer.Execute());
    QCOMPARE(prompter.messages, QStringList{QStringLiteral("Pisač \"Nepostojeći pisač\" nije dostupan.")});
    QCOMPARE(doc.pageCount(), 1);
}

void TestTMojPrinter::printerWhenNoneIsChosen_data()
{
    QTest::addColumn<QStringList>("printers");
    QTest::addColumn<QString>("systemDefault");
    QTest::addColumn<QString>("chosen");
    QTest::addColumn<QString>("printedOn");
    // "Ispisuj na:" empty: the first printer, as the settings screen shows it.
    QTest::newRow("no system default") << QStringList{"Prvi", "Drugi"} << QString() << QString() << "Prvi";
    QTest::newRow("a system default") << QStringList{"Prvi", "Drugi"} << "Drugi" << QString() << "Prvi";
    QTest::newRow("chosen") << QStringList{"Prvi", "Drugi"} << QString() << "Drugi" << "Drugi";
}

void TestTMojPrinter::printerWhenNoneIsChosen()
{
    QFETCH(QStringList, printers);
    QFETCH(QString, systemDefault);
    QFETCH(QString, chosen);
    QFETCH(QString, printedOn);
    test::SeenPrinters seen(printers, systemDefault);
    DirectList list(3, chosen);
    // False means printed at once. Three rows fit one page, hence ":1".
    QVERIFY(!list.printer.Execute());
    QCOMPARE(list.printer.printerName(), printedOn);
    QCOMPARE(list.printedOn, QStringList{printedOn + QStringLiteral(":1")});
}

void TestTMojPrinter::noPrinterInstalled()
{
    test::ScriptedPrompter prompter;
    // No printers at all: the message below is shown, and the pages stay in the preview.
    test::SeenPrinters none({});
    Settings settings;
    TMojPrinter printer(settings);
    PrintDocument doc;
    printer.SetPreview(&doc);
    printer.AddColumn(QStringLiteral("Stupac"), 1, 100);
    printer.AddRow({QStringLiteral("jedan")});
    // The real printing path: the pages stay in the preview.
    QVERIFY(printer.Execute());
    QCOMPARE(prompter.messages, QStringList{QStringLiteral("Nijedan pisač nije instaliran.")});
    QCOMPARE(doc.pageCount(), 1);
}

void TestTMojPrinter::pageCountQuestion_data()
{
    QTest::addColumn<int>("pages");
    QTest::addColumn<QString>("question");
    // Up to 20 pages print without a question. The other rows pin the Croatian word forms: 21
    // gives "stranicu", 22 gives "stranice", and 25, 111 and 113 give "stranica". 1119 is written
    // with a dot as "1.119".
    QTest::newRow("20 pages go without a question") << 20 << QString();
    QTest::newRow("21") << 21 << "Ispisati 21 stranicu na pisač \"Kalvor-PDF\"?";
    QTest::newRow("22") << 22 << "Ispisati 22 stranice na pisač \"Kalvor-PDF\"?";
    QTest::newRow("25") << 25 << "Ispisati 25 stranica na pisač \"Kalvor-PDF\"?";
    QTest::newRow("111") << 111 << "Ispisati 111 stranica na pisač \"Kalvor-PDF\"?";
    QTest::newRow("113") << 113 << "Ispisati 113 stranica na pisač \"Kalvor-PDF\"?";
    QTest::newRow("1 119") << 1119 << "Ispisati 1.119 stranica na pisač \"Kalvor-PDF\"?";
}

void TestTMojPrinter::pageCountQuestion()
{
    QFETCH(int, pages);
    QFETCH(QString, question);
    // Both answers are tried. With no question asked, the answer queued is never read and the
    // result is true.
    for (const bool yes : {true, false}) {
        test::ScriptedPrompter prompter;
        prompter.answers.enqueue(yes);
        QCOMPARE(confirmPrintOfPages(pages, printTargetText(QStringLiteral("Kalvor-PDF"))), yes || question.isEmpty());
        QCOMPARE(prompter.questions, question.isEmpty() ? QStringList() : QStringList{question});
    }
}

void TestTMojPrinter::longPrintoutAsksFirst_data()
{
    QTest::addColumn<bool>("yes");
    QTest::newRow("Da: printed") << true;
    QTest::newRow("Ne: shown, not printed") << false;
}

void TestTMojPrinter::longPrintoutAsksFirst()
{
    QFETCH(bool, yes);
    test::ScriptedPrompter prompter;
    prompter.answers.enqueue(yes);
    // 1500 rows give more than kPagesWithoutQuestion pages, so the question comes before printing.
    DirectList list(1500, QStringLiteral("Ured-Laser"));
    // Printed at once: false; shown in the preview: true.
    QCOMPARE(list.printer.Execute(), !yes);
    const int pages = list.printer.pageCount();
    QVERIFY(pages > kPagesWithoutQuestion);
    QCOMPARE(prompter.questions.size(), 1);
    // Only the start and the end are checked, since the word form depends on the page count.
    QVERIFY2(prompter.questions.first().startsWith(QStringLiteral("Ispisati %1 stranic").arg(pages))
                 && prompter.questions.first().endsWith(QStringLiteral(" na pisač \"Ured-Laser\"?")),
             qPrintable(prompter.questions.first()));
    QCOMPARE(list.printedOn, yes ? QStringList{QStringLiteral("Ured-Laser:%1").arg(pages)} : QStringList());
    // Whether printed or shown, the laid-out pages stay in the document.
    QCOMPARE(list.doc.pageCount(), pages);
}

void TestTMojPrinter::stoppedLayoutPrintsNothing()
{
    test::ScriptedPrompter prompter;
    test::ScriptedProgress progress;
    // The scripted progress stops the layout when it is advanced to 2000.
    progress.stopAt = 2000;
    QComboBox from, to;
    DirectList list(1500, QStringLiteral("Ured-Laser"));
    list.printer.SetPageLists(&from, &to);
    QVERIFY(!list.printer.Execute());
    // The layout reached 2000 once and stopped there.
    QCOMPARE(progress.reached, QList<int>{2000});
    // After a stop nothing is printed, nothing is asked or shown, the preview stays empty, and the
    // page lists stay unfilled.
    QVERIFY(list.printedOn.isEmpty());
    QVERIFY(prompter.questions.isEmpty());
    QVERIFY(prompter.messages.isEmpty());
    QCOMPARE(list.doc.pageCount(), 0);
    QCOMPARE(from.count(), 0);
}

void TestTMojPrinter::busyPreviewIsLeftAlone()
{
    Settings settings;
    TMojPrinter printer(settings);
    printer.SetForcePreview(true);
    PrintDocument doc;
    // The document is begun but not ended, so it counts as busy when Execute runs.
    QVERIFY(doc.beginDoc(Orientation::Portrait));
    doc.canvas().textOut(0, 0, QStringLiteral("otvoreno"));
    printer.SetPreview(&doc);
    printer.AddColumn(QStringLiteral("Stupac"), 1, 100);
    // Execute returns false and does not lay out into the busy document; it stays open with its
    // own text only.
    QVERIFY(!printer.Execute());
    QVERIFY(doc.isBusy());
    QVERIFY(doc.endDoc());
    QCOMPARE(doc.page(0).texts(), QStringList{QStringLiteral("otvoreno")});
}

void TestTMojPrinter::marginsThatLeaveNoRoom_data()
{
    QTest::addColumn<QString>("key");
    QTest::addColumn<int>("mm");
    QTest::addColumn<bool>("fits");
    // 287 and 200 mm are each set alone. The first two leave no room on the 297 × 210 mm page that
    // the message names, while 250 still fits.
    QTest::newRow("left and right fill the width") << QStringLiteral("EVPrintL") << 287 << false;
    QTest::newRow("top fills the height") << QStringLiteral("EVPrintT") << 200 << false;
    QTest::newRow("wide but fitting") << QStringLiteral("EVPrintL") << 250 << true;
}

void TestTMojPrinter::marginsThatLeaveNoRoom()
{
    QFETCH(QString, key);
    QFETCH(int, mm);
    QFETCH(bool, fits);
    test::ScriptedPrompter prompter;
    Settings settings;
    settings.set(key, mm);
    settings.set(QStringLiteral("EPNLogoPrint"), 0);
    TMojPrinter printer(settings);
    PrintDocument doc;
    printer.SetPreview(&doc);
    printer.SetForcePreview(true);
    printer.AddColumn(QStringLiteral("Stupac"), 1, 100);
    printer.AddRow({QStringLiteral("jedan")});
    // With the preview forced, Execute returns true only when the layout fits; otherwise one
    // message appears and no page is made.
    QCOMPARE(printer.Execute(), fits);
    if (fits) {
        QVERIFY(prompter.messages.isEmpty());
        return;
    }
    QCOMPARE(prompter.messages.size(), 1);
    QVERIFY2(prompter.messages.first().startsWith(QStringLiteral("Margine ispisa popisa"))
                 && prompter.messages.first().contains(QStringLiteral("297 × 210 mm")),
             qPrintable(prompter.messages.first()));
    QCOMPARE(doc.pageCount(), 0);
}

QTEST_MAIN(TestTMojPrinter)
#include "tst_tmojprinter.moc"
