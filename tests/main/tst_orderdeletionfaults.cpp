// Deleting a travel order with a failure forced at each of its statements
// in turn: each failure is reported and leaves the order with every row of
// it. Through "Obriši nalog" the user sees the database's message and the
// order stays listed.

#include "cash/ClosedPeriods.h"
#include "main/OrderDeletion.h"
#include "main/ui/TMainForm.h"
#include "orders/editing/OrderEditing.h"
#include "orders/OrderEditorFixture.h"
#include "support/FaultSweep.h"

#include <QTableView>
#include <QtTest>

using namespace kalvor;

// Each test gets a new fixture from init and loses it in cleanup. storeOrder fills one order
// through OrderEditing and saves it, so the rows under test come from the editor's own save.
class TestOrderDeletionFaults : public QObject
{
    Q_OBJECT

    std::unique_ptr<test::OrderEditorFixture> f;

    // An order with rows in every table that hangs on it.
    int storeOrder(const QString &label)
    {
        // A new OrderEditing is opened in New mode for each stored order. If it cannot open,
        // storeOrder returns -1, and the callers' QVERIFY(id > 0) stops the test.
        OrderEditing editing(f->data, f->settings);
        if (!editing.open(OrderEditing::Mode::New))
            return -1;
        TravelOrder &o = editing.order();
        editing.setLabel(label);
        // This writes into the first driver slot, so the order opened in New mode must already
        // hold one.
        o.drivers[0] = {1, QStringLiteral("Horvat Ivan"), true};
        o.loaders = {{4, QStringLiteral("Šimić Ana"), true}};
        o.sections = {SectionRow{QDate(2026, 3, 1), 100000, QStringLiteral("Zagreb"), QTime(8, 0), QTime(17, 0)},
                      SectionRow{QDate(2026, 3, 2), 101250, QStringLiteral("München"), QTime(7, 0), QTime(15, 0)}};
        o.advances = {{-1, 1, QStringLiteral("Horvat Ivan"), QDate(2026, 3, 1), 200, QStringLiteral("EUR")}};
        Receipt r;
        r.date = QDate(2026, 3, 2);
        r.amount = 45;
        r.currency = QStringLiteral("EUR");
        r.inFavourOf = QStringLiteral("Putarina SLO");
        o.receipts = {r};
        Blagajna b;
        b.date = QDateTime(QDate(2026, 3, 1), QTime(0, 0));
        b.amount = 200;
        b.kind = Blagajna::AdvancePayment;
        b.employeeId = 1;
        b.employeeName = QStringLiteral("Horvat Ivan");
        b.voucherLabel = QStringLiteral("IS-__");
        b.currency = QStringLiteral("EUR");
        o.cash = {b};
        // Multi-country text is set so that the save stores this part of the order as well as the
        // driver, loader, section, advance, receipt and cash rows.
        o.multiCountryText = QStringLiteral("<PDNSTAVKA><DRZAVA>Austrija</DRZAVA></PDNSTAVKA>\r\n");
        // The id is read only after save() reports saved. A failed save gives -1 rather than an id
        // with no rows behind it.
        return editing.save().saved ? o.id : -1;
    }

private slots:
    void init()
    {
        f = test::makeOrderEditorFixture();
        // The automatic label setting is switched off before any order is stored, and storeOrder
        // sets the label itself.
        f->settings.set(QStringLiteral("AutomatskaOznaka"), 0);
        // A closed period of another currency: the deletion reads the
        // order's cash entries against it first.
        VERIFY_DB(ClosedPeriods::close(f->data.IBTransaction1, QStringLiteral("HRK"), QDate(2025, 12, 31),
                                       QStringLiteral("ana")));
    }
    // Resetting the fixture after each test means the next init builds its data again from
    // scratch.
    void cleanup() { f.reset(); }

    void everyStatementFails()
    {
        const int id = storeOrder(QStringLiteral("7/2026"));
        QVERIFY(id > 0);
        // DeleteOrder returns an empty string on success and a message otherwise, so the lambda
        // gives the sweep true only when the deletion went through.
        VERIFY_FAULT_SWEEP("order deleted", f->data.IBTransaction1,
                           [&] { return DeleteOrder(f->data.IBTransaction1, id).isEmpty(); });
        // Only one order was stored here, so a count of zero shows that the run with no forced
        // failure deleted it.
        QCOMPARE(f->db.scalar(QStringLiteral("SELECT COUNT(*) FROM NALOZI")).toInt(), 0);
    }

    // "Obriši nalog" failing at the last table's delete.
    void mainWindowShowsTheMessage()
    {
        const int id = storeOrder(QStringLiteral("7/2026"));
        QVERIFY(id > 0);
        // The main form is built from the written settings, so the fixture's database path and the
        // Local flag must be saved before TMainForm is constructed.
        f->settings.set(QStringLiteral("DB"), f->db.path());
        f->settings.set(QStringLiteral("Local"), 1);
        QVERIFY(f->settings.write());
        TMainForm mainForm(f->data, f->settings);
        QVERIFY(mainForm.runShowStep());
        QCOMPARE(mainForm.currentOrderId(), id);
        // This fingerprint is taken before the failed delete and compared after it, which shows
        // that no table changed.
        const QString before = test::TableFingerprint(f->data.IBTransaction1);

        f->prompter.clear();
        f->prompter.answers.enqueue(true);
        // The sink sees each statement's text and arms a failure only when the NALOGVALUTA delete
        // comes up, so every earlier delete has already run inside the transaction.
        f->data.DB.setStatementSink([](const QString &sql) {
            if (sql.startsWith(QStringLiteral("DELETE FROM NALOGVALUTA")))
                db::Database::failStatement(1);
        });
        mainForm.deleteCurrentOrder();
        // The sink is cleared so that statements after the deletion are no longer watched.
        f->data.DB.setStatementSink({});
        // The armed failure must have been used up by the delete rather than left over to hit a
        // later statement.
        QVERIFY(!db::Database::isFailureArmed());
        QCOMPARE(f->prompter.questions.size(), 1);
        QCOMPARE(f->prompter.messages, QStringList{db::Database::injectedFailureMessage()});
        QCOMPARE(f->prompter.kinds, QList<Prompter::Kind>{Prompter::Kind::Error});
        // With the transaction no longer active and the fingerprint equal to the one taken before,
        // the deletes that did run left nothing behind.
        QVERIFY(!f->data.IBTransaction1.isActive());
        QCOMPARE(test::TableFingerprint(f->data.IBTransaction1), before);
        QCOMPARE(mainForm.currentOrderId(), id);
    }
};

QTEST_MAIN(TestOrderDeletionFaults)
#include "tst_orderdeletionfaults.moc"
