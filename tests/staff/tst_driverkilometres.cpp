// The kilometres per driver against the procedure KMDJELATNICI, on generated
// companies with a few orders added at the edges: readings of 0, an order
// without a reading above 0, a co-driver, a driver row without an id, a
// driver entered twice on one order and a driver who is no longer an
// employee; over periods of several kinds (none, a calendar year, one day,
// an open end).

#include "staff/DriverKilometres.h"
#include "support/GeneratedCompanies.h"

#include <QFile>
#include <QtTest>

using namespace kalvor;
using test::Rows;

class TestDriverKilometres : public QObject
{
    Q_OBJECT

private slots:
    void sameRowsAsTheProcedureOnGeneratedCompanies();
};

void TestDriverKilometres::sameRowsAsTheProcedureOnGeneratedCompanies()
{
    for (std::uint32_t seed : test::companySeeds()) {
        db::Database database;
        test::TestDatabase fixture(database);
        fixture.close();
        QVERIFY(QFile::remove(fixture.path()) && QFile::copy(test::generatedCompany(seed), fixture.path()));
        fixture.open();
        QDate first, last, middle;
        int driver = 0;
        const auto addEdges = [&] {
            const auto span = fixture.rows("SELECT MIN(DATUM), MAX(DATUM), MIN(VOZACID) FROM NALOZI, VOZACI "
                                           "WHERE NALOZI.IDNALOG=VOZACI.IDNALOG");
            first = span[0][0].toDate();
            last = span[0][1].toDate();
            driver = span[0][2].toInt();
            middle = first.addDays(first.daysTo(last) / 2);
            for (int id : {900001, 900002, 900003, 900004})
                fixture.exec("INSERT INTO NALOZI (IDNALOG, OZNAKA, DATUM) VALUES (:ID, 'RUB', :D)",
                             {{"ID", id}, {"D", middle}});
            // Readings of 0 do not count; 1.005 km rounds to the cent.
            fixture.exec("INSERT INTO DIONICE (IDNALOG, STANJEKM) VALUES (900001, 0)");
            fixture.exec("INSERT INTO DIONICE (IDNALOG, STANJEKM) VALUES (900001, 1000)");
            fixture.exec("INSERT INTO DIONICE (IDNALOG, STANJEKM) VALUES (900001, 1001.005)");
            fixture.exec("INSERT INTO DIONICE (IDNALOG, STANJEKM) VALUES (900002, 0)");
            fixture.exec("INSERT INTO VOZACI (IDNALOG, VOZACID, VOZACIME, SUV) VALUES (900001, :V, 'X', 0)",
                         {{"V", driver}});
            fixture.exec("INSERT INTO VOZACI (IDNALOG, VOZACID, VOZACIME, SUV) VALUES (900001, 777777, 'Bivši', 1)");
            fixture.exec("INSERT INTO VOZACI (IDNALOG, VOZACID, VOZACIME, SUV) VALUES (900002, :V, 'X', 0)",
                         {{"V", driver}});
            fixture.exec("INSERT INTO VOZACI (IDNALOG, VOZACID, VOZACIME, SUV) VALUES (900003, NULL, 'Bez', 0)");
            // The same driver twice on one order: the order counts once, as
            // driven with others.
            fixture.exec("INSERT INTO DIONICE (IDNALOG, STANJEKM) VALUES (900004, 5000)");
            fixture.exec("INSERT INTO DIONICE (IDNALOG, STANJEKM) VALUES (900004, 5321.5)");
            for (int suv : {0, 1})
                fixture.exec("INSERT INTO VOZACI (IDNALOG, VOZACID, VOZACIME, SUV) VALUES (900004, :V, 'X', :S)",
                             {{"V", driver}, {"S", suv}});
        };
        VERIFY_DB(addEdges());

        const QVector<QPair<QVariant, QVariant>> periods{
            {QVariant(), QVariant()},
            {first.addDays(3), last.addDays(-3)},
            {first, QVariant()},
            {last.addYears(1), last.addYears(2)},
            {QDate(middle.year(), 1, 1), QDate(middle.year(), 12, 31)},
            {middle, middle},
            {QVariant(), middle},
        };
        db::Transaction t(database);
        for (const auto &period : periods) {
            const QVariantMap params{{"D1", period.first}, {"D2", period.second}};
            Rows expected, ours, totals;
            VERIFY_DB(expected = test::fetchRows(t, "select * from kmdjelatnici(:d1,:d2) order by "
                                                       "cast(imeprezime as varchar(70) character set win1250) collate bs_ba", params));
            VERIFY_DB(ours = DriverKilometreRows(t, period.first.toDate(), period.second.toDate()));
            COMPARE_ROWS(ours, expected, {0});
            QVERIFY(expected.size() >= 5);
            VERIFY_DB(totals = test::fetchRows(t, "select sum(samokm),sum(parkm),sum(ukkm) from kmdjelatnici(:d1,:d2)",
                                               params));
            const DriverKilometreTotals sums = DriverKilometreTotalsOf(ours);
            QCOMPARE(qRound64(sums.alone * 100), qRound64(totals[0][0].toDouble() * 100));
            QCOMPARE(qRound64(sums.shared * 100), qRound64(totals[0][1].toDouble() * 100));
            QCOMPARE(qRound64(sums.all * 100), qRound64(totals[0][2].toDouble() * 100));
        }
    }
}

QTEST_GUILESS_MAIN(TestDriverKilometres)
#include "tst_driverkilometres.moc"
