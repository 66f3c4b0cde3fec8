// Advances and receipts of a travel order: the entry checks in their order,
// the cash desk check of a payout, what a receipt keeps of hidden panels, the
// entry reset and choice lists, and the summaries of both tabs in one and in
// two currencies. Logic that must not touch the database runs on a closed
// connection, so that any statement would fail the test.

#include "core/Amounts.h"
#include "core/Settings.h"
#include "orders/settlement/OrderAdvances.h"
#include "orders/settlement/OrderReceipts.h"
#include "orders/settlement/OrderTotals.h"
#include "orders/store/TravelOrderStore.h"
#include "support/ScriptedPrompter.h"
#include "support/TestDatabase.h"

#include <QtTest>

using namespace kalvor;

namespace {

// These are the crew of crewOrder. Advances and summaries below refer to them by ids 1 and 3 and
// by these names.
const EmployeeRef kDriver{1, QStringLiteral("Horvat Ivan"), true};
const EmployeeRef kCoDriver{3, QStringLiteral("Šimić Ana"), true};

// Sets DefValuta to HRK and turns AkontacijaProvjera, AltValuta2, DoubleAlternativno and
// AutomatskaOznaka off, so each test switches on only the options it exercises.
Settings testSettings()
{
    Settings s;
    s.set(QStringLiteral("DefValuta"), QStringLiteral("HRK"));
    s.set(QStringLiteral("AkontacijaProvjera"), 0);
    s.set(QStringLiteral("AltValuta2"), 0);
    s.set(QStringLiteral("DoubleAlternativno"), 0);
    s.set(QStringLiteral("AutomatskaOznaka"), 0);
    return s;
}

// Base HRK, EUR at 7,50 and USD at 6,00 fixed in the order's table.
TravelOrder crewOrder()
{
    TravelOrder o;
    o.accountingDate = QDate(2026, 3, 8);
    o.baseCurrency = QStringLiteral("HRK");
    o.drivers[0] = kDriver;
    o.coDrivers[0] = kCoDriver;
    // Rates are typed text with a decimal comma. HRK, the base, has no entry here, and neither
    // does GBP, which missingRateWarning uses.
    o.rates = {{QStringLiteral("EUR"), QStringLiteral("7,5")}, {QStringLiteral("USD"), QStringLiteral("6")}};
    return o;
}

// An advance for the driver dated 05.03.2026, the day up to which the cash desk movement of
// fillCashDesk is read.
AdvanceEntry advanceEntry(const QString &amount, const QString &currency = QStringLiteral("EUR"))
{
    return {kDriver, QDate(2026, 3, 5), amount, currency};
}

// A receipt dated 04.03.2026 with number R-1, so only the amount and currency decide whether it
// passes the checks.
ReceiptEntry receiptEntry(const QString &amount, const QString &currency, int payment = Receipt::Cash)
{
    ReceiptEntry e;
    e.date = QDate(2026, 3, 4);
    e.amount = amount;
    e.number = QStringLiteral("R-1");
    e.currency = currency;
    e.payment = payment;
    return e;
}

// A receipt of 10 HRK. An id of -1 marks one not yet saved, while any other id stands for a stored
// row.
Receipt storedReceipt(int id, const QString &number)
{
    Receipt r;
    r.id = id;
    r.number = number;
    r.amount = 10;
    r.currency = QStringLiteral("HRK");
    return r;
}

// Writes a cash desk movement tied to no order (IDNALOG -1), with the date, kind, currency and
// amount bound as parameters.
void addCashEntry(test::TestDatabase &fixture, const QDate &date, int kind, const QString &currency, double amount)
{
    fixture.exec(QStringLiteral("INSERT INTO BLPROMET (DATUM,TIP,VALUTA,IZNOS,IDNALOG) VALUES (:D,:T,:V,:I,-1)"),
                 {{QStringLiteral("D"), date},
                  {QStringLiteral("T"), kind},
                  {QStringLiteral("V"), currency},
                  {QStringLiteral("I"), amount}});
}

// The desk's EUR movement of 2026 up to 05.03.2026 is 100,00; the opening
// balance, a later day and another currency do not count.
void fillCashDesk(test::TestDatabase &fixture)
{
    // The opening balance of 1000 EUR stays out of the movement figure.
    fixture.exec(QStringLiteral("INSERT INTO BLPOCSTANJE (IDSTANJE,GODINA,VALUTA,IZNOS) VALUES (1,2026,'EUR',1000)"));
    // For the total to come to 100,00, the 300 of kind 4 counts in and the 200 of kind 1 counts
    // out.
    addCashEntry(fixture, QDate(2026, 3, 1), 4, QStringLiteral("EUR"), 300);
    addCashEntry(fixture, QDate(2026, 3, 2), 1, QStringLiteral("EUR"), 200);
    // Dated 06.03, after the advance date, so it is left out.
    addCashEntry(fixture, QDate(2026, 3, 6), 4, QStringLiteral("EUR"), 500);
    // This HRK movement plays no part in a EUR check. It is the 9.999,00 HRK desk that
    // balanceCheckInTheBookingCurrency converts against.
    addCashEntry(fixture, QDate(2026, 3, 1), 4, QStringLiteral("HRK"), 9999);
}

} // namespace

