// The fuel consumption of a vehicle: which receipts are its fill-ups, the
// walk over them, and the fill-ups against the statement they replace on
// generated companies.

#include "support/GeneratedCompanies.h"
#include "vehicles/FuelConsumption.h"
#include "vehicles/VehicleFuelRecords.h"
#include "vehicles/VehicleFixture.h"

#include <QTest>

using namespace kalvor;

namespace {

// The fill-ups as the vehicle screen's statement reads them, the vehicle
// written into the text.
QString fillUpStatement(int vehicle, bool period)
{
    const QString v = QString::number(vehicle);
    const QString dates = period ? QStringLiteral("AND RACUNI.DATRAC>=:D1 AND RACUNI.DATRAC<=:D2 ") : QString();
    return QStringLiteral("SELECT RACUNI.* FROM NALOZI,RACUNI WHERE NALOZI.IDNALOG=RACUNI.IDNALOG AND RACUNI.BENZIN=1 "
                          "AND (NALOZI.VOZILOID=")
        + v + QStringLiteral(" OR NALOZI.PRIKLJUCNOID=") + v + QStringLiteral(")") + dates
        + QStringLiteral("UNION SELECT RACUNI.* FROM RACUNI WHERE RACUNI.IDNALOG<0 AND RACUNI.BENZIN=1 AND "
                         "RACUNI.IDNALOG=-")
        + v + QStringLiteral(" ") + dates + QStringLiteral("ORDER BY 11 ASC,3 ASC");
}

// The readings of the consumption are the fill-ups' own, row for row in
// their order.
QString readingsDiffer(const QVector<QVariantList> &rows, const QVector<FuelFillUp> &readings)
{
    if (rows.size() != readings.size())
        return QStringLiteral("%1 rows, %2 readings").arg(rows.size()).arg(readings.size());
    for (qsizetype i = 0; i < rows.size(); ++i) {
        const QVariantList &r = rows.at(i);
        const FuelFillUp &f = readings.at(i);
        if (r.at(0).toInt() != f.receipt || r.at(FillUpDate).toDate() != f.date
            || r.at(FillUpOdometer).toDouble() != f.odometer || r.at(FillUpLitres).toDouble() != f.litres)
            return QStringLiteral("row %1: receipt %2, reading of receipt %3").arg(i).arg(r.at(0).toInt()).arg(f.receipt);
    }
    return {};
}

} // namespace

class TestFuelConsumption : public QObject
{
    Q_OBJECT

private slots:
    void init() { f = test::makeVehicleFixture(); }
    void cleanup() { f.reset(); }
    void walk_data();
    void walk();
    void monthlyConsumption();
    void fillUpsOfTheVehicle();
    void sameFillUpsAsTheStatementOnGeneratedCompanies();

private:
    void addReceipt(int order, const QDate &date, int kind, double km, double litres)
    {
        f->db.exec("INSERT INTO RACUNI (IDNALOG,DATRAC,IZNOS,BENZIN,BENZINKM,BENZINKOL) VALUES (:N,:D,10,:B,:KM,:L)",
                   {{"N", order}, {"D", date}, {"B", kind}, {"KM", km}, {"L", litres}});
    }

    std::unique_ptr<test::VehicleFixture> f;
};

void TestFuelConsumption::walk_data()
{
    // Fill-ups "km:litres"; the expected consumption per line ("" none,
    // "???" the same reading), the totals and the average ("" none).
    QTest::addColumn<QStringList>("fillUps");
    QTest::addColumn<QStringList>("perLine");
    QTest::addColumn<double>("litres");
    QTest::addColumn<double>("kilometres");
    QTest::addColumn<QString>("average");
    QTest::addColumn<int>("falling"); // lines with a reading below the one before
    QTest::newRow("three fill-ups") << QStringList{"100000:50", "100500:150", "101000:160"}
                                    << QStringList{"", "30.00", "32.00"} << 360.0 << 1000.0 << "31.00" << 0;
    QTest::newRow("the same reading twice") << QStringList{"100000:50", "100000:20", "100400:40"}
                                            << QStringList{"", "???", "10.00"} << 110.0 << 400.0 << "15.00" << 0;
    QTest::newRow("one receipt") << QStringList{"100000:50"} << QStringList{""} << 50.0 << 0.0 << "" << 0;
    QTest::newRow("a first reading of 0") << QStringList{"0:30", "1000:40", "1500:50"}
                                          << QStringList{"", "", "10.00"} << 120.0 << 500.0 << "18.00" << 0;
    QTest::newRow("first quantity as shown") << QStringList{"1000:10.004", "1100:10"}
                                             << QStringList{"", "10.00"} << 20.004 << 100.0 << "10.00" << 0;
    QTest::newRow("no fill-ups") << QStringList{} << QStringList{} << 0.0 << 0.0 << "" << 0;
    // A meter replaced in March: by reading, the January fill-up comes
    // after the March ones; its figure is the walk's, and it is counted.
    QTest::newRow("a meter replaced") << QStringList{"200:40:2024-03-05", "700:30:2024-03-20", "100000:50:2024-01-01",
                                                     "100500:150:2024-02-01"}
                                      << QStringList{"", "6.00", "0.05", "30.00"} << 270.0 << 100300.0 << "0.23"
                                      << 1;
    // Rows given out of reading order: a lower reading is counted too.
    QTest::newRow("a lower reading") << QStringList{"100000:50", "100500:150", "100400:40"}
                                     << QStringList{"", "30.00", "-40.00"} << 240.0 << 400.0 << "47.50" << 1;
}

