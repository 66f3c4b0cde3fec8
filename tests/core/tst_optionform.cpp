/*
 * Drives the settings dialog, TOptionForm, through its named child widgets and checks what it
 * shows, what it writes to the settings store and what it does to a database. Every test uses a
 * temporary settings folder chosen by an environment variable, and init resets the shared
 * Settings::current() from that folder, so values saved by one test never reach the next. A
 * ScriptedPrompter takes the place of every dialog and message box: tests queue its answers, file
 * names, colours and logins beforehand, then read back what was asked or shown. Database tests
 * build a throwaway database with TestDatabase, put one row in every user table, and compare which
 * tables still hold rows after the form's clear-all, backup or restore.
 */
#include "core/DatabaseMaintenance.h"
#include "core/Settings.h"
#include "core/db/DbError.h"
#include "core/db/Query.h"
#include "core/ui/ColorSwatch.h"
#include "core/ui/CurrencyComboBox.h"
#include "core/ui/FocusHighlighter.h"
#include "core/ui/TOptionForm.h"
#include "core/db/DatabaseBackup.h"
#include "support/FaultSweep.h"
#include "support/FbServer.h"
#include "support/ScriptedPrompter.h"
#include "support/TestDatabase.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPrinter>
#include <QProgressBar>
#include <QTimer>
#include <QPrinterInfo>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTableWidget>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QTest>

using namespace kalvor;
using kalvor::test::FbServer;
using kalvor::test::ScriptedPrompter;
using kalvor::test::ServerDatabase;
using kalvor::test::TestDatabase;

namespace {

// The form shows this text both when a connection test fails and when a clear-all stops part-way,
// so the clear-all failure tests expect this same message.
const QString connectionFailed = QStringLiteral("Pogreška prilikom spajanja na poslužitelj i bazu podataka!");
// The exact question the clear-all asks through the prompter before it deletes anything; tests
// compare it with the prompter's recorded questions.
const QString clearQuestion = QStringLiteral(
    "Jeste li sigurni da želite obrisati sve podatke u bazi? Podaci će biti nepovratno izgubljeni!");
// Each item is a code, two bars and a name; the form stores only the code, which
// saveThenRestartShowsSavedValues checks for the first and third items.
const QStringList currencies{QStringLiteral("EUR||euro"), QStringLiteral("HRK||kuna"),
                             QStringLiteral("USD||američki dolar")};

// The tables every clear-all empties, whatever its boxes say.
const QStringList alwaysCleared{
    "AKONTACIJA", "DIONICE", "ADPROMET", "DNEVNICE", "NALOGVALUTA", "NALOZI", "OBRACUN", "RACUNI", "UTOVARIVACI",
    "VOZACI", "BLPROMET", "DJEAKT", "DJELBIN", "EVOZILO", "OMD", "VOZILOBIN", "VOZAKT"};

// Searches the whole widget tree below the form by object name. A miss is logged with the name, so
// a renamed control shows up in the output; callers that need the widget check the result with
// QVERIFY.
template <typename T> T *child(QWidget &form, const QString &name)
{
    T *w = form.findChild<T *>(name);
    if (!w)
        qWarning("no control %s", qPrintable(name));
    return w;
}

} // namespace

// The settings screen driven through its widgets, on a settings folder of the
// test and, for the database buttons, a database file of its own.
class TestOptionForm : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();

    void opensOnFirstTabWithTabsInOrder();
    void promptAndLocalDisableFields_data();
    void promptAndLocalDisableFields();
    void allowancesOnlyMethodsDisableAllowanceBoxes_data();
    void allowancesOnlyMethodsDisableAllowanceBoxes();
    void multiCurrencyLocksSeparateRegisters();
    void allowanceRulesExcludeEachOther();
    void foreignFirstNeedsAHomeCountry();
    void leavingFieldRewritesIt_data();
    void leavingFieldRewritesIt();
    void cancelDiscardsEdit();
    void saveThenRestartShowsSavedValues();
    void journalTextsLiveInTheCurrentSettings();
    void rememberWritesOnlyConnection();
    void unwritableStoreKeepsTheScreenOpen();
    void storedChoiceOutOfRangeShowsTheDefault();
    void tryAmountInWordsUsesWordFields();
    void databaseFileDialog();
    void printerListsAndSetup();

    void testConnection_data();
    void testConnection();
    void clearAll_data();
    void clearAll();
    void clearAllAsksFirst();
    void clearAllRollsBackWhenAStatementFails();
    void clearAllSurvivesAFailureAtEveryStatement();
    void clearAllFailureShownOnTheScreen();
    void clearAllSkipsMissingTable();
    void listServerThroughServices();
    void listServerReportsEachPartsFailure();
    void backupAndRestoreOnTheTab();

private:
    // Both helpers fail through QVERIFY, which returns from the helper only: the calling test goes
    // on running but is already marked as failed.
    static void setField(QWidget &form, const QString &name, const QString &text);
    static void click(QWidget &form, const QString &name);
    // Puts the connection fields of the form on a local database file.
    static void useDatabase(QWidget &form, const QString &path);
    // One row in every user table, so that a clear-all shows what it deleted.
    static void fillEveryTable(TestDatabase &tdb);
    // Names, sorted, of the user tables that hold at least one row; the clear-all and restore
    // tests compare this list before and after.
    static QStringList tablesWithRows(TestDatabase &tdb);

    // One settings folder for the whole run, alive as long as the test object; every test shares
    // it and init empties the settings file in it.
    QTemporaryDir m_config;
};

void TestOptionForm::initTestCase()
{
    QVERIFY(m_config.isValid());
    // Every later load and save of the settings goes to this folder;
    // unwritableStoreKeepsTheScreenOpen swaps the variable and puts it back.
    qputenv("KALVOR_CONFIG_DIR", QFile::encodeName(m_config.path()));
}

void TestOptionForm::init()
{
    // Deleting the file and then resetting and loading leaves the defaults in memory, even after a
    // test saved values through the form.
    QFile::remove(machineSettingsFile());
    Settings::current().resetToDefaults();
    Settings::current().load();
}

void TestOptionForm::setField(QWidget &form, const QString &name, const QString &text)
{
    QLineEdit *edit = child<QLineEdit>(form, name);
    QVERIFY(edit);
    edit->setText(text);
}

void TestOptionForm::click(QWidget &form, const QString &name)
{
    QAbstractButton *button = child<QAbstractButton>(form, name);
    QVERIFY(button);
    // A disabled button ignores mouse events, so without this check a click on a locked button
    // would pass silently and the test would go on to check unchanged state.
    QVERIFY(button->isEnabled());
    QTest::mouseClick(button, Qt::LeftButton);
}

void TestOptionForm::useDatabase(QWidget &form, const QString &path)
{
    setField(form, QStringLiteral("DB"), path);
    setField(form, QStringLiteral("USER"), QStringLiteral("SYSDBA"));
    setField(form, QStringLiteral("USER2"), QStringLiteral("masterkey"));
    // Prompt off keeps the login fields enabled and Local on disables the server field, the states
    // promptAndLocalDisableFields checks, so the connection comes from the file path and the login
    // fields set above.
    child<QCheckBox>(form, QStringLiteral("Prompt"))->setChecked(false);
    child<QCheckBox>(form, QStringLiteral("Local"))->setChecked(true);
}

