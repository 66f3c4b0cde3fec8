/*
 * Drives the employee dialog TDjelatnikForm against a fixture database, checking the widgets after
 * prepare(), the DJELATNICI row written when confirm is clicked, and the messages the fixture's
 * prompter collected. Each slot gets a fresh fixture and form from init(). cleanup() resets the
 * form before the fixture it was built from. A slot picks add mode with setMode(-1) or change mode
 * with an employee id, and calls prepare() before touching any widget. Widgets are found by object
 * name. The focus-out helper lets the form's leave-the-field rules run without a real focus
 * change.
 */
#include "staff/EmployeeFixture.h"
#include "staff/ui/TDjelatnikForm.h"
#include "support/Typing.h"

#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>

using namespace kalvor;

// "Podaci o djelatniku": defaults, the driver and staff number rules on
// leaving their fields, values written, and what a change without edits, a
// NULL active flag and a refused insert do.
class TestEmployeeForm : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void newEmployeeDefaults();
    void leavingTheJobField_data();
    void leavingTheJobField();
    void leavingTheStaffNumber_data();
    void leavingTheStaffNumber();
    void insertedValues();
    void nameIsRequired();
    void existingEmployeeIsShown();
    void nullActiveShowsTickedAndStoresOne();
    void changeWithoutEditsWritesNothing();
    void missingEmployee();
    void refusedInsertKeepsWhatWasTyped();
    void characterOutsideTheCodePageNamesTheField();

private:
    QLineEdit *edit(const char *name) { return form->findChild<QLineEdit *>(name); }
    QCheckBox *box(const char *name) { return form->findChild<QCheckBox *>(name); }
    QComboBox *combo(const char *name) { return form->findChild<QComboBox *>(name); }
    void type(const char *name, const QString &text);
    void leave(const char *name);
    // Clicking confirm runs the form's checks and its database write; slots then read result(),
    // the table and the prompter's messages.
    void confirm() { form->findChild<QPushButton *>("confirm")->click(); }

    std::unique_ptr<test::EmployeeFixture> f;
    std::unique_ptr<TDjelatnikForm> form;
};

void TestEmployeeForm::init()
{
    // makeEmployeeFixture can return null, and then no form is built.
    f = test::makeEmployeeFixture();
    if (f)
        form = std::make_unique<TDjelatnikForm>(f->data);
}

void TestEmployeeForm::cleanup()
{
    form.reset();
    f.reset();
}

void TestEmployeeForm::type(const char *name, const QString &text)
{
    QLineEdit *e = edit(name);
    test::TypeKeys(e, text);
}

void TestEmployeeForm::leave(const char *name)
{
    // The FocusOut event goes straight to the edit, so no shown window or real focus change is
    // needed. sendEvent delivers it before returning, so the next check already sees its effect.
    QFocusEvent out(QEvent::FocusOut, Qt::TabFocusReason);
    QCoreApplication::sendEvent(edit(name), &out);
}

void TestEmployeeForm::newEmployeeDefaults()
{
    form->setMode(-1);
    QVERIFY(form->prepare());
    // Values are changed between two prepare() calls, so the checks below show that prepare()
    // resets every field rather than keeping the previous entry.
    type("imePrezime", "Leftover");
    combo("tip")->setCurrentIndex(3);
    combo("zap")->setCurrentIndex(1);
    box("vozac")->setChecked(false);
    QVERIFY(form->prepare());

    for (const char *name : {"imePrezime", "zvanje", "radnoMjesto", "osobna", "adresa", "kontakt", "mbr", "tips"})
        QVERIFY2(edit(name)->text().isEmpty(), name);
    QVERIFY(form->findChild<QPlainTextEdit *>("napomena")->toPlainText().isEmpty());
    // The type combo opens on an empty first entry, while the employment combo has nothing
    // selected (-1).
    QCOMPARE(combo("tip")->currentIndex(), 0);
    QCOMPARE(combo("tip")->currentText(), QString());
    QCOMPARE(combo("zap")->currentIndex(), -1);
    QVERIFY(box("vozac")->isChecked());
    QVERIFY(box("aktivan")->isChecked());
    QCOMPARE(form->findChild<QPushButton *>("confirm")->text(), QString("Dodaj"));
    QCOMPARE(edit("imePrezime")->maxLength(), 70);
    QCOMPARE(edit("osobna")->maxLength(), 20);
    QCOMPARE(edit("adresa")->maxLength(), 100);
}

