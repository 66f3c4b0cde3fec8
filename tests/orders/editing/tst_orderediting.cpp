// The editing of one travel order without a window: the refusals of empty
// choice lists in their order, the defaults of a new order, what the lists
// offer to new and stored orders, and a copy that keeps the journey but not
// the label and is stored as new rows.

#include "orders/editing/OrderEditing.h"
#include "orders/OrderEditorFixture.h"

#include <QtTest>

using namespace kalvor;

// Qt Test case class that drives OrderEditing with no window. Each slot opens an editor on the
// fixture's data and settings, makes edits through the editor's own calls, and then checks three
// things: the order's fields, the texts the fixture's prompter recorded, and the rows the save
// left in the database.
class TestOrderEditing : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void emptyListsRefuseInOrder_data();
    void emptyListsRefuseInOrder();
    void newOrderDefaults_data();
    void newOrderDefaults();
    void inactiveVehicleOnlyOnStoredOrder();
    void copyKeepsJourneyNotLabel();
    void labelFollowsTheDates();
    void storedLabelChangesOnlyWhenAsked();
    void proposalMovesPastLabelsInUse();
    void copyStartsWithItsProposedLabel();
    void changedElsewhereIsRefused_data();
    void changedElsewhereIsRefused();
    void leavingEmployeeWithAdvances_data();
    void leavingEmployeeWithAdvances();
    void figuresFollowEveryChange();
    void outdatedCashEntriesOfferedAtSaving_data();
    void outdatedCashEntriesOfferedAtSaving();
    void allowanceRateFollowsTheCountry();
    void storedOrderGetsRowsForEveryCurrency();
    void unsavedChangesAreNoticed();
    void farOdometerReadingAsks();
    void farReceiptOdometerReadingAsks();

private:
    // A new order with two sections, an advance and a receipt, saved.
    int storeOrder(const QString &label);

    // Created fresh in init before every test function and released in cleanup after it, so each
    // test starts from a newly made fixture. Its db, data, settings and prompter are shared by
    // every editor the test opens. Answers queued on the prompter are used up by the questions the
    // editor asks.
    std::unique_ptr<test::OrderEditorFixture> f;
};

void TestOrderEditing::init()
{
    // init runs before each row of a data-driven test as well, so the settings and table changes
    // of one row do not reach the next.
    f = test::makeOrderEditorFixture();
}

void TestOrderEditing::cleanup()
{
    f.reset();
}

// Each row lists the tables to empty before opening a new order and the single refusal the editor
// should give. The first two rows empty several tables, and the expected message shows which check
// comes first: drivers before currencies, and currencies before vehicles.
void TestOrderEditing::emptyListsRefuseInOrder_data()
{
    QTest::addColumn<QStringList>("emptied");
    QTest::addColumn<QString>("message");
    const QString drivers = QStringLiteral("Nemate definirane djelatnike-vozače. Izrada naloga nije moguća!");
    const QString currencies =
        QStringLiteral("Nemate definirane valute koje koristite u obračunima. Izrada naloga nije moguća!");
    const QString vehicles = QStringLiteral("Nemate definirana vozila. Izrada naloga nije moguća!");
    QTest::newRow("all empty: drivers first") << QStringList{"DJELATNICI", "VALUTE", "VOZILO"} << drivers;
    QTest::newRow("currencies before vehicles") << QStringList{"VALUTE", "VOZILO"} << currencies;
    QTest::newRow("vehicles") << QStringList{"VOZILO"} << vehicles;
    // Only inactive drivers: a new order has none to offer.
    QTest::newRow("only inactive drivers") << QStringList{"active drivers"} << drivers;
}

void TestOrderEditing::emptyListsRefuseInOrder()
{
    QFETCH(QStringList, emptied);
    QFETCH(QString, message);
    // "active drivers" is not a table. It stands for clearing AKTIVNOALL on every row with
    // VOZAC=1, so the driver rows remain but none of them is active. Every other entry is a table
    // name that is emptied outright.
    for (const QString &table : emptied) {
        if (table == u"active drivers")
            VERIFY_DB(f->db.exec("UPDATE DJELATNICI SET AKTIVNOALL=0 WHERE VOZAC=1"));
        else
            VERIFY_DB(f->db.exec(QStringLiteral("DELETE FROM ") + table));
    }
    OrderEditing editing(f->data, f->settings);
    // A refused open must return false and leave exactly one message, so the later checks are
    // never reached once the first one fails.
    QVERIFY(!editing.open(OrderEditing::Mode::New));
    QCOMPARE(f->prompter.messages, QStringList{message});
}

void TestOrderEditing::newOrderDefaults_data()
{
    // returnOff is written to the PovratakOff setting; the test expects returnDefined to be its
    // negation.
    QTest::addColumn<bool>("returnOff");
    QTest::newRow("return undefined by default") << true;
    QTest::newRow("return defined") << false;
}

