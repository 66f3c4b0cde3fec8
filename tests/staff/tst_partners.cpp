/*
 * Checks the partner repository and the partner receipt functions directly against a fresh fixture
 * database, with no window involved. PartnerRepository is built on the fixture's data: it inserts,
 * loads, updates, lists and removes PARTNERI rows, and its removalCheck reports whether removing a
 * partner needs a second question. PartnerReceipts and PartnerReceiptTotals read one partner's
 * RACUNI rows for a DayPeriod from f->data.Read, and DeletePartnerReceipt removes one row using
 * f->data.IBTransaction1. Each test sets up its rows inside VERIFY_DB, runs the code under test,
 * and checks the stored rows with plain SELECTs.
 */
#include "staff/PartnerFixture.h"
#include "staff/PartnerReceipts.h"
#include "staff/PartnerRepository.h"
#include "core/db/DbError.h"

#include <QTest>

using namespace kalvor;

// The partner records and the receipts paid to a partner with their sums
// per currency.
class TestPartners : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void recordRoundTrip();
    void changeMadeElsewhereIsNotOverwritten();
    void hostileNamesStoredAsWritten_data();
    void hostileNamesStoredAsWritten();
    void listedByName();
    void removalKeepsReceipts_data();
    void removalKeepsReceipts();
    void receiptsAndSumsPerCurrency_data();
    void receiptsAndSumsPerCurrency();
    void deleteReceiptOfAnOrder();

private:
    // Built in init and reset in cleanup, so no test sees rows left by another.
    std::unique_ptr<test::EmployeeFixture> f;
};

void TestPartners::init()
{
    f = test::makeEmployeeFixture();
}

void TestPartners::cleanup()
{
    f.reset();
}

void TestPartners::recordRoundTrip()
{
    // insert returns the new IDPARTNER, which is above 0. load by that id must give back every
    // field as written, including letters such as Č and Ž.
    PartnerRepository repository(f->data);
    PartnerRecord p;
    p.naziv = QStringLiteral("Čakovečki mlinovi d.d.");
    p.adresa = QStringLiteral("Mlinska 1");
    p.kontakt = QStringLiteral("040 375 000");
    p.ziro = QStringLiteral("2340009-1100012345");
    p.devizni = QStringLiteral("HR12 2340 0091 1000 1234 5");
    p.drzava = QStringLiteral("Hrvatska");
    p.sifra = QStringLiteral("ČM-01");
    p.mbr = QStringLiteral("03141519");
    int id = -1;
    VERIFY_DB(id = repository.insert(p));
    QVERIFY(id > 0);
    std::optional<PartnerRecord> back;
    VERIFY_DB(back = repository.load(id));
    QVERIFY(back);
    QCOMPARE(back->id, id);
    QCOMPARE(back->naziv, p.naziv);
    QCOMPARE(back->adresa, p.adresa);
    QCOMPARE(back->kontakt, p.kontakt);
    QCOMPARE(back->ziro, p.ziro);
    QCOMPARE(back->devizni, p.devizni);
    QCOMPARE(back->drzava, p.drzava);
    QCOMPARE(back->sifra, p.sifra);
    QCOMPARE(back->mbr, p.mbr);

    // update writes a field changed on a record that the same repository loaded.
    back->adresa = QStringLiteral("Žitna 2");
    VERIFY_DB(repository.update(*back));
    QCOMPARE(f->db.scalar("SELECT ADRESA FROM PARTNERI WHERE IDPARTNER=:ID", {{"ID", id}}).toString(),
             QString("Žitna 2"));
    // An id with no row gives an empty optional rather than a record.
    VERIFY_DB(QVERIFY(!repository.load(id + 100)));
}

