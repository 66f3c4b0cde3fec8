// The tab "Ispis naloga": the preview buttons with their pages, the switch
// "Interno", a preview cleared on every showing, and the print choice "Ispis
// naloga na pisač" with its page counts, printing to a PDF printer.

#include "orders/editing/OrderEditing.h"
#include "orders/OrderEditorFixture.h"
#include "orders/ui/OrderPrinting.h"
#include "orders/ui/PrintTab.h"
#include "orders/ui/TIspisNalogaForm.h"
#include "print/PrintDocument.h"
#include "support/PrintQueue.h"
#include "support/SeenPrinters.h"

#include <QCheckBox>
#include <QComboBox>
#include <QPrinter>
#include <QProcess>
#include <QPushButton>
#include <QRadioButton>
#include <QtTest>

using namespace kalvor;

// Checks the print tab and the TIspisNalogaForm print dialog against one OrderEditing. init opens
// a new order labelled 9/2026 with one driver and one co-driver. The tab's preview buttons fill a
// PrintDocument that preview() reads back. The dialog is built on its own document and QPrinter to
// check captions, page counts and the choice of printer. Printing goes through the global
// orderPrinterSetup callback, which tests replace either to cancel or to send output to a PDF
// file. init saves the callback and cleanup restores it, so a replacement does not carry over into
// the next test.
class TestPrintTab : public QObject
{
    Q_OBJECT

    std::unique_ptr<test::OrderEditorFixture> f;
    std::unique_ptr<OrderEditing> m_editing;
    std::unique_ptr<PrintTab> m_tab;
    // The global printer setup as it was before the test, put back by cleanup.
    OrderPrinterSetup m_setup;

    template<typename T> T *child(QWidget *in, const char *name) const
    {
        T *w = in->findChild<T *>(QString::fromLatin1(name));
        if (!w)
            qFatal("no child %s", name);
        return w;
    }
    void click(const char *name) { QTest::mouseClick(child<QPushButton>(m_tab.get(), name), Qt::LeftButton); }
    // The tab's own preview, filled only by its buttons.
    const PrintDocument &preview() const { return m_tab->document(); }

private slots:
    void init()
    {
        f = test::makeOrderEditorFixture();
        m_setup = orderPrinterSetup();
        m_editing = std::make_unique<OrderEditing>(f->data, f->settings);
        m_tab = std::make_unique<PrintTab>(*m_editing);
        m_tab->show();
        QVERIFY(m_editing->open(OrderEditing::Mode::New));
        TravelOrder &o = m_editing->order();
        o.label = QStringLiteral("9/2026");
        // One driver and one co-driver give the employee documents two people, which the 4-page
        // counts below rely on.
        o.drivers[0] = {1, QStringLiteral("Horvat Ivan"), true};
        o.coDrivers[0] = {3, QStringLiteral("Kovač Marko"), true};
        m_editing->recalculate();
    }
    void cleanup()
    {
        orderPrinterSetup() = m_setup;
        m_tab.reset();
        m_editing.reset();
        f.reset();
    }

    void previewButtons_data()
    {
        QTest::addColumn<QString>("button");
        QTest::addColumn<int>("pages");
        QTest::addColumn<QString>("firstLabel");
        // The vehicle order and one driver's order have 2 pages each, both employees' orders have
        // 4, and the complete order has their sum, 2 + 4 = 6.
        QTest::newRow("Nalog vozila") << "printVehicleOrder" << 2 << "PN-3";
        QTest::newRow("Nalog vozača") << "printDriverOrder" << 2 << "ND";
        QTest::newRow("Nalozi djelatnika") << "printEmployeeOrders" << 4 << "ND-1";
        QTest::newRow("Kompletni nalog") << "printCompleteOrder" << 6 << "PN-3";
    }
    void previewButtons()
    {
        QFETCH(QString, button);
        QFETCH(int, pages);
        QFETCH(QString, firstLabel);
        // The row's button name is turned back into the char pointer that the lookup takes.
        click(button.toLatin1().constData());
        QCOMPARE(preview().pageCount(), pages);
        QVERIFY(preview().page(0).findText(firstLabel));
        QCOMPARE(preview().orientation(), Orientation::Landscape);
        QCOMPARE(preview().title(), QStringLiteral("Kalvor - ispis naloga"));
        // Showing the tab again clears the preview.
        m_tab->shown();
        QCOMPARE(preview().pageCount(), 0);
    }

    void internalSwitch()
    {
        click("printVehicleOrder");
        // The internal mark is printed by default. Unticking the switch removes it while the
        // order's label stays on the page.
        QVERIFY(preview().page(0).findText(QStringLiteral("INTERNO")));
        child<QCheckBox>(m_tab.get(), "printInternal")->setChecked(false);
        click("printVehicleOrder");
        QVERIFY(!preview().page(0).findText(QStringLiteral("INTERNO")));
        QVERIFY(preview().page(0).findText(QStringLiteral("PN-3")));
    }

