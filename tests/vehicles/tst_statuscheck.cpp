/*
 * Tests the periodic status check against a fixture database with today fixed at 10 June 2026:
 * which records are due by date or by odometer reading, the bold flags, the done marks, the cell
 * texts, the km-per-day average, and the forecast of services due by kilometres. run wraps
 * RunStatusCheck so that a database error fails the test with its message. The final test rebuilds
 * the check vehicle by vehicle, using a statement per vehicle, and requires RunStatusCheck to give
 * the same items in the same order. describe turns each item into one line so that any mismatch
 * shows up in the comparison. Vehicle 1's last reading of 149 600 km comes from the fixture's two
 * sections.
 */
#include "vehicles/PeriodicRecordRepository.h"
#include "vehicles/StatusCheck.h"
#include "vehicles/LastOdometer.h"
#include "core/db/Query.h"
#include "core/db/Transaction.h"

#include "PeriodicFixture.h"

#include <QSet>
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
    void anyVisibleDueItem_data();
    void anyVisibleDueItem();
    void sameItemsAsVehicleByVehicle_data();
    void sameItemsAsVehicleByVehicle();

private:
    // Sets only the kind and today, leaving days, margin and forecast at their defaults. The data
    // rows put the days ahead between 7 and 9 and the km margin at 500 or more but under 900.
    StatusCheckOptions options(std::optional<PeriodicKind> kind = std::nullopt) const
    {
        StatusCheckOptions o;
        o.kind = kind;
        o.today = kToday;
        return o;
    }
    // test::succeeds catches the failure, and qFail records it with this file and line.
    QVector<DueItem> run(const StatusCheckOptions &o)
    {
        QVector<DueItem> items;
        QString message;
        if (!test::succeeds([&] { items = RunStatusCheck(f->data.IBTransaction1, o); }, message))
            QTest::qFail(qPrintable(message), __FILE__, __LINE__);
        return items;
    }
    // Midnight of the fixed today moved by offset days.
    QDateTime day(int offset) const { return QDateTime(kToday.addDays(offset), QTime(0, 0)); }
    void addSection(int order, int dayOffset, double km)
    {
        // The order is dated by its first section.
        f->db.exec(QStringLiteral("UPDATE NALOZI SET DATUM=:D WHERE IDNALOG=:ID AND DATUM IS NULL"),
                   {{"ID", order}, {"D", kToday.addDays(dayOffset)}});
        // Each section adds a dated reading to the order; these readings are what AverageKmPerDay
        // and the last reading are taken from.
        f->db.exec(QStringLiteral("INSERT INTO DIONICE (IDNALOG,DATUM,STANJEKM) VALUES (:ID,:D,:KM)"),
                   {{"ID", order}, {"D", kToday.addDays(dayOffset)}, {"KM", km}});
    }

    // A fixed day keeps expected texts such as "14.06.2026" the same on every run.
    const QDate kToday{2026, 6, 10};
    std::unique_ptr<test::VehicleFixture> f;
};

// The sections at 149 000 and 149 600 km make 149 600 the current reading of vehicle 1 in every
// test.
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

// Against 149 600 km: 150 000 is 400 km above it and 150 100 is 500 km above it, so both are due
// by km; 151 000 is 1 400 km above and 148 000 is 1 600 km below, so neither is. A registration
// that expired last month is still listed but not bold, because the date flag covers only today to
// the window's end.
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
    // One record of the given kind for vehicle 1, dated 200 days back, with the row's due date and
    // next reading.
    VERIFY_DB(test::addPeriodicRow(*f, {kind, 1, day(-200), ddo, nextKm}));
    const QVector<DueItem> items = run(options());
    QTEST(!items.isEmpty(), "listed");
    if (items.isEmpty())
        return;
    QCOMPARE(items.size(), 1);
    QTEST(items.first().dateDue, "dateBold");
    QTEST(items.first().kmDue, "kmBold");
    // The item carries the vehicle's last reading, which is used for the km comparison.
    QCOMPARE(items.first().currentKm, 149600.0);
}

// One record of each kind, all due in 2 days, so the full check lists three and a check for one
// kind lists one.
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
    // One day ahead ends before the due date 2 days out, so nothing is listed.
    QVERIFY(run(narrow).isEmpty());
}

