// The order editor's window driven offscreen: its tabs and bottom bar for
// each mode, the label echoed in the title, and a refused save that lands
// on its tab and field and keeps the editor open; a newly registered order
// printed whole into the print queue.

#include "orders/OrderEditorFixture.h"
#include "orders/ui/OrderTabPage.h"
#include "orders/ui/TNoviNalog.h"

#include "core/DatabaseCreator.h"
#include "core/Settings.h"
#include "core/db/Query.h"
#include "orders/ui/VehicleComboBox.h"
#include "reference/ui/CountryComboBox.h"
#include "print/JobTitles.h"
#include "support/FbServer.h"
#include "support/PrintQueue.h"
#include "support/Typing.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QLabel>
#include <QTableWidget>
#include <QTimeEdit>
#include <QLineEdit>
#include <QPushButton>
#include <QTabBar>
#include <QTabWidget>
#include <QGuiApplication>
#include <QScreen>
#include <QSettings>
#include <QTreeWidget>
#include <QtTest>

using namespace kalvor;

// Drives the order editor window offscreen through its named child widgets, checking tabs,
// buttons, messages, focus and what reaches the database. Each test function gets a fresh fixture
// and a TNoviNalog built over its data and settings; cleanup drops the editor before the fixture.
// Tests call prepareNew, prepareExisting or prepareCopy to choose the mode, then either fill
// widgets through the type, choose and addSection helpers or change the order model directly and
// tell the editing object. They then save with the bottom bar or saveOrder. The prompter records
// messages, questions, dialogs and printers, and queued answers stand in for the user's replies.
class TestTNoviNalog : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void tabsInOrder();
    void frameOfEachMode();
    void labelEchoedInTitle();
    void labelInUseSaidBesideTheLabel();
    void refusedSaveLandsOnItsField();
    void wholeOrderThroughTheWidgets();
    void refusalsLandOnTheirTabAndField_data();
    void refusalsLandOnTheirTabAndField();
    void refusedAdvanceSelectsItsRow();
    void longRelationShowsItsStart();
    void badInputIsRefused_data();
    void badInputIsRefused();
    void reloadDropsChanges();
    void secondEditorForACopy();
    void lockConflictKeepsEntries();
    void positionKeptAndBroughtOnScreen();
    void vehicleReadingRelationsAndAccountingDate();
    void storedDriverMissingFromTheList();
    void newOrderPrintedWhole_data();
    void newOrderPrintedWhole();
    void sectionPanelShowsTheSelectedRow();
    void cancelAsksOnlyAfterChanges();
    void multiCountryTabOnReopen();
    void numbersShowWhatTheyRead();
    void timeThatDoesNotExistIsRefused();
    void tabsFitWithoutScrolling();

private:
    // Finds a child widget by object name and type. A missing or renamed widget aborts the whole
    // run with its name instead of dereferencing null later.
    template <typename T>
    T *w(const char *name)
    {
        T *widget = editor->findChild<T *>(name);
        if (!widget)
            qFatal("no widget %s", name);
        return widget;
    }
    // Typed as QAbstractButton, so push buttons and check-style buttons are found alike.
    QAbstractButton *button(const char *name) { return w<QAbstractButton>(name); }
    // Focuses a line edit, types the text and emits editingFinished, because the editor checks and
    // takes a value on that signal and offscreen focus never leaves on its own.
    void type(const char *name, const QString &text);
    // Sets a combo's index and emits activated by hand. Qt emits activated only for a user's
    // choice, not for setCurrentIndex.
    void choose(const char *name, int index);
    // Fills the section panel on the Sections tab (date, reading, relation, departure and arrival)
    // and clicks "add".
    void addSection(const QDate &date, const QString &km, const QString &relation, QTime departure, QTime arrival);
    // A new order ready to be saved (label, one section).
    void prepareValidOrder(const QString &label);

    // The header label that echoes the order's label; "N/A" for a copy not yet registered.
    QString title() { return editor->findChild<QLabel *>("lblOznakaNaloga")->text(); }
    // The texts of the section panel's odometer and relation.
    QString panel() { return w<QLineEdit>("edStanjeBrojila")->text() + '|' + w<QLineEdit>("edRelacijaDionice")->text(); }
    // Clicks the centre of the row's column 1 cell through the viewport, so selection goes the way
    // a mouse click takes.
    void clickRow(QTableWidget *list, int row);
    // Every field of every tab left by Tab, as a clerk looking through the
    // order does.
    void tabThroughEveryField();

    std::unique_ptr<test::OrderEditorFixture> f;
    // Built over the fixture's data and settings, so it must be destroyed before the fixture.
    std::unique_ptr<TNoviNalog> editor;
};

void TestTNoviNalog::init()
{
    f = test::makeOrderEditorFixture();
    // Without a fixture no editor is built, and every test then has a null editor.
    if (f)
        editor = std::make_unique<TNoviNalog>(f->data, f->settings);
}

void TestTNoviNalog::cleanup()
{
    // The editor is reset first, since it refers to the fixture's data and settings.
    editor.reset();
    f.reset();
}

void TestTNoviNalog::tabsInOrder()
{
    QVERIFY(editor->prepareNew());
    // All eleven captions in order. Index i of this list is the tab index that EditorTab values
    // name.
    const QStringList captions{"Osnovni podaci I", "Osnovni podaci II", "Tečaj",
                               "Akontacije", "Dionice", "Računi",
                               "Detalji - obračun dnevnica", "Obračun", "Troškovi naloga",
                               "Blagajna", "Ispis naloga"};
    QTabWidget *tabs = editor->tabs();
    QCOMPARE(tabs->count(), captions.size());
    for (int i = 0; i < tabs->count(); ++i)
        QCOMPARE(tabs->tabText(i), captions.at(i));
    QCOMPARE(editor->windowTitle(), QStringLiteral("Putni nalog"));
    // A new order always opens on the first tab.
    QCOMPARE(tabs->currentIndex(), 0);
    // The multi-country tab only with `DnevniceDetails` or a stay text.
    QVERIFY(!tabs->isTabVisible(int(EditorTab::AllowanceDetails)));
}

void TestTNoviNalog::frameOfEachMode()
{
    // Set to 0 before the new order is prepared; the label is then set explicitly through the
    // editing object.
    f->settings.set(QStringLiteral("AutomatskaOznaka"), 0);
    QVERIFY(editor->prepareNew());
    QCOMPARE(button("btnSnimi")->text(), QStringLiteral("Registriraj"));
    // A new order has no stored copy to reload or to copy from, so both buttons stay hidden.
    QVERIFY(button("btnNoviPremaOvom")->isHidden());
    QVERIFY(button("btnObnovi")->isHidden());
    editor->editing().setLabel(QStringLiteral("3/2026"));
    // One section is the least the save accepts, as the refusal rows further down show.
    editor->editing().order().sections.append(SectionRow{QDate::currentDate(), 1000, QStringLiteral("Zagreb")});
    QVERIFY(editor->saveOrder());
    const int id = editor->editing().order().id;

    QVERIFY(editor->prepareExisting(id));
    QCOMPARE(button("btnSnimi")->text(), QStringLiteral("Snimi promjene"));
    QVERIFY(!button("btnNoviPremaOvom")->isHidden());
    QVERIFY(!button("btnObnovi")->isHidden());
    // The entry-date label is filled only once the order has been stored.
    QVERIFY(!editor->findChild<QLabel *>("lblDatumUnosa")->text().isEmpty());
    QCOMPARE(title(), QStringLiteral("3/2026"));
    // Stored without a trailer: its mass fields are empty, as they were entered.
    for (const char *name : {"edPrikljucnoMasa", "edPrikljucnoNosivost", "edPrikljucnoUkupno"})
        QCOMPARE(w<QLineEdit>(name)->text(), QString());

    QVERIFY(editor->prepareCopy(id));
    QCOMPARE(button("btnSnimi")->text(), QStringLiteral("Registriraj"));
    // A copy gets no label of its own until it is registered.
    QCOMPARE(title(), QStringLiteral("N/A"));
}

void TestTNoviNalog::labelEchoedInTitle()
{
    QVERIFY(editor->prepareNew());
    auto *label = editor->findChild<QLineEdit *>("edOznaka");
    // The header starts out showing the proposed label.
    QCOMPARE(label->text(), title());
    label->clear();
    QTest::keyClicks(label, QStringLiteral("PN-5"));
    // The title and the order's label follow every keystroke. No editingFinished is emitted here,
    // yet both have changed.
    QCOMPARE(title(), QStringLiteral("PN-5"));
    QCOMPARE(editor->editing().order().label, QStringLiteral("PN-5"));
}

