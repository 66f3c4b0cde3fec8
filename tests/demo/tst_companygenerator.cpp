// The synthetic company: the same seed gives the same company, what it holds
// is what the program itself would have stored, and the demo mode of the
// program makes a database that opens with orders in it.

#include "demo/CompanyGenerator.h"
#include "core/AmountWords.h"
#include "core/SchemaUpgrade.h"
#include "core/db/Query.h"
#include "orders/settlement/OrderOpening.h"
#include "orders/store/OrderChoiceLists.h"
#include "orders/store/TravelOrderStore.h"
#include "reference/BankRateImport.h"
#include "support/ProgramRun.h"
#include "support/TestDatabase.h"

#include <QDir>
#include <QSet>
#include <QTemporaryDir>
#include <QtTest>
#include <algorithm>

using namespace kalvor;
using namespace kalvor::companygen;
using kalvor::test::TestDatabase;

namespace {

// These are the tables compared between generated companies. contents() reads only these, so a
// table not listed here is never checked for sameness.
const QStringList kTables{
    "VALUTE", "TECAJ",  "DRZAVE",    "DNEVNICE",   "VOZILO",  "DJELATNICI", "PARTNERI", "NALOZI",
    "VOZACI", "UTOVARIVACI", "DIONICE", "RACUNI", "AKONTACIJA", "NALOGVALUTA", "OBRACUN", "OMD",
    "BLPROMET", "BLPOCSTANJE", "VEVID", "VZADUZENJA", "VPOTROSNJA"};

// Reads every column of every row as text joined by '|', then sorts the rows. This way the order
// the database returns them in cannot make two equal tables differ.
QStringList tableTexts(db::Transaction &t, const QString &table)
{
    db::Query q(t, QStringLiteral("SELECT * FROM ") + table);
    QStringList rows;
    q.open();
    while (q.next()) {
        QStringList values;
        for (int i = 0; i < q.columnCount(); ++i)
            values << q.value(i).toString();
        rows << values.join(QLatin1Char('|'));
    }
    std::sort(rows.begin(), rows.end());
    return rows;
}

// Every row of the company's tables, table by table, each sorted.
QMap<QString, QStringList> contents(const QString &path)
{
    // Opens the file and reads all listed tables in one transaction, so they come from a single
    // view of the data, then commits and closes.
    db::Database database;
    database.open(TestDatabase::connectParams(path));
    db::Transaction t(database);
    t.start();
    QMap<QString, QStringList> all;
    for (const QString &table : kTables)
        all.insert(table, tableTexts(t, table));
    t.commit();
    database.close();
    return all;
}

QString generate(const QTemporaryDir &dir, const QString &name, std::uint32_t seed)
{
    const QString path = dir.filePath(name);
    // Generates a company of profile size S with the given seed into a database file named name
    // inside dir, and returns that file's path.
    CompanyGenerator(CompanyProfile::of(CompanyProfile::Size::S), seed).generate(TestDatabase::connectParams(path));
    return path;
}

} // namespace

class TestCompanyGenerator : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void sameSeedSameCompany();
    void companyIsWhatTheProgramStores();
    void demoModeCreatesAWorkingCompany();

private:
    // m_dir holds the generated files for the whole run; being a QTemporaryDir, it removes them
    // when the test object is destroyed.
    QTemporaryDir m_dir;
    // Made once in initTestCase and read by the later tests, so they rely on it existing before
    // they run.
    QString m_first; // seed 5
};

void TestCompanyGenerator::initTestCase()
{
    VERIFY_DB(m_first = generate(m_dir, "a.fdb", 5));
}

void TestCompanyGenerator::sameSeedSameCompany()
{
    QMap<QString, QStringList> first, second, other;
    VERIFY_DB(first = contents(m_first));
    VERIFY_DB(second = contents(generate(m_dir, "b.fdb", 5)));
    VERIFY_DB(other = contents(generate(m_dir, "c.fdb", 6)));
    // These tables are first checked to hold rows, so the equality below cannot pass by comparing
    // two empty tables.
    for (const char *table : {"TECAJ", "NALOZI", "DIONICE", "RACUNI", "BLPROMET", "VEVID", "OMD"})
        QVERIFY2(!first.value(table).isEmpty(), table);
    for (const QString &table : kTables) {
        // Sizes are compared before contents, so a different row count fails with a short message
        // rather than a long list.
        QCOMPARE(second.value(table).size(), first.value(table).size());
        QCOMPARE(second.value(table), first.value(table));
    }
    // A different seed must change at least the orders and their sections.
    QVERIFY(other.value("NALOZI") != first.value("NALOZI"));
    QVERIFY(other.value("DIONICE") != first.value("DIONICE"));
}