void TestOrderEditing::newOrderDefaults()
{
    QFETCH(bool, returnOff);
    // These settings are read when open(New) runs, so they have to be written before the call.
    f->settings.set(QStringLiteral("PovratakOff"), returnOff ? 1 : 0);
    f->settings.set(QStringLiteral("ObracunKm"), 1);
    f->settings.set(QStringLiteral("ObracunDnevnice"), 0);
    OrderEditing editing(f->data, f->settings);
    QVERIFY(editing.open(OrderEditing::Mode::New));
    QVERIFY(f->prompter.messages.isEmpty());
    const TravelOrder &o = editing.order();
    const QDate today = QDate::currentDate();
    QCOMPARE(o.accountingDate, today);
    // A new order is dated ten days back and returns today. For example, with today 20 March the
    // order and departure dates are 10 March and the return date is 20 March. The date offered for
    // entry fields follows the departure date.
    QCOMPARE(o.orderDate, today.addDays(-10));
    QCOMPARE(o.departureDate, today.addDays(-10));
    QCOMPARE(o.returnDate, today);
    QCOMPARE(o.returnDefined, !returnOff);
    QCOMPARE(editing.entryFieldsDate(), today.addDays(-10));
    // The inactive driver sorts first but is not offered.
    QCOMPARE(o.drivers[0], (EmployeeRef{1, QStringLiteral("Horvat Ivan"), true}));
    QVERIFY(o.drivers[1].isEmpty());
    QCOMPARE(o.vehicleId, 11);
    QCOMPARE(o.vehicleMass, QStringLiteral("7500"));
    QCOMPARE(o.vehicleTotal, QStringLiteral("19000"));
    // -1 is the value for no trailer chosen.
    QCOMPARE(o.trailerId, -1);
    QCOMPARE(o.place, QStringLiteral("Čakovec"));
    QCOMPARE(o.task, QStringLiteral("PREVOZ TERETA"));
    QCOMPARE(o.country, QStringLiteral("Austrija"));
    // The first proposal of a year on fresh data is 1/<year>, and the window title shows the same
    // label.
    QCOMPARE(o.label, QStringLiteral("1/%1").arg(today.year()));
    QCOMPARE(editing.titleLabel(), o.label);
    QCOMPARE(o.settlement.method, int(ByKilometres));
    QCOMPARE(o.settlement.kmCurrency, QStringLiteral("HRK"));
    QCOMPARE(o.settlement.pricePerKm, QStringLiteral("0,18"));
    QCOMPARE(o.settlement.percentage, QStringLiteral("15"));
    QCOMPARE(o.settlement.allowanceOthers, true);
    QCOMPARE(o.baseCurrency, QStringLiteral("HRK"));
    QCOMPARE(o.altCurrency, QStringLiteral("EUR"));
    // The rates of the accounting date are copied, the accounting currency
    // among them, so that the order can be saved as it stands.
    QCOMPARE(o.rateText(QStringLiteral("EUR")), QStringLiteral("7,5000000"));
    QCOMPARE(o.rateText(QStringLiteral("HRK")), QStringLiteral("1,0000000"));
    // Austria has no allowance rate: the default in the accounting currency.
    QCOMPARE(o.allowanceAmount, QStringLiteral("25,00"));
    QCOMPARE(o.allowanceCurrency, QStringLiteral("HRK"));
}

// The allowance rate the country gave follows the country; one the clerk
// typed stays; the computation takes the rate the field shows.
void TestOrderEditing::allowanceRateFollowsTheCountry()
{
    // This adds a rate of 38 EUR, valid from 2000, for country 1. The check below expects Austria,
    // the default country of a new order, to pick it up. Italy is added with no rate so that the
    // default case can be checked.
    VERIFY_DB(f->db.exec("INSERT INTO DNEVNICE (IDDRZAVA,VRIJEDIOD,VALUTA,IZNOS) VALUES (1,'2000-01-01','EUR',38)"));
    VERIFY_DB(f->db.exec("INSERT INTO DRZAVE (ID,DRZAVA,OZNAKA) VALUES (3,'Italija','I')"));
    // With PovratakOff at 0 the return date is defined, which gives the ten days away counted
    // below.
    f->settings.set(QStringLiteral("PovratakOff"), 0);
    OrderEditing editing(f->data, f->settings);
    QVERIFY(editing.open(OrderEditing::Mode::New));
    TravelOrder &o = editing.order();
    QCOMPARE(o.country, QStringLiteral("Austrija"));
    QCOMPARE(o.allowanceAmount, QStringLiteral("38,00"));
    QCOMPARE(o.allowanceCurrency, QStringLiteral("EUR"));

    // A rate taken from the country table is replaced whenever the country changes. Here Germany's
    // 60 EUR comes from the fixture.
    editing.setCountry(QStringLiteral("Njemačka"));
    QCOMPARE(o.allowanceAmount, QStringLiteral("60,00"));
    QCOMPARE(o.allowanceCurrency, QStringLiteral("EUR"));
    // The settlement is recalculated on request, so the allowance figures below are checked only
    // after this call.
    editing.recalculate();
    // Ten days away: 10 allowances of 60 EUR at 7,5.
    QCOMPARE(editing.settlement().allowances.count, 10.0);
    // Worked example: 10 days times 60 EUR times 7,5 gives 4500 in the accounting currency.
    QCOMPARE(editing.settlement().allowances.amount, 10 * 60 * 7.5);

    // A country without a rate: the default in the accounting currency.
    editing.setCountry(QStringLiteral("Italija"));
    QCOMPARE(o.allowanceAmount, QStringLiteral("25,00"));
    QCOMPARE(o.allowanceCurrency, QStringLiteral("HRK"));

    // A rate of the clerk's own stays, whatever the country.
    o.allowanceAmount = QStringLiteral("45,50");
    // Marking the Country part as edited after typing the amount makes the editor treat the rate
    // as the clerk's own. Later country changes then keep both the amount and its currency.
    editing.edited(OrderEditing::Part::Country);
    editing.setCountry(QStringLiteral("Njemačka"));
    QCOMPARE(o.allowanceAmount, QStringLiteral("45,50"));
    QCOMPARE(o.allowanceCurrency, QStringLiteral("HRK"));
    o.allowanceAmount = QStringLiteral("60");
    o.allowanceCurrency = QStringLiteral("HRK");
    editing.setCountry(QStringLiteral("Austrija"));
    // A typed "60" stays exactly as typed, not reformatted to "60,00", because the editor no
    // longer sets the rate once the clerk has typed one.
    QCOMPARE(o.allowanceAmount, QStringLiteral("60"));
}

void TestOrderEditing::inactiveVehicleOnlyOnStoredOrder()
{
    OrderEditing editing(f->data, f->settings);
    QVERIFY(editing.open(OrderEditing::Mode::New));
    // The lists of a new order leave out vehicle 12 and driver 2, so both indexes are -1. The test
    // then puts them into the order directly, bypassing the lists, so that a stored order holds
    // them.
    QCOMPARE(editing.lists().vehicleIndex(12), -1);
    QCOMPARE(editing.lists().driverIndex(2), -1);
    editing.order().drivers[1] = {2, QStringLiteral("Anić Pero"), false};
    editing.order().vehicleId = 12;
    editing.order().sections.append(SectionRow{QDate::currentDate(), 1000, QStringLiteral("Zagreb")});
    // An order needs at least one section to save, so one is appended before the save.
    QVERIFY(editing.save().saved);
    const int id = editing.order().id;

    OrderEditing stored(f->data, f->settings);
    QVERIFY(stored.open(OrderEditing::Mode::Existing, id));
    QCOMPARE(stored.mode(), OrderEditing::Mode::Existing);
    QCOMPARE(stored.order().vehicleId, 12);
    // When the order is reopened as stored, its own vehicle and driver are added to the lists even
    // though a new order does not offer them. The vehicle can then be looked up by index.
    QCOMPARE(stored.lists().vehicles.at(stored.lists().vehicleIndex(12)).registration, QStringLiteral("ZG-1-A"));
    QVERIFY(stored.lists().driverIndex(2) >= 0);
    // The co-driver comes back with the third field true, although the value written before the
    // save had false.
    QCOMPARE(stored.order().drivers[1], (EmployeeRef{2, QStringLiteral("Anić Pero"), true}));
}

