/*
 * Tests the employee card and the independent payment items on a fresh employee fixture for each
 * test. A case inserts orders, drivers, loaders, readings, settlements, receipts, advances or
 * items, then builds the card through card(), always in HRK with 1 June 2026 as today. It compares
 * the descriptions, the cells of rows and balances, the total at rates and the printed page. It
 * also checks the item repository's totals, listing, input checks and cutting of text.
 */
#include "staff/EmployeeFixture.h"
#include "core/Amounts.h"
#include "print/ListPrintout.h"
#include "print/PrintDocument.h"
#include "staff/EmployeeCard.h"
#include "staff/IndependentItems.h"

#include <QTest>

using namespace kalvor;

// The employee card ("Generiraj") and the payments outside the cash register
// it reads: the rows of each role on an order, the period, the balances and
// the total at today's rates, and what the item dialog refuses or cuts.
class TestEmployeeCard : public QObject
{
    Q_OBJECT

private slots:
    // QtTest calls this before every test function and every data row, so rows inserted by one
    // case never reach another.
    void init();
    // Dropping the fixture after each case pairs with init(), which builds the next one.
    void cleanup();
    void orderRowsByRole_data();
    void orderRowsByRole();
    void periodLeavesOutPaymentsNotOrders();
    void kindsFourAndFiveBalance();
    void totalAtTodaysRates();
    void printout();
    void itemChecks_data();
    void itemChecks();
    void markCutToTwenty();

private:
    // Keeps the card's own order, so comparing these lists also checks how the card sorts its
    // rows.
    QStringList descriptions(const EmployeeCardResult &card) const;
    // An empty period reads everything; the fixed today decides which rate of the day
    // totalAtTodaysRates gets.
    EmployeeCardResult card(int employee, const DayPeriod &period = {})
    {
        return GenerateEmployeeCard(f->data.Read, employee, period, QStringLiteral("HRK"), QDate(2026, 6, 1));
    }
    void addOrders();

    // Owned by the test object and replaced for each case by init() and cleanup().
    std::unique_ptr<test::EmployeeFixture> f;
};

void TestEmployeeCard::init()
{
    f = test::makeEmployeeFixture();
}

void TestEmployeeCard::cleanup()
{
    f.reset();
}

QStringList TestEmployeeCard::descriptions(const EmployeeCardResult &card) const
{
    QStringList result;
    for (const CardRow &row : card.rows)
        result << row.opis;
    return result;
}

