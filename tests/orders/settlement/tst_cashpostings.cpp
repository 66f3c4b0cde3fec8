// The cash entries of an order: the automatic entries in every currency
// model, the rebuild that replaces only them, manual entries, the list order
// and how they are written when the order is saved.

#include "cash/CashLedger.h"
#include "core/Settings.h"
#include "orders/settlement/CashPostings.h"
#include "orders/settlement/OrderRates.h"
#include "orders/store/TravelOrderStore.h"
#include "support/ScriptedPrompter.h"
#include "support/TestDatabase.h"

#include <QtTest>

using namespace kalvor;

namespace {

// Fixed clock passed to every rebuild and entry change, so the change stamp on each entry can be
// compared exactly. Its date equals the order's accounting date, which is why every return,
// allowance and receipt entry shows 10.03.
const QDateTime kNow(QDate(2026, 3, 10), QTime(9, 0));
// Employee lists given to each load. Employee 2, the order's co-driver, appears only in the second
// list.
const OrderEmployeeLists kLists{{{1, QStringLiteral("Horvat Ivan")}},
                                {{1, QStringLiteral("Horvat Ivan")}, {2, QStringLiteral("Kovač Marko")}}};

// Settings shared by the tests. The default currency HRK is the currency that converted entries
// are booked in; convertedEntriesInTheAccountingCurrency switches it to EUR to show this. Each
// test adds the per-currency switch or the label settings to its own copy.
Settings testSettings()
{
    Settings s;
    s.set(QStringLiteral("DefValuta"), QStringLiteral("HRK"));
    s.set(QStringLiteral("AutomatskaOznaka"), 0);
    return s;
}

// A section on a March day with its odometer reading; the sample order uses two of them, at 1000
// and 2000 km.
SectionRow section(int day, double km)
{
    SectionRow s;
    s.date = QDate(2026, 3, day);
    s.odometer = km;
    s.relation = QStringLiteral("Zagreb");
    return s;
}

// Driver with advances in EUR on two dates and one in USD, cash receipts in
// HRK and EUR, a company receipt, two allowances of 70 EUR; a co-driver
// without allowances under the kilometre method.
TravelOrder order()
{
    TravelOrder o;
    o.label = QStringLiteral("5/2026");
    o.accountingDate = QDate(2026, 3, 10);
    o.departureDate = QDate(2026, 3, 1);
    o.departureTime = QStringLiteral("08:00");
    o.returnDate = QDate(2026, 3, 2);
    o.returnTime = QStringLiteral("21:00");
    // The base currency equals the default currency here; convertedEntriesInTheAccountingCurrency
    // sets the two apart.
    o.baseCurrency = QStringLiteral("HRK");
    o.country = QStringLiteral("Njemačka");
    o.vehicleId = 1;
    // The amount is text with a comma decimal. This order has two allowances, so the total is 140
    // EUR, or 140 × 7,40 = 1036 HRK when converted.
    o.allowanceAmount = QStringLiteral("70,00");
    o.allowanceCurrency = QStringLiteral("EUR");
    o.drivers[0] = {1, QStringLiteral("Horvat Ivan"), true};
    o.coDrivers[0] = {2, QStringLiteral("Kovač Marko"), true};
    o.sections = {section(1, 1000), section(2, 2000)};
    // Two EUR advances on different dates and one USD advance on the first date. Converted, the
    // first date gives 100 × 7,40 + 20 × 6 = 860 HRK and the second gives 50 × 7,40 = 370 HRK.
    o.advances = {{-1, 1, QStringLiteral("Horvat Ivan"), QDate(2026, 3, 1), 100, QStringLiteral("EUR")},
                  {-1, 1, QStringLiteral("Horvat Ivan"), QDate(2026, 3, 2), 50, QStringLiteral("EUR")},
                  {-1, 1, QStringLiteral("Horvat Ivan"), QDate(2026, 3, 1), 20, QStringLiteral("USD")}};
    // Receipt 0 is 300 HRK in cash, receipt 1 is 10 EUR in cash and receipt 2 is 500 HRK paid by
    // the company. Only the cash receipts reach the desk: 300 + 10 × 7,40 = 374 HRK converted.
    const char *currencies[] = {"HRK", "EUR", "HRK"};
    const double amounts[] = {300, 10, 500};
    for (int i = 0; i < 3; ++i) {
        Receipt r;
        r.number = QString::number(i);
        r.amount = amounts[i];
        r.currency = QString::fromLatin1(currencies[i]);
        r.payment = i == 2 ? Receipt::Company : Receipt::Cash;
        o.receipts.append(r);
    }
    // Rates are text with comma decimals, one for each currency used on the order;
    // missingRatePostsNothing leaves one out.
    o.rates = {{QStringLiteral("HRK"), QStringLiteral("1")}, {QStringLiteral("EUR"), QStringLiteral("7,40")},
               {QStringLiteral("USD"), QStringLiteral("6")}};
    // allowanceOthers is not set here, so only the driver is paid allowances until the last test
    // sets it.
    o.settlement.method = ByKilometres;
    o.settlement.allowanceFirst = true;
    return o;
}

// The entries as "kind date amount currency employee".
QStringList shown(const QVector<Blagajna> &entries)
{
    // The two-argument arg call fills %3 and %4 at once. The amount is always printed with a dot
    // and two decimals, so 1234.5 reads 1234.50.
    QStringList lines;
    for (const Blagajna &b : entries)
        lines << QStringLiteral("%1 %2 %3 %4 %5")
                     .arg(b.kind)
                     .arg(b.date.date().toString(QStringLiteral("dd.MM.")))
                     .arg(QString::number(b.amount, 'f', 2), b.currency)
                     .arg(b.employeeId);
    return lines;
}

// Money put into the desk by the cash register itself.
void deposit(test::TestDatabase &fixture, const QDate &date, double amount, const QString &currency)
{
    // TIP 4 is the kind that Blagajna::Deposit shows in the lists. IDNALOG and IDRADNIK of -1 tie
    // the row to no order and no employee. Each test calls this before it opens its write
    // transaction.
    fixture.exec(QStringLiteral("INSERT INTO BLPROMET (DATUM,TIP,IZNOS,VALUTA,IDNALOG,IDRADNIK) "
                                "VALUES (:D,4,:I,:V,-1,-1)"),
                 {{QStringLiteral("D"), date}, {QStringLiteral("I"), amount}, {QStringLiteral("V"), currency}});
}

// The desk's balance at the end of a day, in cents.
qint64 cents(db::Transaction &write, const QString &currency, const QDate &date)
{
    // Rounding to whole cents lets the tests compare integers instead of doubles; for example, a
    // balance of 3950.00 gives 395000.
    return std::llround(BalanceAtEndOfDay(write, currency, date) * 100.0);
}

// The sample order's accounting date, the day on which balances are checked after the returns,
// allowances and receipts.
const QDate kAccounting(2026, 3, 10);

} // namespace