// The proposal moved past a label in use: a line beside the label says so
// until the user types a label of their own.
void TestTNoviNalog::labelInUseSaidBesideTheLabel()
{
    const int year = QDate::currentDate().year();
    // An existing order holds the first label of the current year, while its processing date lies
    // in the previous year. The proposal still skips that label and offers the next number.
    VERIFY_DB(f->db.exec("INSERT INTO NALOZI (IDNALOG,OZNAKA,DATUMOBRADE) VALUES (-5,:O,:D)",
                         {{"O", QStringLiteral("1/%1").arg(year)}, {"D", QDate(year - 1, 6, 1)}}));
    QVERIFY(editor->prepareNew());
    auto *note = w<QLabel>("lblOznakaNapomena");
    QCOMPARE(w<QLineEdit>("edOznaka")->text(), QStringLiteral("2/%1").arg(year));
    QCOMPARE(note->text(),
             QStringLiteral("Oznaka 1/%1 već postoji; predložena je sljedeća slobodna oznaka 2/%1.").arg(year));
    // The note explains the skipped label as long as the proposal stands.
    QVERIFY(!note->isHidden());
    type("edOznaka", QStringLiteral("PN-5"));
    QVERIFY(note->isHidden());
}

void TestTNoviNalog::refusedSaveLandsOnItsField()
{
    editor->show();
    QVERIFY(editor->prepareNew());
    // The X button empties the first driver slot that a new order fills by default.
    editor->findChild<QAbstractButton *>("btnXVozac1")->click();
    QVERIFY(editor->editing().order().drivers[0].isEmpty());
    // Starting from another tab shows that the refusal moves the editor back to the tab holding
    // the faulty field.
    editor->showTab(EditorTab::Rates);
    button("btnSnimi")->click();
    QCOMPARE(f->prompter.messages.last(), QStringLiteral("Niste definirali vozača! Ne možete snimiti nalog."));
    QCOMPARE(editor->tabs()->currentIndex(), int(EditorTab::BasicI));
    QCOMPARE(editor->focusWidget(), editor->findChild<QComboBox *>("cbVozac1"));
    QVERIFY(editor->isVisible());
    // The refused save writes nothing.
    QCOMPARE(f->db.scalar("SELECT COUNT(*) FROM NALOZI").toInt(), 0);
}

void TestTNoviNalog::type(const char *name, const QString &text)
{
    auto *edit = w<QLineEdit>(name);
    edit->setFocus();
    test::TypeKeys(edit, text);
    emit edit->editingFinished();
}

void TestTNoviNalog::choose(const char *name, int index)
{
    auto *combo = w<QComboBox>(name);
    combo->setCurrentIndex(index);
    // Handlers that react to a user's choice listen to activated, so they run only through this
    // manual emit.
    emit combo->activated(index);
}

void TestTNoviNalog::addSection(const QDate &date, const QString &km, const QString &relation, QTime departure,
                                QTime arrival)
{
    // The date is set straight on the widget, without typing.
    w<QDateEdit>("deDionicaDatum")->setDate(date);
    type("edStanjeBrojila", km);
    type("edRelacijaDionice", relation);
    w<QCheckBox>("chkPolazak")->setChecked(true);
    w<QTimeEdit>("tePolazak")->setTime(departure);
    w<QCheckBox>("chkDolazak")->setChecked(true);
    w<QTimeEdit>("teDolazak")->setTime(arrival);
    // Emitted so the arrival is taken before the add button reads the panel.
    emit w<QTimeEdit>("teDolazak")->editingFinished();
    button("btnDodajDionicu")->click();
}

void TestTNoviNalog::prepareValidOrder(const QString &label)
{
    f->settings.set(QStringLiteral("AutomatskaOznaka"), 0);
    QVERIFY(editor->prepareNew());
    type("edOznaka", label);
    // The section panel lives on the Sections tab, which is shown before its fields are filled.
    editor->showTab(EditorTab::Sections);
    addSection(QDate(2026, 3, 1), QStringLiteral("1000"), QStringLiteral("Zagreb"), QTime(8, 0), QTime(12, 0));
}

