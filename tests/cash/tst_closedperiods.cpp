// The closed periods of the cash desk: closing and reopening a currency's
// desk, and every writer of the cash entries refusing an entry of a closed
// day with nothing written: the cash register's own entries, deletion and
// numbering, an order's save and an order's deletion.

#include "cash/CashRegister.h"
#include "cash/ClosedPeriods.h"
#include "core/Settings.h"
#include "main/OrderDeletion.h"
#include "orders/store/TravelOrderStore.h"
#include "support/TestDatabase.h"

#include <QtTest>

using namespace kalvor;

namespace {

// Every order and independent entry in this file is in EUR, so the EUR desk is the one closed and
// reopened.
const QString eur = QStringLiteral("EUR");
// The last closed day. Every day up to and including it counts as closed.
const QDate closedThrough(2009, 3, 31);

// Both lists hold employee 1, the one every order entry names, for TravelOrderStore::load.
const OrderEmployeeLists kLists{{{1, QStringLiteral("Horvat Ivan")}}, {{1, QStringLiteral("Horvat Ivan")}}};

// The settings every TravelOrderStore here is built with. Only two keys are set.
Settings testSettings()
{
    Settings s;
    s.set(QStringLiteral("DefValuta"), QStringLiteral("HRK"));
    s.set(QStringLiteral("AutomatskaOznaka"), 0);
    return s;
}

// Builds one of an order's cash entries in EUR, dated at midnight of the given day, paid to
// employee 1 and flagged automatic.
Blagajna orderEntry(const QDate &date, int kind, double amount, const QString &description, const QString &label)
{
    Blagajna b;
    b.date = QDateTime(date, QTime(0, 0));
    b.amount = amount;
    b.kind = kind;
    b.employeeId = 1;
    b.employeeName = QStringLiteral("Horvat Ivan");
    b.description = description;
    b.voucherLabel = label;
    b.currency = eur;
    b.automatic = true;
    return b;
}

// An order of March 2009 with an entry in the closed March and one in April.
TravelOrder marchOrder()
{
    TravelOrder o;
    o.label = QStringLiteral("5/2009");
    o.orderDate = QDate(2009, 3, 1);
    o.accountingDate = QDate(2009, 3, 10);
    o.vehicleId = 11;
    o.departureDate = QDate(2009, 3, 2);
    o.departureTime = QStringLiteral("8");
    o.returnDate = QDate(2009, 3, 5);
    o.returnTime = QStringLiteral("18");
    o.drivers[0] = {1, QStringLiteral("Horvat Ivan"), true};
    SectionRow s;
    s.date = QDate(2009, 3, 2);
    s.odometer = 1000;
    s.relation = QStringLiteral("Zagreb");
    o.sections = {s};
    o.country = QStringLiteral("Njemačka");
    o.rates = {{eur, QStringLiteral("7,4")}, {QStringLiteral("HRK"), QStringLiteral("1")}};
    // The 10 March entry falls inside the closed period and the 10 April one outside it. The
    // refusal texts below name the March one by its label IS-__.
    o.cash = {orderEntry(QDate(2009, 3, 10), Blagajna::AdvancePayment, 50, QStringLiteral("Isplata akontacije"),
                         QStringLiteral("IS-__")),
              orderEntry(QDate(2009, 4, 10), Blagajna::AdvanceReturn, 50, QStringLiteral("Povrat akontacije"),
                         QStringLiteral("UP-__"))};
    return o;
}

// Writes an independent EUR row straight into the table, with no order, no employee and AUT 0,
// bypassing the register's closed-day check so that closed days can be seeded.
void addIndependent(test::TestDatabase &fixture, const QDate &date, int kind, double amount, const QString &description,
                    const QString &label)
{
    fixture.exec(QStringLiteral("INSERT INTO BLPROMET (DATUM,IZNOS,TIP,IDNALOG,IDRADNIK,OPIS,OZNAKA,VALUTA,AUT) "
                                "VALUES (:D,:I,:T,-1,-1,:O,:L,:V,0)"),
                 {{QStringLiteral("D"), date},
                  {QStringLiteral("I"), amount},
                  {QStringLiteral("T"), kind},
                  {QStringLiteral("O"), description},
                  {QStringLiteral("L"), label},
                  {QStringLiteral("V"), eur}});
}

// The descriptions used here are unique, so the one id matching a description identifies the row.
int idOf(test::TestDatabase &fixture, const QString &description)
{
    return fixture.scalar(QStringLiteral("SELECT IDBP FROM BLPROMET WHERE OPIS=:O"), {{QStringLiteral("O"), description}})
        .toInt();
}

// Everything a writer could change, row by row.
QVector<QVariantList> snapshot(test::TestDatabase &fixture)
{
    // Each row also carries the list of all order labels, so relabelling or deleting an order
    // shows up as a difference even when no cash row changes.
    return fixture.rows(QStringLiteral("SELECT B.*, (SELECT LIST(OZNAKA) FROM NALOZI) FROM BLPROMET B ORDER BY IDBP"));
}

// One value per writer path that must refuse an entry of a closed day.
enum class Path {
    RegisterAdd,
    RegisterChangeClosedEntry,
    RegisterChangeIntoClosedDay,
    RegisterDelete,
    RegisterRenumber,
    OrderSaveNewEntry,
    OrderSaveChangedEntry,
    OrderSaveDeletedEntry,
    OrderSaveNewLabel,
    OrderDeletion,
};

} // namespace