// Each test builds a fresh database and fixture, opens one write transaction and drives
// RebuildAutomaticEntries, the order store and the list helpers. It checks the entries in memory
// through shown and the stored rows through SQL. In the expected lists, kind 0 is the advance
// return, 1 the advance payment, 2 the allowance, 3 the receipts, 4 a deposit and 5 a transfer.
class TestCashPostings : public QObject
{
    Q_OBJECT

private slots:
    // Three desk models over the same sample order. The expected lists follow shown's format and
    // the list order of date, then kind, then currency.
    void automaticEntries_data()
    {
        // byCurrency becomes the BlagajnePoValuti setting. twoCurrencies turns on the order's
        // two-currency settlement with EUR as the alternative currency; there the USD advance
        // becomes 20 × 6 = 120 HRK while the EUR entries stay in EUR.
        QTest::addColumn<bool>("byCurrency");
        QTest::addColumn<bool>("twoCurrencies");
        // In the converted row the returns repeat the payments per date (860 and 370 HRK), the
        // allowance is 1036 HRK and the receipts come to 374 HRK. The 500 HRK company receipt
        // appears in no row.
        QTest::addColumn<QStringList>("expected");
        // Per currency, nothing is converted: on 1 March the EUR payment sorts before the USD one,
        // and on 10 March the receipts list EUR before HRK.
        QTest::newRow("separate desks per currency")
            << true << false
            << QStringList{"1 01.03. 100.00 EUR 1", "1 01.03. 20.00 USD 1", "1 02.03. 50.00 EUR 1",
                           "0 10.03. 100.00 EUR 1", "0 10.03. 50.00 EUR 1", "0 10.03. 20.00 USD 1",
                           "2 10.03. 140.00 EUR 1", "3 10.03. 10.00 EUR 1",  "3 10.03. 300.00 HRK 1"};
        // Converted into the accounting currency: one advance per date, one
        // receipt total, one allowance total.
        QTest::newRow("converted")
            << false << false
            << QStringList{"1 01.03. 860.00 HRK 1", "1 02.03. 370.00 HRK 1", "0 10.03. 860.00 HRK 1",
                           "0 10.03. 370.00 HRK 1", "2 10.03. 1036.00 HRK 1", "3 10.03. 374.00 HRK 1"};
        // EUR is the alternative currency: it stays, USD goes into the base.
        QTest::newRow("two currencies")
            << true << true
            << QStringList{"1 01.03. 100.00 EUR 1", "1 01.03. 120.00 HRK 1", "1 02.03. 50.00 EUR 1",
                           "0 10.03. 100.00 EUR 1", "0 10.03. 50.00 EUR 1",  "0 10.03. 120.00 HRK 1",
                           "2 10.03. 140.00 EUR 1", "3 10.03. 10.00 EUR 1",  "3 10.03. 300.00 HRK 1"};
    }
    // Rebuilds the sample order under the row's settings and compares the whole list. It then
    // checks the texts, labels and stamps on the first entry and on every return. IS-__ and UP-__
    // are the labels that automatic entries get when no label setting is given.
    void automaticEntries()
    {
        QFETCH(bool, byCurrency);
        QFETCH(bool, twoCurrencies);
        QFETCH(QStringList, expected);
        db::Database database;
        test::TestDatabase fixture(database);
        db::Transaction write(database);
        Settings settings = testSettings();
        settings.set(QStringLiteral("BlagajnePoValuti"), byCurrency ? 1 : 0);
        TravelOrder o = order();
        o.twoCurrencies = twoCurrencies;
        o.altCurrency = twoCurrencies ? QStringLiteral("EUR") : QString();
        // The rebuild fills o.cash already in list order, as the expected lists show without any
        // sort call.
        VERIFY_DB(RebuildAutomaticEntries(o, write, settings, kNow));
        QCOMPARE(shown(o.cash), expected);

        // All three rows start with the 1 March advance payment, so first() is always of kind 1.
        const Blagajna &paid = o.cash.first();
        QCOMPARE(paid.description, QStringLiteral("Nalog za isplatu akontacije"));
        QCOMPARE(paid.voucherLabel, QStringLiteral("IS-__"));
        QCOMPARE(paid.orderLabel, QStringLiteral("5/2026"));
        QCOMPARE(paid.employeeName, QStringLiteral("Horvat Ivan"));
        // The change stamp is the kNow passed to the rebuild.
        QCOMPARE(paid.changed, kNow);
        QVERIFY(paid.automatic);
        for (const Blagajna &b : o.cash) {
            if (b.kind == Blagajna::AdvanceReturn) {
                QCOMPARE(b.description, QStringLiteral("Povrat/uplata akontacije"));
                QCOMPARE(b.voucherLabel, QStringLiteral("UP-__"));
            }
        }
    }

