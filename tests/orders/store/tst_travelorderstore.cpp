// Loading, checking and saving travel orders on a real database: every
// column and child table round trips, the checks refuse in their order with
// nothing written, and a failed save leaves no trace and can be repeated.

#include "cash/CashLedger.h"
#include "core/Settings.h"
#include "orders/store/TravelOrderStore.h"
#include "support/TestDatabase.h"

#include <QtTest>

using namespace kalvor;

namespace {

// The drivers' list (ids 1 and 2) and the employees' list (ids 1 to 4) that loading matches stored
// names against; ids absent here, such as 8 and 9, come back unlisted.
const OrderEmployeeLists kLists{
    {{1, QStringLiteral("Horvat Ivan")}, {2, QStringLiteral("Kovač Marko")}},
    {{1, QStringLiteral("Horvat Ivan")}, {2, QStringLiteral("Kovač Marko")}, {3, QStringLiteral("Šimić Ana")},
     {4, QStringLiteral("Babić Luka")}},
};

// The base and alternative currencies HRK and EUR are also what an order without stored currencies
// gets on loading; AutomatskaOznaka 0 keeps the typed label, and only
// automaticLabelIsGeneratedAtSaving turns it on.
Settings testSettings()
{
    Settings s;
    s.set(QStringLiteral("DefValuta"), QStringLiteral("HRK"));
    s.set(QStringLiteral("AltValuta"), QStringLiteral("EUR"));
    s.set(QStringLiteral("AutomatskaOznaka"), 0);
    return s;
}

// Every section departs at 8:00, so ordering sections by day and departure only changes when a
// test gives one another time, as the 6:00 Salzburg section does.
SectionRow section(int day, double km, const QString &relation)
{
    SectionRow s;
    s.date = QDate(2026, 3, day);
    s.odometer = km;
    s.relation = relation;
    s.departure = QTime(8, 0);
    s.arrival = QTime(17, 30);
    s.driving = QTime(9, 30);
    s.waiting = QTime(0, 45);
    s.loading = QTime(1, 15);
    s.breakdowns = QTime(0, 5);
    s.rests = QTime(0, 50);
    s.stops = QTime(0, 10);
    s.tractorLoaded = 120;
    s.tractorEmpty = 30.5;
    s.trailerLoaded = 110;
    s.trailerEmpty = 20;
    s.tractorTkm = 1200;
    s.trailerTkm = 990;
    s.totalTkm = 2190;
    return s;
}

// An order with something in every field and child table.
TravelOrder fullOrder()
{
    TravelOrder o;
    // Padded on purpose: the save trims it, and the trimmed "17/2026" is what is stored and
    // returned.
    o.label = QStringLiteral("  17/2026 ");
    o.place = QStringLiteral("Čakovec");
    o.orderDate = QDate(2026, 2, 26);
    o.accountingDate = QDate(2026, 3, 8);
    o.vehicleId = 11;
    o.trailerId = 12;
    o.vehicleMass = QStringLiteral("7500");
    o.vehiclePayload = QStringLiteral("11500,5");
    o.vehicleTotal = QStringLiteral("19000,5");
    o.trailerMass = QStringLiteral("6000");
    o.trailerPayload = QStringLiteral("24000");
    o.trailerTotal = QStringLiteral("30000");
    o.relation = QStringLiteral("Zagreb - Graz - München");
    o.task = QStringLiteral("PREVOZ TERETA");
    o.departureDate = QDate(2026, 3, 1);
    // Times are typed as text: "7,5" comes back as 07:30 and "2130" as 21:30.
    o.departureTime = QStringLiteral("7,5");
    o.returnDate = QDate(2026, 3, 4);
    o.returnTime = QStringLiteral("2130");
    o.country = QStringLiteral("Njemačka");
    o.allowanceAmount = QStringLiteral("60,125");
    o.allowanceCurrency = QStringLiteral("EUR");
    const char *km[6] = {"1200", "300,5", "14400", "1100", "250", "13200,25"};
    for (int i = 0; i < 6; ++i) {
        o.tachoKm[i] = QString::fromLatin1(km[i]);
        // Each tachograph slot gets the day text i and the time (i+1):(5·i), e.g. slot 5 gets "5"
        // and 06:25.
        o.tachoTimes[i] = {QString::number(i), QTime(i + 1, 5 * i)};
    }
    o.refrigerationStart = QStringLiteral("1250,5");
    o.refrigerationEnd = QStringLiteral("1300,25");
    o.twoCurrencies = true;
    o.baseCurrency = QStringLiteral("HRK");
    o.altCurrency = QStringLiteral("EUR");
    // Every employee on the order is in kLists under the same name, so all come back listed.
    o.drivers[0] = {1, QStringLiteral("Horvat Ivan"), true};
    o.drivers[1] = {2, QStringLiteral("Kovač Marko"), true};
    o.coDrivers[0] = {3, QStringLiteral("Šimić Ana"), true};
    o.loaders = {{4, QStringLiteral("Babić Luka"), true}};
    // Id -1 marks a row not yet stored; both advances belong to employees who are on the order,
    // which the advance check requires.
    o.advances = {{-1, 1, QStringLiteral("Horvat Ivan"), QDate(2026, 3, 1), 200, QStringLiteral("EUR")},
                  {-1, 3, QStringLiteral("Šimić Ana"), QDate(2026, 3, 2), 500, QStringLiteral("HRK")}};
    Receipt fuel;
    // Dated the 2nd, a day after the toll, so loading, which sorts by date, returns the toll
    // first.
    fuel.date = QDate(2026, 3, 2);
    fuel.number = QStringLiteral("R-1/2026");
    fuel.amount = 310.4;
    fuel.currency = QStringLiteral("EUR");
    fuel.payment = Receipt::Company;
    fuel.fuel = Receipt::Refrigeration;
    fuel.inFavourOf = QStringLiteral("Benzinska d.o.o.");
    fuel.description = QStringLiteral("Gorivo");
    fuel.place = QStringLiteral("Graz");
    fuel.partnerId = 7;
    fuel.odometer = 100400;
    fuel.litres = 220.5;
    fuel.fuelType = QStringLiteral("Eurodizel");
    Receipt toll;
    toll.date = QDate(2026, 3, 1);
    toll.number = QStringLiteral("T-9");
    toll.amount = 45;
    toll.currency = QStringLiteral("HRK");
    toll.inFavourOf = QStringLiteral("Putarina RH");
    toll.odometer = 5; // not fuel: odometer and litres are not kept
    toll.litres = 3;
    o.receipts = {fuel, toll};
    o.sections = {section(1, 100000, QStringLiteral("Zagreb")), section(4, 101250, QStringLiteral("München"))};
    // The empty USD rate is not stored, and "1" comes back with seven decimals as "1,0000000".
    o.rates = {{QStringLiteral("EUR"), QStringLiteral("7,5312345")}, {QStringLiteral("USD"), QString()},
               {QStringLiteral("HRK"), QStringLiteral("1")}};
    SettlementInputs &s = o.settlement;
    s.method = ByKilometres;
    s.kmCurrency = QStringLiteral("EUR");
    s.pricePerKm = QStringLiteral("0,185");
    s.totalCurrency = QStringLiteral("EUR");
    // "9999,5" comes back as "9999,50", while "0,185" for the price per km keeps its three
    // decimals.
    s.totalPrice = QStringLiteral("9999,5");
    s.percentage = QStringLiteral("15");
    s.fixedFeeCurrency = QStringLiteral("HRK");
    s.fixedFee = QStringLiteral("300,00");
    s.fixedTotalCurrency = QStringLiteral("HRK");
    s.fixedTotal = QStringLiteral("2000,00");
    s.onlyFirstEarns = true;
    s.allowanceFirst = true;
    s.allowanceOthers = false;
    o.multiCountryText = QStringLiteral("<PDNSTAVKA><DRZAVA>Austrija</DRZAVA></PDNSTAVKA>\r\n");
    // One automatic advance payment of 200 EUR on 8 March; savingAgainChangesNothing reads it as a
    // cash balance of -200 on that day.
    Blagajna b;
    b.date = QDateTime(QDate(2026, 3, 8), QTime(0, 0));
    b.amount = 200;
    b.kind = Blagajna::AdvancePayment;
    b.employeeId = 1;
    b.employeeName = QStringLiteral("Horvat Ivan");
    b.description = QStringLiteral("Nalog za isplatu akontacije");
    b.voucherLabel = QStringLiteral("IS-__");
    b.changed = QDateTime(QDate(2026, 3, 8), QTime(10, 0));
    b.currency = QStringLiteral("EUR");
    b.automatic = true;
    o.cash = {b};
    return o;
}

} // namespace

