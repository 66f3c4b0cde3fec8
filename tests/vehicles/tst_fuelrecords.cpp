// The fuel of the vehicles screen without its windows: a vehicle's sections
// and purchases with their filters, the fuel kinds, the receipts entered
// outside an order, and the all-vehicle consumption.

#include "support/GeneratedCompanies.h"
#include "vehicles/FleetFuelSummary.h"
#include "vehicles/FuelPurchaseRecord.h"
#include "vehicles/VehicleFixture.h"
#include "vehicles/VehicleFuelRecords.h"

#include "core/Amounts.h"

#include <QTest>

using namespace kalvor;

// Each slot gets a new vehicle fixture from init and loses it in cleanup, so no receipts, orders
// or sections carry over from one test to the next. The generated-company tests open their own
// databases instead.
class TestFuelRecords : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test calls this before every test function, so f is never null inside a slot.
    void init() { f = test::makeVehicleFixture(); }
    void cleanup() { f.reset(); }
    void purchasesThroughTheFilters_data();
    void purchasesThroughTheFilters();
    void fuelKindsIgnoreLetterCase();
    void sectionsOfTheVehicleAsVehicleOrTrailer();
    void purchaseRecordSaysWhatIsMissing_data();
    void purchaseRecordSaysWhatIsMissing();
    void purchaseRecordWritesBothModes();
    void fleetSummary_data();
    void fleetSummary();
    void sameRowsAsTheScreensStatementsOnGeneratedCompanies();
    void fleetSummaryAsTheSubqueriesOnGeneratedCompanies();

private:
    // Inserts one receipt with an amount of 10 and partner -1. Kind goes to BENZIN: 1 is a tank
    // fill-up, 2 the refrigeration unit's fuel, and 0 a receipt that is not fuel. A negative order
    // stands for a purchase outside any order, for the vehicle whose id is its negation.
    void addReceipt(int order, const QDate &date, int kind, double km, double litres, const QString &fuel = {},
                    const QString &number = {})
    {
        f->db.exec("INSERT INTO RACUNI (IDNALOG,DATRAC,IZNOS,BENZIN,BENZINKM,BENZINKOL,VRSTAGORIVA,BROJ,IDPARTNER) "
                   "VALUES (:N,:D,10,:B,:KM,:L,:VG,:BR,-1)",
                   {{"N", order}, {"D", date}, {"B", kind}, {"KM", km}, {"L", litres}, {"VG", fuel}, {"BR", number}});
    }
    // Vehicle 1 (a lorry) pulls trailer 2 on order 10; order 11 is of
    // vehicle 3; purchases outside an order for 1.
    void addFleet()
    {
        // Vehicles 1 and 3 have kind 0 and trailer 2 has kind 1, the value the fleet statement at
        // the end of the file drops when trailers are left out.
        f->addVehicle(1, "MAN TGX", "ZG-1", 0);
        f->addVehicle(2, "Krone", "ZG-2", 1);
        f->addVehicle(3, "Iveco", "ST-3", 0);
        // Order 10 has vehicle 1 with trailer 2, so both see its receipts and sections; order 11
        // belongs to vehicle 3 alone.
        f->addOrder(10, "10/2024", 1, 2);
        f->addOrder(11, "11/2024", 3);
        // R-1, R-2 and R-3 spell one fuel kind three ways, which exercises the case-blind kind
        // filter.
        addReceipt(10, QDate(2024, 3, 1), 1, 100000, 50, "Eurodiesel", "R-1");
        addReceipt(10, QDate(2024, 3, 5), 2, 100200, 5, "eurodiesel", "R-2");
        // Order -1 is a purchase for vehicle 1 outside any order, which trailer 2 does not see.
        addReceipt(-1, QDate(2024, 3, 10), 1, 100500, 150, "EURODIESEL", "R-3");
        addReceipt(10, QDate(2024, 3, 20), 1, 101000, 160, "Plin", "R-4");
        addReceipt(11, QDate(2024, 3, 20), 1, 5000, 40, "Plin", "R-5");
        // BENZIN is 0, so no purchase list or fuel summary includes this receipt.
        addReceipt(10, QDate(2024, 3, 21), 0, 0, 0, {}, "cestarina");
    }

    std::unique_ptr<test::VehicleFixture> f;
};