    // An amount of 0,00 gets no entry, so no blank voucher is printed for
    // signing: a driver whose only receipt the company paid is paid nothing
    // for receipts, and an allowance of nothing is not paid out.
    void noEntryOfZero_data()
    {
        // With cashReceipt 0, only the company receipt is left. With 0.004, a cash receipt is
        // added that rounds to 0.00. Advances are cleared and the allowance is 0, so any automatic
        // entry would be zero and the list must be empty in all four rows.
        QTest::addColumn<bool>("byCurrency");
        QTest::addColumn<double>("cashReceipt");
        QTest::newRow("converted, only a company receipt") << false << 0.0;
        QTest::newRow("per currency, only a company receipt") << true << 0.0;
        QTest::newRow("converted, a cash receipt below half a cent") << false << 0.004;
        QTest::newRow("per currency, a cash receipt below half a cent") << true << 0.004;
    }
    void noEntryOfZero()
    {
        QFETCH(bool, byCurrency);
        QFETCH(double, cashReceipt);
        db::Database database;
        test::TestDatabase fixture(database);
        db::Transaction write(database);
        Settings settings = testSettings();
        settings.set(QStringLiteral("BlagajnePoValuti"), byCurrency ? 1 : 0);
        TravelOrder o = order();
        o.advances.clear();
        o.allowanceAmount = QStringLiteral("0");
        // Keeps receipt 2, the 500 HRK company receipt, as the only receipt.
        o.receipts = {o.receipts.at(2)}; // paid by the company
        if (cashReceipt != 0) {
            // The copy keeps the HRK currency and the number of the company receipt; only the
            // payment and the amount change.
            o.receipts.append(o.receipts.first());
            o.receipts.last().payment = Receipt::Cash;
            o.receipts.last().amount = cashReceipt;
        }
        VERIFY_DB(RebuildAutomaticEntries(o, write, settings, kNow));
        QCOMPARE(shown(o.cash), QStringList());

        // Amounts are booked at cents, as the cash register keeps them.
        o.receipts.last().payment = Receipt::Cash;
        o.receipts.last().amount = 2.675;
        VERIFY_DB(RebuildAutomaticEntries(o, write, settings, kNow));
        // 2.675 is booked as 2.68, and the amount held on the entry is the rounded one, not just
        // its printed text.
        QCOMPARE(shown(o.cash), QStringList{"3 10.03. 2.68 HRK 1"});
        QCOMPARE(o.cash.first().amount, 2.68);
    }

    // A reopened order lists its entries, and so prints its vouchers, in
    // the list order (date, kind, currency), whatever order they were
    // stored in: an entry added later for an earlier day, and an allowance
    // rebuilt after the returns, keep their places.
    void reopenedOrderKeepsListOrder()
    {
        db::Database database;
        test::TestDatabase fixture(database);
        db::Transaction write(database);
        Settings settings = testSettings();
        // Converted desk, so the allowance is a single HRK entry.
        settings.set(QStringLiteral("BlagajnePoValuti"), 0);
        TravelOrderStore store(write, settings);
        TravelOrder o = order();
        VERIFY_DB(RebuildAutomaticEntries(o, write, settings, kNow));
        // The first save stores the six automatic entries in list order: payments, returns,
        // allowance, receipts.
        VERIFY_DB(QVERIFY(store.save(o).saved));

        TravelOrder loaded;
        VERIFY_DB(store.load(o.id, loaded, kLists));
        // Raising the allowance to 80 EUR changes only the allowance entry, to 2 × 80 × 7,40 =
        // 1184 HRK. The rebuild replaces that entry and keeps the other five.
        loaded.allowanceAmount = QStringLiteral("80,00");
        VERIFY_DB(RebuildAutomaticEntries(loaded, write, settings, kNow));
        // A manual deposit dated before every automatic entry, with no employee, hence -1 in the
        // last column.
        loaded.cash.append(ManualCashEntry(QStringLiteral("Polog"), {}, QStringLiteral("P-1"), 500,
                                           QStringLiteral("EUR"), QDateTime(QDate(2026, 2, 28), QTime(0, 0)),
                                           Blagajna::Deposit, kNow));
        // Sorting puts the deposit first by its date, ahead of entries stored earlier.
        SortCashEntries(loaded.cash);
        const QStringList listed{"4 28.02. 500.00 EUR -1",  "1 01.03. 860.00 HRK 1", "1 02.03. 370.00 HRK 1",
                                 "0 10.03. 860.00 HRK 1",   "0 10.03. 370.00 HRK 1", "2 10.03. 1184.00 HRK 1",
                                 "3 10.03. 374.00 HRK 1"};
        QCOMPARE(shown(loaded.cash), listed);
        VERIFY_DB(QVERIFY(store.save(loaded).saved));
        // By id, the deposit and the new allowance come after the receipts.
        QVector<int> byId;
        // Row ids follow the order of writing. The five entries left unchanged keep their ids from
        // the first save, while the new allowance and the deposit are inserted after them.
        for (const QVariantList &row : fixture.rows(QStringLiteral("SELECT TIP FROM BLPROMET ORDER BY IDBP")))
            byId << row[0].toInt();
        QCOMPARE(byId.mid(0, 5), (QVector<int>{1, 1, 0, 0, 3}));

        TravelOrder reopened;
        // Loading must restore the list order even though the stored ids no longer follow it.
        VERIFY_DB(store.load(o.id, reopened, kLists));
        QCOMPARE(shown(reopened.cash), listed);
    }