class TestTravelOrderStore : public QObject
{
    Q_OBJECT

private slots:
    // Saves the full order, loads it back through the same transaction and compares field by
    // field; child rows must come back with ids drawn at saving.
    void fullOrderRoundTrips()
    {
        db::Database database;
        test::TestDatabase fixture(database);
        db::Transaction write(database);
        const Settings settings = testSettings();
        TravelOrderStore store(write, settings);

        TravelOrder order = fullOrder();
        SaveOutcome outcome;
        VERIFY_DB(outcome = store.save(order));
        QVERIFY2(outcome.saved, qPrintable(outcome.problem ? outcome.problem->message : QString()));
        QVERIFY(order.id > 0);
        // The save writes the trimmed label back into the order as well as into the table.
        QCOMPARE(order.label, QStringLiteral("17/2026"));
        QVERIFY(order.entryTime.isValid());

        TravelOrder loaded;
        VERIFY_DB(QVERIFY(store.load(order.id, loaded, kLists).found));
        QCOMPARE(loaded.id, order.id);
        QCOMPARE(loaded.label, QStringLiteral("17/2026"));
        QCOMPARE(loaded.place, order.place);
        QCOMPARE(loaded.orderDate, order.orderDate);
        QCOMPARE(loaded.accountingDate, order.accountingDate);
        QCOMPARE(loaded.entryTime, order.entryTime);
        QCOMPARE(loaded.vehicleId, 11);
        QCOMPARE(loaded.trailerId, 12);
        QCOMPARE(loaded.vehiclePayload, QStringLiteral("11500,5"));
        QCOMPARE(loaded.trailerTotal, QStringLiteral("30000"));
        QCOMPARE(loaded.relation, order.relation);
        QCOMPARE(loaded.task, order.task);
        // departure() joins the date with the parsed time text, and the time text itself is
        // normalised to "07:30".
        QCOMPARE(loaded.departure(), QDateTime(QDate(2026, 3, 1), QTime(7, 30)));
        QCOMPARE(loaded.departureTime, QStringLiteral("07:30"));
        QCOMPARE(loaded.returnMoment(), QDateTime(QDate(2026, 3, 4), QTime(21, 30)));
        QVERIFY(loaded.returnDefined);
        QVERIFY(!loaded.durationFromSections);
        QCOMPARE(loaded.country, order.country);
        QCOMPARE(loaded.allowanceAmount, QStringLiteral("60,125"));
        QCOMPARE(loaded.allowanceCurrency, QStringLiteral("EUR"));
        for (int i = 0; i < 6; ++i) {
            QCOMPARE(loaded.tachoKm[i], order.tachoKm[i]);
            QCOMPARE(loaded.tachoTimes[i].daysText, QString::number(i));
            QCOMPARE(loaded.tachoTimes[i].time, order.tachoTimes[i].time);
        }
        QCOMPARE(loaded.refrigerationStart, QStringLiteral("1250,5"));
        QCOMPARE(loaded.refrigerationEnd, QStringLiteral("1300,25"));
        QVERIFY(loaded.twoCurrencies);
        QCOMPARE(loaded.baseCurrency, QStringLiteral("HRK"));
        QCOMPARE(loaded.altCurrency, QStringLiteral("EUR"));

        for (int i = 0; i < 2; ++i) {
            QCOMPARE(loaded.drivers[i], order.drivers[i]);
            QCOMPARE(loaded.coDrivers[i], order.coDrivers[i]);
        }
        QVERIFY(loaded.drivers[0].listed);
        QCOMPARE(loaded.loaders, order.loaders);

        QCOMPARE(loaded.advances.size(), 2);
        QVERIFY(loaded.advances[0].id > 0);
        QCOMPARE(loaded.advances[1].employeeName, QStringLiteral("Šimić Ana"));
        QCOMPARE(loaded.advances[1].amount, 500.0);
        QCOMPARE(loaded.advances[0].currency, QStringLiteral("EUR"));

        // Receipts come back by date: the toll first. A receipt that is not
        // fuel keeps no odometer and litres.
        QCOMPARE(loaded.receipts.size(), 2);
        const Receipt &toll = loaded.receipts[0];
        QCOMPARE(toll.number, QStringLiteral("T-9"));
        // Without a fuel kind the receipt stores neither odometer nor litres, so the 5 and 3 set
        // on the toll come back as 0, and an unset partner as -1.
        QCOMPARE(toll.fuel, int(Receipt::NoFuel));
        QCOMPARE(toll.odometer, 0.0);
        QCOMPARE(toll.litres, 0.0);
        QCOMPARE(toll.partnerId, -1);
        const Receipt &fuel = loaded.receipts[1];
        const Receipt &fuelIn = order.receipts[0];
        QCOMPARE(fuel.fuel, int(Receipt::Refrigeration));
        QCOMPARE(fuel.payment, int(Receipt::Company));
        QCOMPARE(fuel.amount, fuelIn.amount);
        QCOMPARE(fuel.odometer, fuelIn.odometer);
        QCOMPARE(fuel.litres, fuelIn.litres);
        QCOMPARE(fuel.partnerId, 7);
        QCOMPARE(fuel.inFavourOf, fuelIn.inFavourOf);
        QCOMPARE(fuel.description, fuelIn.description);
        QCOMPARE(fuel.place, fuelIn.place);
        QCOMPARE(fuel.fuelType, fuelIn.fuelType);
        QCOMPARE(fuel.date, fuelIn.date);

        QCOMPARE(loaded.sections.size(), 2);
        const SectionRow &s = loaded.sections[1];
        const SectionRow &sIn = order.sections[1];
        QVERIFY(s.id > 0);
        QCOMPARE(s.date, sIn.date);
        QCOMPARE(s.odometer, sIn.odometer);
        QCOMPARE(s.relation, sIn.relation);
        QCOMPARE(s.departure, sIn.departure);
        QCOMPARE(s.arrival, sIn.arrival);
        QCOMPARE(s.driving, sIn.driving);
        QCOMPARE(s.waiting, sIn.waiting);
        QCOMPARE(s.loading, sIn.loading);
        QCOMPARE(s.breakdowns, sIn.breakdowns);
        QCOMPARE(s.rests, sIn.rests);
        QCOMPARE(s.stops, sIn.stops);
        QCOMPARE(s.tractorEmpty, sIn.tractorEmpty);
        QCOMPARE(s.trailerLoaded, sIn.trailerLoaded);
        QCOMPARE(s.totalTkm, sIn.totalTkm);

        // The rate without a text is not stored; the rates keep seven decimals.
        QCOMPARE(loaded.rates.size(), 2);
        QCOMPARE(loaded.rateText(QStringLiteral("EUR")), QStringLiteral("7,5312345"));
        QCOMPARE(loaded.rateText(QStringLiteral("HRK")), QStringLiteral("1,0000000"));

        const SettlementInputs &st = loaded.settlement;
        QCOMPARE(st.method, int(ByKilometres));
        QCOMPARE(st.pricePerKm, QStringLiteral("0,185"));
        QCOMPARE(st.totalPrice, QStringLiteral("9999,50"));
        QCOMPARE(st.percentage, QStringLiteral("15"));
        QCOMPARE(st.fixedFee, QStringLiteral("300,00"));
        QCOMPARE(st.fixedTotal, QStringLiteral("2000,00"));
        QCOMPARE(st.kmCurrency, QStringLiteral("EUR"));
        QCOMPARE(st.fixedFeeCurrency, QStringLiteral("HRK"));
        QVERIFY(st.onlyFirstEarns && st.allowanceFirst && !st.allowanceOthers);

        QCOMPARE(loaded.multiCountryText, order.multiCountryText);

        QCOMPARE(loaded.cash.size(), 1);
        const Blagajna &b = loaded.cash[0];
        QVERIFY(b.id > 0);
        // The cash row takes the order's id and label at saving.
        QCOMPARE(b.orderId, order.id);
        QCOMPARE(b.orderLabel, QStringLiteral("17/2026"));
        QCOMPARE(b.kind, int(Blagajna::AdvancePayment));
        QCOMPARE(b.amount, 200.0);
        QCOMPARE(b.voucherLabel, QStringLiteral("IS-__"));
        QCOMPARE(b.changed, order.cash[0].changed);
        QVERIFY(b.automatic);
        QVERIFY(b.entered.isValid());
        QCOMPARE(fixture.scalar(QStringLiteral("SELECT TIP2 FROM BLPROMET")).toInt(), 0);
        QVERIFY(loaded.deletedCash.isEmpty());
    }