void TestOptionForm::opensOnFirstTabWithTabsInOrder()
{
    ScriptedPrompter prompter;
    TOptionForm form;
    auto *tabs = child<QTabWidget>(form, QStringLiteral("tabs"));
    QVERIFY(tabs);
    QStringList titles;
    for (int i = 0; i < tabs->count(); ++i)
        titles << tabs->tabText(i);
    QCOMPARE(titles, QStringList({"Postavke", "Oznake, sadržaj", "Obračun troškova", "Postavke ispisa", "Blagajna",
                                  "Provjera statusa", "Pristup bazi", "Inicijalne vrijednosti"}));
    QCOMPARE(form.windowTitle(), QStringLiteral("Postavke sustava"));
    // Picking a later tab before showing proves that showing the form returns it to the first tab,
    // not only that the constructor starts there.
    tabs->setCurrentIndex(6);
    form.show();
    QCOMPARE(tabs->currentIndex(), 0);
}

void TestOptionForm::promptAndLocalDisableFields_data()
{
    QTest::addColumn<bool>("prompt");
    QTest::addColumn<bool>("local");
    QTest::newRow("login, local") << false << true;
    QTest::newRow("login, server") << false << false;
    QTest::newRow("prompt, local") << true << true;
    QTest::newRow("prompt, server") << true << false;
}

void TestOptionForm::promptAndLocalDisableFields()
{
    QFETCH(bool, prompt);
    QFETCH(bool, local);
    ScriptedPrompter prompter;
    TOptionForm form;
    // Clicking from the opposite state, so that every row changes both boxes.
    auto *promptBox = child<QCheckBox>(form, QStringLiteral("Prompt"));
    auto *localBox = child<QCheckBox>(form, QStringLiteral("Local"));
    promptBox->setChecked(!prompt);
    localBox->setChecked(!local);
    QTest::mouseClick(promptBox, Qt::LeftButton);
    QTest::mouseClick(localBox, Qt::LeftButton);
    // For example, in the row "prompt, server" both login fields end disabled and the server field
    // enabled.
    QCOMPARE(child<QLineEdit>(form, QStringLiteral("USER"))->isEnabled(), !prompt);
    QCOMPARE(child<QLineEdit>(form, QStringLiteral("USER2"))->isEnabled(), !prompt);
    QCOMPARE(child<QLineEdit>(form, QStringLiteral("Server"))->isEnabled(), !local);

    // The same state after a load of stored values.
    Settings::current().set(QStringLiteral("Prompt"), prompt ? 1 : 0);
    Settings::current().set(QStringLiteral("Local"), local ? 1 : 0);
    // A newly built form already reflects the stored Prompt and Local; no loadFromSettings call
    // comes before these checks.
    TOptionForm loaded;
    QCOMPARE(child<QLineEdit>(loaded, QStringLiteral("USER"))->isEnabled(), !prompt);
    QCOMPARE(child<QLineEdit>(loaded, QStringLiteral("Server"))->isEnabled(), !local);
}

void TestOptionForm::allowancesOnlyMethodsDisableAllowanceBoxes_data()
{
    QTest::addColumn<QString>("method");
    QTest::addColumn<bool>("boxesEnabled");
    QTest::newRow("prema kilometrima") << QStringLiteral("ObracunKm") << true;
    QTest::newRow("prema postotku") << QStringLiteral("ObracunPostotak") << true;
    QTest::newRow("fiksna zarada") << QStringLiteral("ObracunFiksno") << true;
    QTest::newRow("samo dnevnice") << QStringLiteral("ObracunDnevnice") << false;
    QTest::newRow("dnevnice za više država") << QStringLiteral("ObracunOMD") << false;
}

void TestOptionForm::allowancesOnlyMethodsDisableAllowanceBoxes()
{
    QFETCH(QString, method);
    QFETCH(bool, boxesEnabled);
    ScriptedPrompter prompter;
    TOptionForm form;
    // From "dnevnice za više država" (boxes disabled) to the method of the row.
    click(form, QStringLiteral("ObracunOMD"));
    QVERIFY(!child<QCheckBox>(form, QStringLiteral("VozacDnevnice"))->isEnabled());
    // In the "dnevnice za više država" row this button is already checked, so nothing changes and
    // the boxes stay disabled, as that row expects.
    child<QRadioButton>(form, method)->setChecked(true);
    QCOMPARE(child<QCheckBox>(form, QStringLiteral("VozacDnevnice"))->isEnabled(), boxesEnabled);
    QCOMPARE(child<QCheckBox>(form, QStringLiteral("OstaliDnevnice"))->isEnabled(), boxesEnabled);
}

void TestOptionForm::multiCurrencyLocksSeparateRegisters()
{
    ScriptedPrompter prompter;
    TOptionForm form;
    auto *multi = child<QCheckBox>(form, QStringLiteral("MultiValuta"));
    auto *separate = child<QCheckBox>(form, QStringLiteral("BlagajnePoValuti"));
    QVERIFY(!multi->isChecked());
    QVERIFY(!separate->isChecked());
    QVERIFY(separate->isEnabled());

    // Ticking MultiValuta forces the separate-registers box on and locks it.
    QTest::mouseClick(multi, Qt::LeftButton);
    QVERIFY(separate->isChecked());
    QVERIFY(!separate->isEnabled());

    // Unticking MultiValuta only unlocks the box; it stays ticked until the user clears it.
    QTest::mouseClick(multi, Qt::LeftButton);
    QVERIFY(separate->isEnabled());
    QVERIFY(separate->isChecked());

    // A stored MultiValuta locks the box on load, even over a stored 0.
    Settings::current().set(QStringLiteral("MultiValuta"), 1);
    Settings::current().set(QStringLiteral("BlagajnePoValuti"), 0);
    // Reloading an existing form applies the same rule the click does.
    form.loadFromSettings();
    QVERIFY(separate->isChecked());
    QVERIFY(!separate->isEnabled());
}

void TestOptionForm::allowanceRulesExcludeEachOther()
{
    ScriptedPrompter prompter;
    TOptionForm form;
    auto *byRule = child<QCheckBox>(form, QStringLiteral("DnevniceKALVOR"));
    auto *favourable = child<QCheckBox>(form, QStringLiteral("DnevniceOld"));
    // The by-rule box starts ticked with the defaults that init restores.
    QVERIFY(byRule->isChecked());
    QTest::mouseClick(favourable, Qt::LeftButton);
    QVERIFY(favourable->isChecked());
    QVERIFY(!byRule->isChecked());
    QTest::mouseClick(byRule, Qt::LeftButton);
    QVERIFY(byRule->isChecked());
    QVERIFY(!favourable->isChecked());
    // Clearing one leaves the other cleared too.
    QTest::mouseClick(byRule, Qt::LeftButton);
    QVERIFY(!byRule->isChecked());
    QVERIFY(!favourable->isChecked());
}