class TestAdvancesReceipts : public QObject
{
    Q_OBJECT

private slots:
    // The checks refuse in their order, for a new row and for a change of a
    // stored one alike, before the cash desk is asked anything.
    void advanceChecks_data()
    {
        // The rows run through the refusals in their order: employee, then amount, then currency.
        // A row missing several fields gets only the first refusal.
        QTest::addColumn<bool>("withEmployee");
        QTest::addColumn<QString>("amount");
        QTest::addColumn<QString>("currency");
        QTest::addColumn<QString>("message");

        const QString noEmployee = QStringLiteral("Niste odabrali djelatnika!");
        const QString badAmount = QStringLiteral("Pogrešno unesen iznos akontacije!");
        const QString noCurrency = QStringLiteral("Niste definirali valutu!");
        QTest::newRow("nothing entered") << false << QString() << QString() << noEmployee;
        QTest::newRow("no employee") << false << QStringLiteral("100") << QStringLiteral("EUR") << noEmployee;
        // With the employee present, an empty amount is refused before the missing currency is
        // reached.
        QTest::newRow("empty amount") << true << QString() << QString() << badAmount;
        QTest::newRow("zero amount") << true << QStringLiteral("0,00") << QStringLiteral("EUR") << badAmount;
        // Both a zero and a text that is not a number count as a wrong amount.
        QTest::newRow("not a number") << true << QStringLiteral("abc") << QStringLiteral("EUR") << badAmount;
        QTest::newRow("no currency") << true << QStringLiteral("100") << QString() << noCurrency;
    }

    void advanceChecks()
    {
        QFETCH(bool, withEmployee);
        QFETCH(QString, amount);
        QFETCH(QString, currency);
        QFETCH(QString, message);

        db::Database closed;
        db::Transaction write(closed);
        Settings settings = testSettings();
        // The cash check is switched on, yet no question may be asked, because the field checks
        // refuse first on the closed connection.
        settings.set(QStringLiteral("AkontacijaProvjera"), 1);
        test::ScriptedPrompter prompter;
        TravelOrder order = crewOrder();
        // A stored advance of 50 HRK, which the refused change must leave as it was.
        const Advance stored{7, 1, QStringLiteral("Horvat Ivan"), QDate(2026, 3, 1), 50, QStringLiteral("HRK")};
        order.advances = {stored};
        // OrderAdvances changes the order it is given in place, working through the write
        // transaction, settings and prompter passed here.
        OrderAdvances advances(order, write, settings, prompter);

        AdvanceEntry entry{withEmployee ? kDriver : EmployeeRef{}, QDate(2026, 3, 5), amount, currency};
        // Both add and change refuse with the same message, so the prompter collects it twice.
        QVERIFY(!advances.add(entry));
        QVERIFY(!advances.change(0, entry));
        QCOMPARE(prompter.messages, (QStringList{message, message}));
        QVERIFY(prompter.questions.isEmpty());
        QCOMPARE(order.advances.size(), 1);
        QCOMPARE(order.advances.at(0).amount, stored.amount);
        QCOMPARE(order.advances.at(0).currency, stored.currency);
        QCOMPARE(entry.amount, amount); // kept for correcting
        QCOMPARE(entry.currency, currency);
    }

    // The desk's movement of the year up to the advance date, without the
    // opening balance, against the amount: a smaller figure asks, Yes books
    // the payout anyway, No keeps the entry for correcting.
    void balanceCheck_data()
    {
        QTest::addColumn<QString>("amount");
        QTest::addColumn<bool>("answer");
        QTest::addColumn<bool>("asks");
        QTest::addColumn<bool>("added");

        // A desk of exactly 100,00 covers an advance of 100,00 and no question is asked; only a
        // smaller figure asks.
        QTest::newRow("covered exactly") << QStringLiteral("100,00") << false << false << true;
        QTest::newRow("above, Yes") << QStringLiteral("150,50") << true << true << true;
        QTest::newRow("above, No") << QStringLiteral("150,50") << false << true << false;
    }

    void balanceCheck()
    {
        QFETCH(QString, amount);
        QFETCH(bool, answer);
        QFETCH(bool, asks);
        QFETCH(bool, added);

        db::Database database;
        test::TestDatabase fixture(database);
        VERIFY_DB(fillCashDesk(fixture));
        db::Transaction write(database);
        Settings settings = testSettings();
        settings.set(QStringLiteral("AkontacijaProvjera"), 1);
        // With BlagajnePoValuti on, the EUR advance is compared against the EUR desk as it stands,
        // with no conversion.
        settings.set(QStringLiteral("BlagajnePoValuti"), 1);
        test::ScriptedPrompter prompter;
        // The single queued answer is used only by the rows that ask.
        prompter.answers.enqueue(answer);
        TravelOrder order = crewOrder();
        OrderAdvances advances(order, write, settings, prompter);

        AdvanceEntry entry = advanceEntry(amount);
        bool result = false;
        // add returns whether the advance was booked. The result is caught inside VERIFY_DB and
        // compared afterwards.
        VERIFY_DB(result = advances.add(entry));
        QCOMPARE(result, added);
        QVERIFY(prompter.messages.isEmpty());
        QCOMPARE(prompter.questions,
                 asks ? QStringList{QStringLiteral("Stanje blagajne na datum 05.03.2026. za valutu EUR je: 100,00\n"
                                                   "Iznos nije dovoljan za isplatu akontacije!!! Želite li ipak "
                                                   "evidentirati isplatu?")}
                      : QStringList{});
        // The transaction is no longer active after add in every row, whether the advance was
        // booked or not.
        QVERIFY(!write.isActive());
        if (!added) {
            // Answering No books nothing and leaves the typed amount in the entry.
            QVERIFY(order.advances.isEmpty());
            QCOMPARE(entry.amount, amount);
            return;
        }
        QCOMPARE(order.advances.size(), 1);
        const Advance &a = order.advances.at(0);
        // A new advance carries id -1 until it is saved. Its amount is parsed from the typed text,
        // so 150,50 becomes 150.5.
        QCOMPARE(a.id, -1);
        QCOMPARE(a.employeeId, 1);
        QCOMPARE(a.employeeName, kDriver.name);
        QCOMPARE(a.date, QDate(2026, 3, 5));
        QCOMPARE(a.amount, ParseAmount(amount));
        QCOMPARE(a.currency, QStringLiteral("EUR"));
        // The fields are emptied for the next advance; the date stays.
        QVERIFY(entry.employee.isEmpty());
        QVERIFY(entry.amount.isEmpty());
        QVERIFY(entry.currency.isEmpty());
        QCOMPARE(entry.date, QDate(2026, 3, 5));
    }