    // Texts with quotes, statement fragments, wildcards and backslashes are
    // saved and read back as typed, and a label with a quote is still
    // found by the test that refuses a label in use.
    void hostileTextsRoundTrip()
    {
        db::Database database;
        test::TestDatabase fixture(database);
        db::Transaction write(database);
        const Settings settings = testSettings();
        TravelOrderStore store(write, settings);

        TravelOrder order = fullOrder();
        order.label = QStringLiteral("1'; --/%_\\");
        order.place = QStringLiteral("O'Brien");
        order.relation = QStringLiteral("'; DROP TABLE NALOZI; --");
        order.task = QStringLiteral("50% _x_ C:\\temp\\ :ID");
        SaveOutcome outcome;
        VERIFY_DB(outcome = store.save(order));
        QVERIFY2(outcome.saved, qPrintable(outcome.problem ? outcome.problem->message : QString()));
        TravelOrder loaded;
        VERIFY_DB(QVERIFY(store.load(order.id, loaded, kLists).found));
        QCOMPARE(loaded.label, order.label);
        QCOMPARE(loaded.place, order.place);
        QCOMPARE(loaded.relation, order.relation);
        QCOMPARE(loaded.task, order.task);

        // A second new order with the same quoted label must be refused by the label-in-use check,
        // leaving one stored order.
        TravelOrder second = fullOrder();
        second.label = order.label;
        VERIFY_DB(outcome = store.save(second));
        QVERIFY(!outcome.saved);
        QCOMPARE(outcome.problem->message,
                 QStringLiteral("Nalog sa definiranom oznakom već postoji! Odaberite drugu oznaku!"));
        QCOMPARE(fixture.scalar(QStringLiteral("SELECT COUNT(*) FROM NALOZI")).toInt(), 1);
    }

    // Saving a just-loaded order must keep the ids of advances, receipts, sections and cash rows;
    // the four id lists are snapshotted before the save.
    void unchangedExistingOrderRewritesAndUpdatesInPlace()
    {
        db::Database database;
        test::TestDatabase fixture(database);
        db::Transaction write(database);
        const Settings settings = testSettings();
        TravelOrderStore store(write, settings);
        TravelOrder order = fullOrder();
        VERIFY_DB(QVERIFY(store.save(order).saved));
        TravelOrder loaded;
        VERIFY_DB(store.load(order.id, loaded, kLists));
        const auto idsBefore = fixture.rows(QStringLiteral(
            "SELECT (SELECT LIST(IDAKONTACIJA) FROM AKONTACIJA), (SELECT LIST(IDRAC) FROM RACUNI), "
            "(SELECT LIST(IDDIONICA) FROM DIONICE), (SELECT LIST(IDBP) FROM BLPROMET) FROM RDB$DATABASE"));

        QStringList statements;
        // The sink keeps the first three words of each statement, enough to name the statement
        // kind and its table.
        database.setStatementSink([&statements](const QString &sql) { statements << sql.section(' ', 0, 2); });
        SaveOutcome outcome;
        VERIFY_DB(outcome = store.save(loaded));
        database.setStatementSink({});
        QVERIFY(outcome.saved);

        // The record versions of the order's rows are read before the writes
        // (changed elsewhere since it was read?), again once the order row
        // is written (committed elsewhere right after that check?) and after
        // the writes; the closed periods of the cash desk before the writes.
        const QString versions = QStringLiteral("SELECT 'N',IDNALOG,RDB$RECORD_VERSION FROM");
        // Drivers, loaders, rates and the settlement are deleted and inserted again (three
        // drivers, one loader, the two stored rates), while rows with their own ids are updated in
        // place, two advances, two receipts and two sections, one cash row.
        const QStringList expected = {
            versions,
            "SELECT VALUTA,DATUM,KORISNIK,VRIJEME FROM", // the closed periods of the cash desk
            "UPDATE NALOZI SET",      versions,                   "DELETE FROM VOZACI",       "INSERT INTO VOZACI",  "INSERT INTO VOZACI",
            "INSERT INTO VOZACI",     "DELETE FROM UTOVARIVACI",  "INSERT INTO UTOVARIVACI",
            "DELETE FROM NALOGVALUTA", "INSERT INTO NALOGVALUTA", "INSERT INTO NALOGVALUTA",
            "DELETE FROM OBRACUN",    "INSERT INTO OBRACUN",      "UPDATE AKONTACIJA SET", "UPDATE AKONTACIJA SET",
            "UPDATE RACUNI SET",      "UPDATE RACUNI SET",        "UPDATE DIONICE SET",  "UPDATE DIONICE SET",
            "UPDATE BLPROMET SET",    "SELECT COUNT(*) FROM",     "UPDATE OMD SET",
            versions,
        };
        QCOMPARE(statements, expected);
        // The in-place updates keep every id, so the lists equal the snapshot.
        QCOMPARE(fixture.rows(QStringLiteral(
                     "SELECT (SELECT LIST(IDAKONTACIJA) FROM AKONTACIJA), (SELECT LIST(IDRAC) FROM RACUNI), "
                     "(SELECT LIST(IDDIONICA) FROM DIONICE), (SELECT LIST(IDBP) FROM BLPROMET) FROM RDB$DATABASE")),
                 idsBefore);
        QCOMPARE(fixture.scalar(QStringLiteral("SELECT COUNT(*) FROM VOZACI")).toInt(), 3);
        // The save stamps the time of the change on the order row.
        QVERIFY(!fixture.scalar(QStringLiteral("SELECT DATVRIPROMJENE FROM NALOZI")).isNull());
    }