// Returns the new order's id, or -1 if the open or the save fails. Callers check that the result
// is greater than 0. The sections go through addSection, so the odometer checks apply. The
// readings 100000 and 101250 are 1250 km apart, so no question is asked.
int TestOrderEditing::storeOrder(const QString &label)
{
    OrderEditing editing(f->data, f->settings);
    if (!editing.open(OrderEditing::Mode::New))
        return -1;
    TravelOrder &o = editing.order();
    editing.setLabel(label);
    o.relation = QStringLiteral("Zagreb - München");
    editing.addSection(SectionRow{QDate(2026, 3, 1), 100000, QStringLiteral("Zagreb"), QTime(8, 0), QTime(17, 0)},
                       QStringLiteral("100000"), QStringLiteral("Zagreb"));
    editing.addSection(SectionRow{QDate(2026, 3, 2), 101250, QStringLiteral("München"), QTime(7, 0), QTime(15, 0)},
                       QStringLiteral("101250"), QStringLiteral("München"));
    // The first field, -1, marks an advance not yet stored. Employee 1 is the default first
    // driver.
    o.advances.append({-1, 1, QStringLiteral("Horvat Ivan"), QDate(2026, 3, 1), 200, QStringLiteral("EUR")});
    Receipt r;
    r.date = QDate(2026, 3, 2);
    r.amount = 45;
    r.currency = QStringLiteral("EUR");
    r.inFavourOf = QStringLiteral("Putarina SLO");
    o.receipts.append(r);
    // save() returns a result; its saved flag says whether the rows were written. On success the
    // order's id holds the new row's id.
    return editing.save().saved ? o.id : -1;
}

void TestOrderEditing::copyKeepsJourneyNotLabel()
{
    // With AutomatskaOznaka at 0 the copy opens with an empty label.
    // copyStartsWithItsProposedLabel leaves the setting at the fixture's value and gets a proposed
    // label instead.
    f->settings.set(QStringLiteral("AutomatskaOznaka"), 0);
    const int source = storeOrder(QStringLiteral("7/2026"));
    QVERIFY(source > 0);
    // One query collects the source's children: two sections ('D'), one advance ('A') and one
    // receipt ('R'). ORDER BY 1,2 sorts them by kind and then by row id, so the rows of the source
    // and of the copy pair up by index.
    const QString children = QStringLiteral(
        "SELECT 'D',IDDIONICA,STANJEKM,RELACIJA FROM DIONICE WHERE IDNALOG=:ID UNION ALL "
        "SELECT 'A',IDAKONTACIJA,IZNOS,VALUTA FROM AKONTACIJA WHERE IDNALOG=:ID UNION ALL "
        "SELECT 'R',IDRAC,IZNOS,UKORIST FROM RACUNI WHERE IDNALOG=:ID ORDER BY 1,2");
    QVector<QVariantList> before;
    VERIFY_DB(before = f->db.rows(children, {{"ID", source}}));
    QCOMPARE(before.size(), 4);

    OrderEditing copy(f->data, f->settings);
    QVERIFY(copy.open(OrderEditing::Mode::Copy, source));
    QCOMPARE(copy.mode(), OrderEditing::Mode::Copy);
    // The copy keeps the relation and sections but not the label. The title shows "N/A" while the
    // label is empty. The order date is reset to ten days back instead of the source's date.
    QVERIFY(copy.order().label.isEmpty());
    QCOMPARE(copy.titleLabel(), QStringLiteral("N/A"));
    QCOMPARE(copy.order().relation, QStringLiteral("Zagreb - München"));
    QCOMPARE(copy.order().sections.size(), 2);
    QCOMPARE(copy.order().orderDate, QDate::currentDate().addDays(-10));
    // Every copied section has id -1, so the save inserts it as a new row and never updates a row
    // of the source.
    for (const SectionRow &s : copy.order().sections)
        QCOMPARE(s.id, -1);
    // Saving without a label is refused.
    QVERIFY(!copy.save().saved);
    QCOMPARE(f->prompter.messages.last(), QStringLiteral("Niste unijeli oznaku naloga! Ne možete snimiti nalog."));
    copy.setLabel(QStringLiteral("8/2026"));
    QVERIFY(copy.save().saved);
    const int copied = copy.order().id;
    QVERIFY(copied != source);

    QVector<QVariantList> after, ofCopy;
    VERIFY_DB(after = f->db.rows(children, {{"ID", source}}));
    VERIFY_DB(ofCopy = f->db.rows(children, {{"ID", copied}}));
    // After the copy is saved the source's children are unchanged. The copy's rows have new ids
    // (column 1) but the same amounts or readings (column 2) and texts (column 3).
    QCOMPARE(after, before);
    QCOMPARE(ofCopy.size(), 4);
    for (int i = 0; i < 4; ++i) {
        QVERIFY(ofCopy[i][1] != before[i][1]); // new rows
        QCOMPARE(ofCopy[i][2], before[i][2]);
        QCOMPARE(ofCopy[i][3], before[i][3]);
    }
    // The source keeps its own label in NALOZI; the new label went only to the copy's row.
    QCOMPARE(f->db.scalar("SELECT OZNAKA FROM NALOZI WHERE IDNALOG=:ID", {{"ID", source}}).toString(),
             QStringLiteral("7/2026"));
}

void TestOrderEditing::labelFollowsTheDates()
{
    // With OznakaDatum at 1 the label follows the order date, so leaving the accounting date does
    // not touch it.
    f->settings.set(QStringLiteral("OznakaDatum"), 1); // by the order date
    OrderEditing editing(f->data, f->settings);
    QVERIFY(editing.open(OrderEditing::Mode::New));
    // labelChanged carries the new label as its first argument. takeLast reads the latest emission
    // and removes it, so each check sees only what came after the previous one.
    QSignalSpy titles(&editing, &OrderEditing::labelChanged);
    editing.setLabel(QStringLiteral("x"));
    QCOMPARE(titles.takeLast().at(0).toString(), QStringLiteral("x"));
    editing.setAccountingDate(QDate(2020, 5, 1));
    editing.leaveAccountingDate(); // not the label's date: kept
    QCOMPARE(editing.order().label, QStringLiteral("x"));
    editing.setOrderDate(QDate(2019, 5, 1));
    // Leaving the order date on a new order replaces even a typed label: 1 May 2019 gives 1/2019,
    // the first label of that year.
    editing.leaveOrderDate();
    QCOMPARE(editing.order().label, QStringLiteral("1/2019"));
    QCOMPARE(titles.takeLast().at(0).toString(), QStringLiteral("1/2019"));
}