// Litres for vehicle 1 add up from addFleet. All four fuel receipts give 160+150+5+50 = 365. Tank
// only drops R-2's 5 for 360. Eurodiesel in any case drops R-4's Plin for 205. Type 2 with the
// kind leaves R-2 alone.
void TestFuelRecords::purchasesThroughTheFilters_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<QString>("kind");
    QTest::addColumn<bool>("period");
    QTest::addColumn<QStringList>("numbers");
    QTest::addColumn<QString>("litres");
    // By reading, latest first; the one outside an order is "NIJE NALOG".
    QTest::newRow("all") << 0 << "" << false << QStringList{"R-4", "R-3", "R-2", "R-1"} << "365,00";
    QTest::newRow("tank only") << 1 << "" << false << QStringList{"R-4", "R-3", "R-1"} << "360,00";
    QTest::newRow("a kind in small letters") << 0 << "eurodiesel" << false << QStringList{"R-3", "R-2", "R-1"}
                                             << "205,00";
    QTest::newRow("type and kind") << 2 << "EuroDiesel" << false << QStringList{"R-2"} << "5,00";
    // Both bounds are inclusive: R-2 on the 5th and R-3 on the 10th give 5+150 = 155.
    QTest::newRow("the days of March 5 to 10") << 0 << "" << true << QStringList{"R-3", "R-2"} << "155,00";
}

void TestFuelRecords::purchasesThroughTheFilters()
{
    QFETCH(int, type);
    QFETCH(QString, kind);
    QFETCH(bool, period);
    QFETCH(QStringList, numbers);
    QFETCH(QString, litres);
    VERIFY_DB(addFleet());
    // Type goes in as the raw int of the data row; the period stays empty unless the row asks for
    // one.
    FuelPurchaseFilter filter{type, kind, std::nullopt};
    if (period)
        filter.period = FuelPeriod{QDate(2024, 3, 5), QDate(2024, 3, 10)};
    QVector<VehiclePurchase> rows;
    VERIFY_DB(rows = VehiclePurchases(f->data.Read, 1, filter));
    QStringList got;
    for (const VehiclePurchase &p : rows)
        got << p.number;
    QCOMPARE(got, numbers);
    // FormatAmount writes a decimal comma and two places, as in "365,00".
    QCOMPARE(FormatAmount(PurchasedLitres(rows)), litres);
    for (const VehiclePurchase &p : rows) {
        const QStringList cells = VehiclePurchaseCells(p);
        // Cell 4 is the order label. R-3, bought outside an order, shows the fixed label instead
        // of an order's, and outsideOrder() agrees with it.
        QCOMPARE(cells.at(4), p.number == "R-3" ? QString("NIJE NALOG") : QString("10/2024"));
        QCOMPARE(p.outsideOrder(), p.number == "R-3");
    }
    // Only the unfiltered list has R-3 second, after R-4's higher reading. Its cells are reading,
    // litres, date, number and label, in that order.
    if (!period && type == 0 && kind.isEmpty())
        QCOMPARE(VehiclePurchaseCells(rows.at(1)), QStringList({"100500,00", "150,00", "10.03.2024.", "R-3",
                                                                "NIJE NALOG"}));
    // The trailer sees the receipts of its order, not those bought for 1.
    VERIFY_DB(rows = VehiclePurchases(f->data.Read, 2, {}));
    QCOMPARE(rows.size(), 3);
}

