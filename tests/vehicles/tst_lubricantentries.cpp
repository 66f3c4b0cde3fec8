// Lubricants put into vehicles: the quantity as stored, the summary of one
// kind, the sums by month and by year, the overview and its export.

#include "vehicles/LubricantEntries.h"
#include "vehicles/VehicleFixture.h"

#include "core/Amounts.h"

#include <QTest>

using namespace kalvor;

// Each test starts from a fresh fixture holding vehicle 1 (ZG-1) and vehicle 2 (ST-2), so the sums
// depend only on the entries that test adds.
class TestLubricantEntries : public QObject
{
    Q_OBJECT

private slots:
    void init()
    {
        f = test::makeVehicleFixture();
        VERIFY_DB({
            f->addVehicle(1, "MAN TGX", "ZG-1", 0);
            f->addVehicle(2, "Iveco", "ST-2", 0);
        });
    }
    void cleanup() { f.reset(); }
    void quantityAtTwoDecimals();
    void summaryOfOneKind();
    void sumsByMonthAndYear();
    void overviewAndExport();
    void quantityTexts_data();
    void quantityTexts();

private:
    // Saves one entry at midnight of the given day on the fixture's transaction and returns what
    // save returns, which the tests pass to load as the id.
    int fill(int vehicle, const QDate &day, int kind, double quantity, const QString &what = {})
    {
        LubricantEntry e;
        e.vehicleId = vehicle;
        e.filled = QDateTime(day, QTime(0, 0));
        e.kind = kind;
        e.quantity = quantity;
        e.description = what;
        return LubricantEntries(f->data.IBTransaction1).save(e);
    }

    std::unique_ptr<test::VehicleFixture> f;
};

void TestLubricantEntries::quantityAtTwoDecimals()
{
    int id = -1;
    // ParseAmount reads the comma as the decimal sign; 1,257 comes back from save and load as
    // 1,26, so the quantity is rounded to two decimals on its way through.
    VERIFY_DB(id = fill(1, QDate(2024, 3, 1), 0, ParseAmount("1,257")));
    std::optional<LubricantEntry> e;
    VERIFY_DB(e = LubricantEntries(f->data.IBTransaction1).load(id));
    QCOMPARE(e->quantity, 1.26);
    QCOMPARE(FormatAmount(e->quantity), QString("1,26"));
}

// 12 units on 1 March and 18 on 31 March: 30,00 units in 30,00 days, 1,00
// a day; a single day has no rate.
void TestLubricantEntries::summaryOfOneKind()
{
    VERIFY_DB({
        fill(1, QDate(2024, 3, 1), 0, 12);
        fill(1, QDate(2024, 3, 31), 0, 18);
        fill(1, QDate(2024, 3, 15), 5, 4);
        fill(2, QDate(2024, 3, 20), 0, 100);
    });
    LubricantEntries entries(f->data.IBTransaction1);
    LubricantSummary s;
    // The filter's middle field is the kind, so the kind 5 entry and vehicle 2's 100 units stay
    // out of the kind 0 summary.
    VERIFY_DB(s = entries.summary(1, {std::nullopt, 0, std::nullopt}));
    QCOMPARE(FormatAmount(s.quantity), QString("30,00"));
    QCOMPARE(FormatAmount(s.days), QString("30,00"));
    QVERIFY(s.perDay());
    QCOMPARE(FormatAmount(*s.perDay()), QString("1,00"));
    VERIFY_DB(s = entries.summary(1, {std::nullopt, 5, std::nullopt}));
    QVERIFY(!s.perDay());
    QVector<LubricantEntry> rows;
    // From 2 March with no kind, only the 15 March and 31 March entries of vehicle 1 remain; the
    // first row is the 18 units, so the later date comes first, and rows carry the vehicle's
    // plate.
    VERIFY_DB(rows = entries.ofVehicle(1, {FuelPeriod{QDate(2024, 3, 2), QDate(2024, 3, 31)}, std::nullopt, std::nullopt}));
    QCOMPARE(rows.size(), 2);
    QCOMPARE(rows.at(0).quantity, 18.0);
    QCOMPARE(rows.at(0).plate, QString("ZG-1"));
}

