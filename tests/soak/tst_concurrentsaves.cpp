// Two programs on one database at once, each with a connection of its own:
// through the server on loopback, and on one local file through the
// embedded engine's shared mode. Whatever meets, nothing stored is mixed or
// half-written, and the one who loses is told so.

#include "SoakWork.h"

#include "cash/CashRegister.h"
#include "core/DatabaseCreator.h"
#include "core/db/DbError.h"
#include "core/db/Query.h"
#include "core/db/Transaction.h"
#include "main/OrderLists.h"
#include "orders/store/TravelOrderStore.h"
#include "support/FbServer.h"
#include "support/TestDatabase.h"

#include <QTemporaryDir>
#include <QtTest>

#include <memory>
#include <thread>

using namespace kalvor;

namespace {

// One program: its connection, its two transactions, its order store and
// its cash register.
struct Program
{
    explicit Program(const db::ConnectParams &params) { database.open(params); }
    ~Program() { database.close(); }
    db::Database database;
    db::Transaction write{database};
    db::Transaction read{database};
    Settings settings = soak::CompanySettings();
    TravelOrderStore store{write, settings};
    CashRegister cash{read, write};
};

int storedOrder(Program &p, int generation)
{
    TravelOrder order = soak::MakeOrder(generation, QDate(2026, 3, 10));
    const SaveOutcome outcome = p.store.save(order);
    return outcome.saved ? order.id : -1;
}

TravelOrder loaded(Program &p, int id)
{
    TravelOrder order;
    p.store.load(id, order, soak::EmployeeLists());
    return order;
}

// A stored order of the generation, opened by both programs and changed by
// each: by the first to the next generation, by the second to the one after.
int openedByBoth(Program &a, Program &b, int generation, TravelOrder &first, TravelOrder &second)
{
    const int id = storedOrder(a, generation);
    first = loaded(a, id);
    second = loaded(b, id);
    soak::ChangeOrder(first, generation + 1);
    soak::ChangeOrder(second, generation + 2);
    return id;
}

} // namespace

class TestConcurrentSaves : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();

    void simultaneousSavesOfOneOrder_data() { modes(); }
    void simultaneousSavesOfOneOrder();
    void saveCommittedRightAfterTheCheck_data() { modes(); }
    void saveCommittedRightAfterTheCheck();
    void lockConflictInAChildTableWritesNothing_data() { modes(); }
    void lockConflictInAChildTableWritesNothing();
    void newOrdersRaceForOneLabel_data();
    void newOrdersRaceForOneLabel();
    void cashEntryAndRenumberingAtOnce_data() { modes(); }
    void cashEntryAndRenumberingAtOnce();
    void renumberingWhileASaveWritesItsEntries_data() { modes(); }
    void renumberingWhileASaveWritesItsEntries();
    void listsShowWhatOthersCommitted_data() { modes(); }
    void listsShowWhatOthersCommitted();

private:
    static void modes();
    // The connection of the row's mode; skips the row without a server.
    void params(db::ConnectParams &where);
    // Nothing half-written or mixed anywhere in the database, no label
    // twice, every balance its entries; the order `id` (when given) holds
    // the generation.
    void verifyIntact(Program &p, int id = -1, int generation = 0);

    QTemporaryDir m_config;
    db::Database m_fixtureDb;
    std::unique_ptr<test::TestDatabase> m_fixture; // holds the folder of the local file
    std::unique_ptr<test::ServerDatabase> m_server;
    QString m_localPath;
};

void TestConcurrentSaves::modes()
{
    QTest::addColumn<bool>("server");
    QTest::newRow("server") << true;
    QTest::newRow("local file") << false;
}

void TestConcurrentSaves::initTestCase()
{
    QVERIFY(m_config.isValid());
    qputenv("KALVOR_CONFIG_DIR", QFile::encodeName(m_config.path()));
    VERIFY_DB(m_fixture = std::make_unique<test::TestDatabase>(m_fixtureDb));
    m_localPath = m_fixture->copyOfTemplate(test::TestDatabase::Schema::Full, QStringLiteral("shared.fdb"));
    {
        Program p(soak::ParamsFor(m_localPath));
        VERIFY_DB(soak::InsertCompany(p.write));
    }
    if (test::FbServer::instance().unavailableReason().isEmpty()) {
        m_server = std::make_unique<test::ServerDatabase>();
        VERIFY_DB(createKalvorDatabase(m_server->params()));
        Program p(m_server->params());
        VERIFY_DB(soak::InsertCompany(p.write));
    }
}