void TestFuelRecords::fuelKindsIgnoreLetterCase()
{
    // R-6 and R-7 spell one kind in two cases, including a letter outside ASCII, so upper-casing
    // has to go beyond plain Latin letters.
    VERIFY_DB({
        addFleet();
        addReceipt(11, QDate(2024, 3, 22), 1, 5100, 30, "Dizel čisti", "R-6");
        addReceipt(11, QDate(2024, 3, 23), 1, 5200, 20, "DIZEL ČISTI", "R-7");
    });
    QStringList kinds;
    VERIFY_DB(kinds = FuelKinds(f->data.Read));
    // Sorted here because the order FuelKinds returns is not part of what is checked.
    kinds.sort();
    // Each kind comes back once, upper-cased, however many spellings the receipts use.
    QCOMPARE(kinds, QStringList({"DIZEL ČISTI", "EURODIESEL", "PLIN"}));
    // The kind chosen in either letter case finds both receipts.
    for (const QString &kind : {QStringLiteral("DIZEL ČISTI"), QStringLiteral("dizel čisti")}) {
        QVector<VehiclePurchase> rows;
        VERIFY_DB(rows = VehiclePurchases(f->data.Read, 3, {FuelPurchaseType::All, kind, std::nullopt}));
        QStringList numbers;
        for (const VehiclePurchase &p : rows)
            numbers << p.number;
        // R-5 is Plin and drops out; of the two left, the higher reading 5200 comes first.
        QCOMPARE(numbers, QStringList({"R-7", "R-6"}));
    }
}

void TestFuelRecords::sectionsOfTheVehicleAsVehicleOrTrailer()
{
    // Order 11's section belongs to vehicle 3 and must not appear for vehicle 1 or 2.
    VERIFY_DB({
        addFleet();
        f->db.exec("INSERT INTO DIONICE (IDNALOG,DATUM,STANJEKM,RELACIJA) VALUES (10,'2024-03-02',100300,'Graz')");
        f->db.exec("INSERT INTO DIONICE (IDNALOG,DATUM,STANJEKM,RELACIJA) VALUES (10,'2024-03-01',100000,'Zagreb')");
        f->db.exec("INSERT INTO DIONICE (IDNALOG,DATUM,STANJEKM,RELACIJA) VALUES (11,'2024-03-01',5000,'Split')");
        // No reading: first, as the engine sorts an empty value; one reading
        // twice: by day.
        f->db.exec("INSERT INTO DIONICE (IDNALOG,DATUM,STANJEKM,RELACIJA) VALUES (10,'2024-03-04',NULL,'Karlovac')");
        f->db.exec("INSERT INTO DIONICE (IDNALOG,DATUM,STANJEKM,RELACIJA) VALUES (10,'2024-03-01',100300,'Rijeka')");
    });
    for (int vehicle : {1, 2}) {
        QVector<VehicleSection> rows;
        VERIFY_DB(rows = VehicleSections(f->data.Read, vehicle));
        QStringList routes;
        for (const VehicleSection &s : rows)
            routes << s.route;
        // Karlovac has no reading and comes first. Rijeka and Graz share 100300 and go by day, 1
        // March before 2 March. Vehicle 2 sees the same list as trailer on order 10.
        QCOMPARE(routes, QStringList({"Karlovac", "Zagreb", "Rijeka", "Graz"}));
        QCOMPARE(rows.at(1).orderLabel, QString("10/2024"));
    }
    QVector<VehicleSection> rows;
    // A one-day window keeps only Graz: Rijeka is on the 1st and Karlovac on the 4th.
    VERIFY_DB(rows = VehicleSections(f->data.Read, 1, FuelPeriod{QDate(2024, 3, 2), QDate(2024, 3, 2)}));
    QCOMPARE(rows.size(), 1);
    QCOMPARE(rows.at(0).odometer, 100300.0);
}

// Mode 5 takes a reading, litres and an amount; mode 0 needs only an amount. A reading of 0, or
// litres that do not read as a number, count as missing.
void TestFuelRecords::purchaseRecordSaysWhatIsMissing_data()
{
    QTest::addColumn<int>("mode");
    QTest::addColumn<QString>("odometer");
    QTest::addColumn<QString>("litres");
    QTest::addColumn<QString>("amount");
    QTest::addColumn<int>("field");
    QTest::addColumn<QString>("message");
    using F = FuelPurchaseRecord::Field;
    QTest::newRow("no reading") << 5 << "" << "40" << "100" << int(F::Odometer) << "Niste unijeli stanje km!";
    QTest::newRow("a reading of 0") << 5 << "0,00" << "40" << "100" << int(F::Odometer)
                                    << "Niste unijeli stanje km!";
    QTest::newRow("no litres") << 5 << "1000" << "abc" << "100" << int(F::Litres)
                               << "Niste unijeli količinu goriva!";
    QTest::newRow("no amount") << 5 << "1000" << "40" << "0" << int(F::Amount) << "Niste unijeli iznos računa!";
    // With nothing missing, the fault names no field and carries an empty message.
    QTest::newRow("a purchase") << 5 << "1000" << "40" << "100" << int(F::None) << "";
    QTest::newRow("a partner's needs no fuel") << 0 << "" << "" << "12,50" << int(F::None) << "";
    QTest::newRow("a partner's without amount") << 0 << "" << "" << "" << int(F::Amount)
                                                << "Niste unijeli iznos računa!";
}