// A stored order keeps its label when its dates are left; only "Odredi
// oznaku naloga" gives it a new one, and that one is free.
void TestOrderEditing::storedLabelChangesOnlyWhenAsked()
{
    const int id = storeOrder(QStringLiteral("31/2026"));
    QVERIFY(id > 0);
    // Order -5 is inserted with label 2/<current year> and today's accounting date, so it falls in
    // the same period as the stored order.
    VERIFY_DB(f->db.exec(QStringLiteral("INSERT INTO NALOZI (IDNALOG,OZNAKA,DATUMOBRADE) VALUES (-5,:O,:D)"),
                         {{"O", QStringLiteral("2/%1").arg(QDate::currentDate().year())},
                          {"D", QDate::currentDate()}}));
    OrderEditing editing(f->data, f->settings);
    QVERIFY(editing.open(OrderEditing::Mode::Existing, id));
    // Moving the accounting date three days back and leaving the field keeps 31/2026, because a
    // stored order is relabelled only by determineLabel.
    editing.setAccountingDate(QDate::currentDate().addDays(-3));
    editing.leaveAccountingDate();
    QCOMPARE(editing.order().label, QStringLiteral("31/2026"));
    // Two orders in the period; 3 is the first label nobody holds, the
    // order's own place in the count included.
    editing.determineLabel();
    QCOMPARE(editing.order().label, QStringLiteral("3/%1").arg(QDate::currentDate().year()));
    // A label proposed here needs no note, because the first number tried was already free.
    QVERIFY(editing.labelNote().isEmpty());
}

// Deleted or relabelled orders leave the count behind the labels: the
// proposal walks on to the first free label and says so; the save keeps a
// typed label and refuses it only when another order holds it.
void TestOrderEditing::proposalMovesPastLabelsInUse()
{
    const int year = QDate::currentDate().year();
    const QString in = QStringLiteral("INSERT INTO NALOZI (IDNALOG,OZNAKA,DATUMOBRADE) VALUES (:ID,:O,:D)");
    // Both rows are dated in the previous year but hold labels of the current year, so the count
    // for the current year lags behind the labels in use.
    VERIFY_DB(f->db.exec(in, {{"ID", -5}, {"O", QStringLiteral("1/%1").arg(year)}, {"D", QDate(year - 1, 6, 1)}}));
    VERIFY_DB(f->db.exec(in, {{"ID", -6}, {"O", QStringLiteral("2/%1").arg(year)}, {"D", QDate(year - 1, 6, 1)}}));

    OrderEditing editing(f->data, f->settings);
    QVERIFY(editing.open(OrderEditing::Mode::New));
    QCOMPARE(editing.order().label, QStringLiteral("3/%1").arg(year));
    // The note names the first label found taken (1/<year>) and the free label proposed. The
    // proposal skips 2/<year> as well, because it is also held.
    QCOMPARE(editing.labelNote(),
             QStringLiteral("Oznaka 1/%1 već postoji; predložena je sljedeća slobodna oznaka 3/%1.").arg(year));
    editing.order().sections.append(SectionRow{QDate::currentDate(), 1000, QStringLiteral("Zagreb")});
    QVERIFY(editing.save().saved);
    QCOMPARE(editing.order().label, QStringLiteral("3/%1").arg(year));

    // The next proposal moves past all three.
    OrderEditing next(f->data, f->settings);
    QVERIFY(next.open(OrderEditing::Mode::New));
    // After 3/<year> has been saved, the proposal passes 1, 2 and 3, which are all held, and
    // offers 4.
    QCOMPARE(next.order().label, QStringLiteral("4/%1").arg(year));
    next.order().sections.append(SectionRow{QDate::currentDate(), 1000, QStringLiteral("Zagreb")});
    next.setLabel(QStringLiteral("2/%1").arg(year));
    // A typed label gets no note even when another order holds it. The duplicate is caught only by
    // the save.
    QVERIFY(next.labelNote().isEmpty());
    QVERIFY(!next.save().saved);
    QCOMPARE(f->prompter.messages.last(),
             QStringLiteral("Nalog sa definiranom oznakom već postoji! Odaberite drugu oznaku!"));
    // The refused label stays in the editor so that it can be corrected.
    QCOMPARE(next.order().label, QStringLiteral("2/%1").arg(year));
    // A label outside the number/year form is stored exactly as typed.
    next.setLabel(QStringLiteral("PN-77"));
    QVERIFY(next.save().saved);
    QCOMPARE(f->db.scalar("SELECT OZNAKA FROM NALOZI WHERE IDNALOG=:ID", {{"ID", next.order().id}}).toString(),
             QStringLiteral("PN-77"));
}

void TestOrderEditing::copyStartsWithItsProposedLabel()
{
    const int source = storeOrder(QStringLiteral("7/2026"));
    QVERIFY(source > 0);
    OrderEditing copy(f->data, f->settings);
    QVERIFY(copy.open(OrderEditing::Mode::Copy, source));
    // The source order is the only one of the year, so the copy is proposed 2/<year>. The save
    // keeps that label unchanged.
    const QString proposed = QStringLiteral("2/%1").arg(QDate::currentDate().year());
    QCOMPARE(copy.order().label, proposed);
    QCOMPARE(copy.titleLabel(), proposed);
    QVERIFY(copy.save().saved);
    QCOMPARE(copy.order().label, proposed);
}

