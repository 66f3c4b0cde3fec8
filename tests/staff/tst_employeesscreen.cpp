/*
 * Drives the employees form TDjelatniciForm offscreen on a fresh employee fixture and checks what
 * its widgets show. init builds the fixture and then the form on its data, and cleanup destroys
 * them in reverse order, so the form goes before the data it was built on. Each test fills the
 * tables through the fixture's database, then calls prepareShowing or refreshList so the form
 * reads them. It then finds widgets by object name and compares model cells, labels, prompter
 * questions and messages, the clipboard or a print preview. Answers to the form's questions come
 * from the fixture prompter's queue, which is filled before the button is clicked.
 */
#include "staff/EmployeeFixture.h"
#include "core/Settings.h"
#include "print/PrintDocument.h"
#include "print/ui/ListTablePrinter.h"
#include "print/ui/TPreviewForm.h"
#include "staff/ui/TDjelatniciForm.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTableView>
#include <QTest>

using namespace kalvor;

// "Djelatnici - unos i pregled": the filters with "Samo aktivni", the
// columns, the detail panel, the selector that follows the list, deleting,
// copying and printing the list.
class TestEmployeesScreen : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void filters_data();
    void filters();
    void columnsAndDetails();
    void selectorMovesWithTheList();
    void deleteAsks_data();
    void deleteAsks();
    void copyTable();
    void bottomPanel();
    void printedList();
    void printTable();

private:
    // Looked up on every call instead of stored, so it always returns the form's current child
    // named "employeeList".
    QTableView *list() { return screen->findChild<QTableView *>("employeeList"); }
    QStringList names(QTableView *view, int column);
    void addStaff();

    std::unique_ptr<test::EmployeeFixture> f;
    std::unique_ptr<TDjelatniciForm> screen;
};

void TestEmployeesScreen::init()
{
    // The form is built only when the fixture is, so a failed fixture leaves screen null.
    f = test::makeEmployeeFixture();
    if (f)
        screen = std::make_unique<TDjelatniciForm>(f->data);
}

void TestEmployeesScreen::cleanup()
{
    screen.reset();
    f.reset();
}

// Reads the display text of one column from every row of the view's model, top to bottom, so a
// comparison also checks the row order.
QStringList TestEmployeesScreen::names(QTableView *view, int column)
{
    QStringList result;
    for (int r = 0; r < view->model()->rowCount(); ++r)
        result << view->model()->index(r, column).data().toString();
    return result;
}

// Driver flag and active flag of each: A 1/1, B 1/NULL, C 0/0, D NULL/NULL,
// E 0/1, F 1/0, G NULL/0.
void TestEmployeesScreen::addStaff()
{
    // NULL cells are passed as an invalid QVariant.
    f->addEmployee(1, "A", 1, 1);
    f->addEmployee(2, "B", 1, QVariant());
    f->addEmployee(3, "C", 0, 0);
    f->addEmployee(4, "D", QVariant(), QVariant());
    f->addEmployee(5, "E", 0, 1);
    f->addEmployee(6, "F", 1, 0);
    f->addEmployee(7, "G", QVariant(), 0);
}

// Each row gives a filter index, whether "Samo aktivni" is ticked, and the names listed, in order.
// Traced through addStaff, a NULL active flag counts as active, so B and D pass, and a NULL driver
// flag counts as not a driver, so D and G fall under "Svi osim vozača". Filters 3 and 4 already
// drop inactive staff, so ticking the box changes nothing for them.
void TestEmployeesScreen::filters_data()
{
    QTest::addColumn<int>("filter");
    QTest::addColumn<bool>("onlyActive");
    QTest::addColumn<QStringList>("listed");

    // Index 0 keeps driver flag 1, which gives A, B and F. With the box ticked, F drops out
    // because its active flag is 0.
    QTest::newRow("Samo vozači") << 0 << false << QStringList{"A", "B", "F"};
    QTest::newRow("Samo vozači, active") << 0 << true << QStringList{"A", "B"};
    QTest::newRow("Svi djelatnici") << 1 << false << QStringList{"A", "B", "C", "D", "E", "F", "G"};
    QTest::newRow("Svi djelatnici, active") << 1 << true << QStringList{"A", "B", "D", "E"};
    QTest::newRow("Svi osim vozača") << 2 << false << QStringList{"C", "D", "E", "G"};
    // The non-drivers are C, D, E and G. Taking away the inactive C and G leaves D and E.
    QTest::newRow("Svi osim vozača, active") << 2 << true << QStringList{"D", "E"};
    QTest::newRow("Svi aktivni djelatnici") << 3 << false << QStringList{"A", "B", "D", "E"};
    QTest::newRow("Svi aktivni djelatnici, active") << 3 << true << QStringList{"A", "B", "D", "E"};
    QTest::newRow("Svi aktivni vozači") << 4 << false << QStringList{"A", "B"};
    QTest::newRow("Svi aktivni vozači, active") << 4 << true << QStringList{"A", "B"};
}

