/*
 * Drives the vehicle dialog TVoziloForm through its widgets, found by object name, against a
 * fixture database made fresh for each test, and checks both the widgets and the VOZILO rows it
 * writes. Each test first calls setMode, with -1 for a new vehicle or an IDVOZ for an existing
 * one, then prepare, which loads or resets the fields and so must come before any typing. confirm
 * clicks the confirm button, after which the dialog's result, the prompter's recorded messages and
 * kinds, and the stored rows are compared. The statement sink on f->data.DB lets a test see each
 * SQL text the dialog sends.
 */
#include "vehicles/VehicleFixture.h"
#include "vehicles/ui/TVoziloForm.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>

using namespace kalvor;

// "Podaci o vozilu": defaults, checks, values written and what a change
// without edits, a NULL active flag and a refused insert do.
class TestVehicleForm : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void newVehicleDefaults();
    void insertedValues_data();
    void insertedValues();
    void requiredFields_data();
    void requiredFields();
    void existingVehicleIsShownFormatted();
    void changeWithoutEditsWritesNothing();
    void nullActiveShowsTickedAndStaysActive();
    void clearingActiveStoresZero();
    void storedKindWithoutItemIsKept();
    void missingVehicle();
    void refusedInsertKeepsWhatWasTyped();
    void characterOutsideTheCodePageNamesTheField_data();
    void characterOutsideTheCodePageNamesTheField();

private:
    QLineEdit *edit(const char *name) { return form->findChild<QLineEdit *>(name); }
    void type(const char *name, const QString &text);
    void confirm() { QTest::mouseClick(form->findChild<QPushButton *>("confirm"), Qt::LeftButton); }

    std::unique_ptr<test::VehicleFixture> f;
    std::unique_ptr<TVoziloForm> form;
};

void TestVehicleForm::init()
{
    f = test::makeVehicleFixture();
    // The form takes the fixture's data module, so it is built only when a fixture was made.
    if (f)
        form = std::make_unique<TVoziloForm>(f->data);
}

void TestVehicleForm::cleanup()
{
    // Destroyed in reverse order of creation: the form was built on f->data, so it goes before the
    // fixture that owns that data.
    form.reset();
    f.reset();
}

void TestVehicleForm::type(const char *name, const QString &text)
{
    QLineEdit *e = edit(name);
    // Select-all and del empty the field whatever it held, so keyClicks types the new text into an
    // empty field through key events; an empty text leaves the field empty.
    e->selectAll();
    e->del();
    QTest::keyClicks(e, text);
}

void TestVehicleForm::newVehicleDefaults()
{
    // Leftovers of an earlier showing are cleared.
    form->setMode(-1);
    // prepare runs twice: the first showing is dirtied with a typed make and an unticked active
    // box, and the second prepare must reset both to the defaults checked below.
    QVERIFY(form->prepare());
    type("markaITip", "Leftover");
    form->findChild<QCheckBox *>("aktivan")->setChecked(false);
    QVERIFY(form->prepare());

    for (const char *name : {"markaITip", "oznaka", "masa", "nosivost", "ukupnaMasa", "garBr", "brSasije"})
        QVERIFY2(edit(name)->text().isEmpty(), name);
    QVERIFY(form->findChild<QPlainTextEdit *>("napomena")->toPlainText().isEmpty());
    QCOMPARE(form->findChild<QComboBox *>("vrsta")->currentText(), QString("Kamion"));
    QVERIFY(form->findChild<QCheckBox *>("aktivan")->isChecked());
    QCOMPARE(edit("brSjed")->text(), QString("2"));
    QCOMPARE(edit("godPro")->text(), QString("2007"));
    QCOMPARE(edit("godPreg")->text(), QString("2007"));
    QCOMPARE(form->findChild<QPushButton *>("confirm")->text(), QString("Dodaj"));
    // These lengths cap what the user can type, so longer input never reaches the insert.
    QCOMPARE(edit("markaITip")->maxLength(), 40);
    QCOMPARE(edit("oznaka")->maxLength(), 20);
    QCOMPARE(edit("masa")->maxLength(), 12);
    QCOMPARE(edit("garBr")->maxLength(), 10);
    QCOMPARE(edit("brSasije")->maxLength(), 30);
}