    // Checks that a rebuild touches only automatic entries and keeps the ids of those it gives
    // again unchanged. It also checks that a save updates the stored rows in place.
    void rebuildReplacesOnlyAutomaticEntries()
    {
        db::Database database;
        test::TestDatabase fixture(database);
        db::Transaction write(database);
        Settings settings = testSettings();
        // After the save, the automatic rows carry only these two labels instead of IS-__ and
        // UP-__.
        settings.set(QStringLiteral("IspOznaka"), QStringLiteral("ISP-7/"));
        settings.set(QStringLiteral("UplOznaka"), QStringLiteral("U"));
        TravelOrderStore store(write, settings);

        TravelOrder o = order();
        // Two manual EUR entries, a deposit on 3 March and a transfer on 4 March.
        o.cash.append(ManualCashEntry(QStringLiteral("Polog"), {}, QStringLiteral("P-1"), 500, QStringLiteral("EUR"),
                                      QDateTime(QDate(2026, 3, 3), QTime(0, 0)), Blagajna::Deposit, kNow));
        o.cash.append(ManualCashEntry(QStringLiteral("U banku"), {}, QStringLiteral("B-1"), 200,
                                      QStringLiteral("EUR"), QDateTime(QDate(2026, 3, 4), QTime(0, 0)),
                                      Blagajna::Transfer, kNow));
        VERIFY_DB(RebuildAutomaticEntries(o, write, settings, kNow));
        const QStringList first = shown(o.cash);
        // A second rebuild on the same input gives the same list.
        VERIFY_DB(RebuildAutomaticEntries(o, write, settings, kNow));
        QCOMPARE(shown(o.cash), first);
        // Eight entries: the two manual ones and six automatic ones.
        QCOMPARE(o.cash.size(), 8);
        QVERIFY(o.deletedCash.isEmpty()); // every entry was given again unchanged

        VERIFY_DB(QVERIFY(store.save(o).saved));
        QCOMPARE(fixture.rows(QStringLiteral("SELECT DISTINCT OZNAKA FROM BLPROMET WHERE AUT=1 ORDER BY 1")),
                 (QVector<QVariantList>{{QStringLiteral("ISP-7/")}, {QStringLiteral("U")}}));
        // Ids of the automatic rows after the first save. Each must still exist after the second
        // save, except the one changed by hand.
        const auto storedFirst = fixture.rows(QStringLiteral("SELECT IDBP FROM BLPROMET WHERE AUT=1"));

        TravelOrder loaded;
        VERIFY_DB(store.load(o.id, loaded, kLists));
        QCOMPARE(loaded.cash.size(), 8);
        // An automatic entry changed by hand stays automatic and goes with
        // the next rebuild; manual entries survive it, and so do the
        // automatic entries the rebuild gives again unchanged.
        int changedId = -1;
        for (Blagajna &b : loaded.cash) {
            if (b.automatic) {
                Blagajna changed = b;
                changed.amount = 1;
                // Setting the amount to 1 makes the entry differ from what the rebuild would give.
                ChangeCashEntry(b, changed, kNow);
                QVERIFY(b.automatic);
                changedId = b.id;
                break;
            }
        }
        VERIFY_DB(RebuildAutomaticEntries(loaded, write, settings, kNow));
        // Only the hand-changed entry is queued for deletion; the rebuild gives a new entry in its
        // place.
        QCOMPARE(loaded.deletedCash, QVector<int>{changedId});
        // Renaming the order shows that the save rewrites the order label on every stored entry.
        loaded.label = QStringLiteral("5A/2026");
        VERIFY_DB(QVERIFY(store.save(loaded).saved));
        // Still 8 rows, because the deleted row and its replacement cancel out.
        QCOMPARE(fixture.scalar(QStringLiteral("SELECT COUNT(*) FROM BLPROMET")).toInt(), 8);
        for (const QVariantList &row : storedFirst)
            QCOMPARE(fixture.scalar(QStringLiteral("SELECT COUNT(*) FROM BLPROMET WHERE IDBP=:ID"), {{"ID", row[0]}})
                         .toInt(),
                     row[0].toInt() == changedId ? 0 : 1);
        // The manual entries were updated in place and every entry follows
        // the new label.
        QCOMPARE(fixture.rows(QStringLiteral("SELECT TIP, TIP2, IDNALOG, OZNAKA FROM BLPROMET WHERE AUT=0 "
                                             "ORDER BY TIP")),
                 (QVector<QVariantList>{{4, 4, loaded.id, QStringLiteral("P-1")}, {5, 5, loaded.id, QStringLiteral("B-1")}}));
        // Every stored row, manual ones included, holds the new order label.
        QCOMPARE(fixture.rows(QStringLiteral("SELECT DISTINCT NOZNAKA FROM BLPROMET")),
                 QVector<QVariantList>{{QStringLiteral("5A/2026")}});
        // The two return entries are stored with TIP2 1, whereas each manual row stores TIP2 equal
        // to its TIP.
        QCOMPARE(fixture.scalar(QStringLiteral("SELECT COUNT(*) FROM BLPROMET WHERE TIP=0 AND TIP2=1")).toInt(), 2);
    }

