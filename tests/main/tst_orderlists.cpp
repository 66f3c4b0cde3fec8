// The order lists of the main window and the order register: the rows of
// the statements they replace, on generated companies, for every person,
// day, vehicle and a choice of searches and periods, in every sort and with
// the country and year filters.

#include "main/OrderDeletion.h"
#include "main/OrderLists.h"
#include "main/OrderRegister.h"
#include "main/SideLists.h"
#include "main/ui/OrderListModel.h"
#include "core/Amounts.h"
#include "support/GeneratedCompanies.h"
#include "vehicles/VehicleFixture.h"

#include <QtTest>

using namespace kalvor;
using test::Rows;

namespace {

// Appended as the last select item of every list statement below, so a result row ends with the
// kilometres column UK. The tests read it as row.last() and check that ours.columns.last() is
// "UK".
const QString kKm = QStringLiteral("(SELECT KM FROM GETKM(NALOZI.IDNALOG)) AS UK");

// A text column of the searches as they compare it: in the Croatian
// collation, where CONTAINING folds Č to Ž (and the code page's other
// letters) as it folds a to z. A length of 0 is a text blob.
QString folded(const QString &column, int length)
{
    // For example, folded("NALOZI.OZNAKA", 12) gives CAST(NALOZI.OZNAKA AS VARCHAR(12) CHARACTER
    // SET WIN1250) COLLATE BS_BA. The length must be at least the column's, or longer stored
    // values would not fit the cast.
    return length ? QString("CAST(%1 AS VARCHAR(%2) CHARACTER SET WIN1250) COLLATE BS_BA").arg(column).arg(length)
                  : QString("CAST(%1 AS BLOB SUB_TYPE TEXT CHARACTER SET WIN1250) COLLATE BS_BA").arg(column);
}

// The country filter and the year as the main window writes them.
QString filterText(const OrderListFilter &filter, bool withYear)
{
    // An empty filter adds nothing. Each part that is added starts with " AND", so the text can
    // follow any WHERE condition directly.
    QString sql;
    // The country is written as a literal, with each quote doubled. For example, the filter
    // "Država 'navodnik'" from filters() becomes 'Država ''navodnik''', which stays one string
    // literal.
    if (!filter.country.isEmpty())
        sql += " AND NALOZI.DRZAVADNEVNICE='" + QString(filter.country).replace("'", "''") + "'";
    // A year of 0 means no year. Only the search passes withYear; the person, day and vehicle
    // statements ignore filter.year.
    if (withYear && filter.year != 0)
        sql += " AND EXTRACT(YEAR FROM NALOZI.DATUM)=" + QString::number(filter.year);
    return sql;
}

// The union statements order by select-list position. 16 and 3 are the one-based positions that
// sortColumn gives zero-based as 15 and 2.
QString unionSort(OrderListSort sort)
{
    // Indexed by the sort's integer value, so the texts must stay in the enum's order:
    // ProcessedNewest, ProcessedOldest, DatedNewest, DatedOldest. This is also the order in which
    // filters() lists them.
    const char *texts[] = {" ORDER BY 16 DESC", " ORDER BY 16 ASC", " ORDER BY 3 DESC", " ORDER BY 3 ASC"};
    return texts[int(sort)];
}

QString nameSort(OrderListSort sort)
{
    // The same four sorts in the same index order, by column name, for the statements that are a
    // single SELECT (day and vehicle).
    const char *texts[] = {" ORDER BY DATUMOBRADE DESC", " ORDER BY DATUMOBRADE ASC", " ORDER BY DATUM DESC",
                           " ORDER BY DATUM ASC"};
    return texts[int(sort)];
}

// The column the sort orders by (DATUMOBRADE or DATUM).
QVector<int> sortColumn(OrderListSort sort)
{
    // The result is the one column that COMPARE_ROWS is given for every list built on NALOZI.*,
    // whether its statement sorts by name or by position.
    return {sort == OrderListSort::ProcessedNewest || sort == OrderListSort::ProcessedOldest ? 15 : 2};
}

QString personStatement(const OrderListFilter &f)
{
    // The oracle for a person's orders has two halves, one over VOZACI and one over UTOVARIVACI. A
    // person matches by id OR by name, so a row whose id is NULL is still found by its name. The
    // filter goes into each half, but the sort comes only once, after the last half. UNION also
    // drops an order that both halves find.
    return "SELECT DISTINCT NALOZI.*, " + kKm
        + " FROM NALOZI,VOZACI WHERE ((NALOZI.IDNALOG=VOZACI.IDNALOG) AND ((VOZACI.VOZACID=:VID) OR "
          "(VOZACI.VOZACIME=:IME)))"
        + filterText(f, false) + "UNION SELECT DISTINCT NALOZI.*, " + kKm
        + " FROM NALOZI,UTOVARIVACI WHERE ((NALOZI.IDNALOG=UTOVARIVACI.IDNALOG) AND ((UTOVARIVACI.DJELATNIKID=:VID) "
          "OR (UTOVARIVACI.IMEPREZIME=:IME)))"
        + filterText(f, false) + unionSort(f.sort);
}

// Indexed by int(OrderDateColumn), and the tests loop c from 0 to 3 over it, so its order must
// match the enum's.
const char *const kDateColumns[] = {"DATUM", "DATUMOBRADE", "DATVRIUNOSA", "DATVRIPROMJENE"};

QString dayStatement(OrderDateColumn c, const OrderListFilter &f)
{
    // The column is cast to DATE so that a timestamp column matches :DAT at any time of that day,
    // not only at midnight.
    return "SELECT DISTINCT NALOZI.*," + kKm + " FROM NALOZI WHERE CAST(" + kDateColumns[int(c)] + " AS DATE)=:DAT"
        + filterText(f, false) + nameSort(f.sort);
}

QString vehicleStatement(const OrderListFilter &f)
{
    // A vehicle matches an order as its VOZILOID or as its PRIKLJUCNOID. Because the statement
    // joins VOZILO, an id that has no VOZILO row finds no order here.
    return "SELECT DISTINCT NALOZI.*," + kKm
        + " FROM VOZILO,NALOZI WHERE ((VOZILO.IDVOZ=NALOZI.VOZILOID) OR (VOZILO.IDVOZ=NALOZI.PRIKLJUCNOID)) AND "
          "VOZILO.IDVOZ=:IDV"
        + filterText(f, false) + nameSort(f.sort);
}

QString searchStatement(const OrderListFilter &f)
{
    // The filter text, with the year, is computed once and written into each of the four parts.
    // The parts are: drivers, UTOVARIVACI names, the vehicle or trailer (plate joined to make, or
    // the note), and the order's own texts. Every part reads the same :IME parameter.
    const QString filter = filterText(f, true);
    return "SELECT DISTINCT NALOZI.*, " + kKm + " FROM NALOZI,VOZACI WHERE ((NALOZI.IDNALOG=VOZACI.IDNALOG) AND ("
        + folded("VOZACI.VOZACIME", 100) + " CONTAINING :IME))" + filter + "UNION SELECT DISTINCT NALOZI.*, " + kKm
        + " FROM NALOZI,UTOVARIVACI WHERE ((NALOZI.IDNALOG=UTOVARIVACI.IDNALOG) AND ("
        + folded("UTOVARIVACI.IMEPREZIME", 100) + " CONTAINING :IME))" + filter
        + "UNION SELECT DISTINCT NALOZI.*," + kKm
        + " FROM NALOZI,VOZILO WHERE ((VOZILO.IDVOZ=NALOZI.VOZILOID) OR (VOZILO.IDVOZ=NALOZI.PRIKLJUCNOID)) AND ("
        + folded("VOZILO.OZNAKA||VOZILO.MARKAITIP", 60) + " CONTAINING :IME OR " + folded("VOZILO.NAPOMENA", 0)
        + " CONTAINING :IME)" + filter + "UNION SELECT DISTINCT NALOZI.*," + kKm + " FROM NALOZI  WHERE ("
        + folded("NALOZI.MJIZRADE", 30) + " CONTAINING :IME OR " + folded("NALOZI.ZADACA", 240) + " CONTAINING :IME OR "
        + folded("NALOZI.OZNAKA", 12) + " CONTAINING :IME OR " + folded("NALOZI.RELACIJA", 240) + " CONTAINING :IME)"
        + filter + unionSort(f.sort);
}

// The register's statement; its subqueries name the order by the alias of
// its table, A.
QString registerStatement(RegisterCondition condition)
{
    // The fifteen columns are, zero-based: 0 DATUM, 9 POCSTANJE, 13 LASTSTANJE and 14 IDNALOG.
    // LASTSTANJE is the highest STANJEKM on the sections of any order of the same VOZILOID with an
    // earlier DATUM. It follows only VOZILOID, not the trailer. VOZAC is the first VOZACI row with
    // SUV=0.
    QString sql =
        "SELECT DATUM, OZNAKA, (SELECT FIRST 1 VOZACIME FROM VOZACI WHERE idnalog=A.idnalog AND SUV=0) AS VOZAC,"
        "RELACIJA,ZADACA,datvriodlaska,datvripovratka,(SELECT SUM(IZNOS) FROM AKONTACIJA WHERE "
        "idnalog=A.IDNALOG) AS AKONT,datumobrade, (SELECT MIN(STANJEKM) FROM DIONICE WHERE idnalog=A.IDNALOG) AS "
        "POCSTANJE,(SELECT MAX(STANJEKM) FROM DIONICE WHERE idnalog=A.IDNALOG) AS ZAVSTANJE,(SELECT OZNAKA FROM "
        "VOZILO WHERE IDVOZ=A.VOZILOID) AS REG1,(SELECT OZNAKA FROM VOZILO WHERE IDVOZ=A.prikljucnoid) AS REG2,"
        "(SELECT MAX(STANJEKM) FROM DIONICE WHERE IDNALOG IN (SELECT IDNALOG FROM NALOZI where VOZILOID=A.VOZILOID "
        "AND DATUM<A.DATUM)) AS LASTSTANJE,IDNALOG FROM NALOZI A WHERE (DATUM>=:D1 AND DATUM<=:D2)";
    // An order matches if the plate of either its vehicle or its trailer equals :RG. A NULL :RG
    // never compares equal, so registerPeriods' NULL plate case expects no rows.
    if (condition == RegisterCondition::Plate)
        sql += " AND ((SELECT OZNAKA FROM VOZILO WHERE IDVOZ=A.VOZILOID)=:RG OR (SELECT OZNAKA FROM VOZILO WHERE "
               "IDVOZ=A.prikljucnoid)=:RG)";
    // This repeats the VOZAC subquery, so the condition filters on exactly the name the column
    // shows.
    if (condition == RegisterCondition::Driver)
        sql += " AND ((SELECT FIRST 1 VOZACIME FROM VOZACI WHERE idnalog=A.idnalog AND SUV=0)=:RG)";
    // The one-based position 10 is POCSTANJE, and IDNALOG breaks every tie. registerPeriods checks
    // the order through the zero-based columns {0, 9, 14}.
    return sql + " ORDER BY DATUM DESC,10,IDNALOG";
}

QVector<OrderListFilter> filters(db::Transaction &t)
{
    // The country that the most orders have. If NALOZI is empty, value(0).value(0) is an invalid
    // QVariant and gives an empty string.
    const Rows country = test::fetchRows(t, "SELECT FIRST 1 DRZAVADNEVNICE FROM NALOZI GROUP BY 1 ORDER BY COUNT(*) DESC");
    const Rows year = test::fetchRows(t, "SELECT MAX(EXTRACT(YEAR FROM DATUM)) FROM NALOZI");
    QVector<OrderListFilter> list;
    // Entries 0 to 3 are the four sorts with no filter. Entry 4 is the most common country, and
    // entry 5 a country with a quote in it. Entries 6 and 7 are the latest year and the year
    // before. ordersOfEveryDay picks entries 0, 3 and 4 by index.
    for (OrderListSort sort : {OrderListSort::ProcessedNewest, OrderListSort::ProcessedOldest,
                               OrderListSort::DatedNewest, OrderListSort::DatedOldest})
        list << OrderListFilter{{}, 0, sort};
    list << OrderListFilter{country.value(0).value(0).toString(), 0, OrderListSort::DatedNewest};
    list << OrderListFilter{"Država 'navodnik'", 0, OrderListSort::ProcessedNewest};
    list << OrderListFilter{{}, year.value(0).value(0).toInt(), OrderListSort::ProcessedNewest};
    list << OrderListFilter{{}, year.value(0).value(0).toInt() - 1, OrderListSort::ProcessedNewest};
    return list;
}

// A text in single quotes, quotes inside doubled, as the side lists' search
// was written into the statement.
QString quoted(const QString &text)
{
    // For example, O'Brien becomes 'O''Brien', and ' OR ''=' becomes one literal that holds the
    // whole text.
    return "'" + QString(text).replace("'", "''") + "'";
}

// The persons list's union, its names in the Croatian alphabet.
QString personsStatement(const QString &search)
{
    // The search is trimmed first. An empty result drops both WHERE clauses, so every person on
    // either table is listed. The same literal goes into each half.
    const QString t = search.trimmed();
    return "SELECT * FROM (SELECT DISTINCT VOZACIME AS IME,VOZACID AS IDD FROM VOZACI "
        + (t.isEmpty() ? QString() : "WHERE " + folded("VOZACIME", 100) + " CONTAINING " + quoted(t))
        + "UNION SELECT DISTINCT IMEPREZIME AS IME,DJELATNIKID AS IDD FROM UTOVARIVACI "
        + (t.isEmpty() ? QString() : "WHERE " + folded("IMEPREZIME", 100) + " CONTAINING " + quoted(t))
        + ") ORDER BY CAST(IME AS VARCHAR(100) CHARACTER SET WIN1250) COLLATE BS_BA";
}

QString daysStatement(OrderDateColumn column, int year, int month)
{
    // The column name is used as-is in the cast, the year test and the month test.
    const QString c = kDateColumns[int(column)];
    QString sql = "SELECT DISTINCT CAST(" + c + " AS DATE) AS DATUMCEK FROM NALOZI";
    // Any negative year means every year. A year of 0 is written as a condition, so orderDays' (0,
    // 0) period asks for year 0.
    if (year >= 0)
        sql += " WHERE EXTRACT(YEAR FROM " + c + ")=" + QString::number(year);
    // The month part opens the WHERE when there is no year part. For example, (-1, 5) gives "
    // WHERE  EXTRACT(MONTH FROM DATUM)=5", and (2024, 5) adds " AND " after the year test.
    if (month > 0)
        sql += QString(year >= 0 ? " AND " : " WHERE ") + " EXTRACT(MONTH FROM " + c + ")=" + QString::number(month);
    return sql;
}

QString vehiclesStatement(const QString &search)
{
    // DISTINCT keeps one row per vehicle however many orders name it. An empty trimmed search adds
    // no condition.
    const QString t = search.trimmed();
    QString sql = "SELECT DISTINCT VOZILO.IDVOZ, VOZILO.OZNAKA, VOZILO.MARKAITIP FROM VOZILO,NALOZI WHERE "
                  "((VOZILO.IDVOZ=NALOZI.VOZILOID) OR (VOZILO.IDVOZ=NALOZI.PRIKLJUCNOID)) ";
    if (!t.isEmpty())
        sql += "AND (" + folded("VOZILO.OZNAKA", 20) + " CONTAINING " + quoted(t) + " OR "
            + folded("VOZILO.MARKAITIP", 40) + " CONTAINING " + quoted(t) + ")";
    return sql;
}

// Search texts a user may type: parts of names and plates in either case,
// and hostile ones that must find what they contain or nothing.
QStringList searchTexts(db::Transaction &t)
{
    // The samples come from the company's own data: the name on the most VOZACI rows, and the
    // plate and make of some vehicle that is used as a trailer.
    const Rows driver = test::fetchRows(t, "SELECT FIRST 1 VOZACIME FROM VOZACI GROUP BY 1 ORDER BY COUNT(*) DESC");
    const Rows vehicle = test::fetchRows(t, "SELECT FIRST 1 OZNAKA, MARKAITIP FROM VOZILO WHERE IDVOZ IN "
                                            "(SELECT PRIKLJUCNOID FROM NALOZI)");
    const QString name = driver.value(0).value(0).toString();
    // The padded name checks that the text is trimmed. The first four plate characters and the
    // upper-cased first word of the make check matching on part of a value and in the other case.
    return {"",
            name.section(' ', 0, 0).toLower(),
            "  " + name + " ",
            vehicle.value(0).value(0).toString().left(4),
            vehicle.value(0).value(1).toString().section(' ', 0, 0).toUpper(),
            "O'Brien",
            "'",
            "%",
            "' OR ''='",
            "x'); DELETE FROM NALOZI; --",
            QString(500, QChar('a')),
            "Ž\"ć"};
}

// Opens each generated company in turn.
template<typename Work>
void onCompanies(Work work)
{
    // Each seed is a separately generated company, opened as its own database, with its own
    // transaction for the work.
    for (std::uint32_t seed : test::companySeeds()) {
        db::Database database;
        VERIFY_DB(database.open(test::TestDatabase::connectParams(test::generatedCompany(seed))));
        db::Transaction t(database);
        // A QVERIFY or QCOMPARE inside work returns only from the lambda. The check after close()
        // is what stops the loop from moving on to the next company.
        work(t);
        database.close();
        if (QTest::currentTestFailed())
            return;
    }
}

} // namespace