void TestVehicleForm::insertedValues_data()
{
    QTest::addColumn<QString>("seats");
    QTest::addColumn<QString>("year");
    QTest::addColumn<QString>("mass");
    QTest::addColumn<int>("storedSeats");
    QTest::addColumn<int>("storedYear");
    QTest::addColumn<double>("storedMass");

    // Traced: seats "abc" and year "x" store the defaults 2 and 2007, and "1.234,5" reads the
    // point as thousands and the comma as decimal, giving 1234.5; the other rows show that "12,5"
    // and "12.5" both store 12.5, empty fields fall back to the defaults, and a mass with no
    // digits stores 0.
    QTest::newRow("not integers, thousands and comma") << "abc" << "x" << "1.234,5" << 2 << 2007 << 1234.5;
    QTest::newRow("decimal comma") << "5" << "2010" << "12,5" << 5 << 2010 << 12.5;
    QTest::newRow("decimal point") << "" << "" << "12.5" << 2 << 2007 << 12.5;
    QTest::newRow("mass without digits") << "3" << "1999" << "abc" << 3 << 1999 << 0.0;
}

void TestVehicleForm::insertedValues()
{
    QFETCH(QString, seats);
    QFETCH(QString, year);
    QFETCH(QString, mass);
    QFETCH(int, storedSeats);
    QFETCH(int, storedYear);
    QFETCH(double, storedMass);

    form->setMode(-1);
    QVERIFY(form->prepare());
    type("markaITip", " MAN TGX ");
    type("oznaka", "ZG-123-AB");
    type("masa", mass);
    type("nosivost", "20");
    type("ukupnaMasa", mass);
    type("garBr", "G7");
    type("brSasije", "WMA123");
    type("brSjed", seats);
    type("godPro", year);
    type("godPreg", year);
    // Combo index 3 is stored unchanged as VRSTA 3.
    form->findChild<QComboBox *>("vrsta")->setCurrentIndex(3);
    form->findChild<QPlainTextEdit *>("napomena")->setPlainText("Klima ne radi");
    confirm();

    QCOMPARE(form->result(), int(QDialog::Accepted));
    QVERIFY(f->prompter.messages.isEmpty());
    QVector<QVariantList> rows;
    VERIFY_DB(rows = f->db.rows("SELECT IDVOZ,MARKAITIP,OZNAKA,MASA,NOSIVOST,UKUPNAMASA,VRSTA,NAPOMENA,GARBR,"
                                "BRSASIJE,BRSJED,GODPRO,GODPREG,AKTIVNOALL FROM VOZILO"));
    QCOMPARE(rows.size(), 1);
    const QVariantList &r = rows.first();
    // The row's IDVOZ is the key the dialog reports through savedId.
    QCOMPARE(r.at(0).toInt(), form->savedId());
    QCOMPARE(r.at(1).toString(), QString(" MAN TGX "));   // as typed, not trimmed
    QCOMPARE(r.at(2).toString(), QString("ZG-123-AB"));
    QCOMPARE(r.at(3).toDouble(), storedMass);
    QCOMPARE(r.at(4).toDouble(), 20.0);
    QCOMPARE(r.at(5).toDouble(), storedMass);
    QCOMPARE(r.at(6).toInt(), 3);
    QCOMPARE(r.at(7).toString(), QString("Klima ne radi"));
    QCOMPARE(r.at(8).toString(), QString("G7"));
    QCOMPARE(r.at(9).toString(), QString("WMA123"));
    QCOMPARE(r.at(10).toInt(), storedSeats);
    QCOMPARE(r.at(11).toInt(), storedYear);
    QCOMPARE(r.at(12).toInt(), storedYear);
    // AKTIVNOALL is 1 because the active box starts ticked for a new vehicle.
    QCOMPARE(r.at(13).toInt(), 1);
}