// Order 7 (1.250 km at 0,18 EUR): 1 drives, 2 is co-driver, 3 loads; cash
// receipts 300 HRK and 40 EUR, and a receipt paid otherwise. Order 8: 1
// drives, no settlement row. Order 9: 1 drives, no readings above 0.
void TestEmployeeCard::addOrders()
{
    // Order 7 gives 101250 − 100000 = 1250 km, its 0 reading left out; order 8 has 400 km but no
    // OBRACUN row; order 9 has a settlement but only a 0 reading, so neither gets a kilometre row.
    const QStringList statements{
        "INSERT INTO NALOZI (IDNALOG, OZNAKA, DATUMOBRADE) VALUES (7, '7/2026', '2026-03-10')",
        "INSERT INTO NALOZI (IDNALOG, OZNAKA, DATUMOBRADE) VALUES (8, '8/2026', '2026-03-12')",
        "INSERT INTO NALOZI (IDNALOG, OZNAKA, DATUMOBRADE) VALUES (9, '9/2026', '2026-03-14')",
        "INSERT INTO VOZACI (IDNALOG, VOZACID, VOZACIME, SUV) VALUES (7, 1, 'A', 0)",
        "INSERT INTO VOZACI (IDNALOG, VOZACID, VOZACIME, SUV) VALUES (7, 2, 'B', 1)",
        "INSERT INTO UTOVARIVACI (IDNALOG, DJELATNIKID, IMEPREZIME) VALUES (7, 3, 'C')",
        "INSERT INTO VOZACI (IDNALOG, VOZACID, VOZACIME, SUV) VALUES (8, 1, 'A', 0)",
        "INSERT INTO VOZACI (IDNALOG, VOZACID, VOZACIME, SUV) VALUES (9, 1, 'A', 0)",
        "INSERT INTO DIONICE (IDNALOG, DATUM, STANJEKM) VALUES (7, '2026-03-01', 100000)",
        "INSERT INTO DIONICE (IDNALOG, DATUM, STANJEKM) VALUES (7, '2026-03-02', 101250)",
        "INSERT INTO DIONICE (IDNALOG, DATUM, STANJEKM) VALUES (7, '2026-03-02', 0)",
        "INSERT INTO DIONICE (IDNALOG, DATUM, STANJEKM) VALUES (8, '2026-03-02', 5000)",
        "INSERT INTO DIONICE (IDNALOG, DATUM, STANJEKM) VALUES (8, '2026-03-03', 5400)",
        "INSERT INTO DIONICE (IDNALOG, DATUM, STANJEKM) VALUES (9, '2026-03-03', 0)",
        "INSERT INTO OBRACUN (IDNALOG, VALUTAKM, CIJENAKM) VALUES (7, 'EUR', 0.18)",
        "INSERT INTO OBRACUN (IDNALOG, VALUTAKM, CIJENAKM) VALUES (9, 'EUR', 0.18)",
        "INSERT INTO RACUNI (IDNALOG, DATRAC, IZNOS, VALUTA, NACIN) VALUES (7, '2026-03-01', 100, 'HRK', 0)",
        "INSERT INTO RACUNI (IDNALOG, DATRAC, IZNOS, VALUTA, NACIN) VALUES (7, '2026-03-01', 200, 'HRK', 0)",
        "INSERT INTO RACUNI (IDNALOG, DATRAC, IZNOS, VALUTA, NACIN) VALUES (7, '2026-03-01', 40, 'EUR', 0)",
        "INSERT INTO RACUNI (IDNALOG, DATRAC, IZNOS, VALUTA, NACIN) VALUES (7, '2026-03-01', 999, 'EUR', 1)",
        "INSERT INTO RACUNI (IDNALOG, DATRAC, IZNOS, VALUTA, NACIN) VALUES (8, '2026-03-01', 10, 'EUR', 0)",
    };
    // A failing VERIFY_DB returns from this helper only, which is why callers check
    // QTest::currentTestFailed() after calling it.
    for (const QString &sql : statements)
        VERIFY_DB(f->db.exec(sql));
}

void TestEmployeeCard::orderRowsByRole_data()
{
    QTest::addColumn<int>("employee");
    QTest::addColumn<QStringList>("rows");

    // The same kilometre row, with the comma as the decimal sign, is expected on the card of every
    // role.
    const QString km = QStringLiteral("N:7/2026 Kilometri (1250,00)");
    // Only employee 1, driving with SUV 0, gets the cash receipts: two rows for order 7 (EUR and
    // HRK) and one for order 8; the 999 EUR receipt with NACIN 1 never appears.
    QTest::newRow("first driver: kilometres and cash receipts")
        << 1
        << QStringList{"N:7/2026 Gotovinski računi", "N:7/2026 Gotovinski računi", km, "N:8/2026 Gotovinski računi"};
    QTest::newRow("co-driver: kilometres only") << 2 << QStringList{km};
    QTest::newRow("loader: kilometres only") << 3 << QStringList{km};
}

