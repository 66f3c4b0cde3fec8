// The order's save with a failure forced at each of its statements in turn,
// for a new order and for a stored one whose rows are changed, removed and
// added: each failure shows the editor's message with the database's reason
// under it, leaves every table as it was, and the next save succeeds. The
// editor itself stays open with what was typed.

#include "orders/editing/OrderEditing.h"
#include "orders/OrderEditorFixture.h"
#include "orders/store/TravelOrderStore.h"
#include "orders/ui/TNoviNalog.h"
#include "support/FaultSweep.h"

#include <QPushButton>
#include <algorithm>
#include <QtTest>

using namespace kalvor;

namespace {

Receipt receipt(int day, double amount, const QString &currency, const QString &inFavourOf)
{
    Receipt r;
    r.date = QDate(2026, 3, day);
    r.amount = amount;
    r.currency = currency;
    r.inFavourOf = inFavourOf;
    return r;
}

Blagajna cashEntry(int employeeId, const QString &employee, double amount)
{
    Blagajna b;
    b.date = QDateTime(QDate(2026, 3, 1), QTime(0, 0));
    b.amount = amount;
    b.kind = Blagajna::AdvancePayment;
    b.employeeId = employeeId;
    b.employeeName = employee;
    b.description = QStringLiteral("Nalog za isplatu akontacije");
    b.voucherLabel = QStringLiteral("IS-__");
    b.currency = QStringLiteral("EUR");
    return b;
}

// An order with rows in every child table.
void fill(OrderEditing &editing)
{
    TravelOrder &o = editing.order();
    editing.setLabel(QStringLiteral("7/2026"));
    o.relation = QStringLiteral("Zagreb - München");
    o.trailerId = 21;
    o.drivers[0] = {1, QStringLiteral("Horvat Ivan"), true};
    o.drivers[1] = {3, QStringLiteral("Kovač Marko"), true};
    o.loaders = {{4, QStringLiteral("Šimić Ana"), true}};
    o.sections = {SectionRow{QDate(2026, 3, 1), 100000, QStringLiteral("Zagreb"), QTime(8, 0), QTime(17, 0)},
                  SectionRow{QDate(2026, 3, 2), 100700, QStringLiteral("Graz"), QTime(7, 0), QTime(15, 0)},
                  SectionRow{QDate(2026, 3, 3), 101250, QStringLiteral("München"), QTime(7, 0), QTime(15, 0)}};
    o.advances = {{-1, 1, QStringLiteral("Horvat Ivan"), QDate(2026, 3, 1), 200, QStringLiteral("EUR")},
                  {-1, 4, QStringLiteral("Šimić Ana"), QDate(2026, 3, 1), 100, QStringLiteral("EUR")}};
    o.receipts = {receipt(2, 45, QStringLiteral("EUR"), QStringLiteral("Putarina SLO")),
                  receipt(3, 300, QStringLiteral("HRK"), QStringLiteral("Benzinska d.o.o."))};
    o.cash = {cashEntry(1, QStringLiteral("Horvat Ivan"), 200), cashEntry(4, QStringLiteral("Šimić Ana"), 100)};
    o.multiCountryText = QStringLiteral("<PDNSTAVKA><DRZAVA>Austrija</DRZAVA></PDNSTAVKA>\r\n");
}

// The stored order changed in every child table: a row removed, one
// changed and one added in each. The loader goes, with her advance and its
// cash entry.
void change(TravelOrder &o)
{
    const auto ofLoader = [](const auto &rows) {
        return int(std::find_if(rows.begin(), rows.end(), [](const auto &r) { return r.employeeId == 4; })
                   - rows.begin());
    };
    o.relation = QStringLiteral("Zagreb - Graz - München");
    o.loaders.clear();
    o.drivers[1] = {};
    o.removeSection(1);
    o.sections[1].relation = QStringLiteral("Salzburg");
    o.sections.append(SectionRow{QDate(2026, 3, 4), 102000, QStringLiteral("Wien"), QTime(7, 0), QTime(15, 0)});
    o.removeAdvance(ofLoader(o.advances));
    o.advances[0].amount = 250;
    o.advances.append({-1, 1, QStringLiteral("Horvat Ivan"), QDate(2026, 3, 2), 50, QStringLiteral("HRK")});
    o.removeReceipt(0);
    o.receipts[0].amount = 320;
    o.receipts.append(receipt(4, 12, QStringLiteral("EUR"), QStringLiteral("Parking")));
    o.removeCashEntry(ofLoader(o.cash));
    o.cash[0].amount = 250;
    o.cash.append(cashEntry(1, QStringLiteral("Horvat Ivan"), 50));
    o.multiCountryText.clear();
}

} // namespace

class TestOrderFaults : public QObject
{
    Q_OBJECT

    std::unique_ptr<test::OrderEditorFixture> f;

private slots:
    void init()
    {
        f = test::makeOrderEditorFixture();
        f->settings.set(QStringLiteral("AutomatskaOznaka"), 0);
    }
    void cleanup() { f.reset(); }

    void everyStatementOfTheSaveFails_data()
    {
        QTest::addColumn<int>("mode");
        QTest::addColumn<bool>("automaticLabel");
        QTest::newRow("new order") << int(OrderEditing::Mode::New) << false;
        QTest::newRow("new order, label proposed at saving") << int(OrderEditing::Mode::New) << true;
        QTest::newRow("stored order changed") << int(OrderEditing::Mode::Existing) << false;
        QTest::newRow("new order after a stored one") << int(OrderEditing::Mode::Copy) << false;
    }