// QtTest runs each private slot as a test. searchByDriverNames_data supplies the rows that
// searchByDriverNames runs once each.
class TestOrderLists : public QObject
{
    Q_OBJECT

private slots:
    void ordersOfEveryPerson();
    void ordersOfEveryDay();
    void ordersOfEveryVehicle();
    void searches();
    void searchByDriverNames_data();
    void searchByDriverNames();
    void listedColumnsAndKilometres();
    void emptySearchOnSparseOrders();
    void listModelReadsKilometresOfRowsInView();
    void sideEntriesLeftByADeletion();
    void registerPeriods();
    void registerEarlierReadingsOfAVehicle();
    void personsOnOrders();
    void orderDays();
    void vehiclesOnOrders();
    void orderYears();
    void textsOutsideTheCodePageFindNothing();
};

void TestOrderLists::ordersOfEveryPerson()
{
    onCompanies([](db::Transaction &t) {
        Rows persons;
        // Every distinct (name, id) pair from both tables that the person statement searches.
        VERIFY_DB(persons = test::fetchRows(t, "SELECT DISTINCT VOZACIME AS IME,VOZACID AS IDD FROM VOZACI UNION "
                                               "SELECT DISTINCT IMEPREZIME AS IME,DJELATNIKID AS IDD FROM UTOVARIVACI "
                                               "ORDER BY 1"));
        // The generated company must have enough people for the loop to mean something.
        QVERIFY(persons.size() >= 5);
        // A name with a NULL id: it matches by name only, and it is expected to be on no order.
        persons << QVariantList{"Nitko", QVariant()};
        for (const OrderListFilter &f : filters(t)) {
            for (const QVariantList &p : persons) {
                Rows expected;
                ListRows ours;
                // The id goes to :VID and the name to :IME, exactly as OrdersOfPerson receives
                // them.
                VERIFY_DB(expected = test::fetchRows(t, personStatement(f), {{"VID", p[1]}, {"IME", p[0]}}));
                VERIFY_DB(ours = OrdersOfPerson(t, p[1], p[0].toString(), f));
                COMPARE_ROWS(ours.rows, expected, sortColumn(f.sort));
                // When the oracle finds nothing there is no row to count, so ours is compared with
                // itself. Only the UK check below still applies.
                QCOMPARE(ours.columns.size(), expected.isEmpty() ? ours.columns.size() : expected[0].size());
                QCOMPARE(ours.columns.last(), QStringLiteral("UK"));
            }
        }
    });
}

