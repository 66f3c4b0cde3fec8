#include "vehicles/PeriodicRecordRepository.h"
#include "vehicles/StatusCheck.h"

#include "PeriodicFixture.h"

#include <QTest>

using namespace kalvor;

// The periodic status check: which records fall due by date or by the
// odometer, the bold flags, the marks, and the forecast of services due by
// kilometres.
class TestStatusCheck : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup() { f.reset(); }
    void dueByDateOrReading_data();
    void dueByDateOrReading();
    void oneKindOrAll();
    void doneItemsShowOnlyWithShowAll();
    void nothingDueListsNothing();
    void listCells();
    void forecastFromTheLast90Days();
    void forecastDay_data();
    void forecastDay();
    void vehiclesAsTheStatementAsWritten();

private:
    StatusCheckOptions options(std::optional<PeriodicKind> kind = std::nullopt) const
    {
        StatusCheckOptions o;
        o.kind = kind;
        o.today = kToday;
        return o;
    }
    QVector<DueItem> run(const StatusCheckOptions &o)
    {
        QVector<DueItem> items;
        QString message;
        if (!test::succeeds([&] { items = RunStatusCheck(f->data.IBTransaction1, o); }, message))
            QTest::qFail(qPrintable(message), __FILE__, __LINE__);
        return items;
    }
    QDateTime day(int offset) const { return QDateTime(kToday.addDays(offset), QTime(0, 0)); }
    void addSection(int order, int dayOffset, double km)
    {
        // The order is dated by its first section.
        f->db.exec(QStringLiteral("UPDATE NALOZI SET DATUM=:D WHERE IDNALOG=:ID AND DATUM IS NULL"),
                   {{"ID", order}, {"D", kToday.addDays(dayOffset)}});
        f->db.exec(QStringLiteral("INSERT INTO DIONICE (IDNALOG,DATUM,STANJEKM) VALUES (:ID,:D,:KM)"),
                   {{"ID", order}, {"D", kToday.addDays(dayOffset)}, {"KM", km}});
    }

    const QDate kToday{2026, 6, 10};
    std::unique_ptr<test::VehicleFixture> f;
};

void TestStatusCheck::init()
{
    f = test::makeVehicleFixture();
    // ZG-1 last read at 149 600 km.
    VERIFY_DB({
        f->addVehicle(1, "MAN TGX", "ZG-1", 0);
        f->addVehicle(2, "Volvo FH", "ZG-2", 0);
        f->addOrder(10, "1/2026", 1);
        f->addSection(10, 149000);
        f->addSection(10, 149600);
    });
}

void TestStatusCheck::dueByDateOrReading_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<QVariant>("ddo");
    QTest::addColumn<QVariant>("nextKm");
    QTest::addColumn<bool>("listed");
    QTest::addColumn<bool>("dateBold");
    QTest::addColumn<bool>("kmBold");
    const auto in = [this](int days) { return QVariant(QDateTime(kToday.addDays(days), QTime(0, 0))); };
    QTest::newRow("registration in 5 days") << 2 << in(5) << QVariant() << true << true << false;
    QTest::newRow("registration in 7 days") << 2 << in(7) << QVariant() << true << true << false;
    QTest::newRow("registration today") << 2 << in(0) << QVariant() << true << true << false;
    QTest::newRow("registration in 10 days") << 2 << in(10) << QVariant() << false << false << false;
    QTest::newRow("expired last month") << 2 << in(-30) << QVariant() << true << false << false;
    QTest::newRow("service due at 150 000") << 0 << QVariant() << QVariant(150000.0) << true << false << true;
    QTest::newRow("service due at 148 000, passed") << 0 << QVariant() << QVariant(148000.0) << false << false << false;
    QTest::newRow("service due at 150 100") << 0 << QVariant() << QVariant(150100.0) << true << false << true;
    QTest::newRow("service due at 151 000") << 0 << QVariant() << QVariant(151000.0) << false << false << false;
    QTest::newRow("service due by both") << 0 << in(3) << QVariant(149900.0) << true << true << true;
}

void TestStatusCheck::dueByDateOrReading()
{
    QFETCH(int, kind);
    QFETCH(QVariant, ddo);
    QFETCH(QVariant, nextKm);
    VERIFY_DB(test::addPeriodicRow(*f, {kind, 1, day(-200), ddo, nextKm}));
    const QVector<DueItem> items = run(options());
    QTEST(!items.isEmpty(), "listed");
    if (items.isEmpty())
        return;
    QCOMPARE(items.size(), 1);
    QTEST(items.first().dateDue, "dateBold");
    QTEST(items.first().kmDue, "kmBold");
    QCOMPARE(items.first().currentKm, 149600.0);
}