void TestOptionForm::foreignFirstNeedsAHomeCountry()
{
    ScriptedPrompter prompter;
    {
        TOptionForm form;
        form.loadFromSettings();
        auto *home = child<QLineEdit>(form, QStringLiteral("DomacaDrzava"));
        auto *foreignFirst = child<QCheckBox>(form, QStringLiteral("PrvoInozemne"));
        QCOMPARE(home->text(), QString());
        QVERIFY(!foreignFirst->isChecked());
        QVERIFY(!foreignFirst->isEnabled());
        // A lone space does not count as a home country, so the field is judged with its blanks
        // ignored.
        QTest::keyClicks(home, QStringLiteral(" "));
        QVERIFY(!foreignFirst->isEnabled());
        QTest::keyClicks(home, QStringLiteral("Hrvatska"));
        QVERIFY(foreignFirst->isEnabled());
        QTest::mouseClick(foreignFirst, Qt::LeftButton);
        QVERIFY(foreignFirst->isChecked());
        home->clear();
        QVERIFY(!foreignFirst->isEnabled());
        // Filled again before saving, so the ticked flag is stored together with a country.
        home->setText(QStringLiteral("Hrvatska"));
        click(form, QStringLiteral("snimiPromjene"));
    }
    // Resetting and loading mimics a restart: the values in memory are dropped and read back from
    // the file the save wrote.
    Settings::current().resetToDefaults();
    Settings::current().load();
    QCOMPARE(Settings::current().text(QStringLiteral("DomacaDrzava")), QStringLiteral("Hrvatska"));
    QVERIFY(Settings::current().flag(QStringLiteral("PrvoInozemne")));
    TOptionForm form;
    form.loadFromSettings();
    QVERIFY(child<QCheckBox>(form, QStringLiteral("PrvoInozemne"))->isChecked());
    QVERIFY(child<QCheckBox>(form, QStringLiteral("PrvoInozemne"))->isEnabled());

    // A stored flag without a home country shows ticked and locked.
    Settings::current().set(QStringLiteral("DomacaDrzava"), QString());
    form.loadFromSettings();
    QVERIFY(child<QCheckBox>(form, QStringLiteral("PrvoInozemne"))->isChecked());
    QVERIFY(!child<QCheckBox>(form, QStringLiteral("PrvoInozemne"))->isEnabled());
}

void TestOptionForm::leavingFieldRewritesIt_data()
{
    QTest::addColumn<int>("tab");
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("shown");
    // Columns: tab index of the field, its name, what is typed, and what the field must show
    // afterwards. Amounts use a decimal comma: "1234,5" comes back with a dot grouping thousands
    // and two decimals, a full stop is also read as the decimal point ("12.5" becomes "12,50"),
    // text that is no number empties a price, a margin with a fraction shows "0", and a trip
    // duration that is no whole number shows "1".
    QTest::newRow("earnings per km") << 2 << "CijenaKm" << "1234,5" << "1.234,50";
    QTest::newRow("drivers' percentage, full stop") << 2 << "Postotak" << "12.5" << "12,50";
    QTest::newRow("price per km, not a number") << 2 << "CijenaKm2" << "abc" << "";
    QTest::newRow("trial amount") << 0 << "probniIznos" << "1,5" << "1,50";
    QTest::newRow("margin, whole") << 3 << "LMargina" << " 12 " << "12";
    QTest::newRow("margin, not whole") << 3 << "BMargina" << "1,5" << "0";
    QTest::newRow("trip duration, not whole") << 7 << "TrajanjePuta" << "x" << "1";
    QTest::newRow("trip duration, whole") << 7 << "TrajanjePuta" << "3" << "3";
}

void TestOptionForm::leavingFieldRewritesIt()
{
    QFETCH(int, tab);
    QFETCH(QString, field);
    QFETCH(QString, typed);
    QFETCH(QString, shown);
    ScriptedPrompter prompter;
    TOptionForm form;
    // Focus changes only take effect in an active window, so the form is shown and activated
    // before any field gets focus.
    form.show();
    QApplication::setActiveWindow(&form);
    QVERIFY(QTest::qWaitForWindowActive(&form));
    child<QTabWidget>(form, QStringLiteral("tabs"))->setCurrentIndex(tab);
    auto *edit = child<QLineEdit>(form, field);
    QVERIFY(edit);
    edit->setFocus();
    QTRY_VERIFY(edit->hasFocus());
    // The text fields of the first three tabs light up while focused.
    const bool highlighted = tab <= 2;
    QCOMPARE(edit->palette().color(QPalette::Base) == FocusHighlighter::highlightColor(), highlighted);
    // Select all so that the typed text replaces the field's value instead of adding to it.
    edit->selectAll();
    QTest::keyClicks(edit, typed);
    QTest::keyClick(edit, Qt::Key_Return);
    QVERIFY(form.isVisible()); // Return saves nothing and closes nothing
    // Return rewrites the field the same way leaving it does.
    QCOMPARE(edit->text(), shown);
    // Leaving the field does the same.
    edit->selectAll();
    QTest::keyClicks(edit, typed);
    // Moving focus to the tab widget makes the field lose focus, which triggers the rewrite;
    // QTRY_VERIFY waits until that focus event has been handled.
    child<QTabWidget>(form, QStringLiteral("tabs"))->setFocus();
    QTRY_VERIFY(!edit->hasFocus());
    QCOMPARE(edit->text(), shown);
    // The highlight goes once focus leaves, on every tab.
    QVERIFY(edit->palette().color(QPalette::Base) != FocusHighlighter::highlightColor());
}

void TestOptionForm::cancelDiscardsEdit()
{
    ScriptedPrompter prompter;
    TOptionForm form;
    setField(form, QStringLiteral("Tvrtka"), QStringLiteral("Nova tvrtka d.o.o."));
    click(form, QStringLiteral("otkazi"));
    // Cancel rejects the dialog.
    QCOMPARE(form.result(), int(QDialog::Rejected));

    // A separate Settings object reads the file itself, so this compares what was written rather
    // than what Settings::current() holds in memory.
    Settings stored;
    stored.load();
    QCOMPARE(stored.text(QStringLiteral("Tvrtka")), Settings::current().defaultValue(QStringLiteral("Tvrtka")).toString());
    // The on-show step of the main window loads the screen again.
    Settings::current().load();
    // Reloading the form from the settings shows the stored company name again, not the discarded
    // edit.
    form.loadFromSettings();
    QCOMPARE(child<QLineEdit>(form, QStringLiteral("Tvrtka"))->text(), stored.text(QStringLiteral("Tvrtka")));
}