// An order entered field by field, saved, reopened, changed and saved
// again; the database holds what was typed.
void TestTNoviNalog::wholeOrderThroughTheWidgets()
{
    // Set to 0 before the new order is prepared; the label is then typed by hand.
    f->settings.set(QStringLiteral("AutomatskaOznaka"), 0);
    editor->show();
    QVERIFY(editor->prepareNew());
    type("edOznaka", QStringLiteral("PN-1/2026"));
    type("edMjesto", QStringLiteral("Varaždin"));
    w<QDateEdit>("deDatumNaloga")->setDate(QDate(2026, 2, 27));
    w<QDateEdit>("deDatumObracuna")->setDate(QDate(2026, 3, 10));
    choose("cbVozac2", 1);     // Kovač Marko (drivers: Horvat, Kovač)
    choose("cbSuvozac1", 2);   // Šimić Ana (active: Horvat, Kovač, Šimić)
    w<QComboBox>("cbUtovar")->setCurrentIndex(1);
    button("btnDodajUtovar")->click();
    // The same loader added twice must appear once in the stored crew.
    button("btnDodajUtovar")->click(); // listed once only
    choose("cbPrikljucno", 1); // Krone
    // Choosing the trailer fills its total mass from the trailer's stored data.
    QCOMPARE(w<QLineEdit>("edPrikljucnoUkupno")->text(), QStringLiteral("31000"));
    type("edVoziloMasa", QStringLiteral("7600"));
    type("edRelacija", QStringLiteral("Zagreb - München"));
    type("edZadaca", QStringLiteral("PREVOZ NAMJEŠTAJA"));
    choose("cbDrzava", 1); // Njemačka
    QCOMPARE(w<CountryComboBox>("cbDrzava")->currentCountryName(), QStringLiteral("Njemačka"));

    editor->showTab(EditorTab::BasicII);
    w<QCheckBox>("chkOdrediPremaDionicama")->setChecked(false);
    w<QDateEdit>("deOdlazakDatum")->setDate(QDate(2026, 3, 1));
    // "7,5" is read as 7.5 hours and shown as 07:30.
    type("edOdlazakVrijeme", QStringLiteral("7,5"));
    QCOMPARE(w<QLineEdit>("edOdlazakVrijeme")->text(), QStringLiteral("07:30"));
    w<QCheckBox>("chkPovratakDefiniran")->setChecked(true);
    w<QDateEdit>("dePovratakDatum")->setDate(QDate(2026, 3, 2));
    // "2130" is read as hours and minutes, 21:30.
    type("edPovratakVrijeme", QStringLiteral("2130"));
    // From 07:30 to 21:30 on the next day is 24 + 14 = 38 hours, shown with 2 allowances.
    QCOMPARE(w<QLabel>("lblDnevniceInfo")->text(), QStringLiteral("Ukupno sati: 38,00 - Broj dnevnica: 2"));
    type("edTahoKm0", QStringLiteral("1200"));
    type("edTahoDana0", QStringLiteral("1"));
    w<QTimeEdit>("teTahoVrijeme0")->setTime(QTime(2, 15));
    type("edTermokingPocetno", QStringLiteral("1300"));
    // The end reading is typed below the start reading.
    type("edTermokingZavrsno", QStringLiteral("1250,5"));
    // The end below the start: swapped on leaving.
    QCOMPARE(w<QLineEdit>("edTermokingPocetno")->text(), QStringLiteral("1.250,50"));
    QCOMPARE(w<QLineEdit>("edTermokingZavrsno")->text(), QStringLiteral("1.300,00"));

    editor->showTab(EditorTab::Rates);
    auto *rates = w<QTableWidget>("tblTecajNalog");
    QCOMPARE(rates->item(0, 0)->text(), QStringLiteral("EUR"));
    rates->item(0, 1)->setText(QStringLiteral("7,4"));
    // The rate is kept with seven decimals, so 7,4 becomes 7,4000000.
    QCOMPARE(editor->editing().order().rateText(QStringLiteral("EUR")), QStringLiteral("7,4000000"));

    editor->showTab(EditorTab::Sections);
    addSection(QDate(2026, 3, 2), QStringLiteral("101250"), QStringLiteral("München"), QTime(6, 0), QTime(21, 30));
    // Added after a higher reading on purpose. The list sorts by odometer, so this row becomes row
    // 0.
    addSection(QDate(2026, 3, 1), QStringLiteral("100000"), QStringLiteral("Zagreb"), QTime(22, 0), QTime(2, 0));
    auto *sections = w<QTableWidget>("tblDionice");
    QCOMPARE(sections->rowCount(), 2);
    QCOMPARE(sections->item(0, 1)->text(), QStringLiteral("100000,00")); // by odometer
    // This row runs from 22:00 to 02:00 across midnight; its duration column is expected to read
    // 03:59.
    QCOMPARE(sections->item(0, 5)->text(), QStringLiteral("03:59"));     // past midnight
    // 101250 − 100000 = 1250 km driven.
    QCOMPARE(w<QLabel>("lblPredenoKm")->text(), QStringLiteral("1250,00"));

    button("btnSnimi")->click();
    QVERIFY2(f->prompter.messages.isEmpty(), qPrintable(f->prompter.messages.join('|')));
    // A successful save accepts and closes the dialog.
    QCOMPARE(editor->result(), int(QDialog::Accepted));
    const int id = editor->editing().order().id;
    QVERIFY(id > 0);

    QVector<QVariantList> header;
    VERIFY_DB(header = f->db.rows(
                  "SELECT OZNAKA,MJIZRADE,DATUM,DATUMOBRADE,VOZILOID,PRIKLJUCNOID,VOZILOMASA,PRIKLJUCNOUKUPNO,RELACIJA,"
                  "ZADACA,DRZAVADNEVNICE,DATVRIODLASKA,DATVRIPOVRATKA,TAHOVTERET,TAHOVOZNJA,TKINGSTART,TKINGEND "
                  "FROM NALOZI WHERE IDNALOG=:ID",
                  {{"ID", id}}));
    QCOMPARE(header.size(), 1);
    const QVariantList &h = header.first();
    QCOMPARE(h[0].toString(), QStringLiteral("PN-1/2026"));
    QCOMPARE(h[1].toString(), QStringLiteral("Varaždin"));
    QCOMPARE(h[2].toDate(), QDate(2026, 2, 27));
    QCOMPARE(h[3].toDate(), QDate(2026, 3, 10));
    // The vehicle and trailer ids the fixture gives to the entries chosen above.
    QCOMPARE(h[4].toInt(), 11);
    QCOMPARE(h[5].toInt(), 21);
    QCOMPARE(h[6].toDouble(), 7600.0);
    QCOMPARE(h[7].toDouble(), 31000.0);
    QCOMPARE(h[8].toString(), QStringLiteral("Zagreb - München"));
    QCOMPARE(h[9].toString(), QStringLiteral("PREVOZ NAMJEŠTAJA"));
    QCOMPARE(h[10].toString(), QStringLiteral("Njemačka"));
    QCOMPARE(h[11].toDateTime(), QDateTime(QDate(2026, 3, 1), QTime(7, 30)));
    QCOMPARE(h[12].toDateTime(), QDateTime(QDate(2026, 3, 2), QTime(21, 30)));
    QCOMPARE(h[13].toDouble(), 1200.0);
    // The stored driving time is a date-time whose time part is the typed 2:15.
    QCOMPARE(h[14].toDateTime(), QDateTime(QDate(1899, 12, 31), QTime(2, 15))); // day zero + 1 day
    QCOMPARE(h[15].toDouble(), 1250.5);
    QCOMPARE(h[16].toDouble(), 1300.0);
    QVector<QVariantList> crew;
    // Drivers and co-drivers come from one table, with SUV 0 or 1. The loaders come from another,
    // tagged 9. Sorting by the tag and then the id gives a fixed order to compare.
    VERIFY_DB(crew = f->db.rows("SELECT VOZACID,VOZACIME,SUV FROM VOZACI WHERE IDNALOG=:ID "
                                "UNION ALL SELECT DJELATNIKID,IMEPREZIME,9 FROM UTOVARIVACI WHERE IDNALOG=:ID ORDER BY 3,1",
                                {{"ID", id}}));
    QCOMPARE(crew, (QVector<QVariantList>{{1, QStringLiteral("Horvat Ivan"), 0},
                                          {3, QStringLiteral("Kovač Marko"), 0},
                                          {4, QStringLiteral("Šimić Ana"), 1},
                                          {3, QStringLiteral("Kovač Marko"), 9}}));
    QCOMPARE(f->db.scalar("SELECT KURS FROM NALOGVALUTA WHERE IDNALOG=:ID AND VALUTA='EUR'", {{"ID", id}}).toDouble(),
             7.4);
    QCOMPARE(f->db.scalar("SELECT COUNT(*) FROM DIONICE WHERE IDNALOG=:ID", {{"ID", id}}).toInt(), 2);

    // Reopened: the widgets show the stored order; changed and saved again.
    QVERIFY(editor->prepareExisting(id));
    QCOMPARE(w<QLineEdit>("edOznaka")->text(), QStringLiteral("PN-1/2026"));
    QCOMPARE(w<QComboBox>("cbVozac2")->currentText(), QStringLiteral("Kovač Marko"));
    QCOMPARE(w<QComboBox>("cbSuvozac1")->currentText(), QStringLiteral("Šimić Ana"));
    QCOMPARE(w<VehicleComboBox>("cbPrikljucno")->currentText(), QStringLiteral("Krone"));
    QCOMPARE(w<QLineEdit>("edOdlazakVrijeme")->text(), QStringLiteral("07:30"));
    QVERIFY(w<QCheckBox>("chkPovratakDefiniran")->isChecked());
    QCOMPARE(w<QTableWidget>("tblDionice")->rowCount(), 2);
    // "Troškovi naloga" shows the costs as they stand when it is shown, also
    // after a "Proračun" while it was not in view.
    const auto costNames = [this] {
        QStringList shown, computed;
        auto *tree = w<QTreeWidget>("costTree");
        for (int i = 0; i < tree->topLevelItemCount(); ++i)
            shown << tree->topLevelItem(i)->text(0);
        for (const CostEmployee &e : editor->editing().costTree())
            computed << e.employee.name;
        return std::make_pair(shown, computed);
    };
    editor->show();
    editor->showTab(EditorTab::Costs);
    const auto before = costNames();
    QVERIFY(before.first.contains(QStringLiteral("Šimić Ana")));
    QCOMPARE(before.first, before.second);
    editor->showTab(EditorTab::BasicI);
    // The co-driver is removed and the settlement recalculated while the costs tab is hidden.
    // Showing the tab again must display the new costs.
    button("btnXSuvozac1")->click();
    editor->showTab(EditorTab::Settlement);
    button("recalculate")->click();
    editor->showTab(EditorTab::Costs);
    const auto after = costNames();
    QVERIFY(!after.first.contains(QStringLiteral("Šimić Ana")));
    QCOMPARE(after.first, after.second);
    // The queued answer confirms dropping the unsaved change, and the reload brings the co-driver
    // back.
    f->prompter.answers.enqueue(true); // the changes are thrown away
    button("btnObnovi")->click();
    editor->showTab(EditorTab::BasicI);
    QCOMPARE(w<QComboBox>("cbSuvozac1")->currentText(), QStringLiteral("Šimić Ana"));
    type("edRelacija", QStringLiteral("Zagreb - Graz"));
    button("btnXVozac2")->click();
    editor->showTab(EditorTab::Sections);
    // Row 1 is the higher reading, so the one remaining section is the 100000 reading that is
    // checked below.
    w<QTableWidget>("tblDionice")->setCurrentCell(1, 0);
    button("btnObrisiDionicu")->click();
    button("btnSnimi")->click();
    QVERIFY2(f->prompter.messages.isEmpty(), qPrintable(f->prompter.messages.join('|')));
    // Saving an existing order keeps its id.
    QCOMPARE(editor->editing().order().id, id);
    QCOMPARE(f->db.scalar("SELECT RELACIJA FROM NALOZI WHERE IDNALOG=:ID", {{"ID", id}}).toString(),
             QStringLiteral("Zagreb - Graz"));
    // The first driver and the co-driver remain once the second driver is removed.
    QCOMPARE(f->db.scalar("SELECT COUNT(*) FROM VOZACI WHERE IDNALOG=:ID", {{"ID", id}}).toInt(), 2);
    QCOMPARE(f->db.scalar("SELECT STANJEKM FROM DIONICE WHERE IDNALOG=:ID", {{"ID", id}}).toDouble(), 100000.0);
    // Still one order: the save updated it instead of inserting a second.
    QCOMPARE(f->db.scalar("SELECT COUNT(*) FROM NALOZI").toInt(), 1);
}

