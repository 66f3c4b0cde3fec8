/*
 * Tests the stay allowance calculation on stay text. Stays written as
 * "country|rate|currency|hours[:minutes]" are turned into text by WriteStayText, and
 * CalculateStayText reads that text back and computes per-line counts, carried-over minutes and
 * per-currency totals. The counts and carries helpers render the result lines as short strings so
 * that a whole calculation fits in one data row. Further tests cover the tolerance of
 * ReadStayText, huge day numbers, the exact text WriteStayText produces and its round trip through
 * bytes, and the formatting of durations, hour and day words.
 */
#include "core/Settings.h"
#include "reference/MultiCountryCalculator.h"
#include "reference/StayText.h"

#include <QTest>

using namespace kalvor;

namespace {

// A stay text from "country|rate|currency|hours[:minutes]" descriptions, each
// a length of stay.
QString stayText(const QStringList &descriptions)
{
    // Each description needs four '|' fields. For example, "A|30|EUR|7:59" gives country A, rate
    // 30, currency EUR and 7*60+59 = 479 minutes, converted to days for Stay::ofLength.
    QVector<Stay> stays;
    for (const QString &d : descriptions) {
        const QStringList p = d.split(QLatin1Char('|'));
        const QStringList time = p[3].split(QLatin1Char(':'));
        const qint64 minutes = time[0].toLongLong() * 60 + (time.size() > 1 ? time[1].toLongLong() : 0);
        Stay stay = Stay::ofLength(StayRate{p[0], p[1].toDouble(), p[2]}, MinutesToDays(minutes));
        stays.append(stay);
    }
    return WriteStayText(stays);
}

QString counts(const StayCalculation &result)
{
    // Joins "country=count" per line, e.g. "A=1 B=0,5"; FormatGeneralNumber writes the decimal
    // comma, as the expected strings show.
    QStringList list;
    for (const CalculationLine &line : result.lines)
        list.append(line.country + QLatin1Char('=') + FormatGeneralNumber(line.count));
    return list.join(QLatin1Char(' '));
}

QString carries(const StayCalculation &result)
{
    // carriedIn and carriedOut are minutes, shown here as hours: 360 becomes "6". QString::number
    // is also used for the expected 479 / 60.0, so both sides format alike.
    QStringList list;
    for (const CalculationLine &line : result.lines)
        list.append(QString::number(line.carriedIn / 60.0) + QLatin1Char('>')
                    + QString::number(line.carriedOut / 60.0));
    return list.join(QLatin1Char(' '));
}

} // namespace

