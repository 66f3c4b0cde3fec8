// The main window's searches ignore the letter case of the Croatian letters
// too: Č, Ć, Đ, Š and Ž are each one letter with č, ć, đ, š and ž, on a
// real database whose columns hold Windows-1250 bytes without a character
// set (where the engine itself would fold only a to z). The text is found in
// every place a search looks: the order's own texts, a driver, another
// person on the order, the vehicle's make and the trailer's note.

#include "main/OrderLists.h"
#include "main/SideLists.h"
#include "vehicles/VehicleFixture.h"

#include <QtTest>

using namespace kalvor;

namespace {

struct Case
{
    const char *name;
    QString stored;
    QString typed;
    bool found;
};

// Each stored text is found by its own typed text only.
const QList<Case> &cases()
{
    static const QList<Case> list{
        {"Č stored, č typed", "ČAKOVEC", "čakovec", true},
        {"č stored, Č typed", "čačinci", "ČAČINCI", true},
        {"Ć stored, ć typed", "ĆIĆARIJA", "ćićarija", true},
        {"ć stored, Ć typed", "ćuprija", "ĆUPRIJA", true},
        {"Đ stored, đ typed", "ĐURO", "đuro", true},
        {"đ stored, Đ typed", "đakovo", "ĐAKOVO", true},
        {"Š stored, š typed", "ŠOLTA", "šolta", true},
        {"š stored, Š typed", "šibenik", "ŠIBENIK", true},
        {"Ž stored, ž typed", "ŽIGA", "žiga", true},
        {"ž stored, Ž typed", "županja", "ŽUPANJA", true},
        {"mixed words, part of the text", "Ivo Šimić-Žuljević, Čačak", "šimić-žULJEVIĆ, čAČ", true},
        {"plain letters", "Horvat Rijeka", "hORVAT rIJEKA", true},
        {"Č is not C", "Čazma", "cazma", false},
        {"Đ is not Dj", "Đelekovec", "djelekovec", false},
    };
    return list;
}

// Case i keeps its text on orders 10i+1 (route), 10i+2 (place of issue),
// 10i+3 (task), 10i+4 (driver), 10i+5 (other staff), 10i+6 (vehicle's make)
// and 10i+7 (trailer's note).
QList<int> ordersOf(int i)
{
    QList<int> ids;
    for (int k = 1; k <= 7; ++k)
        ids << 10 * (i + 1) + k;
    return ids;
}

QList<int> ids(const ListRows &rows)
{
    QList<int> list;
    for (const QVariantList &row : rows.rows)
        list << row.value(0).toInt();
    std::sort(list.begin(), list.end());
    return list;
}

} // namespace

class TestCroatianCase : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void searchesFoldCroatianLetters_data();
    void searchesFoldCroatianLetters();

private:
    std::unique_ptr<test::VehicleFixture> m_f;
};

void TestCroatianCase::initTestCase()
{
    m_f = test::makeVehicleFixture();
    QVERIFY(m_f);
    test::VehicleFixture &f = *m_f;
    VERIFY_DB({
        for (int i = 0; i < cases().size(); ++i) {
            const QString text = cases().at(i).stored;
            const QList<int> o = ordersOf(i);
            const int vehicle = 100 + i;
            const int trailer = 200 + i;
            f.addVehicle(vehicle, text, QStringLiteral("ZG-%1").arg(i), 0);
            f.addVehicle(trailer, QStringLiteral("Krone"), QStringLiteral("PR-%1").arg(i), 1);
            f.db.exec(QStringLiteral("UPDATE VOZILO SET NAPOMENA=:T WHERE IDVOZ=:ID"), {{"T", text}, {"ID", trailer}});
            for (const int id : o)
                f.addOrder(id, QStringLiteral("N-%1").arg(id), id == o.at(5) ? QVariant(vehicle) : QVariant(),
                           id == o.at(6) ? QVariant(trailer) : QVariant());
            for (const auto &[column, id] : {std::pair{"RELACIJA", o.at(0)}, std::pair{"MJIZRADE", o.at(1)},
                                             std::pair{"ZADACA", o.at(2)}})
                f.db.exec(QStringLiteral("UPDATE NALOZI SET %1=:T WHERE IDNALOG=:ID").arg(QLatin1String(column)),
                          {{"T", text}, {"ID", id}});
            f.db.exec(QStringLiteral("INSERT INTO VOZACI (IDNALOG,VOZACID,VOZACIME,SUV) VALUES (:ID,:P,:T,0)"),
                      {{"ID", o.at(3)}, {"P", 1000 + i}, {"T", text}});
            f.db.exec(QStringLiteral("INSERT INTO UTOVARIVACI (IDNALOG,DJELATNIKID,IMEPREZIME) VALUES (:ID,:P,:T)"),
                      {{"ID", o.at(4)}, {"P", 2000 + i}, {"T", text}});
        }
    });
}

void TestCroatianCase::searchesFoldCroatianLetters_data()
{
    QTest::addColumn<int>("index");
    for (int i = 0; i < cases().size(); ++i)
        QTest::newRow(cases().at(i).name) << i;
}

void TestCroatianCase::searchesFoldCroatianLetters()
{
    QFETCH(int, index);
    const Case &c = cases().at(index);
    db::Transaction &t = m_f->data.Read;
    ListRows rows;
    // The search window: every place the text is kept.
    VERIFY_DB(rows = SearchOrders(t, c.typed, {}));
    QCOMPARE(ids(rows), c.found ? ordersOf(index) : QList<int>());
    // The side panel's persons (the driver and the other staff) and vehicles.
    VERIFY_DB(rows = PersonsOnOrders(t, c.typed));
    QStringList persons;
    for (const QVariantList &row : rows.rows)
        persons << row.value(0).toString();
    QCOMPARE(persons, c.found ? QStringList({c.stored, c.stored}) : QStringList());
    VERIFY_DB(rows = VehiclesOnOrders(t, c.typed));
    QCOMPARE(ids(rows), c.found ? QList<int>({100 + index}) : QList<int>());
}

QTEST_GUILESS_MAIN(TestCroatianCase)
#include "tst_croatiancase.moc"