void TestVehicleForm::requiredFields_data()
{
    QTest::addColumn<QString>("marka");
    QTest::addColumn<QString>("oznaka");
    QTest::addColumn<QString>("message");
    QTest::addColumn<QString>("focused");

    QTest::newRow("no make") << "" << "ZG-1" << "Niste unijeli marku i tip vozila!" << "markaITip";
    // A make of only spaces counts as missing, so the check trims, though the stored make is not
    // trimmed.
    QTest::newRow("blank make") << "   " << "ZG-1" << "Niste unijeli marku i tip vozila!" << "markaITip";
    QTest::newRow("blank plate") << "MAN" << "  " << "Niste unijeli oznaku vozila!" << "oznaka";
}

void TestVehicleForm::requiredFields()
{
    QFETCH(QString, marka);
    QFETCH(QString, oznaka);
    QFETCH(QString, message);
    QFETCH(QString, focused);

    // The form is shown and exposed so that focus can really move to the offending field;
    // focusWidget is checked below.
    form->show();
    QVERIFY(QTest::qWaitForWindowExposed(form.get()));
    form->setMode(-1);
    QVERIFY(form->prepare());
    type("markaITip", marka);
    type("oznaka", oznaka);
    confirm();

    QCOMPARE(f->prompter.messages, QStringList{message});
    QVERIFY(form->isVisible());
    QCOMPARE(QApplication::focusWidget()->objectName(), focused);
    QVariant count;
    VERIFY_DB(count = f->db.scalar("SELECT COUNT(*) FROM VOZILO"));
    QCOMPARE(count.toInt(), 0);
    // GEN_ID with step 0 reads the generator without advancing it, so 0 proves the refused save
    // drew no key.
    QCOMPARE(f->db.scalar("SELECT GEN_ID(GEN_VOZILO_ID,0) FROM RDB$DATABASE").toInt(), 0);
}

void TestVehicleForm::existingVehicleIsShownFormatted()
{
    // Written directly, with NULLs and a zero, to check how each stored value is shown.
    VERIFY_DB(f->db.exec("INSERT INTO VOZILO (IDVOZ,MARKAITIP,OZNAKA,MASA,NOSIVOST,UKUPNAMASA,VRSTA,NAPOMENA,"
                         "GARBR,BRSJED,GODPRO,GODPREG,AKTIVNOALL) VALUES "
                         "(7,'Krone','ZG-7',1234.5,0,12.5,1,'Cerada',NULL,NULL,2001,NULL,0)"));
    form->setMode(7);
    QVERIFY(form->prepare());
    QCOMPARE(edit("markaITip")->text(), QString("Krone"));
    // 1234.5 shows with two decimals, a point for thousands and a comma for decimals.
    QCOMPARE(edit("masa")->text(), QString("1.234,50"));
    // Only NOSIVOST is zero in the insert, and BRSJED is NULL; both show as an empty field.
    QCOMPARE(edit("nosivost")->text(), QString());        // zero shows empty
    QCOMPARE(edit("ukupnaMasa")->text(), QString("12,50"));
    QCOMPARE(form->findChild<QComboBox *>("vrsta")->currentText(), QString("Priključno vozilo"));
    QCOMPARE(form->findChild<QPlainTextEdit *>("napomena")->toPlainText(), QString("Cerada"));
    QCOMPARE(edit("brSjed")->text(), QString());
    QCOMPARE(edit("godPro")->text(), QString("2001"));
    QVERIFY(!form->findChild<QCheckBox *>("aktivan")->isChecked());
    QCOMPARE(form->findChild<QPushButton *>("confirm")->text(), QString("Promijeni"));
    // Loading the row into the fields must not itself count as an edit.
    QVERIFY(!form->hasChanges());
}