void TestConcurrentSaves::cleanupTestCase()
{
    if (m_server) {
        db::Database d;
        QString message;
        test::succeeds([&] { d.open(m_server->params()); d.drop(); }, message);
    }
}

void TestConcurrentSaves::params(db::ConnectParams &where)
{
    QFETCH(bool, server);
    if (server) {
        KALVOR_REQUIRE_FB_SERVER();
        QVERIFY(m_server);
        where = m_server->params();
    } else {
        where = soak::ParamsFor(m_localPath);
    }
}

void TestConcurrentSaves::verifyIntact(Program &p, int id, int generation)
{
    soak::Integrity found;
    VERIFY_DB(found = soak::CheckIntegrity(p.write));
    QVERIFY2(found.problems.isEmpty(), qPrintable(found.problems.join(QLatin1Char('\n'))));
    if (id >= 0)
        QCOMPARE(found.generations.value(id), generation);
}

// Two clerks save one order at the same moment. The later one meets the
// first one's uncommitted rows: its save fails at once with the database's
// message and writes nothing. Saved again once the first is committed, it
// is refused, since it would undo that save; the order holds the first
// save whole.
void TestConcurrentSaves::simultaneousSavesOfOneOrder()
{
    db::ConnectParams where;
    params(where);
    if (QTest::currentTestFailed() || where.databaseName.isEmpty())
        return;
    Program a(where), b(where);
    TravelOrder first, second;
    int id = -1;
    VERIFY_DB(id = openedByBoth(a, b, 1, first, second));
    QVERIFY(id > 0);

    SaveOutcome during;
    QString duringError;
    bool met = false;
    a.database.setStatementSink([&](const QString &sql) {
        if (met || !sql.startsWith(QLatin1String("INSERT INTO DIONICE")))
            return;
        met = true; // the first save is halfway: its order row and crew are written
        during = b.store.save(second);
        duringError = b.store.lastError();
    });
    SaveOutcome outcome;
    VERIFY_DB(outcome = a.store.save(first));
    a.database.setStatementSink({});
    QVERIFY(met);
    QVERIFY(outcome.saved);
    QVERIFY(!during.saved && during.writeFailed);
    QCOMPARE(during.problem->message, TravelOrderStore::headerFailureMessage());
    QVERIFY2(duringError.contains(QLatin1String("concurrent update")), qPrintable(duringError));

    const SaveOutcome later = b.store.save(second);
    QVERIFY(!later.saved);
    QVERIFY2(later.problem->message.startsWith(QStringLiteral("Nalog je u međuvremenu promijenjen u drugom prozoru "
                                                              "ili programu (snimljen ")),
             qPrintable(later.problem->message));
    verifyIntact(a, id, 2);
}

// The other clerk's save is committed after this save has found the order
// unchanged and before it writes: nothing of it is lost and nothing mixed
// (each save replaces a section with a new one; both together would leave
// four). This save is refused.
void TestConcurrentSaves::saveCommittedRightAfterTheCheck()
{
    db::ConnectParams where;
    params(where);
    if (QTest::currentTestFailed() || where.databaseName.isEmpty())
        return;
    Program a(where), b(where);
    TravelOrder first, second;
    int id = -1;
    VERIFY_DB(id = openedByBoth(a, b, 40, first, second));
    QVERIFY(id > 0);

    SaveOutcome other;
    b.database.setStatementSink([&](const QString &sql) {
        if (!other.saved && sql.startsWith(QLatin1String("UPDATE NALOZI SET")))
            other = a.store.save(first);
    });
    SaveOutcome outcome;
    VERIFY_DB(outcome = b.store.save(second));
    b.database.setStatementSink({});
    QVERIFY(other.saved);
    QVERIFY(!outcome.saved && outcome.writeFailed);
    QCOMPARE(outcome.problem->message,
             TravelOrderStore::changedElsewhereMessage(QStringLiteral(
                 "promijenjeno: podaci naloga, akontacije, računi, dionice, stavke blagajne")));
    verifyIntact(a, id, 41);
}