// Two windows (or programs) change one partner: the second change, made on
// the partner as it was before the first, is refused instead of undoing the
// first; read again, it is written. A window writes its own change twice;
// a partner deleted elsewhere is not written either.
void TestPartners::changeMadeElsewhereIsNotOverwritten()
{
    PartnerRepository first(f->data), second(f->data);
    PartnerRecord p;
    p.naziv = QStringLiteral("Mlinar d.o.o.");
    int id = -1;
    VERIFY_DB(id = first.insert(p));
    std::optional<PartnerRecord> a, b;
    VERIFY_DB(a = first.load(id));
    VERIFY_DB(b = second.load(id));
    a->adresa = QStringLiteral("Mlinska 1");
    VERIFY_DB(first.update(*a));
    b->kontakt = QStringLiteral("040 375 000");
    // Record b was loaded before first's update, so writing it is refused with a DbError carrying
    // RowChangedElsewhereMessage.
    try {
        second.update(*b);
        QFAIL("the older partner was written over the change");
    } catch (const db::DbError &e) {
        QCOMPARE(e.message(), RowChangedElsewhereMessage());
    }
    const auto stored = [&](const char *column) {
        return f->db.scalar(QStringLiteral("SELECT %1 FROM PARTNERI WHERE IDPARTNER=:ID").arg(column), {{"ID", id}})
            .toString();
    };
    // Neither of b's changes reached the row: ADRESA keeps first's value, and KONTAKT stays empty.
    QCOMPARE(stored("ADRESA"), QString("Mlinska 1"));
    QCOMPARE(stored("KONTAKT"), QString());

    // Loaded again, b carries first's change and can be written. Its next write is not refused
    // either, because the only later change to the row is b's own.
    VERIFY_DB(b = second.load(id));
    b->kontakt = QStringLiteral("040 375 000");
    VERIFY_DB(second.update(*b));
    b->kontakt = QStringLiteral("040 375 001");
    VERIFY_DB(second.update(*b));
    QCOMPARE(stored("ADRESA"), QString("Mlinska 1"));
    QCOMPARE(stored("KONTAKT"), QString("040 375 001"));

    VERIFY_DB(a = first.load(id));
    VERIFY_DB(f->db.exec("DELETE FROM PARTNERI WHERE IDPARTNER=" + QString::number(id)));
    // The row is deleted behind the repository's back, so updating a, which was loaded before the
    // deletion, throws.
    QVERIFY_THROWS_EXCEPTION(db::DbError, first.update(*a));
}

// Names with quotes, statement fragments, wildcards and backslashes are
// stored, read and listed as typed; a name too long for its column (100) or
// with a character Windows-1250 lacks is refused naming the column, and
// nothing is written.
void TestPartners::hostileNamesStoredAsWritten_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("refusal"); // the start of the message; empty: stored

    QTest::newRow("apostrophe") << QStringLiteral("O'Brien & sinovi d.o.o.") << QString();
    QTest::newRow("statement") << QStringLiteral("'; DROP TABLE PARTNERI; --") << QString();
    QTest::newRow("wildcards and backslash") << QStringLiteral("50% _popust_ C:\\temp\\") << QString();
    QTest::newRow("a parameter's name") << QStringLiteral(":ID, :NAZIV") << QString();
    // 100 Ž letters fill NAZIV to its limit, and 101 go one past it.
    QTest::newRow("100 characters") << QString(100, u'Ž') << QString();
    QTest::newRow("101 characters") << QString(101, u'Ž')
                                    << QStringLiteral("Polje \"NAZIV\" ima 101 znakova, a može ih imati najviše 100.");
    // Each refusal quotes the first character that cannot be stored: the first Cyrillic О in one
    // case, the emoji in the other.
    QTest::newRow("Cyrillic") << QStringLiteral("ООО Транс") << QStringLiteral("Polje \"NAZIV\" sadrži znak \"О\"");
    QTest::newRow("emoji") << QStringLiteral("Brzi 🚚 prijevoz") << QStringLiteral("Polje \"NAZIV\" sadrži znak \"🚚\"");
}