void TestFuelRecords::purchaseRecordSaysWhatIsMissing()
{
    QFETCH(int, mode);
    QFETCH(QString, odometer);
    QFETCH(QString, litres);
    QFETCH(QString, amount);
    QFETCH(int, field);
    QFETCH(QString, message);
    FuelPurchaseRecord r;
    r.mode = mode;
    r.odometer = odometer;
    r.litres = litres;
    r.amount = amount;
    const FuelPurchaseRecord::Fault fault = r.check();
    QCOMPARE(int(fault.field), field);
    QCOMPARE(fault.message, message);
}

void TestFuelRecords::purchaseRecordWritesBothModes()
{
    VERIFY_DB(f->addVehicle(7, "DAF", "RI-7", 0));
    FuelPurchaseRecord r;
    // Mode 7 writes the receipt outside any order for vehicle 7, with IDNALOG -7, as the first row
    // read back shows.
    r.mode = 7;
    r.date = QDate(2024, 4, 2);
    // The text is in local form, with a dot for thousands and a comma for decimals: it is stored
    // as 1234.5, and the reading "120.000,0" as 120000.
    r.amount = "1.234,50";
    r.currency = "EUR";
    r.payment = 1;
    r.partnerId = 3;
    r.number = "77";
    r.odometer = "120.000,0";
    r.litres = "300,5";
    // A leading space and 70 extra characters: the stored kind loses the space and keeps 59
    // characters, "Eurodiesel" plus 49 x.
    r.fuelKind = QString(" Eurodiesel") + QString(70, 'x');
    r.fuel = FuelPurchaseRecord::Refrigeration;
    VERIFY_DB(r.insert(f->data.IBTransaction1));
    // A copy in mode 0 writes IDNALOG 0 and BENZIN 0, with reading, litres and kind left NULL even
    // though the copy still holds them.
    FuelPurchaseRecord partner = r;
    partner.mode = 0;
    VERIFY_DB(partner.insert(f->data.IBTransaction1));
    // insert leaves the transaction inactive, so the rows are read back through f->db.
    QVERIFY(!f->data.IBTransaction1.isActive());
    QVector<QVariantList> rows;
    VERIFY_DB(rows = f->db.rows("SELECT IDNALOG,IZNOS,VALUTA,NACIN,IDPARTNER,BENZIN,BENZINKM,"
                                                   "BENZINKOL,VRSTAGORIVA FROM RACUNI ORDER BY IDRAC"));
    QCOMPARE(rows.size(), 2);
    // NULL is written as the word, so it cannot be confused with an empty text.
    const auto texts = [](const QVariantList &row) {
        QStringList t;
        for (const QVariant &v : row)
            t << (v.isNull() ? QString("NULL") : v.toString());
        return t.join('|');
    };
    QCOMPARE(texts(rows[0]), "-7|1234.5|EUR|1|3|2|120000|300.5|Eurodiesel" + QString(49, 'x'));
    QCOMPARE(texts(rows[1]), QString("0|1234.5|EUR|1|3|0|NULL|NULL|NULL"));
}