void TestStatusCheck::oneKindOrAll()
{
    VERIFY_DB({
        test::addPeriodicRow(*f, {0, 1, day(-200), day(2)});
        test::addPeriodicRow(*f, {1, 1, day(-200), day(2)});
        test::addPeriodicRow(*f, {2, 2, day(-200), day(2)});
    });
    QCOMPARE(run(options()).size(), 3);
    for (const PeriodicKind kind : {PeriodicKind::Service, PeriodicKind::Insurance, PeriodicKind::Registration}) {
        const QVector<DueItem> items = run(options(kind));
        QCOMPARE(items.size(), 1);
        QCOMPARE(items.first().record.kind, kind);
    }
    // The days ahead and the margin come from the options.
    StatusCheckOptions narrow = options();
    narrow.days = 1;
    QVERIFY(run(narrow).isEmpty());
}

void TestStatusCheck::doneItemsShowOnlyWithShowAll()
{
    int id = 0;
    VERIFY_DB(id = test::addPeriodicRow(*f, {2, 1, day(-200), day(5)}));
    VERIFY_DB(PeriodicRecordRepository(f->data).markDone(id, kToday));
    const QVector<DueItem> items = run(options());
    QVERIFY(VisibleDueItems(items, false).isEmpty());
    const QVector<DueItem> all = VisibleDueItems(items, true);
    QCOMPARE(all.size(), 1);
    QCOMPARE(dueItemCells(all.first()).done, QStringLiteral("DA"));
    QCOMPARE(all.first().record.finDatum->date(), kToday);

    VERIFY_DB(PeriodicRecordRepository(f->data).markNotDone(id));
    QCOMPARE(VisibleDueItems(run(options()), false).size(), 1);
    // "Obavljeno" without a day keeps the day given before.
    VERIFY_DB(PeriodicRecordRepository(f->data).markDone(id, std::nullopt));
    const QVector<DueItem> again = run(options());
    QVERIFY(again.first().record.done);
    QCOMPARE(again.first().record.finDatum->date(), kToday);
}

void TestStatusCheck::nothingDueListsNothing()
{
    VERIFY_DB({
        test::addPeriodicRow(*f, {2, 1, day(-200), day(30)});
        test::addPeriodicRow(*f, {0, 1, day(-200), QVariant(), 160000.0});
    });
    QVERIFY(VisibleDueItems(run(options()), false).isEmpty());
}

void TestStatusCheck::listCells()
{
    VERIFY_DB({
        test::addPeriodicRow(*f, {0, 1, QDateTime(QDate(2026, 1, 5), QTime(8, 0)), QVariant(), 150000.0,
                                  QStringLiteral("Veliki servis"), 0, 120000});
        test::addPeriodicRow(*f, {1, 1, day(-365), day(4), QVariant(), {}, 2});
        test::addPeriodicRow(*f, {2, 2, day(-365), day(-3), QVariant(), {}, 1, 98000});
    });
    const QVector<DueItem> items = run(options());
    QCOMPARE(items.size(), 3);
    const DueItemCells service = dueItemCells(items[0]);
    QCOMPARE(service.vehicle, QStringLiteral("ZG-1 MAN TGX"));
    QCOMPARE(service.currentKm, QStringLiteral("149600,00"));
    QCOMPARE(service.item, QStringLiteral("Servis - Veliki servis"));
    QCOMPARE(service.dates, QStringLiteral("05.01.2026-"));
    QCOMPARE(service.readings, QStringLiteral("120000,00[150000,00]"));
    QCOMPARE(service.done, QStringLiteral("NE"));
    QCOMPARE(dueItemCells(items[1]).item, QStringLiteral("Osiguranje [Obavezno+kasko]"));
    QCOMPARE(dueItemCells(items[1]).dates, QStringLiteral("10.06.2025-14.06.2026"));
    QCOMPARE(dueItemCells(items[1]).readings, QString());
    // A vehicle without any reading compares with 0.
    QCOMPARE(dueItemCells(items[2]).vehicle, QStringLiteral("ZG-2 Volvo FH"));
    QCOMPARE(dueItemCells(items[2]).currentKm, QStringLiteral("0,00"));
    // Without a next reading it is not due by the odometer, reading 0 or not.
    QVERIFY(!items[2].kmDue);
    QCOMPARE(dueItemCells(items[2]).item, QStringLiteral("Registracija [Periodička registracija]"));
    QCOMPARE(dueItemCells(items[2]).readings, QStringLiteral("98000,00"));
}