    // The payout is compared in the currency the desk books it in: the
    // accounting currency unless the desks are kept per currency; the
    // order's other advances not yet saved take from the same money.
    void balanceCheckInTheBookingCurrency_data()
    {
        QTest::addColumn<bool>("byCurrency");
        QTest::addColumn<int>("otherId");
        QTest::addColumn<double>("otherAmount");
        QTest::addColumn<QString>("amount");
        QTest::addColumn<QString>("question");
        const QString tail =
            QStringLiteral("\nIznos nije dovoljan za isplatu akontacije!!! Želite li ipak evidentirati isplatu?");
        // The desk holds 9.999,00 HRK and 100,00 EUR; EUR is at 7,50.
        QTest::newRow("converted, covered") << false << 0 << 0.0 << QStringLiteral("1000") << QString();
        // 1000 EUR at 7,50 is 7.500 HRK, which the 9.999,00 HRK desk covers in the row above. Here
        // the unsaved 400 EUR take 3.000 HRK off the desk, leaving 6.999,00, which is too little,
        // so the question is asked.
        QTest::newRow("converted, less an unsaved advance")
            << false << -1 << 400.0 << QStringLiteral("1000")
            << "Stanje blagajne na datum 05.03.2026. za valutu HRK je: 6999,00" + tail;
        // Advance 5 is stored, so its 400 EUR are already in the desk's movement and are not taken
        // off again. 7.500 still fits into 9.999.
        QTest::newRow("a saved advance is in the desk already")
            << false << 5 << 400.0 << QStringLiteral("1000") << QString();
        // Per currency, the EUR desk holds 100,00. The unsaved 40 EUR leave 60,00, which is less
        // than the 70 asked.
        QTest::newRow("desks per currency, less an unsaved advance")
            << true << -1 << 40.0 << QStringLiteral("70")
            << "Stanje blagajne na datum 05.03.2026. za valutu EUR je: 60,00" + tail;
    }
    void balanceCheckInTheBookingCurrency()
    {
        QFETCH(bool, byCurrency);
        QFETCH(int, otherId);
        QFETCH(double, otherAmount);
        QFETCH(QString, amount);
        QFETCH(QString, question);

        db::Database database;
        test::TestDatabase fixture(database);
        VERIFY_DB(fillCashDesk(fixture));
        db::Transaction write(database);
        Settings settings = testSettings();
        settings.set(QStringLiteral("AkontacijaProvjera"), 1);
        settings.set(QStringLiteral("BlagajnePoValuti"), byCurrency ? 1 : 0);
        test::ScriptedPrompter prompter;
        // No is queued, so every row that asks ends with nothing booked.
        prompter.answers.enqueue(false);
        TravelOrder order = crewOrder();
        // An otherId of 0 means the order has no other advance.
        if (otherId != 0)
            order.advances = {{otherId, 3, kCoDriver.name, QDate(2026, 3, 4), otherAmount, QStringLiteral("EUR")}};
        OrderAdvances advances(order, write, settings, prompter);

        AdvanceEntry entry = advanceEntry(amount);
        bool added = false;
        VERIFY_DB(added = advances.add(entry));
        QCOMPARE(prompter.questions, question.isEmpty() ? QStringList{} : QStringList{question});
        QCOMPARE(added, question.isEmpty());
        // The other advance stays in either case; the new one is added only when no question was
        // asked.
        QCOMPARE(order.advances.size(), (otherId != 0 ? 1 : 0) + (added ? 1 : 0));
    }

    void balanceQueryOnlyWhenOn_data()
    {
        QTest::addColumn<bool>("check");
        QTest::newRow("AkontacijaProvjera off") << false;
        QTest::newRow("AkontacijaProvjera on") << true;
    }

    void balanceQueryOnlyWhenOn()
    {
        QFETCH(bool, check);

        db::Database database;
        test::TestDatabase fixture(database);
        db::Transaction write(database);
        Settings settings = testSettings();
        settings.set(QStringLiteral("AkontacijaProvjera"), check ? 1 : 0);
        test::ScriptedPrompter prompter;
        prompter.answers.enqueue(true);
        TravelOrder order = crewOrder();
        OrderAdvances advances(order, write, settings, prompter);

        QStringList statements;
        // Every statement run on the database is recorded while the sink is set.
        database.setStatementSink([&](const QString &sql) { statements << sql; });
        // 1.000.000 EUR is more than the empty desk holds. With the check on, the question comes
        // and the queued Yes books the advance anyway.
        AdvanceEntry entry = advanceEntry(QStringLiteral("1000000"));
        VERIFY_DB(QVERIFY(advances.add(entry)));
        // The sink is cleared before the assertions so that nothing run later is recorded.
        database.setStatementSink({});

        QCOMPARE(order.advances.size(), 1);
        QCOMPARE(prompter.questions.size(), check ? 1 : 0);
        // With the check on, the desk is read; with it off, add runs no statement at all.
        if (check)
            QVERIFY(!statements.isEmpty());
        else
            QCOMPARE(statements, QStringList{});
    }