// Vehicle 2 has kind 1 and only joins with trailers. Order 10 gives it R-1 and R-4: 1000 km and
// 210 l, 21 per 100 km over all litres, and 160/1000 = 16 after the first. Totals divide all
// litres by all kilometres: 400/1000 = 40, and 610/2000 = 30,50.
void TestFuelRecords::fleetSummary_data()
{
    QTest::addColumn<bool>("trailers");
    QTest::addColumn<bool>("period");
    QTest::addColumn<QStringList>("rows");
    QTest::addColumn<QStringList>("totals");
    // Vehicle 1: 100000 (50 l), 100500 (150 l), 101000 (160 l): 1000 km,
    // 360 l, 36 l per 100 km over every litre, 31 after the first fill-up.
    // Vehicle 3 has one receipt: no kilometres.
    QTest::newRow("without trailers") << false << false
                                      << QStringList{"ST-3\tIveco\t\t40,00\t\t", "ZG-1\tMAN TGX\t1.000,00\t360,00\t(36,00)\t31,00"}
                                      << QStringList{"1.000,00", "400,00", "40,00"};
    QTest::newRow("with trailers") << true << false
                                   << QStringList{"ST-3\tIveco\t\t40,00\t\t", "ZG-1\tMAN TGX\t1.000,00\t360,00\t(36,00)\t31,00",
                                                  "ZG-2\tKrone\t1.000,00\t210,00\t(21,00)\t16,00"}
                                   << QStringList{"2.000,00", "610,00", "30,50"};
    // From March 10: the lowest reading is that of the 10th.
    QTest::newRow("a window") << false << true
                              << QStringList{"ST-3\tIveco\t\t40,00\t\t", "ZG-1\tMAN TGX\t500,00\t310,00\t(62,00)\t32,00"}
                              << QStringList{"500,00", "350,00", "70,00"};
}

void TestFuelRecords::fleetSummary()
{
    QFETCH(bool, trailers);
    QFETCH(bool, period);
    QFETCH(QStringList, rows);
    QFETCH(QStringList, totals);
    VERIFY_DB(addFleet());
    std::optional<FuelPeriod> window;
    if (period)
        window = FuelPeriod{QDate(2024, 3, 10), QDate(2024, 12, 31)};
    FleetFuelSummary summary;
    VERIFY_DB(summary = ComputeFleetFuelSummary(f->data.Read, trailers, window));
    QStringList got;
    for (const FleetFuelRow &row : summary.rows)
        got << FleetFuelCells(row).join('\t');
    QCOMPARE(got, rows);
    QCOMPARE(FleetFuelTotalTexts(summary), totals);
}