// Another program holds a cash entry of the order in an open transaction.
// A save that reaches it fails with the database's message after the order
// row and half its tables were written: all of it is undone. Once the other
// program lets go, the same save goes through.
void TestConcurrentSaves::lockConflictInAChildTableWritesNothing()
{
    db::ConnectParams where;
    params(where);
    if (QTest::currentTestFailed() || where.databaseName.isEmpty())
        return;
    Program a(where), other(where);
    int id = -1;
    VERIFY_DB(id = storedOrder(a, 10));
    TravelOrder order;
    VERIFY_DB(order = loaded(a, id));
    soak::ChangeOrder(order, 11);

    VERIFY_DB(other.write.start());
    VERIFY_DB(db::Query(other.write, QStringLiteral("UPDATE BLPROMET SET DATUM=DATUM WHERE IDBP=%1")
                                         .arg(order.cash.last().id)).exec());
    SaveOutcome outcome;
    VERIFY_DB(outcome = a.store.save(order));
    QVERIFY(!outcome.saved && outcome.writeFailed);
    QCOMPARE(outcome.problem->message, TravelOrderStore::childrenFailureMessage());
    QVERIFY2(a.store.lastError().contains(QLatin1String("concurrent update")), qPrintable(a.store.lastError()));
    verifyIntact(a, id, 10);

    other.write.rollback();
    VERIFY_DB(outcome = a.store.save(order));
    QVERIFY2(outcome.saved, qPrintable(outcome.problem ? outcome.problem->message : QString()));
    verifyIntact(a, id, 11);
}

void TestConcurrentSaves::newOrdersRaceForOneLabel_data()
{
    QTest::addColumn<bool>("server");
    QTest::addColumn<bool>("typed");
    QTest::newRow("server, proposed labels") << true << false;
    QTest::newRow("server, typed labels") << true << true;
    QTest::newRow("local file, proposed labels") << false << false;
    QTest::newRow("local file, typed labels") << false << true;
}

// Two clerks save new orders at the same moment, both with the label that
// was free when they began. The saves take labels one after the other: the
// first keeps it; the second, which waits for the first one's commit, gets
// the next free label when the label was proposed, and is refused when the
// clerk typed it. Never do two orders share a label.
void TestConcurrentSaves::newOrdersRaceForOneLabel()
{
    QFETCH(bool, typed);
    db::ConnectParams where;
    params(where);
    if (QTest::currentTestFailed() || where.databaseName.isEmpty())
        return;
    Program a(where), b(where);
    const int year = typed ? 2031 : 2030; // a year of its own: its labels start at 1
    const QDate day(year, 5, 4);
    TravelOrder first = soak::MakeOrder(20, day);
    TravelOrder second = soak::MakeOrder(21, day);
    first.label = second.label = QStringLiteral("1/%1").arg(year);

    SaveOutcome secondOutcome;
    std::thread racer;
    a.database.setStatementSink([&](const QString &sql) {
        if (racer.joinable() || !sql.startsWith(QLatin1String("INSERT INTO NALOZI")))
            return;
        // The first save has checked its label and writes its order: the
        // second one starts now, on its own connection, and the first goes
        // on a moment later.
        racer = std::thread([&] {
            try {
                secondOutcome = b.store.save(second, day, typed);
            } catch (...) {
            }
        });
        QThread::msleep(400);
    });
    SaveOutcome firstOutcome;
    VERIFY_DB(firstOutcome = a.store.save(first, day, typed));
    a.database.setStatementSink({});
    QVERIFY(racer.joinable());
    racer.join();
    QVERIFY(firstOutcome.saved);
    QCOMPARE(first.label, QStringLiteral("1/%1").arg(year));
    if (typed) {
        QVERIFY(!secondOutcome.saved);
        QVERIFY(secondOutcome.problem);
        QCOMPARE(secondOutcome.problem->message, TravelOrderStore::labelInUseMessage());
    } else {
        QVERIFY2(secondOutcome.saved, qPrintable(secondOutcome.problem ? secondOutcome.problem->message : QString()));
        QCOMPARE(second.label, QStringLiteral("2/%1").arg(year));
        QCOMPARE(b.store.lastError(), QString());
    }
    verifyIntact(a);
}