// Registers Path with the meta-type system so it can serve as a QTest data column.
Q_DECLARE_METATYPE(Path)

namespace {

// Saves the order, failing the test with the store's message.
void saved(TravelOrderStore &store, TravelOrder &order)
{
    // Fails the test when the save is refused, showing the problem's message followed by the
    // store's last error.
    const SaveOutcome outcome = store.save(order);
    QVERIFY2(outcome.saved, qPrintable(outcome.problem ? outcome.problem->message + store.lastError() : QString()));
}

} // namespace

class TestClosedPeriods : public QObject
{
    Q_OBJECT

private slots:
    // close returns an empty string on success, read returns the current closings, and each step
    // is committed before its result is checked.
    void closingAndReopening()
    {
        db::Database database;
        test::TestDatabase fixture(database);
        db::Transaction write(database);
        QString refusal;
        VERIFY_DB(refusal = ClosedPeriods::close(write, eur, closedThrough, QStringLiteral("ana")));
        QVERIFY(refusal.isEmpty());
        ClosedPeriods periods;
        VERIFY_DB(periods = ClosedPeriods::read(write));
        write.commit();
        // Closed means any day up to and including the closed day, for that currency only. An
        // invalid date is never closed.
        QVERIFY(periods.isClosed(eur, closedThrough));
        QVERIFY(periods.isClosed(eur, QDate(2001, 1, 1)));
        QVERIFY(!periods.isClosed(eur, closedThrough.addDays(1)));
        QVERIFY(!periods.isClosed(QStringLiteral("USD"), QDate(2001, 1, 1)));
        QVERIFY(!periods.isClosed(eur, QDate()));
        const CashClosing c = *periods.closing(eur);
        QCOMPARE(c.closedBy, QStringLiteral("ana"));
        QVERIFY(c.closedAt.isValid());
        // describe shows the currency, the closed day and who closed it, followed by more text
        // that is not asserted.
        QVERIFY(ClosedPeriods::describe(c).startsWith(QStringLiteral("EUR: zaključeno do 31.03.2009. (ana, ")));

        // An earlier day is refused: the period is reopened for that.
        VERIFY_DB(refusal = ClosedPeriods::close(write, eur, QDate(2009, 2, 28), QStringLiteral("ivo")));
        // The refusal must be exactly the message built from the existing closing.
        QCOMPARE(refusal, ClosedPeriods::earlierThanClosedMessage(c));
        // A later day moves the closing forward and records the new closer.
        VERIFY_DB(ClosedPeriods::close(write, eur, QDate(2009, 4, 30), QStringLiteral("ivo")));
        VERIFY_DB(periods = ClosedPeriods::read(write));
        write.commit();
        QCOMPARE(periods.closing(eur)->closedThrough, QDate(2009, 4, 30));
        QCOMPARE(periods.closing(eur)->closedBy, QStringLiteral("ivo"));

        // Reopening from a day: the day before stays closed; a day after the
        // closed one changes nothing; no day removes the closing.
        VERIFY_DB(ClosedPeriods::reopen(write, eur, QDate(2009, 4, 1), QStringLiteral("ana")));
        // 1 June is after the closed day, 31 March, so the closing stays as it is.
        VERIFY_DB(ClosedPeriods::reopen(write, eur, QDate(2009, 6, 1), QStringLiteral("ana")));
        VERIFY_DB(periods = ClosedPeriods::read(write));
        write.commit();
        QCOMPARE(periods.closing(eur)->closedThrough, closedThrough);
        // An invalid day removes the EUR closing completely.
        VERIFY_DB(ClosedPeriods::reopen(write, eur, QDate(), QStringLiteral("ana")));
        VERIFY_DB(periods = ClosedPeriods::read(write));
        write.commit();
        QVERIFY(periods.closings().isEmpty());
    }