// The journal prints the texts the table holds once they are saved, and
// they never reach the store.
void TestOptionForm::journalTextsLiveInTheCurrentSettings()
{
    ScriptedPrompter prompter;
    TOptionForm form;
    form.loadFromSettings();
    QTableWidget *table = child<QTableWidget>(form, QStringLiteral("blagajnickiDnevnik"));
    QVERIFY(table);
    // Row 0 holds the key in column 0 and its text in column 1.
    QCOMPARE(table->item(0, 0)->text(), QStringLiteral("Naslov"));
    QCOMPARE(table->item(0, 1)->text(), QStringLiteral("DNEVNIK - IZVJEŠTAJ BLAGAJNE"));
    table->item(0, 1)->setText(QStringLiteral("BLAGAJNA EUR"));
    click(form, QStringLiteral("otkazi"));
    // Cancel leaves the journal text in the current settings unchanged.
    QCOMPARE(Settings::current().journalText(QStringLiteral("Naslov")), QStringLiteral("DNEVNIK - IZVJEŠTAJ BLAGAJNE"));
    // Reloading puts the stored text back into the table before the edit is made again.
    form.loadFromSettings();
    table->item(0, 1)->setText(QStringLiteral("BLAGAJNA EUR"));
    click(form, QStringLiteral("snimiPromjene"));
    // Saving copies the table's texts into Settings::current().
    QCOMPARE(Settings::current().journalText(QStringLiteral("Naslov")), QStringLiteral("BLAGAJNA EUR"));
    // The on-show step of the main window loads the settings again.
    Settings::current().load();
    // Loading the settings file again keeps the saved journal text, since that text lives only in
    // memory.
    form.loadFromSettings();
    QCOMPARE(table->item(0, 1)->text(), QStringLiteral("BLAGAJNA EUR"));
    Settings stored;
    stored.load();
    // The file still holds the old title, which shows the journal texts are never written to it.
    QCOMPARE(stored.journalText(QStringLiteral("Naslov")), QStringLiteral("DNEVNIK - IZVJEŠTAJ BLAGAJNE"));
}

void TestOptionForm::saveThenRestartShowsSavedValues()
{
    ScriptedPrompter prompter;
    {
        TOptionForm form;
        // The currency list is given to the form before loading, so the load can pick the stored
        // currencies from it; both forms in this test follow that order.
        form.setCurrencyItems(currencies);
        form.loadFromSettings();
        QCOMPARE(child<QComboBox>(form, QStringLiteral("DefValuta"))->currentIndex(), 0);  // the first currency
        // With the default settings no alternative currency is picked.
        QCOMPARE(child<QComboBox>(form, QStringLiteral("AltValuta"))->currentIndex(), -1); // none
        setField(form, QStringLiteral("AutoDeltaOdlazak"), QStringLiteral("3"));
        setField(form, QStringLiteral("Tvrtka"), QStringLiteral("Prijevoz Šolić d.o.o."));
        setField(form, QStringLiteral("CijenaKm"), QStringLiteral("0,25"));
        // A word where a number belongs; after the restart the field shows "7" instead.
        setField(form, QStringLiteral("BrojDanaDelta"), QStringLiteral("deset"));
        setField(form, QStringLiteral("USER2"), QStringLiteral("tajna#Q"));
        child<QCheckBox>(form, QStringLiteral("AutoStatus"))->setChecked(true);
        child<QRadioButton>(form, QStringLiteral("OznakaDatum_2"))->setChecked(true);
        child<QRadioButton>(form, QStringLiteral("ObracunKm"))->setChecked(true);
        child<QPlainTextEdit>(form, QStringLiteral("ZadaceDefault"))->setPlainText(QStringLiteral("PRVA\nDRUGA"));
        // Index 2 is the third item, whose code is USD.
        child<QComboBox>(form, QStringLiteral("AltValuta"))->setCurrentIndex(2);
        // The prompter hands this colour back from the colour dialog that a double-click on the
        // swatch opens.
        prompter.colors.enqueue(QColor(0x12, 0x34, 0x56));
        QTest::mouseDClick(child<ColorSwatch>(form, QStringLiteral("BackTitleColor")), Qt::LeftButton);
        QCOMPARE(prompter.dialogs.last(), QStringLiteral("colour"));
        click(form, QStringLiteral("snimiPromjene"));
        // A successful save closes the dialog as accepted.
        QCOMPARE(form.result(), int(QDialog::Accepted));
    }

    // A new start: a fresh load of the store and a new screen.
    Settings::current().resetToDefaults();
    Settings::current().load();
    TOptionForm form;
    form.setCurrencyItems(currencies);
    form.loadFromSettings();
    QCOMPARE(child<QLineEdit>(form, QStringLiteral("AutoDeltaOdlazak"))->text(), QStringLiteral("3"));
    QCOMPARE(child<QLineEdit>(form, QStringLiteral("Tvrtka"))->text(), QStringLiteral("Prijevoz Šolić d.o.o."));
    QCOMPARE(child<QLineEdit>(form, QStringLiteral("CijenaKm"))->text(), QStringLiteral("0,25"));
    // The typed word was not kept.
    QCOMPARE(child<QLineEdit>(form, QStringLiteral("BrojDanaDelta"))->text(), QStringLiteral("7"));
    QCOMPARE(child<QLineEdit>(form, QStringLiteral("USER2"))->text(), QStringLiteral("tajna#Q"));
    QVERIFY(child<QCheckBox>(form, QStringLiteral("AutoStatus"))->isChecked());
    QVERIFY(child<QRadioButton>(form, QStringLiteral("OznakaDatum_2"))->isChecked());
    QVERIFY(child<QRadioButton>(form, QStringLiteral("ObracunKm"))->isChecked());
    QVERIFY(!child<QRadioButton>(form, QStringLiteral("ObracunDnevnice"))->isChecked());
    QCOMPARE(child<QPlainTextEdit>(form, QStringLiteral("ZadaceDefault"))->toPlainText(), QStringLiteral("PRVA\nDRUGA"));
    QCOMPARE(child<ColorSwatch>(form, QStringLiteral("BackTitleColor"))->color(), QColor(0x12, 0x34, 0x56));
    QCOMPARE(child<QComboBox>(form, QStringLiteral("DefValuta"))->currentText(), currencies[0]);
    // Items are picked again from the stored codes.
    QCOMPARE(child<QComboBox>(form, QStringLiteral("AltValuta"))->currentText(), currencies[2]);
    // The store holds codes, not list items.
    QCOMPARE(Settings::current().text(QStringLiteral("DefValuta")), QStringLiteral("EUR"));
    QCOMPARE(Settings::current().text(QStringLiteral("AltValuta")), QStringLiteral("USD"));
}

void TestOptionForm::rememberWritesOnlyConnection()
{
    ScriptedPrompter prompter;
    TOptionForm form;
    setField(form, QStringLiteral("DB"), QStringLiteral("/srv/baze/kalvor.fdb"));
    setField(form, QStringLiteral("Server"), QStringLiteral("posluzitelj"));
    child<QCheckBox>(form, QStringLiteral("Local"))->setChecked(false);
    setField(form, QStringLiteral("Tvrtka"), QStringLiteral("Ne zapisuje se"));
    // Remembering writes the connection fields only; the company name typed above is not written.
    click(form, QStringLiteral("zapamti"));
    // Remembering does not connect, so the list of the database's tables stays hidden.
    QVERIFY(child<QListWidget>(form, QStringLiteral("tablice"))->isHidden());

    Settings stored;
    stored.load();
    QCOMPARE(stored.text(QStringLiteral("DB")), QStringLiteral("/srv/baze/kalvor.fdb"));
    QCOMPARE(stored.text(QStringLiteral("Server")), QStringLiteral("posluzitelj"));
    QCOMPARE(stored.flag(QStringLiteral("Local")), false);
    // The company name in the file is still the default.
    QCOMPARE(stored.text(QStringLiteral("Tvrtka")), stored.defaultValue(QStringLiteral("Tvrtka")).toString());
}