// The cash register of one program numbers the year's receipts while
// another program enters and changes cash entries. An entry not yet
// committed is neither numbered nor in the way; an entry the other program
// holds stops the numbering with the database's message and nothing
// renumbered; the numbering repeated afterwards numbers every entry.
void TestConcurrentSaves::cashEntryAndRenumberingAtOnce()
{
    db::ConnectParams where;
    params(where);
    if (QTest::currentTestFailed() || where.databaseName.isEmpty())
        return;
    Program a(where), other(where);
    const int year = 2032;
    const auto deposit = [year](int day, double amount) {
        IndependentEntry e;
        e.description = QStringLiteral("Polog");
        e.amount = amount;
        e.currency = QStringLiteral("EUR");
        e.date = QDate(year, 1, day);
        e.kind = CashDeposit;
        return e;
    };
    const auto numbers = [&](Program &p) {
        QStringList labels;
        db::TransactionGuard guard(p.write);
        db::Query q(p.write, QStringLiteral("SELECT COALESCE(OZNAKA,'') FROM BLPROMET WHERE EXTRACT(YEAR FROM DATUM)=%1 "
                                            "ORDER BY DATUM, IDBP").arg(year));
        for (const QVariantList &r : q.fetchAll())
            labels << r.at(0).toString().trimmed();
        guard.commit();
        return labels;
    };
    // Deposits are receipts of kind 0 only when they return an advance: the
    // entries numbered here are entered as advance returns.
    VERIFY_DB(a.write.start());
    for (int day : {3, 5, 7})
        VERIFY_DB(db::Query(a.write, QStringLiteral("INSERT INTO BLPROMET (DATUM,IZNOS,TIP,TIP2,IDNALOG,VALUTA,OPIS) "
                                                    "VALUES ('%1-01-%2',50,0,0,-1,'EUR','Povrat')")
                                         .arg(year).arg(day, 2, 10, QLatin1Char('0'))).exec());
    VERIFY_DB(a.write.commit());

    // An entry of the other program, not committed yet.
    VERIFY_DB(other.write.start());
    VERIFY_DB(db::Query(other.write, QStringLiteral("INSERT INTO BLPROMET (DATUM,IZNOS,TIP,TIP2,IDNALOG,VALUTA,OPIS) "
                                                    "VALUES ('%1-01-04',20,0,0,-1,'EUR','Povrat')").arg(year)).exec());
    RenumberOutcome outcome;
    VERIFY_DB(outcome = a.cash.renumber(year, VoucherKind::Receipts, {QStringLiteral("EUR")}));
    QCOMPARE(outcome.numbered, 3);
    VERIFY_DB(other.write.commit());
    QStringList labels;
    VERIFY_DB(labels = numbers(a));
    QCOMPARE(labels, (QStringList{"1/2032", "", "2/2032", "3/2032"}));

    // The other program changes an entry the numbering must relabel.
    VERIFY_DB(other.write.start());
    VERIFY_DB(db::Query(other.write, QStringLiteral("UPDATE BLPROMET SET IZNOS=25 WHERE EXTRACT(YEAR FROM DATUM)=%1 "
                                                    "AND DATUM='%1-01-07'").arg(year)).exec());
    QString message;
    QVERIFY(!test::succeeds([&] { a.cash.renumber(year, VoucherKind::Receipts, {QStringLiteral("EUR")}); }, message));
    QVERIFY2(message.contains(QLatin1String("concurrent update")), qPrintable(message));
    QVERIFY(!a.write.isActive());
    VERIFY_DB(labels = numbers(a));
    QCOMPARE(labels, (QStringList{"1/2032", "", "2/2032", "3/2032"}));

    VERIFY_DB(other.write.commit());
    VERIFY_DB(outcome = a.cash.renumber(year, VoucherKind::Receipts, {QStringLiteral("EUR")}));
    QCOMPARE(outcome.numbered, 4);
    VERIFY_DB(labels = numbers(a));
    QCOMPARE(labels, (QStringList{"1/2032", "2/2032", "3/2032", "4/2032"}));
    // A deposit entered through the register beside it is there too.
    QCOMPARE(other.cash.addIndependent(deposit(9, 100)), QString());
    verifyIntact(a);
}

