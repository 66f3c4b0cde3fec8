// The main window's searches and the order register with texts as users
// type them: quotes, statement fragments, "%", "_" and backslashes are
// stored as written and found as written (CONTAINING has no wildcards), and
// a text no column can hold finds nothing instead of failing.

#include "main/OrderLists.h"
#include "main/OrderRegisterBook.h"
#include "main/SideLists.h"
#include "vehicles/VehicleFixture.h"

#include <QtTest>

using namespace kalvor;

namespace {

QList<int> ids(const ListRows &rows, int column)
{
    QList<int> list;
    for (const QVariantList &row : rows.rows)
        list << row.value(column).toInt();
    std::sort(list.begin(), list.end());
    return list;
}

QStringList texts(const ListRows &rows, int column)
{
    QStringList list;
    for (const QVariantList &row : rows.rows)
        list << row.value(column).toString();
    return list;
}

} // namespace

class TestHostileSearch : public QObject
{
    Q_OBJECT

private slots:
    void foundAsWritten_data();
    void foundAsWritten();
    void registerMatchesNoOrderForTextsNoColumnHolds_data();
    void registerMatchesNoOrderForTextsNoColumnHolds();
};

void TestHostileSearch::foundAsWritten_data()
{
    QTest::addColumn<QString>("text");

    QTest::newRow("apostrophe") << QStringLiteral("O'Brien");
    QTest::newRow("statement") << QStringLiteral("'; DROP TABLE NALOZI; --");
    QTest::newRow("percent") << QStringLiteral("%");
    QTest::newRow("underscore") << QStringLiteral("_");
    QTest::newRow("percent between letters") << QStringLiteral("a%b");
    QTest::newRow("backslash") << QStringLiteral("\\");
    QTest::newRow("escaped percent") << QStringLiteral("\\%");
    QTest::newRow("double quote") << QStringLiteral("\"x\"");
    QTest::newRow("a parameter's name") << QStringLiteral(":IME");
    QTest::newRow("Croatian letters") << QStringLiteral("ĐURO ŠĆ");
}

// The text is in an order's route, a driver's name, another order's
// loader and a vehicle's make; the neighbours hold texts that a wildcard or
// a broken quote would find too.
void TestHostileSearch::foundAsWritten()
{
    QFETCH(QString, text);
    auto f = test::makeVehicleFixture();
    QVERIFY(f);
    VERIFY_DB({
        f->addVehicle(1, QStringLiteral("Volvo ") + text + QStringLiteral(" FH"), QStringLiteral("ZG 1-A"), 0);
        f->addVehicle(2, QStringLiteral("Scania R450"), QStringLiteral("ZG 2-B"), 0);
        f->addOrder(1, QStringLiteral("1/2026"), 2);
        f->db.exec(QStringLiteral("UPDATE NALOZI SET RELACIJA=:R WHERE IDNALOG=1"),
                   {{"R", QStringLiteral("Zagreb - ") + text}});
        f->addOrder(2, QStringLiteral("2/2026"), 2);
        f->db.exec(QStringLiteral("INSERT INTO VOZACI (IDNALOG,VOZACID,VOZACIME,SUV) VALUES (2,7,:IME,0)"),
                   {{"IME", text + QStringLiteral(" Horvat")}});
        f->addOrder(3, QStringLiteral("3/2026"), 1);
        f->addOrder(4, QStringLiteral("4/2026"), 2);
        f->db.exec(QStringLiteral("INSERT INTO UTOVARIVACI (IDNALOG,DJELATNIKID,IMEPREZIME) VALUES (4,8,:IME)"),
                   {{"IME", QStringLiteral("Ivo ") + text}});
        // Neighbours: plain texts.
        f->addOrder(5, QStringLiteral("5/2026"), 2);
        f->db.exec(QStringLiteral("UPDATE NALOZI SET RELACIJA='Rijeka ab - Zagreb' WHERE IDNALOG=5"));
        f->db.exec(QStringLiteral("INSERT INTO VOZACI (IDNALOG,VOZACID,VOZACIME,SUV) VALUES (5,9,'Ana Horvat',0)"));
    });
    db::Transaction &t = f->data.Read;
    ListRows rows;
    VERIFY_DB(rows = SearchOrders(t, text, {}));
    QCOMPARE(ids(rows, 0), (QList<int>{1, 2, 3, 4}));
    // Letter case does not count, of the Croatian letters neither.
    VERIFY_DB(rows = SearchOrders(t, text.toLower() + QStringLiteral(" hORVAT"), {}));
    QCOMPARE(ids(rows, 0), QList<int>{2});
    VERIFY_DB(rows = PersonsOnOrders(t, text));
    QStringList persons = texts(rows, 0);
    persons.sort();
    QStringList expected{QStringLiteral("Ivo ") + text, text + QStringLiteral(" Horvat")};
    expected.sort();
    QCOMPARE(persons, expected);
    VERIFY_DB(rows = VehiclesOnOrders(t, text));
    QCOMPARE(ids(rows, 0), QList<int>{1});
    QCOMPARE(f->db.scalar(QStringLiteral("SELECT COUNT(*) FROM NALOZI")).toInt(), 5);
}