void TestOptionForm::unwritableStoreKeepsTheScreenOpen()
{
    // The settings folder is an ordinary file: nothing can be written there.
    QTemporaryDir dir;
    // A plain file at the path the store will use as its folder, so creating or writing the
    // settings file there fails.
    const QString blocker = dir.filePath(QStringLiteral("not-a-folder"));
    {
        QFile f(blocker);
        QVERIFY(f.open(QIODevice::WriteOnly));
    }
    const QByteArray folder = qgetenv("KALVOR_CONFIG_DIR");
    qputenv("KALVOR_CONFIG_DIR", QFile::encodeName(blocker));
    // The guard restores the variable even when a failed check returns early, so later tests write
    // to the temporary folder again.
    const auto restore = qScopeGuard([&] { qputenv("KALVOR_CONFIG_DIR", folder); });

    ScriptedPrompter prompter;
    TOptionForm form;
    // Shown, so that the check after the failed save can tell the dialog stayed open.
    form.show();
    setField(form, QStringLiteral("Tvrtka"), QStringLiteral("Nova tvrtka d.o.o."));
    click(form, QStringLiteral("snimiPromjene"));
    QCOMPARE(prompter.messages, QStringList{QStringLiteral("Postavke se ne mogu zapisati.")});
    QVERIFY(form.isVisible());
    // A failed save does not accept the dialog.
    QCOMPARE(form.result(), int(QDialog::Rejected));
    click(form, QStringLiteral("zapamti"));
    // Remembering reports the same failure as a second message.
    QCOMPARE(prompter.messages.size(), 2);
    QCOMPARE(prompter.messages.last(), QStringLiteral("Postavke se ne mogu zapisati."));
}

void TestOptionForm::storedChoiceOutOfRangeShowsTheDefault()
{
    {
        // Writes the settings file by hand: Oznaka_tip 7 and 12Dnevnica -3 are out of range and
        // must show the buttons _0 and _1, while 8Dnevnica 0 is a valid choice and shows _0.
        QFile f(machineSettingsFile());
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write("[General]\nOznaka_tip=7\n12Dnevnica=-3\n8Dnevnica=0\n");
    }
    // Loaded before the form is built, so its constructor sees these values.
    Settings::current().load();
    ScriptedPrompter prompter;
    TOptionForm form;
    QVERIFY(child<QRadioButton>(form, QStringLiteral("Oznaka_tip_0"))->isChecked());
    QVERIFY(child<QRadioButton>(form, QStringLiteral("12Dnevnica_1"))->isChecked());
    QVERIFY(child<QRadioButton>(form, QStringLiteral("8Dnevnica_0"))->isChecked());
    // Saving writes back the choices shown, replacing 7 and -3 by 0 and 1, with no message.
    click(form, QStringLiteral("snimiPromjene"));
    QCOMPARE(form.result(), int(QDialog::Accepted));
    Settings stored;
    stored.load();
    QCOMPARE(stored.integer(QStringLiteral("Oznaka_tip")), 0);
    QCOMPARE(stored.integer(QStringLiteral("12Dnevnica")), 1);
    QCOMPARE(stored.integer(QStringLiteral("8Dnevnica")), 0);
    QVERIFY(prompter.messages.isEmpty());
}

void TestOptionForm::tryAmountInWordsUsesWordFields()
{
    ScriptedPrompter prompter;
    TOptionForm form;
    // The trial reads the joining word from this field, not from the stored settings.
    setField(form, QStringLiteral("SlovaVeznik"), QStringLiteral("&"));
    setField(form, QStringLiteral("probniIznos"), QStringLiteral("1,50"));
    click(form, QStringLiteral("isprobajPrikaz"));
    QCOMPARE(child<QLabel>(form, QStringLiteral("iznosSlovima"))->text(), QStringLiteral("jedna kuna & pedeset lipa"));
    // The stored joining word is untouched until the screen is saved.
    QCOMPARE(Settings::current().text(QStringLiteral("SlovaVeznik")), QStringLiteral("i"));

    // "Euro i cent" fills the words and their forms, ticks the gender and
    // shows the trial again in them; the joining word stays.
    click(form, QStringLiteral("euroICent"));
    // The currency words are switched and the trial shown again at once, still with "&" from the
    // field.
    QCOMPARE(child<QLabel>(form, QStringLiteral("iznosSlovima"))->text(), QStringLiteral("jedan euro & pedeset centi"));
    // "2,02" checks the forms used for two: "dva eura & dva centa".
    setField(form, QStringLiteral("probniIznos"), QStringLiteral("2,02"));
    click(form, QStringLiteral("isprobajPrikaz"));
    QCOMPARE(child<QLabel>(form, QStringLiteral("iznosSlovima"))->text(), QStringLiteral("dva eura & dva centa"));
    // Saving writes the six word forms, the gender flag and the joining word.
    click(form, QStringLiteral("snimiPromjene"));
    Settings stored;
    stored.load();
    const QStringList keys{"SlovaValuta", "SlovaValuta2", "SlovaValuta5", "SlovaStoti", "SlovaStoti2", "SlovaStoti5"};
    QStringList words;
    for (const QString &key : keys)
        words << stored.text(key);
    QCOMPARE(words, QStringList({"euro", "eura", "eura", "cent", "centa", "centi"}));
    QVERIFY(stored.flag(QStringLiteral("SlovaMuskiRod")));
    QCOMPARE(stored.text(QStringLiteral("SlovaVeznik")), QStringLiteral("&"));
}

void TestOptionForm::databaseFileDialog()
{
    ScriptedPrompter prompter;
    TOptionForm form;
    // The next file dialog returns this name.
    prompter.fileNames.enqueue(QStringLiteral("/data/druga.fdb"));
    click(form, QStringLiteral("odaberiBazu"));
    QCOMPARE(prompter.dialogs, QStringList{QStringLiteral("Odredite bazu")});
    // value(0) gives an empty string when no filter was recorded, so a missing dialog fails the
    // comparison instead of reading out of range.
    QCOMPARE(prompter.fileFilters.value(0),
             QStringLiteral("Interbase baza podataka (*.gdb);;Firebird baza podataka (*.fdb)"));
    // The Firebird filter is preselected.
    QCOMPARE(prompter.selectedFilters.value(0), QStringLiteral("Firebird baza podataka (*.fdb)"));
    QCOMPARE(child<QLineEdit>(form, QStringLiteral("DB"))->text(), QStringLiteral("/data/druga.fdb"));

    // A cancelled dialog leaves the field alone.
    click(form, QStringLiteral("odaberiBazu"));
    // The file-name queue is empty now, which the prompter answers as a cancelled dialog.
    QCOMPARE(child<QLineEdit>(form, QStringLiteral("DB"))->text(), QStringLiteral("/data/druga.fdb"));
}