void TestEmployeeForm::leavingTheJobField_data()
{
    QTest::addColumn<QString>("job");
    QTest::addColumn<bool>("driver");

    // Rows that tick the box: masculine and feminine forms, any case, with or without č, and
    // blanks around the word. A longer text containing the word, or another job, does not tick it,
    // so the whole trimmed text must match.
    QTest::newRow("vozač") << "vozač" << true;
    QTest::newRow("Vozačica") << "Vozačica" << true;
    QTest::newRow("VOZACICA") << "VOZACICA" << true;
    QTest::newRow("vozac with blanks") << "  vozac " << true;
    QTest::newRow("VOZAČ") << "VOZAČ" << true;
    QTest::newRow("vozač kamiona") << "vozač kamiona" << false;
    QTest::newRow("skladištar") << "skladištar" << false;
}

void TestEmployeeForm::leavingTheJobField()
{
    QFETCH(QString, job);
    QFETCH(bool, driver);

    form->setMode(-1);
    QVERIFY(form->prepare());
    box("vozac")->setChecked(false);
    type("radnoMjesto", job);
    QVERIFY(!box("vozac")->isChecked());   // only on leaving the field
    leave("radnoMjesto");
    QCOMPARE(box("vozac")->isChecked(), driver);

    // Other texts leave a ticked box as it is.
    box("vozac")->setChecked(true);
    // Leaving again with the box ticked shows that a non-driver text never unticks it.
    leave("radnoMjesto");
    QVERIFY(box("vozac")->isChecked());
}

void TestEmployeeForm::leavingTheStaffNumber_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("shown");
    QTest::addColumn<int>("stored");

    // '12a' is not a number and '0' is zero; both clear the edit and store 0. '0042' drops its
    // leading zeros, showing and storing 42.
    QTest::newRow("12a") << "12a" << "" << 0;
    QTest::newRow("0042") << "0042" << "42" << 42;
    QTest::newRow("0") << "0" << "" << 0;
    QTest::newRow("1234") << "1234" << "1234" << 1234;
}

void TestEmployeeForm::leavingTheStaffNumber()
{
    QFETCH(QString, typed);
    QFETCH(QString, shown);
    QFETCH(int, stored);

    form->setMode(-1);
    QVERIFY(form->prepare());
    // The name is required, so it is filled in to let confirm reach the insert.
    type("imePrezime", "Horvat Ivan");
    type("mbr", typed);
    leave("mbr");
    QCOMPARE(edit("mbr")->text(), shown);
    confirm();
    QCOMPARE(form->result(), int(QDialog::Accepted));
    QCOMPARE(f->db.scalar("SELECT MBR FROM DJELATNICI").toInt(), stored);
}

void TestEmployeeForm::insertedValues()
{
    form->setMode(-1);
    QVERIFY(form->prepare());
    type("imePrezime", " Horvat Ivan ");
    type("zvanje", "KV vozač");
    type("radnoMjesto", "skladištar");
    type("osobna", "123456");
    type("adresa", "Ilica 1, Zagreb");
    type("kontakt", "091 111 222");
    type("mbr", "17");
    type("tips", "ADR");
    // TIP gets the combo index, 3 here. The employment combo stays unselected, so ZAP is stored as
    // -1.
    combo("tip")->setCurrentIndex(3);
    box("vozac")->setChecked(false);
    form->findChild<QPlainTextEdit *>("napomena")->setPlainText("Noćni rad");
    confirm();

    QCOMPARE(form->result(), int(QDialog::Accepted));
    QVector<QVariantList> rows;
    VERIFY_DB(rows = f->db.rows("SELECT IDDJ,IMEPREZIME,ZVANJE,RADNOMJESTO,VOZAC,AKTIVNOALL,NAPOMENA,OSOBNA,ADRESA,"
                                "KONTAKT,MBR,TIP,TIPS,ZAP FROM DJELATNICI"));
    QCOMPARE(rows.size(), 1);
    // savedId() gives the IDDJ the insert produced. The name keeps its blanks, VOZAC is 0 from the
    // unticked box, and AKTIVNOALL is 1 from the default tick.
    const QVariantList expected{form->savedId(), " Horvat Ivan ", "KV vozač", "skladištar", 0, 1, "Noćni rad",
                                "123456", "Ilica 1, Zagreb", "091 111 222", 17, 3, "ADR", -1};
    for (int i = 0; i < expected.size(); ++i)
        QCOMPARE(rows.first().at(i).toString(), expected.at(i).toString());
}