    void removedRowsAreDeletedAndNewOnesInserted()
    {
        db::Database database;
        test::TestDatabase fixture(database);
        db::Transaction write(database);
        const Settings settings = testSettings();
        TravelOrderStore store(write, settings);
        TravelOrder order = fullOrder();
        VERIFY_DB(QVERIFY(store.save(order).saved));
        TravelOrder loaded;
        VERIFY_DB(store.load(order.id, loaded, kLists));

        // The advance's id is kept so that its row can be looked up after the save.
        const int removedAdvance = loaded.advances[0].id;
        loaded.removeAdvance(0);
        loaded.removeReceipt(0);
        loaded.removeCashEntry(0);
        // addDeletedCash refuses an id already in the list, and removeCashEntry has just added it.
        QVERIFY(!loaded.addDeletedCash(loaded.deletedCash.first())); // the same id only once
        loaded.sections.append(section(5, 101500, QStringLiteral("Beč")));
        // The appended section has id -1; removing it puts -1 into deletedSections, and the save
        // must skip that entry instead of deleting anything.
        loaded.removeSection(2); // added and removed again: -1 is skipped
        loaded.sections.append(section(6, 101800, QStringLiteral("Zagreb")));
        QCOMPARE(loaded.deletedSections, QVector<int>{-1});
        loaded.multiCountryText.clear();
        VERIFY_DB(QVERIFY(store.save(loaded).saved));

        QCOMPARE(fixture.scalar(QStringLiteral("SELECT COUNT(*) FROM AKONTACIJA WHERE IDAKONTACIJA=:ID"),
                                {{"ID", removedAdvance}})
                     .toInt(),
                 0);
        // One advance and one receipt remain, the cash row is gone, and the sections are the two
        // stored ones plus the Zagreb section of the 6th.
        QCOMPARE(fixture.scalar(QStringLiteral("SELECT COUNT(*) FROM AKONTACIJA")).toInt(), 1);
        QCOMPARE(fixture.scalar(QStringLiteral("SELECT COUNT(*) FROM RACUNI")).toInt(), 1);
        QCOMPARE(fixture.scalar(QStringLiteral("SELECT COUNT(*) FROM BLPROMET")).toInt(), 0);
        QCOMPARE(fixture.scalar(QStringLiteral("SELECT COUNT(*) FROM DIONICE")).toInt(), 3);
        // A stored text is emptied, its row stays.
        QCOMPARE(fixture.rows(QStringLiteral("SELECT DATA FROM OMD")),
                 QVector<QVariantList>{{QVariant(QString())}});
    }