    // A desk that cannot be read shows the database's message and books
    // nothing: no figure of 0 stands in for the balance.
    void balanceQueryFailure()
    {
        db::Database database;
        test::TestDatabase fixture(database);
        // Renaming IZNOS makes the desk's query fail.
        VERIFY_DB({
            fillCashDesk(fixture);
            fixture.exec(QStringLiteral("ALTER TABLE BLPROMET ALTER COLUMN IZNOS TO IZNOSX"));
        });
        db::Transaction write(database);
        Settings settings = testSettings();
        settings.set(QStringLiteral("AkontacijaProvjera"), 1);
        test::ScriptedPrompter prompter;
        prompter.answers.enqueue(true);
        TravelOrder order = crewOrder();
        OrderAdvances advances(order, write, settings, prompter);

        AdvanceEntry entry = advanceEntry(QStringLiteral("10"));
        QVERIFY(!advances.add(entry));
        QVERIFY(order.advances.isEmpty());
        QCOMPARE(entry.amount, QStringLiteral("10"));
        QVERIFY(prompter.questions.isEmpty());
        QCOMPARE(prompter.messages.size(), 1);
        // The message comes from the database, names the column, and is shown as an error rather
        // than asked as a question.
        QVERIFY2(prompter.messages.at(0).contains(QStringLiteral("IZNOS")), qPrintable(prompter.messages.at(0)));
        QCOMPARE(prompter.kinds.at(0), Prompter::Kind::Error);
        // The transaction is no longer active after the failure.
        QVERIFY(!write.isActive());
    }

    void altCurrencyAdoption_data()
    {
        QTest::addColumn<bool>("bothCurrencies");
        QTest::addColumn<QString>("alternative");
        QTest::addColumn<QString>("currency");
        QTest::addColumn<QString>("expected");

        const QString eur = QStringLiteral("EUR");
        // With AltValuta2 on and no alternative chosen, an advance in a currency other than the
        // base makes that currency the order's alternative.
        QTest::newRow("third currency adopted") << true << QString() << eur << eur;
        // An advance in the base currency adopts nothing.
        QTest::newRow("base currency") << true << QString() << QStringLiteral("HRK") << QString();
        // An alternative already chosen is kept even though the advance is in EUR.
        QTest::newRow("alternative already chosen") << true << QStringLiteral("USD") << eur
                                                    << QStringLiteral("USD");
        // With AltValuta2 off, no alternative is set.
        QTest::newRow("AltValuta2 off") << false << QString() << eur << QString();
    }

    void altCurrencyAdoption()
    {
        QFETCH(bool, bothCurrencies);
        QFETCH(QString, alternative);
        QFETCH(QString, currency);
        QFETCH(QString, expected);

        db::Database closed;
        db::Transaction write(closed);
        Settings settings = testSettings();
        settings.set(QStringLiteral("AltValuta2"), bothCurrencies ? 1 : 0);
        test::ScriptedPrompter prompter;
        TravelOrder order = crewOrder();
        order.altCurrency = alternative;
        OrderAdvances advances(order, write, settings, prompter);

        AdvanceEntry entry = advanceEntry(QStringLiteral("20"), currency);
        // The closed connection is enough here because AkontacijaProvjera stays off as
        // testSettings leaves it.
        QVERIFY(advances.add(entry));
        QCOMPARE(order.altCurrency, expected);
    }

    // A change keeps the row's id and runs no cash check (a change on a
    // closed connection would otherwise fail); a receipt changes without the
    // checks. Removed stored rows go to the deleted-row lists, new ones as -1.
    void changeAndRemove()
    {
        db::Database closed;
        db::Transaction write(closed);
        Settings settings = testSettings();
        settings.set(QStringLiteral("AkontacijaProvjera"), 1);
        test::ScriptedPrompter prompter;
        TravelOrder order = crewOrder();
        // Advance 7 is stored and the second is new (-1); receipts 9 and -1 are the same pair for
        // receipts.
        order.advances = {{7, 1, kDriver.name, QDate(2026, 3, 1), 50, QStringLiteral("HRK")},
                          {-1, 1, kDriver.name, QDate(2026, 3, 2), 60, QStringLiteral("HRK")}};
        order.receipts = {storedReceipt(9, QStringLiteral("A")), storedReceipt(-1, QStringLiteral("B"))};
        OrderAdvances advances(order, write, settings, prompter);
        OrderReceipts receipts(order, write, settings, prompter);

        // The typed 1.234,50 is parsed to 1234.5, and entryOf formats it back to the same text.
        QVERIFY(advances.change(0, {kCoDriver, QDate(2026, 3, 3), QStringLiteral("1.234,50"), QStringLiteral("EUR")}));
        const Advance &a = order.advances.at(0);
        QCOMPARE(a.id, 7);
        QCOMPARE(a.employeeId, 3);
        QCOMPARE(a.employeeName, kCoDriver.name);
        QCOMPARE(a.date, QDate(2026, 3, 3));
        QCOMPARE(a.amount, 1234.5);
        QCOMPARE(a.currency, QStringLiteral("EUR"));
        QCOMPARE(advances.entryOf(0).amount, QStringLiteral("1.234,50"));

        // The empty amount is stored as 0 and the number as empty, with no message shown.
        ReceiptEntry noNumber = receiptEntry(QString(), QString());
        noNumber.number.clear();
        QVERIFY(receipts.change(0, noNumber));
        QCOMPARE(order.receipts.at(0).id, 9);
        QCOMPARE(order.receipts.at(0).amount, 0.0);
        QVERIFY(order.receipts.at(0).number.isEmpty());
        QVERIFY(prompter.messages.isEmpty());

        // Advance 1 is removed before advance 0, so the deleted list records ids in the order of
        // removal: -1, then 7. The receipts are removed from the front: 9, then -1.
        advances.remove(1);
        advances.remove(0);
        receipts.remove(0);
        receipts.remove(0);
        QVERIFY(order.advances.isEmpty());
        QVERIFY(order.receipts.isEmpty());
        QCOMPARE(order.deletedAdvances, (QVector<int>{-1, 7}));
        QCOMPARE(order.deletedReceipts, (QVector<int>{9, -1}));
    }