// The monthly sums keep to the date window, the yearly ones do not.
void TestLubricantEntries::sumsByMonthAndYear()
{
    VERIFY_DB({
        fill(1, QDate(2023, 12, 20), 0, 5);
        fill(1, QDate(2024, 3, 1), 0, 12);
        fill(1, QDate(2024, 3, 31), 0, 18);
        fill(1, QDate(2024, 4, 2), 0, 7);
        fill(1, QDate(2024, 4, 3), 6, 1);
    });
    LubricantEntries entries(f->data.IBTransaction1);
    // The window is March 2024 and the kind is 0.
    const LubricantFilter filter{FuelPeriod{QDate(2024, 3, 1), QDate(2024, 3, 31)}, 0, std::nullopt};
    const auto texts = [](const QVector<LubricantSum> &sums) {
        QStringList t;
        for (const LubricantSum &s : sums)
            t << QStringLiteral("%1/%2 %3 %4").arg(s.month).arg(s.year).arg(lubricantKindText(s.kind),
                                                                           FormatAmount(s.quantity));
        t.sort();
        return t;
    };
    QVector<LubricantSum> sums;
    VERIFY_DB(sums = entries.monthlySums(1, filter));
    // Only the two March entries of kind 0 fall in the window: 12 + 18 = 30,00.
    QCOMPARE(texts(sums), QStringList({"3/2024 Ulje - motorno 30,00"}));
    VERIFY_DB(sums = entries.yearlySums(1, filter));
    // The kind still filters: 2023 has the 5 of December and 2024 has 12 + 18 + 7 = 37,00, while
    // the kind 6 entry stays out; yearly rows carry month 0.
    QCOMPARE(texts(sums), QStringList({"0/2023 Ulje - motorno 5,00", "0/2024 Ulje - motorno 37,00"}));
    // With an empty filter the kind 6 entry forms a third group beside the two years of kind 0.
    VERIFY_DB(sums = entries.yearlySums(1, {}));
    QCOMPARE(sums.size(), 3);
    QCOMPARE(sums.at(0).plate, QString("ZG-1"));
}

void TestLubricantEntries::overviewAndExport()
{
    VERIFY_DB({
        fill(1, QDate(2024, 3, 1), 0, 12, "servis");
        fill(2, QDate(2024, 3, 2), 5, 3.5, "zima");
        fill(2, QDate(2024, 3, 3), 0, 0);
    });
    LubricantEntries entries(f->data.IBTransaction1);
    LubricantFilter filter;
    // Choice 2 selects kind 0 here: the two kind 0 entries of 12 and 0 units match and total 12,
    // and the 3,5 units of kind 5 stay out.
    filter.kind = lubricantKindOfFilter(2);
    QVector<LubricantEntry> rows;
    VERIFY_DB(rows = entries.overview(filter));
    QCOMPARE(rows.size(), 2);
    double total = 0;
    VERIFY_DB(total = entries.overviewTotal(filter));
    QCOMPARE(total, 12.0);
    filter.vehicleId = 2;
    VERIFY_DB(rows = entries.overview(filter));
    QCOMPARE(rows.size(), 1);
    // The zero quantity shows as N/A, the empty description as an empty cell, and the date ends in
    // a dot.
    QCOMPARE(LubricantOverviewCells(rows.at(0)), QStringList({"03.03.2024.", "ST-2", "Ulje - motorno", "N/A", ""}));
    filter = {FuelPeriod{QDate(2024, 3, 2), QDate(2024, 3, 2)}, std::nullopt, std::nullopt};
    VERIFY_DB(rows = entries.overview(filter));
    // The header gives the print time, the date window and one line each for the unset kind and
    // vehicle; the total text is passed in already formatted.
    const QStringList lines = LubricantExportLines(rows, QDateTime(QDate(2024, 4, 1), QTime(17, 45)), filter, "",
                                                   FormatAmount(3.5));
    QCOMPARE(lines, QStringList({"Pregled potrošnje/kupnje maziva za vozila", "", "01.04.2024 17:45",
                                 " - datumi od: 02.03.2024  do: 02.03.2024", " - sve vrste maziva", " - sva vozila",
                                 "", "Datum\tVozilo\tMazivo\tKoličina\tOpis", "02.03.2024.\tST-2\tAntifriz\t3,50\tzima",
                                 "", "Ukupna količina:\t3,50"}));
}

void TestLubricantEntries::quantityTexts_data()
{
    QTest::addColumn<double>("quantity");
    QTest::addColumn<QString>("tab");
    QTest::addColumn<QString>("overview");
    // Zero is empty on the vehicle tab but N/A in the overview; 0,001 is N/A in both; only the tab
    // groups thousands with a dot.
    QTest::newRow("zero") << 0.0 << "" << "N/A";
    QTest::newRow("a trace") << 0.001 << "N/A" << "N/A";
    QTest::newRow("thousands") << 1234.5 << "1.234,50" << "1234,50";
}

void TestLubricantEntries::quantityTexts()
{
    QFETCH(double, quantity);
    QFETCH(QString, tab);
    QFETCH(QString, overview);
    QCOMPARE(LubricantQuantityText(quantity), tab);
    QCOMPARE(LubricantOverviewQuantityText(quantity), overview);
}

QTEST_GUILESS_MAIN(TestLubricantEntries)
#include "tst_lubricantentries.moc"