    // Each row names the writer, the entry text the refusal must start with, and the verb of the
    // refused action. An entry's text shows the label, the description, the worker if it has one,
    // the day and the amount.
    void everyWriterRefusesAClosedDay_data()
    {
        QTest::addColumn<Path>("path");
        QTest::addColumn<QString>("entry"); // what the refusal names
        QTest::addColumn<QString>("action");
        const QString march = QStringLiteral("Stavka blagajne IS-__ (Isplata akontacije, Horvat Ivan, 10.03.2009., 50,00 EUR)");
        const QString deposit = QStringLiteral("Stavka blagajne P-1 (Polog, 15.03.2009., 100,00 EUR)");
        QTest::newRow("register: new entry") << Path::RegisterAdd
                                             << QStringLiteral("Stavka blagajne P-9 (Novi polog, 31.03.2009., 5,00 EUR)")
                                             << QStringLiteral("dodati");
        QTest::newRow("register: change of a closed entry") << Path::RegisterChangeClosedEntry << deposit
                                                            << QStringLiteral("promijeniti");
        QTest::newRow("register: change into a closed day")
            << Path::RegisterChangeIntoClosedDay
            << QStringLiteral("Stavka blagajne PR-2 (Prijenos u banku, 20.03.2009., 20,00 EUR)")
            << QStringLiteral("promijeniti");
        QTest::newRow("register: deletion") << Path::RegisterDelete << deposit << QStringLiteral("obrisati");
        // Renumbering payouts would give the closed March payout of the order a new label, so that
        // entry is the one named.
        QTest::newRow("register: numbering") << Path::RegisterRenumber << march << QStringLiteral("prenumerirati");
        QTest::newRow("order: new entry")
            << Path::OrderSaveNewEntry
            << QStringLiteral("Stavka blagajne IS-__ (Isplata dnevnica, Horvat Ivan, 12.03.2009., 30,00 EUR)")
            << QStringLiteral("dodati");
        QTest::newRow("order: changed entry") << Path::OrderSaveChangedEntry << march << QStringLiteral("promijeniti");
        QTest::newRow("order: deleted entry") << Path::OrderSaveDeletedEntry << march << QStringLiteral("obrisati");
        QTest::newRow("order: new label on a closed entry") << Path::OrderSaveNewLabel << march
                                                            << QStringLiteral("promijeniti");
        QTest::newRow("order deletion") << Path::OrderDeletion << march << QStringLiteral("obrisati");
    }