// Two clerks on one order: whatever was committed to the order since this
// editor read it is not silently undone by its save; the save is refused,
// the typed entries stay, and the order reopened saves.
void TestOrderEditing::changedElsewhereIsRefused_data()
{
    // change picks how the order is altered behind editor b: 0 is a save by a second editor, 1 is
    // a direct UPDATE of the advance, and 2 is a direct INSERT of a receipt. what is the detail
    // expected inside the refusal message.
    QTest::addColumn<int>("change");
    QTest::addColumn<QString>("what");
    QTest::newRow("another editor saved a changed advance") << 0 << "snimljen %1";
    QTest::newRow("another program changed an advance") << 1 << "promijenjeno: akontacije";
    QTest::newRow("another program added a receipt") << 2 << "promijenjeno: računi";
}

void TestOrderEditing::changedElsewhereIsRefused()
{
    QFETCH(int, change);
    QFETCH(QString, what);
    const int id = storeOrder(QStringLiteral("31/2026"));
    QVERIFY(id > 0);
    // b reads the order before the change is made, so the data it holds is older than what is
    // committed.
    OrderEditing b(f->data, f->settings);
    QVERIFY(b.open(OrderEditing::Mode::Existing, id));
    switch (change) {
    case 0: {
        OrderEditing a(f->data, f->settings);
        QVERIFY(a.open(OrderEditing::Mode::Existing, id));
        a.order().advances[0].amount = 250;
        // Marking Advances as edited makes editor a write the changed amount. Its save records a
        // new change time in NALOZI.
        a.edited(OrderEditing::Part::Advances);
        QVERIFY(a.save().saved);
        break;
    }
    case 1:
        VERIFY_DB(f->db.exec("UPDATE AKONTACIJA SET IZNOS=250 WHERE IDNALOG=:ID", {{"ID", id}}));
        break;
    case 2:
        VERIFY_DB(f->db.exec("INSERT INTO RACUNI (IDNALOG,IZNOS,VALUTA,NACIN) VALUES (:ID,10,'EUR',1)", {{"ID", id}}));
        break;
    }
    // For a save by another editor, the message shows the saved change time from DATVRIPROMJENE in
    // the format dd.MM.yyyy. u HH:mm:ss. The direct changes name the changed part instead.
    if (what.contains(QLatin1String("%1")))
        what = what.arg(f->db.scalar("SELECT DATVRIPROMJENE FROM NALOZI WHERE IDNALOG=:ID", {{"ID", id}})
                            .toDateTime()
                            .toString(QStringLiteral("dd.MM.yyyy. u HH:mm:ss")));
    b.order().relation = QStringLiteral("Rijeka - Trst");
    b.edited(OrderEditing::Part::Header);
    f->prompter.clear();
    // The prompter is cleared first so that the comparison sees only the refusal. The refused save
    // leaves the typed relation in the editor and the stored relation unchanged.
    QVERIFY(!b.save().saved);
    QCOMPARE(f->prompter.messages,
             QStringList{QStringLiteral("Nalog je u međuvremenu promijenjen u drugom prozoru ili programu (") + what
                         + QStringLiteral("); otvorite ga ponovno.")});
    QCOMPARE(b.order().relation, QStringLiteral("Rijeka - Trst"));
    QCOMPARE(f->db.scalar("SELECT RELACIJA FROM NALOZI WHERE IDNALOG=:ID", {{"ID", id}}).toString(),
             QStringLiteral("Zagreb - München"));

    // reload reads the committed state again, so the relation has to be typed once more. The save
    // then keeps the other change, the advance of 250 in rows 0 and 1.
    QVERIFY(b.reload());
    b.order().relation = QStringLiteral("Rijeka - Trst");
    QVERIFY(b.save().saved);
    QCOMPARE(f->db.scalar("SELECT RELACIJA FROM NALOZI WHERE IDNALOG=:ID", {{"ID", id}}).toString(),
             QStringLiteral("Rijeka - Trst"));
    // Row 2 only added a receipt, so the advance is still 200 there and is not checked.
    if (change != 2)
        QCOMPARE(f->db.scalar("SELECT IZNOS FROM AKONTACIJA WHERE IDNALOG=:ID", {{"ID", id}}).toDouble(), 250.0);
    // Its own save is no change elsewhere: it saves again.
    QVERIFY(b.save().saved);
}

// An employee with advances leaves the order only together with them; kept,
// he stays with them. Another place on the order keeps him without asking.
void TestOrderEditing::leavingEmployeeWithAdvances_data()
{
    // how is "clear" to empty driver slot 0, "replace" to put another driver into slot 0, or
    // "loader" to remove the loader. answer is the reply queued for the one question asked.
    QTest::addColumn<QString>("how");
    QTest::addColumn<bool>("answer");
    QTest::newRow("slot cleared, yes") << "clear" << true;
    QTest::newRow("slot cleared, no") << "clear" << false;
    QTest::newRow("another driver chosen, yes") << "replace" << true;
    QTest::newRow("loader removed, no") << "loader" << false;
}