    void everyStatementOfTheSaveFails()
    {
        QFETCH(int, mode);
        QFETCH(bool, automaticLabel);
        f->settings.set(QStringLiteral("AutomatskaOznaka"), automaticLabel ? 1 : 0);
        std::unique_ptr<OrderEditing> source;
        if (mode != int(OrderEditing::Mode::New)) {
            source = std::make_unique<OrderEditing>(f->data, f->settings);
            QVERIFY(source->open(OrderEditing::Mode::New));
            fill(*source);
            QVERIFY(source->save().saved);
        }
        std::unique_ptr<OrderEditing> opened;
        if (mode == int(OrderEditing::Mode::Copy)) {
            opened = std::make_unique<OrderEditing>(f->data, f->settings);
            QVERIFY(opened->open(OrderEditing::Mode::Copy, source->order().id));
            opened->setLabel(QStringLiteral("8/2026"));
            opened->order().cash = source->order().cash;
            for (Blagajna &b : opened->order().cash)
                b.id = -1;
        } else if (mode == int(OrderEditing::Mode::New)) {
            opened = std::make_unique<OrderEditing>(f->data, f->settings);
            QVERIFY(opened->open(OrderEditing::Mode::New));
            // The label proposed at opening, proposed again at saving.
            const QString proposed = opened->order().label;
            fill(*opened);
            if (automaticLabel) {
                QVERIFY(!proposed.isEmpty());
                opened->setLabel(proposed);
            }
        }
        OrderEditing &editing = opened ? *opened : *source;
        if (mode == int(OrderEditing::Mode::Existing))
            change(editing.order());
        // The save as the editor runs it; every failure shows the editor's
        // message of the failed write with the database's reason under it.
        QStringList unexplained;
        const auto save = [&] {
            f->prompter.clear();
            const SaveOutcome outcome = editing.save();
            if (!outcome.saved
                && (f->prompter.messages.size() != 1
                    || !f->prompter.messages.first().endsWith(db::Database::injectedFailureMessage())
                    || f->prompter.kinds.first() != Prompter::Kind::Error))
                unexplained << f->prompter.messages.join(QLatin1Char('/'));
            return outcome.saved;
        };
        VERIFY_FAULT_SWEEP(QTest::currentDataTag(), f->data.IBTransaction1, save);
        QVERIFY2(unexplained.isEmpty(), qPrintable(unexplained.join(QLatin1Char('\n'))));

        // What the last save wrote is the order as the editor holds it.
        OrderEditing reloaded(f->data, f->settings);
        QVERIFY(reloaded.open(OrderEditing::Mode::Existing, editing.order().id));
        QCOMPARE(reloaded.order().sections.size(), 3);
        QCOMPARE(reloaded.order().advances.size(), 2);
        QCOMPARE(reloaded.order().receipts.size(), 2);
        QCOMPARE(reloaded.order().cash.size(), 2);
        QCOMPARE(reloaded.order().relation, editing.order().relation);
        QVERIFY(!reloaded.order().label.isEmpty());
    }

    // "Snimi promjene" failing in each phase of the save: among the order's
    // own rows (drivers, currencies, settlement) and among the rows with
    // keys of their own (advances, sections, receipts, cash entries). The
    // editor's message of that phase with the database's reason, nothing of
    // the change stored, the editor open with the change.
    void editorShowsTheMessage_data()
    {
        QTest::addColumn<QString>("after");
        QTest::addColumn<QString>("message");
        QTest::newRow("first phase") << "DELETE FROM VOZACI" << TravelOrderStore::headerFailureMessage();
        QTest::newRow("second phase") << "UPDATE AKONTACIJA" << TravelOrderStore::childrenFailureMessage();
    }

    void editorShowsTheMessage()
    {
        QFETCH(QString, after);
        QFETCH(QString, message);
        int id = -1;
        {
            OrderEditing editing(f->data, f->settings);
            QVERIFY(editing.open(OrderEditing::Mode::New));
            fill(editing);
            QVERIFY(editing.save().saved);
            id = editing.order().id;
        }
        TNoviNalog editor(f->data, f->settings);
        QVERIFY(editor.prepareExisting(id));
        change(editor.editing().order());
        const QString before = test::TableFingerprint(f->data.IBTransaction1);
        f->prompter.clear();
        f->data.DB.setStatementSink([&after](const QString &sql) {
            if (sql.startsWith(after))
                db::Database::failStatement(1);
        });
        editor.findChild<QPushButton *>(QStringLiteral("btnSnimi"))->click();
        f->data.DB.setStatementSink({});
        QVERIFY(!db::Database::isFailureArmed());
        QCOMPARE(f->prompter.messages,
                 QStringList{message + QLatin1Char('\n') + db::Database::injectedFailureMessage()});
        QCOMPARE(f->prompter.kinds, QList<Prompter::Kind>{Prompter::Kind::Error});
        QVERIFY(f->prompter.questions.isEmpty());
        QVERIFY(editor.result() != int(QDialog::Accepted));
        QCOMPARE(editor.editing().order().relation, QStringLiteral("Zagreb - Graz - München"));
        QVERIFY(!f->data.IBTransaction1.isActive());
        QCOMPARE(test::TableFingerprint(f->data.IBTransaction1), before);
        // Saved again, it is all there.
        QVERIFY(editor.saveOrder());
        QCOMPARE(f->db.scalar(QStringLiteral("SELECT RELACIJA FROM NALOZI")).toString(),
                 QStringLiteral("Zagreb - Graz - München"));
    }
};

QTEST_MAIN(TestOrderFaults)
#include "tst_orderfaults.moc"