void TestVehicleForm::changeWithoutEditsWritesNothing()
{
    // QVariant() leaves AKTIVNOALL NULL, which the last check relies on.
    VERIFY_DB(f->addVehicle(7, "Krone", "ZG-7", 1, QVariant()));
    form->setMode(7);
    QVERIFY(form->prepare());
    // Another client changes the row meanwhile: an unedited dialog must not
    // write its copy over it.
    VERIFY_DB(f->db.exec("UPDATE VOZILO SET OZNAKA='ST-1' WHERE IDVOZ=7"));
    int updates = 0;
    // Counts only statements starting with UPDATE, so reads during confirm do not count.
    f->data.DB.setStatementSink([&](const QString &sql) { updates += sql.startsWith("UPDATE") ? 1 : 0; });
    confirm();
    f->data.DB.setStatementSink({});

    QCOMPARE(form->result(), int(QDialog::Accepted));
    // No UPDATE was sent, so the other client's plate and the NULL flag are both left as they
    // were.
    QCOMPARE(updates, 0);
    QCOMPARE(f->db.scalar("SELECT OZNAKA FROM VOZILO WHERE IDVOZ=7").toString(), QString("ST-1"));
    QVERIFY(f->db.scalar("SELECT AKTIVNOALL FROM VOZILO WHERE IDVOZ=7").isNull());
}

void TestVehicleForm::nullActiveShowsTickedAndStaysActive()
{
    VERIFY_DB(f->addVehicle(7, "Krone", "ZG-7", 1, QVariant()));
    form->setMode(7);
    QVERIFY(form->prepare());
    // A NULL flag is shown ticked.
    QVERIFY(form->findChild<QCheckBox *>("aktivan")->isChecked());
    type("oznaka", "ZG-77");
    QVERIFY(form->hasChanges());
    confirm();

    QCOMPARE(form->result(), int(QDialog::Accepted));
    QVector<QVariantList> rows;
    VERIFY_DB(rows = f->db.rows("SELECT OZNAKA,AKTIVNOALL,MARKAITIP,VRSTA FROM VOZILO WHERE IDVOZ=7"));
    QCOMPARE(rows.first().at(0).toString(), QString("ZG-77"));
    // Once the row is written for a real edit, the NULL flag is stored as 1, the ticked state
    // shown.
    QCOMPARE(rows.first().at(1).toInt(), 1);
    QCOMPARE(rows.first().at(2).toString(), QString("Krone"));   // every field written back
    QCOMPARE(rows.first().at(3).toInt(), 1);
}

void TestVehicleForm::clearingActiveStoresZero()
{
    VERIFY_DB(f->addVehicle(7, "Krone", "ZG-7", 1, 1));
    form->setMode(7);
    QVERIFY(form->prepare());
    // The click flips the box from ticked to unticked, which hasChanges must see.
    QTest::mouseClick(form->findChild<QCheckBox *>("aktivan"), Qt::LeftButton);
    QVERIFY(form->hasChanges());
    confirm();
    QCOMPARE(f->db.scalar("SELECT AKTIVNOALL FROM VOZILO WHERE IDVOZ=7").toInt(), 0);
}

void TestVehicleForm::storedKindWithoutItemIsKept()
{
    VERIFY_DB(f->addVehicle(7, "Stari", "ZG-7", 4, 1));
    form->setMode(7);
    QVERIFY(form->prepare());
    // Kind 4 has no combo item, so nothing is selected.
    QCOMPARE(form->findChild<QComboBox *>("vrsta")->currentIndex(), -1);
    type("markaITip", "Stari 2");
    confirm();
    // Saving after an unrelated edit writes back the stored kind 4 rather than an unselected
    // combo.
    QCOMPARE(f->db.scalar("SELECT VRSTA FROM VOZILO WHERE IDVOZ=7").toInt(), 4);
}

void TestVehicleForm::missingVehicle()
{
    form->setMode(99);
    // No row 99 exists: prepare fails with the access message, and run with the same key also
    // returns Rejected.
    QVERIFY(!form->prepare());
    QCOMPARE(f->prompter.messages, QStringList{"Pogreška prilikom pristupa podacima!"});
    QCOMPARE(form->result(), int(QDialog::Rejected));
    QCOMPARE(form->run(99), int(QDialog::Rejected));
}