void TestEmployeesScreen::filters()
{
    QFETCH(int, filter);
    QFETCH(bool, onlyActive);
    QFETCH(QStringList, listed);

    // The rows are added before prepareShowing, which reads them into the form.
    VERIFY_DB(addStaff());
    screen->prepareShowing();
    auto *filterBox = screen->findChild<QComboBox *>("employeeFilter");
    // The filter box starts on "Svi djelatnici", which is index 1, so the rows for index 1 involve
    // no change of filter.
    QCOMPARE(filterBox->currentText(), QString("Svi djelatnici"));
    filterBox->setCurrentIndex(filter);
    screen->findChild<QCheckBox *>("onlyActive")->setChecked(onlyActive);
    // Column 2 of the list and column 1 of the selector both hold the name, and both must show the
    // same filtered rows.
    QCOMPARE(names(list(), 2), listed);
    QCOMPARE(names(screen->findChild<QTableView *>("employeeSelector"), 1), listed);
    // No filter combination may raise a message.
    QVERIFY(f->prompter.messages.isEmpty());
}

void TestEmployeesScreen::columnsAndDetails()
{
    // The rows are inserted with IDDJ 3 and 9 but listed by name, so row 0 is Anić Eva and row 1
    // is Babić Ivo.
    VERIFY_DB(f->db.exec("INSERT INTO DJELATNICI (IDDJ,IMEPREZIME,ZVANJE,RADNOMJESTO,VOZAC,MBR,ADRESA,KONTAKT,"
                         "OSOBNA,NAPOMENA) VALUES (3,'Babić Ivo','KV','vozač',1,17,'Ilica 1','091','1234','Bilješka')"));
    VERIFY_DB(f->db.exec("INSERT INTO DJELATNICI (IDDJ,IMEPREZIME,VOZAC,MBR) VALUES (9,'Anić Eva',NULL,0)"));
    screen->prepareShowing();
    QAbstractItemModel *m = list()->model();
    QStringList titles;
    for (int c = 0; c < m->columnCount(); ++c)
        titles << m->headerData(c, Qt::Horizontal).toString();
    QCOMPARE(titles, (QStringList{"#", "MBR", "Prezime i ime", "Radno mjesto", "Vozač", "Adresa"}));
    // The "#" column counts rows from 1 instead of showing IDDJ.
    QCOMPARE(names(list(), 0), (QStringList{"1", "2"}));
    QCOMPARE(names(list(), 1), (QStringList{"", "17"}));   // 0 blank
    // Anić's NULL driver flag shows as an empty cell, and Babić's 1 shows as "1".
    QCOMPARE(names(list(), 4), (QStringList{"", "1"}));

    auto *toggle = screen->findChild<QPushButton *>("details");
    auto *panel = screen->findChild<QWidget *>("detailPanel");
    // The detail panel starts hidden, and the "details" button toggles it.
    QVERIFY(panel->isHidden());
    toggle->click();
    QVERIFY(!panel->isHidden());
    // Making row 1 current fills every label from Babić Ivo's row, including columns the list does
    // not show, such as ZVANJE and NAPOMENA.
    list()->setCurrentIndex(m->index(1, 0));
    auto text = [&](const char *name) { return screen->findChild<QLabel *>(name)->text(); };
    QCOMPARE(text("detailName"), QString("Babić Ivo"));
    QCOMPARE(text("detailMbr"), QString("17"));
    QCOMPARE(text("detailAddress"), QString("Ilica 1"));
    QCOMPARE(text("detailContact"), QString("091"));
    QCOMPARE(text("detailIdCard"), QString("1234"));
    QCOMPARE(text("detailJob"), QString("vozač"));
    QCOMPARE(text("detailTitle"), QString("KV"));
    QCOMPARE(text("detailNote"), QString("Bilješka"));

    // An empty list empties the panel.
    screen->findChild<QComboBox *>("employeeFilter")->setCurrentIndex(4);
    // Filter 2 leaves only Anić Eva, because her NULL driver flag counts as not a driver while
    // Babić has VOZAC 1.
    screen->findChild<QComboBox *>("employeeFilter")->setCurrentIndex(2);
    QCOMPARE(names(list(), 2), QStringList{"Anić Eva"});
    // After every row is deleted and the list refreshed, there is no current row: the labels are
    // empty and currentEmployee returns -1.
    VERIFY_DB(f->db.exec("DELETE FROM DJELATNICI"));
    screen->refreshList();
    QCOMPARE(m->rowCount(), 0);
    QVERIFY(text("detailName").isEmpty());
    QCOMPARE(screen->currentEmployee(), -1);
    // The toggle still hides the panel when the list is empty.
    toggle->click();
    QVERIFY(panel->isHidden());
}