class TestMultiCountry : public QObject
{
    Q_OBJECT

private slots:
    void calculateStayText_data()
    {
        QTest::addColumn<QStringList>("stays");
        QTest::addColumn<bool>("correct");
        QTest::addColumn<double>("journeyCount");
        QTest::addColumn<double>("allowances");
        QTest::addColumn<QString>("lines");
        QTest::addColumn<QString>("carried"); // hours in > out per line
        QTest::addColumn<QStringList>("totals");

        // These rows imply the rules: under 8 h counts 0, 8 h up to under 12 h counts 0.5, 12 h to
        // 24 h counts 1, and longer stays add per started 8 h beyond whole days (32 h gives 1.5,
        // 36 h gives 2). A rest too short to count is carried into the next stay, and the last
        // line drops its rest.
        QTest::newRow("30 h alone: 1, the 6 h rest is dropped")
            << QStringList{"A|30|EUR|30"} << false << 0.0 << 1.0 << "A=1" << "0>0"
            << QStringList{"EUR||30"};
        // A's 30 h is 1 day plus 6 h. The 6 h go to B, whose 2 h become 8 h, so B counts 0.5.
        // Totals are 1×30 = 30 EUR and 0.5×20 = 10 USD, and the allowances are 1.5.
        QTest::newRow("30 h then 2 h: the 6 h rest makes 8 h")
            << QStringList{"A|30|EUR|30", "B|20|USD|2"} << false << 0.0 << 1.5 << "A=1 B=0,5"
            << "0>6 6>0" << QStringList{"EUR||30", "USD||10"};
        QTest::newRow("6 h then 7 h: carried into 13 h")
            << QStringList{"A|30|EUR|6", "B|40|EUR|7"} << false << 0.0 << 1.0 << "A=0 B=1"
            << "0>6 6>0" << QStringList{"EUR||40"};
        QTest::newRow("exactly 8 h is half")
            << QStringList{"A|30|EUR|8"} << false << 0.0 << 0.5 << "A=0,5" << "0>0"
            << QStringList{"EUR||15"};
        // 479 minutes is just under 8 h, so A counts 0 and carries all of it. B's one minute makes
        // 480, so B counts 0.5, giving 0.5×10 = 5 EUR.
        QTest::newRow("7:59 is nothing, carried on")
            << QStringList{"A|30|EUR|7:59", "B|10|EUR|0:01"} << false << 0.0 << 0.5
            << "A=0 B=0,5" << QString("0>%1 %1>0").arg(QString::number(479 / 60.0))
            << QStringList{"EUR||5"};
        QTest::newRow("exactly 12 h is one, 11:59 half")
            << QStringList{"A|30|EUR|12", "B|10|EUR|11:59"} << false << 0.0 << 1.5
            << "A=1 B=0,5" << "0>0 0>0" << QStringList{"EUR||35"};
        QTest::newRow("24 h exactly, 32 h, 36 h")
            << QStringList{"A|10|EUR|24", "B|10|EUR|32", "C|10|EUR|36"} << false << 0.0 << 4.5
            << "A=1 B=1,5 C=2" << "0>0 0>0 0>0" << QStringList{"EUR||45"};
        QTest::newRow("31:59 gives 1 and carries 7:59")
            << QStringList{"A|10|EUR|31:59", "B|10|EUR|0:01"} << false << 0.0 << 1.5
            << "A=1 B=0,5" << QString("0>%1 %1>0").arg(QString::number(479 / 60.0))
            << QStringList{"EUR||15"};
        QTest::newRow("24 h, 16 h, 9 h without correction")
            << QStringList{"A|10|EUR|24", "B|20|EUR|16", "C|30|USD|9"} << false << 2.0 << 2.5
            << "A=1 B=1 C=0,5" << "0>0 0>0 0>0" << QStringList{"EUR||30", "USD||15"};
        // With correction, the 2.5 counted is cut to journeyCount 2 by taking 0.5 from the least
        // line, C. C drops to 0, and the USD total becomes 0.
        QTest::newRow("24 h, 16 h, 9 h corrected to 2: the 9 h line goes to 0")
            << QStringList{"A|10|EUR|24", "B|20|EUR|16", "C|30|USD|9"} << true << 2.0 << 2.0
            << "A=1 B=1 C=0" << "0>0 0>0 0>0" << QStringList{"EUR||30", "USD||0"};
        // Uncorrected, A=1, B=0 (its 6 h carried) and C=1 (12 h) sum to 2. journeyCount 2.5 raises
        // the least line, B, by 0.5, giving 10+10+30 = 50 EUR.
        QTest::newRow("correction raises the count of the least line")
            << QStringList{"A|10|EUR|20", "B|20|EUR|6", "C|30|EUR|6"} << true << 2.5 << 2.5
            << "A=1 B=0,5 C=1" << "0>0 0>6 6>0" << QStringList{"EUR||50"};
        // The lines sum to 1.5 against journeyCount 0. The excess of 1.5 is larger than B's 0.5,
        // so nothing changes.
        QTest::newRow("correction stops when the excess exceeds the least count")
            << QStringList{"A|10|EUR|24", "B|20|EUR|9"} << true << 0.0 << 1.5 << "A=1 B=0,5"
            << "0>0 0>0" << QStringList{"EUR||20"};
        // A has rate 0 and is passed over. B's count of 1 is cut by the excess, 1.5 − 0.5 = 1, to
        // 0.
        QTest::newRow("correction skips lines without a rate")
            << QStringList{"A|0|EUR|9", "B|20|EUR|24"} << true << 0.5 << 0.5 << "A=0,5 B=0"
            << "0>0 0>0" << QStringList{"EUR||0"};
        // The second A 5 h joins the first A line, making 10 h and a count of 0.5, and B stays
        // between them.
        QTest::newRow("same country and rate separated: one line at the first position")
            << QStringList{"A|30|EUR|5", "B|20|EUR|10", "A|30|EUR|5"} << false << 0.0 << 1.0
            << "A=0,5 B=0,5" << "0>0 0>0" << QStringList{"EUR||25"};
        // A different rate keeps the lines apart. The first A's 5 h carry into the second, giving
        // 10 h = 0.5×31 = 15,5 EUR.
        QTest::newRow("same country, other rate: two lines")
            << QStringList{"A|30|EUR|5", "A|31|EUR|5"} << false << 0.0 << 0.5 << "A=0 A=0,5"
            << "0>5 5>0" << QStringList{"EUR||15,5"};
        QTest::newRow("currencies listed in order of first appearance")
            << QStringList{"A|10|USD|12", "B|10|EUR|12", "C|10|USD|12"} << false << 0.0 << 3.0
            << "A=1 B=1 C=1" << "0>0 0>0 0>0" << QStringList{"USD||20", "EUR||10"};
    }