void TestOptionForm::printerListsAndSetup()
{
    ScriptedPrompter prompter;
    TOptionForm form;
    QString setupFor = QStringLiteral("not opened");
    // The callback takes the place of the printer setup dialog and records the name of the printer
    // it was handed.
    form.setPrinterSetup([&](QPrinter &printer) { setupFor = printer.printerName(); });
    auto *registerPrinter = child<QComboBox>(form, QStringLiteral("EVPisac"));
    QCOMPARE(registerPrinter->count(), 0); // filled only when the screen is shown
    form.show();
    const QStringList printers = QPrinterInfo::availablePrinterNames();
    // One item per installed printer; on a machine without printers the list is empty and nothing
    // is selected.
    QCOMPARE(registerPrinter->count(), int(printers.size()));
    QCOMPARE(registerPrinter->currentIndex(), printers.isEmpty() ? -1 : 0);
    click(form, QStringLiteral("postavkePisaca"));
    // The setup runs even when no printer is installed.
    QVERIFY(setupFor != QStringLiteral("not opened"));
    const auto *basic = child<QComboBox>(form, QStringLiteral("osnovniPisac"));
    // With a basic printer selected, setup is opened for that printer.
    if (basic->currentIndex() >= 0)
        QCOMPARE(setupFor, basic->currentText());
}

void TestOptionForm::testConnection_data()
{
    QTest::addColumn<bool>("reachable");
    QTest::addColumn<QString>("message");
    QTest::newRow("database there") << true << QStringLiteral("Postavke su u redu - spajanje je uspjelo!");
    QTest::newRow("no such file") << false << connectionFailed;
}

void TestOptionForm::testConnection()
{
    QFETCH(bool, reachable);
    QFETCH(QString, message);
    ScriptedPrompter prompter;
    db::Database own;
    // A DbError thrown while building the database ends the test with its message instead of
    // leaving the exception uncaught.
    try {
        TestDatabase tdb(own);
        TOptionForm form;
        // The unreachable row names a file that does not exist in the test database's own folder.
        useDatabase(form, reachable ? tdb.path() : tdb.folder().filePath(QStringLiteral("nema.fdb")));
        click(form, QStringLiteral("provjeri"));
        QCOMPARE(prompter.messages, QStringList{message});
        auto *tables = child<QListWidget>(form, QStringLiteral("tablice"));
        // The table list is shown, and holds NALOZI, only after a connection that worked.
        QCOMPARE(!tables->isHidden(), reachable);
        QCOMPARE(!tables->findItems(QStringLiteral("NALOZI"), Qt::MatchExactly).isEmpty(), reachable);
    } catch (const db::DbError &e) {
        QFAIL(qPrintable(e.message()));
    }
}

// Reads user tables only (views and system tables are left out), trims the blank padding from
// their names, and keeps those with a row count above zero; for example, if only VOZAKT and NALOZI
// hold rows, the result is NALOZI then VOZAKT.
QStringList TestOptionForm::tablesWithRows(TestDatabase &tdb)
{
    QStringList result;
    for (const QVariantList &row : tdb.rows(QStringLiteral(
             "SELECT TRIM(RDB$RELATION_NAME) FROM RDB$RELATIONS WHERE RDB$VIEW_BLR IS NULL AND RDB$SYSTEM_FLAG = 0 "
             "ORDER BY 1"))) {
        const QString table = row.value(0).toString();
        if (tdb.scalar(QStringLiteral("SELECT COUNT(*) FROM ") + table).toInt() > 0)
            result << table;
    }
    return result;
}

void TestOptionForm::fillEveryTable(TestDatabase &tdb)
{
    // Same table filter as tablesWithRows, with no ordering needed.
    const auto tables = tdb.rows(QStringLiteral(
        "SELECT TRIM(RDB$RELATION_NAME) FROM RDB$RELATIONS WHERE RDB$VIEW_BLR IS NULL AND RDB$SYSTEM_FLAG = 0"));
    for (const QVariantList &t : tables) {
        const QString table = t.value(0).toString();
        // Columns in their declared order; computed columns are left out, since a value cannot be
        // inserted into them.
        const auto columns = tdb.rows(
            QStringLiteral("SELECT TRIM(R.RDB$FIELD_NAME), F.RDB$FIELD_TYPE, F.RDB$FIELD_SCALE "
                           "FROM RDB$RELATION_FIELDS R JOIN RDB$FIELDS F ON R.RDB$FIELD_SOURCE = F.RDB$FIELD_NAME "
                           "WHERE R.RDB$RELATION_NAME = :T AND F.RDB$COMPUTED_BLR IS NULL "
                           "ORDER BY R.RDB$FIELD_POSITION"),
            {{QStringLiteral("T"), table}});
        QStringList names, params;
        QVariantMap values;
        for (const QVariantList &c : columns) {
            const QString name = c.value(0).toString();
            // Taken before the name is appended, so the parameters run P0, P1, and so on in column
            // order.
            const QString param = QStringLiteral("P") + QString::number(names.size());
            QVariant v;
            // Switches on the column's type code from the system tables; the date, time and
            // timestamp cases get one fixed date and time, and every other type gets the text "X".
            switch (c.value(1).toInt()) {
            case 7: case 8: case 16: v = 1; break;          // whole numbers and NUMERIC
            case 10: case 27: v = 1.0; break;               // floating point
            case 12: v = QDate(2009, 3, 7); break;
            case 13: v = QTime(8, 0); break;
            case 35: v = QDateTime(QDate(2009, 3, 7), QTime(8, 0)); break;
            default: v = QStringLiteral("X"); break;         // texts and text blobs
            }
            names << name;
            params << QLatin1Char(':') + param;
            values.insert(param, v);
        }
        // One insert per table, listing every stored column with its bound parameter.
        tdb.exec(QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)").arg(table, names.join(u','), params.join(u',')),
                 values);
    }
}

void TestOptionForm::clearAll_data()
{
    // A true value ticks the matching keep box; alsoCleared names the extra tables that go when
    // that box is unticked.
    QTest::addColumn<bool>("keepCurrencies");
    QTest::addColumn<bool>("keepVehicles");
    QTest::addColumn<bool>("keepPartners");
    QTest::addColumn<bool>("keepRates");
    QTest::addColumn<QStringList>("alsoCleared");
    QTest::newRow("all ticked") << true << true << true << true << QStringList();
    QTest::newRow("currencies and countries go") << false << true << true << true
                                                << QStringList{"DRZAVE", "VALUTE"};
    QTest::newRow("vehicles and employees go") << true << false << true << true
                                              << QStringList{"DJELATNICI", "VOZILO"};
    QTest::newRow("partners go") << true << true << false << true << QStringList{"PARTNERI"};
    QTest::newRow("rates go") << true << true << true << false << QStringList{"TECAJ"};
    QTest::newRow("none ticked") << false << false << false << false
                                 << QStringList{"DRZAVE", "VALUTE", "DJELATNICI", "VOZILO", "PARTNERI", "TECAJ"};
}