void TestPartners::hostileNamesStoredAsWritten()
{
    QFETCH(QString, name);
    QFETCH(QString, refusal);
    PartnerRepository repository(f->data);
    PartnerRecord p;
    p.naziv = name;
    // ADRESA gets the same text, so each name is also stored and read back through a second
    // column.
    p.adresa = name.left(150);
    try {
        const int id = repository.insert(p);
        // Reaching this line means the insert was accepted, which only rows with an empty refusal
        // allow.
        QVERIFY2(refusal.isEmpty(), "taken");
        const std::optional<PartnerRecord> back = repository.load(id);
        QVERIFY(back);
        QCOMPARE(back->naziv, name);
        QCOMPARE(back->adresa, name.left(150));
        QStringList names;
        for (const PartnerRecord &listed : repository.list())
            names << listed.naziv;
        // list returns exactly the one stored partner, with its name unchanged.
        QCOMPARE(names, QStringList{name});
    } catch (const db::DbError &e) {
        // If a name meant to be stored is refused, the test fails and shows the database's
        // message.
        QVERIFY2(!refusal.isEmpty(), qPrintable(e.message()));
        // The text checked is userMessage, not message, since that is where the refusal naming the
        // column appears.
        QVERIFY2(e.userMessage().startsWith(refusal), qPrintable(e.userMessage()));
        // A refused insert writes no row at all.
        QCOMPARE(f->db.scalar("SELECT COUNT(*) FROM PARTNERI").toInt(), 0);
    }
}

void TestPartners::listedByName()
{
    VERIFY_DB({
        test::addPartner(f->db, 1, "Zagreb promet");
        test::addPartner(f->db, 2, "Čistoća");
        test::addPartner(f->db, 3, "Autoservis");
    });
    PartnerRepository repository(f->data);
    QStringList names;
    // Č sorts between A and Z here, which plain code-point order would not give, since Č is
    // U+010C.
    VERIFY_DB(for (const PartnerRecord &p : repository.list()) names << p.naziv);
    QCOMPARE(names, (QStringList{"Autoservis", "Čistoća", "Zagreb promet"}));
}

// Partner 7 gets 0 or 2 receipts. Partner 8 always has one receipt, which must survive in both
// cases.
void TestPartners::removalKeepsReceipts_data()
{
    QTest::addColumn<int>("receipts");
    QTest::addColumn<bool>("asksAgain");
    QTest::newRow("no receipts") << 0 << false;
    QTest::newRow("two receipts") << 2 << true;
}

void TestPartners::removalKeepsReceipts()
{
    QFETCH(int, receipts);
    QFETCH(bool, asksAgain);

    // Partner 7's first receipt belongs to order 12, and its second belongs to no order.
    VERIFY_DB({
        test::addPartner(f->db, 7, "Petrol");
        test::addPartner(f->db, 8, "Drugi");
        for (int i = 0; i < receipts; ++i)
            test::addReceipt(f->db, 100 + i, 7, i == 0 ? 12 : 0, QDate(2026, 3, 1), 10, "EUR");
        test::addReceipt(f->db, 200, 8, 0, QDate(2026, 3, 1), 10, "EUR");
    });
    PartnerRepository repository(f->data);
    RemovalCheck check;
    VERIFY_DB(check = repository.removalCheck(7));
    // With receipts, the check asks for a second confirmation with the reason below. Without them,
    // the removal needs no second question.
    QCOMPARE(check.outcome, asksAgain ? RemovalCheck::Outcome::Confirm : RemovalCheck::Outcome::Free);
    if (asksAgain)
        QCOMPARE(check.reason, QString("Partner kojeg želite obrisati ima pridružene račune!\nBrisanjem ćete izgubiti "
                                       "evidenciju o poslovanju s njim!\n\nJeste li sigurni da želite obrisati "
                                       "partnera?!"));
    // remove deletes the partner whether or not the check asked for a confirmation.
    VERIFY_DB(repository.remove(7));
    QCOMPARE(f->db.scalar("SELECT COUNT(*) FROM PARTNERI").toInt(), 1);
    // The receipts stay and keep the deleted key.
    QCOMPARE(f->db.scalar("SELECT COUNT(*) FROM RACUNI WHERE IDPARTNER=7").toInt(), receipts);
    // Partner 8's receipt is untouched.
    QCOMPARE(f->db.scalar("SELECT COUNT(*) FROM RACUNI").toInt(), receipts + 1);
}