    void calculateStayText()
    {
        QFETCH(QStringList, stays);
        QFETCH(bool, correct);
        QFETCH(double, journeyCount);
        QFETCH(double, allowances);
        QFETCH(QString, lines);
        QFETCH(QString, carried);
        QFETCH(QStringList, totals);

        StayCalculationOptions options;
        options.correct = correct;
        double askedDays = -1;
        // Records the days it is asked about and answers journeyCount. When correcting, the test
        // checks that the asked days equal the total duration.
        options.journeyAllowances = [&](double days) {
            askedDays = days;
            return journeyCount;
        };
        const StayCalculation result = CalculateStayText(stayText(stays), options);
        QCOMPARE(result.allowances, allowances);
        QCOMPARE(counts(result), lines);
        QCOMPARE(carries(result), carried);
        QCOMPARE(result.totalTexts, totals);
        if (correct)
            QCOMPARE(DaysToMinutes(askedDays), result.totalMinutes);
    }

    void settingDecidesTheCorrection_data()
    {
        QTest::addColumn<bool>("dnevCorrect");
        QTest::addColumn<double>("allowances");
        QTest::newRow("on") << true << 2.0;
        QTest::newRow("off") << false << 2.5;
    }

    void settingDecidesTheCorrection()
    {
        QFETCH(bool, dnevCorrect);
        QFETCH(double, allowances);
        Settings settings;
        // "DnevCorrect" set to 1 turns correction on for the Settings overload. The same 49 h of
        // stays then give 2.0 rather than 2.5.
        settings.set(QStringLiteral("DnevCorrect"), dnevCorrect ? 1 : 0);
        const QString text = stayText({"A|10|EUR|24", "B|20|EUR|16", "C|30|USD|9"});
        const StayCalculation result =
            CalculateStayText(text, settings, [](double) { return 2.0; });
        QCOMPARE(result.allowances, allowances);
        QCOMPARE(result.totalMinutes, qint64(49 * 60));
    }

    void groupingOff()
    {
        // Ungrouped, the 6 h line counts 0 and carries into the 7 h line, which reaches 13 h and
        // counts 1. Grouped, the two form one 13 h line that counts 1.
        const QVector<Stay> stays{Stay::ofLength({"A", 30, "EUR"}, 6.0 / 24),
                                  Stay::ofLength({"A", 30, "EUR"}, 7.0 / 24)};
        StayCalculationOptions options;
        options.grouping = false;
        const StayCalculation result = CalculateStays(stays, options);
        QCOMPARE(counts(result), QStringLiteral("A=0 A=1"));
        options.grouping = true;
        QCOMPARE(counts(CalculateStays(stays, options)), QStringLiteral("A=1"));
    }

    void readStayText_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("read"); // country/amount/currency/entry/exit/duration; ...