void TestOptionForm::clearAll()
{
    QFETCH(bool, keepCurrencies);
    QFETCH(bool, keepVehicles);
    QFETCH(bool, keepPartners);
    QFETCH(bool, keepRates);
    QFETCH(QStringList, alsoCleared);
    ScriptedPrompter prompter;
    db::Database own;
    try {
        TestDatabase tdb(own);
        fillEveryTable(tdb);
        const QStringList before = tablesWithRows(tdb);
        QStringList expected = before;
        // expected is what should survive. removeOne returns false when a table that must be
        // cleared held no row, which would make its check prove nothing, so the test stops there.
        for (const QString &t : alwaysCleared + alsoCleared)
            QVERIFY2(expected.removeOne(t), qPrintable(t + QStringLiteral(" has no row to delete")));

        TOptionForm form;
        useDatabase(form, tdb.path());
        child<QCheckBox>(form, QStringLiteral("osimValutaIDrzava"))->setChecked(keepCurrencies);
        child<QCheckBox>(form, QStringLiteral("neBrisiVozilaIDjelatnike"))->setChecked(keepVehicles);
        child<QCheckBox>(form, QStringLiteral("neBrisiPartnere"))->setChecked(keepPartners);
        child<QCheckBox>(form, QStringLiteral("neBrisiTecaj"))->setChecked(keepRates);
        // The clear-all question is answered yes.
        prompter.answers.enqueue(true);
        click(form, QStringLiteral("obrisiPodatke"));
        QCOMPARE(prompter.questions, QStringList{clearQuestion});
        // A clear-all that worked shows no message.
        QCOMPARE(prompter.messages, QStringList());
        QCOMPARE(tablesWithRows(tdb), expected);
        // Opening balances and the vehicle records stay in every case.
        QVERIFY(expected.contains(QStringLiteral("BLPOCSTANJE")));
        QVERIFY(expected.contains(QStringLiteral("VEVID")));
    } catch (const db::DbError &e) {
        QFAIL(qPrintable(e.message()));
    }
}

void TestOptionForm::clearAllAsksFirst()
{
    ScriptedPrompter prompter;
    db::Database own;
    try {
        TestDatabase tdb(own);
        fillEveryTable(tdb);
        const QStringList before = tablesWithRows(tdb);
        TOptionForm form;
        useDatabase(form, tdb.path());
        // Answering no still records the question but deletes nothing.
        prompter.answers.enqueue(false);
        click(form, QStringLiteral("obrisiPodatke"));
        QCOMPARE(prompter.questions, QStringList{clearQuestion});
        QCOMPARE(tablesWithRows(tdb), before);
    } catch (const db::DbError &e) {
        QFAIL(qPrintable(e.message()));
    }
}

void TestOptionForm::clearAllRollsBackWhenAStatementFails()
{
    ScriptedPrompter prompter;
    db::Database own;
    try {
        TestDatabase tdb(own);
        fillEveryTable(tdb);
        // The last table of the clear-all refuses every delete.
        tdb.exec(QStringLiteral("CREATE EXCEPTION NE_BRISI 'brisanje nije dopušteno'"));
        // The trigger raises the exception before every delete on VOZAKT, so that statement fails
        // inside the database.
        tdb.exec(QStringLiteral("CREATE TRIGGER VOZAKT_BD FOR VOZAKT BEFORE DELETE AS BEGIN EXCEPTION NE_BRISI; END"));
        const QStringList before = tablesWithRows(tdb);

        TOptionForm form;
        useDatabase(form, tdb.path());
        // All boxes unticked, so every delete of the clear-all is sent and the last one is
        // reached.
        for (const char *box : {"osimValutaIDrzava", "neBrisiVozilaIDjelatnike", "neBrisiPartnere", "neBrisiTecaj"})
            child<QCheckBox>(form, QString::fromLatin1(box))->setChecked(false);
        prompter.answers.enqueue(true);
        click(form, QStringLiteral("obrisiPodatke"));
        QCOMPARE(prompter.messages, QStringList{connectionFailed});
        // The stored error carries the database's own text, which names the exception.
        QVERIFY(form.maintenance().lastError().contains(QStringLiteral("NE_BRISI")));
        // The failing statement is the last one recorded as sent.
        QCOMPARE(form.maintenance().sentStatements().last(), QStringLiteral("DELETE FROM VOZAKT"));
        // Nothing of the statements before it stays deleted.
        QCOMPARE(tablesWithRows(tdb), before);
    } catch (const db::DbError &e) {
        QFAIL(qPrintable(e.message()));
    }
}

// Every box cleared, so that every statement of the clear-all runs: a
// failure forced at each of them in turn leaves every table as it was.
void TestOptionForm::clearAllSurvivesAFailureAtEveryStatement()
{
    ScriptedPrompter prompter;
    db::Database own;
    try {
        TestDatabase tdb(own);
        fillEveryTable(tdb);
        db::Transaction seen(own);
        DatabaseMaintenance maintenance;
        const DatabaseMaintenance::Connection c{tdb.path(), QStringLiteral("SYSDBA"), QStringLiteral("masterkey"),
                                                false, true, QString()};
        // All four keep choices off, so every table the clear-all knows is deleted.
        const DatabaseMaintenance::ClearChoice everything{false, false, false, false};
        QStringList otherErrors;
        // The lambda returns whether the run worked; a failure whose text is the injected one is
        // expected, and any other text is collected as a real error.
        VERIFY_FAULT_SWEEP("clear-all", seen, [&] {
            const bool cleared = maintenance.clearAll(c, everything, prompter);
            if (!cleared && maintenance.lastError() != db::Database::injectedFailureMessage())
                otherErrors << maintenance.lastError();
            return cleared;
        });
        QVERIFY2(otherErrors.isEmpty(), qPrintable(otherErrors.join(u'\n')));
        // VOZAKT, the last table deleted, is empty at the end, so some run finished the whole
        // clear-all.
        QVERIFY(!tablesWithRows(tdb).contains(QStringLiteral("VOZAKT")));
    } catch (const db::DbError &e) {
        QFAIL(qPrintable(e.message()));
    }
}

// A failure in the middle of the clear-all, through "Obriši podatke u bazi":
// the screen's message, and nothing deleted.
void TestOptionForm::clearAllFailureShownOnTheScreen()
{
    ScriptedPrompter prompter;
    db::Database own;
    try {
        TestDatabase tdb(own);
        fillEveryTable(tdb);
        const QStringList before = tablesWithRows(tdb);
        TOptionForm form;
        useDatabase(form, tdb.path());
        prompter.answers.enqueue(true);
        // With the boxes as they are (all ticked): the list of the database's
        // tables is read first, then the deletes in order; the one after the
        // orders' fails.
        const QStringList statements = DatabaseMaintenance::clearAllStatements({});
        const int ordersAt = int(statements.indexOf(QStringLiteral("DELETE FROM NALOZI WHERE IDNALOG<>0")));
        QVERIFY(ordersAt > 0);
        // The first statement is the read of the table list and the deletes follow, so this counts
        // the read, the deletes up to NALOZI, and the one after. For example, with NALOZI at index
        // 5 the eighth statement fails: the read, indexes 0 to 5, then index 6.
        db::Database::failStatement(1 + ordersAt + 2);
        click(form, QStringLiteral("obrisiPodatke"));
        // The armed failure was used up, not left for a later statement.
        QVERIFY(!db::Database::isFailureArmed());
        QCOMPARE(prompter.messages, QStringList{connectionFailed});
        QCOMPARE(form.maintenance().lastError(), db::Database::injectedFailureMessage());
        // In that example, indexes 0 to 6: the sent list ends with the failing delete.
        QCOMPARE(form.maintenance().sentStatements(), statements.mid(0, ordersAt + 2));
        QCOMPARE(tablesWithRows(tdb), before);
    } catch (const db::DbError &e) {
        // Disarms the failure so it cannot hit a statement of a later test.
        db::Database::failStatement(0);
        QFAIL(qPrintable(e.message()));
    }
}

