// The editor's choice lists kept between openings: what a change of a table
// makes read again (and that the kept lists then equal a fresh read), the
// relations after the editor's own saves, "Obnovi" and a new connection.

#include "orders/editing/OrderEditing.h"
#include "orders/OrderEditorFixture.h"
#include "orders/store/OrderChoiceListCache.h"

#include <QtTest>

using namespace kalvor;

namespace {

// Compares every group of two choice-list sets; partners are compared on id, name and code alone,
// and the first differing group ends the comparison through the short-circuiting &&.
bool sameLists(const OrderChoiceLists &a, const OrderChoiceLists &b)
{
    // The sizes are checked first so that the index loop below never reads past the shorter
    // vector.
    const auto samePartners = [](const QVector<PartnerChoice> &x, const QVector<PartnerChoice> &y) {
        if (x.size() != y.size())
            return false;
        for (int i = 0; i < x.size(); ++i)
            if (x.at(i).id != y.at(i).id || x.at(i).name != y.at(i).name || x.at(i).code != y.at(i).code)
                return false;
        return true;
    };
    return a.staff.drivers == b.staff.drivers && a.staff.employees == b.staff.employees && a.vehicles == b.vehicles
        && a.trailers == b.trailers && samePartners(a.partners, b.partners) && a.countries == b.countries
        && a.currencies == b.currencies && a.relations == b.relations;
}

} // namespace

// The cache is reached through static calls and outlives each slot, so every slot measures group
// reads as a difference from a count taken inside the slot, never as an absolute number.
class TestOrderChoiceListCache : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void keptUntilATableChanges_data();
    void keptUntilATableChanges();
    void changeOfAnotherConnection();
    void relationsFollowTheEditorsSaves();
    void reloadAndNewConnectionReadEverything();

private:
    // Both variants through the cache; false when one differs from a fresh
    // read of the database.
    bool bothVariantsFresh();

    // Made by init for each slot and dropped by cleanup, so every slot starts from its own fixture
    // database.
    std::unique_ptr<test::OrderEditorFixture> f;
};

void TestOrderChoiceListCache::init()
{
    // The partner row is inserted only when the fixture could be made; it gives the partner group
    // a row with id 1 for the "partner renamed" case to change.
    f = test::makeOrderEditorFixture();
    if (f)
        f->db.exec(QStringLiteral("INSERT INTO PARTNERI (IDPARTNER,NAZIV,SIFRA) VALUES (1,'Putarina SLO','P1')"));
}

void TestOrderChoiceListCache::cleanup()
{
    // Dropping the fixture here keeps one slot's database from being seen by the next.
    f.reset();
}

bool TestOrderChoiceListCache::bothVariantsFresh()
{
    // Each variant is first asked of the cache, which may read or reuse its lists, and is then
    // compared with LoadOrderChoiceLists, which reads the database directly; so one call both
    // fills the cache and checks it.
    for (bool activeOnly : {true, false}) {
        const OrderChoiceLists kept = OrderChoiceListCache::lists(f->data.Read, activeOnly);
        if (!sameLists(kept, LoadOrderChoiceLists(f->data.Read, activeOnly)))
            return false;
    }
    return true;
}

void TestOrderChoiceListCache::keptUntilATableChanges_data()
{
    QTest::addColumn<QString>("change");
    // Groups read again for the two variants together: the employee and
    // vehicle lists once per variant, the others once.
    QTest::addColumn<int>("reads");
    // An empty change runs no statement, so the second pass must read nothing: 0.
    QTest::newRow("nothing changed") << QString() << 0;
    // Vehicles and trailers both live in VOZILO, so adding, renaming or deleting either reads the
    // vehicle group once per variant: 2 in all.
    QTest::newRow("vehicle added")
        << "INSERT INTO VOZILO (IDVOZ,MARKAITIP,OZNAKA,VRSTA,AKTIVNOALL) VALUES (13,'Volvo FH','ZG-300-B',0,1)" << 2;
    QTest::newRow("vehicle renamed") << "UPDATE VOZILO SET MARKAITIP='MAN TGS' WHERE IDVOZ=11" << 2;
    QTest::newRow("trailer deleted") << "DELETE FROM VOZILO WHERE IDVOZ=21" << 2;
    QTest::newRow("employee made inactive") << "UPDATE DJELATNICI SET AKTIVNOALL=0 WHERE IDDJ=1" << 2;
    QTest::newRow("employee deleted") << "DELETE FROM DJELATNICI WHERE IDDJ=4" << 2;
    QTest::newRow("partner renamed") << "UPDATE PARTNERI SET NAZIV='Autocesta' WHERE IDPARTNER=1" << 1;
    QTest::newRow("country added") << "INSERT INTO DRZAVE (ID,DRZAVA,OZNAKA) VALUES (3,'Italija','I')" << 1;
    QTest::newRow("currency renamed") << "UPDATE VALUTE SET NAZIV='euro (EMU)' WHERE OZNAKA='EUR'" << 1;
    // The order is written by the test's own statement and not through the editor; the relations
    // group, read once for both variants, must still be read again.
    QTest::newRow("order stored elsewhere")
        << "INSERT INTO NALOZI (IDNALOG,OZNAKA,RELACIJA) VALUES (GEN_ID(GEN_NALOZI_ID,1),'X-1','Rijeka - Milano')" << 1;
}