void TestEmployeeForm::nameIsRequired()
{
    form->setMode(-1);
    QVERIFY(form->prepare());
    // A name of blanks only counts as missing, even though a name is stored untrimmed.
    type("imePrezime", "   ");
    confirm();
    QCOMPARE(f->prompter.messages, QStringList{"Niste unijeli ime i prezime djelatnika!"});
    QCOMPARE(form->result(), int(QDialog::Rejected));
    QCOMPARE(f->db.scalar("SELECT COUNT(*) FROM DJELATNICI").toInt(), 0);
}

void TestEmployeeForm::existingEmployeeIsShown()
{
    // VOZAC 2 shows ticked, MBR 0 shows an empty edit, TIP 8 shows 'H' and ZAP 1 shows 'Ugovor'.
    // In change mode the button reads 'Promijeni' instead of 'Dodaj'.
    VERIFY_DB(f->db.exec("INSERT INTO DJELATNICI (IDDJ,IMEPREZIME,RADNOMJESTO,VOZAC,AKTIVNOALL,MBR,TIP,TIPS,ZAP) "
                         "VALUES (5,'Kovač Ana','vozač',2,0,0,8,'x',1)"));
    form->setMode(5);
    QVERIFY(form->prepare());
    QCOMPARE(edit("imePrezime")->text(), QString("Kovač Ana"));
    QVERIFY(box("vozac")->isChecked());      // any non-zero value
    QVERIFY(!box("aktivan")->isChecked());
    QCOMPARE(edit("mbr")->text(), QString());
    QCOMPARE(combo("tip")->currentText(), QString("H"));
    QCOMPARE(combo("zap")->currentText(), QString("Ugovor"));
    QCOMPARE(form->findChild<QPushButton *>("confirm")->text(), QString("Promijeni"));
}

void TestEmployeeForm::nullActiveShowsTickedAndStoresOne()
{
    // The last two values are QVariant(). The resulting NULL active flag shows ticked.
    VERIFY_DB(f->addEmployee(5, "Kovač Ana", QVariant(), QVariant()));
    form->setMode(5);
    QVERIFY(form->prepare());
    QVERIFY(box("aktivan")->isChecked());
    QVERIFY(!box("vozac")->isChecked());
    QCOMPARE(combo("zap")->currentIndex(), -1);
    // One real edit makes confirm write the row: the ticked box as 1, the unticked driver box as 0
    // and the empty employment as -1.
    type("kontakt", "098 1");
    confirm();
    QVector<QVariantList> rows;
    VERIFY_DB(rows = f->db.rows("SELECT AKTIVNOALL,VOZAC,KONTAKT,ZAP FROM DJELATNICI WHERE IDDJ=5"));
    QCOMPARE(rows.first().at(0).toInt(), 1);
    QCOMPARE(rows.first().at(1).toInt(), 0);
    QCOMPARE(rows.first().at(2).toString(), QString("098 1"));
    QCOMPARE(rows.first().at(3).toInt(), -1);
}

void TestEmployeeForm::changeWithoutEditsWritesNothing()
{
    VERIFY_DB(f->addEmployee(5, "Kovač Ana", 1, QVariant()));
    form->setMode(5);
    QVERIFY(form->prepare());
    // The row changes behind the open form. Confirming without edits must write nothing; a write
    // would bring back the old name and turn the NULL flag into 1.
    VERIFY_DB(f->db.exec("UPDATE DJELATNICI SET IMEPREZIME='Kovač-Horvat Ana' WHERE IDDJ=5"));
    confirm();
    QCOMPARE(form->result(), int(QDialog::Accepted));
    QCOMPARE(f->db.scalar("SELECT IMEPREZIME FROM DJELATNICI WHERE IDDJ=5").toString(), QString("Kovač-Horvat Ana"));
    QVERIFY(f->db.scalar("SELECT AKTIVNOALL FROM DJELATNICI WHERE IDDJ=5").isNull());
}