void TestOrderEditing::leavingEmployeeWithAdvances()
{
    QFETCH(QString, how);
    QFETCH(bool, answer);
    OrderEditing editing(f->data, f->settings);
    QVERIFY(editing.open(OrderEditing::Mode::New));
    TravelOrder &o = editing.order();
    // Employee 4 is the one the question names as Šimić Ana.
    const int ana = 4;
    if (how == u"loader") {
        QVERIFY(editing.crew().addLoader(editing.lists().employeeIndex(ana)));
        // In the loader case Ana is added as a loader and owns one unsaved advance.
        o.advances.append({-1, ana, QStringLiteral("Šimić Ana"), QDate(2026, 3, 1), 200, QStringLiteral("CHF")});
    } else {
        o.advances.append({-1, 1, QStringLiteral("Horvat Ivan"), QDate(2026, 3, 1), 200, QStringLiteral("CHF")});
        // Horvat Ivan, in driver slot 0, owns one unsaved advance (-1) and one stored advance (7),
        // so both kinds are dropped together.
        o.advances.append({7, 1, QStringLiteral("Horvat Ivan"), QDate(2026, 3, 2), 50, QStringLiteral("EUR")});
    }
    o.advances.append({-1, 3, QStringLiteral("Kovač Marko"), QDate(2026, 3, 1), 30, QStringLiteral("EUR")});
    // Kovač is chosen through the employee list for slot 2, which is the co-driver slot according
    // to the comment below. In the replace case he is then chosen again through the driver list
    // for slot 0.
    editing.crew().chooseMember(2, editing.lists().employeeIndex(3)); // Kovač as co-driver
    editing.recalculate();
    // The answer has to be queued before the crew change, because that change asks at once.
    f->prompter.answers.enqueue(answer);
    if (how == u"clear")
        editing.crew().clearSlot(0);
    else if (how == u"replace")
        editing.crew().chooseMember(0, editing.lists().driverIndex(3)); // Kovač, already co-driver
    else
        editing.crew().removeLoader(0);

    // The question lists every advance of the leaving employee, with two decimals and its
    // currency, separated by commas.
    const QString question = how == u"loader"
        ? QStringLiteral("Djelatnik Šimić Ana ima akontacije na ovom nalogu (200,00 CHF). Želite li ga ukloniti s "
                         "naloga zajedno s njegovim akontacijama?")
        : QStringLiteral("Djelatnik Horvat Ivan ima akontacije na ovom nalogu (200,00 CHF, 50,00 EUR). Želite li ga "
                         "ukloniti s naloga zajedno s njegovim akontacijama?");
    QCOMPARE(f->prompter.questions, QStringList{question});
    const int leaving = how == u"loader" ? ana : 1;
    bool onOrder = false;
    for (const EmployeeRef &e : o.employees())
        onOrder = onOrder || e.id == leaving;
    // Answering yes removes him from every place on the order. Answering no keeps him on the order
    // together with his advances.
    QCOMPARE(onOrder, !answer);
    int his = 0;
    for (const Advance &a : o.advances)
        his += a.employeeId == leaving ? 1 : 0;
    // Answering yes leaves none of his advances; answering no leaves one for Ana or two for
    // Horvat.
    QCOMPARE(his, answer ? 0 : (how == u"loader" ? 1 : 2));
    // deletedAdvances holds the ids of the dropped advances in order: 7 and then -1. The loader
    // row answers only no, so it expects an empty list.
    const QVector<int> deleted = answer && how != u"loader" ? QVector<int>{7, -1} : QVector<int>{};
    QCOMPARE(o.deletedAdvances, deleted);
    // The others' advances stay, and the figures follow at once.
    QCOMPARE(o.advances.last().employeeId, 3);
    // The settlement is recomputed right after the crew change, so it lists as many employees as
    // the order has.
    QCOMPARE(editing.settlement().standard.employees.size(), o.employees().size());

    // Kovač is on the order twice now: taking him from one place asks
    // nothing and leaves his advance.
    if (how == u"replace") {
        f->prompter.clear();
        // Kovač held slots 0 and 2. Clearing slot 2 keeps him in slot 0, so nothing is asked and
        // his advance is the only one left.
        editing.crew().clearSlot(2);
        QVERIFY(f->prompter.questions.isEmpty());
        QCOMPARE(o.drivers[0].id, 3);
        QCOMPARE(o.advances.size(), 1);
    }
}

// Every edit that touches a figure computes the figures again: a removed
// driver leaves the settlement at once, a changed advance shows at once.
void TestOrderEditing::figuresFollowEveryChange()
{
    OrderEditing editing(f->data, f->settings);
    QVERIFY(editing.open(OrderEditing::Mode::New));
    // Employee 4 is added to slot 2. The settlement follows at once without calling recalculate:
    // two employees, then one again after the slot is cleared.
    editing.crew().chooseMember(2, editing.lists().employeeIndex(4));
    QCOMPARE(editing.settlement().standard.employees.size(), 2);
    editing.crew().clearSlot(2);
    QCOMPARE(editing.settlement().standard.employees.size(), 1);
    QSignalSpy recalculated(&editing, &OrderEditing::recalculated);
    editing.order().advances.append({-1, 1, QStringLiteral("Horvat Ivan"), QDate(2026, 3, 1), 100, QStringLiteral("EUR")});
    // Marking Advances as edited recalculates once. The driver's advances then total 750, that is
    // 100 EUR at 7,5.
    editing.edited(OrderEditing::Part::Advances);
    QCOMPARE(recalculated.size(), 1);
    QCOMPARE(editing.settlement().standard.employees.first().advances, 750.0);
    editing.order().place = QStringLiteral("Varaždin");
    // A header change such as the place does not recalculate, so the spy still counts one.
    editing.edited(OrderEditing::Part::Header);
    QCOMPARE(recalculated.size(), 1);
}

// A saved order whose receipts changed since its automatic cash entries
// were built: the save asks whether to build them again.
void TestOrderEditing::outdatedCashEntriesOfferedAtSaving_data()
{
    QTest::addColumn<bool>("rebuild");
    QTest::newRow("rebuilt") << true;
    QTest::newRow("kept") << false;
}

void TestOrderEditing::outdatedCashEntriesOfferedAtSaving()
{
    QFETCH(bool, rebuild);
    const int id = storeOrder(QStringLiteral("31/2026"));
    QVERIFY(id > 0);
    OrderEditing editing(f->data, f->settings);
    QVERIFY(editing.open(OrderEditing::Mode::Existing, id));
    // rebuild builds the automatic cash entries from the order as it stands. The first save
    // therefore finds them current and asks nothing.
    editing.cash().rebuild();
    QVERIFY(!editing.order().cash.isEmpty());
    f->prompter.clear();
    QVERIFY(editing.save().saved);
    QVERIFY(f->prompter.questions.isEmpty()); // built just now: nothing to ask
    const QString receiptEntry =
        QStringLiteral("SELECT IZNOS FROM BLPROMET WHERE IDNALOG=:ID AND TIP=3");
    // The entry with TIP=3 is checked for the receipt: 45 EUR at 7,5 is 337.5.
    QCOMPARE(f->db.scalar(receiptEntry, {{"ID", id}}).toDouble(), 337.5); // 45 EUR at 7,5

    editing.order().receipts[0].amount = 49;
    // Changing the receipt makes the cash entries outdated, so the next save asks. The queued
    // reply decides whether the entry becomes 367.5 (49 × 7,5) or stays 337.5.
    editing.edited(OrderEditing::Part::Receipts);
    f->prompter.answers.enqueue(rebuild);
    QVERIFY(editing.save().saved);
    QCOMPARE(f->prompter.questions,
             QStringList{QStringLiteral("Stavke blagajne koje je program izradio automatski više ne odgovaraju "
                                        "akontacijama, računima i dnevnicama naloga. Želite li ih ponovno izraditi "
                                        "prema unesenom?")});
    QCOMPARE(f->db.scalar(receiptEntry, {{"ID", id}}).toDouble(), rebuild ? 367.5 : 337.5);
}