void TestFuelConsumption::walk()
{
    QFETCH(QStringList, fillUps);
    QFETCH(QStringList, perLine);
    QFETCH(double, litres);
    QFETCH(double, kilometres);
    QFETCH(QString, average);
    QFETCH(int, falling);
    QVector<QVariantList> rows;
    for (const QString &fillUp : fillUps) {
        QVariantList row(14);
        row[FillUpDate] = fillUp.count(':') == 2 ? QDate::fromString(fillUp.section(':', 2, 2), Qt::ISODate)
                                                 : QDate(2024, 3, 1);
        row[FillUpOdometer] = fillUp.section(':', 0, 0).toDouble();
        row[FillUpLitres] = fillUp.section(':', 1, 1).toDouble();
        rows << row;
    }
    const FuelConsumption c = WalkFuelConsumption(rows);
    QCOMPARE(c.lines.size(), perLine.size());
    for (qsizetype i = 0; i < perLine.size(); ++i) {
        const FuelConsumptionLine &l = c.lines.at(i);
        const QString shown = l.sameReading ? "???" : l.perHundred ? QString::number(*l.perHundred, 'f', 2) : "";
        QCOMPARE(shown, perLine.at(i));
    }
    QCOMPARE(c.litres, litres);
    QCOMPARE(c.kilometres, kilometres);
    QCOMPARE(c.average ? QString::number(*c.average, 'f', 2) : QString(), average);
    QCOMPARE(c.fallingReadings, falling);
    int marked = 0;
    for (const FuelConsumptionLine &l : c.lines)
        marked += l.fallingReading ? 1 : 0;
    QCOMPARE(marked, falling);
    QCOMPARE(FallingReadingsNote(c).isEmpty(), falling == 0);
}

// The chart's months: the fill-ups after a previous reading, by month; a
// month of only a first fill-up has no bar.
void TestFuelConsumption::monthlyConsumption()
{
    QVector<QVariantList> rows;
    for (const auto &[km, litres, day] : {std::tuple{100000.0, 50.0, QDate(2024, 1, 30)},
                                          {100500.0, 150.0, QDate(2024, 2, 10)},
                                          {101000.0, 160.0, QDate(2024, 2, 25)},
                                          {101400.0, 100.0, QDate(2024, 4, 2)}}) {
        QVariantList row(14);
        row[FillUpDate] = day;
        row[FillUpOdometer] = km;
        row[FillUpLitres] = litres;
        rows << row;
    }
    QStringList got;
    for (const MonthlyFuelConsumption &m : MonthlyConsumption(WalkFuelConsumption(rows)))
        got << QStringLiteral("%1/%2 %3").arg(m.month).arg(m.year).arg(*m.perHundred());
    QCOMPARE(got, QStringList({"2/2024 31", "4/2024 25"}));
}