// The orders went through the store's save: they load, settle and hold what
// a clerk would have entered, and the reference data answers what they ask.
void TestCompanyGenerator::companyIsWhatTheProgramStores()
{
    const CompanyProfile profile = CompanyProfile::of(CompanyProfile::Size::S);
    db::Database database;
    VERIFY_DB(database.open(TestDatabase::connectParams(m_first)));
    db::Transaction write(database);
    // The file has the program's schema: the check after a connect finds
    // nothing to do.
    QStringList sent;
    // Every statement sent during the schema check is collected, and only SELECTs may appear,
    // which means the generated file needed no change. The sink is cleared right after, so later
    // statements are not collected.
    database.setStatementSink([&sent](const QString &sql) { sent << sql; });
    VERIFY_DB(UpgradeSchema(write, readUserTables(write)));
    database.setStatementSink({});
    for (const QString &sql : sent)
        QVERIFY2(sql.trimmed().startsWith(QLatin1String("SELECT"), Qt::CaseInsensitive), qPrintable(sql));

    const Settings settings = CompanyGenerator::companySettings();
    OrderEmployeeLists lists;
    // The employee lists are loaded once, before the transaction starts, and reused for every
    // order load.
    VERIFY_DB(lists = LoadEmployeeLists(write, false));
    write.start();
    QVector<int> ids;
    // The order ids are taken in ascending order; their count must equal the profile's order
    // count.
    VERIFY_DB(for (const QVariantList &row : db::Query(write, "SELECT IDNALOG FROM NALOZI ORDER BY IDNALOG").fetchAll())
                  ids << row.at(0).toInt());
    QCOMPARE(ids.size(), profile.orders);

    QSet<QString> labels;
    QSet<int> methods;
    int fuel = 0, receipts = 0, withCash = 0, multiCountry = 0;
    double lastReading = -1;
    for (int id : ids) {
        TravelOrderStore store(write, settings);
        TravelOrder order;
        VERIFY_DB(QVERIFY(store.load(id, order, lists).found));
        // Each label must be unique and end with "/" and the accounting year, as in 12/2026 for an
        // order accounted in that year.
        QVERIFY2(!labels.contains(order.label), qPrintable(order.label));
        labels.insert(order.label);
        QVERIFY(order.label.endsWith(QLatin1Char('/') + QString::number(order.accountingDate.year())));
        // A lorry still on the road has the sections driven so far.
        QVERIFY(order.sections.size() <= 25);
        // An order with a defined return has at least three sections, and one still on the road
        // has at least one; in either case there are at most 25.
        QVERIFY(order.sections.size() >= (order.returnDefined ? 3 : 1));
        QVERIFY(order.drivers[0].listed);
        QVERIFY(order.orderDate <= order.departureDate);
        QVERIFY(order.accountingDate <= profile.today);
        if (order.returnDefined)
            QVERIFY(order.departure() < order.returnMoment());
        // Every currency the order uses must have a rate, which settlement below depends on.
        QVERIFY2(order.currenciesWithoutRate().isEmpty(), qPrintable(order.label));
        methods.insert(order.settlement.method);
        for (const Receipt &r : order.receipts) {
            ++receipts;
            if (r.isFuel()) {
                ++fuel;
                // A fuel receipt's odometer reading must lie between the first and last section's
                // readings, and it must have positive litres.
                QVERIFY(r.odometer >= order.sections.first().odometer && r.odometer <= order.sections.last().odometer);
                QVERIFY(r.litres > 0);
            }
        }
        if (!order.cash.isEmpty())
            ++withCash;
        if (!order.multiCountryText.isEmpty())
            ++multiCountry;
        // The settlement by stays in several countries has its stays.
        if (order.settlement.method == MultiCountry)
            QVERIFY(!order.multiCountryText.isEmpty());
        SettlementResult settled;
        // Settling as on opening must find every rate and give the order's chosen method at least
        // one employee.
        VERIFY_DB(settled = SettleOnOpening(order, write, settings));
        QVERIFY(!settled.missingRate);
        QVERIFY(!settled.chosen(order.settlement.method).employees.isEmpty());
        lastReading = std::max(lastReading, order.sections.last().odometer);
    }
    // Five distinct settlement methods must appear. Fuel receipts must make up between a fifth and
    // a half of all receipts: for 100 receipts, 20 to 50 fuel receipts pass, while 60 fail.
    QCOMPARE(methods.size(), 5);
    QVERIFY2(fuel * 5 >= receipts && fuel * 2 <= receipts, qPrintable(QString("%1 of %2").arg(fuel).arg(receipts)));
    QVERIFY(withCash > 0);
    QVERIFY(multiCountry > 0);
    QVERIFY(lastReading > 0);

    // What a haulier's records can never show, each a count that must be 0.
    const QDate lastDay = profile.today;
    // True when B's departure day falls within A's journey. An order without a return date counts
    // as on the road up to the last day.
    const QString overlapping = QStringLiteral(
        "CAST(B.DATVRIODLASKA AS DATE) BETWEEN CAST(A.DATVRIODLASKA AS DATE) AND "
        "COALESCE(CAST(A.DATVRIPOVRATKA AS DATE), :LAST)");
    // Each query counts rows that must not exist, and a non-zero count is printed with its label.
    // The trailer check leaves out rows whose PRIKLJUCNOID is -1. The odometer check fails when an
    // order's lowest section reading lies below the highest reading of an earlier order of the
    // same lorry.
    const QVector<QPair<const char *, QString>> impossible{
        {"a section dated after the last day", "SELECT COUNT(*) FROM DIONICE WHERE DATUM>:LAST"},
        {"a receipt dated after the last day", "SELECT COUNT(*) FROM RACUNI WHERE DATRAC>:LAST"},
        {"a cash entry dated after the last day", "SELECT COUNT(*) FROM BLPROMET WHERE DATUM>:LAST"},
        {"a cash entry of an unknown kind", "SELECT COUNT(*) FROM BLPROMET WHERE TIP NOT BETWEEN 0 AND 5"},
        {"a lorry on two journeys at once",
         "SELECT COUNT(*) FROM NALOZI A JOIN NALOZI B ON B.VOZILOID=A.VOZILOID AND B.IDNALOG<>A.IDNALOG WHERE "
             + overlapping},
        {"a trailer on two journeys at once",
         "SELECT COUNT(*) FROM NALOZI A JOIN NALOZI B ON B.PRIKLJUCNOID=A.PRIKLJUCNOID AND B.IDNALOG<>A.IDNALOG "
         "WHERE A.PRIKLJUCNOID<>-1 AND " + overlapping},
        {"a driver on two journeys at once",
         "SELECT COUNT(*) FROM VOZACI VA JOIN VOZACI VB ON VB.VOZACID=VA.VOZACID AND VB.IDNALOG<>VA.IDNALOG "
         "JOIN NALOZI A ON A.IDNALOG=VA.IDNALOG JOIN NALOZI B ON B.IDNALOG=VB.IDNALOG WHERE " + overlapping},
        {"a lorry's orders going back on the odometer",
         "SELECT COUNT(*) FROM NALOZI A WHERE (SELECT MIN(STANJEKM) FROM DIONICE WHERE IDNALOG=A.IDNALOG) < "
         "(SELECT MAX(D.STANJEKM) FROM NALOZI N JOIN DIONICE D ON D.IDNALOG=N.IDNALOG WHERE N.VOZILOID=A.VOZILOID "
         "AND N.DATVRIODLASKA<A.DATVRIODLASKA)"},
        {"a later section of an order on an earlier day",
         "SELECT COUNT(*) FROM DIONICE A JOIN DIONICE B ON B.IDNALOG=A.IDNALOG AND B.STANJEKM>A.STANJEKM "
         "AND B.DATUM<A.DATUM"},
        {"a vehicle record made while the vehicle is on the road",
         "SELECT COUNT(*) FROM VEVID V JOIN NALOZI A ON A.VOZILOID=V.VOZILOID OR A.PRIKLJUCNOID=V.VOZILOID "
         "WHERE V.DATUM BETWEEN CAST(A.DATVRIODLASKA AS DATE) AND COALESCE(CAST(A.DATVRIPOVRATKA AS DATE), :LAST)"},
        {"a vehicle record dated after the last day", "SELECT COUNT(*) FROM VEVID WHERE DATUM>:LAST"},
        {"a vehicle record going back on the odometer",
         "SELECT COUNT(*) FROM VEVID A JOIN VEVID B ON B.VOZILOID=A.VOZILOID AND B.DATUM>A.DATUM "
         "AND B.STANJEKM<A.STANJEKM"},
    };
    for (const auto &[what, sql] : impossible) {
        db::Query q(write, sql);
        // Only queries that name :LAST get it bound.
        if (sql.contains(QLatin1String(":LAST")))
            q.bind(QStringLiteral("LAST"), lastDay);
        // The count starts at -1, so a query that gives no value cannot pass as zero.
        int count = -1;
        VERIFY_DB(count = q.scalar().toInt());
        QVERIFY2(count == 0, qPrintable(QStringLiteral("%1: %2").arg(QLatin1String(what)).arg(count)));
    }
    write.commit();
    database.close();
}