    void printChoice()
    {
        // The dialog gets default switches and its own document and printer, apart from the tab's
        // preview.
        const DocumentSwitches sw;
        PrintDocument direct;
        QPrinter printer;
        TIspisNalogaForm dialog(*m_editing, direct, printer, sw);
        // Each caption states its choice's page count: 6 for the complete order, 2 for the
        // vehicle, 4 for both employees and 2 for one employee.
        QCOMPARE(dialog.option(0)->text(), QStringLiteral("Kompletni nalog (vozilo + djelatnici) - 6 stranica"));
        QCOMPARE(dialog.option(1)->text(), QStringLiteral("Nalog vozila - 2 stranica"));
        QCOMPARE(dialog.option(2)->text(), QStringLiteral("Naloge djelatnika - 4 stranica"));
        QCOMPARE(dialog.option(3)->text(), QStringLiteral("Nalog djelatnika - 2 stranice"));
        // The vehicle order is the preselected choice, and the employee list starts on the driver.
        QVERIFY(dialog.option(1)->isChecked());
        QCOMPARE(dialog.employees()->count(), 2);
        QCOMPARE(dialog.employees()->currentText(), QStringLiteral("Horvat Ivan"));

        // A cancelled printer setup prints nothing.
        orderPrinterSetup() = [](QPrinter &, QWidget *) { return false; };
        QVERIFY(!dialog.printChoice());

        QTemporaryDir dir;
        const QString pdf = dir.filePath(QStringLiteral("nalog.pdf"));
        orderPrinterSetup() = [&](QPrinter &p, QWidget *) {
            p.setOutputFormat(QPrinter::PdfFormat);
            p.setOutputFileName(pdf);
            return true;
        };
        // The fourth option prints one employee's order, and index 1 chooses the co-driver.
        dialog.option(3)->setChecked(true);
        dialog.employees()->setCurrentIndex(1);
        QVERIFY(dialog.printChoice());
        QProcess text;
        // pdftotext writes the PDF's text to standard output with a form feed after each page, so
        // two form feeds mean two pages.
        text.start(QStringLiteral("pdftotext"), {pdf, QStringLiteral("-")});
        QVERIFY(text.waitForFinished(30000));
        const QString out = QString::fromUtf8(text.readAllStandardOutput());
        QCOMPARE(out.count(QLatin1Char('\f')), 2);
        // The label ND-2 together with the co-driver's name shows that the second employee was
        // printed.
        QVERIFY(out.contains(QStringLiteral("ND-2")));
        QVERIFY(out.contains(QStringLiteral("Kovač Marko")));
        // The preview is not touched by printing.
        QCOMPARE(preview().pageCount(), 0);
    }

    // "Pisač:" lists the printers the program sees, with the printer's own
    // selected; a printer without one starts on the first printer and prints
    // on it, and a PDF file chosen in the printer setup stays chosen. QUEUE
    // is the machine's print queue, the one name a printer can take.
    void printerListIsTheSeenPrinters_data()
    {
        QTest::addColumn<QStringList>("printers");
        QTest::addColumn<QString>("start");
        QTest::addColumn<QString>("shown");
        QTest::addColumn<QString>("printsOn");
        // QUEUE becomes the machine's queue name in each row. With no printer chosen, the first
        // listed entry is shown and printed on. A PDF file keeps its format and name while the
        // list shows the queue. With no printers, nothing is shown and the printer's name stays as
        // it was.
        QTest::newRow("no printer chosen") << QStringList{"QUEUE", "Drugi"} << "" << "QUEUE" << "QUEUE";
        QTest::newRow("a printer of the list") << QStringList{"Prvi", "QUEUE"} << "QUEUE" << "QUEUE" << "QUEUE";
        QTest::newRow("a PDF file") << QStringList{"QUEUE", "Drugi"} << "PDF" << "QUEUE" << "PDF";
        QTest::newRow("no printer installed") << QStringList{} << "" << "" << "";
    }
    void printerListIsTheSeenPrinters()
    {
        QFETCH(QStringList, printers);
        QFETCH(QString, start);
        QFETCH(QString, shown);
        QFETCH(QString, printsOn);
        // Without a running queue there is no real printer to point at, so the test is skipped.
        if (!test::printQueueRuns())
            QSKIP("no print queue to point a printer at");
        const QString queue = test::printQueueName();
        printers.replaceInStrings(QStringLiteral("QUEUE"), queue);
        shown.replace(QLatin1String("QUEUE"), queue);
        printsOn.replace(QLatin1String("QUEUE"), queue);
        // The dialog below is expected to list exactly these names, in this order, while this
        // object lives.
        test::SeenPrinters seen(printers);
        QTemporaryDir dir;
        const QString pdf = dir.filePath(QStringLiteral("nalog.pdf"));
        QPrinter printer;
        if (start == u"PDF") {
            printer.setOutputFormat(QPrinter::PdfFormat);
            printer.setOutputFileName(pdf);
        } else if (start.isEmpty()) {
            printer.setOutputFormat(QPrinter::PdfFormat); // no queue, no file
        } else {
            printer.setPrinterName(queue);
        }
        // Kept to check that an empty printer list leaves the printer's name alone.
        const QString before = printer.printerName();

        const DocumentSwitches sw;
        PrintDocument direct;
        TIspisNalogaForm dialog(*m_editing, direct, printer, sw);
        QStringList listed;
        for (int i = 0; i < dialog.printers()->count(); ++i)
            listed << dialog.printers()->itemText(i);
        QCOMPARE(listed, printers);
        QCOMPARE(dialog.printers()->currentText(), shown);
        if (printsOn == u"PDF") {
            QCOMPARE(printer.outputFormat(), QPrinter::PdfFormat);
            QCOMPARE(printer.outputFileName(), pdf);
        } else if (printsOn.isEmpty()) {
            QCOMPARE(printer.printerName(), before);
        } else {
            // In the first row the printer started in PDF format without a file, so it must end on
            // the queue in the native format.
            QCOMPARE(printer.printerName(), printsOn);
            QCOMPARE(printer.outputFormat(), QPrinter::NativeFormat);
        }
    }