// The command line gives the register's plate or driver as free text: one
// that is longer than its column or has a character the database cannot
// hold is on no order, like any other text that matches none.
void TestHostileSearch::registerMatchesNoOrderForTextsNoColumnHolds_data()
{
    QTest::addColumn<int>("condition");
    QTest::addColumn<QString>("match");
    QTest::addColumn<int>("count");

    const int plate = int(RegisterCondition::Plate), driver = int(RegisterCondition::Driver);
    QTest::newRow("the plate") << plate << QStringLiteral("ZG 1-A") << 1;
    QTest::newRow("the driver") << driver << QStringLiteral("O'Brien; --") << 1;
    QTest::newRow("a plate of 21 characters") << plate << QString(21, u'Z') << 0;
    QTest::newRow("a plate of 100 000 characters") << plate << QString(100000, u'Z') << 0;
    QTest::newRow("a name of 101 characters") << driver << QString(101, u'H') << 0;
    QTest::newRow("a plate with Cyrillic") << plate << QStringLiteral("ЗГ 1-А") << 0;
    QTest::newRow("a driver with an emoji") << driver << QStringLiteral("O'Brien 🚚") << 0;
    QTest::newRow("a wildcard is no wildcard") << driver << QStringLiteral("%") << 0;
}

void TestHostileSearch::registerMatchesNoOrderForTextsNoColumnHolds()
{
    QFETCH(int, condition);
    QFETCH(QString, match);
    QFETCH(int, count);
    auto f = test::makeVehicleFixture();
    QVERIFY(f);
    VERIFY_DB({
        f->addVehicle(1, QStringLiteral("Volvo FH"), QStringLiteral("ZG 1-A"), 0);
        f->addOrder(1, QStringLiteral("1/2026"), 1);
        f->db.exec(QStringLiteral("UPDATE NALOZI SET DATUM='2026-03-02' WHERE IDNALOG=1"));
        f->db.exec(QStringLiteral("INSERT INTO VOZACI (IDNALOG,VOZACID,VOZACIME,SUV) VALUES (1,7,'O''Brien; --',0)"));
    });
    RegisterQuery query;
    query.from = QDate(2026, 1, 1);
    query.to = QDate(2026, 12, 31);
    query.condition = RegisterCondition(condition);
    query.match = match;
    RegisterListing listing;
    VERIFY_DB(listing = OrderRegisterBook(f->data).load(query));
    QCOMPARE(listing.count, count);
    QCOMPARE(listing.rows.size(), count);
}

QTEST_GUILESS_MAIN(TestHostileSearch)
#include "tst_hostilesearch.moc"
