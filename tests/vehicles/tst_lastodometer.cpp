#include "vehicles/LastOdometer.h"
#include "vehicles/VehicleFixture.h"
#include "support/GeneratedCompanies.h"

#include <QTest>

using namespace kalvor;

// The last odometer reading of a vehicle, as the order editor and the status
// check ask for it.
class TestLastOdometer : public QObject
{
    Q_OBJECT

private slots:
    void init() { f = test::makeVehicleFixture(); }
    void cleanup() { f.reset(); }
    void highestReadingOfOrdersAsVehicle();
    void noReading_data();
    void noReading();
    void runsInAnActiveTransactionWithoutEndingIt();
    void highestWhateverTheLatestDayHolds_data();
    void highestWhateverTheLatestDayHolds();
    void sameReadingAsTheStatementOnGeneratedCompanies();

private:
    std::unique_ptr<test::VehicleFixture> f;
};

void TestLastOdometer::highestReadingOfOrdersAsVehicle()
{
    VERIFY_DB({
        f->addVehicle(1, "MAN", "ZG-1", 0);
        f->addVehicle(2, "Volvo", "ZG-2", 0);
        f->addVehicle(3, "Krone", "ZG-3", 1);
        // The highest reading wins over the latest order.
        f->addOrder(10, "1/2024", 1, 3);
        f->addSection(10, 1000);
        f->addSection(10, 1500.5);
        f->addOrder(11, "2/2024", 1);
        f->addSection(11, 1200);
        // Vehicle 1 only as the trailer here: its high reading does not count.
        f->addOrder(12, "3/2024", 2, 1);
        f->addSection(12, 99999);
    });
    OdometerReading r;
    VERIFY_DB(r = LastOdometerReading(f->data.IBTransaction1, 1));
    QCOMPARE(r.km, 1500.5);
    QCOMPARE(r.orderId, 10);
    QVERIFY(!f->data.IBTransaction1.isActive());

    VERIFY_DB(r = LastOdometerReading(f->data.IBTransaction1, 2));
    QCOMPARE(r.km, 99999.0);
    QCOMPARE(r.orderId, 12);
}

void TestLastOdometer::noReading_data()
{
    QTest::addColumn<int>("vehicle");
    QTest::newRow("order without sections") << 1;
    QTest::newRow("no orders") << 2;
    QTest::newRow("only the trailer of orders with sections") << 3;
}

void TestLastOdometer::noReading()
{
    QFETCH(int, vehicle);
    VERIFY_DB({
        f->addVehicle(1, "MAN", "ZG-1", 0);
        f->addVehicle(2, "Volvo", "ZG-2", 0);
        f->addVehicle(3, "Krone", "ZG-3", 1);
        f->addOrder(10, "1/2024", 1, 3);
        f->addOrder(11, "2/2024", 2, 3);
        f->addSection(11, 500);
    });
    if (vehicle == 2)
        VERIFY_DB(f->db.exec("DELETE FROM NALOZI WHERE VOZILOID=2"));
    OdometerReading r;
    VERIFY_DB(r = LastOdometerReading(f->data.IBTransaction1, vehicle));
    QCOMPARE(r.km, 0.0);
    QCOMPARE(r.orderId, -1);
    QVERIFY(!r.found());
}

void TestLastOdometer::runsInAnActiveTransactionWithoutEndingIt()
{
    VERIFY_DB({
        f->addVehicle(1, "MAN", "ZG-1", 0);
        f->addOrder(10, "1/2024", 1);
        f->data.IBTransaction1.start();
        // A section the caller has written but not yet committed counts.
        db::Query q(f->data.IBTransaction1, "INSERT INTO DIONICE (IDNALOG,STANJEKM) VALUES (10,777)");
        q.exec();
    });
    OdometerReading r;
    VERIFY_DB(r = LastOdometerReading(f->data.IBTransaction1, 1));
    QCOMPARE(r.km, 777.0);
    QVERIFY(f->data.IBTransaction1.isActive());
    VERIFY_DB(f->data.IBTransaction1.rollback());
}