void TestEmployeesScreen::selectorMovesWithTheList()
{
    VERIFY_DB(addStaff());
    // The spy is attached before prepareShowing, so it also records the emission for the first row
    // that gets loaded.
    QSignalSpy moved(screen.get(), &TDjelatniciForm::currentEmployeeChanged);
    screen->prepareShowing();
    auto *selector = screen->findChild<QTableView *>("employeeSelector");
    QCOMPARE(selector->model()->headerData(1, Qt::Horizontal).toString(), QString("Djelatnik"));
    // After loading, the first row by name, A with id 1, is current and announced.
    QCOMPARE(moved.last().first().toInt(), 1);

    // Row 3 is D, whose id is 4. The selector follows to row 3, and the signal carries the id, not
    // the row.
    list()->setCurrentIndex(list()->model()->index(3, 0));
    QCOMPARE(selector->currentIndex().row(), 3);
    QCOMPARE(moved.last().first().toInt(), 4);
    // The other direction works too: selector row 5 is F, whose id is 6, and the list follows.
    selector->setCurrentIndex(selector->model()->index(5, 0));
    QCOMPARE(list()->currentIndex().row(), 5);
    QCOMPARE(screen->currentEmployee(), 6);

    // A refresh keeps the current employee where it is still listed.
    VERIFY_DB(f->addEmployee(8, "AA", 1, 1));
    // "AA" sorts between A and B, so it lands at row 1 and pushes F from row 5 to row 6. The
    // current employee is found again by its id, not kept at its old row number.
    screen->refreshList();
    QCOMPARE(screen->currentEmployee(), 6);
    QCOMPARE(selector->currentIndex().row(), 6);
}

void TestEmployeesScreen::deleteAsks_data()
{
    QTest::addColumn<QString>("use");
    QTest::addColumn<QList<bool>>("answers");
    QTest::addColumn<int>("questions");
    QTest::addColumn<bool>("deleted");

    // Each row gives which order table links employee 1, the queued answers, how many questions
    // must be asked, and whether employee 1 ends up deleted. A No to the first question ends the
    // deletion there, after one question.
    QTest::newRow("no orders") << "none" << QList<bool>{true} << 1 << true;
    QTest::newRow("no orders, No") << "none" << QList<bool>{false} << 1 << false;
    QTest::newRow("driver") << "driver" << QList<bool>{true, true} << 2 << true;
    QTest::newRow("only a loader") << "loader" << QList<bool>{true, true} << 2 << true;
    QTest::newRow("only a loader, second No") << "loader" << QList<bool>{true, false} << 2 << false;
}

void TestEmployeesScreen::deleteAsks()
{
    QFETCH(QString, use);
    QFETCH(QList<bool>, answers);
    QFETCH(int, questions);
    QFETCH(bool, deleted);

    // Employee 1 is linked to order 10 either as a driver in VOZACI or as a loader in UTOVARIVACI,
    // and either link brings the second question.
    VERIFY_DB({
        f->addEmployee(1, "A", 1, 1);
        f->addEmployee(2, "B", 1, 1);
        if (use == "driver")
            f->db.exec("INSERT INTO VOZACI (IDNALOG,VOZACID,VOZACIME) VALUES (10,1,'A')");
        if (use == "loader")
            f->db.exec("INSERT INTO UTOVARIVACI (IDNALOG,DJELATNIKID,IMEPREZIME) VALUES (10,1,'A')");
    });
    screen->prepareShowing();
    // Employee 1, A, is current after loading, so the delete button acts on it.
    QCOMPARE(screen->currentEmployee(), 1);
    // The answers are queued before the click, and the prompter hands them out in order as the
    // questions come.
    for (bool a : answers)
        f->prompter.answers.enqueue(a);
    screen->findChild<QPushButton *>("deleteEmployee")->click();

    QCOMPARE(f->prompter.questions.size(), questions);
    QCOMPARE(f->prompter.questions.first(), QString("Jeste li sigurno da želite obrisati označenog djelatnika?"));
    if (questions == 2)
        QCOMPARE(f->prompter.questions.last(),
                 QString("Djelatnik kojeg želite obrisati ima pridružene naloge!\nBrisanjem ćete izgubiti evidenciju "
                         "o njegovom radu i tim nalozima!\n\nJeste li sigurni da želite obrisati djelatnika?!"));
    // The employee disappears from DJELATNICI and from the list only when every question is
    // answered Yes.
    QCOMPARE(f->db.scalar("SELECT COUNT(*) FROM DJELATNICI WHERE IDDJ=1").toInt(), deleted ? 0 : 1);
    QCOMPARE(names(list(), 2), (deleted ? QStringList{"B"} : QStringList{"A", "B"}));
    // Deleting an employee leaves its links in VOZACI and UTOVARIVACI in place.
    QCOMPARE(f->db.scalar("SELECT COUNT(*) FROM VOZACI").toInt() + f->db.scalar("SELECT COUNT(*) FROM UTOVARIVACI").toInt(),
             use == "none" ? 0 : 1);
}