void TestEmployeeCard::orderRowsByRole()
{
    QFETCH(int, employee);
    QFETCH(QStringList, rows);
    addOrders();
    // Stops here if an insert failed, so the card is not checked against half the rows.
    if (QTest::currentTestFailed())
        return;
    EmployeeCardResult result;
    VERIFY_DB(result = card(employee));
    QCOMPARE(descriptions(result), rows);
    // 1.250 km × 0,18 = 225,00 EUR under "Uplata", dated the order's date.
    const int kmRow = int(rows.indexOf("N:7/2026 Kilometri (1250,00)"));
    QCOMPARE(result.rowCells(kmRow), (QStringList{QString::number(kmRow + 1), rows.at(kmRow), "10.03.2026.", "",
                                                  "225,00", "EUR"}));
    // The receipts are dated 1 March, yet their rows show 10.03.2026., the order's date, and EUR
    // comes before HRK at the same date and description.
    if (employee == 1) {
        // The cash receipts of one currency summed, each currency a row;
        // sorted by date, description and currency.
        QCOMPARE(result.rowCells(0), (QStringList{"1", rows.at(0), "10.03.2026.", "", "40,00", "EUR"}));
        QCOMPARE(result.rowCells(1), (QStringList{"2", rows.at(1), "10.03.2026.", "", "300,00", "HRK"}));
        QCOMPARE(result.rowCells(3), (QStringList{"4", rows.at(3), "12.03.2026.", "", "10,00", "EUR"}));
        // EUR: 225 + 40 + 10 = 275 in the second amount column, an empty first column shown blank,
        // balance 0 − 275 = -275,00; HRK: 100 + 200 = 300.
        QCOMPARE(result.balanceCells(0), (QStringList{"-275,00", "", "275,00", "EUR"}));
        QCOMPARE(result.balanceCells(1), (QStringList{"-300,00", "", "300,00", "HRK"}));
    }
}

// Rows for order 7 stay on the card whatever the period, while the ADPROMET payments and the
// advances of January drop out of the May card.
void TestEmployeeCard::periodLeavesOutPaymentsNotOrders()
{
    addOrders();
    VERIFY_DB({
        f->db.exec("INSERT INTO ADPROMET (IDAP, DATUM, IZNOS, TIP, IDRADNIK, OPIS, VALUTA) "
                   "VALUES (1, '2026-05-01', 50, 5, 2, 'Isplata u svibnju', 'EUR')");
        f->db.exec("INSERT INTO ADPROMET (IDAP, DATUM, IZNOS, TIP, IDRADNIK, OPIS, VALUTA) "
                   "VALUES (2, '2026-01-01', 60, 5, 2, 'Isplata u siječnju', 'EUR')");
        f->db.exec("INSERT INTO AKONTACIJA (IDNALOG, IDDJELATNIK, DJELATNIKIME, DATUM, IZNOS, VALUTA) "
                   "VALUES (7, 2, 'B', '2026-05-02', 200, 'EUR')");
        f->db.exec("INSERT INTO AKONTACIJA (IDNALOG, IDDJELATNIK, DJELATNIKIME, DATUM, IZNOS, VALUTA) "
                   "VALUES (7, 2, 'B', '2026-01-02', 300, 'EUR')");
    });
    EmployeeCardResult all, may;
    VERIFY_DB(all = card(2));
    VERIFY_DB(may = card(2, {QDate(2026, 5, 1), QDate(2026, 5, 31)}));
    // Without a period the rows run by date: January items, the March kilometres, then the May
    // items.
    QCOMPARE(descriptions(all), (QStringList{"Isplata u siječnju", "N:7/2026 Akontacija", "N:7/2026 Kilometri (1250,00)",
                                             "Isplata u svibnju", "N:7/2026 Akontacija"}));
    QCOMPARE(descriptions(may), (QStringList{"N:7/2026 Kilometri (1250,00)", "Isplata u svibnju", "N:7/2026 Akontacija"}));
    // Unlike the receipts, the advance is dated by its own date and goes in the first amount
    // column.
    QCOMPARE(may.rowCells(2), (QStringList{"3", "N:7/2026 Akontacija", "02.05.2026.", "200,00", "", "EUR"}));
    // 200 paid out, 225 + 50 to the employee's debit: -75,00.
    QCOMPARE(may.balanceCells(0), (QStringList{"-75,00", "200,00", "275,00", "EUR"}));
}

