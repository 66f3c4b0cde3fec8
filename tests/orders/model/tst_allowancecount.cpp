// Daily allowances: the count of a trip under the rule and the favourable
// variant, and the typed time texts of departure and return.

#include "core/Settings.h"
#include "orders/model/AllowanceCount.h"

#include <QtTest>

using namespace kalvor;

namespace {

// Reads the test's day.month.year hour:minute texts; an empty text gives an invalid QDateTime,
// which the "no return" rows pass as the return moment.
QDateTime at(const QString &text)
{
    return QDateTime::fromString(text, QStringLiteral("dd.MM.yyyy HH:mm"));
}

} // namespace

class TestAllowanceCount : public QObject
{
    Q_OBJECT

private slots:
    // Each row gives both moments, the two rule switches passed to the rules, and the expected
    // count, total hours and whole days.
    void byRule_data()
    {
        QTest::addColumn<QString>("departure");
        QTest::addColumn<QString>("ret");
        QTest::addColumn<bool>("twelveWhole");
        QTest::addColumn<bool>("eightHalf");
        QTest::addColumn<double>("count");
        QTest::addColumn<double>("hours");
        QTest::addColumn<double>("days");

        QTest::newRow("same day 9.5 h") << "01.03.2026 08:00" << "01.03.2026 17:30" << true << true << 0.5 << 9.5 << 0.0;
        // 08:00 to 21:00 next day is 37 h: one whole day plus 13 h, which is over 12 h and so
        // counts whole, giving 2.0.
        QTest::newRow("one day and 13 h") << "01.03.2026 08:00" << "02.03.2026 21:00" << true << true << 2.0 << 37.0 << 1.0;
        // 20:00 to 06:00 two days on is 34 h: one day plus 10 h, which lies between 8 and 12 h and
        // adds a half, giving 1.5.
        QTest::newRow("over midnight, one day and 10 h") << "01.03.2026 20:00" << "03.03.2026 06:00" << true << true << 1.5 << 34.0 << 1.0;
        QTest::newRow("exactly 12 h counts whole") << "01.03.2026 08:00" << "01.03.2026 20:00" << true << true << 1.0 << 12.0 << 0.0;
        QTest::newRow("exactly 12 h counts half") << "01.03.2026 08:00" << "01.03.2026 20:00" << false << true << 0.5 << 12.0 << 0.0;
        QTest::newRow("exactly 8 h counts half") << "01.03.2026 08:00" << "01.03.2026 16:00" << true << true << 0.5 << 8.0 << 0.0;
        QTest::newRow("exactly 8 h counts nothing") << "01.03.2026 08:00" << "01.03.2026 16:00" << true << false << 0.0 << 8.0 << 0.0;
        QTest::newRow("just under 8 h") << "01.03.2026 08:00" << "01.03.2026 15:59" << true << true << 0.0 << 7.0 + 59.0 / 60 << 0.0;
        // On one date the rows expect the nine hours between the times whichever is typed first; a
        // return on an earlier date (below) gives zero instead.
        QTest::newRow("same day times swapped") << "01.03.2026 17:00" << "01.03.2026 08:00" << true << true << 0.5 << 9.0 << 0.0;
        QTest::newRow("exactly one day") << "01.03.2026 10:00" << "02.03.2026 10:00" << true << true << 1.0 << 24.0 << 1.0;
        QTest::newRow("next day 14 h over midnight") << "01.03.2026 20:00" << "02.03.2026 10:00" << true << true << 1.0 << 14.0 << 0.0;
        QTest::newRow("two days and 4 h") << "01.03.2026 10:00" << "03.03.2026 14:00" << true << true << 2.0 << 52.0 << 2.0;
        QTest::newRow("same moment") << "01.03.2026 10:00" << "01.03.2026 10:00" << true << true << 0.0 << 0.0 << 0.0;
        QTest::newRow("return a day before departure") << "05.03.2026 10:00" << "04.03.2026 20:00" << true << true << 0.0 << 0.0 << 0.0;
        QTest::newRow("return days before departure") << "05.03.2026 10:00" << "01.03.2026 09:00" << true << true << 0.0 << 0.0 << 0.0;
        // The invalid return from at() is expected to give zero count, hours and days.
        QTest::newRow("no return") << "01.03.2026 08:00" << "" << true << true << 0.0 << 0.0 << 0.0;
    }

    void byRule()
    {
        QFETCH(QString, departure);
        QFETCH(QString, ret);
        QFETCH(bool, twelveWhole);
        QFETCH(bool, eightHalf);
        QFETCH(double, count);
        QFETCH(double, hours);
        QFETCH(double, days);

        // The same rules object feeds every row, so only the two switches from the row vary
        // between cases.
        const AllowanceRules rules(true, false, twelveWhole, eightHalf);
        const AllowanceCount result = CountAllowances(at(departure), at(ret), rules);
        QCOMPARE(result.count, count);
        // Hours are compared within a tolerance because rows such as 7 + 59/60 are not exact in
        // binary; count and days are compared exactly.
        QVERIFY2(qAbs(result.hours - hours) < 1e-9, qPrintable(QString::number(result.hours)));
        QCOMPARE(result.days, days);
    }