void TestStatusCheck::doneItemsShowOnlyWithShowAll()
{
    int id = 0;
    // A registration due in 5 days is marked done today.
    VERIFY_DB(id = test::addPeriodicRow(*f, {2, 1, day(-200), day(5)}));
    VERIFY_DB(PeriodicRecordRepository(f->data).markDone(id, kToday));
    const QVector<DueItem> items = run(options());
    // A done item is still returned by the check, but VisibleDueItems drops it unless showAll is
    // set.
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

// A due date 30 days ahead lies beyond the window, and 160 000 km is 10 400 km above the current
// reading.
void TestStatusCheck::nothingDueListsNothing()
{
    VERIFY_DB({
        test::addPeriodicRow(*f, {2, 1, day(-200), day(30)});
        test::addPeriodicRow(*f, {0, 1, day(-200), QVariant(), 160000.0});
    });
    QVERIFY(VisibleDueItems(run(options()), false).isEmpty());
}

// Three records, expected in the order they were added: a service of vehicle 1 due by km, a
// vehicle 1 insurance due in 4 days, and a vehicle 2 registration that expired 3 days ago.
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
    // The dates cell is the record's date, a dash, then the due date; with no due date nothing
    // follows the dash.
    QCOMPARE(service.dates, QStringLiteral("05.01.2026-"));
    // The readings cell is the reading with the next reading in brackets.
    QCOMPARE(service.readings, QStringLiteral("120000,00[150000,00]"));
    QCOMPARE(service.done, QStringLiteral("NE"));
    QCOMPARE(dueItemCells(items[1]).item, QStringLiteral("Osiguranje [Obavezno+kasko]"));
    // 365 days before 10 June 2026 is 10.06.2025, and 4 days after is 14.06.2026.
    QCOMPARE(dueItemCells(items[1]).dates, QStringLiteral("10.06.2025-14.06.2026"));
    // With neither a reading nor a next reading, the cell is empty.
    QCOMPARE(dueItemCells(items[1]).readings, QString());
    // A vehicle without any reading compares with 0.
    QCOMPARE(dueItemCells(items[2]).vehicle, QStringLiteral("ZG-2 Volvo FH"));
    QCOMPARE(dueItemCells(items[2]).currentKm, QStringLiteral("0,00"));
    // Without a next reading it is not due by the odometer, reading 0 or not.
    QVERIFY(!items[2].kmDue);
    QCOMPARE(dueItemCells(items[2]).item, QStringLiteral("Registracija [Periodička registracija]"));
    // Without a next reading only the reading itself is shown.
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
    // 106 000 − 100 000 = 6 000 km between day −60 and today, divided by 60 days, is 100 km a day.
    VERIFY_DB(perDay = AverageKmPerDay(f->data.IBTransaction1, 2, kToday));
    QCOMPARE(*perDay, 100.0);
    // A year later none of vehicle 1's sections fall in the 90 days, so there is no average.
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
    // An item already due by km also gets its forecast day: 10 June plus 3 days.
    QCOMPARE(items[0].forecastDay, kToday.addDays(3));
    QCOMPARE(dueItemCells(items[0]).forecast, QStringLiteral("predviđeno: oko 13.06.2026."));

    // Ten days ahead takes in the 9-day forecast, but not the 40-day one.
    o.days = 10;
    items = run(o);
    QCOMPARE(items.size(), 2);
    QCOMPARE(items[1].record.id, soon);
    QVERIFY(items[1].foundByForecast);
    // It is listed only through the forecast; its 900 km lies outside the margin, so it is not due
    // by km.
    QVERIFY(!items[1].kmDue);
    QCOMPARE(dueItemCells(items[1]).forecast, QStringLiteral("predviđeno: oko 19.06.2026."));
    // Only services are forecast.
    o.kind = PeriodicKind::Registration;
    QVERIFY(run(o).isEmpty());
}

// The day is the km left divided by km per day, rounded up: 1 000 / 100 = 10 days, 1 050 / 100 =
// 10.5 days, which makes 11, and a reading already past the due one gives today.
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

