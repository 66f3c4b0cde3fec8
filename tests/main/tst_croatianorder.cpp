// Every list of names in the Croatian alphabet, on a real database whose
// columns hold Windows-1250 bytes without a character set: Č, Ć, Đ, Š and Ž
// each right after their base letter (never after Z), small and capital
// letters together.

#include "core/TDataModule1.h"
#include "main/SideLists.h"
#include "orders/store/OrderChoiceLists.h"
#include "print/PrintDocument.h"
#include "reference/AllowanceRates.h"
#include "reference/Countries.h"
#include "reference/CountryList.h"
#include "staff/DriverKilometres.h"
#include "staff/EmployeeListReport.h"
#include "staff/EmployeeRepository.h"
#include "support/TestDatabase.h"
#include "vehicles/VehicleKinds.h"
#include "vehicles/VehicleRepository.h"

#include <QtTest>
#include <functional>
#include <memory>

using namespace kalvor;

namespace {

// The names in the Croatian alphabet.
const QStringList kOrdered{"Čakovec", "Ćuk", "Dubrovnik", "Đakovo", "Split", "Šibenik", "Zagreb", "Žabljak"};

// Each name twice, in small and in capital letters, in an order that is
// neither Croatian nor that of the bytes.
QStringList storedNames()
{
    // Builds the sixteen stored names: the loop order is a permutation of 0 to 7, and so is (i +
    // 3) % 8, so each name of kOrdered is added once as written and once in small letters. For
    // example, i = 6 adds "Zagreb" and then kOrdered.at(1) in small letters, "ćuk".
    QStringList names;
    for (int i : {6, 2, 0, 7, 4, 1, 5, 3})
        names << kOrdered.at(i) << kOrdered.at((i + 3) % 8).toLower();
    return names;
}

// What a list must show: every name in small letters and in capitals, side
// by side, in the order of kOrdered (which of the two comes first is the
// engine's choice).
QStringList folded(const QStringList &listed)
{
    // Lowering every listed name hides which of the two spellings of a name the engine put first,
    // so only the order of the names is compared.
    QStringList out;
    for (const QString &name : listed)
        out << name.toLower();
    return out;
}

QStringList expectedFolded()
{
    // Gives each name of kOrdered twice in small letters, sixteen entries in all, to match what
    // folded() makes of a list in the right order.
    QStringList out;
    for (const QString &name : kOrdered)
        out << name.toLower() << name.toLower();
    return out;
}

// The members are built in the order they are declared, so data already exists when db is built on
// data.DB; swapping the two members would hand db a connection that is not built yet.
struct Fixture
{
    TDataModule1 data;
    test::TestDatabase db{data.DB};
};

using ListReader = std::function<QStringList(Fixture &)>;

} // namespace

// QTest can only use a column type that is known to the meta-type system, so this line is what
// lets listsOfNames_data() use ListReader as a column.
Q_DECLARE_METATYPE(ListReader)

class TestCroatianOrder : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void listsOfNames_data();
    void listsOfNames();

private:
    // There is one fixture for the whole class: it is filled once in initTestCase() and only read
    // by every data row.
    std::unique_ptr<Fixture> m_f;
};

void TestCroatianOrder::initTestCase()
{
    // The fixture is built inside VERIFY_DB because building it opens the database.
    VERIFY_DB(m_f = std::make_unique<Fixture>());
    test::TestDatabase &db = m_f->db;
    const QStringList names = storedNames();
    // The currency is stored first because every allowance row inserted below names 'EUR'.
    VERIFY_DB(db.exec("INSERT INTO VALUTE (OZNAKA, NAZIV) VALUES ('EUR', 'Euro')"));
    for (int i = 0; i < names.size(); ++i) {
        // Ids run from 101 to 116, one per stored name, and the same id is used in every table, so
        // each list has exactly one row for each stored spelling.
        const int id = 101 + i;
        const QVariantMap p{{"ID", id}, {"IME", names.at(i)}};
        VERIFY_DB(db.exec("INSERT INTO DRZAVE (ID, DRZAVA, OZNAKA) VALUES (:ID, :IME, 'XX')", p));
        // The rate is valid from 2024-01-01, so both allowance readers, which ask for 2024-06-01,
        // see every country.
        VERIFY_DB(db.exec("INSERT INTO DNEVNICE (IDDRZAVA, VRIJEDIOD, VALUTA, IZNOS) VALUES (:ID, '2024-01-01', "
                          "'EUR', 50)",
                          p));
        // VOZAC is 1 on every employee, so the report row that asks for drivers only still gets
        // all sixteen names.
        VERIFY_DB(db.exec("INSERT INTO DJELATNICI (IDDJ, IMEPREZIME, VOZAC) VALUES (:ID, :IME, 1)", p));
        VERIFY_DB(db.exec("INSERT INTO PARTNERI (IDPARTNER, NAZIV) VALUES (:ID, :IME)", p));
        VERIFY_DB(db.exec("INSERT INTO VOZILO (IDVOZ, MARKAITIP, OZNAKA, VRSTA) VALUES (:ID, :IME, 'ZG-1', 0)", p));
        VERIFY_DB(db.exec("INSERT INTO NALOZI (IDNALOG, RELACIJA, DATUM) VALUES (:ID, :IME, '2024-03-01')", p));
        // Each order gets one driver whose id is the order's own id and whose name is the order's
        // route, so both the persons list and the kilometres list hold every name.
        VERIFY_DB(db.exec("INSERT INTO VOZACI (IDNALOG, VOZACID, VOZACIME, SUV) VALUES (:ID, :ID, :IME, 0)", p));
    }
}