// A stored order lists every currency in its rate table, those without a
// rate too, so that one can be typed in; an empty row is not stored.
void TestOrderEditing::storedOrderGetsRowsForEveryCurrency()
{
    // CHF is added as a currency with no rate. The saved new order stores no NALOGVALUTA row for
    // it, so the count is 0.
    VERIFY_DB(f->db.exec("INSERT INTO VALUTE (OZNAKA,NAZIV) VALUES ('CHF','franak')"));
    const int id = storeOrder(QStringLiteral("5/2026"));
    QVERIFY(id > 0);
    QCOMPARE(f->db.scalar("SELECT COUNT(*) FROM NALOGVALUTA WHERE VALUTA='CHF'").toInt(), 0);
    OrderEditing stored(f->data, f->settings);
    QVERIFY(stored.open(OrderEditing::Mode::Existing, id));
    // Returns the index of the currency's row in the order's rate table, or -1 if there is none.
    const auto rowOf = [&stored](const QString &code) {
        const QVector<OrderRate> &rates = stored.order().rates;
        for (int i = 0; i < rates.size(); ++i) {
            if (rates.at(i).currency == code)
                return i;
        }
        return -1;
    };
    QVERIFY(rowOf(QStringLiteral("CHF")) >= 0);
    QCOMPARE(stored.order().rateText(QStringLiteral("CHF")), QString());
    QCOMPARE(stored.order().rateText(QStringLiteral("EUR")), QStringLiteral("7,5000000"));
    // Adding the empty CHF row on opening does not count as an unsaved change.
    QVERIFY(!stored.hasUnsavedChanges());
    stored.order().rates[rowOf(QStringLiteral("CHF"))].rateText = QStringLiteral("8,1000000");
    // Once a rate is typed and Rates is marked as edited, the save stores the row with 8.1.
    stored.edited(OrderEditing::Part::Rates);
    QVERIFY(stored.save().saved);
    QCOMPARE(f->db.scalar("SELECT KURS FROM NALOGVALUTA WHERE VALUTA='CHF'").toDouble(), 8.1);
}

// What counts as a change that "Otkaži" and "Obnovi" ask about: an edit,
// not the opening nor a tab's duties.
void TestOrderEditing::unsavedChangesAreNoticed()
{
    const int id = storeOrder(QStringLiteral("6/2026"));
    QVERIFY(id > 0);
    OrderEditing editing(f->data, f->settings);
    QVERIFY(editing.open(OrderEditing::Mode::Existing, id));
    // Showing every tab and recalculating must leave the order unchanged, so no change is noticed
    // and discarding is confirmed without a question.
    for (int tab = 0; tab < kEditorTabCount; ++tab)
        editing.tabShowing(EditorTab(tab));
    editing.recalculate();
    QVERIFY(!editing.hasUnsavedChanges());
    QVERIFY(editing.confirmDiscardingChanges(false));
    QVERIFY(f->prompter.questions.isEmpty());

    // chooseRelation counts as an edit, so discarding now asks. The argument true asks about
    // reloading and false asks about closing. The queued reply becomes the result.
    editing.chooseRelation(QStringLiteral("Zagreb - Graz"));
    QVERIFY(editing.hasUnsavedChanges());
    f->prompter.answers.enqueue(false);
    QVERIFY(!editing.confirmDiscardingChanges(true));
    QCOMPARE(f->prompter.questions.last(),
             QStringLiteral("Nalog sadrži nesnimljene promjene. Jeste li sigurni da želite odbaciti promjene i "
                            "ponovno učitati snimljeni nalog?"));
    f->prompter.answers.enqueue(true);
    QVERIFY(editing.confirmDiscardingChanges(false));
    QCOMPARE(f->prompter.questions.last(),
             QStringLiteral("Nalog sadrži nesnimljene promjene. Jeste li sigurni da želite zatvoriti nalog bez "
                            "snimanja promjena?"));
    // reload drops the edit and restores the stored relation, and nothing is left unsaved.
    QVERIFY(editing.reload());
    QVERIFY(!editing.hasUnsavedChanges());
    QCOMPARE(editing.order().relation, QStringLiteral("Zagreb - München"));

    editing.chooseRelation(QStringLiteral("Zagreb - Graz"));
    // A successful save clears the unsaved state.
    QVERIFY(editing.save().saved);
    QVERIFY(!editing.hasUnsavedChanges());

    // Opening a new order in the same editor starts with no unsaved changes.
    QVERIFY(editing.open(OrderEditing::Mode::New));
    QVERIFY(!editing.hasUnsavedChanges());
}