        // OD and DO are day numbers. The duration is expected to print as 1,16666666666667, not as
        // the stored 1,1666666667, so the read value is not a copy of the TRAJANJE text.
        const QString line = QStringLiteral(
            "<PDNSTAVKA><DRZAVA>Austrija</DRZAVA><DNEVNICA>30</DNEVNICA><VALUTA>EUR</VALUTA>"
            "<OD>39094,3333333333</OD><DO>39095,5</DO><TRAJANJE>1,1666666667</TRAJANJE>"
            "</PDNSTAVKA>");
        const QString expected = QStringLiteral("Austrija/30/EUR/39094,3333333333/39095,5/1,16666666666667");
        QTest::newRow("one line") << line + "\r\n" << expected;
        QTest::newRow("last block with nothing after it") << line + "\r\n" + line
                                                          << expected + ";" + expected;
        // Tags may come in any order and values are trimmed. "0.5" with a full stop and "30,00"
        // with a comma are both read, and missing OD and DO give 0.
        QTest::newRow("fields in any order, trimmed, full stop as separator")
            << QStringLiteral("<PDNSTAVKA> <TRAJANJE> 0.5 </TRAJANJE><VALUTA>USD</VALUTA>"
                              "<DRZAVA> Češka </DRZAVA><DNEVNICA>30,00</DNEVNICA></PDNSTAVKA>")
            << QStringLiteral("Češka/30/USD/0/0/0,5");
        // Tag names are case-sensitive, so the lowercase drzava is ignored. A non-numeric DNEVNICA
        // reads as 0.
        QTest::newRow("missing and wrong tags give empty fields")
            << QStringLiteral("<PDNSTAVKA><drzava>X</drzava><DNEVNICA>abc</DNEVNICA></PDNSTAVKA>")
            << QStringLiteral("/0//0/0/0");
        QTest::newRow("empty block skipped") << "<PDNSTAVKA> </PDNSTAVKA>\r\n" + line << expected;
        QTest::newRow("blank text") << QStringLiteral("  \r\n") << QString();
        // Out-of-range numbers are clamped to ±2958466 rather than overflowing.
        QTest::newRow("day numbers beyond any date count as the last one")
            << QStringLiteral("<PDNSTAVKA><DRZAVA>A</DRZAVA><OD>-1e300</OD><DO>1e300</DO>"
                              "<TRAJANJE>1e300</TRAJANJE></PDNSTAVKA>")
            << QStringLiteral("A/0//-2958466/2958466/2958466");
    }

    void readStayText()
    {
        QFETCH(QString, text);
        QFETCH(QString, read);
        QStringList list;
        for (const Stay &s : ReadStayText(text))
            list.append(QStringList{s.country, FormatGeneralNumber(s.amount), s.currency,
                                    FormatGeneralNumber(s.entry), FormatGeneralNumber(s.exit),
                                    FormatGeneralNumber(s.duration)}
                            .join(QLatin1Char('/')));
        QCOMPARE(list.join(QLatin1Char(';')), read);
    }

    void durationsBeyondAnyDate()
    {
        // A stored text may hold any number: a stay longer than any journey
        // counts as the longest one, never as a negative or a wrapped time.
        const QString stay = QStringLiteral("<PDNSTAVKA><DRZAVA>A</DRZAVA><DNEVNICA>1</DNEVNICA>"
                                            "<VALUTA>EUR</VALUTA><TRAJANJE>1e300</TRAJANJE></PDNSTAVKA>");
        // Two stays of 1e300 days each count as the largest length, not as a negative or wrapped
        // time: totalMinutes and allowances are twice the kDayNumberLimit values. A NaN duration
        // converts to 0 minutes.
        const StayCalculation result = CalculateStayText(stay + stay, StayCalculationOptions{});
        QCOMPARE(result.totalMinutes, 2 * qint64(kDayNumberLimit) * 24 * 60);
        QCOMPARE(result.allowances, 2 * kDayNumberLimit);
        QCOMPARE(DaysToMinutes(qQNaN()), qint64(0));
        QVERIFY(FormatDuration(-1e300, true, false).startsWith(QStringLiteral("-2958466 dana ")));
    }

    void writeStayText()
    {
        // 08:00 on 12 January to 12:00 on 13 January is 28 h and is written with its OD and DO day
        // numbers. A stay built only from a length writes OD 0 and DO equal to its length, 1,25.
        const Stay byTimes = Stay::fromEntryExit({"Austrija", 30, "EUR"},
                                                 QDateTime(QDate(2007, 1, 12), QTime(8, 0)),
                                                 QDateTime(QDate(2007, 1, 13), QTime(12, 0)));
        const Stay byLength = Stay::ofLength({"Njemačka", 42.5, "EUR"}, 1.25);
        const QString text = WriteStayText({byTimes, byLength});
        QCOMPARE(text,
                 QStringLiteral(
                     "<PDNSTAVKA><DRZAVA>Austrija</DRZAVA><DNEVNICA>30</DNEVNICA><VALUTA>EUR</VALUTA>"
                     "<OD>39094,3333333333</OD><DO>39095,5</DO><TRAJANJE>1,16666666666667</TRAJANJE>"
                     "</PDNSTAVKA>\r\n"
                     "<PDNSTAVKA><DRZAVA>Njemačka</DRZAVA><DNEVNICA>42,5</DNEVNICA><VALUTA>EUR</VALUTA>"
                     "<OD>0</OD><DO>1,25</DO><TRAJANJE>1,25</TRAJANJE></PDNSTAVKA>\r\n"));
        // The round trip through bytes must keep the non-ASCII country name, the 28 h and the
        // entry time.
        const QVector<Stay> back = ReadStayText(StayTextFromBytes(StayTextToBytes(text)));
        QCOMPARE(back.size(), 2);
        QCOMPARE(back[1].country, QStringLiteral("Njemačka"));
        QCOMPARE(DaysToMinutes(back[0].duration), qint64(28 * 60));
        QCOMPARE(FromDayNumber(back[0].entry), QDateTime(QDate(2007, 1, 12), QTime(8, 0)));
        // An empty list writes empty text, and empty text calculates to no allowances and no
        // totals.
        QCOMPARE(WriteStayText({}), QString());
        const StayCalculation blank = CalculateStayText(QString(), StayCalculationOptions{});
        QCOMPARE(blank.allowances, 0.0);
        QVERIFY(blank.totalTexts.isEmpty());
    }

    void formatDuration_data()
    {
        QTest::addColumn<qint64>("minutes");
        QTest::addColumn<bool>("withDays");
        QTest::addColumn<bool>("hoursOnly");
        QTest::addColumn<QString>("text");
        // 2×1440 + 5×60 + 30 = 3210 minutes, i.e. 53 h 30 min, shown as days plus a clock, as
        // hours only, or as both.
        const qint64 m = 2 * 1440 + 5 * 60 + 30;
        QTest::newRow("with days") << m << true << false << "2 dana 05:30 (53 sata i 30 min.)";
        QTest::newRow("hours only") << m << false << true << "53 sata i 30 min.";
        QTest::newRow("days only") << m << false << false << "2 dana 05:30";
        QTest::newRow("5:59 from whole minutes") << qint64(359) << false << true << "5 sati i 59 min.";
        QTest::newRow("one day, one hour") << qint64(1500) << true << false << "1 dan 01:00 (25 sati)";
        QTest::newRow("minutes only") << qint64(45) << true << false << "00:45 (45 min.)";
        // −21 h takes "sat" because 21 ends in 1 and is not 11.
        QTest::newRow("negative") << -qint64(21 * 60) << false << true << "-21 sat";
        // Zero gives an empty text in hours-only form but "0 sati" with days.
        QTest::newRow("zero hours only") << qint64(0) << false << true << "";
        QTest::newRow("zero with days") << qint64(0) << true << false << "0 sati";
    }

    void formatDuration()
    {
        QFETCH(qint64, minutes);
        QFETCH(bool, withDays);
        QFETCH(bool, hoursOnly);
        QFETCH(QString, text);
        QCOMPARE(FormatDurationMinutes(minutes, withDays, hoursOnly), text);
        // The minute and day entry points must produce the same text.
        QCOMPARE(FormatDuration(MinutesToDays(minutes), withDays, hoursOnly), text);
    }

    void hourWord_data()
    {
        QTest::addColumn<int>("n");
        QTest::addColumn<QString>("word");
        // Numbers ending in 1, except those ending in 11, take "sat". The rows for 2, 22 and 112
        // take "sata". 11, 12 and 111 take "sati", as do 5 and 0.
        const QList<QPair<int, QString>> table{{1, "sat"},   {2, "sata"},   {5, "sati"},
                                               {11, "sati"}, {12, "sati"},  {21, "sat"},
                                               {22, "sata"}, {111, "sati"}, {112, "sata"},
                                               {0, "sati"}};
        for (const auto &[n, word] : table)
            QTest::newRow(qPrintable(QString::number(n))) << n << word;
    }

    void hourWord()
    {
        QFETCH(int, n);
        QFETCH(QString, word);
        QCOMPARE(HourWord(n), word);
        // DayWord follows the same rule for the last digit 1: 21 gives "dan", while 11 and 111
        // give "dana".
        QCOMPARE(DayWord(n), (n % 10 == 1 && n % 100 != 11) ? QStringLiteral("dan")
                                                             : QStringLiteral("dana"));
    }

    void hoursClock()
    {
        // Fractional hours become minutes: 53.5 gives 53:30. The hours are padded to two digits,
        // so 5 h 59 min gives 05:59.
        QCOMPARE(FormatHoursClock(53.5), QStringLiteral("53:30"));
        QCOMPARE(FormatHoursClock(5 + 59 / 60.0), QStringLiteral("05:59"));
    }
};

QTEST_GUILESS_MAIN(TestMultiCountry)
#include "tst_multicountry.moc"