void TestCompanyGenerator::demoModeCreatesAWorkingCompany()
{
    QTemporaryDir dir;
    // The database goes into a "demo" folder made first, and each run uses its own config
    // directory inside the temporary one.
    const QString path = dir.filePath("demo/kalvbaza.fdb");
    QDir().mkpath(dir.filePath("demo"));
    auto run = [&dir](const QStringList &args) {
        const test::ProgramRun done = test::RunProgram(KALVOR_EXE, args, dir.filePath("config"));
        // A negative rc is treated as a crash or a run that did not end, and its error output is
        // logged before rc is returned.
        if (done.rc < 0)
            qWarning() << "kalvor crashed or did not end:" << done.err;
        return done.rc;
    };
    // Creating the demo database must exit 0. A second run with the same path must exit 1 and
    // leave the file as it is.
    QCOMPARE(run({"--create-db", path, "--demo", "--password", "masterkey"}), 0);
    // An existing file is never written over.
    QCOMPARE(run({"--create-db", path, "--demo", "--password", "masterkey"}), 1);

    db::Database database;
    VERIFY_DB(database.open(TestDatabase::connectParams(path)));
    db::Transaction write(database);
    // The schema is brought up to date before reading.
    VERIFY_DB(UpgradeSchema(write, readUserTables(write)));
    write.start();
    QVector<QVariantList> rows;
    // One query gives the order count, the latest processing date and the lowest order id.
    VERIFY_DB(rows = db::Query(write, "SELECT COUNT(*), MAX(DATUMOBRADE), MIN(IDNALOG) FROM NALOZI").fetchAll());
    QVERIFY(rows.first().at(0).toInt() > 0);
    // The month of orders ends today.
    QVERIFY(rows.first().at(1).toDate() >= QDate::currentDate().addDays(-10));
    // With the line above, this checks that the latest DATUMOBRADE lies between ten days ago and
    // today.
    QVERIFY(rows.first().at(1).toDate() <= QDate::currentDate());

    // The first id is kept now because rows is reused by the queries below.
    const int firstOrder = rows.first().at(2).toInt();

    // A company of today: its accounts in euro, the kuna nowhere, its words
    // in euro and cent.
    const Settings settings = CompanyGenerator::companySettings(CompanyProfile::demo(QDate::currentDate()));
    QCOMPARE(settings.text("DefValuta"), QStringLiteral("EUR"));
    QCOMPARE(settings.text("AltValuta"), QString());
    QCOMPARE(AmountInWords(22.01, AmountWordForms::of(settings)), QStringLiteral("dvadesetdva eura i jedan cent"));
    VERIFY_DB(rows = db::Query(write, "SELECT OZNAKA FROM VALUTE ORDER BY OZNAKA").fetchAll());
    QStringList codes;
    for (const QVariantList &row : rows)
        codes << row.at(0).toString();
    // The query sorts the codes, so the list compares in order.
    QCOMPARE(codes, QStringList({"BAM", "CHF", "EUR", "GBP", "HUF", "USD"}));
    // Each count must be zero: no HRK rates, receipts, advances, cash entries or allowances, and
    // every order has EUR as its first currency and an empty second one.
    for (const char *sql : {"SELECT COUNT(*) FROM TECAJ WHERE VALUTA='HRK'",
                            "SELECT COUNT(*) FROM NALOZI WHERE VAL1<>'EUR' OR VAL2<>''",
                            "SELECT COUNT(*) FROM RACUNI WHERE VALUTA='HRK'",
                            "SELECT COUNT(*) FROM AKONTACIJA WHERE VALUTA='HRK'",
                            "SELECT COUNT(*) FROM BLPROMET WHERE VALUTA='HRK'",
                            "SELECT COUNT(*) FROM DNEVNICE WHERE VALUTA='HRK'"}) {
        QVariant count;
        VERIFY_DB(count = db::Query(write, QString::fromLatin1(sql)).scalar());
        QVERIFY2(count.toInt() == 0, sql);
    }
    // Each foreign rate is one unit in euro as the bank's list gives it: the
    // inverse of a middle rate of four decimals, to seven decimals.
    VERIFY_DB(rows = db::Query(write, "SELECT VALUTA, KURS FROM TECAJ WHERE VALUTA<>'EUR'").fetchAll());
    QVERIFY(!rows.isEmpty());
    for (const QVariantList &row : rows) {
        const double rate = row.at(1).toDouble();
        // The stored rate's inverse is rounded to four decimals to recover the middle rate. For a
        // middle of 1.0850, the stored rate is 1/1.085 to seven decimals, 0.9216590;
        // 10000/0.921659 rounds back to 10850, and RoundRate(1/1.085) must equal the stored value.
        const double middle = std::round(10000.0 / rate) / 10000.0;
        QVERIFY2(RoundRate(1.0 / middle) == rate, qPrintable(row.at(0).toString()));
    }
    VERIFY_DB(rows = db::Query(write, "SELECT KURS FROM TECAJ WHERE VALUTA='USD'").fetchAll());
    // Every USD rate lies between 0.7 and 1.3 euro per unit.
    for (const QVariantList &row : rows)
        QVERIFY(row.at(0).toDouble() > 0.7 && row.at(0).toDouble() < 1.3);

    // It counts allowances abroad first, Hrvatska last, at the rates in
    // force: 30 EUR at home since 2 January 2024, the decided foreign
    // amounts since 8 February 2024.
    QCOMPARE(settings.text("DomacaDrzava"), QStringLiteral("Hrvatska"));
    QVERIFY(settings.flag("PrvoInozemne"));
    // These are the allowances in force today for three countries. Each is formatted as country,
    // amount and currency, then sorted so the comparison does not depend on row order.
    db::Query rates(write, "SELECT DRZAVA, VALUTA, IZNOS FROM SVEDNEVNICE(:DAT) "
                           "WHERE DRZAVA IN ('Hrvatska', 'Austrija', 'Njemačka')");
    rates.bind("DAT", QDate::currentDate());
    VERIFY_DB(rows = rates.fetchAll());
    QStringList inForce;
    for (const QVariantList &row : rows)
        inForce << row.at(0).toString() + ' ' + row.at(2).toString() + ' ' + row.at(1).toString();
    inForce.sort();
    QCOMPARE(inForce, QStringList({"Austrija 90 EUR", "Hrvatska 30 EUR", "Njemačka 90 EUR"}));
    // The earliest valid-from date of Austria's 90 amount must be the day checked below.
    VERIFY_DB(rows = db::Query(write, "SELECT MIN(D.VRIJEDIOD) FROM DNEVNICE D JOIN DRZAVE Z ON Z.ID=D.IDDRZAVA "
                                      "WHERE Z.DRZAVA='Austrija' AND D.IZNOS=90").fetchAll());
    QCOMPARE(rows.first().at(0).toDate(), QDate(2024, 2, 8));

    TravelOrderStore store(write, settings);
    TravelOrder order;
    OrderEmployeeLists lists;
    VERIFY_DB(lists = LoadEmployeeLists(write, false));
    // The lowest order id is loaded through the store; it must have sections and euro as its base
    // currency.
    VERIFY_DB(QVERIFY(store.load(firstOrder, order, lists).found));
    QVERIFY(!order.sections.isEmpty());
    QCOMPARE(order.baseCurrency, QStringLiteral("EUR"));
    write.commit();
    database.close();
}

QTEST_GUILESS_MAIN(TestCompanyGenerator)
#include "tst_companygenerator.moc"
