// The equipment handed over with vehicles: saving an issue with and without
// its return, the return actions, the lists' conditions and the export.

#include "vehicles/EquipmentIssues.h"
#include "vehicles/VehicleFixture.h"

#include <QTest>

using namespace kalvor;

// Tests the equipment records of vehicles against a fresh fixture made for each test, holding
// vehicles 1 and 2. Every issue is written through the issue() helper, which saves it with
// EquipmentIssues on the fixture's IBTransaction1. The tests then read it back the ways the
// program does: load() for one issue, ofVehicle() for a vehicle's tab, overview() and
// overviewCount() for the list, and EquipmentExportLines() for the exported text. The data-driven
// test runs once per row of listsByCondition_data(), each on its own new fixture.
class TestEquipmentIssues : public QObject
{
    Q_OBJECT

private slots:
    // Runs before each test, so rows saved by one test never reach the next.
    void init()
    {
        f = test::makeVehicleFixture();
        VERIFY_DB({
            f->addVehicle(1, "MAN TGX", "ZG-1", 0);
            f->addVehicle(2, "Krone", "ZG-2", 1);
        });
    }
    void cleanup() { f.reset(); }
    void aClearedReturnStoresNone();
    void returnActionsKeepTheNote();
    void listsByCondition_data();
    void listsByCondition();
    void exportLines();

private:
    // Returns what save() returns, which the tests use as the issue's id. The issuer, return note
    // and returner are always filled, even with no return date, so the tests can see which of them
    // load() keeps.
    int issue(int vehicle, const QDateTime &at, const QString &what, std::optional<QDateTime> returned = {})
    {
        EquipmentIssue e;
        e.vehicleId = vehicle;
        e.issued = at;
        e.description = what;
        e.issuedBy = "Ivo";
        e.returned = returned;
        e.returnNote = "vraćeno";
        e.returnedBy = "Ana";
        return EquipmentIssues(f->data.IBTransaction1).save(e);
    }

    std::unique_ptr<test::VehicleFixture> f;
};

// A return typed and then cleared ("razduženo?" off) leaves no return.
void TestEquipmentIssues::aClearedReturnStoresNone()
{
    EquipmentIssues issues(f->data.IBTransaction1);
    int id = -1;
    VERIFY_DB(id = issue(1, QDateTime(QDate(2024, 3, 1), QTime(8, 30)), "lanci"));
    std::optional<EquipmentIssue> loaded;
    VERIFY_DB(loaded = issues.load(id));
    QVERIFY(loaded);
    QCOMPARE(loaded->issued, QDateTime(QDate(2024, 3, 1), QTime(8, 30)));
    // No return was passed, so the note and returner the helper set come back empty.
    QVERIFY(!loaded->returned);
    QCOMPARE(loaded->returnNote, QString());
    QCOMPARE(loaded->returnedBy, QString());
    QCOMPARE(loaded->issuedBy, QString("Ivo"));
    // An id never saved loads as an empty optional.
    VERIFY_DB(QVERIFY(!issues.load(id + 100)));
}

// "Obriši razduženje" brings the issue back under "not returned" and keeps
// the return note.
void TestEquipmentIssues::returnActionsKeepTheNote()
{
    EquipmentIssues issues(f->data.IBTransaction1);
    int id = -1;
    // The return starts on 9 March at 10:00; setReturned() then replaces it with a date alone.
    VERIFY_DB(id = issue(1, QDateTime(QDate(2024, 3, 1), QTime()), "lanci", QDateTime(QDate(2024, 3, 9), QTime(10, 0))));
    VERIFY_DB(issues.setReturned(id, QDate(2024, 3, 12)));
    std::optional<EquipmentIssue> e;
    VERIFY_DB(e = issues.load(id));
    // A return given as a date is stored at midnight.
    QCOMPARE(*e->returned, QDateTime(QDate(2024, 3, 12), QTime(0, 0)));
    VERIFY_DB(issues.setReturned(id, std::nullopt));
    VERIFY_DB(e = issues.load(id));
    QVERIFY(!e->returned);
    QCOMPARE(e->returnNote, QString("vraćeno"));
    QVector<EquipmentIssue> rows;
    // Only the condition, the middle field of the filter, is set; the cleared issue counts as not
    // returned again.
    VERIFY_DB(rows = issues.ofVehicle(1, {std::nullopt, EquipmentCondition::NotReturned, std::nullopt}));
    QCOMPARE(rows.size(), 1);
    VERIFY_DB(issues.remove(id));
    // An empty filter lists all of vehicle 1's issues, so no rows shows remove() deleted it.
    VERIFY_DB(rows = issues.ofVehicle(1, {}));
    QCOMPARE(rows.size(), 0);
}