// A payment of kind 4 of 100 EUR and one of kind 5 of 30 EUR: on the tab
// "Ulaz" 100,00, "Izlaz" 30,00, "Ukupno" 70,00; on the card "Isplata" and
// "Uplata" with the balance 70,00.
void TestEmployeeCard::kindsFourAndFiveBalance()
{
    // The third item belongs to employee 6, so totals and listing for employee 5 show that both
    // filter by employee.
    IndependentItemRepository items(f->data);
    VERIFY_DB({
        items.insert({-1, QDate(2026, 4, 1), 100, IndependentItem::EmployeePays, 5, "Povrat", "", "EUR"});
        items.insert({-1, QDate(2026, 4, 2), 30, IndependentItem::EmployeeIsPaid, 5, "Isplata", "", "EUR"});
        items.insert({-1, QDate(2026, 4, 2), 30, IndependentItem::EmployeeIsPaid, 6, "Drugome", "", "EUR"});
    });
    QVector<IndependentTotal> totals;
    // One total per currency; with only EUR items for employee 5 there is one.
    VERIFY_DB(totals = items.totals(5, {}));
    QCOMPARE(totals.size(), 1);
    QCOMPARE(FormatAmount(totals.at(0).ulaz), QString("100,00"));
    QCOMPARE(FormatAmount(totals.at(0).izlaz), QString("30,00"));
    QCOMPARE(FormatAmount(totals.at(0).ukupno()), QString("70,00"));
    QVector<IndependentItem> listed;
    VERIFY_DB(listed = items.list(5, {}));
    QCOMPARE(listed.size(), 2);
    QCOMPARE(listed.at(0).opis, QString("Isplata"));   // newest first
    // An item of EmployeeIsPaid counts only under izlaz, leaving ulaz at 0.
    QCOMPARE(listed.at(0).ulaz(), 0.0);
    QCOMPARE(listed.at(0).izlaz(), 30.0);

    EmployeeCardResult result;
    VERIFY_DB(result = card(5));
    // The card lists the oldest item first, while the listing above puts the newest first.
    QCOMPARE(result.rowCells(0), (QStringList{"1", "Povrat", "01.04.2026.", "100,00", "", "EUR"}));
    QCOMPARE(result.rowCells(1), (QStringList{"2", "Isplata", "02.04.2026.", "", "30,00", "EUR"}));
    // The balance is the first amount column less the second: 100 − 30 = 70,00.
    QCOMPARE(result.balanceCells(0), (QStringList{"70,00", "100,00", "30,00", "EUR"}));
}

// The balances at today's rates: the accounting currency at 1, another
// currency at its rate of the day; a currency without a rate is named and
// left out rather than counted at -1.
void TestEmployeeCard::totalAtTodaysRates()
{
    IndependentItemRepository items(f->data);
    VERIFY_DB({
        f->db.exec("INSERT INTO VALUTE (OZNAKA, NAZIV) VALUES ('EUR', 'euro')");
        f->db.exec("INSERT INTO TECAJ (DATUM, VALUTA, KURS) VALUES ('2026-05-01', 'EUR', 7.5)");
        f->db.exec("INSERT INTO TECAJ (DATUM, VALUTA, KURS) VALUES ('2026-07-01', 'EUR', 9)");
        items.insert({-1, QDate(2026, 4, 1), 100, IndependentItem::EmployeePays, 5, "a", "", "EUR"});
        items.insert({-1, QDate(2026, 4, 1), 50, IndependentItem::EmployeePays, 5, "b", "", "HRK"});
        items.insert({-1, QDate(2026, 4, 1), 10, IndependentItem::EmployeePays, 5, "c", "", "USD"});
    });
    EmployeeCardResult result;
    VERIFY_DB(result = card(5));
    // 100 EUR × 7.5 + 50 HRK × 1 = 800,00 HRK; the rate of 1 July lies after the card's today, so
    // it is not used.
    QCOMPARE(result.totalText(), QString("800,00 HRK"));
    QCOMPARE(result.withoutRate, QStringList{"USD"});
}

void TestEmployeeCard::printout()
{
    IndependentItemRepository items(f->data);
    VERIFY_DB({
        items.insert({-1, QDate(2026, 4, 1), 100, IndependentItem::EmployeePays, 5, "Povrat", "", "EUR"});
        items.insert({-1, QDate(2026, 4, 2), 30, IndependentItem::EmployeeIsPaid, 5, "Isplata", "", "EUR"});
    });
    EmployeeCardResult result;
    const DayPeriod april{QDate(2026, 4, 1), QDate(2026, 4, 30)};
    // The card is built for April only, and the same period is handed to the printout for its
    // header.
    VERIFY_DB(result = card(5, april));
    ListPrintout printout;
    FillEmployeeCardPrintout(printout, result, QStringLiteral("Horvat Ivan"), april);
    QCOMPARE(printout.columns().size(), 6);
    QCOMPARE(printout.rowCount(), 4);
    PrintDocument doc;
    QVERIFY(printout.layOut(doc) == 1);
    const QStringList texts = doc.page(0).texts();
    // The period on the page is printed without the trailing dot that the card's date cells carry.
    for (const char *text : {"Kartica vozača", "Horvat Ivan", "Evidencija od - do: ", "01.04.2026 - 30.04.2026",
                             "Povrat", "Stanje", "Isplate", "Uplate", "70,00"})
        QVERIFY2(texts.contains(QString::fromUtf8(text)), text);
}