void TestOrderLists::ordersOfEveryDay()
{
    onCompanies([](db::Transaction &t) {
        const QVector<OrderListFilter> all = filters(t);
        for (int c = 0; c < 4; ++c) {
            Rows days;
            // The distinct days of the column, including a NULL row when some order has no value
            // in it.
            VERIFY_DB(days = test::fetchRows(t, QString("SELECT DISTINCT CAST(%1 AS DATE) FROM NALOZI").arg(kDateColumns[c])));
            QVERIFY(c == 3 || days.size() >= 3); // changes are rare
            // A day 400 days after the last row fetched is added as a further case. Nothing is
            // added when that row is NULL, because its date is invalid.
            if (days.last().at(0).toDate().isValid())
                days << QVariantList{days.last().at(0).toDate().addDays(400)};
            // Entries 0, 3 and 4 of filters(): ProcessedNewest, DatedOldest, and the most common
            // country.
            for (const OrderListFilter &f : {all.at(0), all.at(3), all.at(4)}) {
                for (const QVariantList &d : days) {
                    Rows expected;
                    ListRows ours;
                    VERIFY_DB(expected = test::fetchRows(t, dayStatement(OrderDateColumn(c), f), {{"DAT", d[0]}}));
                    VERIFY_DB(ours = OrdersOfDay(t, OrderDateColumn(c), d[0].toDate(), f));
                    COMPARE_ROWS(ours.rows, expected, sortColumn(f.sort));
                }
            }
        }
    });
}

void TestOrderLists::ordersOfEveryVehicle()
{
    onCompanies([](db::Transaction &t) {
        Rows vehicles;
        // Every id in VOZILO, whether or not an order uses it.
        VERIFY_DB(vehicles = test::fetchRows(t, "SELECT IDVOZ FROM VOZILO"));
        // Orders of a vehicle that is no longer in the vehicle table.
        VERIFY_DB(vehicles << test::fetchRows(t, "SELECT FIRST 1 -1 FROM RDB$DATABASE"));
        for (const OrderListFilter &f : filters(t)) {
            for (const QVariantList &v : vehicles) {
                Rows expected;
                ListRows ours;
                VERIFY_DB(expected = test::fetchRows(t, vehicleStatement(f), {{"IDV", v[0]}}));
                VERIFY_DB(ours = OrdersOfVehicle(t, v[0].toInt(), f));
                COMPARE_ROWS(ours.rows, expected, sortColumn(f.sort));
            }
        }
    });
}