void TestEmployeesScreen::copyTable()
{
    VERIFY_DB({
        f->db.exec("INSERT INTO DJELATNICI (IDDJ,IMEPREZIME,RADNOMJESTO,VOZAC,MBR,ADRESA) "
                   "VALUES (1,'Babić Ivo','vozač',1,17,'Ilica 1')");
    });
    screen->prepareShowing();
    // The clipboard is cleared first, so text left from an earlier copy cannot satisfy the
    // comparison.
    QApplication::clipboard()->clear();
    auto *copy = screen->findChild<QAction *>("copyTable");
    QCOMPARE(copy->text(), QString("Kopiraj tablicu"));
    QCOMPARE(copy->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_C));
    QVERIFY(list()->actions().contains(copy));
    copy->trigger();
    // The copy puts an extra first column headed "##" before the six model columns. Cells are
    // separated by tabs, and every line, including the last, ends with CR LF.
    QCOMPARE(QApplication::clipboard()->text(),
             QString("##\t#\tMBR\tPrezime i ime\tRadno mjesto\tVozač\tAdresa\r\n1\t1\t17\tBabić Ivo\tvozač\t1\tIlica 1\r\n"));
}

void TestEmployeesScreen::bottomPanel()
{
    // These checks run without prepareShowing, and the report button is already enabled before
    // anything is loaded.
    auto *report = screen->findChild<QPushButton *>("reportButton");
    QCOMPARE(report->text(), QString("Izvještaj - popis djelatnika"));
    QVERIFY(report->isEnabled());
    QCOMPARE(screen->windowTitle(), QString("Djelatnici - unos i pregled"));

    screen->show();
    QVERIFY(QTest::qWaitForWindowExposed(screen.get()));
    // Escape closes the shown form with QDialog::Rejected as its result.
    QTest::keyClick(screen.get(), Qt::Key_Escape);
    QVERIFY(!screen->isVisible());
    QCOMPARE(screen->result(), int(QDialog::Rejected));
}

void TestEmployeesScreen::printedList()
{
    addStaff();
    screen->prepareShowing();
    screen->findChild<QComboBox *>("employeeFilter")->setCurrentIndex(0);  // "Samo vozači": A, B, F
    // Row 1 under this filter is B, whose id is 2.
    list()->selectRow(1);
    const int current = screen->currentEmployee();
    // The report opens a TPreviewForm as a child of the form. Its single page holds the three
    // drivers in list order and the "Str. 1 od 1" note.
    QTest::mouseClick(screen->findChild<QPushButton *>("reportButton"), Qt::LeftButton);
    auto *preview = screen->findChild<TPreviewForm *>();
    QVERIFY(preview && preview->isVisible());
    QCOMPARE(preview->document().pageCount(), 1);
    QCOMPARE(preview->toList()->currentText(), QString("1"));
    const QStringList texts = preview->document().page(0).texts();
    QVERIFY(texts.contains("Popis aktivnih djelatnika"));
    QVERIFY(texts.indexOf("A") < texts.indexOf("B") && texts.indexOf("B") < texts.indexOf("F"));
    QVERIFY(!texts.contains("C"));
    QVERIFY(texts.contains("Str. 1 od 1"));
    // The list keeps its current row.
    QCOMPARE(screen->currentEmployee(), current);
    preview->close();
}

