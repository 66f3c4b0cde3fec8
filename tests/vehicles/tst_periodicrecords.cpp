/*
 * Tests PeriodicRecordRepository and the functions that format periodic records, and each test
 * gets a fresh vehicle fixture from init. Records come from the service helper and are saved
 * through the repository, which writes their id and running number back into the passed record.
 * They are read back through load, the list and total queries, or straight from the VEVID table.
 * Some rows are written through test::addPeriodicRow to see how stored NULLs read back, while the
 * cell, export and odometer-text functions are called on plain values without the repository.
 */
#include "vehicles/PeriodicOverview.h"
#include "vehicles/PeriodicRecordRepository.h"
#include "vehicles/ServiceOdometer.h"

#include "PeriodicFixture.h"

#include <QTest>

using namespace kalvor;

// Services, insurance policies and registrations: running numbers, what the
// lists show, the odometer fields of the service dialog, the filters and
// totals of the lists and the text export.
class TestPeriodicRecords : public QObject
{
    Q_OBJECT

private slots:
    void init() { f = test::makeVehicleFixture(); }
    void cleanup() { f.reset(); }
    void runningNumberCountsEarlierRecordsOfTheKind();
    void nextServiceText_data();
    void nextServiceText();
    void leavingTheNextReading_data();
    void leavingTheNextReading();
    void leavingTheInterval_data();
    void leavingTheInterval();
    void savedValuesReadBack();
    void changeMadeElsewhereIsNotOverwritten();
    void vehicleTabAndOverviewFiltersAndTotals();
    void textExport();

private:
    // Builds an unsaved service of the vehicle with plate ZG-n, dated from when, with the hours
    // set to a hundredth of the amount, so an amount of 100 gives 1 hour; callers change the kind
    // for insurance or registration.
    PeriodicRecord service(int vehicle, const QDateTime &when, double amount = 0, const QString &company = {})
    {
        PeriodicRecord r;
        r.kind = PeriodicKind::Service;
        r.voziloId = vehicle;
        r.regOznaka = QStringLiteral("ZG-%1").arg(vehicle);
        r.datum = when.date();
        r.dod = when;
        r.iznos = amount;
        r.sati = amount / 100;
        r.firma = company;
        return r;
    }
    std::unique_ptr<test::VehicleFixture> f;
};

void TestPeriodicRecords::runningNumberCountsEarlierRecordsOfTheKind()
{
    PeriodicRecordRepository repo(f->data);
    PeriodicRecord february = service(1, QDateTime(QDate(2026, 2, 1), QTime(0, 0)));
    PeriodicRecord april = service(2, QDateTime(QDate(2026, 4, 1), QTime(0, 0)));
    PeriodicRecord insurance = service(1, QDateTime(QDate(2026, 1, 1), QTime(0, 0)));
    insurance.kind = PeriodicKind::Insurance;
    VERIFY_DB(repo.save(february); repo.save(april); repo.save(insurance));
    // Numbers count per kind in date order: the February and April services get 1 and 2, and the
    // January insurance starts its own count at 1.
    QCOMPARE(february.rbr, 1);
    QCOMPARE(april.rbr, 2);
    QCOMPARE(insurance.rbr, 1);

    // A service of 1 March between them gets 2; April keeps its number.
    PeriodicRecord march = service(3, QDateTime(QDate(2026, 3, 1), QTime(0, 0)));
    VERIFY_DB(repo.save(march));
    QCOMPARE(march.rbr, 2);
    std::optional<PeriodicRecord> stored;
    VERIFY_DB(stored = repo.load(april.id));
    QCOMPARE(stored->rbr, 2);

    // The time of day counts: earlier the same day is not counted.
    int number = 0;
    // runningNumber is one more than the services strictly before the moment: at midnight of 1
    // February none are before it, giving 1, while at 9:30 the February service saved at midnight
    // is before it, giving 2.
    VERIFY_DB(number = repo.runningNumber(PeriodicKind::Service, QDateTime(QDate(2026, 2, 1), QTime(0, 0))));
    QCOMPARE(number, 1);
    VERIFY_DB(number = repo.runningNumber(PeriodicKind::Service, QDateTime(QDate(2026, 2, 1), QTime(9, 30))));
    QCOMPARE(number, 2);

    // A changed record keeps its number, whatever its new date.
    march.dod = march.dod.addYears(1);
    VERIFY_DB(repo.save(march));
    VERIFY_DB(stored = repo.load(march.id));
    QCOMPARE(stored->rbr, 2);
    // The new DOD is stored while rbr stays at 2.
    QCOMPARE(stored->dod, march.dod);
}