// Tank fuel of the vehicle's orders as vehicle or as trailer, and bought for
// it outside any order, by reading and date; nothing else.
void TestFuelConsumption::fillUpsOfTheVehicle()
{
    VERIFY_DB({
        f->addVehicle(1, "MAN", "ZG-1", 0);
        f->addVehicle(2, "Krone", "ZG-2", 1);
        f->addOrder(10, "1/2024", 1, 2);
        f->addOrder(11, "2/2024", 2);
        f->addOrder(12, "3/2024", 3, 1);
        addReceipt(10, QDate(2024, 3, 2), 1, 1200, 40);
        addReceipt(10, QDate(2024, 3, 1), 1, 1200, 45);   // same reading, earlier date first
        addReceipt(10, QDate(2024, 3, 1), 2, 1100, 5);    // the refrigeration unit's
        addReceipt(11, QDate(2024, 3, 5), 1, 1500, 30);   // vehicle 1 is not on it
        addReceipt(12, QDate(2024, 3, 6), 1, 1300, 35);   // vehicle 1 as trailer
        addReceipt(-1, QDate(2024, 3, 7), 1, 1000, 20);   // outside an order
        addReceipt(-2, QDate(2024, 3, 7), 1, 900, 20);
    });
    QVector<QVariantList> rows;
    VERIFY_DB(rows = FuelFillUps(f->data.IBTransaction1, 1));
    QStringList got;
    for (const QVariantList &r : rows)
        got << QStringLiteral("%1/%2").arg(r.at(FillUpOdometer).toDouble()).arg(r.at(FillUpLitres).toDouble());
    QCOMPARE(got, QStringList({"1000/20", "1200/45", "1200/40", "1300/35"}));
    QVERIFY(!f->data.IBTransaction1.isActive());

    VERIFY_DB(rows = FuelFillUps(f->data.IBTransaction1, 1, FuelPeriod{QDate(2024, 3, 2), QDate(2024, 3, 6)}));
    QCOMPARE(rows.size(), 2);

    // An order whose id is the negated vehicle's: its receipt bought outside
    // an order is one fill-up, as the statement gives it.
    // A fill-up without a reading comes first, as the engine sorts it.
    VERIFY_DB(f->addOrder(-1, "0/2024", 1));
    VERIFY_DB(f->db.exec("INSERT INTO RACUNI (IDNALOG,DATRAC,IZNOS,BENZIN,BENZINKM,BENZINKOL,BROJ) VALUES "
                         "(10,'2024-03-09',10,1,NULL,10,'R-N')"));
    test::Rows expected;
    VERIFY_DB(expected = test::fetchRows(f->data.Read, fillUpStatement(1, false)));
    VERIFY_DB(rows = FuelFillUps(f->data.IBTransaction1, 1));
    QCOMPARE(expected.size(), 5);
    QCOMPARE(rows.at(0).at(FillUpDate).toDate(), QDate(2024, 3, 9));
    COMPARE_ROWS(rows, expected, {10, 2});
    QVector<FuelFillUp> readings;
    VERIFY_DB(readings = FuelFillUpReadings(f->data.IBTransaction1, 1));
    QCOMPARE(readingsDiffer(rows, readings), QString());
    // The same fill-ups found among the vehicle's purchases.
    QVector<VehiclePurchase> purchases;
    VERIFY_DB(purchases = VehiclePurchases(f->data.IBTransaction1, 1, {}));
    QCOMPARE(readingsDiffer(rows, FillUpsAmongPurchases(purchases, 1)), QString());
}

void TestFuelConsumption::sameFillUpsAsTheStatementOnGeneratedCompanies()
{
    for (std::uint32_t seed : test::companySeeds()) {
        db::Database database;
        VERIFY_DB(database.open(test::TestDatabase::connectParams(test::generatedCompany(seed))));
        db::Transaction t(database);
        test::Rows vehicles, span;
        VERIFY_DB(vehicles = test::fetchRows(t, "SELECT IDVOZ FROM VOZILO"));
        VERIFY_DB(span = test::fetchRows(t, "SELECT MIN(DATRAC), MAX(DATRAC) FROM RACUNI"));
        const QDate first = span[0][0].toDate(), last = span[0][1].toDate();
        const FuelPeriod middle{first.addDays(first.daysTo(last) / 4), last.addDays(-first.daysTo(last) / 4)};
        int withFillUps = 0;
        for (const QVariantList &v : vehicles) {
            const int id = v.at(0).toInt();
            test::Rows expected, ours;
            VERIFY_DB(expected = test::fetchRows(t, fillUpStatement(id, false)));
            QVector<FuelFillUp> readings;
            VERIFY_DB(ours = FuelFillUps(t, id));
            COMPARE_ROWS(ours, expected, {10, 2});
            VERIFY_DB(readings = FuelFillUpReadings(t, id));
            QCOMPARE(readingsDiffer(ours, readings), QString());
            QVector<VehiclePurchase> purchases;
            VERIFY_DB(purchases = VehiclePurchases(t, id, {}));
            QCOMPARE(readingsDiffer(ours, FillUpsAmongPurchases(purchases, id)), QString());
            withFillUps += expected.isEmpty() ? 0 : 1;
            VERIFY_DB(expected = test::fetchRows(t, fillUpStatement(id, true),
                                                 {{"D1", middle.from}, {"D2", middle.to}}));
            VERIFY_DB(ours = FuelFillUps(t, id, middle));
            COMPARE_ROWS(ours, expected, {10, 2});
            VERIFY_DB(readings = FuelFillUpReadings(t, id, middle));
            QCOMPARE(readingsDiffer(ours, readings), QString());
            VERIFY_DB(purchases = VehiclePurchases(t, id, {FuelPurchaseType::All, {}, middle}));
            QCOMPARE(readingsDiffer(ours, FillUpsAmongPurchases(purchases, id)), QString());
        }
        QVERIFY(withFillUps >= 3);
        database.close();
    }
}

QTEST_GUILESS_MAIN(TestFuelConsumption)
#include "tst_fuelconsumption.moc"