    // An allowance in a currency without any rate: the rebuild warns and
    // posts nothing for it (a rate of -1 once turned the payout into money
    // coming in); the save asks for the rate; with the rate the payout
    // leaves the desk.
    void missingRatePostsNothing()
    {
        db::Database database;
        test::TestDatabase fixture(database);
        // 5000 HRK is put in the desk on 1 March, so the balance shows whether the allowance left
        // it.
        VERIFY_DB(deposit(fixture, QDate(2026, 3, 1), 5000, QStringLiteral("HRK")));
        db::Transaction write(database);
        const Settings settings = testSettings();
        TravelOrderStore store(write, settings);
        test::ScriptedPrompter prompter;
        TravelOrder o = order();
        o.advances.clear();
        o.receipts.clear();
        // Only HRK has a rate, while the allowance is in EUR.
        o.rates = {{QStringLiteral("HRK"), QStringLiteral("1")}};

        CashRebuild rebuild;
        // The warning goes to the scripted prompter, which keeps each message for comparison.
        VERIFY_DB(rebuild = RebuildAutomaticEntries(o, write, settings, kNow, false, prompter));
        // done stays true: a missing rate only warns and does not stop the rebuild.
        QVERIFY(rebuild.done);
        QVERIFY(rebuild.missingRate);
        QCOMPARE(prompter.messages,
                 QStringList{QStringLiteral("Neki od kurseva nisu definirani - moguća greška kod proračuna!")});
        QVERIFY(o.cash.isEmpty());
        SaveOutcome outcome;
        // The save refuses and names each undefined currency in its problem message.
        VERIFY_DB(outcome = store.save(o));
        QVERIFY(!outcome.saved);
        QCOMPARE(outcome.problem->message,
                 QStringLiteral("Nisu definirani tečajevi za sve korištene valute! Nedefinirane valute: EUR|"));

        // The rate entered and saved without a new rebuild: nothing was
        // posted, the desk stays where it was (not 140 higher).
        o.rates.append({QStringLiteral("EUR"), QStringLiteral("7,5")});
        // The save now succeeds. With no entries, the HRK balance on 10 March is still 5000.00,
        // that is 500000 cents.
        VERIFY_DB(QVERIFY(store.save(o).saved));
        VERIFY_DB(QCOMPARE(cents(write, QStringLiteral("HRK"), kAccounting), 500000));

        prompter.clear();
        VERIFY_DB(rebuild = RebuildAutomaticEntries(o, write, settings, kNow, false, prompter));
        QVERIFY(!rebuild.missingRate);
        QVERIFY(prompter.messages.isEmpty());
        // 140 EUR × 7,5 = 1050 HRK, in one converted allowance entry.
        QCOMPARE(shown(o.cash), QStringList{"2 10.03. 1050.00 HRK 1"});
        VERIFY_DB(QVERIFY(store.save(o).saved));
        // 5000 − 1050 = 3950.00 HRK, that is 395000 cents.
        VERIFY_DB(QCOMPARE(cents(write, QStringLiteral("HRK"), kAccounting), 395000));
        // No stored amount is negative, not even the payout that lowered the balance.
        QCOMPARE(fixture.scalar(QStringLiteral("SELECT COUNT(*) FROM BLPROMET WHERE IZNOS<0")).toInt(), 0);
    }

    // An advance without a date is paid out on the day of the rebuild, and
    // its row and its entries carry that day; an entry without a date is
    // written with the day of the save. No entry is ever without a date.
    void advanceWithoutDate()
    {
        db::Database database;
        test::TestDatabase fixture(database);
        // 1000 EUR is put in the per-currency EUR desk on 1 March.
        VERIFY_DB(deposit(fixture, QDate(2026, 3, 1), 1000, QStringLiteral("EUR")));
        db::Transaction write(database);
        Settings settings = testSettings();
        settings.set(QStringLiteral("BlagajnePoValuti"), 1);
        TravelOrderStore store(write, settings);
        TravelOrder o = order();
        o.receipts.clear();
        o.allowanceAmount = QStringLiteral("0");
        // An advance with a null date. With no receipts and no allowance, only its payment and its
        // return are posted.
        o.advances = {{-1, 1, QStringLiteral("Horvat Ivan"), QDate(), 100, QStringLiteral("EUR")}};

        VERIFY_DB(RebuildAutomaticEntries(o, write, settings, kNow));
        // Both entries fall on 10 March, so they sort by kind: the return (0) comes before the
        // payment (1).
        QCOMPARE(shown(o.cash), (QStringList{"0 10.03. 100.00 EUR 1", "1 10.03. 100.00 EUR 1"}));
        // The rebuild writes the date back into the order's advance, and the save then stores it
        // in AKONTACIJA.
        QCOMPARE(o.advances.first().date, kAccounting);
        // A manual transfer with a null date and time.
        o.cash.append(ManualCashEntry(QStringLiteral("U banku"), {}, QStringLiteral("B-1"), 50, QStringLiteral("EUR"),
                                      QDateTime(), Blagajna::Transfer, kNow));
        const QDate saveDay(2026, 3, 12);
        // The save is given its own day, which the undated transfer takes.
        VERIFY_DB(QVERIFY(store.save(o, saveDay).saved));

        QCOMPARE(fixture.rows(QStringLiteral("SELECT DATUM FROM AKONTACIJA")), QVector<QVariantList>{{kAccounting}});
        // The return and the payment are stored on 10 March and the transfer (5) on 12 March.
        QCOMPARE(fixture.rows(QStringLiteral("SELECT TIP, DATUM FROM BLPROMET WHERE IDNALOG=:ID ORDER BY TIP"),
                              {{"ID", o.id}}),
                 (QVector<QVariantList>{{0, kAccounting}, {1, kAccounting}, {5, saveDay}}));
        QCOMPARE(fixture.scalar(QStringLiteral("SELECT COUNT(*) FROM BLPROMET WHERE DATUM IS NULL")).toInt(), 0);
        // The payment out and the return in cancel on 10 March, leaving 1000.00 EUR.
        VERIFY_DB(QCOMPARE(cents(write, QStringLiteral("EUR"), kAccounting), 100000));
        // The 50 EUR transfer leaves on 12 March: 950.00 EUR.
        VERIFY_DB(QCOMPARE(cents(write, QStringLiteral("EUR"), saveDay), 95000));
        QCOMPARE(o.cash.last().date.date(), saveDay); // the order holds what was written
    }