void TestCroatianOrder::listsOfNames_data()
{
    QTest::addColumn<ListReader>("read");
    // Each row gives a function that reads one list from the fixture, and listsOfNames() compares
    // its result.
    QTest::newRow("country filter and choice list") << ListReader([](Fixture &f) {
        QStringList out;
        for (const QString &item : FillCountryList(f.data.Read))
            out << ItemCountryName(item);
        return out;
    });
    QTest::newRow("countries screen") << ListReader([](Fixture &f) {
        QStringList out;
        for (const Country &c : Countries(f.data).all())
            out << c.name;
        return out;
    });
    QTest::newRow("allowance rates of all countries") << ListReader([](Fixture &f) {
        QStringList out;
        for (const AllowanceRate &r : AllowanceRates(f.data).ratesAt(QDate(2024, 6, 1)))
            out << r.country;
        return out;
    });
    QTest::newRow("allowance rates of the calculator") << ListReader([](Fixture &f) {
        QStringList out;
        for (const AllowanceRate &r : AllowanceRates::ratesByCountryAt(f.data.Read, QDate(2024, 6, 1)))
            out << r.country;
        return out;
    });
    QTest::newRow("employee list") << ListReader([](Fixture &f) {
        QStringList out;
        for (const EmployeeRecord &e : EmployeeRepository(f.data).list(EmployeeFilter::All, false))
            out << e.imePrezime;
        return out;
    });
    QTest::newRow("printed list of employees") << ListReader([](Fixture &f) {
        const EmployeeListReport report(EmployeeRepository(f.data).list(EmployeeFilter::DriversOnly, true),
                                        QStringLiteral("Tvrtka"), QDateTime(QDate(2024, 6, 1), QTime(8, 0)));
        // The report is laid out onto a page, and only those texts of the page are kept that equal
        // a name of kOrdered regardless of case; this drops the title, the company name, the date
        // and the other columns.
        PrintDocument doc;
        report.layOut(doc);
        QStringList out;
        for (const QString &text : doc.page(0).texts())
            if (kOrdered.contains(text, Qt::CaseInsensitive))
                out << text;
        return out;
    });
    QTest::newRow("persons on orders") << ListReader([](Fixture &f) {
        QStringList out;
        // The search text is empty here, and the expected list holds every person, so this reads
        // the persons of all orders.
        for (const QVariantList &row : PersonsOnOrders(f.data.Read, QString()).rows)
            out << row.value(0).toString();
        return out;
    });
    QTest::newRow("kilometres per driver") << ListReader([](Fixture &f) {
        QStringList out;
        // Both dates are null here, and the expected list holds every driver.
        for (const QVariantList &row : DriverKilometreRows(f.data.Read, QDate(), QDate()))
            out << row.value(0).toString();
        return out;
    });
    QTest::newRow("editor's drivers") << ListReader([](Fixture &f) {
        QStringList out;
        for (const EmployeeEntry &e : LoadOrderChoiceLists(f.data.Read, false).staff.drivers)
            out << e.name;
        return out;
    });
    QTest::newRow("editor's employees") << ListReader([](Fixture &f) {
        QStringList out;
        for (const EmployeeEntry &e : LoadOrderChoiceLists(f.data.Read, false).staff.employees)
            out << e.name;
        return out;
    });
    QTest::newRow("editor's partners") << ListReader([](Fixture &f) {
        QStringList out;
        for (const PartnerChoice &p : LoadOrderChoiceLists(f.data.Read, false).partners)
            out << p.name;
        return out;
    });
    QTest::newRow("editor's vehicles") << ListReader([](Fixture &f) {
        QStringList out;
        for (const VehicleChoice &v : LoadOrderChoiceLists(f.data.Read, false).vehicles)
            out << v.makeAndType;
        return out;
    });
    QTest::newRow("editor's relations") << ListReader([](Fixture &f) {
        // The relations already come as a list of strings, so they are returned as they are.
        return LoadOrderChoiceLists(f.data.Read, false).relations;
    });
    QTest::newRow("vehicles screen") << ListReader([](Fixture &f) {
        QStringList out;
        for (const VehicleRecord &v : VehicleRepository(f.data).list(VehicleKind::AllKinds, false))
            out << v.markaITip;
        return out;
    });
}

void TestCroatianOrder::listsOfNames()
{
    QFETCH(ListReader, read);
    QStringList listed;
    VERIFY_DB(listed = read(*m_f));
    // Both sides are lowered, so this compares only the order of the names, for example "čakovec",
    // "čakovec", "ćuk", "ćuk", "dubrovnik" and so on.
    QCOMPARE(folded(listed), expectedFolded());
}

QTEST_MAIN(TestCroatianOrder)
#include "tst_croatianorder.moc"