    // Sheets that continue a form are counted in the captions as printed.
    void printChoiceCountsContinuationSheets()
    {
        // Twelve tank receipts with the receipts page left out still give the vehicle order a
        // third sheet. One receipt with the same setting gives only 2 pages in the test below.
        for (int i = 0; i < 12; ++i) {
            Receipt fuel;
            fuel.date = QDate(2026, 3, 2);
            fuel.amount = 50;
            fuel.currency = QStringLiteral("EUR");
            fuel.fuel = Receipt::Tank;
            fuel.number = QStringLiteral("G-%1").arg(i);
            m_editing->order().receipts.append(fuel);
        }
        f->settings.set(QStringLiteral("NalogVozilaDodatak"), 1);
        m_editing->recalculate();
        const DocumentSwitches sw;
        PrintDocument direct;
        QPrinter printer;
        // The dialog is built before the preview click, so its captions come from the recalculated
        // order alone: 3 vehicle pages, and 3 + 4 = 7 for the complete order.
        TIspisNalogaForm dialog(*m_editing, direct, printer, sw);
        click("printVehicleOrder");
        QCOMPARE(preview().pageCount(), 3);
        QCOMPARE(dialog.option(1)->text(), QStringLiteral("Nalog vozila - 3 stranica"));
        QCOMPARE(dialog.option(0)->text(), QStringLiteral("Kompletni nalog (vozilo + djelatnici) - 7 stranica"));
    }

    // An order without employees has no employee documents: the editor
    // says so and neither previews nor prints a blank page.
    void nothingToPrintWithoutEmployees()
    {
        TravelOrder &o = m_editing->order();
        // Emptying both employee slots leaves the order with no one to print employee documents
        // for.
        o.drivers[0] = {};
        o.coDrivers[0] = {};
        m_editing->recalculate();
        f->prompter.clear();
        click("printDriverOrder");
        QCOMPARE(preview().pageCount(), 0);
        // The preview stays empty and exactly one message tells the user why.
        QCOMPARE(f->prompter.messages, QStringList{NothingToPrintMessage()});
        bool asked = false;
        // Records whether printing asked for a printer. The assignment's value also makes the
        // callback return true.
        orderPrinterSetup() = [&](QPrinter &, QWidget *) { return asked = true; };
        PrintDocument direct;
        QPrinter printer;
        // Printing employee orders directly fails before any printer setup is asked for, and it
        // adds a second message.
        QVERIFY(!PrintOrderPrintout(direct, printer, *m_editing, OrderPrintout::Employees, {}, 0, QString(), nullptr));
        QVERIFY(!asked);
        QCOMPARE(f->prompter.messages.size(), 2);
    }

    // A receipt adds the vehicle order's third page only when the settings
    // do not leave it out, and the captions count the pages printed.
    void printChoiceCountsTheReceiptsPage_data()
    {
        QTest::addColumn<bool>("leftOut");
        QTest::addColumn<int>("vehiclePages");
        // Setting NalogVozilaDodatak to 1 leaves the receipts page out, and 0 prints it.
        QTest::newRow("receipts page left out") << true << 2;
        QTest::newRow("receipts page printed") << false << 3;
    }
    void printChoiceCountsTheReceiptsPage()
    {
        QFETCH(bool, leftOut);
        QFETCH(int, vehiclePages);
        f->settings.set(QStringLiteral("NalogVozilaDodatak"), leftOut ? 1 : 0);
        Receipt receipt;
        receipt.date = QDate(2026, 3, 2);
        receipt.amount = 50;
        receipt.currency = QStringLiteral("EUR");
        m_editing->order().receipts.append(receipt);
        m_editing->recalculate();
        const DocumentSwitches sw;
        PrintDocument direct;
        QPrinter printer;
        TIspisNalogaForm dialog(*m_editing, direct, printer, sw);
        // The caption and the preview have to agree on the same vehicle page count.
        QCOMPARE(dialog.option(1)->text(), QStringLiteral("Nalog vozila - %1 stranica").arg(vehiclePages));
        click("printVehicleOrder");
        QCOMPARE(preview().pageCount(), vehiclePages);
    }
};

// Creates the QApplication and runs the slots, with init and cleanup around each one, and each
// data row run separately.
QTEST_MAIN(TestPrintTab)
#include "tst_printtab.moc"