    // Converted entries are booked in the accounting currency, also on an
    // order made before the company changed its accounting currency.
    void convertedEntriesInTheAccountingCurrency()
    {
        db::Database database;
        test::TestDatabase fixture(database);
        VERIFY_DB(deposit(fixture, QDate(2026, 3, 1), 500, QStringLiteral("EUR")));
        db::Transaction write(database);
        Settings settings = testSettings();
        // The default currency is EUR while the order keeps HRK as its base; converted entries
        // follow the setting.
        settings.set(QStringLiteral("DefValuta"), QStringLiteral("EUR"));
        TravelOrderStore store(write, settings);
        TravelOrder o = order();
        o.baseCurrency = QStringLiteral("HRK");
        o.receipts.clear();
        o.allowanceAmount = QStringLiteral("0");
        // 100 EUR + 750 HRK × 0,1 = 175 EUR, all on 1 March.
        o.advances = {{-1, 1, QStringLiteral("Horvat Ivan"), QDate(2026, 3, 1), 100, QStringLiteral("EUR")},
                      {-1, 1, QStringLiteral("Horvat Ivan"), QDate(2026, 3, 1), 750, QStringLiteral("HRK")}};
        // Rates are given against EUR, the accounting currency, which has rate 1.
        o.rates = {{QStringLiteral("EUR"), QStringLiteral("1")}, {QStringLiteral("HRK"), QStringLiteral("0,1")}};

        VERIFY_DB(RebuildAutomaticEntries(o, write, settings, kNow));
        QCOMPARE(shown(o.cash), (QStringList{"1 01.03. 175.00 EUR 1", "0 10.03. 175.00 EUR 1"}));
        VERIFY_DB(QVERIFY(store.save(o).saved));
        // 500 − 175 = 325.00 EUR after the payment on 1 March.
        VERIFY_DB(QCOMPARE(cents(write, QStringLiteral("EUR"), QDate(2026, 3, 1)), 32500));
        // The return on 10 March brings the balance back to 500.00 EUR.
        VERIFY_DB(QCOMPARE(cents(write, QStringLiteral("EUR"), kAccounting), 50000));
        // Nothing is booked in HRK, although 750 HRK was advanced.
        VERIFY_DB(QCOMPARE(cents(write, QStringLiteral("HRK"), kAccounting), 0));
    }

