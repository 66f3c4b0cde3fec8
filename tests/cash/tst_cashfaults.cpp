// Every write of the cash desk with a failure forced at each of its
// statements in turn: each failure is reported and leaves every table as it
// was; the screen shows the database's message.

#include "cash/CashRegister.h"
#include "cash/ClosedPeriods.h"
#include "cash/OpeningBalances.h"
#include "cash/ui/TBlagajnaForm.h"
#include "core/Settings.h"
#include "core/TDataModule1.h"
#include "core/db/Script.h"
#include "support/FaultSweep.h"
#include "support/ScriptedPrompter.h"
#include "support/TestDatabase.h"

#include <QPushButton>
#include <QtTest>

using namespace kalvor;

namespace {

// Bundles the data module with a cash register and opening balances on its Read connection and
// IBTransaction1, so each write lambda gets everything from one reference.
struct Desk
{
    TDataModule1 &data;
    CashRegister cash{data.Read, data.IBTransaction1};
    OpeningBalances openings{data.Read, data.IBTransaction1};
    // The smallest IDBP among the entries on the given day of March 2009, read under a guard on
    // Read. init adds one entry each on the 10th and the 11th, so these pick exactly those.
    int entryOfDay(int day) const
    {
        db::TransactionGuard guard(data.Read);
        db::Query q(data.Read, QStringLiteral("SELECT MIN(IDBP) FROM BLPROMET WHERE DATUM=:D"));
        q.bind(QStringLiteral("D"), QDate(2009, 3, day));
        return q.scalar().toInt();
    }
};

// A 40 EUR entry of kind 4 on 14.03.2009, used both to add a new entry and to overwrite the entry
// of the 11th.
const IndependentEntry deposit{QStringLiteral("Polog"), QStringLiteral("P-9"), 40, QStringLiteral("EUR"),
                               QDate(2009, 3, 14), 4};

// The writes, by name; each returns true when it reports success.
const QVector<QPair<QString, std::function<bool(Desk &)>>> &writes()
{
    // Built on first use and then shared. The data rows of everyStatementFails and the sweep index
    // the same list, so a row's name always matches its write.
    static const QVector<QPair<QString, std::function<bool(Desk &)>>> w{
        {QStringLiteral("independent entry added"), [](Desk &d) { return d.cash.addIndependent(deposit).isEmpty(); }},
        {QStringLiteral("independent entry changed"),
         [](Desk &d) { return d.cash.changeIndependent(d.entryOfDay(11), deposit).isEmpty(); }},
        {QStringLiteral("entry deleted"), [](Desk &d) { return d.cash.deleteEntry(d.entryOfDay(10)).isEmpty(); }},
        {QStringLiteral("receipts renumbered"),
         [](Desk &d) {
             // Renumbering covers both currencies, so the write changes several rows, EUR before
             // USD, before any forced failure.
             return d.cash.renumber(2009, VoucherKind::Receipts, {QStringLiteral("EUR"), QStringLiteral("USD")})
                 .refusal.isEmpty();
         }},
        {QStringLiteral("payouts renumbered"),
         [](Desk &d) {
             return d.cash.renumber(2009, VoucherKind::Payouts, {QStringLiteral("EUR"), QStringLiteral("USD")})
                 .refusal.isEmpty();
         }},
        {QStringLiteral("opening balance added"),
         [](Desk &d) { return d.openings.add(2010, QStringLiteral("EUR"), 5, false) > 0; }},
        {QStringLiteral("opening balance replaced"),
         [](Desk &d) { return d.openings.add(2009, QStringLiteral("EUR"), 7, true) > 0; }},
        {QStringLiteral("opening balance changed"),
         [](Desk &d) {
             // Moves the first EUR opening to USD with 8. change and deleteMatching return nothing
             // checked here, so these two lambdas report success unconditionally.
             d.openings.change(d.openings.list(QStringLiteral("EUR")).first().id, 2009, QStringLiteral("USD"), 8);
             return true;
         }},
        {QStringLiteral("opening balance deleted"),
         [](Desk &d) {
             d.openings.deleteMatching(d.openings.list(QStringLiteral("EUR")).first());
             return true;
         }},
        {QStringLiteral("period closed"),
         [](Desk &d) {
             // USD has no closing yet. EUR is closed through 28.02.2009 by init, and the reopen
             // below acts on that closing.
             return ClosedPeriods::close(d.data.IBTransaction1, QStringLiteral("USD"), QDate(2009, 1, 31),
                                         QStringLiteral("blagajnik"))
                 .isEmpty();
         }},
        {QStringLiteral("period reopened"),
         [](Desk &d) {
             // reopen's result is not checked, so this case reports success unconditionally.
             ClosedPeriods::reopen(d.data.IBTransaction1, QStringLiteral("EUR"), QDate(2009, 1, 20),
                                   QStringLiteral("blagajnik"));
             return true;
         }},
    };
    return w;
}

} // namespace