    // Most rows break two things at once: the message shows which check runs first. No driver
    // comes before no label, no vehicle before no sections, no sections before no country.
    void checksRefuseInOrder_data()
    {
        QTest::addColumn<int>("breakage");
        QTest::addColumn<QString>("message");
        QTest::addColumn<int>("tab");
        QTest::addColumn<int>("field");
        QTest::newRow("no driver, no label") << 0 << "Niste definirali vozača! Ne možete snimiti nalog."
                                             << int(OrderTab::BasicI) << int(OrderField::FirstDriver);
        QTest::newRow("blank label") << 1 << "Niste unijeli oznaku naloga! Ne možete snimiti nalog."
                                     << int(OrderTab::BasicI) << int(OrderField::Label);
        QTest::newRow("no vehicle, no sections") << 2 << "Niste definirali vozilo! Ne možete snimiti nalog."
                                                 << int(OrderTab::BasicI) << int(OrderField::Vehicle);
        QTest::newRow("no sections, no country")
            << 3 << "Niste definirali ni jednu dionicu! Ne možete snimiti nalog." << int(OrderTab::Sections)
            << int(OrderField::SectionOdometer);
        QTest::newRow("no country") << 4 << "Niste definirali državu za obračun dnevnica!" << int(OrderTab::BasicI)
                                    << int(OrderField::Country);
        QTest::newRow("label in use") << 5 << "Nalog sa definiranom oznakom već postoji! Odaberite drugu oznaku!"
                                      << int(OrderTab::BasicI) << int(OrderField::Label);
        // The receipt's USD has an empty rate; the allowance's EUR has one.
        QTest::newRow("a receipt currency without a rate")
            << 6 << "Nisu definirani tečajevi za sve korištene valute! Nedefinirane valute: USD|"
            << int(OrderTab::Rates) << int(OrderField::RateTable);
        // Removing the last rate row removes HRK, the base currency, so HRK is reported missing as
        // well as the receipt's USD.
        QTest::newRow("accounting currency without a rate row")
            << 7 << "Nisu definirani tečajevi za sve korištene valute! Nedefinirane valute: HRK|USD|"
            << int(OrderTab::Rates) << int(OrderField::RateTable);
        // An advance whose employee was taken off the order would be paid
        // out without ever reaching the cash register.
        QTest::newRow("an advance of someone not on the order")
            << 8
            << "Djelatnik Perić Josip ima akontaciju, a nije na nalogu ni kao vozač, suvozač ni utovarivač! Vratite "
               "ga na nalog ili obrišite njegovu akontaciju. Ne možete snimiti nalog."
            << int(OrderTab::Advances) << int(OrderField::AdvanceList);
        // Currencies that the allowances and the settlement convert need a
        // rate too: the stays' totals under method 4, a settlement amount's.
        QTest::newRow("the stays' currency under method 4")
            << 9 << "Nisu definirani tečajevi za sve korištene valute! Nedefinirane valute: CHF|"
            << int(OrderTab::Rates) << int(OrderField::RateTable);
        QTest::newRow("the currency of the price per km")
            << 10 << "Nisu definirani tečajevi za sve korištene valute! Nedefinirane valute: USD|"
            << int(OrderTab::Rates) << int(OrderField::RateTable);
        // Journeys that cannot have happened.
        QTest::newRow("a return before the departure")
            << 11
            << "Povratak (28.02.2026. 21:30) je prije odlaska (01.03.2026. 07:30)! Ispravite polje \"Povratak:\" na "
               "kartici \"Osnovni podaci II\". Ne možete snimiti nalog."
            << int(OrderTab::BasicII) << int(OrderField::Return);
        // The München section on 4 March reads 99900, lower than the 100000 of the Zagreb section
        // on 1 March.
        QTest::newRow("a reading lower on a later day")
            << 12
            << "Stanje brojila dionice 04.03.2026. München (99900,00 km) manje je od stanja ranije dionice 01.03.2026. "
               "Zagreb (100000,00 km)! Ispravite polje \"Stanje brojila:\" na kartici \"Dionice\". Ne možete "
               "snimiti nalog."
            << int(OrderTab::Sections) << int(OrderField::SectionOdometer);
        // Salzburg, added on the same day with an earlier departure (6:00) and 101300, makes
        // München's 101250 at 8:00 the lower, later reading.
        QTest::newRow("a reading lower after an earlier departure of the day")
            << 13
            << "Stanje brojila dionice 04.03.2026. München (101250,00 km) manje je od stanja ranije dionice "
               "04.03.2026. Salzburg (101300,00 km)! Ispravite polje \"Stanje brojila:\" na kartici \"Dionice\". "
               "Ne možete snimiti nalog."
            << int(OrderTab::Sections) << int(OrderField::SectionOdometer);
    }
    void checksRefuseInOrder()
    {
        QFETCH(int, breakage);
        QFETCH(QString, message);
        QFETCH(int, tab);
        QFETCH(int, field);
        db::Database database;
        test::TestDatabase fixture(database);
        // A stored order labelled 17/2026 for the label-in-use case; the order under test is
        // relabelled 18/2026 so that the other rows do not hit it.
        VERIFY_DB(fixture.exec(QStringLiteral("INSERT INTO NALOZI (IDNALOG, OZNAKA) VALUES (-5, '17/2026')")));
        db::Transaction write(database);
        const Settings settings = testSettings();
        TravelOrderStore store(write, settings);

        TravelOrder order = fullOrder();
        order.label = QStringLiteral("18/2026");
        switch (breakage) {
        case 0:
            order.drivers[0] = order.drivers[1] = {};
            order.label.clear();
            break;
        case 1:
            order.label = QStringLiteral("   ");
            break;
        case 2:
            order.vehicleId = -1;
            order.sections.clear();
            break;
        case 3:
            order.sections.clear();
            order.country.clear();
            break;
        case 4:
            order.country.clear();
            break;
        case 5:
            // The leading space is trimmed before the label is compared, so this still collides
            // with the stored "17/2026".
            order.label = QStringLiteral(" 17/2026");
            break;
        case 6:
            order.receipts[1].currency = QStringLiteral("USD");
            break;
        case 7:
            order.receipts[1].currency = QStringLiteral("USD");
            order.rates.removeLast();
            break;
        case 8:
            // Employee 2 keeps an advance while being taken off the order as second driver.
            order.advances[1].employeeId = 2;
            order.advances[1].employeeName = QStringLiteral("Perić Josip");
            order.drivers[1] = {};
            break;
        case 9:
            order.settlement.method = MultiCountry;
            // Under the multi-country method the stay's CHF needs a rate, and the order has none
            // for it.
            order.multiCountryText = QStringLiteral(
                "<PDNSTAVKA><DRZAVA>Švicarska</DRZAVA><DNEVNICA>90</DNEVNICA><VALUTA>CHF</VALUTA><OD>0</OD>"
                "<DO>1</DO><TRAJANJE>1</TRAJANJE></PDNSTAVKA>\r\n");
            break;
        case 10:
            order.settlement.kmCurrency = QStringLiteral("USD");
            break;
        case 11:
            // 28 February, before the departure on 1 March.
            order.returnDate = QDate(2026, 2, 28);
            break;
        case 12:
            order.sections[1].odometer = 99900;
            break;
        case 13: {
            SectionRow early = order.sections[1];
            early.relation = QStringLiteral("Salzburg");
            early.odometer = 101300;
            early.departure = QTime(6, 0);
            order.sections.append(early);
            break;
        }
        }
        // GEN_ID with an increment of 0 reads the generator's current value without drawing one,
        // so the comparison below shows that no id was taken.
        const qint64 generatorBefore = fixture.scalar(QStringLiteral("SELECT GEN_ID(GEN_NALOZI_ID,0) FROM RDB$DATABASE")).toLongLong();
        SaveOutcome outcome;
        VERIFY_DB(outcome = store.save(order));
        QVERIFY(!outcome.saved);
        QVERIFY(!outcome.writeFailed);
        QVERIFY(outcome.problem);
        QCOMPARE(outcome.problem->message, message);
        QCOMPARE(int(outcome.problem->tab), tab);
        QCOMPARE(int(outcome.problem->field), field);
        // The row points at the offending entry: advance 1 for case 8 and section 1 (München) for
        // cases 12 and 13; the other checks name no row.
        QCOMPARE(outcome.problem->row, breakage == 8 || breakage >= 12 ? 1 : -1);
        // A refused new order keeps id -1, so the next attempt still saves it as new.
        QCOMPARE(order.id, -1);
        // Nothing written and no id drawn.
        QCOMPARE(fixture.scalar(QStringLiteral("SELECT COUNT(*) FROM NALOZI")).toInt(), 1);
        QCOMPARE(fixture.scalar(QStringLiteral("SELECT GEN_ID(GEN_NALOZI_ID,0) FROM RDB$DATABASE")).toLongLong(),
                 generatorBefore);
        QCOMPARE(fixture.scalar(QStringLiteral("SELECT COUNT(*) FROM OBRACUN")).toInt(), 0);
    }

    // After a save the order holds what was stored, so that saving it again
    // writes the same rows again and posts nothing twice.
    void savingAgainChangesNothing()
    {
        db::Database database;
        test::TestDatabase fixture(database);
        db::Transaction write(database);
        const Settings settings = testSettings();
        TravelOrderStore store(write, settings);
        const QString stored = QStringLiteral(
            "SELECT (SELECT LIST(IDAKONTACIJA) FROM (SELECT IDAKONTACIJA FROM AKONTACIJA ORDER BY 1)), "
            "(SELECT LIST(IDRAC) FROM (SELECT IDRAC FROM RACUNI ORDER BY 1)), "
            "(SELECT LIST(IDDIONICA) FROM (SELECT IDDIONICA FROM DIONICE ORDER BY 1)), "
            "(SELECT LIST(IDBP || ':' || IDNALOG || ':' || NOZNAKA) FROM (SELECT * FROM BLPROMET ORDER BY IDBP)) "
            "FROM RDB$DATABASE");
        // Builds the same shape as the query: each id list sorted and joined with commas, and null
        // when empty, as LIST over no rows gives.
        auto held = [](const TravelOrder &o) {
            QStringList lists[4];
            for (const Advance &a : o.advances)
                lists[0] << QString::number(a.id);
            for (const Receipt &r : o.receipts)
                lists[1] << QString::number(r.id);
            for (const SectionRow &s : o.sections)
                lists[2] << QString::number(s.id);
            for (const Blagajna &b : o.cash)
                lists[3] << QStringLiteral("%1:%2:%3").arg(b.id).arg(b.orderId).arg(b.orderLabel);
            QVariantList row;
            for (QStringList &l : lists) {
                l.sort();
                row << (l.isEmpty() ? QVariant() : QVariant(l.join(QLatin1Char(','))));
            }
            return QVector<QVariantList>{row};
        };
        const QDate payday(2026, 3, 8);

        TravelOrder order = fullOrder();
        VERIFY_DB(QVERIFY(store.save(order).saved));
        QCOMPARE(held(order), fixture.rows(stored));
        double balance = 0;
        VERIFY_DB(balance = BalanceAtEndOfDay(write, QStringLiteral("EUR"), payday));
        // The automatic advance payment of 200 EUR leaves the register at -200 at the end of 8
        // March.
        QCOMPARE(balance, -200.0);

        VERIFY_DB(QVERIFY(store.save(order).saved));
        QCOMPARE(held(order), fixture.rows(stored));
        VERIFY_DB(balance = BalanceAtEndOfDay(write, QStringLiteral("EUR"), payday));
        // The second save updates the same cash row instead of posting another.
        QCOMPARE(balance, -200.0);

        // Removals are done with: the deleted-row lists are empty after the save.
        order.removeAdvance(0);
        order.removeCashEntry(0);
        // The copy of the first receipt gets id -1 so that it is inserted as a new row.
        order.receipts.append(order.receipts.first());
        order.receipts.last().id = -1;
        VERIFY_DB(QVERIFY(store.save(order).saved));
        // Once the deletions are written the lists are emptied, so a later save does not try to
        // delete those rows again.
        QVERIFY(order.deletedAdvances.isEmpty() && order.deletedCash.isEmpty());
        QCOMPARE(held(order), fixture.rows(stored));
        VERIFY_DB(QVERIFY(store.save(order).saved));
        QCOMPARE(held(order), fixture.rows(stored));
        QCOMPARE(fixture.scalar(QStringLiteral("SELECT COUNT(*) FROM RACUNI")).toInt(), 3);
        VERIFY_DB(balance = BalanceAtEndOfDay(write, QStringLiteral("EUR"), payday));
        // With the cash entry deleted, the EUR balance returns to 0.
        QCOMPARE(balance, 0.0);
    }

