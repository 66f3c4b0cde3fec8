/*
 * Checks formatShortDate and formatTime against what QDate::toString and QTime::toString give with
 * kShortDateFormat and kTimeFormat. It walks whole runs of dates and every second of one day, and
 * checks that an invalid date or time gives empty text.
 */
#include "core/Formats.h"

#include <QTest>

using namespace kalvor;

// The short date and the time as the lists show them, written digit by
// digit: the same text as Qt's patterns "dd.MM.yyyy." and "HH:mm:ss" give.
class TestFormats : public QObject
{
    Q_OBJECT

private slots:
    void shortDateAsPattern_data();
    void shortDateAsPattern();
    void timeAsPattern();
};

void TestFormats::shortDateAsPattern_data()
{
    QTest::addColumn<QDate>("from");
    QTest::addColumn<int>("days");

    // 73050 days from 1 January 1900 run past the end of 2099, so every month length and leap-year
    // case of two centuries is met.
    QTest::newRow("every day of two centuries") << QDate(1900, 1, 1) << 73050;
    QTest::newRow("the first years") << QDate(1, 1, 1) << 800;
    QTest::newRow("three-digit years") << QDate(998, 12, 1) << 800;
    QTest::newRow("the last years and beyond") << QDate(9998, 1, 1) << 1000;
    // Starts at year -2: Qt has no year 0, so the run steps from year -1 straight to year 1.
    QTest::newRow("before the first year") << QDate(-2, 1, 1) << 800;
}

void TestFormats::shortDateAsPattern()
{
    QFETCH(QDate, from);
    QFETCH(int, days);
    for (int i = 0; i < days; ++i) {
        const QDate day = from.addDays(i);
        QCOMPARE(formatShortDate(day), day.toString(kShortDateFormat));
    }
    QVERIFY(formatShortDate(QDate()).isEmpty());
}

void TestFormats::timeAsPattern()
{
    for (int second = 0; second < 24 * 3600; ++second) {
        // Adds second % 1000 milliseconds, which is under one second, so the seconds never carry.
        // For example, second 1500 gives 00:25:00.500, and the text must still leave the
        // milliseconds out.
        const QTime time = QTime(0, 0).addSecs(second).addMSecs(second % 1000);
        QCOMPARE(formatTime(time), time.toString(kTimeFormat));
    }
    QVERIFY(formatTime(QTime()).isEmpty());
}

QTEST_GUILESS_MAIN(TestFormats)
#include "tst_formats.moc"