void TestOrderLists::searches()
{
    onCompanies([](db::Transaction &t) {
        Rows samples;
        VERIFY_DB(samples = test::fetchRows(
                      t, "SELECT FIRST 1 VOZACIME FROM VOZACI GROUP BY 1 ORDER BY COUNT(*) DESC"));
        // The name on the most VOZACI rows. Its lower-cased first word and its upper-cased form
        // are among the texts searched.
        const QString driver = samples.value(0).value(0).toString();
        VERIFY_DB(samples = test::fetchRows(t, "SELECT FIRST 1 OZNAKA, MARKAITIP FROM VOZILO WHERE IDVOZ IN "
                                               "(SELECT PRIKLJUCNOID FROM NALOZI)"));
        // The first five characters of a trailer's plate, and the first word of its make.
        const QString trailerPlate = samples.value(0).value(0).toString().left(5);
        const QString make = samples.value(0).value(1).toString().section(' ', 0, 0);
        VERIFY_DB(samples = test::fetchRows(t, "SELECT FIRST 1 RELACIJA FROM NALOZI"));
        // The first word of a route, and the last word of a UTOVARIVACI name, from section(' ',
        // -1).
        const QString route = samples.value(0).value(0).toString().section(' ', 0, 0);
        VERIFY_DB(samples = test::fetchRows(t, "SELECT FIRST 1 IMEPREZIME FROM UTOVARIVACI"));
        const QString loader = samples.value(0).value(0).toString().section(' ', -1);
        // The driver in capitals: Croatian letters in the other case too.
        const QStringList texts{driver.section(' ', 0, 0).toLower(), driver, trailerPlate, make, route, loader,
                                driver.toUpper(), "", "ŽQX", "O'Brien", "%", "' OR ''='", "x'); DELETE FROM NALOZI; --",
                                QString(500, QChar('a'))};
        // The first five texts come from the data. If one of them is empty the search cases prove
        // little, so the failure message lists every text, joined by '/'.
        for (const QString &text : texts.mid(0, 5))
            QVERIFY2(!text.isEmpty(), qPrintable("sample texts: " + texts.join('/')));
        for (const OrderListFilter &f : filters(t)) {
            for (const QString &text : texts) {
                // A text longer than a column it is compared with fails in
                // the statement as written (the engine gives the value the
                // column's type); typed on its own it finds what it should.
                QString oracle = searchStatement(f);
                // The shortest folded column is NALOZI.OZNAKA, at VARCHAR(12). Longer texts get a
                // wider parameter: 500 'a's become VARCHAR(500), and a 13-character name becomes
                // VARCHAR(250).
                if (text.size() > 12)
                    oracle.replace(":IME", QString("CAST(:IME AS VARCHAR(%1))").arg(std::max<int>(250, text.size())));
                Rows expected;
                ListRows ours;
                VERIFY_DB(expected = test::fetchRows(t, oracle, {{"IME", text}}));
                VERIFY_DB(ours = SearchOrders(t, text, f));
                COMPARE_ROWS(ours.rows, expected, sortColumn(f.sort));
            }
        }
    });
}

// The drivers' names as a company may have stored them on its orders: the
// same name in other letter cases and with trailing blanks, names that a
// control character follows, a name as long as the column, no name; and a
// company with more different names than a search can walk one by one.
void TestOrderLists::searchByDriverNames_data()
{
    // extraNames is how many further distinct names are added, all on order 98.
    QTest::addColumn<int>("extraNames");
    QTest::newRow("names of a company") << 0;
    QTest::newRow("more names than the walk allows") << 1100;
}

void TestOrderLists::searchByDriverNames()
{
    QFETCH(int, extraNames);
    auto f = test::makeVehicleFixture();
    QVERIFY(f);
    // 100 characters, as long as the VARCHAR(100) cast of VOZACIME. longName + "Z" below is one
    // longer, so no driver name can contain it.
    const QString longName = QString(99, QChar('H')) + "Z";
    const QVector<QVariant> names{"Ana Horvat", "ANA HORVAT", "Ana Horvat ", "Ana Horvat  ", "ana horvatić",
                                  "Ivo", QString("Ivo") + QChar(1) + "Kos", "Ivo Kos", "Marko Ivić", longName,
                                  QVariant(), ""};
    // Name i goes on order 100 + i with VOZACID i. Names 0, 3, 6 and 9 also go on order 99. The
    // extra names "Vozač 0" up to "Vozač " + (extraNames - 1) all go on order 98, with ids from
    // 1000. The RDB$FIELDS cross join is only a source of rows, numbered from 0. With extraNames
    // 0, FIRST 0 inserts none and order 98 is never added.
    VERIFY_DB({
        for (int i = 0; i < names.size(); ++i) {
            // Each name on an order of its own, and every third on a shared one too.
            f->addOrder(100 + i, QString::number(100 + i), {});
            f->db.exec("INSERT INTO VOZACI (IDNALOG,VOZACID,VOZACIME) VALUES (:N,:ID,:IME)",
                       {{"N", 100 + i}, {"ID", i}, {"IME", names[i]}});
            if (i % 3 == 0)
                f->db.exec("INSERT INTO VOZACI (IDNALOG,VOZACID,VOZACIME) VALUES (99,:ID,:IME)",
                           {{"ID", i}, {"IME", names[i]}});
        }
        f->addOrder(99, "99", {});
        f->db.exec(QString("INSERT INTO VOZACI (IDNALOG,VOZACID,VOZACIME) SELECT FIRST %1 98, 1000 + R, "
                           "'Vozač ' || R FROM (SELECT ROW_NUMBER() OVER () - 1 AS R FROM RDB$FIELDS A "
                           "CROSS JOIN RDB$FIELDS B)")
                       .arg(extraNames));
        if (extraNames > 0)
            f->addOrder(98, "98", {});
    });
    db::Transaction &t = f->data.Read;
    // "Vozač 1099" is the last extra name when there are 1100. "Vozač 7" is also contained in
    // "Vozač 70" and the like, but all of these are on order 98.
    for (const QString &text : QStringList{"horvat", "Ana Horvat", "HORVATI", "Ivo", "Kos", "ivić", longName,
                                longName + "Z", "Vozač 1099", "Vozač 7", "a"}) {
        Rows expected;
        ListRows ours;
        // A value-initialised filter. The comparison below uses the ProcessedNewest column for it.
        QString oracle = searchStatement({});
        // The longest text here is longName + "Z", at 101 characters, so VARCHAR(250) holds every
        // text.
        if (text.size() > 12)
            oracle.replace(":IME", "CAST(:IME AS VARCHAR(250))");
        VERIFY_DB(expected = test::fetchRows(t, oracle, {{"IME", text}}));
        VERIFY_DB(ours = SearchOrders(t, text, {}));
        COMPARE_ROWS(ours.rows, expected, sortColumn(OrderListSort::ProcessedNewest));
        // However many extra names contain "Vozač 7", they share order 98, so the search lists one
        // row. Without the extras, no order has that name.
        if (text == QLatin1String("Vozač 7"))
            QCOMPARE(ours.rows.size(), extraNames > 0 ? 1 : 0);
    }
}