void TestStatusCheck::anyVisibleDueItem_data()
{
    // The alert column becomes the record's ninth field: 1 marks the record done and hides it, 0
    // leaves it visible.
    QTest::addColumn<int>("kind"); // -1: every kind
    QTest::addColumn<int>("recordKind");
    QTest::addColumn<int>("vehicle");
    QTest::addColumn<QVariant>("ddo");
    QTest::addColumn<QVariant>("nextKm");
    QTest::addColumn<QVariant>("alert");
    QTest::addColumn<bool>("any");
    const QVariant soon(QDateTime(kToday.addDays(3), QTime(0, 0)));
    const QVariant later(QDateTime(kToday.addDays(30), QTime(0, 0)));
    QTest::newRow("nothing due") << -1 << 2 << 1 << later << QVariant() << QVariant() << false;
    QTest::newRow("due by date") << -1 << 2 << 1 << soon << QVariant() << QVariant() << true;
    QTest::newRow("due by date, marked 0") << -1 << 2 << 1 << soon << QVariant() << QVariant(0) << true;
    QTest::newRow("due by date, done") << -1 << 2 << 1 << soon << QVariant() << QVariant(1) << false;
    // Vehicle −2 is a signal for the test body to clear VOZILOID, so the record belongs to no
    // vehicle.
    QTest::newRow("due by date, of no vehicle") << -1 << 2 << -2 << soon << QVariant() << QVariant() << false;
    QTest::newRow("due by date, another kind asked") << 1 << 2 << 1 << soon << QVariant() << QVariant() << false;
    // 149 800 is 200 km above the current 149 600, inside the margin, while the due date is beyond
    // the window.
    QTest::newRow("due by the odometer only") << -1 << 0 << 1 << later << QVariant(149800.0) << QVariant() << true;
    QTest::newRow("due by the odometer, done") << -1 << 0 << 1 << later << QVariant(149800.0) << QVariant(1) << false;
}

void TestStatusCheck::anyVisibleDueItem()
{
    QFETCH(int, kind);
    QFETCH(int, recordKind);
    QFETCH(int, vehicle);
    QFETCH(QVariant, ddo);
    QFETCH(QVariant, nextKm);
    QFETCH(QVariant, alert);
    VERIFY_DB({
        test::addPeriodicRow(*f, {recordKind, vehicle, day(-200), ddo, nextKm, {}, 1, 0, alert});
        if (vehicle == -2)
            f->db.exec(QStringLiteral("UPDATE VEVID SET VOZILOID=NULL"));
    });
    const StatusCheckOptions o = options(kind < 0 ? std::nullopt : std::optional(PeriodicKind(kind)));
    bool any = false;
    VERIFY_DB(any = AnyVisibleDueItem(f->data.IBTransaction1, o));
    // The quick yes/no answer has to match the full check filtered for visible items, and it has
    // to match the expected value.
    QCOMPARE(any, !VisibleDueItems(run(o), false).isEmpty());
    QTEST(any, "any");
}