// init gives every test a fresh data module and database holding seven March 2009 entries in EUR
// and USD, one EUR opening and a EUR closing; cleanup tears them down.
class TestCashFaults : public QObject
{
    Q_OBJECT

    QTemporaryDir m_config;
    std::unique_ptr<TDataModule1> m_dm;
    std::unique_ptr<test::TestDatabase> m_db;

    // Inserts a March 2009 entry with TIP2 equal to TIP. In init, receipts get the unnumbered
    // label UP-__ and payouts IS-__, which renumbering then rewrites.
    void addEntry(int day, int kind, const QString &currency, double amount, int orderId, const QString &label)
    {
        m_db->exec(QStringLiteral("INSERT INTO BLPROMET (DATUM,TIP,TIP2,VALUTA,IZNOS,IDNALOG,OPIS,OZNAKA,NOZNAKA,RADNIK) "
                                  "VALUES (:D,:T,:T,:V,:I,:N,'opis',:L,'3/2009','Horvat Ivan')"),
                   {{QStringLiteral("D"), QDate(2009, 3, day)},
                    {QStringLiteral("T"), kind},
                    {QStringLiteral("V"), currency},
                    {QStringLiteral("I"), amount},
                    {QStringLiteral("N"), orderId},
                    {QStringLiteral("L"), label}});
    }

private slots:
    // Points the configuration at the temporary directory, so settings the screen test writes stay
    // there.
    void initTestCase() { qputenv("KALVOR_CONFIG_DIR", m_config.path().toUtf8()); }

    void init()
    {
        // A new data module and database for every test, so each write of the sweep starts from
        // the same tables.
        m_dm = std::make_unique<TDataModule1>();
        m_db = std::make_unique<test::TestDatabase>(m_dm->DB);
        m_db->exec(QStringLiteral("INSERT INTO VALUTE VALUES ('EUR','euro')"));
        m_db->exec(QStringLiteral("INSERT INTO VALUTE VALUES ('USD','dolar')"));
        // Several vouchers of each kind and currency, so that a renumbering
        // writes more than one row before a failure.
        addEntry(10, 0, QStringLiteral("EUR"), 50, 3, QStringLiteral("UP-__"));
        addEntry(11, 4, QStringLiteral("EUR"), 100, -1, QStringLiteral("P-1"));
        addEntry(12, 0, QStringLiteral("EUR"), 20, 3, QStringLiteral("UP-__"));
        addEntry(12, 1, QStringLiteral("EUR"), 30, 3, QStringLiteral("IS-__"));
        addEntry(13, 2, QStringLiteral("EUR"), 15, 4, QStringLiteral("IS-__"));
        addEntry(13, 0, QStringLiteral("USD"), 7, 4, QStringLiteral("UP-__"));
        addEntry(14, 1, QStringLiteral("USD"), 9, 4, QStringLiteral("IS-__"));
        m_db->exec(QStringLiteral("INSERT INTO BLPOCSTANJE (IDSTANJE,GODINA,VALUTA,IZNOS) VALUES (1,2009,'EUR',300)"));
        // EUR is closed through 28 February, before every entry here.
        m_db->exec(QStringLiteral("INSERT INTO BLZAKLJUCENJE (VALUTA,DATUM,KORISNIK,VRIJEME) "
                                  "VALUES ('EUR','2009-02-28','blagajnik','2009-03-01 08:00:00')"));
    }