void TestTNoviNalog::refusalsLandOnTheirTabAndField_data()
{
    QTest::addColumn<QString>("breaking");
    QTest::addColumn<QString>("message");
    QTest::addColumn<int>("tab");
    QTest::addColumn<QString>("field");
    QTest::newRow("driver") << "driver" << "Niste definirali vozača! Ne možete snimiti nalog." << int(EditorTab::BasicI)
                            << "cbVozac1";
    QTest::newRow("label") << "label" << "Niste unijeli oznaku naloga! Ne možete snimiti nalog."
                           << int(EditorTab::BasicI) << "edOznaka";
    QTest::newRow("vehicle") << "vehicle" << "Niste definirali vozilo! Ne možete snimiti nalog."
                             << int(EditorTab::BasicI) << "cbVozilo";
    QTest::newRow("section") << "section" << "Niste definirali ni jednu dionicu! Ne možete snimiti nalog."
                             << int(EditorTab::Sections) << "edStanjeBrojila";
    QTest::newRow("country") << "country" << "Niste definirali državu za obračun dnevnica!" << int(EditorTab::BasicI)
                             << "cbDrzava";
    QTest::newRow("duplicate label") << "duplicate" << "Nalog sa definiranom oznakom već postoji! Odaberite drugu oznaku!"
                                     << int(EditorTab::BasicI) << "edOznaka";
    // Deleting the HRK row leaves a currency in use without a rate, and the message lists it.
    QTest::newRow("missing rate") << "rate"
                                  << "Nisu definirani tečajevi za sve korištene valute! Nedefinirane valute: HRK|"
                                  << int(EditorTab::Rates) << "tblTecajNalog";
    QTest::newRow("return before departure")
        << "return"
        << "Povratak (04.03.2026. 08:00) je prije odlaska (05.03.2026. 08:00)! Ispravite polje \"Povratak:\" na "
           "kartici \"Osnovni podaci II\". Ne možete snimiti nalog."
        << int(EditorTab::BasicII) << "dePovratakDatum";
}

// Each refusal of the save shows its message, moves to its tab and field,
// keeps the editor open and writes nothing.
void TestTNoviNalog::refusalsLandOnTheirTabAndField()
{
    QFETCH(QString, breaking);
    QFETCH(QString, message);
    QFETCH(int, tab);
    QFETCH(QString, field);
    editor->show();
    // Each row starts from an order that would save, so the one broken item below is the only
    // cause of the refusal.
    prepareValidOrder(QStringLiteral("9/2026"));
    QVERIFY(f->prompter.messages.isEmpty());
    if (breaking == u"driver") {
        button("btnXVozac1")->click();
    } else if (breaking == u"label") {
        // Spaces alone count as no label.
        type("edOznaka", QStringLiteral("   "));
    } else if (breaking == u"vehicle") {
        // Changed through the editing object; -1 leaves no vehicle chosen.
        editor->editing().chooseVehicle(-1);
    } else if (breaking == u"section") {
        w<QTableWidget>("tblDionice")->setCurrentCell(0, 0);
        button("btnObrisiDionicu")->click();
    } else if (breaking == u"country") {
        // An empty country leaves the allowance settlement without a country.
        editor->editing().setCountry(QString());
    } else if (breaking == u"duplicate") {
        // Another stored order already holds the label typed in prepareValidOrder.
        VERIFY_DB(f->db.exec("INSERT INTO NALOZI (IDNALOG,OZNAKA) VALUES (500,'9/2026')"));
    } else if (breaking == u"rate") {
        editor->showTab(EditorTab::Rates);
        auto *rates = w<QTableWidget>("tblTecajNalog");
        const int hrk = rates->findItems(QStringLiteral("HRK"), Qt::MatchExactly).first()->row();
        rates->setCurrentCell(hrk, 1);
        button("btnObrisiTecaj")->click();
    } else if (breaking == u"return") {
        TravelOrder &o = editor->editing().order();
        o.durationFromSections = false;
        o.returnDefined = true;
        o.departureDate = QDate(2026, 3, 5);
        o.departureTime = QStringLiteral("08:00");
        o.returnDate = QDate(2026, 3, 4);
        o.returnTime = QStringLiteral("08:00");
        // Edited in the model directly, so the editing object is told the dates changed; otherwise
        // the save would not see them.
        editor->editing().edited(OrderEditing::Part::Dates);
    }
    // The save starts from the last tab, so landing on the expected tab has to come from the
    // refusal.
    editor->showTab(EditorTab::Print);
    // Counted before the save, because the duplicate row may already have inserted an order.
    const int orders = f->db.scalar("SELECT COUNT(*) FROM NALOZI").toInt();
    button("btnSnimi")->click();
    QCOMPARE(f->prompter.messages, QStringList{message});
    QCOMPARE(editor->tabs()->currentIndex(), tab);
    QCOMPARE(editor->focusWidget()->objectName(), field);
    QVERIFY(editor->isVisible());
    QCOMPARE(f->db.scalar("SELECT COUNT(*) FROM NALOZI").toInt(), orders);
}

// An advance of an employee who is no longer on the order: the save lands
// on that advance, selected with its figures in the entry fields.
void TestTNoviNalog::refusedAdvanceSelectsItsRow()
{
    editor->show();
    prepareValidOrder(QStringLiteral("8/2026"));
    TravelOrder &o = editor->editing().order();
    // The middle advance belongs to employee id 3, who is not on the order; it is row 1 in the
    // list.
    o.advances = {{-1, 1, QStringLiteral("Horvat Ivan"), QDate(2026, 3, 1), 100, QStringLiteral("EUR")},
                  {-1, 3, QStringLiteral("Kovač Marko"), QDate(2026, 3, 1), 75, QStringLiteral("EUR")},
                  {-1, 1, QStringLiteral("Horvat Ivan"), QDate(2026, 3, 2), 50, QStringLiteral("EUR")}};
    // The model was changed directly, so the advances part is marked edited.
    editor->editing().edited(OrderEditing::Part::Advances);
    editor->showTab(EditorTab::Print);
    button("btnSnimi")->click();
    QCOMPARE(f->prompter.messages.size(), 1);
    QVERIFY(f->prompter.messages.first().startsWith(QStringLiteral("Djelatnik Kovač Marko ima akontaciju")));
    QCOMPARE(editor->tabs()->currentIndex(), int(EditorTab::Advances));
    auto *advances = w<QTableWidget>("advances");
    QCOMPARE(editor->focusWidget(), advances);
    QVERIFY(!advances->selectedItems().isEmpty());
    QCOMPARE(advances->selectedItems().first()->row(), 1);
    // The selected row's amount is loaded into the entry field with two decimals.
    QCOMPARE(w<QLineEdit>("advanceAmount")->text(), QStringLiteral("75,00"));
    QCOMPARE(f->db.scalar("SELECT COUNT(*) FROM NALOZI").toInt(), 0);
}

// A relation longer than its field shows from its start when an order opens.
void TestTNoviNalog::longRelationShowsItsStart()
{
    prepareValidOrder(QStringLiteral("5/2026"));
    const QString relation = QStringLiteral("Čakovec - Zagreb - Ljubljana - Graz - Linz - Passau - Regensburg - "
                                            "Nürnberg - Würzburg - Frankfurt - Köln - Aachen - Lienz");
    type("edRelacija", relation);
    QVERIFY(editor->saveOrder());
    QVERIFY(editor->prepareExisting(editor->editing().order().id));
    auto *field = w<QLineEdit>("edRelacija");
    QCOMPARE(field->text(), relation);
    // Cursor at position 0 shows the start of a text wider than its field.
    QCOMPARE(field->cursorPosition(), 0);
}

void TestTNoviNalog::badInputIsRefused_data()
{
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("message");
    QTest::addColumn<QString>("kept");
    QTest::newRow("mass as text") << "edVoziloMasa" << "teško" << "Polje \"Masa (kg)\" mora sadržavati broj!"
                                  << "7500";
    QTest::newRow("negative payload") << "edPrikljucnoNosivost" << "-5"
                                      << "Polje \"Nosivost (kg)\" ne može biti negativno!" << "";
    QTest::newRow("meter beyond its column") << "edTermokingPocetno" << "100000"
                                             << "Vrijednost u polju \"Početno:\" je prevelika!" << "";
    QTest::newRow("tachograph days") << "edTahoDana2" << "x" << "Polje \"Utovar/istovar\" mora sadržavati broj!"
                                     << "";
    // Typing stops at the character the code page lacks.
    QTest::newRow("place outside the code page")
        << "edMjesto" << "Zagreb→"
        << "Mjesto: Znak \"→\" (U+2192) ne može se zapisati u bazu: kodna stranica Windows-1250 ga ne sadrži."
        << "Zagreb";
}