    void favourable_data()
    {
        QTest::addColumn<QString>("departure");
        QTest::addColumn<QString>("ret");
        QTest::addColumn<double>("count");
        QTest::addColumn<double>("hours");

        // Favourable variant, 10:00 to 14:00 two days on: the rows expect 3 here where the rule
        // gives 2 for the same 52 h.
        QTest::newRow("middle period and two long ends") << "01.03.2026 10:00" << "03.03.2026 14:00" << 3.0 << 52.0;
        // 20:00 to 10:00 next day: the rule counts these 14 h as whole, while the favourable
        // variant is expected to give only a half.
        QTest::newRow("short departure day, 10 h return day") << "01.03.2026 20:00" << "02.03.2026 10:00" << 0.5 << 14.0;
        // Two 12 h stretches on either side of midnight; the row name says the departure day's 12
        // h counts half, and the total is 1.5.
        QTest::newRow("departure at 12:00 counts half") << "01.03.2026 12:00" << "02.03.2026 12:00" << 1.5 << 24.0;
        QTest::newRow("same day 12 h") << "01.03.2026 08:00" << "01.03.2026 20:00" << 1.0 << 12.0;
        QTest::newRow("same day 8 h") << "01.03.2026 08:00" << "01.03.2026 16:00" << 0.5 << 8.0;
        QTest::newRow("same day under 8 h") << "01.03.2026 08:00" << "01.03.2026 15:30" << 0.0 << 7.5;
        QTest::newRow("three whole days from midnight") << "01.03.2026 00:00" << "04.03.2026 00:00" << 3.0 << 72.0;
        QTest::newRow("return before departure") << "05.03.2026 10:00" << "03.03.2026 14:00" << 0.0 << 0.0;
        QTest::newRow("no return") << "01.03.2026 08:00" << "" << 0.0 << 0.0;
    }

    void favourable()
    {
        QFETCH(QString, departure);
        QFETCH(QString, ret);
        QFETCH(double, count);
        QFETCH(double, hours);

        // usesFavourable() is checked so that a change to how the flags combine fails here rather
        // than only through different counts.
        const AllowanceRules rules(false, true, true, true);
        QVERIFY(rules.usesFavourable());
        const AllowanceCount result = CountAllowances(at(departure), at(ret), rules);
        QCOMPARE(result.count, count);
        QVERIFY2(qAbs(result.hours - hours) < 1e-9, qPrintable(QString::number(result.hours)));
        // Unlike the rule rows, days here are expected to equal hours / 24 with the fraction kept,
        // for example 52 / 24 for the first row.
        QVERIFY(qAbs(result.days - hours / 24) < 1e-9);
    }

    // All four rows use the same trip, so only which variant the settings select changes the
    // count.
    void variantChoice_data()
    {
        QTest::addColumn<bool>("byRule");
        QTest::addColumn<bool>("favourable");
        QTest::addColumn<double>("count");

        // 01.03. 10:00 to 03.03. 14:00: 2 by the rule, 3 favourable.
        QTest::newRow("rule only") << true << false << 2.0;
        QTest::newRow("favourable only") << false << true << 3.0;
        // With both settings on, or both off, the rows expect the rule's count of 2, not the
        // favourable 3.
        QTest::newRow("both on") << true << true << 2.0;
        QTest::newRow("both off") << false << false << 2.0;
    }

    void variantChoice()
    {
        QFETCH(bool, byRule);
        QFETCH(bool, favourable);
        QFETCH(double, count);

        // A fresh Settings object holds only the two keys set below; every other rule is left at
        // its default.
        Settings settings;
        settings.set(QStringLiteral("DnevniceKALVOR"), byRule ? 1 : 0);
        settings.set(QStringLiteral("DnevniceOld"), favourable ? 1 : 0);
        const AllowanceRules rules = AllowanceRules::fromSettings(settings);
        QCOMPARE(CountAllowances(at("01.03.2026 10:00"), at("03.03.2026 14:00"), rules).count, count);
    }

    // Defaults from an empty Settings first, then each of three keys turned over and read back.
    void rulesFromSettings()
    {
        Settings settings;
        AllowanceRules rules = AllowanceRules::fromSettings(settings);
        QVERIFY(rules.byRule);
        QVERIFY(!rules.favourable);
        QVERIFY(rules.twelveHoursWhole);
        QVERIFY(rules.eightHoursHalf);
        QVERIFY(!rules.remainderZero);

        settings.set(QStringLiteral("12Dnevnica"), 0);
        settings.set(QStringLiteral("8Dnevnica"), 0);
        settings.set(QStringLiteral("Preostalo0"), 1);
        rules = AllowanceRules::fromSettings(settings);
        QVERIFY(!rules.twelveHoursWhole);
        QVERIFY(!rules.eightHoursHalf);
        QVERIFY(rules.remainderZero);
        // 08:00 to 20:00 is 12 h; with the whole-day-at-12-hours setting off the row expects a
        // half, even though the 8 h half setting is also off.
        QCOMPARE(CountAllowances(at("01.03.2026 08:00"), at("01.03.2026 20:00"), rules).count, 0.5);
    }