    // Seeds an order and two independent entries while every day is open, then closes March. Each
    // path must be refused with the closed entry named, leave no active write transaction, and
    // change no row or order label.
    void everyWriterRefusesAClosedDay()
    {
        QFETCH(Path, path);
        QFETCH(QString, entry);
        QFETCH(QString, action);

        db::Database database;
        test::TestDatabase fixture(database);
        db::Transaction write(database);
        db::Transaction read(database);
        const Settings settings = testSettings();
        TravelOrderStore store(write, settings);
        TravelOrder order = marchOrder();
        // The order is saved before closing, because its March entry could not be written
        // afterwards.
        VERIFY_DB(saved(store, order));
        VERIFY_DB(addIndependent(fixture, QDate(2009, 3, 15), 4, 100, QStringLiteral("Polog"), QStringLiteral("P-1")));
        VERIFY_DB(addIndependent(fixture, QDate(2009, 4, 15), 5, 20, QStringLiteral("Prijenos u banku"),
                                 QStringLiteral("PR-2")));
        VERIFY_DB(ClosedPeriods::close(write, eur, closedThrough, QStringLiteral("ana")));
        TravelOrder loaded;
        // Loading gives the order's stored cash entries, so the edits below act on rows that
        // already exist.
        VERIFY_DB(store.load(order.id, loaded, kLists));
        QCOMPARE(loaded.cash.size(), 2);
        const auto before = snapshot(fixture);

        CashRegister cash(read, write);
        QString refusal;
        // A refused save is reported on the cash tab as a problem, not as a failed write, and its
        // message ends with " Nalog nije snimljen."
        const auto saveRefusal = [&](TravelOrder &o) {
            const SaveOutcome outcome = store.save(o);
            QVERIFY(!outcome.saved);
            QVERIFY(!outcome.writeFailed);
            QVERIFY(outcome.problem);
            QCOMPARE(outcome.problem->tab, OrderTab::Cash);
            QVERIFY(outcome.problem->message.endsWith(QStringLiteral(" Nalog nije snimljen.")));
            refusal = outcome.problem->message;
        };
        switch (path) {
        case Path::RegisterAdd:
            // The last closed day itself is refused: the closing includes that day.
            VERIFY_DB(refusal = cash.addIndependent(
                          {QStringLiteral("Novi polog"), QStringLiteral("P-9"), 5, eur, closedThrough, 4}));
            break;
        case Path::RegisterChangeClosedEntry:
            // The deposit is moved to an open day, but its current day is closed, so it is
            // refused.
            VERIFY_DB(refusal = cash.changeIndependent(
                          idOf(fixture, QStringLiteral("Polog")),
                          {QStringLiteral("Polog"), QStringLiteral("P-1"), 100, eur, QDate(2009, 4, 2), 4}));
            break;
        case Path::RegisterChangeIntoClosedDay:
            // The transfer sits on an open day, but the new day is closed, so the move is refused.
            VERIFY_DB(refusal = cash.changeIndependent(idOf(fixture, QStringLiteral("Prijenos u banku")),
                                                       {QStringLiteral("Prijenos u banku"), QStringLiteral("PR-2"), 20,
                                                        eur, QDate(2009, 3, 20), 5}));
            break;
        case Path::RegisterDelete:
            VERIFY_DB(refusal = cash.deleteEntry(idOf(fixture, QStringLiteral("Polog"))));
            break;
        case Path::RegisterRenumber:
            // Payout numbering of 2009 would give the closed March payout 1/2009, and every label
            // is left as it was.
            VERIFY_DB(refusal = cash.renumber(2009, VoucherKind::Payouts, {eur}).refusal);
            QVERIFY(refusal.endsWith(QStringLiteral(" Dobila bi oznaku 1/2009. Oznake nisu promijenjene.")));
            break;
        case Path::OrderSaveNewEntry:
            loaded.cash.append(orderEntry(QDate(2009, 3, 12), Blagajna::AllowancePayment, 30,
                                          QStringLiteral("Isplata dnevnica"), QStringLiteral("IS-__")));
            VERIFY_DB(saveRefusal(loaded));
            break;
        case Path::OrderSaveChangedEntry:
            // Only the amount of the closed March entry changes.
            loaded.cash[0].amount = 60;
            VERIFY_DB(saveRefusal(loaded));
            break;
        case Path::OrderSaveDeletedEntry:
            loaded.removeCashEntry(0);
            VERIFY_DB(saveRefusal(loaded));
            break;
        case Path::OrderSaveNewLabel:
            // Changing only the order's label is refused as a change of its closed cash entry.
            loaded.label = QStringLiteral("6/2009");
            VERIFY_DB(saveRefusal(loaded));
            break;
        case Path::OrderDeletion:
            // Deleting the order would delete its closed entry. The refusal ends with " Nalog nije
            // obrisan."
            VERIFY_DB(refusal = DeleteOrder(write, order.id));
            QVERIFY(refusal.endsWith(QStringLiteral(" Nalog nije obrisan.")));
            break;
        }
        // Every refusal has one form: the entry, the closed-period phrase with the closing
        // described, then the refused action.
        QVERIFY2(refusal.startsWith(entry + QStringLiteral(" pripada zaključenom razdoblju blagajne (EUR: zaključeno "
                                                           "do 31.03.2009. (ana, ")),
                 qPrintable(refusal));
        QVERIFY2(refusal.contains(QStringLiteral(") i ne može se ") + action + QLatin1Char('.')), qPrintable(refusal));
        QVERIFY(!write.isActive());
        // The snapshot proves that no cash row and no order label was written.
        QCOMPARE(snapshot(fixture), before);
    }