// A refused value leaves the field and the order as they were; nothing is
// written and the editor stays open.
void TestTNoviNalog::badInputIsRefused()
{
    QFETCH(QString, field);
    QFETCH(QString, text);
    QFETCH(QString, message);
    QFETCH(QString, kept);
    editor->show();
    QVERIFY(editor->prepareNew());
    // Object names are plain ASCII, so the Latin-1 bytes serve as the name w() looks up.
    const QByteArray name = field.toLatin1();
    type(name.constData(), text);
    QCOMPARE(f->prompter.messages, QStringList{message});
    QCOMPARE(w<QLineEdit>(name.constData())->text(), kept);
    const TravelOrder &o = editor->editing().order();
    // Maps each field's name to the order member it edits, so the row's field can be checked in
    // the model too.
    const QHash<QString, QString> held{{"edVoziloMasa", o.vehicleMass},
                                       {"edPrikljucnoNosivost", o.trailerPayload},
                                       {"edTermokingPocetno", o.refrigerationStart},
                                       {"edTahoDana2", o.tachoTimes[2].daysText},
                                       {"edMjesto", o.place}};
    // A refused value leaves the order member as the field keeps it.
    QCOMPARE(held.value(field), kept);
    QVERIFY(editor->isVisible());
    QCOMPARE(f->db.scalar("SELECT COUNT(*) FROM NALOZI").toInt(), 0);
}

void TestTNoviNalog::reloadDropsChanges()
{
    prepareValidOrder(QStringLiteral("4/2026"));
    QVERIFY(editor->saveOrder());
    const int id = editor->editing().order().id;
    QVERIFY(editor->prepareExisting(id));
    type("edRelacija", QStringLiteral("nešto drugo"));
    editor->showTab(EditorTab::Sections);
    w<QTableWidget>("tblDionice")->setCurrentCell(0, 0);
    button("btnObrisiDionicu")->click();
    // A deleted stored section is kept in a list until the next save.
    QCOMPARE(editor->editing().order().deletedSections.size(), 1);
    f->prompter.answers.enqueue(true);
    button("btnObnovi")->click();
    // Exactly one question: dropping the changes.
    QCOMPARE(f->prompter.questions.size(), 1);
    // The stored relation was empty, since prepareValidOrder types none.
    QCOMPARE(w<QLineEdit>("edRelacija")->text(), QString());
    QCOMPARE(w<QTableWidget>("tblDionice")->rowCount(), 1);
    // The reload forgets the pending deletion as well as the typed text.
    QVERIFY(editor->editing().order().deletedSections.isEmpty());
}

void TestTNoviNalog::secondEditorForACopy()
{
    prepareValidOrder(QStringLiteral("5/2026"));
    QVERIFY(editor->saveOrder());
    const int id = editor->editing().order().id;
    QVERIFY(editor->prepareExisting(id));
    // A known position, so the second editor's offset of 20, 20 can be checked.
    editor->move(100, 80);
    editor->show();
    QSignalSpy saved(editor.get(), &TNoviNalog::orderSaved);
    // The check runs from the event loop while the click below is still under way. At that point
    // the second editor exists; once the click returns, the second editor is gone.
    QTimer::singleShot(0, this, [this] {
        TNoviNalog *second = editor->secondEditor();
        QVERIFY(second);
        QCOMPARE(second->pos(), editor->pos() + QPoint(20, 20));
        QCOMPARE(second->editing().mode(), OrderEditing::Mode::Copy);
        QCOMPARE(second->findChild<QLabel *>("lblOznakaNaloga")->text(), QStringLiteral("N/A"));
        QCOMPARE(second->editing().order().sections.size(), 1);
        second->editing().setLabel(QStringLiteral("6/2026"));
        // Registering the copy emits orderSaved on the first editor, counted by the spy.
        QVERIFY(second->saveOrder());
    });
    button("btnNoviPremaOvom")->click();
    QVERIFY(!editor->secondEditor());
    QCOMPARE(saved.size(), 1);
    QCOMPARE(f->db.scalar("SELECT COUNT(*) FROM NALOZI").toInt(), 2);
    // This editor still holds its own order.
    QCOMPARE(editor->editing().order().id, id);
}

// Another program holds the order's row in an open transaction: the save
// fails at once, says so, and keeps every entry; once the other program has
// committed, the save is refused as changed elsewhere until reopened.
void TestTNoviNalog::lockConflictKeepsEntries()
{
    // The test needs a running database server.
    KALVOR_REQUIRE_FB_SERVER();
    test::ServerDatabase server;
    VERIFY_DB(createKalvorDatabase(server.params()));
    db::Database other;
    VERIFY_DB(other.open(server.params()));
    // One transaction on a second connection plays the other program. It is started and committed
    // several times below.
    db::Transaction t(other);
    VERIFY_DB(t.start());
    VERIFY_DB(test::OrderEditorFixture::insertCompany([&t](const QString &sql, const QVariantMap &params) {
        db::Query q(t, sql);
        for (auto it = params.cbegin(); it != params.cend(); ++it)
            q.bind(it.key(), it.value());
        q.exec();
    }));
    VERIFY_DB(t.commit());
    // The editor is dropped before the fixture's connection is closed and reopened on the server
    // database, then rebuilt on that connection.
    editor.reset();
    f->db.close();
    VERIFY_DB(f->data.DB.open(server.params()));
    editor = std::make_unique<TNoviNalog>(f->data, f->settings);
    prepareValidOrder(QStringLiteral("11/2026"));
    QVERIFY(editor->saveOrder());
    const int id = editor->editing().order().id;
    QVERIFY(editor->prepareExisting(id));
    editor->show();
    type("edRelacija", QStringLiteral("Rijeka - Trst"));

    VERIFY_DB(t.start());
    // Left uncommitted, so the order's row is held while the editor saves.
    VERIFY_DB(db::Query(t, QStringLiteral("UPDATE NALOZI SET ZADACA='drugi' WHERE IDNALOG=%1").arg(id)).exec());
    button("btnSnimi")->click();
    QCOMPARE(f->prompter.messages.size(), 1);
    QVERIFY(f->prompter.messages.first().startsWith(
        QStringLiteral("Greška prilikom snimanja podataka o nalogu! Podaci nisu snimljeni!")));
    // The database's reason follows on the next line.
    QVERIFY2(f->prompter.messages.first().contains(QStringLiteral("conflict")), qPrintable(f->prompter.messages.first()));
    QVERIFY(editor->isVisible());
    QCOMPARE(w<QLineEdit>("edRelacija")->text(), QStringLiteral("Rijeka - Trst"));
    // The failed save keeps both the field and the model.
    QCOMPARE(editor->editing().order().relation, QStringLiteral("Rijeka - Trst"));

    // Once the other program has committed, saving would undo its change:
    // refused, the entries kept; reopened, the order saves.
    VERIFY_DB(t.commit());
    f->prompter.clear();
    button("btnSnimi")->click();
    QCOMPARE(f->prompter.messages,
             QStringList{QStringLiteral("Nalog je u međuvremenu promijenjen u drugom prozoru ili programu "
                                        "(promijenjeno: podaci naloga); otvorite ga ponovno.")});
    QVERIFY(editor->isVisible());
    QCOMPARE(w<QLineEdit>("edRelacija")->text(), QStringLiteral("Rijeka - Trst"));
    f->prompter.answers.enqueue(true); // should "Obnovi" ask before dropping the typed relation
    button("btnObnovi")->click();
    // Cleared so a leftover answer cannot reply to a later question.
    f->prompter.answers.clear();
    // After reloading, the editor holds the other program's task.
    QCOMPARE(editor->editing().order().task, QStringLiteral("drugi"));
    // The relation was dropped by the reload, so it is typed again.
    type("edRelacija", QStringLiteral("Rijeka - Trst"));
    f->prompter.clear();
    button("btnSnimi")->click();
    QVERIFY2(f->prompter.messages.isEmpty(), qPrintable(f->prompter.messages.join('|')));
    QString stored;
    // Read through the other connection, so the stored value is what a second program sees.
    VERIFY_DB(t.start());
    VERIFY_DB(stored = db::Query(t, QStringLiteral("SELECT RELACIJA FROM NALOZI WHERE IDNALOG=%1").arg(id))
                           .scalar()
                           .toString());
    VERIFY_DB(t.commit());
    QCOMPARE(stored, QStringLiteral("Rijeka - Trst"));
    // Released before the connections close, as the editor uses the server connection.
    editor.reset();
    f->data.DB.close();
    other.close();
}