    // Each row pairs a typed text with the time the reading is expected to make of it.
    void parseTimeText_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QTime>("time");

        QTest::newRow("whole hours") << "8" << QTime(8, 0);
        // A decimal comma reads hours with a fraction: 7,5 is 7 h 30 min.
        QTest::newRow("decimal comma") << "7,5" << QTime(7, 30);
        QTest::newRow("decimal comma rounds into the hour") << "7,999" << QTime(8, 0);
        // A full stop is not a decimal mark: the digits 7 and 5 are read as 7:05.
        QTest::newRow("full stop goes by the digits") << "7.5" << QTime(7, 5);
        QTest::newRow("minutes") << "45" << QTime(0, 45);
        QTest::newRow("24 is minutes") << "24" << QTime(0, 24);
        // One or two digits up to 59 read as minutes; 75 is above that and reads as hour 7, minute
        // 05.
        QTest::newRow("two digits above 59") << "75" << QTime(7, 5);
        QTest::newRow("four digits") << "0730" << QTime(7, 30);
        QTest::newRow("with a colon") << "7:30" << QTime(7, 30);
        // Hours and minutes out of range are brought into the day: 2599 is expected to read as
        // 23:00.
        QTest::newRow("hours and minutes too high") << "2599" << QTime(23, 0);
        QTest::newRow("five digits") << "12345" << QTime(23, 45);
        QTest::newRow("written time") << "14:05" << QTime(14, 5);
        QTest::newRow("surrounding spaces") << " 9 " << QTime(9, 0);
        // Empty, blank and digitless texts all read as midnight.
        QTest::newRow("empty") << "" << QTime(0, 0);
        QTest::newRow("spaces only") << "   " << QTime(0, 0);
        QTest::newRow("no digits") << "abc" << QTime(0, 0);
        // Hostile and malformed texts: always a time of the day, never an error.
        QTest::newRow("a minus sign is no sign") << "-5" << QTime(0, 5);
        QTest::newRow("exponent") << "1e1" << QTime(10, 0);
        // The exponent is not evaluated: the digits 1308 read as 13:08, and 1e-400 likewise reads
        // as 14:00.
        QTest::newRow("exponent past the day goes by the digits") << "1e308" << QTime(13, 8);
        QTest::newRow("exponent below the smallest number goes by the digits") << "1e-400" << QTime(14, 0);
        QTest::newRow("a fraction just below midnight") << "23,9999999999" << QTime(23, 59);
        QTest::newRow("twenty-two digits") << "9999999999999999999999" << QTime(23, 0);
        QTest::newRow("two decimal commas") << "7,5,5" << QTime(7, 55);
        QTest::newRow("not a number") << "NaN" << QTime(0, 0);
        QTest::newRow("infinity") << "inf" << QTime(0, 0);
        QTest::newRow("Arabic-Indic digits are no digits") << QString::fromUtf8("\xd9\xa7:\xd9\xa3\xd9\xa0")
                                                           << QTime(0, 0);
        QTest::newRow("full-width digits are no digits") << QString::fromUtf8("\xef\xbc\x97\xef\xbc\x95")
                                                         << QTime(0, 0);
        QTest::newRow("a statement") << "'; DROP TABLE NALOZI; --" << QTime(0, 0);
        // A text of 1 << 20 sevens is expected to read as 23:00, like the twenty-two nines.
        QTest::newRow("a megabyte of digits") << QString(1 << 20, u'7') << QTime(23, 0);
    }

    void parseTimeText()
    {
        QFETCH(QString, text);
        QFETCH(QTime, time);
        // ParseTimeText is expected to return a valid time for every row, never an error.
        QCOMPARE(ParseTimeText(text), time);
    }

    // The editor refuses a typed time that the reading would bring into
    // range; what reads as written is a time that exists.
    void timeTextExists_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("exists");
        QTest::newRow("written time") << "14:05" << true;
        QTest::newRow("last minute") << "23:59" << true;
        QTest::newRow("hours as a number") << "7,5" << true;
        QTest::newRow("24 is minutes") << "24" << true;
        // 75 still exists because reading it as 7:05 needs no bringing into range.
        QTest::newRow("two digits above 59") << "75" << true;
        QTest::newRow("empty") << "" << true;
        QTest::newRow("hour 25") << "25:00" << false;
        QTest::newRow("hour 24") << "24:00" << false;
        QTest::newRow("minute 75") << "7:75" << false;
        // 2599 reads as 23:00 above, yet does not exist here: the reading clamped it.
        QTest::newRow("four digits too high") << "2599" << false;
        QTest::newRow("five digits") << "12345" << false;
    }

    void timeTextExists()
    {
        QFETCH(QString, text);
        QFETCH(bool, exists);
        QCOMPARE(TimeTextExists(text), exists);
    }
};

// The counting and parsing need no widgets, so the test runs without a GUI application.
QTEST_GUILESS_MAIN(TestAllowanceCount)
#include "tst_allowancecount.moc"