    // The same writes on open days go through, and an order whose closed
    // entries are written again as they are leaves them untouched.
    void openDaysAreWritten()
    {
        db::Database database;
        test::TestDatabase fixture(database);
        db::Transaction write(database);
        db::Transaction read(database);
        const Settings settings = testSettings();
        TravelOrderStore store(write, settings);
        TravelOrder order = marchOrder();
        VERIFY_DB(saved(store, order));
        VERIFY_DB(ClosedPeriods::close(write, eur, closedThrough, QStringLiteral("ana")));
        // Holds the rows on closed days, which the later save must leave unchanged.
        const QString closedRow = QStringLiteral("SELECT B.* FROM BLPROMET B WHERE DATUM<='2009-03-31'");
        const auto closedBefore = fixture.rows(closedRow);

        TravelOrder loaded;
        VERIFY_DB(store.load(order.id, loaded, kLists));
        // The April entry is on an open day and may change while the March one is written back as
        // it is.
        loaded.cash[1].amount = 40; // April
        loaded.task = QStringLiteral("Prijevoz");
        SaveOutcome outcome;
        VERIFY_DB(outcome = store.save(loaded));
        QVERIFY(outcome.saved);
        QCOMPARE(fixture.rows(closedRow), closedBefore);
        QCOMPARE(fixture.scalar(QStringLiteral("SELECT IZNOS FROM BLPROMET WHERE DATUM='2009-04-10'")).toDouble(), 40.0);

        CashRegister cash(read, write);
        QString refusal;
        // 1 April is the first open day after the closing.
        VERIFY_DB(refusal = cash.addIndependent({QStringLiteral("Polog"), QString(), 5, eur, QDate(2009, 4, 1), 4}));
        QVERIFY(refusal.isEmpty());
        // Another currency's desk is open on the same day.
        VERIFY_DB(refusal = cash.addIndependent(
                      {QStringLiteral("Polog"), QString(), 5, QStringLiteral("USD"), QDate(2009, 3, 1), 4}));
        QVERIFY(refusal.isEmpty());
        // A closed entry that already has its number keeps it while the
        // open part of the year is numbered.
        VERIFY_DB(fixture.exec(QStringLiteral("UPDATE BLPROMET SET OZNAKA='1/2009',OBROJ=1 WHERE DATUM<='2009-03-31'")));
        // Kind 2 makes the April entry a payout, so the renumbering below labels it.
        fixture.exec(QStringLiteral("UPDATE BLPROMET SET TIP=2 WHERE DATUM='2009-04-10'"));
        RenumberOutcome numbering;
        VERIFY_DB(numbering = cash.renumber(2009, VoucherKind::Payouts, {eur}));
        QVERIFY(numbering.refusal.isEmpty());
        // Two payouts are counted: the closed one keeps 1/2009 and the April one gets 2/2009 after
        // it.
        QCOMPARE(numbering.numbered, 2);
        QCOMPARE(fixture.scalar(QStringLiteral("SELECT OZNAKA FROM BLPROMET WHERE DATUM='2009-04-10'")).toString(),
                 QStringLiteral("2/2009"));
        // The order still has its closed March entry, so deleting it is refused.
        VERIFY_DB(QVERIFY(DeleteOrder(write, order.id).isEmpty() == false));
        // Reopening from 1 March opens the March entry, after which deleting the order removes all
        // of its cash rows.
        VERIFY_DB(ClosedPeriods::reopen(write, eur, QDate(2009, 3, 1), QStringLiteral("ana")));
        VERIFY_DB(QVERIFY(DeleteOrder(write, order.id).isEmpty()));
        QCOMPARE(fixture.scalar(QStringLiteral("SELECT COUNT(*) FROM BLPROMET WHERE IDNALOG=:ID"),
                                {{QStringLiteral("ID"), order.id}})
                     .toInt(),
                 0);
    }
};

QTEST_GUILESS_MAIN(TestClosedPeriods)
#include "tst_closedperiods.moc"
