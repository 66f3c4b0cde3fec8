// The balance per day behind the cash register's chart: every day's figure
// is the balance view's (BalanceAtEndOfDay) for that day, across a year with
// an opening balance of its own; and the chart's printed page.

#include "cash/BalanceChartPage.h"
#include "cash/BalanceSeries.h"
#include "cash/CashLedger.h"
#include "print/PageOutput.h"
#include "print/PrintDocument.h"
#include "support/TestDatabase.h"

#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>

using namespace kalvor;

// The first test works on a database of its own; the second draws onto a page that records its
// primitives and then saves it as a PDF.
class TestBalanceSeries : public QObject
{
    Q_OBJECT

private slots:
    void everyDayIsTheBalanceViewsFigure()
    {
        db::Database database;
        test::TestDatabase fixture(database);
        for (const char *sql : {
                 "INSERT INTO BLPOCSTANJE (IDSTANJE,GODINA,VALUTA,IZNOS) VALUES (1,2008,'EUR',100)",
                 "INSERT INTO BLPOCSTANJE (IDSTANJE,GODINA,VALUTA,IZNOS) VALUES (2,2009,'EUR',40)",
                 "INSERT INTO BLPROMET (DATUM,TIP,VALUTA,IZNOS,IDNALOG) VALUES ('2008-12-28',4,'EUR',20,-1)",
                 "INSERT INTO BLPROMET (DATUM,TIP,VALUTA,IZNOS,IDNALOG) VALUES ('2008-12-30',1,'EUR',7.5,-1)",
                 "INSERT INTO BLPROMET (DATUM,TIP,VALUTA,IZNOS,IDNALOG) VALUES ('2008-12-30',0,'EUR',2.25,3)",
                 "INSERT INTO BLPROMET (DATUM,TIP,VALUTA,IZNOS,IDNALOG) VALUES ('2009-01-02',5,'EUR',15,-1)",
                 "INSERT INTO BLPROMET (DATUM,TIP,VALUTA,IZNOS,IDNALOG) VALUES ('2009-01-02',4,'USD',99,-1)",
                 "INSERT INTO BLPROMET (DATUM,TIP,VALUTA,IZNOS,IDNALOG) VALUES ('2009-01-04',2,'EUR',1,-1)",
             })
            VERIFY_DB(fixture.exec(QString::fromUtf8(sql)));
        db::Transaction write(database);
        QVector<DayBalance> days;
        // Ten days, 27.12.2008 to 05.01.2009 inclusive: five in each year.
        VERIFY_DB(days = BalancePerDay(write, QStringLiteral("EUR"), QDate(2008, 12, 27), QDate(2009, 1, 5)));
        QCOMPARE(days.size(), 10);
        // Each day's figure must equal BalanceAtEndOfDay. Both sides get 1 added because
        // qFuzzyCompare cannot compare against zero.
        for (const DayBalance &d : days) {
            double expected = 0;
            VERIFY_DB(expected = BalanceAtEndOfDay(write, QStringLiteral("EUR"), d.day));
            QVERIFY2(qFuzzyCompare(1 + d.balance, 1 + expected), qPrintable(d.day.toString(Qt::ISODate)));
        }
        // 100 opening + 20 (type 4) − 7,50 (type 1) + 2,25 (type 0, from order 3) = 114,75. The
        // USD row never counts.
        QCOMPARE(days.at(4).balance, 114.75); // 31.12.2008
        // The 2008 end balance of 114,75 is not carried: the 2009 opening row of 40 takes its
        // place.
        QCOMPARE(days.at(5).balance, 40.0);   // 01.01.2009: that year's opening balance
        // No transaction is left active after the reads.
        QVERIFY(!write.isActive());
        // A range whose end precedes its start gives no days.
        VERIFY_DB(QVERIFY(BalancePerDay(write, QStringLiteral("EUR"), QDate(2009, 1, 5), QDate(2009, 1, 4)).isEmpty()));
    }

    void printedPage()
    {
        // Three days with 10, −5 and 20, so the chart has to reach below zero.
        const QVector<DayBalance> days{{QDate(2009, 1, 1), 10}, {QDate(2009, 1, 2), -5}, {QDate(2009, 1, 3), 20}};
        PrintDocument doc;
        QVERIFY(doc.beginDoc(Orientation::Landscape));
        DrawBalanceChart(doc.canvas(), wholeSheet(Orientation::Landscape), QStringLiteral("EUR"), days);
        doc.endDoc();
        QCOMPARE(doc.pageCount(), 1);
        const RecordedPage &page = doc.page(0);
        const QStringList texts = page.texts();
        // The texts must include the lowest and highest balance, zero, and the first and last day.
        for (const char *text : {"Stanje blagajne po danima", "Valuta: EUR, od 01.01.2009. do 03.01.2009.", "-5,00",
                                 "0,00", "20,00", "01.01.2009.", "03.01.2009."})
            QVERIFY2(texts.contains(QString::fromUtf8(text)), text);
        // The balance line: one segment between each two days, from the
        // first day at the frame's left edge to the last at its right.
        QVector<const PagePrimitive *> blue;
        // The balance line is picked out by its pure blue pen; the other lines are not blue.
        for (const PagePrimitive *p : page.ofKind(PagePrimitive::Kind::Line))
            if (p->pen.colour == QColor(0, 0, 255))
                blue << p;
        QCOMPARE(blue.size(), 2);
        QVERIFY(blue.at(0)->to.y() > blue.at(0)->at.y()); // 10 down to -5: y grows
        QVERIFY(blue.at(1)->to.y() < blue.at(1)->at.y());         // -5 up to 20

        // Saved as PDF through the page model, as the preview saves it.
        QTemporaryDir dir;
        const QString pdf = dir.filePath(QStringLiteral("stanje.pdf"));
        QString error;
        QVERIFY2(savePdf(doc.pages(), Orientation::Landscape, QStringLiteral("Stanje blagajne EUR"), pdf, &error),
                 qPrintable(error));
        // pdftotext with -layout writes the PDF's text to standard output (the last argument, -),
        // so the test needs that tool on the path. It is given 20 seconds.
        QProcess text;
        text.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), pdf, QStringLiteral("-")});
        QVERIFY(text.waitForFinished(20000));
        const QString printed = QString::fromUtf8(text.readAllStandardOutput());
        QVERIFY2(printed.contains(QStringLiteral("Stanje blagajne po danima")), qPrintable(printed));
        QVERIFY(printed.contains(QStringLiteral("Valuta: EUR, od 01.01.2009. do 03.01.2009.")));
    }
};

QTEST_MAIN(TestBalanceSeries)
#include "tst_balanceseries.moc"