// The reading of the vehicle's latest order day is only where the search
// starts: the highest reading wins wherever it is.
void TestLastOdometer::highestWhateverTheLatestDayHolds_data()
{
    QTest::addColumn<QString>("latestDay"); // the sections of the order of 3.3.
    QTest::addColumn<double>("km");
    QTest::addColumn<int>("order");
    QTest::newRow("latest day highest") << "5000" << 5000.0 << 12;
    QTest::newRow("an earlier day higher") << "1000" << 3000.5 << 11;
    QTest::newRow("latest day without sections") << "" << 3000.5 << 11;
    QTest::newRow("latest day without a reading") << "NULL" << 3000.5 << 11;
}

void TestLastOdometer::highestWhateverTheLatestDayHolds()
{
    QFETCH(QString, latestDay);
    QFETCH(double, km);
    QFETCH(int, order);
    VERIFY_DB({
        f->addVehicle(1, "MAN", "ZG-1", 0);
        f->addOrder(10, "1/2024", 1);
        f->addOrder(11, "2/2024", 1);
        f->addOrder(12, "3/2024", 1);
        f->addOrder(13, "4/2024", 1); // no date
        f->db.exec("UPDATE NALOZI SET DATUM='2024-03-01' WHERE IDNALOG=10");
        f->db.exec("UPDATE NALOZI SET DATUM='2024-03-02' WHERE IDNALOG=11");
        f->db.exec("UPDATE NALOZI SET DATUM='2024-03-03' WHERE IDNALOG=12");
        f->addSection(10, 2000);
        f->addSection(11, 2500);
        f->addSection(11, 3000.5);
        f->addSection(13, 100);
        if (latestDay == "NULL")
            f->db.exec("INSERT INTO DIONICE (IDNALOG,STANJEKM) VALUES (12,NULL)");
        else if (!latestDay.isEmpty())
            f->addSection(12, latestDay.toDouble());
    });
    OdometerReading r;
    VERIFY_DB(r = LastOdometerReading(f->data.IBTransaction1, 1));
    QCOMPARE(r.km, km);
    QCOMPARE(r.orderId, order);
}

// Every vehicle of generated companies (and one that does not exist) gets
// the reading of "SELECT FIRST 1 STANJEKM,IDNALOG FROM DIONICE WHERE IDNALOG
// IN (SELECT IDNALOG FROM NALOZI WHERE VOZILOID=:IDV) ORDER BY STANJEKM
// DESC", and an order that has a section of the vehicle with that reading
// (of two such, the statement takes either).
void TestLastOdometer::sameReadingAsTheStatementOnGeneratedCompanies()
{
    for (std::uint32_t seed : test::companySeeds()) {
        db::Database database;
        VERIFY_DB(database.open(test::TestDatabase::connectParams(test::generatedCompany(seed))));
        db::Transaction t(database);
        test::Rows vehicles;
        VERIFY_DB(vehicles = test::fetchRows(t, "SELECT IDVOZ FROM VOZILO UNION SELECT -1 FROM RDB$DATABASE"));
        int withReading = 0;
        for (const QVariantList &v : vehicles) {
            const int id = v.at(0).toInt();
            test::Rows expected;
            VERIFY_DB(expected = test::fetchRows(t, "SELECT FIRST 1 STANJEKM,IDNALOG FROM DIONICE WHERE IDNALOG IN "
                                                    "(SELECT IDNALOG FROM NALOZI WHERE VOZILOID=:IDV) "
                                                    "ORDER BY STANJEKM DESC", {{"IDV", id}}));
            OdometerReading r;
            VERIFY_DB(r = LastOdometerReading(t, id));
            if (expected.isEmpty()) {
                QVERIFY(!r.found());
                continue;
            }
            ++withReading;
            QCOMPARE(r.km, expected[0][0].toDouble());
            test::Rows owners;
            VERIFY_DB(owners = test::fetchRows(t, "SELECT D.IDNALOG FROM DIONICE D JOIN NALOZI N ON "
                                                  "N.IDNALOG=D.IDNALOG WHERE N.VOZILOID=:IDV AND D.STANJEKM=:KM",
                                               {{"IDV", id}, {"KM", expected[0][0]}}));
            QVERIFY(std::any_of(owners.cbegin(), owners.cend(),
                                [&](const QVariantList &o) { return o.at(0).toInt() == r.orderId; }));
        }
        QVERIFY(withReading >= 3);
        database.close();
    }
}

QTEST_GUILESS_MAIN(TestLastOdometer)
#include "tst_lastodometer.moc"