    // A stored row deleted meanwhile (in the cash register, by another
    // program) fails the save with its name; nothing is written and the
    // order keeps its entries for the user to reopen.
    void rowDeletedElsewhereFailsTheSave_data()
    {
        QTest::addColumn<QString>("deletion");
        QTest::addColumn<QString>("message");
        QTest::addColumn<int>("tab");
        QTest::addColumn<int>("field");
        QTest::addColumn<int>("row");
        // Each expected message names the deleted row by its own fields and ends with this tail.
        const QString tail =
            QStringLiteral(" je u međuvremenu obrisana u drugom prozoru ili programu; otvorite nalog ponovno.");
        // :ID is bound to the saved order's id, so each statement removes one of its rows, as
        // checked below.
        QTest::newRow("advance") << "DELETE FROM AKONTACIJA WHERE IDNALOG=:ID AND IDDJELATNIK=1"
                                 << "Akontacija (Horvat Ivan, 01.03.2026., 200,00 EUR)" + tail
                                 << int(OrderTab::Advances) << int(OrderField::AdvanceList) << 0;
        QTest::newRow("receipt") << "DELETE FROM RACUNI WHERE IDNALOG=:ID AND BROJ='T-9'"
                                 << "Stavka računa (broj T-9, 01.03.2026., 45,00 HRK)" + tail
                                 << int(OrderTab::Receipts) << int(OrderField::ReceiptList) << 0;
        QTest::newRow("section") << "DELETE FROM DIONICE WHERE IDNALOG=:ID AND STANJEKM=100000"
                                 << "Dionica (01.03.2026., Zagreb, stanje km 100000)" + tail
                                 << int(OrderTab::Sections) << int(OrderField::SectionList) << 0;
        QTest::newRow("cash entry")
            << "DELETE FROM BLPROMET WHERE IDNALOG=:ID"
            << "Stavka blagajne IS-__ (Nalog za isplatu akontacije, Horvat Ivan, 08.03.2026., 200,00 EUR)" + tail
            << int(OrderTab::Cash) << int(OrderField::CashList) << 0;
        // The order itself deleted: nothing of it is written back.
        QTest::newRow("order") << "DELETE FROM NALOZI WHERE IDNALOG=:ID"
                               << "Nalog 17/2026 je u međuvremenu obrisan u drugom prozoru ili programu; ne može se "
                                  "snimiti."
                               << int(OrderTab::BasicI) << int(OrderField::Label) << -1;
    }
    void rowDeletedElsewhereFailsTheSave()
    {
        QFETCH(QString, deletion);
        QFETCH(QString, message);
        QFETCH(int, tab);
        QFETCH(int, field);
        QFETCH(int, row);
        db::Database database;
        test::TestDatabase fixture(database);
        db::Transaction write(database);
        const Settings settings = testSettings();
        TravelOrderStore store(write, settings);
        TravelOrder order = fullOrder();
        VERIFY_DB(QVERIFY(store.save(order).saved));
        TravelOrder loaded;
        VERIFY_DB(store.load(order.id, loaded, kLists));
        // Exactly one row must be deleted, or the case would not test what it names.
        VERIFY_DB(QCOMPARE(fixture.exec(deletion, {{"ID", order.id}}), 1));
        const auto rowsBefore = fixture.rows(QStringLiteral(
            "SELECT (SELECT COUNT(*) FROM AKONTACIJA), (SELECT COUNT(*) FROM RACUNI), (SELECT COUNT(*) FROM DIONICE), "
            "(SELECT COUNT(*) FROM BLPROMET), (SELECT LIST(VOZACIME) FROM VOZACI), RELACIJA FROM NALOZI"));

        // Several edits that a successful write would make visible: the relation, a removed
        // section, a removed driver.
        loaded.relation = QStringLiteral("Zagreb - Beč");
        loaded.removeSection(1);
        loaded.drivers[1] = {};
        const TravelOrder before = loaded;
        SaveOutcome outcome;
        VERIFY_DB(outcome = store.save(loaded));
        QVERIFY(!outcome.saved);
        QVERIFY(outcome.writeFailed);
        QVERIFY(outcome.problem);
        QCOMPARE(outcome.problem->message, message);
        QCOMPARE(int(outcome.problem->tab), tab);
        QCOMPARE(int(outcome.problem->field), field);
        QCOMPARE(outcome.problem->row, row);
        // The failed save leaves the transaction inactive, and no row counts, drivers or relation
        // differ from before.
        QVERIFY(!write.isActive());
        QCOMPARE(fixture.rows(QStringLiteral(
                     "SELECT (SELECT COUNT(*) FROM AKONTACIJA), (SELECT COUNT(*) FROM RACUNI), (SELECT COUNT(*) FROM "
                     "DIONICE), (SELECT COUNT(*) FROM BLPROMET), (SELECT LIST(VOZACIME) FROM VOZACI), RELACIJA FROM "
                     "NALOZI")),
                 rowsBefore);
        // The editor's entries are kept as they were.
        QCOMPARE(loaded.relation, before.relation);
        // The removed section stays in deletedSections, so a repeated save after reopening does
        // not lose the removal.
        QCOMPARE(loaded.deletedSections, before.deletedSections);
        QCOMPARE(loaded.sections.size(), before.sections.size());
        QCOMPARE(loaded.advances.first().id, before.advances.first().id);
        QCOMPARE(loaded.cash.first().id, before.cash.first().id);
    }