// The cash register numbers the year's payout vouchers and commits while a
// save of an order is past its checks and about to write the order's cash
// entries. Writing them would put their old, empty labels over the new
// numbers: the save is refused instead and the numbers stay.
void TestConcurrentSaves::renumberingWhileASaveWritesItsEntries()
{
    db::ConnectParams where;
    params(where);
    if (QTest::currentTestFailed() || where.databaseName.isEmpty())
        return;
    Program a(where), b(where);
    int id = -1;
    VERIFY_DB(id = storedOrder(a, 60));
    TravelOrder order;
    VERIFY_DB(order = loaded(b, id));
    soak::ChangeOrder(order, 61);
    const auto labels = [&] {
        QStringList found;
        db::TransactionGuard guard(a.write);
        db::Query q(a.write, QStringLiteral("SELECT COALESCE(OZNAKA,'') FROM BLPROMET WHERE IDNALOG=:ID ORDER BY IDBP"));
        q.bind(QStringLiteral("ID"), id);
        for (const QVariantList &r : q.fetchAll())
            found << r.at(0).toString().trimmed();
        guard.commit();
        return found;
    };
    const int year = 2026; // the year of the stored orders' entries

    RenumberOutcome renumbered;
    bool ran = false;
    b.database.setStatementSink([&](const QString &sql) {
        if (ran || !sql.startsWith(QLatin1String("UPDATE BLPROMET SET DATUM")))
            return;
        ran = true;
        renumbered = a.cash.renumber(year, VoucherKind::Payouts, {QStringLiteral("EUR")});
    });
    SaveOutcome outcome;
    VERIFY_DB(outcome = b.store.save(order));
    b.database.setStatementSink({});
    QVERIFY(ran);
    QVERIFY(renumbered.refusal.isEmpty());
    QVERIFY(!outcome.saved && outcome.writeFailed);
    QCOMPARE(outcome.problem->message,
             TravelOrderStore::changedElsewhereMessage(QStringLiteral("promijenjeno: stavke blagajne")));
    QStringList stored;
    VERIFY_DB(stored = labels());
    QCOMPARE(stored.size(), 2);
    for (const QString &label : stored)
        QVERIFY2(label.endsWith(QStringLiteral("/%1").arg(year)), qPrintable(label));
    verifyIntact(a, id, 60);

    // Opened again, the order saves with the numbers it now has.
    VERIFY_DB(order = loaded(b, id));
    soak::ChangeOrder(order, 61);
    VERIFY_DB(outcome = b.store.save(order));
    QVERIFY2(outcome.saved, qPrintable(outcome.problem ? outcome.problem->message : QString()));
    QStringList after;
    VERIFY_DB(after = labels());
    QCOMPARE(after, stored);
}

// The lists of a program read in its read transaction, which stays open:
// a list read again shows the orders and cash entries another program has
// committed since, and nothing of what it has not committed yet.
void TestConcurrentSaves::listsShowWhatOthersCommitted()
{
    db::ConnectParams where;
    params(where);
    if (QTest::currentTestFailed() || where.databaseName.isEmpty())
        return;
    Program a(where), b(where);
    const QDate day(2033, 2, 14);
    OrderListFilter filter;
    const auto ordersOfDay = [&] {
        return OrdersOfDay(a.read, OrderDateColumn::DatumObrade, day, filter).rows.size();
    };
    CashFilter cashFilter;
    cashFilter.from = cashFilter.to = day;
    QCOMPARE(ordersOfDay(), 0);
    QCOMPARE(a.cash.list(cashFilter).size(), 0);
    QVERIFY(a.read.isActive());

    TravelOrder order = soak::MakeOrder(30, day);
    VERIFY_DB(b.write.start());
    VERIFY_DB(db::Query(b.write, QStringLiteral("INSERT INTO BLPROMET (DATUM,IZNOS,TIP,TIP2,IDNALOG,VALUTA,OPIS) "
                                                "VALUES ('2033-02-14',20,4,4,-1,'EUR','Polog')")).exec());
    QCOMPARE(ordersOfDay(), 0);
    QCOMPARE(a.cash.list(cashFilter).size(), 0);
    VERIFY_DB(b.write.commit());
    QVERIFY(b.store.save(order).saved);

    QVERIFY(a.read.isActive()); // the same transaction, read again
    QCOMPARE(ordersOfDay(), 1);
    QCOMPARE(a.cash.list(cashFilter).size(), 3); // the deposit and the order's two entries
}

QTEST_GUILESS_MAIN(TestConcurrentSaves)
#include "tst_concurrentsaves.moc"