// The sections and purchases against the statements of the vehicles screen
// with the vehicle written into their text, every vehicle of the generated
// companies, with and without a window and a kind.
void TestFuelRecords::sameRowsAsTheScreensStatementsOnGeneratedCompanies()
{
    // The vehicle id is written into the text; only the dates are bound, as D1 and D2.
    const auto sections = [](int v, bool period) {
        const QString n = QString::number(v);
        return "SELECT DIONICE.IDDIONICA FROM NALOZI,DIONICE WHERE NALOZI.IDNALOG=DIONICE.IDNALOG AND "
               "(NALOZI.VOZILOID=" + n + " OR NALOZI.PRIKLJUCNOID=" + n + ") "
            + QString(period ? "AND DIONICE.DATUM>=:D1 AND DIONICE.DATUM<=:D2 " : "") + "ORDER BY DIONICE.STANJEKM";
    };
    const auto purchases = [](int v, bool period, const QString &kind) {
        const QString n = QString::number(v);
        // The kind goes into the text quoted and is compared with the upper-cased column, so it
        // has to be upper case already, as the kind read from the company is.
        const QString pieces = (kind.isEmpty() ? QString() : " AND UPPER(RACUNI.VRSTAGORIVA)='" + kind + "'")
            + (period ? " AND RACUNI.DATRAC>=:D1 AND RACUNI.DATRAC<=:D2" : "");
        // Columns 1 and 2 are the order id and label, so RACUNI's own columns start at 3. The
        // ORDER BY positions 13 and 9 are the reading and the partner, which is why r.at(2) and
        // r.at(8) are used below.
        return "SELECT NALOZI.IDNALOG, NALOZI.OZNAKA,RACUNI.* FROM NALOZI,RACUNI WHERE NALOZI.IDNALOG=RACUNI.IDNALOG "
               "AND RACUNI.BENZIN<>0 AND (NALOZI.VOZILOID=" + n + " OR NALOZI.PRIKLJUCNOID=" + n + ")" + pieces
            + " UNION SELECT 0,CAST('NIJE NALOG' AS VARCHAR(12)),RACUNI.* FROM RACUNI WHERE RACUNI.IDNALOG<0 AND "
              "RACUNI.IDNALOG=-" + n + pieces + " ORDER BY 13 DESC,9 DESC";
    };
    for (std::uint32_t seed : test::companySeeds()) {
        db::Database database;
        VERIFY_DB(database.open(test::TestDatabase::connectParams(test::generatedCompany(seed))));
        db::Transaction t(database);
        test::Rows vehicles, span, kinds;
        VERIFY_DB(vehicles = test::fetchRows(t, "SELECT IDVOZ FROM VOZILO"));
        VERIFY_DB(span = test::fetchRows(t, "SELECT MIN(DATRAC), MAX(DATRAC) FROM RACUNI"));
        // Takes a single upper-cased, non-empty kind of a fuel receipt; with none, the empty kind
        // is tried twice in the loop below.
        VERIFY_DB(kinds = test::fetchRows(t, "SELECT FIRST 1 UPPER(VRSTAGORIVA) FROM RACUNI WHERE BENZIN<>0 "
                                             "AND VRSTAGORIVA>''"));
        const QDate first = span[0][0].toDate(), last = span[0][1].toDate();
        // The window starts a quarter in from each end of the receipt dates: for a span of 400
        // days, from day 100 to day 300.
        const FuelPeriod middle{first.addDays(first.daysTo(last) / 4), last.addDays(-first.daysTo(last) / 4)};
        const QVariantMap dates{{"D1", middle.from}, {"D2", middle.to}};
        const QString kind = kinds.isEmpty() ? QString() : kinds[0][0].toString();
        int withPurchases = 0;
        for (const QVariantList &v : vehicles) {
            const int id = v.at(0).toInt();
            for (bool period : {false, true}) {
                const std::optional<FuelPeriod> window = period ? std::optional<FuelPeriod>(middle) : std::nullopt;
                test::Rows expected;
                VERIFY_DB(expected = test::fetchRows(t, sections(id, period), period ? dates : QVariantMap{}));
                QVector<VehicleSection> ours;
                // The statement orders only by reading, so sections with the same reading may come
                // in any order. Ids are therefore compared as sorted sets, and our order is
                // checked separately never to fall.
                VERIFY_DB(ours = VehicleSections(t, id, window));
                // The same sections, by reading (sections of one reading in any order).
                QStringList a, b;
                for (qsizetype i = 0; i < ours.size(); ++i) {
                    a << QString::number(ours[i].id);
                    if (i > 0)
                        QVERIFY(ours[i - 1].odometer <= ours[i].odometer);
                }
                for (const QVariantList &r : expected)
                    b << r.at(0).toString();
                a.sort();
                b.sort();
                QCOMPARE(a, b);
                for (const QString &k : {QString(), kind}) {
                    VERIFY_DB(expected = test::fetchRows(t, purchases(id, period, k), period ? dates : QVariantMap{}));
                    QVector<VehiclePurchase> rows;
                    VERIFY_DB(rows = VehiclePurchases(t, id, {FuelPurchaseType::All, k, window}));
                    QStringList a, b;
                    for (const VehiclePurchase &p : rows)
                        a << QString::number(p.id);
                    // By reading descending, then partner descending, as the statement sorts.
                    QHash<int, int> partnerOf;
                    for (const QVariantList &r : expected)
                        partnerOf.insert(r.at(2).toInt(), r.at(8).toInt());
                    for (qsizetype i = 1; i < rows.size(); ++i)
                        QVERIFY(rows[i - 1].odometer > rows[i].odometer
                                || (rows[i - 1].odometer == rows[i].odometer
                                    && partnerOf.value(rows[i - 1].id) >= partnerOf.value(rows[i].id)));
                    for (const QVariantList &r : expected)
                        b << r.at(2).toString();
                    a.sort();
                    b.sort();
                    QCOMPARE(a, b);
                    // Counted over both windows and both kinds; at least three non-empty lists per
                    // company keep the comparisons from passing on empty data.
                    withPurchases += rows.isEmpty() ? 0 : 1;
                }
            }
        }
        QVERIFY(withPurchases >= 3);
        database.close();
    }
}