void TestOrderLists::listedColumnsAndKilometres()
{
    // The main window reads only the columns it lists and the kilometres of
    // the rows in view: the same orders in the same order, with the same
    // values, as the whole rows.
    onCompanies([](db::Transaction &t) {
        Rows samples;
        // The most common driver with their id, the most common DATUM, and the most common
        // VOZILOID. These are the person, day and vehicle that the five lists are read for.
        VERIFY_DB(samples = test::fetchRows(
                      t, "SELECT FIRST 1 VOZACIME, VOZACID FROM VOZACI GROUP BY 1, 2 ORDER BY COUNT(*) DESC"));
        const QVariantList person = samples.value(0);
        VERIFY_DB(samples = test::fetchRows(t, "SELECT FIRST 1 DATUM FROM NALOZI GROUP BY 1 ORDER BY COUNT(*) DESC"));
        const QDate day = samples.value(0).value(0).toDate();
        VERIFY_DB(samples = test::fetchRows(t, "SELECT FIRST 1 VOZILOID FROM NALOZI GROUP BY 1 ORDER BY COUNT(*) DESC"));
        const int vehicle = samples.value(0).value(0).toInt();
        const QVector<std::function<ListRows(const OrderListFilter &)>> lists{
            [&](const OrderListFilter &f) { return SearchOrders(t, "", f); },
            [&](const OrderListFilter &f) { return SearchOrders(t, person.at(0).toString().left(4), f); },
            [&](const OrderListFilter &f) { return OrdersOfPerson(t, person.at(1), person.at(0).toString(), f); },
            [&](const OrderListFilter &f) { return OrdersOfDay(t, OrderDateColumn::Datum, day, f); },
            [&](const OrderListFilter &f) { return OrdersOfVehicle(t, vehicle, f); },
        };
        // The filter is copied so that its columns can be switched between the two reads of each
        // list.
        for (OrderListFilter f : filters(t)) {
            for (const auto &list : lists) {
                f.columns = OrderColumns::All;
                ListRows whole;
                VERIFY_DB(whole = list(f));
                f.columns = OrderColumns::Listed;
                ListRows listed;
                VERIFY_DB(listed = list(f));
                // Twelve columns. Each of the three timestamps in the whole rows appears here as a
                // DAN and a VRIJEME column.
                QCOMPARE(listed.columns,
                         (QStringList{"IDNALOG", "OZNAKA", "DATUM", "DATUMOBRADE", "RELACIJA", "DRZAVADNEVNICE",
                                      "DANUNOSA", "VRIJEMEUNOSA", "DANODLASKA", "VRIJEMEODLASKA", "DANPOVRATKA",
                                      "VRIJEMEPOVRATKA"}));
                Rows expected;
                QVector<int> ids;
                QHash<int, QVariant> km;
                // Each whole row is cut down to the listed shape: six columns by name, then a date
                // and a time for each of the three timestamps. Both are NULL when the timestamp is
                // invalid, so 6 + 3 × 2 = 12 values.
                for (const QVariantList &row : whole.rows) {
                    QVariantList shown;
                    for (const char *name : {"IDNALOG", "OZNAKA", "DATUM", "DATUMOBRADE", "RELACIJA", "DRZAVADNEVNICE"})
                        shown << row.value(int(whole.columns.indexOf(name)));
                    for (const char *name : {"DATVRIUNOSA", "DATVRIODLASKA", "DATVRIPOVRATKA"}) {
                        const QDateTime moment = row.value(int(whole.columns.indexOf(name))).toDateTime();
                        shown << (moment.isValid() ? QVariant(moment.date()) : QVariant())
                              << (moment.isValid() ? QVariant(moment.time()) : QVariant());
                    }
                    expected << shown;
                    // Column 0 of a whole row is taken as the order's id. Only a non-NULL UK goes
                    // into km, so km holds only orders that have kilometres.
                    ids << row.value(0).toInt();
                    if (!row.last().isNull())
                        km.insert(row.value(0).toInt(), row.last());
                }
                // In the listed columns, DATUM is at index 2 and DATUMOBRADE at index 3, not at
                // the 2 and 15 of the whole rows.
                COMPARE_ROWS(listed.rows, expected, {f.sort == OrderListSort::DatedNewest
                                                             || f.sort == OrderListSort::DatedOldest
                                                         ? 2
                                                         : 3});
                // An order that is not stored has no kilometres.
                ids << -1;
                QHash<int, QVariant> read;
                // The result must equal km exactly. This means an order with NULL kilometres, or
                // the unknown id -1, must not appear in it as a key.
                VERIFY_DB(read = OrderKilometres(t, ids));
                QCOMPARE(read, km);
                // Read for every order at once, as a whole list is.
                QHash<int, QVariant> every;
                VERIFY_DB(every = EveryOrderKilometres(t));
                // Erasing through the iterator that erase returns keeps the loop valid. Only the
                // orders of this list are kept for the comparison.
                for (auto it = every.begin(); it != every.end();)
                    it = ids.contains(it.key()) ? std::next(it) : every.erase(it);
                QCOMPARE(every, km);
            }
        }
    });
}

void TestOrderLists::emptySearchOnSparseOrders()
{
    // The empty search ("Svi nalozi") finds every order with a text of its
    // own, a named driver or other staff, or a vehicle or trailer with plate
    // and make or a note; an order with none of them is in none of the
    // search's parts. Added in a transaction that is rolled back.
    onCompanies([](db::Transaction &t) {
        // An order with a NULL text is in no part of the search, since NULL CONTAINING anything is
        // never true. An empty string, like the '' route of 990108 or the '' name of 990105, does
        // contain the empty search. Vehicle 990002's plate joined to a NULL make is NULL, so
        // 990103 is missed, while 'ZG-2' || 'MAN' is found.
        const char *const statements[] = {
            "INSERT INTO VOZILO (IDVOZ, OZNAKA, MARKAITIP, NAPOMENA) VALUES (990001, NULL, NULL, 'Napomena')",
            "INSERT INTO VOZILO (IDVOZ, OZNAKA, MARKAITIP, NAPOMENA) VALUES (990002, 'ZG-1', NULL, NULL)",
            "INSERT INTO VOZILO (IDVOZ, OZNAKA, MARKAITIP, NAPOMENA) VALUES (990003, 'ZG-2', 'MAN', NULL)",
            // Nothing at all; a driver without a name; a vehicle without its
            // make: none is found.
            "INSERT INTO NALOZI (IDNALOG, DATUMOBRADE) VALUES (990101, '2030-01-01')",
            "INSERT INTO NALOZI (IDNALOG, DATUMOBRADE) VALUES (990102, '2030-01-02')",
            "INSERT INTO VOZACI (IDNALOG, VOZACID, VOZACIME, SUV) VALUES (990102, 1, NULL, 0)",
            "INSERT INTO NALOZI (IDNALOG, DATUMOBRADE, VOZILOID) VALUES (990103, '2030-01-03', 990002)",
            // Found by a driver, other staff, a trailer's note, a vehicle's
            // plate and make, the route alone.
            "INSERT INTO NALOZI (IDNALOG, DATUMOBRADE) VALUES (990104, '2030-01-04')",
            "INSERT INTO VOZACI (IDNALOG, VOZACID, VOZACIME, SUV) VALUES (990104, NULL, 'Vozač', 0)",
            "INSERT INTO NALOZI (IDNALOG, DATUMOBRADE) VALUES (990105, '2030-01-05')",
            "INSERT INTO UTOVARIVACI (IDNALOG, DJELATNIKID, IMEPREZIME) VALUES (990105, NULL, '')",
            "INSERT INTO NALOZI (IDNALOG, DATUMOBRADE, PRIKLJUCNOID) VALUES (990106, '2030-01-06', 990001)",
            "INSERT INTO NALOZI (IDNALOG, DATUMOBRADE, VOZILOID) VALUES (990107, '2030-01-07', 990003)",
            "INSERT INTO NALOZI (IDNALOG, DATUMOBRADE, RELACIJA) VALUES (990108, '2030-01-08', '')",
        };
        // Everything inserted below is rolled back at the end, so the next company and the other
        // tests never see these rows.
        t.start();
        for (const char *sql : statements) {
            db::Query q(t, QString::fromUtf8(sql));
            VERIFY_DB(q.exec());
        }
        for (const OrderListFilter &f : filters(t)) {
            // Both a null text and blanks are tried. The oracle is given the trimmed text, so the
            // three blanks must search exactly like the empty text.
            for (const QString &text : {QString(), QStringLiteral("   ")}) {
                Rows expected;
                ListRows ours;
                VERIFY_DB(expected = test::fetchRows(t, searchStatement(f), {{"IME", text.trimmed()}}));
                VERIFY_DB(ours = SearchOrders(t, text, f));
                COMPARE_ROWS(ours.rows, expected, sortColumn(f.sort));
            }
        }
        ListRows ours;
        VERIFY_DB(ours = SearchOrders(t, QString(), {}));
        QVector<int> added;
        for (const QVariantList &row : ours.rows)
            if (row.value(0).toInt() > 990000)
                added << row.value(0).toInt();
        // The five orders that are found, newest DATUMOBRADE first, under the default filter.
        // 990101 to 990103 are absent.
        QCOMPARE(added, (QVector<int>{990108, 990107, 990106, 990105, 990104}));
        t.rollback();
    });
}