    void receiptChecks_data()
    {
        QTest::addColumn<QString>("amount");
        QTest::addColumn<QString>("number");
        QTest::addColumn<QString>("currency");
        QTest::addColumn<QString>("message");

        const QString noAmount = QStringLiteral("Niste definirali iznos računa!");
        const QString noNumber = QStringLiteral("Niste unijeli broj računa!");
        const QString noCurrency = QStringLiteral("Niste odredili valutu plaćanja!");
        // Receipt refusals run amount, then number, then currency. With nothing entered, only the
        // amount is named.
        QTest::newRow("nothing entered") << QString() << QString() << QString() << noAmount;
        QTest::newRow("zero amount") << QStringLiteral("0") << QStringLiteral("R-1") << QStringLiteral("EUR")
                                     << noAmount;
        QTest::newRow("no number") << QStringLiteral("12,5") << QString() << QString() << noNumber;
        // A number made only of blanks counts as no number.
        QTest::newRow("blank number") << QStringLiteral("12,5") << QStringLiteral("  ") << QStringLiteral("EUR")
                                      << noNumber;
        QTest::newRow("no currency") << QStringLiteral("12,5") << QStringLiteral("R-1") << QString() << noCurrency;
    }

    void receiptChecks()
    {
        QFETCH(QString, amount);
        QFETCH(QString, number);
        QFETCH(QString, currency);
        QFETCH(QString, message);

        db::Database closed;
        db::Transaction write(closed);
        const Settings settings = testSettings();
        test::ScriptedPrompter prompter;
        TravelOrder order = crewOrder();
        OrderReceipts receipts(order, write, settings, prompter);

        ReceiptEntry entry = receiptEntry(amount, currency);
        entry.number = number;
        entry.place = QStringLiteral("Graz");
        // A refused add keeps everything typed, the place included, and adds no receipt.
        QVERIFY(!receipts.add(entry));
        QCOMPARE(prompter.messages, QStringList{message});
        QVERIFY(order.receipts.isEmpty());
        QCOMPARE(entry.amount, amount);
        QCOMPARE(entry.place, QStringLiteral("Graz"));
    }

    // What a hidden panel holds does not reach the receipt; the fuel kind is
    // taken from its number, and anything else counts as "rezervoar".
    void receiptPanels_data()
    {
        QTest::addColumn<int>("payment");
        QTest::addColumn<bool>("fuel");
        QTest::addColumn<QString>("kind");
        QTest::addColumn<int>("partner");
        QTest::addColumn<int>("storedFuel");
        QTest::addColumn<double>("refrigerationLitres");

        // Paid in cash, the partner chosen earlier drops to -1. Not marked as fuel, the receipt
        // stores NoFuel with odometer and litres at 0.
        QTest::newRow("cash, no fuel") << int(Receipt::Cash) << false << QStringLiteral("2") << -1
                                       << int(Receipt::NoFuel) << 0.0;
        // Paid by the company, partner 5 stays. Fuel kind 2 stores as Refrigeration, and its 120,5
        // litres are what RefrigerationLitres reports.
        QTest::newRow("company, termoking") << int(Receipt::Company) << true << QStringLiteral("2") << 5
                                            << int(Receipt::Refrigeration) << 120.5;
        // Fuel kind 3 stores as Lubricant, which RefrigerationLitres does not count.
        QTest::newRow("lubricant") << int(Receipt::Cash) << true << QStringLiteral("3") << -1
                                   << int(Receipt::Lubricant) << 0.0;
        // Even a kind typed as a word, or left empty, is stored as Tank.
        QTest::newRow("kind not a number") << int(Receipt::Company) << true << QStringLiteral("termoking") << 5
                                           << int(Receipt::Tank) << 0.0;
        QTest::newRow("kind empty") << int(Receipt::Cash) << true << QString() << -1 << int(Receipt::Tank) << 0.0;
    }

    void receiptPanels()
    {
        QFETCH(int, payment);
        QFETCH(bool, fuel);
        QFETCH(QString, kind);
        QFETCH(int, partner);
        QFETCH(int, storedFuel);
        QFETCH(double, refrigerationLitres);

        db::Database closed;
        db::Transaction write(closed);
        const Settings settings = testSettings();
        test::ScriptedPrompter prompter;
        TravelOrder order = crewOrder();
        OrderReceipts receipts(order, write, settings, prompter);

        ReceiptEntry entry = receiptEntry(QStringLiteral("310,40"), QStringLiteral("EUR"), payment);
        entry.partnerId = 5; // chosen before the payment was switched
        entry.fuel = fuel;
        entry.fuelKind = kind;
        entry.odometer = QStringLiteral("100400");
        entry.litres = QStringLiteral("120,5");
        entry.fuelType = QStringLiteral("Eurodizel");
        QVERIFY(receipts.add(entry));

        const Receipt &r = order.receipts.at(0);
        QCOMPARE(r.id, -1);
        // 310,40 is parsed to 310.4. The odometer and litres are kept only when the fuel panel is
        // on.
        QCOMPARE(r.amount, 310.4);
        QCOMPARE(r.partnerId, partner);
        QCOMPARE(r.fuel, storedFuel);
        QCOMPARE(r.odometer, fuel ? 100400.0 : 0.0);
        QCOMPARE(r.litres, fuel ? 120.5 : 0.0);
        QCOMPARE(RefrigerationLitres(order), refrigerationLitres);
    }