void TestOrderChoiceListCache::keptUntilATableChanges()
{
    QFETCH(QString, change);
    QFETCH(int, reads);
    // The first pass fills the cache for both variants; its reads are left out of the count by
    // taking the baseline after it.
    QVERIFY(bothVariantsFresh());
    const int before = OrderChoiceListCache::groupReads();
    QVERIFY(bothVariantsFresh());
    // A second pass with nothing changed must be served wholly from the kept lists.
    QCOMPARE(OrderChoiceListCache::groupReads(), before);
    if (!change.isEmpty())
        VERIFY_DB(f->db.exec(change));
    QVERIFY(bothVariantsFresh());
    // After the change, exactly the affected groups are read again, and the check inside
    // bothVariantsFresh proves the kept lists then equal a fresh read.
    QCOMPARE(OrderChoiceListCache::groupReads() - before, reads);
}

void TestOrderChoiceListCache::changeOfAnotherConnection()
{
    QVERIFY(bothVariantsFresh());
    // A second program on the same database: its own connection.
    db::Database other;
    VERIFY_DB(other.open(f->db.params()));
    {
        // The block ends the transaction before the second connection closes, and the write is
        // committed, so the change is visible to the fixture's connection.
        db::Transaction write(other);
        VERIFY_DB({
            db::TransactionGuard guard(write);
            db::Query q(write, QStringLiteral("UPDATE DJELATNICI SET IMEPREZIME='Horvat Ivo' WHERE IDDJ=1"));
            q.exec();
            guard.commit();
        });
    }
    other.close();
    const OrderChoiceLists lists = OrderChoiceListCache::lists(f->data.Read, true);
    // driverIndex(1) finds where employee id 1 sits in the drivers list; the kept name must
    // already be the one the other connection wrote.
    QCOMPARE(lists.staff.drivers.at(lists.driverIndex(1)).name, QStringLiteral("Horvat Ivo"));
    QVERIFY(bothVariantsFresh());
}

void TestOrderChoiceListCache::relationsFollowTheEditorsSaves()
{
    OrderEditing editing(f->data, f->settings);
    QVERIFY(editing.open(OrderEditing::Mode::New));
    editing.order().relation = QStringLiteral("Zagreb - Graz");
    // One section is added so that the save has a section to store.
    editing.order().sections.append(SectionRow{QDate::currentDate(), 1000, QStringLiteral("Zagreb")});
    QVERIFY(editing.save().saved);
    const int id = editing.order().id;

    OrderEditing stored(f->data, f->settings);
    QVERIFY(stored.open(OrderEditing::Mode::Existing, id));
    // The relations offered come from stored orders, so the list holds only the relation just
    // saved.
    QCOMPARE(stored.lists().relations, QStringList{QStringLiteral("Zagreb - Graz")});
    // Saved unchanged: the relations stay as they were read.
    const int before = OrderChoiceListCache::groupReads();
    QVERIFY(stored.save().saved);
    QVERIFY(stored.open(OrderEditing::Mode::Existing, id));
    // Saving with the relation unchanged must not make the next opening read any group again.
    QCOMPARE(OrderChoiceListCache::groupReads(), before);
    // Saved with another relation: the old one is no longer offered.
    stored.order().relation = QStringLiteral("Zagreb - Linz");
    QVERIFY(stored.save().saved);
    QVERIFY(stored.open(OrderEditing::Mode::Existing, id));
    // The list is rebuilt from the stored orders rather than extended, so the old relation
    // disappears.
    QCOMPARE(stored.lists().relations, QStringList{QStringLiteral("Zagreb - Linz")});
    QVERIFY(bothVariantsFresh());
}

void TestOrderChoiceListCache::reloadAndNewConnectionReadEverything()
{
    OrderEditing editing(f->data, f->settings);
    QVERIFY(editing.open(OrderEditing::Mode::New));
    editing.order().sections.append(SectionRow{QDate::currentDate(), 1000, QStringLiteral("Zagreb")});
    QVERIFY(editing.save().saved);
    QVERIFY(editing.open(OrderEditing::Mode::Existing, editing.order().id));

    int before = OrderChoiceListCache::groupReads();
    QVERIFY(editing.reload()); // "Obnovi"
    QVERIFY(editing.open(OrderEditing::Mode::Existing, editing.order().id));
    // "Obnovi" drops every kept group, so the next opening reads all kChoiceListGroupCount groups.
    QCOMPARE(OrderChoiceListCache::groupReads() - before, kChoiceListGroupCount);

    // Closing and reopening the connection must also drop the kept lists: the next opening again
    // reads every group.
    f->db.close();
    f->db.open();
    before = OrderChoiceListCache::groupReads();
    QVERIFY(editing.open(OrderEditing::Mode::Existing, editing.order().id));
    QCOMPARE(OrderChoiceListCache::groupReads() - before, kChoiceListGroupCount);
}

QTEST_MAIN(TestOrderChoiceListCache)
#include "tst_orderchoicelistcache.moc"