// The editor reopens where it was closed; a stored place off every screen
// (a screen removed since) is moved onto the primary screen.
void TestTNoviNalog::positionKeptAndBroughtOnScreen()
{
    {
        // Written in a scope that closes before the editor opens, so the QSettings object writes
        // the values out first.
        QSettings store(userSettingsFile(), QSettings::IniFormat);
        store.beginGroup(QStringLiteral("poz"));
        // A left and top far off any screen, with a stored size.
        store.setValue(QStringLiteral("NoviL"), -4000);
        store.setValue(QStringLiteral("NoviT"), 3000);
        store.setValue(QStringLiteral("NoviW"), 1010);
        store.setValue(QStringLiteral("NoviH"), 720);
    }
    QVERIFY(editor->prepareNew());
    editor->show();
    QCOMPARE(editor->height(), 720); // the width is at most the (small) test screen's

    const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
    // The off-screen place has been moved inside the primary screen's available area.
    QVERIFY2(screen.contains(editor->pos()), qPrintable(QStringLiteral("%1,%2").arg(editor->x()).arg(editor->y())));

    editor->move(screen.topLeft() + QPoint(30, 40));
    // Closing records the position and size under the same keys.
    button("btnOtkazi")->click();
    QVERIFY(!editor->isVisible());
    QSettings store(userSettingsFile(), QSettings::IniFormat);
    store.beginGroup(QStringLiteral("poz"));
    QCOMPARE(store.value(QStringLiteral("NoviL")).toInt(), editor->x());
    QCOMPARE(store.value(QStringLiteral("NoviT")).toInt(), editor->y());
    QCOMPARE(store.value(QStringLiteral("NoviW")).toInt(), editor->width());
    QCOMPARE(f->db.scalar("SELECT COUNT(*) FROM NALOZI").toInt(), 0);
}

// The vehicle's last reading shown and, with `PopuniKm`, proposed for the
// next section; a predefined relation copied; the accounting date moving the
// rate list and copying its rates into a new order.
void TestTNoviNalog::vehicleReadingRelationsAndAccountingDate()
{
    prepareValidOrder(QStringLiteral("1/2026"));
    type("edRelacija", QStringLiteral("Zagreb - Beč"));
    addSection(QDate(2026, 3, 2), QStringLiteral("1480,5"), QStringLiteral("Beč"), QTime(8, 0), QTime(9, 0));
    QVERIFY(editor->saveOrder());

    // With PopuniKm set to 1, the next section's reading is filled with the vehicle's last
    // reading.
    f->settings.set(QStringLiteral("PopuniKm"), 1);
    QVERIFY(editor->prepareNew());
    // The last reading of the saved order's vehicle, shown with two decimals.
    QCOMPARE(w<QLabel>("lblZadnjeStanjeKm")->text(), QStringLiteral("1480,50"));
    QCOMPARE(w<QLineEdit>("edStanjeBrojila")->text(), QStringLiteral("1480,50"));
    auto *relations = w<QComboBox>("cbRelacije");
    const int index = relations->findText(QStringLiteral("Zagreb - Beč"));
    QVERIFY(index >= 0);
    // Choosing a stored relation copies its text into the relation field.
    choose("cbRelacije", index);
    QCOMPARE(w<QLineEdit>("edRelacija")->text(), QStringLiteral("Zagreb - Beč"));

    // A rate entered only for this test, dated shortly before the accounting date set next.
    VERIFY_DB(f->db.exec("INSERT INTO TECAJ (DATUM,VALUTA,KURS) VALUES ('2026-01-01','EUR',7.6)"));
    w<QDateEdit>("deDatumObracuna")->setDate(QDate(2026, 1, 5));
    // The date the rate list is read for follows the accounting date.
    QCOMPARE(w<QDateEdit>("deTecajZaDatum")->date(), QDate(2026, 1, 5));
    // The EUR rate is taken from the latest rate dated on or before the accounting date.
    QCOMPARE(editor->editing().order().rateText(QStringLiteral("EUR")), QStringLiteral("7,6000000"));
    // A date before the inserted rate; the EUR rate falls back to 7,5000000.
    w<QDateEdit>("deDatumObracuna")->setDate(QDate(2025, 12, 5));
    QCOMPARE(editor->editing().order().rateText(QStringLiteral("EUR")), QStringLiteral("7,5000000"));
}

// A stored driver whose name no longer matches the list keeps the stored name
// and id: shown beside the first slot, written back unchanged, and "X"
// empties the slot.
void TestTNoviNalog::storedDriverMissingFromTheList()
{
    prepareValidOrder(QStringLiteral("2/2026"));
    QVERIFY(editor->saveOrder());
    const int id = editor->editing().order().id;
    // The stored name no longer matches any entry of the driver list.
    VERIFY_DB(f->db.exec("UPDATE VOZACI SET VOZACIME='Horvat Ivica' WHERE IDNALOG=:ID", {{"ID", id}}));
    QVERIFY(editor->prepareExisting(id));
    // No list entry is selected; the stored name appears as the placeholder and in the label
    // beside the slot.
    QCOMPARE(w<QComboBox>("cbVozac1")->currentIndex(), -1);
    QCOMPARE(w<QComboBox>("cbVozac1")->placeholderText(), QStringLiteral("Horvat Ivica"));
    QCOMPARE(w<QLabel>("lblVozac1Pohranjen")->text(), QStringLiteral("Horvat Ivica"));
    QVERIFY(editor->saveOrder());
    // Saving writes back the stored id and name unchanged.
    QCOMPARE(f->db.rows("SELECT VOZACID,VOZACIME FROM VOZACI WHERE IDNALOG=:ID", {{"ID", id}}),
             (QVector<QVariantList>{{1, QStringLiteral("Horvat Ivica")}}));
    QVERIFY(editor->prepareExisting(id));
    button("btnXVozac1")->click();
    QVERIFY(editor->editing().order().drivers[0].isEmpty());
    QCOMPARE(w<QLabel>("lblVozac1Pohranjen")->text(), QString());
}

// Registering a new order prints it whole at once when `PrintNewNalog` is
// on: the printer dialog on landscape paper, then one job of the vehicle
// order (three pages with a receipt) and two pages per employee. The order is
// stored whatever the dialog says; a change to a stored order prints nothing.
void TestTNoviNalog::newOrderPrintedWhole_data()
{
    QTest::addColumn<int>("setting");
    QTest::addColumn<bool>("choosePrinter");
    QTest::newRow("printed into the queue") << 1 << true;
    QTest::newRow("printer dialog cancelled") << 1 << false;
    QTest::newRow("setting off") << 0 << true;
}

void TestTNoviNalog::newOrderPrintedWhole()
{
    QFETCH(int, setting);
    QFETCH(bool, choosePrinter);
    // Printing happens only when the setting is 1 and a printer is chosen.
    const bool printed = setting == 1 && choosePrinter;
    // Only the row that prints needs a running queue.
    if (printed && !test::printQueueRuns())
        QSKIP(qPrintable(QStringLiteral("no print queue \"%1\" (start scripts/printserver)")
                             .arg(test::printQueueName())));
    f->settings.set(QStringLiteral("PrintNewNalog"), setting);
    f->settings.set(QStringLiteral("NalogVozilaDodatak"), 0);  // the receipts' sheet printed too
    // Old jobs of this title are removed, so the wait below finds only this order's job.
    test::removeJobs(kJobNewOrder);
    prepareValidOrder(QStringLiteral("7/2026"));
    TravelOrder &o = editor->editing().order();
    // A co-driver adds the second employee, so two employees get two pages each.
    o.coDrivers[0] = {3, QStringLiteral("Kovač Marko"), true};
    Receipt toll;
    toll.date = QDate(2026, 3, 1);
    toll.amount = 120;
    toll.currency = QStringLiteral("HRK");
    toll.description = QStringLiteral("Cestarina");
    o.receipts.append(toll);
    if (choosePrinter)
        f->prompter.printers.enqueue(test::printQueueName());

    // The save succeeds even when the printer dialog is cancelled.
    QVERIFY(editor->saveOrder());
    QCOMPARE(editor->result(), int(QDialog::Accepted));
    QCOMPARE(f->db.scalar("SELECT COUNT(*) FROM NALOZI").toInt(), 1);
    QCOMPARE(f->db.scalar("SELECT COUNT(*) FROM RACUNI").toInt(), 1);
    // The printer dialog is asked for once when the setting is 1 and never when it is 0.
    QCOMPARE(f->prompter.dialogs.count(QStringLiteral("printer")), setting);
    QVERIFY2(f->prompter.messages.isEmpty(), qPrintable(f->prompter.messages.join(QLatin1Char('\n'))));
    if (setting == 1)
        QCOMPARE(f->prompter.printerOrientations.first(), QPageLayout::Landscape);
    if (printed) {
        const QString job = test::waitForJob(kJobNewOrder);
        QVERIFY2(!job.isEmpty(), qPrintable(test::pdfPrinterFolder()));
        // Three pages for the vehicle order with its receipts sheet, plus 2 × 2 pages for the two
        // employees: 7 in all.
        QCOMPARE(test::pdfPageCount(job), 3 + 2 * 2);
        test::removeJobs(kJobNewOrder);
    }

    // Cleared so that the later check sees only dialogs raised by saving a stored order.
    f->prompter.clear();
    QVERIFY(editor->prepareExisting(editor->editing().order().id));
    editor->editing().setLabel(QStringLiteral("8/2026"));
    QVERIFY(editor->saveOrder());
    // Saving a change to a stored order raises no printer dialog.
    QVERIFY(!f->prompter.dialogs.contains(QStringLiteral("printer")));
}