    // "Očisti": the fields emptied, the lists from the settings a line each.
    void resetAndChoices()
    {
        db::Database closed;
        db::Transaction write(closed);
        Settings settings = testSettings();
        // Lines are split on both CRLF and LF, and the empty line between them is dropped.
        settings.set(QStringLiteral("OpisRacunaDefault"), QStringLiteral("Gorivo\r\nCestarina\n\nParking"));
        test::ScriptedPrompter prompter;
        TravelOrder order = crewOrder();
        OrderReceipts receipts(order, write, settings, prompter);

        const ReceiptChoices lists = receipts.choices();
        // The in-favour-of list comes out as these five names in this order, with no open database
        // to read.
        QCOMPARE(lists.inFavourOf, (QStringList{"Putarina RH", "Putarina SLO", "Terminal BiH", "Terminal HR",
                                                "Terminal SLO"}));
        QCOMPARE(lists.descriptions, (QStringList{"Gorivo", "Cestarina", "Parking"}));

        ReceiptEntry entry = receiptEntry(QStringLiteral("50"), QStringLiteral("EUR"), Receipt::Company);
        entry.partnerId = 5;
        entry.fuel = true;
        entry.fuelKind = QStringLiteral("2");
        entry.odometer = QStringLiteral("1");
        entry.litres = QStringLiteral("2");
        entry.fuelType = QStringLiteral("Eurodizel");
        entry.place = QStringLiteral("Graz");
        entry.inFavourOf = QStringLiteral("Putarina RH");
        entry.description = QStringLiteral("Gorivo");
        QVERIFY(receipts.add(entry)); // adding resets as "Očisti" does

        // The date stays; the partner goes back to -1, the payment to Cash and fuel to off.
        QCOMPARE(entry.date, QDate(2026, 3, 4));
        QVERIFY(entry.amount.isEmpty());
        QVERIFY(entry.number.isEmpty());
        QVERIFY(entry.place.isEmpty());
        QVERIFY(entry.odometer.isEmpty());
        QVERIFY(entry.litres.isEmpty());
        QVERIFY(entry.fuelType.isEmpty());
        QCOMPARE(entry.partnerId, -1);
        QVERIFY(entry.currency.isEmpty());
        QCOMPARE(entry.payment, int(Receipt::Cash));
        QVERIFY(!entry.fuel);
        QVERIFY(entry.inFavourOf.isEmpty());
        QVERIFY(entry.description.isEmpty());
    }