void TestOptionForm::clearAllSkipsMissingTable()
{
    ScriptedPrompter prompter;
    db::Database own;
    try {
        TestDatabase tdb(own);
        fillEveryTable(tdb);
        tdb.exec(QStringLiteral("DROP TABLE EVOZILO"));
        DatabaseMaintenance maintenance;
        DatabaseMaintenance::Connection c{tdb.path(), QStringLiteral("SYSDBA"), QStringLiteral("masterkey"), false,
                                          true, QString()};
        // On failure the message printed is the clear-all's own error.
        QVERIFY2(maintenance.clearAll(c, {}, prompter), qPrintable(maintenance.lastError()));
        QVERIFY(!maintenance.sentStatements().contains(QStringLiteral("DELETE FROM EVOZILO")));
        // With an empty choice only the always-cleared tables are deleted here, one fewer for the
        // dropped table, so a missing table is skipped rather than failing the whole run.
        QCOMPARE(maintenance.sentStatements().size(), alwaysCleared.size() - 1);
        QVERIFY(!tablesWithRows(tdb).contains(QStringLiteral("NALOZI")));
    } catch (const db::DbError &e) {
        QFAIL(qPrintable(e.message()));
    }
}

void TestOptionForm::listServerThroughServices()
{
    KALVOR_REQUIRE_FB_SERVER();
    const FbServer &server = FbServer::instance();
    ScriptedPrompter prompter;
    try {
        ServerDatabase sdb(QStringLiteral("dohvat.fdb"));
        sdb.create();
        // This database stays attached while the form reads the server's lists; the check below
        // expects its path among them.
        db::Database attached;
        attached.open(sdb.params());
        TOptionForm form;
        child<QCheckBox>(form, QStringLiteral("Local"))->setChecked(false);
        setField(form, QStringLiteral("Server"), server.host());
        setField(form, QStringLiteral("USER"), server.user());
        // The login is accepted with the server's own account.
        prompter.logins.enqueue({true, server.user(), server.password()});
        click(form, QStringLiteral("dohvat"));
        // One login dialog, for the service manager of the host typed into the form.
        QCOMPARE(prompter.dialogs, QStringList{QStringLiteral("login:") + server.host() + QStringLiteral(":service_mgr")});
        QCOMPARE(prompter.messages, QStringList());
        const auto *databases = child<QListWidget>(form, QStringLiteral("bazeNaPosluzitelju"));
        const auto *users = child<QListWidget>(form, QStringLiteral("korisniciNaPosluzitelju"));
        QVERIFY(!databases->findItems(sdb.path(), Qt::MatchExactly).isEmpty());
        // Users come back in upper case.
        QVERIFY(!users->findItems(server.user().toUpper(), Qt::MatchExactly).isEmpty());
    } catch (const db::DbError &e) {
        QFAIL(qPrintable(e.message()));
    }
}

void TestOptionForm::listServerReportsEachPartsFailure()
{
    ScriptedPrompter prompter;
    TOptionForm form;
    child<QCheckBox>(form, QStringLiteral("Local"))->setChecked(false);
    setField(form, QStringLiteral("Server"), QStringLiteral("127.0.0.1/1")); // nothing listens on port 1
    // The login is accepted, so both failures come from the server not being reached.
    prompter.logins.enqueue({true, QStringLiteral("SYSDBA"), QStringLiteral("masterkey")});
    click(form, QStringLiteral("dohvat"));
    // The databases part and the users part each report their own failure, although both have the
    // same cause.
    QCOMPARE(prompter.messages, QStringList({QStringLiteral("Problemi kod određivanja baza na poslužitelju"),
                                             QStringLiteral("Problemi kod određivanja korisnika na poslužitelju")}));
    QCOMPARE(child<QListWidget>(form, QStringLiteral("bazeNaPosluzitelju"))->count(), 0);

    // A cancelled login asks the server nothing.
    prompter.clear();
    click(form, QStringLiteral("dohvat"));
    // The login queue is empty, so the login is cancelled; the dialog is still recorded, but no
    // message follows.
    QCOMPARE(prompter.dialogs, QStringList{QStringLiteral("login:127.0.0.1/1:service_mgr")});
    QCOMPARE(prompter.messages, QStringList());
}

void TestOptionForm::backupAndRestoreOnTheTab()
{
    ScriptedPrompter prompter;
    db::Database own;
    try {
        TestDatabase tdb(own);
        fillEveryTable(tdb);
        const QStringList before = tablesWithRows(tdb);
        // The database stays closed while the form backs it up and restores it, and is opened only
        // to change or check rows.
        tdb.close();
        const QString file = tdb.folder().filePath(QStringLiteral("tab.fbk"));
        const QString restored = tdb.folder().filePath(QStringLiteral("tab-restored.fdb"));
        TOptionForm form;
        useDatabase(form, tdb.path());
        prompter.fileNames.enqueue(file);
        click(form, QStringLiteral("izradiKopiju"));
        QCOMPARE(prompter.messages, QStringList{QStringLiteral("Sigurnosna kopija je zapisana: ") + file});
        QCOMPARE(child<QProgressBar>(form, QStringLiteral("napredakKopije"))->value(), 1);

        // "Prekini" while restoring into a new file: no database is left.
        prompter.clear();
        // The first name is the backup to read, the second the database to create.
        prompter.fileNames << file << restored;
        QPushButton *stop = child<QPushButton>(form, QStringLiteral("prekiniKopiju"));
        QVERIFY(!stop->isEnabled());
        // With a zero interval the timer fires on every pass of the event loop while the restore
        // runs; it clicks stop once the form enables it and then stops, so it clicks only once.
        QTimer stopper;
        stopper.setInterval(0);
        connect(&stopper, &QTimer::timeout, [&] {
            if (stop->isEnabled()) {
                stop->click();
                stopper.stop();
            }
        });
        stopper.start();
        click(form, QStringLiteral("vratiIzKopije"));
        QCOMPARE(prompter.messages, QStringList{db::DatabaseBackup::stoppedMessage()});
        // The stopped restore leaves no database file behind.
        QVERIFY(!QFileInfo::exists(restored));
        QVERIFY(!stop->isEnabled());

        // Over the database itself, after a question: its rows come back.
        tdb.open();
        // Deleting the opening balances makes the restore's effect visible in the row check.
        VERIFY_DB(tdb.exec(QStringLiteral("DELETE FROM BLPOCSTANJE")));
        tdb.close();
        prompter.clear();
        prompter.fileNames << file << tdb.path();
        // Restoring over the test's own database asks a question first, answered yes here.
        prompter.answers.enqueue(true);
        click(form, QStringLiteral("vratiIzKopije"));
        QCOMPARE(prompter.questions.size(), 1);
        QCOMPARE(prompter.messages, QStringList{QStringLiteral("Baza je vraćena: ") + tdb.path()});
        tdb.open();
        // Every table that held rows before, the opening balances included, holds rows again.
        QCOMPARE(tablesWithRows(tdb), before);
    } catch (const db::DbError &e) {
        QFAIL(qPrintable(e.message()));
    }
}

// Builds the QApplication that the widgets need and runs every private slot as a test, with init
// before each one.
QTEST_MAIN(TestOptionForm)
#include "tst_optionform.moc"