void TestEmployeeForm::missingEmployee()
{
    QCOMPARE(form->run(42), int(QDialog::Rejected));
    QCOMPARE(f->prompter.messages, QStringList{"Pogreška prilikom pristupa podacima!"});
}

void TestEmployeeForm::refusedInsertKeepsWhatWasTyped()
{
    VERIFY_DB(f->addEmployee(1, "Kovač Ana", 1, 1));   // the generator is behind it
    form->setMode(-1);
    QVERIFY(form->prepare());
    type("imePrezime", "Horvat Ivan");
    type("adresa", "Ilica 1");
    confirm();
    // The new id collides with row 1, so the database's primary key error is passed on as the
    // single message. The dialog stays open with what was typed, and no second row appears.
    QCOMPARE(f->prompter.messages.size(), 1);
    QVERIFY2(f->prompter.messages.first().contains("PRIMARY", Qt::CaseInsensitive),
             qPrintable(f->prompter.messages.first()));
    QCOMPARE(form->result(), int(QDialog::Rejected));
    QCOMPARE(edit("imePrezime")->text(), QString("Horvat Ivan"));
    QCOMPARE(edit("adresa")->text(), QString("Ilica 1"));
    QCOMPARE(f->db.scalar("SELECT COUNT(*) FROM DJELATNICI").toInt(), 1);
}

// A text the database cannot hold is refused naming the field and the
// character, when adding and when changing an employee.
void TestEmployeeForm::characterOutsideTheCodePageNamesTheField()
{
    VERIFY_DB(f->db.exec("INSERT INTO DJELATNICI (IDDJ,IMEPREZIME,AKTIVNOALL) VALUES (5,'Kovač Ana',1)"));
    // Each case pairs a field with a text holding a character Windows-1250 lacks, and the expected
    // message: the field's label, the character, its code point and the code page.
    const struct { const char *field; QString text; QString message; } cases[] = {
        {"imePrezime", QStringLiteral("Петров Иван"),
         QStringLiteral("Polje \"Prezime i ime\" sadrži znak \"П\" (U+041F) koji se ne može zapisati u bazu: "
                        "kodna stranica Windows-1250 ga ne sadrži. Zamijenite ga ili ga obrišite.")},
        {"adresa", QStringLiteral("Ilica 1 → 2"),
         QStringLiteral("Polje \"Adresa\" sadrži znak \"→\" (U+2192) koji se ne može zapisati u bazu: "
                        "kodna stranica Windows-1250 ga ne sadrži. Zamijenite ga ili ga obrišite.")},
    };
    // Each case runs in add mode and in change mode on row 5, on the same form. The prompter is
    // cleared each time so every pass checks only its own message.
    for (const auto &c : cases) {
        for (const int mode : {-1, 5}) {
            f->prompter.clear();
            form->setMode(mode);
            QVERIFY(form->prepare());
            // In add mode a valid name comes first, so the missing-name check does not answer
            // before the character check on the address.
            if (mode == -1 && QByteArray(c.field) != "imePrezime")
                type("imePrezime", QStringLiteral("Horvat Ivo"));
            type(c.field, c.text);
            confirm();
            QCOMPARE(f->prompter.messages, QStringList{c.message});
            QCOMPARE(edit(c.field)->text(), c.text);
        }
    }
    // No pass wrote anything: there is still one row, and its name is unchanged.
    QCOMPARE(f->db.scalar("SELECT COUNT(*) FROM DJELATNICI").toInt(), 1);
    QCOMPARE(f->db.scalar("SELECT IMEPREZIME FROM DJELATNICI").toString(), QString("Kovač Ana"));
}

QTEST_MAIN(TestEmployeeForm)
#include "tst_employeeform.moc"