void TestPeriodicRecords::nextServiceText_data()
{
    QTest::addColumn<QVariant>("nextKm");
    QTest::addColumn<QVariant>("nextDate");
    QTest::addColumn<QString>("expected");
    const QDateTime date(QDate(2027, 2, 14), QTime(0, 0));
    QTest::newRow("neither") << QVariant() << QVariant() << "N/A";
    QTest::newRow("date only") << QVariant() << QVariant(date) << "14.02.2027";
    QTest::newRow("km only") << QVariant(150000.0) << QVariant() << "km: 150000,00";
    // Both parts present give the km text first, joined to the date by " + ".
    QTest::newRow("km and date") << QVariant(150000.0) << QVariant(date) << "km: 150000,00 + 14.02.2027";
}

void TestPeriodicRecords::nextServiceText()
{
    QFETCH(QVariant, nextKm);
    QFETCH(QVariant, nextDate);
    QFETCH(QString, expected);
    // Through the database, as the lists read it.
    std::optional<PeriodicRecord> r;
    // The data row's next date and km go into a stored row, which load reads back, so the text is
    // checked on values as the database returns them, NULL included.
    VERIFY_DB(r = PeriodicRecordRepository(f->data).load(test::addPeriodicRow(
                  *f, {0, 1, QDateTime(QDate(2026, 5, 1), QTime(0, 0)), nextDate, nextKm})));
    QCOMPARE(kalvor::nextServiceText(*r), expected);
    // Cell 5 of a service's vehicle-tab row carries the same text.
    QCOMPARE(periodicCells(*r, PeriodicKind::Service, PeriodicList::VehicleTab).at(5), expected);
}

void TestPeriodicRecords::leavingTheNextReading_data()
{
    QTest::addColumn<QString>("current");
    QTest::addColumn<QString>("next");
    QTest::addColumn<QString>("nextShown");
    QTest::addColumn<QString>("predicted");
    QTest::addColumn<bool>("independent");
    QTest::newRow("ahead") << "120000" << "150000" << "150000,00" << "30000,00" << false;
    QTest::newRow("below the current reading") << "120000,00" << "100000" << "100000,00" << "0,00" << false;
    QTest::newRow("empty") << "120000" << "" << "0,00" << "0,00" << true;
    QTest::newRow("zero") << "120000" << "0" << "0,00" << "0,00" << true;
}

void TestPeriodicRecords::leavingTheNextReading()
{
    QFETCH(QString, current);
    QFETCH(QString, next);
    // The distance left is next minus current, 150000 − 120000 = 30000,00, and never below 0,00;
    // an empty or zero next reading shows 0,00 and marks the result independent.
    const NextServiceKm r = LeaveNextServiceKm(current, next);
    QTEST(r.nextKm, "nextShown");
    QTEST(r.predictedKm, "predicted");
    QTEST(r.independent, "independent");
}

void TestPeriodicRecords::leavingTheInterval_data()
{
    QTest::addColumn<QString>("current");
    QTest::addColumn<QString>("interval");
    QTest::addColumn<QString>("next"); // empty: nothing changes
    // The interval is added to the current reading, 120.000,50 + 15000 = 135000,50, where the dot
    // is read as grouping; zero, negative or unparsable intervals give no value, so the field is
    // left as it is.
    QTest::newRow("interval") << "120000,00" << "30000" << "150000,00";
    QTest::newRow("with decimals") << "120.000,50" << "15000" << "135000,50";
    QTest::newRow("zero") << "120000" << "0" << "";
    QTest::newRow("negative") << "120000" << "-500" << "";
    QTest::newRow("not a number") << "120000" << "abc" << "";
}

void TestPeriodicRecords::leavingTheInterval()
{
    QFETCH(QString, current);
    QFETCH(QString, interval);
    QFETCH(QString, next);
    QCOMPARE(LeavePredictedKm(current, interval).value_or(QString()), next);
}