void TestOrderLists::listModelReadsKilometresOfRowsInView()
{
    // The main window's list shows the same texts from the listed columns as
    // from whole rows; the kilometres of a row are read when it is shown,
    // with those of its block of rows, each block once.
    onCompanies([](db::Transaction &t) {
        OrderListFilter f;
        ListRows whole, listed;
        VERIFY_DB(whole = SearchOrders(t, QString(), f));
        f.columns = OrderColumns::Listed;
        VERIFY_DB(listed = SearchOrders(t, QString(), f));
        // The model is built with this block size as its second argument.
        constexpr int block = 7;
        // More than two blocks, so the reads below cover a first, a middle and a last block.
        QVERIFY(listed.rows.size() > 2 * block);
        OrderListModel fromWhole, model(nullptr, block);
        QVector<QVector<int>> asked;
        model.setKilometreReader([&](const QVector<int> &ids) {
            asked << ids;
            return OrderKilometres(t, ids);
        });
        fromWhole.setRows(whole);
        model.setRows(listed);
        // Setting the rows reads no kilometres. They are read only when a row's kilometres are
        // asked for.
        QVERIFY(asked.isEmpty());
        const int last = model.rowCount() - 1;
        const auto text = [](const OrderListModel &m, int row, int column) {
            return m.index(row, column).data().toString();
        };
        // The last row is matched to the whole model by order id, not by position.
        const int lastOfWhole = fromWhole.rowOfOrder(model.orderId(last));
        QCOMPARE(text(model, last, OrderListModel::Kilometres), text(fromWhole, lastOfWhole, OrderListModel::Kilometres));
        QCOMPARE(asked.size(), 1);
        // Reading the last row fetches only its own block. With 20 rows, last is 19 and the block
        // holds rows 14 to 19, so 19 % 7 + 1 = 6 ids.
        QCOMPARE(asked.first().size(), last % block + 1);
        bool someKm = false;
        // Reading every row must give the same texts as the whole rows, and must fetch each block
        // only once.
        for (int row = 0; row <= last; ++row) {
            const int other = fromWhole.rowOfOrder(model.orderId(row));
            QVERIFY(other >= 0);
            for (int c = 0; c < OrderListModel::ColumnCount; ++c)
                QCOMPARE(text(model, row, c), text(fromWhole, other, c));
            for (const QString name : {"DATVRIODLASKA", "DATVRIPOVRATKA"})
                QCOMPARE(model.moment(row, name), fromWhole.moment(other, name));
            const QString km = text(model, row, OrderListModel::Kilometres);
            someKm = someKm || (km != "N/A" && !km.isEmpty());
        }
        QVERIFY(someKm);
        // One call per block: with last 19, (19 + 7) / 7 = 3 calls, the last block's included.
        QCOMPARE(asked.size(), (last + block) / block);
        QCOMPARE(fromWhole.index(0, OrderListModel::Entered).data().toString().size(), 20);

        // The whole list wanted (copied or exported): every row not read yet
        // in one call, the same texts.
        model.setRows(listed);
        QCOMPARE(text(model, 0, OrderListModel::Kilometres), text(fromWhole, fromWhole.rowOfOrder(model.orderId(0)),
                                                                   OrderListModel::Kilometres));
        asked.clear();
        model.readWholeList();
        QCOMPARE(asked.size(), 1);
        // readWholeList fetches only the rows not read yet, in one call: with 20 rows, 20 − 7 = 13
        // ids.
        QCOMPARE(asked.first().size(), last + 1 - block);
        for (int row = 0; row <= last; ++row)
            QCOMPARE(text(model, row, OrderListModel::Kilometres),
                     text(fromWhole, fromWhole.rowOfOrder(model.orderId(row)), OrderListModel::Kilometres));
        QCOMPARE(asked.size(), 1);
        // Once every row has been read, neither showing the rows nor a second readWholeList asks
        // for anything.
        model.readWholeList();
        QCOMPARE(asked.size(), 1);
    });
}

void TestOrderLists::sideEntriesLeftByADeletion()
{
    // What leaves the side lists when an order is deleted is what the
    // checks of its entries say no order has any more: the lists read again
    // after the deletion (rolled back) lose exactly those rows.
    onCompanies([](db::Transaction &t) {
        Rows orders;
        // The chosen orders are ones that are alone on their day, or on a vehicle with fewer than
        // three orders, or that have the highest id. Deleting them is likely to empty an entry in
        // some side list.
        VERIFY_DB(orders = test::fetchRows(
                      t, "SELECT IDNALOG FROM NALOZI WHERE DATUM IN (SELECT DATUM FROM NALOZI GROUP BY 1 HAVING "
                         "COUNT(*)=1) OR VOZILOID IN (SELECT VOZILOID FROM NALOZI GROUP BY 1 HAVING COUNT(*)<3) "
                         "OR IDNALOG=(SELECT MAX(IDNALOG) FROM NALOZI)"));
        // At least two are needed, and up to six are deleted, each in its own rolled-back
        // transaction.
        QVERIFY(orders.size() >= 2);
        const auto texts = [](const ListRows &rows) {
            QStringList list;
            for (const QVariantList &row : rows.rows)
                list << test::rowText(row);
            return list;
        };
        // Eight lists: persons, vehicles, and the days of each of the four date columns for every
        // year and month (-1, 0).
        const auto lists = [&] {
            QVector<QStringList> all{texts(PersonsOnOrders(t, {})), texts(VehiclesOnOrders(t, {}))};
            for (int c = 0; c < 4; ++c)
                all << texts(OrderDays(t, OrderDateColumn(c), -1, 0));
            return all;
        };
        int dropped = 0;
        for (const QVariantList &order : orders.mid(0, 6)) {
            t.start();
            QVector<QStringList> before, after, expected;
            OrderSideEntries entries;
            VERIFY_DB(before = lists());
            VERIFY_DB(entries = SideEntriesOfOrder(t, order.at(0).toInt()));
            VERIFY_DB(DeleteOrder(t, order.at(0).toInt()));
            VERIFY_DB(after = lists());
            expected = before;
            // A person's row is removed only if PersonHasOrders is false after the deletion. A
            // vehicle row is matched by its id before the first '|'. An invalid day is written as
            // a NULL row, the way the days list shows an order without that date.
            VERIFY_DB({
                for (const auto &[name, id] : entries.persons)
                    if (!PersonHasOrders(t, name, id))
                        expected[0].removeAll(test::rowText({name, id}));
                for (const QString &row : before[1])
                    for (int id : entries.vehicles)
                        if (row.startsWith(QString::number(id) + "|") && !VehicleHasOrders(t, id))
                            expected[1].removeAll(row);
                for (int c = 0; c < 4; ++c)
                    if (!DayHasOrders(t, OrderDateColumn(c), entries.days[c]))
                        expected[2 + c].removeAll(test::rowText({entries.days[c].isValid()
                                                                     ? QVariant(entries.days[c])
                                                                     : QVariant()}));
            });
            t.rollback();
            // The lists were read inside the transaction, before the rollback, so this comparison
            // is about the deletion itself.
            QCOMPARE(after, expected);
            for (int i = 0; i < before.size(); ++i)
                dropped += int(before[i].size() - after[i].size());
        }
        // At least one deletion must actually have removed a side entry, or the comparisons above
        // would all pass with nothing removed.
        QVERIFY(dropped > 0);
    });
}