void TestEquipmentIssues::listsByCondition_data()
{
    // The position goes through equipmentOverviewCondition(); positions 0 and 1 both list every
    // item.
    QTest::addColumn<int>("overviewPosition");
    QTest::addColumn<bool>("period");
    QTest::addColumn<int>("vehicle"); // 0: every vehicle
    QTest::addColumn<QStringList>("expected");
    // Newest issue first: cerada 1 April, lanci 10 March, aparat 1 March, kutija 1 February.
    QTest::newRow("every item") << 0 << false << 0 << QStringList{"cerada", "lanci", "aparat", "kutija"};
    QTest::newRow("the separator is every item") << 1 << false << 0
                                                 << QStringList{"cerada", "lanci", "aparat", "kutija"};
    QTest::newRow("not returned") << 2 << false << 0 << QStringList{"cerada", "aparat", "kutija"};
    QTest::newRow("returned") << 3 << false << 0 << QStringList{"lanci"};
    // The last day counts whole: the issue of 10 March at 15:00 is inside.
    QTest::newRow("1 to 10 March") << 0 << true << 0 << QStringList{"lanci", "aparat"};
    // Vehicle 2 has only the cerada.
    QTest::newRow("the trailer") << 0 << false << 2 << QStringList{"cerada"};
}

void TestEquipmentIssues::listsByCondition()
{
    QFETCH(int, overviewPosition);
    QFETCH(bool, period);
    QFETCH(int, vehicle);
    QFETCH(QStringList, expected);
    // The issue on vehicle 0 on 5 March is in no expected list, not even that of every item in
    // March.
    VERIFY_DB({
        issue(1, QDateTime(QDate(2024, 3, 1), QTime(9, 0)), "aparat");
        issue(1, QDateTime(QDate(2024, 3, 10), QTime(15, 0)), "lanci", QDateTime(QDate(2024, 3, 11), QTime()));
        issue(2, QDateTime(QDate(2024, 4, 1), QTime()), "cerada");
        issue(1, QDateTime(QDate(2024, 2, 1), QTime()), "kutija");
        issue(0, QDateTime(QDate(2024, 3, 5), QTime()), "bez vozila");
    });
    EquipmentFilter filter;
    filter.condition = equipmentOverviewCondition(overviewPosition);
    // Aparat of 1 March at 09:00 falls inside, kutija of February and cerada of April outside.
    if (period)
        filter.period = FuelPeriod{QDate(2024, 3, 1), QDate(2024, 3, 10)};
    if (vehicle)
        filter.vehicleId = vehicle;
    EquipmentIssues issues(f->data.IBTransaction1);
    QVector<EquipmentIssue> rows;
    VERIFY_DB(rows = issues.overview(filter));
    QStringList got;
    for (const EquipmentIssue &e : rows)
        got << e.description;
    QCOMPARE(got, expected);
    int count = 0;
    // The count must agree with the rows overview() returned under the same filter.
    VERIFY_DB(count = issues.overviewCount(filter));
    QCOMPARE(count, int(expected.size()));
    if (!vehicle) {
        // The vehicle tab of vehicle 1 under the same conditions.
        VERIFY_DB(rows = issues.ofVehicle(1, filter));
        // Cerada is vehicle 2's, so without it the list is vehicle 1's, in the same order.
        expected.removeAll("cerada");
        got.clear();
        for (const EquipmentIssue &e : rows)
            got << e.description;
        QCOMPARE(got, expected);
    }
}

void TestEquipmentIssues::exportLines()
{
    VERIFY_DB(issue(1, QDateTime(QDate(2024, 3, 10), QTime(15, 5)), "lanci", QDateTime(QDate(2024, 3, 11), QTime())));
    // The fields in order: the period, the condition and vehicle 1.
    EquipmentFilter filter{FuelPeriod{QDate(2024, 3, 1), QDate(2024, 3, 31)}, EquipmentCondition::Returned, 1};
    QVector<EquipmentIssue> rows;
    VERIFY_DB(rows = EquipmentIssues(f->data.IBTransaction1).overview(filter));
    const QStringList lines = EquipmentExportLines(rows, QDateTime(QDate(2024, 4, 2), QTime(9, 7)), filter,
                                                   "Razdužene stavke", "ZG-1  MAN TGX");
    // The title, the time of the export, a line each for period, condition and vehicle, the
    // header, one line per row and the total; the issue keeps its time, the return shows only its
    // date.
    QCOMPARE(lines, QStringList({"Pregled evidencije zaduženje i razduženja opreme", "", "02.04.2024 09:07",
                                 " - datumi od: 01.03.2024  do: 31.03.2024", " - Razdužene stavke",
                                 " - vozilo: ZG-1  MAN TGX", "", "Datum\tVozilo\tOpis\tRazduženo\tRazduženje - opis",
                                 "10.03.2024. 15:05\tZG-1\tlanci\t11.03.2024.\tvraćeno", "",
                                 "Ukupno stavki prema uvjetima:\t1"}));
    // With an empty filter the period, condition and vehicle lines read fixed texts in place of
    // the dates and the labels passed.
    const QStringList all = EquipmentExportLines({}, QDateTime(QDate(2024, 4, 2), QTime(9, 7)), {}, "Sve stavke", "");
    QCOMPARE(all.mid(3, 3), QStringList({" - sve stavke u evidenciji",
                                         " - sve zadužene stavke (i razdužene i nerazdužene)", " - sva vozila"}));
}

// Runs the tests under a core application, with no GUI.
QTEST_GUILESS_MAIN(TestEquipmentIssues)
#include "tst_equipmentissues.moc"