    // An older order with two-currency settlement and no base currency
    // stored: a cash receipt in the accounting currency is split and booked
    // by one rule, and leaves the desk in full.
    void twoCurrenciesWithoutBaseCurrency_data()
    {
        QTest::addColumn<bool>("thirdToAlternative");
        QTest::newRow("third currencies into the base") << false;
        QTest::newRow("third currencies into the alternative") << true;
    }
    void twoCurrenciesWithoutBaseCurrency()
    {
        QFETCH(bool, thirdToAlternative);
        db::Database database;
        test::TestDatabase fixture(database);
        // Order 7 is written straight into the tables. It has two-currency settlement (MULTIVAL
        // 1), VAL1 NULL and VAL2 EUR, no allowance, one 300 HRK receipt that the rebuild books as
        // cash, and rates HRK 1 and EUR 7,5.
        VERIFY_DB({
            deposit(fixture, QDate(2026, 3, 1), 1000, QStringLiteral("HRK"));
            fixture.exec(QStringLiteral(
                "INSERT INTO NALOZI (IDNALOG, OZNAKA, DATUMOBRADE, DATVRIODLASKA, DATVRIPOVRATKA, VOZILOID, "
                "PRIKLJUCNOID, DRZAVADNEVNICE, DNEV1IZNOS, MULTIVAL, VAL1, VAL2) VALUES (7, '7/2025', '2026-03-10', "
                "'2026-03-01 08:00', '2026-03-02 21:00', 1, -1, 'Njemačka', 0, 1, NULL, 'EUR')"));
            fixture.exec(QStringLiteral("INSERT INTO VOZACI (IDNALOG,VOZACID,VOZACIME,SUV) VALUES (7,1,'Horvat Ivan',0)"));
            fixture.exec(QStringLiteral("INSERT INTO RACUNI (IDNALOG,DATRAC,IZNOS,VALUTA,NACIN,BROJ) "
                                        "VALUES (7,'2026-03-02',300,'HRK',0,'R-1')"));
            fixture.exec(QStringLiteral("INSERT INTO DIONICE (IDNALOG,DATUM,STANJEKM) VALUES (7,'2026-03-01',1000)"));
            fixture.exec(QStringLiteral("INSERT INTO NALOGVALUTA (IDNALOG,VALUTA,KURS) VALUES (7,'HRK',1)"));
            fixture.exec(QStringLiteral("INSERT INTO NALOGVALUTA (IDNALOG,VALUTA,KURS) VALUES (7,'EUR',7.5)"));
        });
        db::Transaction write(database);
        Settings settings = testSettings();
        // Both values of this setting must give the same result for a receipt in HRK.
        settings.set(QStringLiteral("DoubleAlternativno"), thirdToAlternative ? 1 : 0);
        TravelOrderStore store(write, settings);
        TravelOrder o;
        // found reports that row 7 exists.
        VERIFY_DB(QVERIFY(store.load(7, o, kLists).found));
        QVERIFY(o.twoCurrencies);
        QVERIFY(o.baseCurrency.isEmpty());

        VERIFY_DB(RebuildAutomaticEntries(o, write, settings, kNow));
        // The receipt is not split between HRK and EUR; it stays one 300 HRK entry.
        QCOMPARE(shown(o.cash), QStringList{"3 10.03. 300.00 HRK 1"});
        VERIFY_DB(QVERIFY(store.save(o).saved));
        // 1000 − 300 = 700.00 HRK.
        VERIFY_DB(QCOMPARE(cents(write, QStringLiteral("HRK"), kAccounting), 70000));
    }

    // Entries that the cash register has numbered survive a rebuild that
    // gives them again unchanged; removing numbered entries is asked first.
    void rebuildKeepsNumberedEntries()
    {
        db::Database database;
        test::TestDatabase fixture(database);
        db::Transaction write(database);
        Settings settings = testSettings();
        // Per currency with receipts cleared: three payments, three returns and one allowance,
        // seven entries.
        settings.set(QStringLiteral("BlagajnePoValuti"), 1);
        TravelOrderStore store(write, settings);
        test::ScriptedPrompter prompter;
        TravelOrder o = order();
        o.receipts.clear();
        VERIFY_DB(RebuildAutomaticEntries(o, write, settings, kNow, false, prompter));
        VERIFY_DB(QVERIFY(store.save(o).saved));
        // The cash register's yearly numbering.
        VERIFY_DB(fixture.exec(QStringLiteral("UPDATE BLPROMET SET OBROJ=IDBP, OZNAKA='BR-' || IDBP")));
        const QString entries = QStringLiteral("SELECT IDBP, OZNAKA, OBROJ, TIP, IZNOS, VALUTA, DATUM FROM BLPROMET "
                                               "ORDER BY IDBP");
        const auto numbered = fixture.rows(entries);
        QCOMPARE(numbered.size(), 7);
        const QDate secondPayout(2026, 3, 2);
        // Nothing was deposited in EUR, so after 100 EUR on 1 March and 50 EUR on 2 March the
        // balance is −150.00.
        VERIFY_DB(QCOMPARE(cents(write, QStringLiteral("EUR"), secondPayout), -15000));

        TravelOrder loaded;
        VERIFY_DB(store.load(o.id, loaded, kLists));
        CashRebuild rebuild;
        // Same input as before: no question is asked, nothing is deleted, and the numbers and
        // labels loaded from the rows are kept.
        VERIFY_DB(rebuild = RebuildAutomaticEntries(loaded, write, settings, kNow, false, prompter));
        QVERIFY(rebuild.done);
        QVERIFY(prompter.questions.isEmpty());
        QVERIFY(loaded.deletedCash.isEmpty());
        for (const Blagajna &b : loaded.cash) {
            QVERIFY(b.id > 0);
            QCOMPARE(b.voucherLabel, QStringLiteral("BR-%1").arg(b.id));
            QCOMPARE(b.voucherNumber, b.id);
        }
        VERIFY_DB(QVERIFY(store.save(loaded).saved));
        // The save leaves every column of the seven rows as it was.
        QCOMPARE(fixture.rows(entries), numbered);

        // The second payout grows: its two numbered entries would go.
        for (Advance &a : loaded.advances) {
            if (a.date == secondPayout)
                a.amount = 60;
        }
        const QVector<Blagajna> before = loaded.cash;
        // Labels of the entries that would go, in list order, used to build the expected question.
        const QStringList goingLabels = [&] {
            QStringList labels;
            for (const Blagajna &b : before) {
                if (b.currency == QLatin1String("EUR") && std::llround(b.amount) == 50)
                    labels << b.voucherLabel;
            }
            return labels;
        }();
        QCOMPARE(goingLabels.size(), 2);
        const QString question = NumberedEntriesQuestion(goingLabels);
        QVERIFY(question.startsWith(QStringLiteral("Jeste li sigurni")));
        // On a "no" answer, the rebuild reports not done and leaves cash and deletedCash
        // untouched.
        prompter.answers.enqueue(false);
        VERIFY_DB(rebuild = RebuildAutomaticEntries(loaded, write, settings, kNow, false, prompter));
        QVERIFY(!rebuild.done);
        QCOMPARE(prompter.questions, QStringList{question});
        QCOMPARE(shown(loaded.cash), shown(before));
        QVERIFY(loaded.deletedCash.isEmpty());

        prompter.answers.enqueue(true);
        // On a "yes" answer, both ids are queued for deletion and new unnumbered entries take
        // their place.
        VERIFY_DB(rebuild = RebuildAutomaticEntries(loaded, write, settings, kNow, false, prompter));
        QVERIFY(rebuild.done);
        QCOMPARE(loaded.deletedCash.size(), 2);
        VERIFY_DB(QVERIFY(store.save(loaded).saved));
        // 7 − 2 = 5 numbered rows remain.
        QCOMPARE(fixture.scalar(QStringLiteral("SELECT COUNT(*) FROM BLPROMET WHERE OBROJ IS NOT NULL")).toInt(), 5);
        // The new rows carry 60 EUR and the default labels.
        QCOMPARE(fixture.rows(QStringLiteral("SELECT TIP, IZNOS, OZNAKA FROM BLPROMET WHERE OBROJ IS NULL ORDER BY TIP")),
                 (QVector<QVariantList>{{0, 60.0, QStringLiteral("UP-__")}, {1, 60.0, QStringLiteral("IS-__")}}));
        // −100 − 60 = −160.00 EUR on 2 March.
        VERIFY_DB(QCOMPARE(cents(write, QStringLiteral("EUR"), secondPayout), -16000));
    }