void TestEmployeeCard::itemChecks_data()
{
    QTest::addColumn<QString>("amount");
    QTest::addColumn<QString>("currency");
    QTest::addColumn<int>("kind");
    // The outcome is compared as an int, so the data rows hold the enum cast to int.
    QTest::addColumn<int>("outcome");
    QTest::addColumn<QString>("message");

    const int ok = int(IndependentItemCheck::Outcome::Ok);
    const int message = int(IndependentItemCheck::Outcome::Message);
    const int silent = int(IndependentItemCheck::Outcome::Silent);
    const QString zero = QStringLiteral("Nije moguće evidentirati stavku iznosa 0,00!");
    // Kind -1 stands for no kind chosen; kinds 0 and 1 both pass.
    QTest::newRow("saved") << "12,50" << "EUR" << 0 << ok << "";
    QTest::newRow("0 refused") << "0,00" << "EUR" << 0 << message << zero;
    QTest::newRow("not a number is 0") << "abc" << "EUR" << 1 << message << zero;
    // The amount is checked first: a 0 is refused even with no currency and no kind.
    QTest::newRow("0 before the currency") << "0" << "" << -1 << message << zero;
    // A missing currency comes next and gives neither a message nor a save, before the kind is
    // looked at.
    QTest::newRow("no currency: stays open") << "5" << "" << -1 << silent << "";
    QTest::newRow("no kind") << "5" << "EUR" << -1 << message << "Morate definirati tip transakcije!";
}

void TestEmployeeCard::itemChecks()
{
    QFETCH(QString, amount);
    QFETCH(QString, currency);
    QFETCH(int, kind);
    QFETCH(int, outcome);
    QFETCH(QString, message);
    // The check is static and reads no database; ParseAmount turns "abc" into 0, which the check
    // then refuses.
    const IndependentItemCheck check = IndependentItemRepository::check(ParseAmount(amount), currency, kind);
    QCOMPARE(int(check.outcome), outcome);
    QCOMPARE(check.message, message);
}

// "Oznaka:" is stored cut to 20 characters, "Opis:" to 200, when adding and
// when changing.
void TestEmployeeCard::markCutToTwenty()
{
    IndependentItemRepository items(f->data);
    const QString mark = QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZ");
    int id = -1;
    // Kind 4 for employee 5, with a 250-character description and a 26-letter mark; insert returns
    // the new IDAP read back below.
    VERIFY_DB(id = items.insert({-1, QDate(2026, 4, 1), 10, 4, 5, QString(250, QLatin1Char('o')), mark, "EUR"}));
    QCOMPARE(f->db.scalar("SELECT OZNAKA FROM ADPROMET WHERE IDAP=:ID", {{"ID", id}}).toString(), mark.left(20));
    QCOMPARE(f->db.scalar("SELECT CHAR_LENGTH(OPIS) FROM ADPROMET WHERE IDAP=:ID", {{"ID", id}}).toInt(), 200);
    // Changing an item cuts the mark the same way, shown with the lowercase mark stored as its
    // first 20 letters.
    VERIFY_DB(items.update({id, QDate(2026, 4, 1), 10, 4, 5, "x", mark.toLower(), "EUR"}));
    QCOMPARE(f->db.scalar("SELECT OZNAKA FROM ADPROMET WHERE IDAP=:ID", {{"ID", id}}).toString(),
             mark.toLower().left(20));
}

QTEST_MAIN(TestEmployeeCard)
#include "tst_employeecard.moc"