void TestVehicleForm::refusedInsertKeepsWhatWasTyped()
{
    // The generator is behind the stored keys, so the insert breaks the
    // primary key.
    VERIFY_DB(f->addVehicle(1, "Krone", "ZG-1", 1));
    form->show();
    QVERIFY(QTest::qWaitForWindowExposed(form.get()));
    form->setMode(-1);
    QVERIFY(form->prepare());
    type("markaITip", "MAN");
    type("oznaka", "ZG-2");
    confirm();

    // The database's own message, naming the PRIMARY key, is shown once as an error; the dialog
    // stays open with the typed text and the transaction is no longer active.
    QCOMPARE(f->prompter.messages.size(), 1);
    QVERIFY2(f->prompter.messages.first().contains("PRIMARY", Qt::CaseInsensitive), qPrintable(f->prompter.messages.first()));
    QCOMPARE(f->prompter.kinds.first(), Prompter::Kind::Error);
    QVERIFY(form->isVisible());
    QCOMPARE(edit("markaITip")->text(), QString("MAN"));
    QCOMPARE(edit("oznaka")->text(), QString("ZG-2"));
    QCOMPARE(f->db.scalar("SELECT COUNT(*) FROM VOZILO").toInt(), 1);
    QVERIFY(!f->data.IBTransaction1.isActive());

    // The next try draws a free key and saves.
    f->prompter.clear();
    // From a fresh fixture the generator reads 0, so the first try drew 1 and collided with the
    // stored vehicle; that key stays drawn, so this try draws 2, the IDVOZ checked below.
    confirm();
    QVERIFY(f->prompter.messages.isEmpty());
    QCOMPARE(form->result(), int(QDialog::Accepted));
    QCOMPARE(f->db.scalar("SELECT OZNAKA FROM VOZILO WHERE IDVOZ=2").toString(), QString("ZG-2"));
}

void TestVehicleForm::characterOutsideTheCodePageNamesTheField_data()
{
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<QString>("character");
    QTest::addColumn<QString>("code");
    QTest::newRow("make") << "markaITip" << QStringLiteral("MAN → TGX") << "Marka i tip" << QStringLiteral("→") << "U+2192";
    QTest::newRow("plate") << "oznaka" << QStringLiteral("ZG-Ж1") << "Oznaka" << QStringLiteral("Ж") << "U+0416";
    QTest::newRow("chassis") << "brSasije" << QStringLiteral("WMA✓") << QStringLiteral("Broj šasije")
                             << QStringLiteral("✓") << "U+2713";
}

// A text the database cannot hold is refused naming the field and the
// character, when adding and when changing a vehicle.
void TestVehicleForm::characterOutsideTheCodePageNamesTheField()
{
    QFETCH(QString, field);
    QFETCH(QString, text);
    QFETCH(QString, caption);
    QFETCH(QString, character);
    QFETCH(QString, code);
    // The expected text names the field's caption, the character and its code point, as given in
    // each data row.
    const QString message = QStringLiteral("Polje \"%1\" sadrži znak \"%2\" (%3) koji se ne može zapisati u bazu: "
                                           "kodna stranica Windows-1250 ga ne sadrži. Zamijenite ga ili ga obrišite.")
                                .arg(caption, character, code);
    VERIFY_DB(f->addVehicle(1, "Krone", "ZG-1", 1));
    // -1 tries an insert and 1 a change of the stored vehicle; both must be refused.
    for (const int mode : {-1, 1}) {
        f->prompter.clear();
        form->setMode(mode);
        QVERIFY(form->prepare());
        type("markaITip", "MAN");
        type("oznaka", "ZG-2");
        // setText puts the character into the field directly, without key events.
        edit(field.toLatin1().constData())->setText(text);
        confirm();
        QCOMPARE(f->prompter.messages, QStringList{message});
        // The refused text stays in the field for the user to correct.
        QCOMPARE(edit(field.toLatin1().constData())->text(), text);
    }
    // Neither attempt wrote: still one row, and its plate still ZG-1.
    QCOMPARE(f->db.scalar("SELECT COUNT(*) FROM VOZILO").toInt(), 1);
    QCOMPARE(f->db.scalar("SELECT OZNAKA FROM VOZILO").toString(), QString("ZG-1"));
}

QTEST_MAIN(TestVehicleForm)
#include "tst_vehicleform.moc"