void TestPeriodicRecords::savedValuesReadBack()
{
    PeriodicRecordRepository repo(f->data);
    PeriodicRecord s = service(1, QDateTime(QDate(2026, 5, 1), QTime(14, 30)), 1234.5, QStringLiteral("Auto Čakovec"));
    s.stanjeKm2 = 0; // no next reading
    s.sati = 2.5;
    // The insurance and registration copies share every field of the service apart from the kind,
    // with subtype 2 for the insurance and a next date for the registration.
    PeriodicRecord insurance = s;
    insurance.kind = PeriodicKind::Insurance;
    insurance.podtip = 2;
    PeriodicRecord registration = s;
    registration.kind = PeriodicKind::Registration;
    registration.ddo = QDateTime(QDate(2027, 5, 1), QTime(0, 0));
    VERIFY_DB(repo.save(s); repo.save(insurance); repo.save(registration));

    QVector<QVariantList> rows;
    // Ordered by IDEV, so rows come out in save order: 0 the service, 1 the insurance, 2 the
    // registration.
    VERIFY_DB(rows = f->db.rows(QStringLiteral("SELECT TIP,PODTIP,STANJEKM2,DDO,SATI,FIRMA,DOD FROM VEVID ORDER BY IDEV")));
    QCOMPARE(rows.size(), 3);
    QVERIFY(rows[0][2].isNull());                   // a next reading of 0 is stored as none
    QCOMPARE(rows[0][4].toDouble(), 2.5);
    QCOMPARE(rows[0][5].toString(), QStringLiteral("Auto Čakovec"));
    // DOD keeps the 14:30 time, not just the day.
    QCOMPARE(rows[0][6].toDateTime(), s.dod);
    QCOMPARE(rows[1][1].toInt(), 2);
    QVERIFY(rows[1][3].isNull());                   // insurance without a next date
    QVERIFY(rows[1][4].isNull());                   // no hours written for insurance
    QCOMPARE(rows[2][3].toDateTime(), *registration.ddo);
}

void TestPeriodicRecords::vehicleTabAndOverviewFiltersAndTotals()
{
    PeriodicRecordRepository repo(f->data);
    // A company whose name would break a statement that carried it as text.
    const QString quoted = QStringLiteral("Servis O'Hara");
    // Vehicle 1 has services of 100 and 200 in spring 2026 and 800 in December 2025; vehicle 2 has
    // 400 in April, with the quoted company on the 100, 400 and 800.
    QVector<PeriodicRecord> rows{
        service(1, QDateTime(QDate(2026, 3, 1), QTime(0, 0)), 100, quoted),
        service(1, QDateTime(QDate(2026, 4, 1), QTime(0, 0)), 200, QStringLiteral("Auto Zagreb")),
        service(2, QDateTime(QDate(2026, 4, 15), QTime(0, 0)), 400, quoted),
        service(1, QDateTime(QDate(2025, 12, 1), QTime(0, 0)), 800, quoted),
    };
    for (PeriodicRecord &r : rows)
        VERIFY_DB(repo.save(r));
    PeriodicRecord registration = service(1, QDateTime(QDate(2026, 4, 1), QTime(0, 0)), 50);
    registration.kind = PeriodicKind::Registration;
    registration.podtip = 1;
    registration.ddo = QDateTime(QDate(2027, 4, 1), QTime(0, 0));
    // The registration is another kind, so its 50 stays out of every service list and total below.
    VERIFY_DB(repo.save(registration));

    const PeriodicPeriod spring{QDate(2026, 3, 1), QDate(2026, 4, 30)};
    QVector<PeriodicRecord> list;
    PeriodicTotals totals;
    VERIFY_DB(list = repo.vehicleRecords(PeriodicKind::Service, 1, spring));
    QCOMPARE(list.size(), 2);
    QCOMPARE(list.first().datum, QDate(2026, 4, 1)); // latest first
    // Spring for vehicle 1: 100 + 200 = 300, and hours 1 + 2 = 3 from the amounts divided by 100.
    VERIFY_DB(totals = repo.vehicleTotals(PeriodicKind::Service, 1, spring));
    QCOMPARE(totals.amount, 300.0);
    QCOMPARE(totals.hours, 3.0);
    // Without a period December's 800 counts too: 300 + 800 = 1100.
    VERIFY_DB(totals = repo.vehicleTotals(PeriodicKind::Service, 1, std::nullopt));
    QCOMPARE(totals.amount, 1100.0);

    PeriodicFilter filter;
    filter.company = quoted;
    // The company filter spans both vehicles: 100 + 800 + 400 = 1300 over three records.
    VERIFY_DB(totals = repo.overviewTotals(PeriodicKind::Service, filter));
    QCOMPARE(totals.count, 3);
    QCOMPARE(totals.amount, 1300.0);
    filter.period = spring;
    filter.vehicleId = 1;
    // Narrowed to spring and vehicle 1, only the March service of 100 is left.
    VERIFY_DB(list = repo.overview(PeriodicKind::Service, filter));
    QCOMPARE(list.size(), 1);
    QCOMPARE(list.first().iznos, 100.0);

    PeriodicFilter kindFilter;
    kindFilter.subtype = 1;
    VERIFY_DB(list = repo.overview(PeriodicKind::Registration, kindFilter));
    QCOMPARE(list.size(), 1);
    // The registration's ddo shows as the date 01.04.2027 and its amount 50 as 50,00.
    QCOMPARE(periodicCells(list.first(), PeriodicKind::Registration, PeriodicList::Overview),
             (QStringList{"01.04.2026", "ZG-1", "01.04.2026", "01.04.2027", "", "50,00", "Periodička registracija",
                          "N/A"}));
    // Subtype 0 matches no registration here, so 0 does not stand for all subtypes.
    kindFilter.subtype = 0;
    VERIFY_DB(list = repo.overview(PeriodicKind::Registration, kindFilter));
    QVERIFY(list.isEmpty());

    QStringList companies;
    VERIFY_DB(companies = repo.companies(PeriodicKind::Service));
    // Each company appears once, here in alphabetical order, although the quoted name is on three
    // services; the registration's empty company is not listed.
    QCOMPARE(companies, (QStringList{"Auto Zagreb", quoted}));
}