    void partnerName_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("expected");
        // An empty or blank typed name is replaced by the chosen partner's name, and a typed one
        // is kept. The id is set in every row.
        QTest::newRow("empty") << QString() << QStringLiteral("Benzinska d.o.o.");
        QTest::newRow("blanks") << QStringLiteral("  ") << QStringLiteral("Benzinska d.o.o.");
        QTest::newRow("typed") << QStringLiteral("Putarina RH") << QStringLiteral("Putarina RH");
    }

    void partnerName()
    {
        QFETCH(QString, typed);
        QFETCH(QString, expected);
        ReceiptEntry entry;
        entry.inFavourOf = typed;
        OrderReceipts::choosePartner(entry, 7, QStringLiteral("Benzinska d.o.o."));
        QCOMPARE(entry.partnerId, 7);
        QCOMPARE(entry.inFavourOf, expected);
    }

    // Through the save: receipts that are not fuel write kind, odometer and
    // litres as 0, whatever was typed before the fuel panel was closed.
    void savedFuelValues()
    {
        db::Database database;
        test::TestDatabase fixture(database);
        db::Transaction write(database);
        const Settings settings = testSettings();
        test::ScriptedPrompter prompter;
        TravelOrder order = crewOrder();
        // The fields set here are all the save is given: label, vehicle, country, dates, one
        // section and an HRK rate.
        order.label = QStringLiteral("5/2026");
        order.vehicleId = 1;
        order.country = QStringLiteral("Hrvatska");
        order.departureDate = QDate(2026, 3, 1);
        order.returnDate = QDate(2026, 3, 4);
        SectionRow section;
        section.date = QDate(2026, 3, 1);
        section.odometer = 1000;
        order.sections = {section};
        order.rates = {{QStringLiteral("HRK"), QStringLiteral("1")}};
        OrderReceipts receipts(order, write, settings, prompter);

        // Fuel is off, yet an odometer and litres were typed.
        ReceiptEntry closedPanel = receiptEntry(QStringLiteral("45"), QStringLiteral("HRK"));
        closedPanel.number = QStringLiteral("T-9");
        closedPanel.odometer = QStringLiteral("5");
        closedPanel.litres = QStringLiteral("3");
        QVERIFY(receipts.add(closedPanel));

        ReceiptEntry refuel = receiptEntry(QStringLiteral("300"), QStringLiteral("HRK"));
        refuel.number = QStringLiteral("G-1");
        refuel.fuel = true;
        refuel.fuelKind = QStringLiteral("2");
        refuel.odometer = QStringLiteral("100400");
        refuel.litres = QStringLiteral("220,5");
        // A copy of the refuel with its own number, switched off fuel later through change.
        ReceiptEntry changedLater = refuel;
        changedLater.number = QStringLiteral("G-2");
        QVERIFY(receipts.add(refuel));
        QVERIFY(receipts.add(changedLater));
        ReceiptEntry unfuelled = receipts.entryOf(2);
        // entryOf formats the stored litres back with two decimals.
        QCOMPARE(unfuelled.litres, QStringLiteral("220,50"));
        unfuelled.fuel = false;
        QVERIFY(receipts.change(2, unfuelled));

        // The store saves through the same write transaction that the receipts were built with.
        TravelOrderStore store(write, settings);
        SaveOutcome outcome;
        VERIFY_DB(outcome = store.save(order));
        // On failure, the message shows the outcome's problem if there is one, otherwise the
        // store's last error.
        QVERIFY2(outcome.saved, qPrintable(outcome.problem ? outcome.problem->message : store.lastError()));

        QVector<QVariantList> rows;
        // Ordered by BROJ, the rows come G-1, G-2, T-9. Only G-1 keeps kind 2, 100400 km and 220,5
        // litres.
        VERIFY_DB(rows = fixture.rows(QStringLiteral("SELECT BROJ,BENZIN,BENZINKM,BENZINKOL FROM RACUNI ORDER BY BROJ")));
        QCOMPARE(rows.size(), 3);
        const QVector<QVariantList> expected{{QStringLiteral("G-1"), 2, 100400.0, 220.5},
                                             {QStringLiteral("G-2"), 0, 0.0, 0.0},
                                             {QStringLiteral("T-9"), 0, 0.0, 0.0}};
        for (int i = 0; i < rows.size(); ++i) {
            QCOMPARE(rows[i][0].toString(), expected[i][0].toString());
            QCOMPARE(rows[i][1].toInt(), expected[i][1].toInt());
            QCOMPARE(rows[i][2].toDouble(), expected[i][2].toDouble());
            QCOMPARE(rows[i][3].toDouble(), expected[i][3].toDouble());
        }
    }

    // Base HRK, alternative EUR at 7,50, USD at 6,00. Cash: 100 HRK, 20 EUR,
    // 15 USD; paid by the company: 40 EUR, 10 HRK, listed apart and not among
    // the employee's cash receipts.
    void receiptSummary_data()
    {
        QTest::addColumn<bool>("twoCurrencies");
        QTest::addColumn<bool>("thirdToAlternative");
        QTest::addColumn<QString>("split");

        // With one currency, no split is written.
        QTest::newRow("one currency") << false << false << QString();
        // With two currencies the cash splits into base and alternative. 100 HRK plus 15 USD at
        // 6,00, which is 90 HRK, gives 190,00 HRK, beside 20,00 EUR.
        QTest::newRow("two currencies") << true << false << QStringLiteral("190,00 HRK   20,00 EUR");
        // With DoubleAlternativno, the 90 HRK of USD go to the alternative instead: 90 / 7,50 =
        // 12, so 100,00 HRK and 32,00 EUR.
        QTest::newRow("third into the alternative") << true << true << QStringLiteral("100,00 HRK   32,00 EUR");
    }

    void receiptSummary()
    {
        QFETCH(bool, twoCurrencies);
        QFETCH(bool, thirdToAlternative);
        QFETCH(QString, split);

        db::Database closed;
        db::Transaction write(closed);
        Settings settings = testSettings();
        settings.set(QStringLiteral("DoubleAlternativno"), thirdToAlternative ? 1 : 0);
        test::ScriptedPrompter prompter;
        TravelOrder order = crewOrder();
        order.twoCurrencies = twoCurrencies;
        order.altCurrency = QStringLiteral("EUR");
        OrderReceipts receipts(order, write, settings, prompter);
        for (ReceiptEntry e : {receiptEntry("100", "HRK"), receiptEntry("20", "EUR"),
                               receiptEntry("40", "EUR", Receipt::Company), receiptEntry("15", "USD"),
                               receiptEntry("10", "HRK", Receipt::Company)})
            QVERIFY(receipts.add(e));

        const ReceiptSummary s = receipts.summary();
        // Lines by currency follow the order in which the receipts were added, with cash and
        // company-paid kept apart.
        QCOMPARE(s.cashByCurrency, (QVector<SummaryLine>{{"HRK", "100,00"}, {"EUR", "20,00"}, {"USD", "15,00"}}));
        QCOMPARE(s.otherByCurrency, (QVector<SummaryLine>{{"EUR", "40,00"}, {"HRK", "10,00"}}));
        // Cash in base is 100 + 20 × 7,50 + 15 × 6,00 = 340. Company-paid is 40 × 7,50 + 10 = 310.
        QCOMPARE(s.cashInBase, QStringLiteral("340,00"));
        QCOMPARE(s.otherInBase, QStringLiteral("310,00"));
        QCOMPARE(s.cashSplit, split);
        // Five receipts in all, three of them in cash.
        QCOMPARE(s.count, 5);
        QCOMPARE(s.cashCount, 3);
        QVERIFY(!s.missingRate);
        QVERIFY(prompter.messages.isEmpty());
    }

    // The driver has 200 EUR and 500 HRK, the co-driver 10 USD.
    void advanceSummary_data()
    {
        QTest::addColumn<bool>("twoCurrencies");
        QTest::addColumn<bool>("thirdToAlternative");
        QTest::addColumn<QString>("driver");
        QTest::addColumn<QString>("coDriver");
        QTest::addColumn<QStringList>("parts");

        // One currency: the driver's 200 EUR × 7,50 + 500 HRK = 2.000,00, and the co-driver's 10
        // USD × 6,00 = 60,00.
        QTest::newRow("one currency") << false << false << QStringLiteral("2.000,00") << QStringLiteral("60,00")
                                      << QStringList{};
        // Two currencies: USD goes to the base, so the co-driver has 60,00 HRK and 0,00 EUR, and
        // the parts are 560,00 HRK and 200,00 EUR.
        QTest::newRow("two currencies") << true << false << QStringLiteral("500,00 HRK, 200,00 EUR")
                                        << QStringLiteral("60,00 HRK, 0,00 EUR")
                                        << QStringList{"560,00 HRK", "200,00 EUR"};
        // DoubleAlternativno sends USD to the alternative: 60 / 7,50 = 8 EUR, so the parts are
        // 500,00 HRK and 208,00 EUR.
        QTest::newRow("third into the alternative") << true << true << QStringLiteral("500,00 HRK, 200,00 EUR")
                                                    << QStringLiteral("0,00 HRK, 8,00 EUR")
                                                    << QStringList{"500,00 HRK", "208,00 EUR"};
    }

    void advanceSummary()
    {
        QFETCH(bool, twoCurrencies);
        QFETCH(bool, thirdToAlternative);
        QFETCH(QString, driver);
        QFETCH(QString, coDriver);
        QFETCH(QStringList, parts);

        db::Database closed;
        db::Transaction write(closed);
        Settings settings = testSettings();
        settings.set(QStringLiteral("DoubleAlternativno"), thirdToAlternative ? 1 : 0);
        test::ScriptedPrompter prompter;
        TravelOrder order = crewOrder();
        order.twoCurrencies = twoCurrencies;
        order.altCurrency = QStringLiteral("EUR");
        order.advances = {{-1, 1, kDriver.name, QDate(2026, 3, 1), 200, QStringLiteral("EUR")},
                          {-1, 3, kCoDriver.name, QDate(2026, 3, 1), 10, QStringLiteral("USD")},
                          {-1, 1, kDriver.name, QDate(2026, 3, 2), 500, QStringLiteral("HRK")}};
        OrderAdvances advances(order, write, settings, prompter);

        const AdvanceSummary s = advances.summary();
        QCOMPARE(s.byEmployee, (QVector<SummaryLine>{{kDriver.name, driver}, {kCoDriver.name, coDriver}}));
        // Currency lines follow first appearance among the advances: EUR, USD, HRK.
        QCOMPARE(s.byCurrency, (QVector<SummaryLine>{{"EUR", "200,00"}, {"USD", "10,00"}, {"HRK", "500,00"}}));
        QCOMPARE(s.totalCaption, QStringLiteral("Ukupno (HRK)"));
        // The total in the base is 2.060,00 in every row; only its split into parts changes.
        QCOMPARE(s.total, QStringLiteral("2.060,00"));
        QCOMPARE(s.totalParts, parts);
        QVERIFY(prompter.messages.isEmpty());
    }

    // A currency without any rate warns once after each tab's totals, however
    // often its rate was asked for.
    void missingRateWarning_data()
    {
        QTest::addColumn<QString>("currency");
        QTest::addColumn<bool>("missing");
        // EUR has a rate fixed in the order. GBP has none in the order and none in the test
        // database.
        QTest::newRow("rate fixed in the order") << QStringLiteral("EUR") << false;
        QTest::newRow("no rate anywhere") << QStringLiteral("GBP") << true;
    }

    void missingRateWarning()
    {
        QFETCH(QString, currency);
        QFETCH(bool, missing);

        db::Database database;
        test::TestDatabase fixture(database);
        db::Transaction write(database);
        Settings settings = testSettings();
        test::ScriptedPrompter prompter;
        TravelOrder order = crewOrder();
        order.twoCurrencies = true;
        // With two currencies, USD as the alternative and DoubleAlternativno on, amounts in the
        // tested currency are converted. Two advances and two receipts carry it.
        order.altCurrency = QStringLiteral("USD");
        settings.set(QStringLiteral("DoubleAlternativno"), 1);
        order.advances = {{-1, 1, kDriver.name, QDate(2026, 3, 1), 20, currency},
                          {-1, 3, kCoDriver.name, QDate(2026, 3, 1), 30, currency}};
        order.receipts = {storedReceipt(-1, QStringLiteral("A")), storedReceipt(-1, QStringLiteral("B"))};
        order.receipts[0].currency = currency;
        order.receipts[1].currency = currency;
        order.receipts[1].payment = Receipt::Company;
        OrderAdvances advances(order, write, settings, prompter);
        OrderReceipts receipts(order, write, settings, prompter);

        AdvanceSummary a;
        VERIFY_DB(a = advances.summary());
        QCOMPARE(a.missingRate, missing);
        const QStringList once = missing ? QStringList{QStringLiteral(
                                               "Neki od kurseva nisu definirani - moguća greška kod proračuna!")}
                                         : QStringList{};
        // Several amounts lack the rate, yet the message comes only once.
        QCOMPARE(prompter.messages, once);

        // Cleared so that the receipts tab must raise its own warning.
        prompter.clear();
        ReceiptSummary r;
        VERIFY_DB(r = receipts.summary());
        QCOMPARE(r.missingRate, missing);
        QCOMPARE(prompter.messages, once);
    }
};

QTEST_GUILESS_MAIN(TestAdvancesReceipts)
#include "tst_advancesreceipts.moc"
