// A travel order's stay text evaluated as the order, the detail pane, the
// printouts and the command line evaluate it: grouping on, the correction of
// `DnevCorrect` to the journey's own count, and with `PrvoInozemne` and a home
// country the foreign allowances first and the home ones last.

#include "core/Settings.h"
#include "orders/model/OrderStayText.h"
#include "reference/StayText.h"

#include <QtTest>

using namespace kalvor;

namespace {

// The rates of the journeys below.
double rateOf(const QString &country)
{
    if (country == u"Hrvatska")
        return 30;
    if (country == u"Slovenija")
        return 80;
    return 90;
}

// A stay text from "country hours[:minutes]" descriptions, each a length of stay.
QString stayText(const QStringList &descriptions)
{
    QVector<Stay> stays;
    for (const QString &d : descriptions) {
        const qsizetype blank = d.lastIndexOf(QLatin1Char(' '));
        const QString country = d.left(blank);
        const QStringList time = d.mid(blank + 1).split(QLatin1Char(':'));
        const qint64 minutes = time[0].toLongLong() * 60 + (time.size() > 1 ? time[1].toLongLong() : 0);
        stays.append(Stay::ofLength(StayRate{country, rateOf(country), QStringLiteral("EUR")}, MinutesToDays(minutes)));
    }
    return WriteStayText(stays);
}

QString counts(const StayCalculation &result)
{
    QStringList list;
    for (const CalculationLine &line : result.lines)
        list.append(line.country + QLatin1Char('=') + FormatGeneralNumber(line.count));
    return list.join(QLatin1Char(' '));
}

} // namespace

class TestOrderStayText : public QObject
{
    Q_OBJECT

private slots:
    void foreignAllowancesFirst_data()
    {
        QTest::addColumn<QStringList>("stays");
        QTest::addColumn<QString>("home");       // `DomacaDrzava`
        QTest::addColumn<bool>("foreignFirst");  // `PrvoInozemne`
        QTest::addColumn<QString>("lines");      // "country=count" per line, in line order
        QTest::addColumn<double>("allowances");

        // Each journey with the home country named, once with the option
        // off (lines in order of first appearance, short stays carried into
        // whatever line follows, the correction from the least counted line)
        // and once on (the published count).
        auto journey = [](const char *name, const QStringList &stays, const QString &off, double offCount,
                          const QString &on, double onCount) {
            QTest::addRow("%s, option off", name) << stays << QStringLiteral("Hrvatska") << false << off << offCount;
            QTest::addRow("%s, option on", name) << stays << QStringLiteral("Hrvatska") << true << on << onCount;
        };

        // 37 h: 1 abroad and 1 at home.
        journey("37 h, Croatia first", {"Hrvatska 3", "Austrija 31", "Hrvatska 3"},
                "Hrvatska=0 Austrija=2", 2, "Austrija=1 Hrvatska=1", 2);
        journey("37 h, Austria first", {"Austrija 31", "Hrvatska 3", "Hrvatska 3"},
                "Austrija=1 Hrvatska=1", 2, "Austrija=1 Hrvatska=1", 2);
        // 13 h: nothing abroad, 1 at home; the 7 h abroad are carried home.
        journey("13 h, Croatia first", {"Hrvatska 6", "Austrija 7"},
                "Hrvatska=0 Austrija=1", 1, "Austrija=0 Hrvatska=1", 1);
        journey("13 h, Austria first", {"Austrija 7", "Hrvatska 6"},
                "Austrija=0 Hrvatska=1", 1, "Austrija=0 Hrvatska=1", 1);
        // 79 h: 2,5 abroad, 1/2 at home; the correction to the journey's 3
        // takes from the home line.
        journey("79 h, as travelled",
                {"Hrvatska 10", "Slovenija 4:30", "Austrija 50", "Slovenija 4:30", "Hrvatska 10"},
                "Hrvatska=1 Slovenija=0 Austrija=2", 3, "Slovenija=0,5 Austrija=2 Hrvatska=0,5", 3);
        journey("79 h, Austria first", {"Austrija 50", "Slovenija 9", "Hrvatska 20"},
                "Austrija=2 Slovenija=0 Hrvatska=1", 3, "Austrija=2 Slovenija=0,5 Hrvatska=0,5", 3);
        // Three half days abroad and ten minutes at home, 24 h 10 min in
        // all: the home line has nothing to give, so the correction goes on
        // to the foreign lines. With the option off the empty home line
        // stops it at 1,5.
        journey("three half days abroad", {"Slovenija 8", "Austrija 8", "Njemačka 8", "Hrvatska 0:10"},
                "Slovenija=0,5 Austrija=0,5 Njemačka=0,5 Hrvatska=0", 1.5,
                "Slovenija=0 Austrija=0,5 Njemačka=0,5 Hrvatska=0", 1);

        // One country: the same count either way, at home or abroad.
        journey("76 h abroad", {"Austrija 76"}, "Austrija=3", 3, "Austrija=3", 3);
        journey("81 h abroad", {"Austrija 81"}, "Austrija=3,5", 3.5, "Austrija=3,5", 3.5);
        journey("90 h abroad", {"Austrija 90"}, "Austrija=4", 4, "Austrija=4", 4);
        journey("24 + 13 h abroad", {"Austrija 37"}, "Austrija=2", 2, "Austrija=2", 2);
        journey("24 + 10 h abroad", {"Austrija 34"}, "Austrija=1,5", 1.5, "Austrija=1,5", 1.5);
        journey("13 h abroad", {"Austrija 13"}, "Austrija=1", 1, "Austrija=1", 1);
        journey("10 h at home", {"Hrvatska 10"}, "Hrvatska=0,5", 0.5, "Hrvatska=0,5", 0.5);

        // The option needs a home country: without one nothing changes.
        QTest::newRow("option on without a home country")
            << QStringList{"Hrvatska 3", "Austrija 31", "Hrvatska 3"} << QString() << true
            << "Hrvatska=0 Austrija=2" << 2.0;
        // The home country as typed in the settings, blanks and letter case aside.
        QTest::newRow("home country typed loosely")
            << QStringList{"Hrvatska 6", "Austrija 7"} << QStringLiteral(" hrvatska ") << true
            << "Austrija=0 Hrvatska=1" << 1.0;
    }

    void foreignAllowancesFirst()
    {
        QFETCH(QStringList, stays);
        QFETCH(QString, home);
        QFETCH(bool, foreignFirst);
        QFETCH(QString, lines);
        QFETCH(double, allowances);

        Settings settings;
        settings.set(QStringLiteral("DomacaDrzava"), home);
        settings.set(QStringLiteral("PrvoInozemne"), foreignFirst ? 1 : 0);
        const StayCalculation result = EvaluateOrderStayText(stayText(stays), settings);
        QCOMPARE(counts(result), lines);
        QCOMPARE(result.allowances, allowances);
        // The amounts follow the counts.
        double amount = 0;
        for (const CalculationLine &line : result.lines)
            amount += line.count * line.amount;
        QCOMPARE(result.totals.size(), 1);
        QCOMPARE(result.totals.first().amount, amount);
    }
};

QTEST_GUILESS_MAIN(TestOrderStayText)
#include "tst_orderstaytext.moc"