void TestPeriodicRecords::textExport()
{
    PeriodicRecord r = service(1, QDateTime(QDate(2026, 4, 1), QTime(0, 0)), 1500, QStringLiteral("Auto Zagreb"));
    r.opis2 = QStringLiteral("Mali servis");
    r.stanjeKm2 = 150000;
    r.sati = 2.5;
    // Each filter text that is set adds a header line, the company and then the vehicle as plate
    // and name.
    const PeriodicFilterTexts filters{QStringLiteral("Auto Zagreb"), std::nullopt,
                                      RecordVehicleChoice{1, QStringLiteral("MAN TGX"), QStringLiteral("ZG-1")}};
    const QStringList lines = periodicExportLines(PeriodicKind::Service, QDateTime(QDate(2026, 4, 2), QTime(9, 5)),
                                                  PeriodicPeriod{QDate(2026, 3, 3), QDate(2026, 4, 2)}, filters, {r},
                                                  PeriodicTotals{1500, 2.5, 1});
    // The current reading shows 0,00 because the helper never sets it, the next-service text comes
    // from stanjeKm2, and the amount has no thousands grouping while the total has it; the hours
    // line comes from the totals, not the record.
    QCOMPARE(lines, (QStringList{
                        "Pregled evidencije servisiranja vozila",
                        "",
                        "02.04.2026 09:05",
                        " - datumi od: 03.03.2026  do: 02.04.2026",
                        " - tvrtka: Auto Zagreb",
                        " - vozilo: ZG-1  MAN TGX",
                        "",
                        "Datum\tVozilo\tStanje km\tKratki opis\tTvrtka\tSljedeći servis\tIznos",
                        "01.04.2026\tZG-1\t0,00\tMali servis\tAuto Zagreb\tkm: 150000,00\t1500,00",
                        "",
                        "Ukupni troškovi:\t1.500,00",
                        "Ukupno sati:\t2,50",
                    }));
    const QStringList insurance = periodicExportLines(PeriodicKind::Insurance, QDateTime(QDate(2026, 4, 2), QTime(9, 5)),
                                                      std::nullopt, {}, {}, {});
    QCOMPARE(insurance.mid(3, 4), (QStringList{" - sve stavke u evidenciji", " - svi osiguravatelji", " - sva vozila",
                                               " - svi tipovi osiguranja"}));
    // Without records the total cell stays empty rather than 0,00, and no hours line follows.
    QCOMPARE(insurance.last(), QStringLiteral("Ukupni troškovi:\t"));
}

// A service changed in another window since it was opened there is not
// written over; opened again, it is.
void TestPeriodicRecords::changeMadeElsewhereIsNotOverwritten()
{
    // Two repositories on the same data act as two windows, each loading the same row.
    PeriodicRecordRepository first(f->data), second(f->data);
    int id = 0;
    VERIFY_DB(id = test::addPeriodicRow(*f, {0, 1, QDateTime(QDate(2024, 3, 1), QTime(8, 0))}));
    std::optional<PeriodicRecord> a, b;
    VERIFY_DB(a = first.load(id));
    VERIFY_DB(b = second.load(id));
    a->sati = 13;
    VERIFY_DB(first.save(*a));
    b->opis = QStringLiteral("Veliki servis");
    // The save throws db::DbError because the first window changed the row after the second loaded
    // it.
    QVERIFY_THROWS_EXCEPTION(db::DbError, second.save(*b));
    // Loading again picks up the 13 hours, and the same edit then saves over them.
    VERIFY_DB(b = second.load(id));
    QCOMPARE(b->sati, 13.0);
    b->opis = QStringLiteral("Veliki servis");
    VERIFY_DB(second.save(*b));
    VERIFY_DB(b = first.load(id));
    // Both windows' changes survive in the stored row.
    QCOMPARE(b->sati, 13.0);
    QCOMPARE(b->opis, QStringLiteral("Veliki servis"));
}

QTEST_GUILESS_MAIN(TestPeriodicRecords)
#include "tst_periodicrecords.moc"