// The one pass over the receipts against the per-vehicle subqueries it
// replaces, with and without trailers and a window.
void TestFuelRecords::fleetSummaryAsTheSubqueriesOnGeneratedCompanies()
{
    // own(r) is a tank receipt (BENZIN 1) of the vehicle: bought outside an order under its
    // negated id, or on an order where it is vehicle or trailer, within the window if one is
    // given.
    const auto statement = [](bool trailers, bool period) {
        const auto own = [period](const QString &r) {
            return "(" + r + ".benzin=1 and ((" + r + ".idnalog=-vozilo.idvoz) or (vozilo.idvoz in (select "
                   "nalozi.voziloid from nalozi where nalozi.idnalog=" + r + ".idnalog)) or (vozilo.idvoz in (select "
                   "nalozi.prikljucnoid from nalozi where nalozi.idnalog=" + r + ".idnalog)))"
                + (period ? " and " + r + ".datrac>=:D1 and " + r + ".datrac<=:D2" : QString()) + ")";
        };
        // Per vehicle: highest minus lowest reading, all litres, and litres of fill-ups above the
        // lowest reading. Without trailers, vehicles of kind 1 are dropped.
        return "select vozilo.idvoz, (select max(r.benzinkm)-min(r.benzinkm) from racuni r where " + own("r")
            + "), (select sum(r.benzinkol) from racuni r where " + own("r") + "), (select sum(r.benzinkol) from "
              "racuni r where " + own("r") + " and r.benzinkm>(select min(m.benzinkm) from racuni m where " + own("m")
            + ")) from vozilo" + (trailers ? QString() : QString(" where vrsta<>1"));
    };
    for (std::uint32_t seed : test::companySeeds()) {
        db::Database database;
        VERIFY_DB(database.open(test::TestDatabase::connectParams(test::generatedCompany(seed))));
        db::Transaction t(database);
        test::Rows span;
        VERIFY_DB(span = test::fetchRows(t, "SELECT MIN(DATRAC), MAX(DATRAC) FROM RACUNI"));
        const QDate first = span[0][0].toDate(), last = span[0][1].toDate();
        // Here the window is trimmed by a third at each end rather than a quarter.
        const FuelPeriod middle{first.addDays(first.daysTo(last) / 3), last.addDays(-first.daysTo(last) / 3)};
        for (bool trailers : {false, true})
            for (bool period : {false, true}) {
                test::Rows expected;
                VERIFY_DB(expected = test::fetchRows(t, statement(trailers, period),
                                                     period ? QVariantMap{{"D1", middle.from}, {"D2", middle.to}}
                                                            : QVariantMap{}));
                FleetFuelSummary ours;
                VERIFY_DB(ours = ComputeFleetFuelSummary(t, trailers, period ? std::optional(middle) : std::nullopt));
                QStringList a, b;
                for (const FleetFuelRow &row : ours.rows)
                    a << QStringLiteral("%1 %2 %3 %4").arg(row.vehicleId).arg(FormatAmount(row.kilometres),
                                                                           FormatAmount(row.litres),
                                                                           FormatAmount(row.litresAfterFirst));
                for (const QVariantList &r : expected)
                    b << QStringLiteral("%1 %2 %3 %4").arg(r.at(0).toInt()).arg(FormatAmount(r.at(1).toDouble()),
                                                                             FormatAmount(r.at(2).toDouble()),
                                                                             FormatAmount(r.at(3).toDouble()));
                a.sort();
                b.sort();
                QCOMPARE(a, b);
            }
        database.close();
    }
}

// The moc include is needed because the Q_OBJECT class is declared in this file.
QTEST_GUILESS_MAIN(TestFuelRecords)
#include "tst_fuelrecords.moc"