void TestOrderLists::registerPeriods()
{
    onCompanies([](db::Transaction &t) {
        Rows span, plates, drivers;
        VERIFY_DB(span = test::fetchRows(t, "SELECT MIN(DATUM), MAX(DATUM) FROM NALOZI"));
        VERIFY_DB(plates = test::fetchRows(t, "SELECT DISTINCT VOZILO.OZNAKA FROM NALOZI LEFT JOIN VOZILO ON "
                                              "VOZILOID=VOZILO.IDVOZ ORDER BY 1"));
        VERIFY_DB(drivers = test::fetchRows(t, "SELECT DISTINCT VOZACIME FROM VOZACI ORDER BY VOZACIME"));
        const QDate first = span[0][0].toDate(), last = span[0][1].toDate();
        int withEarlier = 0;
        // Fortnights over the whole span, and every whole year.
        QVector<std::pair<QDate, QDate>> periods;
        // The periods end every 5 days and reach 14 days back, so they overlap. A period that
        // would cross a new year starts on 1 January instead: an end of 2024-01-05 gives
        // 2023-12-22, which becomes 2024-01-01.
        for (QDate end = first; end <= last.addDays(7); end = end.addDays(5)) {
            const QDate start = end.addDays(-14);
            periods.append({start.year() != end.year() ? QDate(end.year(), 1, 1) : start, end});
        }
        for (int year = first.year(); year <= last.year(); ++year)
            periods.append({QDate(year, 1, 1), QDate(year, 12, 31)});
        for (const auto &[start, end] : periods) {
            struct Case
            {
                RegisterCondition condition;
                QVariant match;
            };
            // The cases are: every order; the plate at index 1 of the sorted list; a NULL plate,
            // which matches nothing; and the drivers at indexes 0 and 2.
            QVector<Case> cases{{RegisterCondition::All, {}},
                                {RegisterCondition::Plate, plates.value(1).value(0)},
                                {RegisterCondition::Plate, QVariant()},
                                {RegisterCondition::Driver, drivers.value(0).value(0)},
                                {RegisterCondition::Driver, drivers.value(2).value(0)}};
            for (const Case &c : cases) {
                QVariantMap params{{"D1", start}, {"D2", end}};
                if (c.condition != RegisterCondition::All)
                    params.insert("RG", c.match);
                Rows expected;
                ListRows ours;
                VERIFY_DB(expected = test::fetchRows(t, registerStatement(c.condition), params));
                VERIFY_DB(ours = OrderRegisterRows(t, start, end, c.condition, c.match));
                // The order is fixed to the last column (the id).
                COMPARE_ROWS(ours.rows, expected, {0, 9, 14});
                // Index 13 is LASTSTANJE. Requiring more than ten non-NULL values makes sure the
                // earlier reading is really exercised.
                for (const QVariantList &row : expected)
                    withEarlier += row.at(13).isNull() ? 0 : 1;
            }
        }
        QVERIFY(withEarlier > 10);
    });
}

// The earlier reading of an order is the highest of every earlier order of
// its vehicle, also where it lies years back (an odometer replaced since)
// or the vehicle has no recent order with a reading.
void TestOrderLists::registerEarlierReadingsOfAVehicle()
{
    auto f = test::makeVehicleFixture();
    QVERIFY(f);
    // (order, vehicle, date, readings of its sections; a NaN reading is NULL)
    struct Order
    {
        int id;
        QVariant vehicle;
        QString date;
        QVector<double> km;
    };
    // A NaN reading is written as a section with a NULL STANJEKM, not through addSection.
    const double none = qQNaN();
    // Traced through LASTSTANJE for 2024-05-20 to 2024-05-31: order 12 takes the 910000 of order
    // 10, years back. Order 23 takes 5100, but 21 and 22, dated the same day as each other, take
    // only order 20's 5000. Order 14 has no date, and its 990000 never counts as earlier. Order 30
    // has no earlier order, and order 40 has no vehicle. Order 43 skips 42, which has no sections,
    // and takes 800.
    const QVector<Order> orders{
        {10, 1, "2015-03-01", {900000, 910000}}, {11, 1, "2024-05-01", {2000, 2500}},
        {12, 1, "2024-05-22", {2600, 2700}},     {13, 1, "2024-05-25", {none}},
        {14, 1, {}, {990000}},                   {20, 2, "2016-01-01", {5000}},
        {21, 2, "2024-05-21", {5100}},           {22, 2, "2024-05-21", {}},
        {23, 2, "2024-05-30", {5200}},           {30, 3, "2024-05-23", {7000}},
        {40, {}, "2024-05-24", {100}},           {41, 4, "2023-01-01", {800}},
        {42, 4, "2024-05-10", {}},               {43, 4, "2024-05-26", {900}},
        {44, 4, "2024-06-02", {950}}};
    // Vehicles 1 to 4 get the plates "ZG-1" to "ZG-4", which the Plate case below matches as
    // "ZG-2".
    VERIFY_DB({
        for (int v = 1; v <= 4; ++v)
            f->addVehicle(v, "MAN", QString("ZG-%1").arg(v), 0);
        for (const Order &o : orders) {
            f->addOrder(o.id, QString::number(o.id), o.vehicle);
            // DATUM is set after the order is added. An empty date becomes NULL.
            f->db.exec("UPDATE NALOZI SET DATUM=:D WHERE IDNALOG=:ID",
                       {{"D", o.date.isEmpty() ? QVariant() : QVariant(QDate::fromString(o.date, Qt::ISODate))},
                        {"ID", o.id}});
            for (double km : o.km) {
                if (qIsNaN(km))
                    f->db.exec("INSERT INTO DIONICE (IDNALOG,STANJEKM) VALUES (:ID,NULL)", {{"ID", o.id}});
                else
                    f->addSection(o.id, km);
            }
        }
    });
    const QDate from(2024, 5, 20), to(2024, 5, 31);
    db::Transaction &t = f->data.Read;
    for (const auto &[condition, match] : {std::pair{RegisterCondition::All, QVariant()},
                                           std::pair{RegisterCondition::Plate, QVariant("ZG-2")}}) {
        QVariantMap params{{"D1", from}, {"D2", to}};
        if (condition != RegisterCondition::All)
            params.insert("RG", match);
        Rows expected;
        ListRows ours;
        VERIFY_DB(expected = test::fetchRows(t, registerStatement(condition), params));
        VERIFY_DB(ours = OrderRegisterRows(t, from, to, condition, match));
        COMPARE_ROWS(ours.rows, expected, {0, 9, 14});
    }
    QMap<int, QVariant> last;
    for (const QVariantList &row : OrderRegisterRows(t, from, to, RegisterCondition::All, {}).rows)
        last.insert(row.at(14).toInt(), row.at(13));
    // In range: 12, 13, 21, 22, 23, 30, 40 and 43. 11, 14, 42 and 44 fall outside the period or
    // have no date. The QMap gives the ids in ascending order.
    QCOMPARE(last.keys(), (QList<int>{12, 13, 21, 22, 23, 30, 40, 43}));
    QCOMPARE(last.value(12).toDouble(), 910000.0);
    QCOMPARE(last.value(13).toDouble(), 910000.0);
    QCOMPARE(last.value(21).toDouble(), 5000.0);
    QCOMPARE(last.value(22).toDouble(), 5000.0);
    QCOMPARE(last.value(23).toDouble(), 5100.0);
    QVERIFY(last.value(30).isNull());
    QVERIFY(last.value(40).isNull());
    QCOMPARE(last.value(43).toDouble(), 800.0);
}