void TestStatusCheck::forecastFromTheLast90Days()
{
    // ZG-2 drove 6 000 km on its orders of the last 60 days: 100 km a day.
    // An order of half a year ago does not count.
    VERIFY_DB({
        f->addOrder(20, "2/2026", 2);
        addSection(20, -200, 50000);
        f->addOrder(21, "3/2026", 2);
        addSection(21, -60, 100000);
        addSection(21, -30, 103000);
        f->addOrder(22, "4/2026", 2);
        addSection(22, 0, 106000);
    });
    std::optional<double> perDay;
    VERIFY_DB(perDay = AverageKmPerDay(f->data.IBTransaction1, 2, kToday));
    QCOMPARE(*perDay, 100.0);
    VERIFY_DB(perDay = AverageKmPerDay(f->data.IBTransaction1, 1, kToday.addYears(1)));
    QVERIFY(!perDay);

    int near = 0, soon = 0;
    VERIFY_DB({
        near = test::addPeriodicRow(*f, {0, 2, day(-100), QVariant(), 106300.0});   // within the margin
        soon = test::addPeriodicRow(*f, {0, 2, day(-100), QVariant(), 106900.0});   // in 9 days
        test::addPeriodicRow(*f, {0, 2, day(-100), QVariant(), 110000.0});          // in 40 days
    });
    // The check itself knows nothing of forecasts.
    QCOMPARE(run(options()).size(), 1);

    StatusCheckOptions o = options();
    o.forecast = true;
    QVector<DueItem> items = run(o);
    QCOMPARE(items.size(), 1);
    QCOMPARE(items[0].record.id, near);
    QCOMPARE(items[0].forecastDay, kToday.addDays(3));
    QCOMPARE(dueItemCells(items[0]).forecast, QStringLiteral("predviđeno: oko 13.06.2026."));

    o.days = 10;
    items = run(o);
    QCOMPARE(items.size(), 2);
    QCOMPARE(items[1].record.id, soon);
    QVERIFY(items[1].foundByForecast);
    QVERIFY(!items[1].kmDue);
    QCOMPARE(dueItemCells(items[1]).forecast, QStringLiteral("predviđeno: oko 19.06.2026."));
    // Only services are forecast.
    o.kind = PeriodicKind::Registration;
    QVERIFY(run(o).isEmpty());
}

void TestStatusCheck::forecastDay_data()
{
    QTest::addColumn<double>("current");
    QTest::addColumn<double>("due");
    QTest::addColumn<double>("perDay");
    QTest::addColumn<int>("days");
    QTest::newRow("whole days") << 1000.0 << 2000.0 << 100.0 << 10;
    QTest::newRow("part of a day counts as a day") << 1000.0 << 2050.0 << 100.0 << 11;
    QTest::newRow("reached already") << 2500.0 << 2000.0 << 100.0 << 0;
}

void TestStatusCheck::forecastDay()
{
    QFETCH(double, current);
    QFETCH(double, due);
    QFETCH(double, perDay);
    QFETCH(int, days);
    QCOMPARE(ForecastDueDay(kToday, current, due, perDay), kToday.addDays(days));
}

void TestStatusCheck::vehiclesAsTheStatementAsWritten()
{
    // Vehicles with records, one without a vehicle row, records without a
    // vehicle and a vehicle without records.
    VERIFY_DB({
        f->addVehicle(3, "DAF XF", "ZG-3", 0);
        test::addPeriodicRow(*f, {0, 2, day(-10)});
        test::addPeriodicRow(*f, {1, 1, day(-10)});
        test::addPeriodicRow(*f, {2, 2, day(-10)});
        test::addPeriodicRow(*f, {2, 99, day(-10)});
        test::addPeriodicRow(*f, {2, -1, day(-10)});
        f->db.exec("INSERT INTO VEVID (TIP,VOZILOID) VALUES (0,NULL)");
    });
    QVector<QVariantList> written, ours;
    VERIFY_DB(written = f->db.rows(kStatusVehiclesAsWritten); ours = f->db.rows(kStatusVehicles));
    QCOMPARE(ours.size(), 5);
    QCOMPARE(ours, written);
}

QTEST_GUILESS_MAIN(TestStatusCheck)
#include "tst_statuscheck.moc"