void TestTNoviNalog::clickRow(QTableWidget *list, int row)
{
    // Column 1 holds the reading, which is always filled, so the cell has a real rectangle to
    // click.
    const QRect cell = list->visualItemRect(list->item(row, 1));
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, cell.center());
}

// The section panel shows the selected row whatever happened to the list,
// and "Promijeni" writes only into the row the panel shows.
void TestTNoviNalog::sectionPanelShowsTheSelectedRow()
{
    editor->show();
    prepareValidOrder(QStringLiteral("1/2026"));
    addSection(QDate(2026, 3, 2), QStringLiteral("1100"), QStringLiteral("Graz"), QTime(8, 0), QTime(12, 0));
    addSection(QDate(2026, 3, 3), QStringLiteral("1200"), QStringLiteral("Linz"), QTime(8, 0), QTime(12, 0));
    auto *list = w<QTableWidget>("tblDionice");
    const auto rows = [this] {
        QStringList texts;
        for (const SectionRow &s : editor->editing().order().sections)
            texts << QString::number(s.odometer) + '|' + s.relation;
        return texts;
    };
    // After "Dodaj" the panel is empty and no row is selected.
    QCOMPARE(list->currentRow(), -1);
    QVERIFY(!button("btnPromijeniDionicu")->isEnabled());

    // (a) "Obriši": the next row takes the deleted one's place in the panel.
    clickRow(list, 1);
    QCOMPARE(panel(), QStringLiteral("1100,00|Graz"));
    button("btnObrisiDionicu")->click();
    // The deleted row was row 1, so the former row 2 takes index 1 and fills the panel.
    QCOMPARE(list->currentRow(), 1);
    QCOMPARE(panel(), QStringLiteral("1200,00|Linz"));
    type("edRelacijaDionice", QStringLiteral("Linz - Wels"));
    // The change goes only into the row the panel shows.
    button("btnPromijeniDionicu")->click();
    QCOMPARE(rows(), (QStringList{"1000|Zagreb", "1200|Linz - Wels"}));
    // Deleting the last row leaves the panel empty.
    button("btnObrisiDionicu")->click();
    // Deleting the last row selects none, and "change" is disabled again.
    QCOMPARE(list->currentRow(), -1);
    QCOMPARE(panel(), QStringLiteral("|"));
    QVERIFY(!button("btnPromijeniDionicu")->isEnabled());

    // (b) After "Očisti" (and "Dodaj") a click on a row fills the panel.
    clickRow(list, 0);
    QCOMPARE(panel(), QStringLiteral("1000,00|Zagreb"));
    // Clearing empties the panel and disables "change" until a row is clicked.
    button("btnOcistiDionicu")->click();
    QCOMPARE(panel(), QStringLiteral("|"));
    QVERIFY(!button("btnPromijeniDionicu")->isEnabled());
    clickRow(list, 0);
    QCOMPARE(panel(), QStringLiteral("1000,00|Zagreb"));
    QVERIFY(button("btnPromijeniDionicu")->isEnabled());
    addSection(QDate(2026, 3, 4), QStringLiteral("1300"), QStringLiteral("Wels"), QTime(8, 0), QTime(12, 0));
    // Adding a section empties the panel, as at the start.
    QCOMPARE(panel(), QStringLiteral("|"));
    clickRow(list, 0);
    QCOMPARE(panel(), QStringLiteral("1000,00|Zagreb"));

    // A changed reading moves its row into place; the selection and the
    // panel go with it.
    type("edStanjeBrojila", QStringLiteral("1400"));
    // The reading 1400 moves the row past 1300. The list is re-sorted, and the selection follows
    // the row to index 1.
    button("btnPromijeniDionicu")->click();
    QCOMPARE(rows(), (QStringList{"1300|Wels", "1400|Zagreb"}));
    QCOMPARE(list->currentRow(), 1);
    QCOMPARE(panel(), QStringLiteral("1400,00|Zagreb"));
    // A reading this close to the others raises no question.
    QVERIFY(f->prompter.questions.isEmpty());
}

void TestTNoviNalog::tabThroughEveryField()
{
    // The window must be active for Tab to move focus between its widgets.
    QApplication::setActiveWindow(editor.get());
    QVERIFY(QTest::qWaitForWindowActive(editor.get()));
    QTabWidget *tabs = editor->tabs();
    for (int tab = 0; tab < tabs->count(); ++tab) {
        // Hidden tabs are skipped; they cannot be shown.
        if (!tabs->isTabVisible(tab))
            continue;
        editor->showTab(EditorTab(tab));
        tabs->tabBar()->setFocus();
        // Up to 60 Tab presses per tab, which is enough to pass the fields; the loop stops early
        // if nothing has focus.
        for (int i = 0; i < 60 && QApplication::focusWidget(); ++i)
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    }
    // Ends on the first tab so later steps start from a known tab.
    editor->showTab(EditorTab::BasicI);
}

// Looking through a stored order changes nothing, and "Otkaži" closes it
// without a word; a change makes "Otkaži", Esc and "Obnovi" ask first.
void TestTNoviNalog::cancelAsksOnlyAfterChanges()
{
    prepareValidOrder(QStringLiteral("1/2026"));
    type("edRelacija", QStringLiteral("Zagreb - Graz"));
    QVERIFY(editor->saveOrder());
    const int id = editor->editing().order().id;
    QVERIFY(editor->prepareExisting(id));
    editor->show();
    tabThroughEveryField();
    // Merely entering and leaving every field counts as no change.
    QVERIFY(!editor->editing().hasUnsavedChanges());
    button("btnOtkazi")->click();
    QVERIFY(f->prompter.questions.isEmpty());
    QVERIFY(!editor->isVisible());
    // Cancelling without changes rejects the dialog silently.
    QCOMPARE(editor->result(), int(QDialog::Rejected));

    QVERIFY(editor->prepareExisting(id));
    editor->show();
    type("edRelacija", QStringLiteral("Zagreb - Linz"));
    // The answer false keeps the editor open after Esc.
    f->prompter.answers.enqueue(false);
    QTest::keyClick(editor.get(), Qt::Key_Escape);
    QCOMPARE(f->prompter.questions,
             QStringList{QStringLiteral("Nalog sadrži nesnimljene promjene. Jeste li sigurni da želite zatvoriti "
                                        "nalog bez snimanja promjena?")});
    QVERIFY(editor->isVisible());
    f->prompter.answers.enqueue(false);
    // A refused reload keeps the typed relation.
    button("btnObnovi")->click();
    QCOMPARE(w<QLineEdit>("edRelacija")->text(), QStringLiteral("Zagreb - Linz"));
    f->prompter.answers.enqueue(true);
    button("btnObnovi")->click();
    // Three questions so far: Esc, the refused reload and the accepted reload.
    QCOMPARE(f->prompter.questions.size(), 3);
    QCOMPARE(w<QLineEdit>("edRelacija")->text(), QStringLiteral("Zagreb - Graz"));
    // Reloaded: nothing to lose any more.
    button("btnOtkazi")->click();
    QCOMPARE(f->prompter.questions.size(), 3);
    QVERIFY(!editor->isVisible());

    // A new order with a change asks too.
    QVERIFY(editor->prepareNew());
    editor->show();
    type("edMjesto", QStringLiteral("Varaždin"));
    f->prompter.answers.enqueue(true);
    button("btnOtkazi")->click();
    // A typed place in a new order makes cancel ask, raising the count to four.
    QCOMPARE(f->prompter.questions.size(), 4);
    QVERIFY(!editor->isVisible());
}