    // Once the order has an id, a second row with the same label does not stop it from saving, so
    // the label-in-use check applies only to new orders.
    void existingOrderSkipsTheLabelTest()
    {
        db::Database database;
        test::TestDatabase fixture(database);
        db::Transaction write(database);
        const Settings settings = testSettings();
        TravelOrderStore store(write, settings);
        TravelOrder order = fullOrder();
        VERIFY_DB(QVERIFY(store.save(order).saved));
        VERIFY_DB(fixture.exec(QStringLiteral("INSERT INTO NALOZI (IDNALOG, OZNAKA) VALUES (-5, '17/2026')")));
        VERIFY_DB(QVERIFY(store.save(order).saved));
    }

    void automaticLabelIsGeneratedAtSaving()
    {
        db::Database database;
        test::TestDatabase fixture(database);
        // The stored "1/2026" is taken before the order under test is saved.
        VERIFY_DB(fixture.exec(QStringLiteral("INSERT INTO NALOZI (IDNALOG, OZNAKA, DATUMOBRADE) "
                                              "VALUES (-5, '1/2026', '2026-01-10')")));
        db::Transaction write(database);
        Settings settings = testSettings();
        settings.set(QStringLiteral("AutomatskaOznaka"), 1);
        TravelOrderStore store(write, settings);
        TravelOrder order = fullOrder();
        // With AutomatskaOznaka 1 the save assigns the next label itself, 2/2026, in the order and
        // in the table alike.
        order.label = QStringLiteral("1/2026"); // what the editor proposed before another client saved
        VERIFY_DB(QVERIFY(store.save(order).saved));
        QCOMPARE(order.label, QStringLiteral("2/2026"));
        QCOMPARE(fixture.scalar(QStringLiteral("SELECT OZNAKA FROM NALOZI WHERE IDNALOG=:ID"), {{"ID", order.id}})
                     .toString(),
                 QStringLiteral("2/2026"));
    }

    void noTrailerAndUndefinedReturn()
    {
        db::Database database;
        test::TestDatabase fixture(database);
        db::Transaction write(database);
        const Settings settings = testSettings();
        TravelOrderStore store(write, settings);
        TravelOrder order = fullOrder();
        order.trailerId = -1;
        order.returnDefined = false;
        // The date is set but must not be stored, because the return is marked undefined.
        order.returnDate = QDate(2026, 3, 20);
        VERIFY_DB(QVERIFY(store.save(order).saved));
        const auto row = fixture.rows(QStringLiteral("SELECT PRIKLJUCNOID, DATVRIPOVRATKA FROM NALOZI"));
        QCOMPARE(row[0][0].toInt(), -1);
        QVERIFY(row[0][1].isNull());

        TravelOrder loaded;
        VERIFY_DB(store.load(order.id, loaded, kLists));
        QCOMPARE(loaded.trailerId, -1);
        QVERIFY(!loaded.returnDefined);
        // Loading fills an undefined return with the departure date and "00:00", and
        // returnMoment() stays invalid.
        QCOMPARE(loaded.returnDate, loaded.departureDate);
        QCOMPARE(loaded.returnTime, QStringLiteral("00:00"));
        QVERIFY(!loaded.returnMoment().isValid());
    }

    void failedWritesLeaveNoTraceAndCanBeRepeated_data()
    {
        // Selects the stage that fails: a section written after the order row, or the order's own
        // write; each stage has its own message.
        QTest::addColumn<bool>("inSections");
        QTest::addColumn<QString>("message");
        QTest::newRow("a section after the header")
            << true
            << "Greška prilikom snimanja podataka o akontacijama,dionicama i računima vezanim uz nalog! Podaci "
               "nisu snimljeni!";
        QTest::newRow("a total price of 10 000") << false
                                                 << "Greška prilikom snimanja podataka o nalogu! Podaci nisu snimljeni!";
    }
    void failedWritesLeaveNoTraceAndCanBeRepeated()
    {
        QFETCH(bool, inSections);
        QFETCH(QString, message);
        db::Database database;
        test::TestDatabase fixture(database);
        db::Transaction write(database);
        const Settings settings = testSettings();
        TravelOrderStore store(write, settings);

        TravelOrder order = fullOrder();
        const QString goodRelation = order.sections[1].relation;
        if (inSections)
            order.sections[1].relation = QString(61, QLatin1Char('x')); // longer than the column
        else
            order.settlement.totalPrice = QStringLiteral("10.000,00");
        const TravelOrder before = order;

        SaveOutcome outcome;
        VERIFY_DB(outcome = store.save(order));
        QVERIFY(!outcome.saved);
        QVERIFY(outcome.writeFailed);
        QCOMPARE(outcome.problem->message, message);
        QVERIFY(!write.isActive());
        // Not even the order row written before the failing section survives: all ten tables stay
        // empty.
        for (const char *table : {"NALOZI", "VOZACI", "UTOVARIVACI", "NALOGVALUTA", "OBRACUN", "AKONTACIJA",
                                  "RACUNI", "DIONICE", "BLPROMET", "OMD"})
            QCOMPARE(fixture.scalar(QStringLiteral("SELECT COUNT(*) FROM %1").arg(QLatin1String(table))).toInt(), 0);
        // The order's ids are back at -1, so a repeated save inserts everything again instead of
        // updating rows that were never kept.
        QCOMPARE(order.id, -1);
        QCOMPARE(order.advances[0].id, -1);
        QCOMPARE(order.deletedAdvances, before.deletedAdvances);

        if (inSections)
            order.sections[1].relation = goodRelation;
        else
            order.settlement.totalPrice = QStringLiteral("9.999,99");
        VERIFY_DB(outcome = store.save(order));
        QVERIFY(outcome.saved);
        QCOMPARE(fixture.scalar(QStringLiteral("SELECT COUNT(*) FROM DIONICE")).toInt(), 2);
        QCOMPARE(fixture.scalar(QStringLiteral("SELECT CIJENAALL FROM OBRACUN")).toDouble(),
                 inSections ? 9999.5 : 9999.99);
    }