void TestPartners::receiptsAndSumsPerCurrency_data()
{
    QTest::addColumn<QDate>("from");
    QTest::addColumn<QDate>("to");
    QTest::addColumn<QStringList>("numbers");
    QTest::addColumn<QStringList>("sums");

    // Each row gives a period, the receipt numbers expected in date order, and the per-currency
    // sums as "currency amount". A period of two null dates takes every date.
    QTest::newRow("all dates") << QDate() << QDate() << QStringList{"R1", "R2", "R3", "R4"}
                               << QStringList{"EUR 150.75", "HRK 1000.5"};
    QTest::newRow("March") << QDate(2026, 3, 1) << QDate(2026, 3, 31) << QStringList{"R2", "R3"}
                           << QStringList{"EUR 100.5", "HRK 1000.5"};
    QTest::newRow("both ends included") << QDate(2026, 3, 5) << QDate(2026, 3, 5) << QStringList{"R2"}
                                        << QStringList{"EUR 100.5"};
    // A year with no receipts gives no rows and no totals, not a currency with a sum of 0.
    QTest::newRow("nothing in it") << QDate(2025, 1, 1) << QDate(2025, 12, 31) << QStringList{} << QStringList{};
}

void TestPartners::receiptsAndSumsPerCurrency()
{
    QFETCH(QDate, from);
    QFETCH(QDate, to);
    QFETCH(QStringList, numbers);
    QFETCH(QStringList, sums);

    // For all dates, EUR sums to 50.25 + 100.5 + 0 = 150.75, and HRK is R3's 1000.5 alone. March
    // leaves R2 and R3. R1 is listed even though its amount is 0. Receipt "other" belongs to
    // partner 4 and never counts.
    VERIFY_DB({
        test::addPartner(f->db, 3, "Petrol");
        test::addPartner(f->db, 4, "Drugi");
        // An order's receipt, a fuel purchase outside orders and one paid to
        // the partner alone all count.
        test::addReceipt(f->db, 1, 3, 0, QDate(2026, 4, 2), 50.25, "EUR", "R4");
        test::addReceipt(f->db, 2, 3, 21, QDate(2026, 3, 5), 100.5, "EUR", "R2");
        test::addReceipt(f->db, 3, 3, -4, QDate(2026, 3, 20), 1000.5, "HRK", "R3");
        test::addReceipt(f->db, 4, 3, 0, QDate(2026, 2, 1), 0, "EUR", "R1");
        test::addReceipt(f->db, 5, 4, 0, QDate(2026, 3, 10), 99, "EUR", "other");
    });
    // Both ends of the period are included, so 5 March to 5 March keeps R2, which is dated 5
    // March.
    const DayPeriod period{from, to};
    QStringList listed;
    QStringList totals;
    // QString::number writes each sum with a dot and no trailing zeros, such as 150.75 or 1000.5.
    VERIFY_DB({
        for (const PartnerReceiptRow &r : PartnerReceipts(f->data.Read, 3, period))
            listed << r.broj;
        for (const QPair<QString, double> &t : PartnerReceiptTotals(f->data.Read, 3, period))
            totals << t.first + QLatin1Char(' ') + QString::number(t.second);
    });
    QCOMPARE(listed, numbers);
    QCOMPARE(totals, sums);
}

void TestPartners::deleteReceiptOfAnOrder()
{
    VERIFY_DB({
        test::addPartner(f->db, 3, "Petrol");
        test::addReceipt(f->db, 1, 3, 21, QDate(2026, 3, 5), 100.5, "EUR", "R1");
        test::addReceipt(f->db, 2, 3, 0, QDate(2026, 3, 6), 10, "EUR", "R2");
    });
    QVector<PartnerReceiptRow> rows;
    // The rows come back by date, so R1 (5 March) comes before R2 (6 March).
    VERIFY_DB(rows = PartnerReceipts(f->data.Read, 3, {}));
    QCOMPARE(rows.size(), 2);
    // R1 carries order 21 and counts as linked to an order, while R2, with 0, does not.
    QCOMPARE(rows.at(0).orderId, 21);
    QVERIFY(rows.at(0).linkedToOrder());
    QVERIFY(!rows.at(1).linkedToOrder());
    // Deleting a receipt that belongs to an order removes just that RACUNI row, and R2 remains.
    VERIFY_DB(DeletePartnerReceipt(f->data.IBTransaction1, rows.at(0).id));
    QCOMPARE(f->db.scalar("SELECT COUNT(*) FROM RACUNI").toInt(), 1);
    QCOMPARE(f->db.scalar("SELECT BROJ FROM RACUNI").toString(), QString("R2"));
}

QTEST_GUILESS_MAIN(TestPartners)
#include "tst_partners.moc"