    void cleanup()
    {
        // The fixture was built on m_dm's DB, so it is destroyed first.
        m_db.reset();
        m_dm.reset();
    }

    void everyStatementFails_data()
    {
        QTest::addColumn<int>("write");
        // One data row per write, named as in writes().
        for (int i = 0; i < writes().size(); ++i)
            QTest::newRow(qPrintable(writes().at(i).first)) << i;
    }

    void everyStatementFails()
    {
        QFETCH(int, write);
        Desk desk{*m_dm};
        // The desk is made once per row and shared by every run the sweep makes; only
        // IBTransaction1 is handed to the macro.
        VERIFY_FAULT_SWEEP(writes().at(write).first, m_dm->IBTransaction1,
                           [&] { return writes().at(write).second(desk); });
    }

    // Through the screen: "Oznake uplatnica" failing at its last statement
    // (the numbering of the USD receipt, after the EUR ones) shows the
    // database's message and keeps every label.
    void screenShowsTheMessage()
    {
        test::ScriptedPrompter prompter;
        Settings::current().set(QStringLiteral("DefValuta"), QStringLiteral("EUR"));
        TBlagajnaForm screen(*m_dm);
        screen.prepareOpening(QDate(2009, 3, 20));
        // BLPROMET as it stands before anything runs; the screen's failed numbering must leave it
        // identical.
        const QString before = test::TableFingerprint(m_dm->IBTransaction1, {QStringLiteral("BLPROMET")});

        // The statements of the numbering alone.
        Desk desk{*m_dm};
        // Counts the statements one successful renumbering sends, using the process-wide counter,
        // so the failure can be armed at the last of them.
        const qint64 start = db::Database::statementsSentByProgram();
        VERIFY_DB(desk.cash.renumber(2009, VoucherKind::Receipts, {QStringLiteral("EUR"), QStringLiteral("USD")}));
        const int statements = int(db::Database::statementsSentByProgram() - start);
        // The successful run changed the labels. This resets every TIP 0 row to UP-__ with no
        // OBROJ; init labelled all three of them that way, so the table matches the fingerprint
        // again.
        m_dm->IBTransaction1.start();
        VERIFY_DB(db::executeImmediate(m_dm->IBTransaction1, QStringLiteral("UPDATE BLPROMET SET OZNAKA='UP-__', "
                                                                            "OBROJ=NULL WHERE TIP=0")));
        m_dm->IBTransaction1.commit();
        QCOMPARE(test::TableFingerprint(m_dm->IBTransaction1, {QStringLiteral("BLPROMET")}), before);

        prompter.answers.enqueue(true);
        // Arms the failure at statement number `statements`, the last one the numbering sends.
        db::Database::failStatement(statements);
        // The button named numberReceipts runs the same renumbering through the screen.
        screen.findChild<QPushButton *>(QStringLiteral("numberReceipts"))->click();
        // The click used up the armed failure, so it cannot fire in a later test.
        QVERIFY(!db::Database::isFailureArmed());
        QCOMPARE(prompter.messages, QStringList{db::Database::injectedFailureMessage()});
        QCOMPARE(prompter.kinds, QList<Prompter::Kind>{Prompter::Kind::Error});
        // Everything was rolled back: no transaction is left open and BLPROMET is unchanged,
        // including the EUR receipts numbered before the failing USD statement.
        QVERIFY(!m_dm->IBTransaction1.isActive());
        QCOMPARE(test::TableFingerprint(m_dm->IBTransaction1, {QStringLiteral("BLPROMET")}), before);
    }
};

QTEST_MAIN(TestCashFaults)
#include "tst_cashfaults.moc"