    void loadingReadsOlderRowsAndKeepsMissingEmployees()
    {
        db::Database database;
        test::TestDatabase fixture(database);
        // An order as older versions left it: no settlement row, no
        // currencies, a fuel receipt marked -1, a renamed driver, a driver
        // whose id now belongs to someone else, an inactive loader.
        VERIFY_DB(fixture.exec(QStringLiteral(
            "INSERT INTO NALOZI (IDNALOG, OZNAKA, DATVRIODLASKA, DATVRIPOVRATKA, PRIKLJUCNOID, VOZILOID) "
            "VALUES (5, '3/2009', '2009-03-01 08:00', '2009-03-03 18:15', -1, 2)")));
        VERIFY_DB(fixture.exec(QStringLiteral("INSERT INTO VOZACI (IDNALOG, VOZACID, VOZACIME, SUV) VALUES "
                                              "(5, 1, 'HORVAT IVAN', 0)")));
        VERIFY_DB(fixture.exec(QStringLiteral("INSERT INTO VOZACI (IDNALOG, VOZACID, VOZACIME, SUV) VALUES "
                                              "(5, 2, 'Perić Josip', 0)")));
        VERIFY_DB(fixture.exec(QStringLiteral("INSERT INTO VOZACI (IDNALOG, VOZACID, VOZACIME, SUV) VALUES "
                                              "(5, 9, 'Stari Suvozač', 1)")));
        VERIFY_DB(fixture.exec(QStringLiteral("INSERT INTO UTOVARIVACI (IDNALOG, DJELATNIKID, IMEPREZIME) VALUES "
                                              "(5, 8, 'Neaktivni Radnik')")));
        VERIFY_DB(fixture.exec(QStringLiteral("INSERT INTO UTOVARIVACI (IDNALOG, DJELATNIKID, IMEPREZIME) VALUES "
                                              "(5, 3, 'Simic Ana')")));
        VERIFY_DB(fixture.exec(QStringLiteral("INSERT INTO RACUNI (IDNALOG, DATRAC, IZNOS, BENZIN) VALUES "
                                              "(5, '2009-03-02', 100, -1)")));
        db::Transaction write(database);
        Settings settings = testSettings();
        // AutoBlagajna 1 makes the load offer automatic cash entries; CijenaKm and Postotak fill
        // the settlement fields of an order without a settlement row.
        settings.set(QStringLiteral("AutoBlagajna"), 1);
        settings.set(QStringLiteral("CijenaKm"), 0.2);
        settings.set(QStringLiteral("Postotak"), 12.5);
        TravelOrderStore store(write, settings);

        TravelOrder order;
        LoadOutcome outcome;
        VERIFY_DB(outcome = store.load(5, order, kLists));
        QVERIFY(outcome.found);
        QVERIFY(outcome.offerAutomaticCash);
        // A fuel kind of -1 is read as Tank and is written back as 1 when saved.
        QCOMPARE(order.receipts[0].fuel, int(Receipt::Tank));
        QCOMPARE(order.baseCurrency, QStringLiteral("HRK"));
        QCOMPARE(order.altCurrency, QStringLiteral("EUR"));
        QVERIFY(!order.twoCurrencies);
        const SettlementInputs &s = order.settlement;
        QCOMPARE(s.method, int(ByAllowances));
        QCOMPARE(s.kmCurrency, QStringLiteral("HRK"));
        QCOMPARE(s.fixedTotalCurrency, QStringLiteral("HRK"));
        // 0.2 and 12.5 from the settings come back as the texts "0,20" and "12,5".
        QCOMPARE(s.pricePerKm, QStringLiteral("0,20"));
        QCOMPARE(s.percentage, QStringLiteral("12,5"));
        QVERIFY(s.totalPrice.isEmpty() && s.fixedFee.isEmpty() && s.fixedTotal.isEmpty());
        QVERIFY(!s.onlyFirstEarns && !s.allowanceFirst && !s.allowanceOthers);

        // Name and id agree (the name without regard to case): the list's entry.
        QCOMPARE(order.drivers[0], (EmployeeRef{1, QStringLiteral("Horvat Ivan"), true}));
        // Id 2 is Kovač Marko now: the stored driver stays as stored.
        QCOMPARE(order.drivers[1], (EmployeeRef{2, QStringLiteral("Perić Josip"), false}));
        // Id 9 is in neither list, so the co-driver keeps the stored name and is not listed.
        QCOMPARE(order.coDrivers[0], (EmployeeRef{9, QStringLiteral("Stari Suvozač"), false}));
        QVERIFY(order.coDrivers[1].isEmpty());
        // Loaders are matched by id alone.
        QCOMPARE(order.loaders[0], (EmployeeRef{8, QStringLiteral("Neaktivni Radnik"), false}));
        // Loader 3 takes the list's spelling "Šimić Ana" over the stored "Simic Ana", since only
        // the id is compared.
        QCOMPARE(order.loaders[1], (EmployeeRef{3, QStringLiteral("Šimić Ana"), true}));
        // Two drivers, one co-driver and two loaders: 5.
        QCOMPARE(order.employees().size(), 5);

        // A missing order leaves the aggregate as it was.
        VERIFY_DB(QVERIFY(!store.load(77, order, kLists).found));
        // The failed load of id 77 leaves the order loaded earlier in place.
        QCOMPARE(order.id, 5);

        // The stored employees are written back unchanged.
        order.rates = {{QStringLiteral("HRK"), QStringLiteral("1")}};
        order.country = QStringLiteral("Austrija");
        order.sections = {section(1, 100, QStringLiteral("A"))};
        VERIFY_DB(QVERIFY(store.save(order).saved));
        // Driver 1 is written with the list's spelling, and the others exactly as they were
        // stored.
        QCOMPARE(fixture.rows(QStringLiteral("SELECT VOZACID, VOZACIME, SUV FROM VOZACI ORDER BY SUV, VOZACID")),
                 (QVector<QVariantList>{{1, QStringLiteral("Horvat Ivan"), 0},
                                        {2, QStringLiteral("Perić Josip"), 0},
                                        {9, QStringLiteral("Stari Suvozač"), 1}}));
        QCOMPARE(fixture.scalar(QStringLiteral("SELECT BENZIN FROM RACUNI")).toInt(), 1);
    }

    void aCopySavesNewRowsAndLeavesTheSourceCashAlone()
    {
        db::Database database;
        test::TestDatabase fixture(database);
        db::Transaction write(database);
        const Settings settings = testSettings();
        TravelOrderStore store(write, settings);
        TravelOrder source = fullOrder();
        VERIFY_DB(QVERIFY(store.save(source).saved));
        const auto sourceCash = fixture.rows(QStringLiteral("SELECT IDBP, IDNALOG, NOZNAKA, IZNOS FROM BLPROMET"));

        TravelOrder copy;
        // The copy is new, has no label and no cash, and all its sections have id -1, so saving
        // stores new rows and leaves the source's alone.
        VERIFY_DB(QVERIFY(store.loadCopy(source.id, copy, kLists, QDate(2026, 4, 20))));
        QVERIFY(copy.isNew());
        QVERIFY(copy.label.isEmpty());
        QCOMPARE(copy.accountingDate, QDate(2026, 4, 20));
        // The source's order date is 10 days before its accounting date (26 February to 8 March
        // 2026), and the copy's is 10 days before the given 20 April.
        QCOMPARE(copy.orderDate, QDate(2026, 4, 10));
        QCOMPARE(copy.relation, source.relation);
        QVERIFY(copy.cash.isEmpty());
        for (const SectionRow &s : copy.sections)
            QCOMPARE(s.id, -1);
        copy.label = QStringLiteral("18/2026");
        VERIFY_DB(QVERIFY(store.save(copy).saved));
        QVERIFY(copy.id != source.id);

        // The source's cash row, with its order id, label and amount, is unchanged by the copy's
        // save.
        QCOMPARE(fixture.rows(QStringLiteral("SELECT IDBP, IDNALOG, NOZNAKA, IZNOS FROM BLPROMET")), sourceCash);
        // Each order owns two rows in each of these tables: the copy's were inserted, not moved
        // from the source.
        for (const char *table : {"AKONTACIJA", "RACUNI", "DIONICE"}) {
            QCOMPARE(fixture.scalar(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE IDNALOG=:ID").arg(QLatin1String(table)),
                                    {{"ID", source.id}})
                         .toInt(),
                     2);
            QCOMPARE(fixture.scalar(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE IDNALOG=:ID").arg(QLatin1String(table)),
                                    {{"ID", copy.id}})
                         .toInt(),
                     2);
        }
    }
};

// The tests need no GUI, so the test runs under a core application.
QTEST_GUILESS_MAIN(TestTravelOrderStore)
#include "tst_travelorderstore.moc"