void TestOrderLists::personsOnOrders()
{
    onCompanies([](db::Transaction &t) {
        for (const QString &text : searchTexts(t)) {
            Rows expected;
            ListRows ours;
            VERIFY_DB(expected = test::fetchRows(t, personsStatement(text)));
            VERIFY_DB(ours = PersonsOnOrders(t, text));
            COMPARE_ROWS(ours.rows, expected, {0});
            // The names come from the IME and IDD aliases of the union.
            QCOMPARE(ours.columns, (QStringList{"IME", "IDD"}));
        }
        QVERIFY(PersonsOnOrders(t, "").rows.size() >= 5);
    });
}

void TestOrderLists::orderDays()
{
    onCompanies([](db::Transaction &t) {
        Rows span;
        VERIFY_DB(span = test::fetchRows(t, "SELECT MAX(EXTRACT(YEAR FROM DATUM)), MAX(EXTRACT(MONTH FROM DATUM)) "
                                            "FROM NALOZI"));
        // The latest year, and the highest month of any year. That month need not have orders in
        // the latest year.
        const int year = span[0][0].toInt(), month = span[0][1].toInt();
        // The periods are: every day; the latest year; that year and month; that month in any
        // year; December of the year before; year 0; and five years after the latest.
        const QVector<QPair<int, int>> periods{{-1, 0}, {year, 0}, {year, month}, {-1, month}, {year - 1, 12},
                                               {0, 0},  {year + 5, 0}};
        int days = 0;
        for (int c = 0; c < 4; ++c) {
            for (const auto &[y, m] : periods) {
                Rows expected;
                ListRows ours;
                VERIFY_DB(expected = test::fetchRows(t, daysStatement(OrderDateColumn(c), y, m)));
                VERIFY_DB(ours = OrderDays(t, OrderDateColumn(c), y, m));
                COMPARE_ROWS(ours.rows, expected, {0});
                days += ours.rows.size();
            }
        }
        // Over all columns and periods, more than 20 days must be listed, so the comparisons are
        // not made on empty lists.
        QVERIFY(days > 20);
    });
}

void TestOrderLists::vehiclesOnOrders()
{
    onCompanies([](db::Transaction &t) {
        for (const QString &text : searchTexts(t)) {
            Rows expected;
            ListRows ours;
            VERIFY_DB(expected = test::fetchRows(t, vehiclesStatement(text)));
            VERIFY_DB(ours = VehiclesOnOrders(t, text));
            COMPARE_ROWS(ours.rows, expected, {0});
        }
        // A part of a trailer's plate finds the trailer.
        Rows trailer;
        // The trailer is used as a PRIKLJUCNOID but never as a VOZILOID. The IS NOT NULL is needed
        // because NOT IN against a subquery that returns a NULL is never true.
        VERIFY_DB(trailer = test::fetchRows(t, "SELECT FIRST 1 IDVOZ, OZNAKA FROM VOZILO WHERE IDVOZ IN "
                                               "(SELECT PRIKLJUCNOID FROM NALOZI) AND IDVOZ NOT IN "
                                               "(SELECT VOZILOID FROM NALOZI WHERE VOZILOID IS NOT NULL)"));
        QVERIFY(!trailer.isEmpty());
        // Skipping the first character, taking up to four and lower-casing them gives a part that
        // is neither a prefix of the plate nor in its stored case.
        const ListRows found = VehiclesOnOrders(t, trailer[0][1].toString().mid(1, 4).toLower());
        QVERIFY(std::any_of(found.rows.cbegin(), found.rows.cend(),
                            [&](const QVariantList &row) { return row[0] == trailer[0][0]; }));
    });
}

void TestOrderLists::orderYears()
{
    onCompanies([](db::Transaction &t) {
        Rows expected;
        // The distinct years in ascending order, which OrderYears must return in the same order.
        VERIFY_DB(expected = test::fetchRows(t, "SELECT DISTINCT EXTRACT(YEAR FROM DATUM) FROM NALOZI ORDER BY 1"));
        QList<int> years;
        VERIFY_DB(years = OrderYears(t));
        QCOMPARE(years.size(), expected.size());
        for (int i = 0; i < years.size(); ++i)
            QCOMPARE(years[i], expected[i][0].toInt());
    });
    // The previous choice stays; else the current year; else "Sve".
    QCOMPARE(KeptYear({2024, 2025, 2026}, 2025, 2026), 2025);
    // As asserted: a previous year that is in the list stays. Otherwise the current year is used
    // if it is in the list, and otherwise the result is 0. A previous 0 stays 0, and -1 counts as
    // no previous choice.
    QCOMPARE(KeptYear({2024, 2026}, 2025, 2026), 2026);
    QCOMPARE(KeptYear({2024, 2025}, 2023, 2026), 0);
    QCOMPARE(KeptYear({2024, 2026}, 0, 2026), 0);
    QCOMPARE(KeptYear({2024, 2026}, -1, 2026), 2026);
    QCOMPARE(KeptYear({2024, 2025}, -1, 2026), 0);
}

void TestOrderLists::textsOutsideTheCodePageFindNothing()
{
    onCompanies([](db::Transaction &t) {
        // A CJK character and an emoji, both outside WIN1250. Even with "Horvat " in front of it,
        // such a text must not match the Horvat names.
        for (const QString &text : {QStringLiteral("Horvat \u4e2d"), QStringLiteral("\U0001F600")}) {
            ListRows rows;
            VERIFY_DB(rows = PersonsOnOrders(t, text));
            QVERIFY(rows.rows.isEmpty());
            VERIFY_DB(rows = VehiclesOnOrders(t, text));
            QVERIFY(rows.rows.isEmpty());
            VERIFY_DB(rows = SearchOrders(t, text, {}));
            QVERIFY(rows.rows.isEmpty());
        }
    });
}

// Builds a QCoreApplication-based main for the test class, so the tests run without a display.
QTEST_GUILESS_MAIN(TestOrderLists)
#include "tst_orderlists.moc"