namespace {

// The check as it was written first, vehicle by vehicle: the vehicles with
// records by the statement as written, each one's last reading, due records,
// kilometres per day and services ahead by statements of their own.
QVector<DueItem> vehicleByVehicle(db::Transaction &transaction, const StatusCheckOptions &options)
{
    // The commit at the end is reached only if every query succeeds.
    db::TransactionGuard guard(transaction);
    QVector<DueItem> items;
    // Forecasting applies only when it was asked for and the kind is either unset or Service, so a
    // registrations-only check with forecast on lists the same as without it.
    const bool forecastServices = options.forecast && (!options.kind || *options.kind == PeriodicKind::Service);
    QVector<QVariantList> vehicles;
    {
        // The left join keeps record vehicle ids that have no vehicle row, such as 99, with an
        // empty plate. Records with no vehicle give a row with a null id, which the loop skips.
        db::Query q(transaction, QStringLiteral("select distinct voziloid, vozilo.oznaka,vozilo.markaitip from vevid "
                                                "left join vozilo on vozilo.idvoz=vevid.voziloid"));
        vehicles = q.fetchAll();
    }
    // dateDue holds only for due dates from today to today plus days, and kmDue only for a next
    // reading within the margin on either side of the current reading.
    const auto item = [&](const PeriodicRecord &record, const QVariantList &vehicle, double current) {
        DueItem i;
        i.id = record.id;
        i.record = record;
        i.plate = vehicle.at(1).toString();
        i.makeAndModel = vehicle.at(2).toString();
        i.currentKm = current;
        i.dateDue = record.ddo && *record.ddo >= QDateTime(options.today, QTime(0, 0))
            && *record.ddo <= QDateTime(options.today.addDays(options.days), QTime(0, 0));
        i.kmDue = record.stanjeKm2 && current - options.margin <= *record.stanjeKm2
            && *record.stanjeKm2 <= current + options.margin;
        return i;
    };
    for (const QVariantList &vehicle : vehicles) {
        if (vehicle.at(0).isNull())
            continue;
        const int id = vehicle.at(0).toInt();
        // The current reading comes from LastOdometerReading.
        const double current = LastOdometerReading(transaction, id).km;
        QString sql = QStringLiteral("SELECT * FROM VEVID WHERE VOZILOID=:V");
        if (options.kind)
            sql += QStringLiteral(" AND TIP=:K");
        // (DDO<=D1) OR (DDO>=D1 AND DDO<=D2) takes every due date up to the window's end, past
        // ones included; that is why expired records are listed but not date-bold.
        sql += QStringLiteral(" AND ( ((DDO IS NOT NULL) AND ((DDO<=:D1) OR (DDO>=:D1 AND DDO<=:D2)))"
                              "  OR ((STANJEKM2 IS NOT NULL) AND (STANJEKM2>=:KM1 AND STANJEKM2<=:KM2)) )");
        db::Query due(transaction, sql);
        due.bind("V", id).bind("D1", QDateTime(options.today, QTime(0, 0)));
        due.bind("D2", QDateTime(options.today.addDays(options.days), QTime(0, 0)));
        due.bind("KM1", current - options.margin).bind("KM2", current + options.margin);
        if (options.kind)
            due.bind("K", int(*options.kind));
        // This vehicle's items start here, so forecast days are set only on its own services.
        const qsizetype first = items.size();
        // The ids listed so far, so that a service due by date but far ahead in km, like the one
        // at 201 300 due in 2 days, is not added again by the forecast query.
        QSet<int> found;
        due.open();
        while (due.next()) {
            items.append(item(PeriodicRecord::fromQuery(due), vehicle, current));
            found.insert(items.last().id);
        }
        due.close();
        if (!forecastServices)
            continue;
        const std::optional<double> perDay = AverageKmPerDay(transaction, id, options.today);
        // Without an average for the last days, this vehicle gets no forecast at all.
        if (!perDay)
            continue;
        for (qsizetype i = first; i < items.size(); ++i)
            if (items[i].record.kind == PeriodicKind::Service && items[i].record.stanjeKm2)
                items[i].forecastDay = ForecastDueDay(options.today, current, *items[i].record.stanjeKm2, *perDay);
        // Services whose next reading lies beyond the margin, ordered by next reading and then id.
        // Each one is added only if its forecast day falls within the window.
        db::Query ahead(transaction, QStringLiteral("SELECT * FROM VEVID WHERE VOZILOID=:V AND TIP=0 AND STANJEKM2 IS "
                                                    "NOT NULL AND STANJEKM2>:KM2 ORDER BY STANJEKM2,IDEV"));
        ahead.bind("V", id).bind("KM2", current + options.margin);
        ahead.open();
        while (ahead.next()) {
            const PeriodicRecord record = PeriodicRecord::fromQuery(ahead);
            const QDate day = ForecastDueDay(options.today, current, *record.stanjeKm2, *perDay);
            if (found.contains(record.id) || day > options.today.addDays(options.days))
                continue;
            items.append(item(record, vehicle, current));
            items.last().forecastDay = day;
            items.last().foundByForecast = true;
        }
    }
    guard.commit();
    return items;
}

// One line per item, holding the fields that have to match. Comparing the two lists checks the
// count, the order and every value, and names the item that differs.
QStringList describe(const QVector<DueItem> &items)
{
    QStringList lines;
    for (const DueItem &i : items)
        lines << QStringLiteral("%1 %2 %3 %4 %5 %6 %7 %8 %9")
                     .arg(i.id)
                     .arg(i.plate, i.makeAndModel)
                     .arg(i.currentKm, 0, 'f', 3)
                     .arg(int(i.dateDue))
                     .arg(int(i.kmDue))
                     .arg(i.forecastDay ? i.forecastDay->toString(Qt::ISODate) : QStringLiteral("-"))
                     .arg(int(i.foundByForecast))
                     .arg(i.record.voziloId);
    return lines;
}

} // namespace

// Each row picks a kind (or every kind), whether to forecast, and how many days ahead, covering
// the paths of the check.
void TestStatusCheck::sameItemsAsVehicleByVehicle_data()
{
    QTest::addColumn<int>("kind"); // -1: every kind
    QTest::addColumn<bool>("forecast");
    QTest::addColumn<int>("days");
    QTest::newRow("every kind") << -1 << false << 7;
    QTest::newRow("every kind, forecast") << -1 << true << 7;
    QTest::newRow("every kind, forecast, 30 days ahead") << -1 << true << 30;
    QTest::newRow("services, forecast") << 0 << true << 10;
    QTest::newRow("insurance") << 1 << false << 7;
    QTest::newRow("registrations, forecast asked") << 2 << true << 7;
}