    // Sorting, the in and out columns, and deleting entries, all without a database.
    void listColumnsAndOrder()
    {
        QVector<Blagajna> entries{
            ManualCashEntry({}, {}, {}, 5, QStringLiteral("usd"), QDateTime(QDate(2026, 3, 2), QTime(0, 0)),
                            Blagajna::Transfer, kNow),
            ManualCashEntry({}, {}, {}, 1234.5, QStringLiteral("EUR"), QDateTime(QDate(2026, 3, 2), QTime(0, 0)),
                            Blagajna::Deposit, kNow),
            ManualCashEntry({}, {}, {}, 7, QStringLiteral("EUR"), QDateTime(QDate(2026, 3, 2), QTime(0, 0)),
                            Blagajna::Transfer, kNow),
            ManualCashEntry({}, {}, {}, 3, QStringLiteral("HRK"), QDateTime(QDate(2026, 3, 1), QTime(0, 0)),
                            Blagajna::AdvancePayment, kNow),
        };
        // The list sorts by date, then kind, then currency. The 1 March payment comes first; on 2
        // March the deposit (4) precedes both transfers (5), and EUR precedes usd. The lowercase
        // code is kept as given.
        SortCashEntries(entries);
        QCOMPARE(shown(entries), (QStringList{"1 01.03. 3.00 HRK -1", "4 02.03. 1234.50 EUR -1",
                                              "5 02.03. 7.00 EUR -1", "5 02.03. 5.00 usd -1"}));
        // Deposits show in the in column and transfers in the out column, with dot grouping and a
        // comma decimal: 1234.5 reads 1.234,50.
        QCOMPARE(CashEntryInText(entries[1]), QStringLiteral("1.234,50 EUR"));
        QCOMPARE(CashEntryOutText(entries[1]), QString());
        QCOMPARE(CashEntryOutText(entries[2]), QStringLiteral("7,00 EUR"));
        QCOMPARE(CashEntryInText(entries[2]), QString());
        QCOMPARE(entries[0].orderId, -1);
        QVERIFY(!entries[0].automatic);

        TravelOrder o;
        o.cash = entries;
        o.cash[1].id = 40;
        o.cash[2].id = 41;
        // The indexes are 2, 1, 2, and the repeated 2 removes one entry only. Ids go into
        // deletedCash from the higher index down, 41 then 40, and entries 0 and 3 stay.
        DeleteCashEntries(o, {2, 1, 2});
        QCOMPARE(o.cash.size(), 2);
        QCOMPARE(o.deletedCash, (QVector<int>{41, 40}));
        QCOMPARE(DeleteCashEntriesQuestion(), QStringLiteral("Jeste li sigurni da želite obrisati označene stavke?!"));
    }

    void allowancesOnlyForThoseWhoReceiveThem()
    {
        db::Database database;
        test::TestDatabase fixture(database);
        db::Transaction write(database);
        Settings settings = testSettings();
        // Per currency, with advances and receipts cleared, only the allowance remains.
        settings.set(QStringLiteral("BlagajnePoValuti"), 1);
        TravelOrder o = order();
        o.advances.clear();
        o.receipts.clear();
        VERIFY_DB(RebuildAutomaticEntries(o, write, settings, kNow));
        // Only driver 1 gets the 140 EUR; the co-driver gets nothing.
        QCOMPARE(shown(o.cash), QStringList{"2 10.03. 140.00 EUR 1"});
        // allowanceOthers adds the co-driver's own 140 EUR entry, listed after the driver's.
        o.settlement.allowanceOthers = true;
        VERIFY_DB(RebuildAutomaticEntries(o, write, settings, kNow));
        QCOMPARE(shown(o.cash), (QStringList{"2 10.03. 140.00 EUR 1", "2 10.03. 140.00 EUR 2"}));
        QCOMPARE(o.cash[0].description, QStringLiteral("Isplata dnevnica"));
    }
};

// Runs the slots without a GUI application; the .moc include supplies the meta-object code for the
// class declared in this file.
QTEST_GUILESS_MAIN(TestCashPostings)
#include "tst_cashpostings.moc"