// The tab of the stays in several countries is there for the order that
// needs it, whatever the editor showed before.
void TestTNoviNalog::multiCountryTabOnReopen()
{
    prepareValidOrder(QStringLiteral("1/2026"));
    editor->editing().setSettlementMethod(ByKilometres);
    QVERIFY(editor->saveOrder());
    const int byKm = editor->editing().order().id;
    prepareValidOrder(QStringLiteral("2/2026"));
    editor->editing().setSettlementMethod(MultiCountry);
    // One stay entered as text for the multi-country method.
    editor->editing().stays().takeText(QStringLiteral(
        "<PDNSTAVKA><DRZAVA>Njemačka</DRZAVA><DNEVNICA>60</DNEVNICA><VALUTA>EUR</VALUTA><OD>0</OD>"
        "<DO>1</DO><TRAJANJE>1</TRAJANJE></PDNSTAVKA>\r\n"));
    QVERIFY(editor->saveOrder());
    const int multi = editor->editing().order().id;

    const int details = int(EditorTab::AllowanceDetails);
    QVERIFY(editor->prepareExisting(byKm));
    editor->show();
    // The kilometre order hides the tab after opening.
    QVERIFY(!editor->tabs()->isTabVisible(details));
    editor->showTab(EditorTab::Settlement);
    // Opened from another tab, so the next order's tab visibility does not depend on what was
    // shown before.
    button("btnOtkazi")->click();
    QVERIFY(editor->prepareExisting(multi));
    editor->show();
    QVERIFY(editor->tabs()->isTabVisible(details));
    editor->showTab(EditorTab::AllowanceDetails);
    QCOMPARE(editor->tabs()->currentIndex(), details);
    // The tab is not only listed but shows its page.
    QVERIFY(editor->tabs()->currentWidget()->isVisible());
    button("btnOtkazi")->click();
    QVERIFY(editor->prepareExisting(byKm));
    // Reopening the kilometre order hides the tab again.
    QVERIFY(!editor->tabs()->isTabVisible(details));

    // Settled by the stays but none entered yet: the tab is where they are
    // entered.
    VERIFY_DB(f->db.exec("DELETE FROM OMD WHERE IDNALOG=:ID", {{"ID", multi}}));
    QVERIFY(editor->prepareExisting(multi));
    QVERIFY(editor->tabs()->isTabVisible(details));
}

// A number field left shows the number it has read; an odometer reading far
// from the others is taken only when confirmed.
void TestTNoviNalog::numbersShowWhatTheyRead()
{
    editor->show();
    prepareValidOrder(QStringLiteral("1/2026"));
    type("edStanjeBrojila", QStringLiteral("1.150"));
    // With no comma, the full stop is read as the decimal point: 1.150 is 1,15.
    QCOMPARE(w<QLineEdit>("edStanjeBrojila")->text(), QStringLiteral("1,15"));
    type("edStanjeBrojila", QStringLiteral("1.150,5"));
    // With a comma present, the full stop separates thousands: 1150,50.
    QCOMPARE(w<QLineEdit>("edStanjeBrojila")->text(), QStringLiteral("1150,50"));
    type("edDionicaKm0", QStringLiteral("12.5"));
    QCOMPARE(w<QLineEdit>("edDionicaKm0")->text(), QStringLiteral("12,50"));
    type("edVoziloMasa", QStringLiteral("7.600"));
    // The mass keeps only the decimals it has: 7.600 is 7,6.
    QCOMPARE(w<QLineEdit>("edVoziloMasa")->text(), QStringLiteral("7,6"));
    QCOMPARE(editor->editing().order().vehicleMass, QStringLiteral("7,6"));
    type("edTahoKm0", QStringLiteral("1.234,5"));
    QCOMPARE(w<QLineEdit>("edTahoKm0")->text(), QStringLiteral("1234,5"));
    type("pricePerKm", QStringLiteral("0.2"));
    // The price per kilometre gets at least two decimals: 0,20.
    QCOMPARE(w<QLineEdit>("pricePerKm")->text(), QStringLiteral("0,20"));
    QCOMPARE(editor->editing().order().settlement.pricePerKm, QStringLiteral("0,20"));
    type("percentage", QStringLiteral("12.50"));
    // The percentage drops the trailing zero: 12,5.
    QCOMPARE(w<QLineEdit>("percentage")->text(), QStringLiteral("12,5"));
    QVERIFY(f->prompter.messages.isEmpty());

    // "57.150" is 57,15 km, as the panel shows at once; 57150 km, far from
    // the readings of the order, is asked about and, refused, not added.
    editor->showTab(EditorTab::Sections);
    addSection(QDate(2026, 3, 2), QStringLiteral("57.150"), QStringLiteral("Graz"), QTime(8, 0), QTime(9, 0));
    QVERIFY(f->prompter.questions.isEmpty());
    // Row 0 is the new 57,15 reading, below the prepared order's 1000.
    QCOMPARE(w<QTableWidget>("tblDionice")->item(0, 1)->text(), QStringLiteral("57,15"));
    f->prompter.answers.enqueue(false);
    addSection(QDate(2026, 3, 2), QStringLiteral("57150"), QStringLiteral("Graz"), QTime(8, 0), QTime(9, 0));
    QCOMPARE(f->prompter.questions.size(), 1);
    // The refused reading is not added: the prepared section plus the 57,15 one.
    QCOMPARE(editor->editing().order().sections.size(), 2);
    QCOMPARE(editor->focusWidget(), w<QLineEdit>("edStanjeBrojila"));
    // After the refusal, focus returns to the reading field, which keeps the value shown with two
    // decimals.
    QCOMPARE(w<QLineEdit>("edStanjeBrojila")->text(), QStringLiteral("57150,00"));
}

// A typed time that does not exist is refused naming the field; the field
// and the order keep the time they had.
void TestTNoviNalog::timeThatDoesNotExistIsRefused()
{
    editor->show();
    QVERIFY(editor->prepareNew());
    editor->showTab(EditorTab::BasicII);
    type("edOdlazakVrijeme", QStringLiteral("7,5"));
    // A valid departure time, so each refusal below can be shown to keep 07:30.
    QCOMPARE(w<QLineEdit>("edOdlazakVrijeme")->text(), QStringLiteral("07:30"));
    // An hour above 23, minutes above 59, and the four-digit form with both out of range.
    for (const QString &text : {QStringLiteral("25:00"), QStringLiteral("7:75"), QStringLiteral("2599")}) {
        f->prompter.messages.clear();
        type("edOdlazakVrijeme", text);
        QCOMPARE(f->prompter.messages,
                 QStringList{QStringLiteral("Vrijeme \"%1\" u polju \"Odlazak - Vrijeme:\" ne postoji: sati mogu biti "
                                            "od 0 do 23, a minute od 0 do 59!")
                                 .arg(text)});
        QCOMPARE(w<QLineEdit>("edOdlazakVrijeme")->text(), QStringLiteral("07:30"));
        QCOMPARE(editor->editing().order().departureTime, QStringLiteral("07:30"));
    }
    f->prompter.messages.clear();
    // The return time is set to 23:59 before the departure time is typed.
    type("edPovratakVrijeme", QStringLiteral("23:59"));
    type("edOdlazakVrijeme", QStringLiteral("24"));
    QVERIFY(f->prompter.messages.isEmpty());
    // "24" is taken as 00:24, and no message is raised.
    QCOMPARE(editor->editing().order().departureTime, QStringLiteral("00:24"));
}

// The eleven tabs fit the editor's width without scroll arrows where the
// screen holds them; the time fields of a section are as wide as a time.
void TestTNoviNalog::tabsFitWithoutScrolling()
{
    // DnevniceDetails set to 1 shows the eleventh tab, so the check covers every tab.
    f->settings.set(QStringLiteral("DnevniceDetails"), 1);
    QVERIFY(editor->prepareNew());
    editor->show();
    QVERIFY(QTest::qWaitForWindowExposed(editor.get()));
    QTabBar *bar = editor->tabs()->tabBar();
    QVERIFY(editor->tabs()->isTabVisible(int(EditorTab::AllowanceDetails)));
    // The last tab's right edge must lie within the bar, so no scroll arrows are needed.
    const QRect last = bar->tabRect(bar->count() - 1);
    QVERIFY2(last.right() <= bar->width(), qPrintable(QString::number(last.right()) + " > " +
                                                      QString::number(bar->width())));
    editor->showTab(EditorTab::Sections);
    QVERIFY(w<QTimeEdit>("teDolazak")->width() < 150);
    // Both time fields of a section have the same width, narrower than 150.
    QCOMPARE(w<QTimeEdit>("teDolazak")->width(), w<QTimeEdit>("tePolazak")->width());

    // On an 800 × 600 screen the tab bar scrolls and the pages scroll inside
    // their tabs, so that the editor can shrink to the screen.
    editor->fitTabsTo(800);
    QVERIFY(editor->tabs()->usesScrollButtons());
    const QSize smallest = editor->minimumSizeHint().expandedTo(editor->minimumSize());
    QVERIFY2(smallest.width() <= 800 && smallest.height() <= 560,
             qPrintable(QStringLiteral("%1 × %2").arg(smallest.width()).arg(smallest.height())));
    editor->fitTabsTo(1440);
    // At 1440 the scroll buttons are off again.
    QVERIFY(!editor->tabs()->usesScrollButtons());
}

QTEST_MAIN(TestTNoviNalog)
#include "tst_tnovinalog.moc"