void TestStatusCheck::sameItemsAsVehicleByVehicle()
{
    QFETCH(int, kind);
    QFETCH(bool, forecast);
    QFETCH(int, days);
    // ZG-1: 149 600 from the fixture. ZG-2: its highest reading on an order
    // older than its latest, whose readings are lower (a meter replaced).
    // ZG-3: its latest order has no sections. ZG-4: no orders. Vehicle 99:
    // records but no vehicle row. Records of no vehicle, and some done.
    VERIFY_DB({
        f->addVehicle(3, "DAF XF", "ZG-3", 0);
        f->addVehicle(4, "Iveco S-Way", "ZG-4", 0);
        f->addOrder(20, "2/2026", 2);
        addSection(20, -80, 200000);
        addSection(20, -79, 201000);
        f->addOrder(21, "3/2026", 2);
        addSection(21, -20, 1000);
        addSection(21, -10, 4000);
        f->addOrder(30, "4/2026", 3);
        addSection(30, -60, 50000);
        addSection(30, -40, 53000);
        f->addOrder(31, "5/2026", 3);
        f->db.exec(QStringLiteral("UPDATE NALOZI SET DATUM=:D WHERE IDNALOG=31"), {{"D", kToday.addDays(-1)}});
        for (int vehicle : {1, 2, 3, 4, 99}) {
            // Each vehicle gets the same ten records: due dates in the past, near and far; next
            // readings near ZG-1's 149 600, ZG-2's 201 000, ZG-3's 53 000, and far from all of
            // them; and one registration marked done.
            test::addPeriodicRow(*f, {2, vehicle, day(-300), day(-5)});
            test::addPeriodicRow(*f, {1, vehicle, day(-300), day(6), QVariant(), {}, 1});
            test::addPeriodicRow(*f, {1, vehicle, day(-300), day(20), QVariant(), {}, 2});
            test::addPeriodicRow(*f, {0, vehicle, day(-300), QVariant(), 149900.0, QStringLiteral("Mali servis")});
            test::addPeriodicRow(*f, {0, vehicle, day(-300), day(2), 201300.0, QStringLiteral("Veliki servis")});
            test::addPeriodicRow(*f, {0, vehicle, day(-300), QVariant(), 202200.0, QStringLiteral("Kočnice")});
            test::addPeriodicRow(*f, {0, vehicle, day(-300), QVariant(), 54000.0, QStringLiteral("Gume")});
            test::addPeriodicRow(*f, {0, vehicle, day(-300), QVariant(), 53900.0, QStringLiteral("Ulje")});
            test::addPeriodicRow(*f, {0, vehicle, day(-300), QVariant(), 400.0, QStringLiteral("Prvi")});
            test::addPeriodicRow(*f, {2, vehicle, day(-300), day(3), QVariant(), {}, 1, 0, 1});
        }
        test::addPeriodicRow(*f, {2, -1, day(-300), day(1)});
        f->db.exec("INSERT INTO VEVID (TIP,DDO,VOZILOID) VALUES (2,:D,NULL)", {{"D", day(1)}});
    });
    StatusCheckOptions o = options(kind < 0 ? std::nullopt : std::optional(PeriodicKind(kind)));
    o.forecast = forecast;
    o.days = days;
    QVector<DueItem> before;
    VERIFY_DB(before = vehicleByVehicle(f->data.IBTransaction1, o));
    const QVector<DueItem> ours = run(o);
    // At least five items, so that two empty lists cannot pass as equal.
    QVERIFY(ours.size() >= 5);
    QCOMPARE(describe(ours), describe(before));
    // The fixture has services found by their forecast alone.
    QCOMPARE(std::any_of(ours.cbegin(), ours.cend(), [](const DueItem &i) { return i.foundByForecast; }),
             forecast && kind <= 0);
    // The cell texts are compared pair by pair, which relies on the order already matched by
    // describe.
    for (qsizetype i = 0; i < ours.size(); ++i)
        QCOMPARE(dueItemCells(ours[i]).item + dueItemCells(ours[i]).dates + dueItemCells(ours[i]).readings
                     + dueItemCells(ours[i]).done,
                 dueItemCells(before[i]).item + dueItemCells(before[i]).dates + dueItemCells(before[i]).readings
                     + dueItemCells(before[i]).done);
}

QTEST_GUILESS_MAIN(TestStatusCheck)
#include "tst_statuscheck.moc"