// "Ispiši tablicu" of the list: the visible columns and the rows as shown,
// under the window's title, in the preview window with its page range; the
// first page's number taken from "Oznaka prve stranice:". Disabled while the
// list is empty.
void TestEmployeesScreen::printTable()
{
    // The test's table printer is installed for lists, and the scope guard uninstalls it however
    // the test ends, even through a failed check that returns early.
    ListTablePrinter printer;
    ListPrinter::install(&printer);
    const auto uninstall = qScopeGuard([] { ListPrinter::install(nullptr); });
    // The print settings are written here, so the printout does not depend on values left in
    // Settings by earlier runs.
    Settings::current().set(QStringLiteral("EVShowBefore"), 1);
    Settings::current().set(QStringLiteral("EPNLogoPrint"), 0);

    screen->prepareShowing();
    auto *print = screen->findChild<QAction *>("printTable");
    QVERIFY(print);
    QCOMPARE(print->text(), QString("Ispiši tablicu"));
    // The list's actions come in this order: copy, export (a child of the list itself) and print.
    QCOMPARE(list()->actions(), (QList<QAction *>{screen->findChild<QAction *>("copyTable"),
                                                  list()->findChild<QAction *>("exportTable"), print}));
    // Nothing is loaded yet, so the print action is disabled.
    QVERIFY(!print->isEnabled());

    // This makes 80 rows: Babić Ivo, then Zubak 02 to Zubak 80. The numbers are padded to two
    // digits so that name order matches id order. The rows do not fit on one page, which gives the
    // two pages checked below.
    VERIFY_DB({
        f->db.exec("INSERT INTO DJELATNICI (IDDJ,IMEPREZIME,RADNOMJESTO,VOZAC,MBR,ADRESA) "
                   "VALUES (1,'Babić Ivo','vozač',1,17,'Ilica 1')");
        for (int id = 2; id <= 80; ++id)
            f->db.exec("INSERT INTO DJELATNICI (IDDJ,IMEPREZIME,MBR,ADRESA) VALUES (:ID,:IME,:ID,'Vukovarska 3')",
                       {{"ID", id}, {"IME", QString("Zubak %1").arg(id, 2, 10, QChar('0'))}});
    });
    // Loading again reads the new rows and enables printing.
    screen->prepareShowing();
    QVERIFY(print->isEnabled());
    list()->setColumnHidden(5, true);  // "Adresa"
    print->trigger();

    // The preview is found through the list it printed, not as a child of the form.
    TPreviewForm *preview = ListTablePrinter::previewOf(list());
    QVERIFY(preview && preview->isVisible());
    QCOMPARE(preview->windowTitle(), QString("Ispis na pisač"));
    const PrintDocument &doc = preview->document();
    QCOMPARE(doc.pageCount(), 2);
    // The page range starts out covering every page, from 1 to 2.
    QCOMPARE(preview->fromList()->currentText(), QString("1"));
    QCOMPARE(preview->toList()->currentText(), QString("2"));
    const QStringList first = doc.page(0).texts();
    QCOMPARE(first.first(), screen->windowTitle());
    for (const char *header : {"#", "MBR", "Prezime i ime", "Radno mjesto", "Vozač"})
        QVERIFY2(first.contains(header), header);
    QVERIFY(!first.contains("Adresa"));
    const int row = first.indexOf("Babić Ivo");
    QVERIFY(row > 1);
    // Babić sorts first, so its row number is 1. Its five cells run #, MBR, name, job and driver,
    // with the hidden Adresa cell left out.
    QCOMPARE(first.mid(row - 2, 5), (QStringList{"1", "17", "Babić Ivo", "vozač", "1"}));
    QVERIFY(!first.contains("Ilica 1"));
    // The last row, Zubak 80, lands on the second page.
    QVERIFY(doc.page(1).texts().contains("Zubak 80"));
    // Without a first-page number, the pages are numbered from 1.
    QVERIFY(first.contains("1") && doc.page(1).texts().contains("2"));

    // A later printout of the list numbers its pages from the number given.
    preview->findChild<QLineEdit *>("oznakaPrveStranice")->setText("5");
    print->trigger();
    // A second print reuses the same preview, so doc, taken earlier by reference, now holds the
    // new pages numbered 5 and 6.
    QCOMPARE(ListTablePrinter::previewOf(list()), preview);
    QVERIFY(doc.page(0).texts().contains("5"));
    QVERIFY(doc.page(1).texts().contains("6"));
    preview->close();
}

QTEST_MAIN(TestEmployeesScreen)
#include "tst_employeesscreen.moc"