// A reading more than 10 000 km from the nearest one of the order (or,
// for the first section, from the vehicle's last one) is taken only when
// confirmed.
void TestOrderEditing::farOdometerReadingAsks()
{
    const QString question = QStringLiteral("Stanje brojila %1 km razlikuje se za više od 10.000 km od prethodnog "
                                             "stanja (%2 km). Jeste li sigurni da je stanje brojila ispravno?");
    const auto section = [](double km) {
        return SectionRow{QDate(2026, 3, 1), km, QStringLiteral("Zagreb")};
    };
    OrderEditing editing(f->data, f->settings);
    QVERIFY(editing.open(OrderEditing::Mode::New));
    // On fresh data the vehicle has no recorded reading, so the first section is checked only
    // against other sections.
    QVERIFY(!editing.lastOdometer().found());
    QVERIFY(editing.addSection(section(57150), QStringLiteral("57150"), QStringLiteral("Zagreb")).message.isEmpty());
    // 67150 is exactly 10 000 km from 57150. The limit is more than 10 000, so nothing is asked.
    QVERIFY(editing.addSection(section(67150), QStringLiteral("67150"), QStringLiteral("Graz")).message.isEmpty());
    QVERIFY(f->prompter.questions.isEmpty());

    f->prompter.answers.enqueue(false);
    // 571500 is 504350 km from 67150, the nearest reading, so the clerk is asked. The reply no
    // refuses the row, points the focus at the odometer and keeps the two rows that were there.
    const SectionCheck refused = editing.addSection(section(571500), QStringLiteral("571500"), QStringLiteral("Beč"));
    QCOMPARE(refused.focus, SectionCheck::Odometer);
    // Both readings are shown with two decimals and a decimal comma.
    QCOMPARE(f->prompter.questions.last(), question.arg(QStringLiteral("571500,00"), QStringLiteral("67150,00")));
    QCOMPARE(editing.order().sections.size(), 2);
    f->prompter.answers.enqueue(true);
    QVERIFY(editing.addSection(section(571500), QStringLiteral("571500"), QStringLiteral("Beč")).message.isEmpty());
    QCOMPARE(editing.order().sections.size(), 3);

    // Changing a row: the other rows are compared, an unchanged reading is not.
    f->prompter.questions.clear();
    SectionRow row = editing.order().sections.at(2);
    row.odometer = 57400;
    // Changing row 2 to 57400 is checked against rows 0 and 1. The nearest is 57150, 250 km away,
    // so nothing is asked.
    QVERIFY(editing.changeSection(2, row));
    QVERIFY(f->prompter.questions.isEmpty());
    row = editing.order().sections.at(0);
    row.relation = QStringLiteral("Čakovec");
    // Row 0 changes only its relation. Its reading is unchanged and is not checked again, although
    // it is far from 571500... since row 2 is now 57400, no question arises either way.
    QVERIFY(editing.changeSection(0, row));
    // 5715 is compared with the other rows, 67150 and 57400. The nearest, 57400, is 51685 km away,
    // so the question is asked. The reply no returns false and keeps 57150.
    row.odometer = 5715;
    f->prompter.answers.enqueue(false);
    QVERIFY(!editing.changeSection(0, row));
    QCOMPARE(f->prompter.questions.last(), question.arg(QStringLiteral("5715,00"), QStringLiteral("57400,00")));
    QCOMPARE(editing.order().sections.at(0).odometer, 57150.0);

    // The first section of the vehicle's next order is compared with its
    // last recorded reading.
    editing.order().label = QStringLiteral("8/2026");
    QVERIFY(editing.save().saved);
    OrderEditing next(f->data, f->settings);
    QVERIFY(next.open(OrderEditing::Mode::New));
    // The last reading of the vehicle is expected to be 67150, not the 57400 of the last row.
    QCOMPARE(next.lastOdometer().km, 67150.0);
    f->prompter.answers.enqueue(false);
    // 6715 is 60435 km from 67150, so the question is asked. The reply no leaves a non-empty
    // message. 67300 is 150 km away and is taken without asking.
    QVERIFY(!next.addSection(section(6715), QStringLiteral("6715"), QStringLiteral("Zagreb")).message.isEmpty());
    QCOMPARE(f->prompter.questions.last(), question.arg(QStringLiteral("6715,00"), QStringLiteral("67150,00")));
    QVERIFY(next.addSection(section(67300), QStringLiteral("67300"), QStringLiteral("Zagreb")).message.isEmpty());
}

// A fuel receipt's odometer reading is held against the sections' readings
// as a section's is; a receipt without a reading, or not for fuel, is not.
void TestOrderEditing::farReceiptOdometerReadingAsks()
{
    const QString question = QStringLiteral("Stanje brojila %1 km razlikuje se za više od 10.000 km od prethodnog "
                                             "stanja (%2 km). Jeste li sigurni da je stanje brojila ispravno?");
    // The receipt entries carry their amounts and readings as typed text. number is built from the
    // reading so that each receipt differs.
    const auto receipt = [](const QString &odometer, bool fuel = true) {
        ReceiptEntry e;
        e.date = QDate(2026, 3, 1);
        e.amount = QStringLiteral("120,00");
        e.number = QStringLiteral("R-") + odometer;
        e.currency = QStringLiteral("EUR");
        e.fuel = fuel;
        e.odometer = odometer;
        e.litres = QStringLiteral("80");
        return e;
    };
    OrderEditing editing(f->data, f->settings);
    QVERIFY(editing.open(OrderEditing::Mode::New));
    // The only section reading is 57150, and it is the reference for the fuel receipts.
    QVERIFY(editing.addSection(SectionRow{QDate(2026, 3, 1), 57150, QStringLiteral("Zagreb")}, QStringLiteral("57150"),
                               QStringLiteral("Zagreb"))
                .message.isEmpty());
    // None of the three asks a question: 57400 is 250 km from 57150, an empty reading is not
    // checked, and a far reading on a receipt that is not for fuel is not checked.
    for (ReceiptEntry e : {receipt(QStringLiteral("57400")), receipt(QString()),
                           receipt(QStringLiteral("571500"), false)})
        QVERIFY(editing.receipts().add(e));
    QVERIFY(f->prompter.questions.isEmpty());

    ReceiptEntry far = receipt(QStringLiteral("571500"));
    f->prompter.answers.enqueue(false);
    // 571500 is compared with the sections' 57150, not with the receipt reading of 57400. The
    // reply no refuses it and leaves the three receipts in place.
    QVERIFY(!editing.receipts().add(far));
    QCOMPARE(f->prompter.questions, QStringList{question.arg(QStringLiteral("571500,00"), QStringLiteral("57150,00"))});
    QCOMPARE(editing.order().receipts.size(), 3);
    // The refused entry keeps its typed reading, so it can be corrected and added again.
    QCOMPARE(far.odometer, QStringLiteral("571500")); // kept for correcting
    f->prompter.answers.enqueue(true);
    QVERIFY(editing.receipts().add(far));
    QCOMPARE(editing.order().receipts.size(), 4);
    // Once accepted, the reading is stored as a number: the text "571500" becomes 571500.0.
    QCOMPARE(editing.order().receipts.at(3).odometer, 571500.0);

    // Changing a receipt: only a reading that changed is asked about.
    f->prompter.questions.clear();
    ReceiptEntry changed = editing.receipts().entryOf(3);
    changed.litres = QStringLiteral("90");
    // Only the litres change and the reading stays the same, so nothing is asked.
    QVERIFY(editing.receipts().change(3, changed));
    QVERIFY(f->prompter.questions.isEmpty());
    changed = editing.receipts().entryOf(0);
    changed.odometer = QStringLiteral("5740");
    f->prompter.answers.enqueue(false);
    // 5740 is 51410 km from 57150, so the question is asked. The reply no refuses the change and
    // keeps the stored reading of 57400.
    QVERIFY(!editing.receipts().change(0, changed));
    QCOMPARE(f->prompter.questions, QStringList{question.arg(QStringLiteral("5740,00"), QStringLiteral("57150,00"))});
    QCOMPARE(editing.order().receipts.at(0).odometer, 57400.0);
}

QTEST_MAIN(TestOrderEditing)
#include "tst_orderediting.moc"
