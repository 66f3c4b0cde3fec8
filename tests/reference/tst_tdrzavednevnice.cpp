/*
 * Drives the allowance screen TDrzaveDnevnice through its widgets, found by object name, against a
 * test database, and checks both what the widgets show and which rows DRZAVE, VALUTE and DNEVNICE
 * hold afterwards. init builds the data module, test database, scripted prompter and screen before
 * every test function, and cleanup tears them down again. The helpers country, rate and rates seed
 * and read the tables with plain SQL, so they never go through the screen. Answers and file names
 * are queued on m_prompter before the click that uses them, and the questions, messages and
 * dialogs it records are compared afterwards.
 */
#include "core/TDataModule1.h"
#include "core/ui/CurrencyComboBox.h"
#include "reference/ui/CountryComboBox.h"
#include "reference/ui/TDrzaveDnevnice.h"
#include "support/ScriptedPrompter.h"
#include "support/TestDatabase.h"

#include <QAction>
#include <QApplication>
#include <QDateEdit>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <memory>

using namespace kalvor;

// The screen "Države i dnevnice" driven offscreen on a real database: its
// showing, countries, allowance rates, the import from a file and the
// deletion of a day's rates.
class TestDrzaveDnevnice : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void showingFillsListsAndDates();
    void addCountry_data();
    void addCountry();
    void deleteAndChangeCountry();
    void enterRate();
    void enterRateNeedsAmountCountryAndCurrency();
    void enterRateRefusesWhatCannotBeStored();
    void deleteRateFromHistory();
    void importFile();
    void importShowsItsSummaryFirst();
    void importOfAFileThatDoesNotReadChangesNothing();
    void deleteAllRatesOfADay();

private:
    // Finds a control of the screen by its objectName; qFatal stops the run at once, so a renamed
    // control fails here rather than as a null dereference later.
    template<typename T> T *child(const char *name) const
    {
        T *w = m_screen->findChild<T *>(QString::fromLatin1(name));
        if (!w)
            qFatal("no control %s", name);
        return w;
    }
    // Inserts a country and returns its id, taken from the generator GEN_DRZAVE_ID, so that rate
    // can refer to it.
    int country(const QString &name, const QString &code);
    // Inserts one DNEVNICE row; date is an ISO "yyyy-MM-dd" string, so "2024-01-01" becomes
    // QDate(2024, 1, 1).
    void rate(int id, const QString &date, double amount, const QString &currency);
    // Reads every stored rate with its country name, ordered so that comparisons against literal
    // vectors are deterministic.
    QVector<QVariantList> rates();
    std::unique_ptr<TDataModule1> m_dm;
    std::unique_ptr<test::TestDatabase> m_db;
    std::unique_ptr<test::ScriptedPrompter> m_prompter;
    std::unique_ptr<TDrzaveDnevnice> m_screen;
};

// The data module comes first because the test database wraps its DB and the screen takes the
// module itself.
void TestDrzaveDnevnice::init()
{
    m_dm = std::make_unique<TDataModule1>();
    m_db = std::make_unique<test::TestDatabase>(m_dm->DB);
    m_prompter = std::make_unique<test::ScriptedPrompter>();
    m_screen = std::make_unique<TDrzaveDnevnice>(*m_dm);
}

// Teardown runs in reverse: the screen goes first because it uses the data module, and the
// database wrapper goes before the module whose DB it wraps.
void TestDrzaveDnevnice::cleanup()
{
    m_screen.reset();
    m_prompter.reset();
    m_db.reset();
    m_dm.reset();
}

int TestDrzaveDnevnice::country(const QString &name, const QString &code)
{
    // GEN_ID with step 1 advances the generator and returns the new value, so each call yields a
    // fresh id.
    const int id = m_db->scalar(QStringLiteral("SELECT GEN_ID(GEN_DRZAVE_ID,1) FROM RDB$DATABASE")).toInt();
    m_db->exec(QStringLiteral("INSERT INTO DRZAVE (DRZAVA,ID,OZNAKA) VALUES (:N,:I,:O)"),
               {{QStringLiteral("N"), name}, {QStringLiteral("I"), id}, {QStringLiteral("O"), code}});
    return id;
}

void TestDrzaveDnevnice::rate(int id, const QString &date, double amount, const QString &currency)
{
    m_db->exec(QStringLiteral("INSERT INTO DNEVNICE (IDDRZAVA,VRIJEDIOD,VALUTA,IZNOS) VALUES (:I,:D,:V,:A)"),
               {{QStringLiteral("I"), id}, {QStringLiteral("D"), QDate::fromString(date, Qt::ISODate)},
                {QStringLiteral("V"), currency}, {QStringLiteral("A"), amount}});
}

QVector<QVariantList> TestDrzaveDnevnice::rates()
{
    // Sorting by name, date and then amount fixes the order of rows that differ only in currency
    // or amount.
    return m_db->rows(QStringLiteral("SELECT D.DRZAVA, N.VRIJEDIOD, N.IZNOS, N.VALUTA FROM DNEVNICE N "
                                     "JOIN DRZAVE D ON D.ID = N.IDDRZAVA ORDER BY D.DRZAVA, N.VRIJEDIOD, N.IZNOS"));
}

void TestDrzaveDnevnice::showingFillsListsAndDates()
{
    // Austria gets a rate of 35 and Germany a rate of 0 on today's date, which sets up the
    // day-view check below.
    const QString today = QDate::currentDate().toString(Qt::ISODate);
    int de = 0, at = 0;
    VERIFY_DB(de = country(QStringLiteral("Njemačka"), QStringLiteral("DE")));
    VERIFY_DB(at = country(QStringLiteral("Austrija"), QStringLiteral("AT")));
    VERIFY_DB(m_db->exec(QStringLiteral("INSERT INTO VALUTE VALUES ('EUR','euro')")));
    VERIFY_DB(rate(at, today, 35, QStringLiteral("EUR")));
    VERIFY_DB(rate(de, today, 0, QStringLiteral("EUR")));
    m_screen->show();
    // Austrija is inserted second but shows in row 0, so the list is sorted by name, and column 2
    // holds the generated id.
    QCOMPARE(child<QTableView>("countryList")->model()->rowCount(), 2);
    QCOMPARE(child<QTableView>("countryList")->model()->index(0, 1).data().toString(), QStringLiteral("Austrija"));
    QCOMPARE(child<QTableView>("countryList")->model()->index(0, 2).data().toString(), QString::number(at));
    auto *historyCountry = child<CountryComboBox>("historyCountry");
    QCOMPARE(historyCountry->count(), 2);
    QCOMPARE(historyCountry->currentCountryName(), QStringLiteral("Austrija"));
    // The combo text packs name, code and id as "name||code||id", which is why addCountry refuses
    // names containing "||".
    QCOMPARE(historyCountry->currentText(), QStringLiteral("Austrija||AT||%1").arg(at));
    QCOMPARE(child<CurrencyComboBox>("currency")->count(), 1);
    // All four date edits start on today's date.
    for (const char *date : {"validFrom", "dayDate", "importDate", "deleteDate"})
        QCOMPARE(child<QDateEdit>(date)->date(), QDate::currentDate());
    // The day view leaves out the country whose rate is 0.
    const QAbstractItemModel *day = child<QTableView>("dayView")->model();
    QCOMPARE(day->rowCount(), 1);
    // Amounts are shown with a decimal comma and two places: 35 becomes "35,00".
    QCOMPARE(day->index(0, 1).data().toString(), QStringLiteral("35,00"));
    // The history shows Austria's single rate because historyCountry starts on Austrija.
    QCOMPARE(child<QTableView>("historyView")->model()->rowCount(), 1);
    // Switching to "Dnevnice" fills both country lists with none selected.
    child<QTabWidget>("tabs")->setCurrentIndex(1);
    QCOMPARE(historyCountry->currentIndex(), -1);
    QCOMPARE(child<CountryComboBox>("country")->currentIndex(), -1);
    QCOMPARE(child<QTableView>("historyView")->model()->rowCount(), 0);
}

void TestDrzaveDnevnice::addCountry_data()
{
    // Each row gives the code and name typed in and the one message expected; an empty message
    // means the country is added.
    QTest::addColumn<QString>("code");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("message"); // empty: added

    const QString failed = QStringLiteral("Pogreška prilikom unosa u bazu!");
    QTest::newRow("new") << "IT" << "Italija" << QString();
    // A duplicate name or a duplicate code is refused by the database and reported only with the
    // generic insert error.
    QTest::newRow("existing name") << "XX" << "Austrija" << failed;
    QTest::newRow("existing code") << "AT" << "Italija" << failed;
    // The message names the first character that Windows-1250 cannot hold, together with its code
    // point.
    QTest::newRow("Cyrillic name")
        << "RU" << QStringLiteral("Россия")
        << QStringLiteral("Polje \"Naziv države\" sadrži znak \"Р\" (U+0420) koji se ne može zapisati u bazu: "
                          "kodna stranica Windows-1250 ga ne sadrži. Zamijenite ga ili ga obrišite.");
    QTest::newRow("|| in the name") << "FB" << "Foo||Bar" << QStringLiteral("Naziv države ne smije sadržavati znakove \"||\"!");
    QTest::newRow("tag in the name") << "PD" << "</PDNSTAVKA>"
                                     << QStringLiteral("Naziv države ne smije sadržavati znakove \"<\" i \">\"!");
}

void TestDrzaveDnevnice::addCountry()
{
    QFETCH(QString, code);
    QFETCH(QString, name);
    QFETCH(QString, message);
    // Every row starts with Austrija/AT already stored, so the duplicate rows collide with it.
    const bool added = message.isEmpty();
    VERIFY_DB(country(QStringLiteral("Austrija"), QStringLiteral("AT")));
    m_screen->show();
    child<QLineEdit>("countryCode")->setText(code);
    child<QLineEdit>("countryName")->setText(name);
    child<QPushButton>("addCountry")->click();
    // A successful add shows no message at all.
    QCOMPARE(m_prompter->messages, added ? QStringList{} : QStringList{message});
    // The name field is cleared only after a successful add; a refusal leaves the typed text in
    // place.
    QCOMPARE(child<QLineEdit>("countryName")->text().isEmpty(), added);
    QCOMPARE(child<QTableView>("countryList")->model()->rowCount(), added ? 2 : 1);
    QVariant n;
    VERIFY_DB(n = m_db->scalar(QStringLiteral("SELECT COUNT(*) FROM DRZAVE")));
    QCOMPARE(n.toInt(), added ? 2 : 1);
    // Only the rows refused by validation go on to try the same text as a rename; rows that failed
    // in the database stop here.
    if (added || message == QStringLiteral("Pogreška prilikom unosa u bazu!"))
        return;
    // Renaming the country to the same text is refused with the same words.
    child<QTableView>("countryList")->selectRow(0);
    // trigger blocks in the dialog's own event loop, so this zero-delay timer fires once that loop
    // runs and fills in and confirms the modal dialog.
    QTimer::singleShot(0, this, [&] {
        auto *dialog = qobject_cast<QDialog *>(QApplication::activeModalWidget());
        QVERIFY(dialog);
        dialog->findChild<QLineEdit *>(QStringLiteral("code"))->setText(code);
        dialog->findChild<QLineEdit *>(QStringLiteral("name"))->setText(name);
        dialog->findChild<QPushButton *>(QStringLiteral("confirm"))->click();
    });
    child<QAction>("changeCountry")->trigger();
    // The rename is refused with the same words as the add, so two identical messages are
    // recorded.
    QCOMPARE(m_prompter->messages, (QStringList{message, message}));
    QVector<QVariantList> rows;
    VERIFY_DB(rows = m_db->rows(QStringLiteral("SELECT DRZAVA FROM DRZAVE")));
    // The refused rename leaves the stored name unchanged.
    QCOMPARE(rows, (QVector<QVariantList>{{"Austrija"}}));
}

void TestDrzaveDnevnice::deleteAndChangeCountry()
{
    // Austria has one rate and Germany has none, so what happens to DNEVNICE on deletion can be
    // seen.
    int at = 0;
    VERIFY_DB(at = country(QStringLiteral("Austrija"), QStringLiteral("AT")));
    VERIFY_DB(country(QStringLiteral("Njemačka"), QStringLiteral("DE")));
    VERIFY_DB(rate(at, "2024-01-01", 35, QStringLiteral("EUR")));
    m_screen->show();
    auto *list = child<QTableView>("countryList");
    // Row 0 is Austrija, the first name in sort order.
    list->selectRow(0);
    QTimer::singleShot(0, this, [&] {
        auto *dialog = qobject_cast<QDialog *>(QApplication::activeModalWidget());
        QVERIFY(dialog);
        QCOMPARE(dialog->windowTitle(), QStringLiteral("Promijeni podatke o državi"));
        QCOMPARE(dialog->findChild<QLineEdit *>(QStringLiteral("name"))->text(), QStringLiteral("Austrija"));
        dialog->findChild<QLineEdit *>(QStringLiteral("name"))->setText(QStringLiteral("Österreich"));
        dialog->findChild<QPushButton *>(QStringLiteral("confirm"))->click();
    });
    child<QAction>("changeCountry")->trigger();
    // Renamed to Österreich, the country now sorts after Njemačka and moves to row 1, and the
    // selection follows it.
    QCOMPARE(list->model()->index(1, 1).data().toString(), QStringLiteral("Österreich"));
    QCOMPARE(list->currentIndex().row(), 1); // the same country stays selected
    // The yes answer is queued before the delete that asks for confirmation.
    m_prompter->answers << true;
    child<QAction>("deleteCountry")->trigger();
    QCOMPARE(m_prompter->questions, (QStringList{QStringLiteral("Jeste li sigurni da želite obrisati označenu državu?!")}));
    QCOMPARE(list->model()->rowCount(), 1);
    QCOMPARE(list->model()->index(0, 1).data().toString(), QStringLiteral("Njemačka"));
    QVariant n;
    VERIFY_DB(n = m_db->scalar(QStringLiteral("SELECT COUNT(*) FROM DNEVNICE")));
    // After Austria is deleted, the count of DNEVNICE rows is still 1, so its rate row stays
    // stored.
    QCOMPARE(n.toInt(), 1);
}

void TestDrzaveDnevnice::enterRate()
{
    VERIFY_DB(country(QStringLiteral("Austrija"), QStringLiteral("AT")));
    VERIFY_DB(country(QStringLiteral("Njemačka"), QStringLiteral("DE")));
    VERIFY_DB(m_db->exec(QStringLiteral("INSERT INTO VALUTE VALUES ('EUR','euro')")));
    VERIFY_DB(m_db->exec(QStringLiteral("INSERT INTO VALUTE VALUES ('USD','dolar')")));
    m_screen->show();
    // Tab 1 is the "Dnevnice" page holding the rate entry form.
    child<QTabWidget>("tabs")->setCurrentIndex(1);
    child<QDateEdit>("validFrom")->setDate(QDate(2024, 7, 1));
    // Index 1 is Njemačka in the name-sorted list, which matches the stored row below.
    child<CountryComboBox>("country")->setCurrentIndex(1);
    child<CurrencyComboBox>("currency")->setCurrentCode(QStringLiteral("USD"));
    auto *amount = child<QLineEdit>("amount");
    // A dot as thousands separator and a comma as decimal mark: editingFinished reformats
    // "1.234,5" to "1.234,50", and it is stored as 1234.5.
    amount->setText(QStringLiteral("1.234,5"));
    emit amount->editingFinished();
    QCOMPARE(amount->text(), QStringLiteral("1.234,50"));
    child<QPushButton>("addRate")->click();
    QVERIFY(m_prompter->messages.isEmpty());
    QVector<QVariantList> stored;
    VERIFY_DB(stored = rates());
    QCOMPARE(stored, (QVector<QVariantList>{{QStringLiteral("Njemačka"), QDate(2024, 7, 1), 1234.5, "USD"}}));
    // After a successful add the form resets: date to today, both combos to index 0 and the amount
    // to "0,00".
    QCOMPARE(child<QDateEdit>("validFrom")->date(), QDate::currentDate());
    QCOMPARE(child<CountryComboBox>("country")->currentIndex(), 0);
    QCOMPARE(child<CurrencyComboBox>("currency")->currentIndex(), 0);
    QCOMPARE(amount->text(), QStringLiteral("0,00"));
    // The day view for the entry's date shows the new rate, with the currency in column 2.
    child<QDateEdit>("dayDate")->setDate(QDate(2024, 7, 1));
    QCOMPARE(child<QTableView>("dayView")->model()->rowCount(), 1);
    QCOMPARE(child<QTableView>("dayView")->model()->index(0, 2).data().toString(), QStringLiteral("USD"));
}

void TestDrzaveDnevnice::enterRateNeedsAmountCountryAndCurrency()
{
    VERIFY_DB(country(QStringLiteral("Austrija"), QStringLiteral("AT")));
    VERIFY_DB(m_db->exec(QStringLiteral("INSERT INTO VALUTE VALUES ('EUR','euro')")));
    m_screen->show();
    child<QTabWidget>("tabs")->setCurrentIndex(1);
    auto *amount = child<QLineEdit>("amount");
    const QString noAmount = QStringLiteral("Niste unijeli iznos tečaja!");
    const QString noChoice = QStringLiteral("Niste definirali državu i/ili valutu!");
    // Empty, zero and non-numeric amounts each give the amount message, so the amount is checked
    // before the country and currency.
    for (const char *text : {"", "0,00", "abc"}) {
        amount->setText(QString::fromLatin1(text));
        child<QPushButton>("addRate")->click();
    }
    amount->setText(QStringLiteral("30"));
    // After the tab switch both combos start with nothing selected, as showingFillsListsAndDates
    // checks.
    child<QPushButton>("addRate")->click(); // no country chosen
    child<CountryComboBox>("country")->setCurrentIndex(0);
    child<QPushButton>("addRate")->click(); // no currency chosen
    // Five clicks produce five messages, one each, and nothing is stored.
    QCOMPARE(m_prompter->messages, (QStringList{noAmount, noAmount, noAmount, noChoice, noChoice}));
    QVariant n;
    VERIFY_DB(n = m_db->scalar(QStringLiteral("SELECT COUNT(*) FROM DNEVNICE")));
    QCOMPARE(n.toInt(), 0);
}

// A negative amount, and a chosen country that another client deleted
// meanwhile, are refused with a message; nothing is stored under id -1.
void TestDrzaveDnevnice::enterRateRefusesWhatCannotBeStored()
{
    int at = 0;
    VERIFY_DB(at = country(QStringLiteral("Austrija"), QStringLiteral("AT")));
    VERIFY_DB(m_db->exec(QStringLiteral("INSERT INTO VALUTE VALUES ('EUR','euro')")));
    m_screen->show();
    child<QTabWidget>("tabs")->setCurrentIndex(1);
    child<CountryComboBox>("country")->setCurrentIndex(0);
    child<CurrencyComboBox>("currency")->setCurrentIndex(0);
    auto *amount = child<QLineEdit>("amount");
    // The negative amount is refused first, while the country still exists.
    amount->setText(QStringLiteral("-45"));
    child<QPushButton>("addRate")->click();
    amount->setText(QStringLiteral("45"));
    // The country is removed behind the screen's back, so its combo still offers an id the
    // database no longer has.
    VERIFY_DB(m_db->exec(QStringLiteral("DELETE FROM DRZAVE")));
    child<QPushButton>("addRate")->click();
    QCOMPARE(m_prompter->messages,
             (QStringList{QStringLiteral("Iznos dnevnice ne smije biti manji od nule!"),
                          QStringLiteral("Odabrana država ne postoji u bazi (možda ju je obrisao drugi korisnik). "
                                         "Odaberite državu ponovno.")}));
    // Unlike a successful add, a refusal keeps the typed amount.
    QCOMPARE(amount->text(), QStringLiteral("45"));
    QVariant n;
    VERIFY_DB(n = m_db->scalar(QStringLiteral("SELECT COUNT(*) FROM DNEVNICE")));
    QCOMPARE(n.toInt(), 0);
}

void TestDrzaveDnevnice::deleteRateFromHistory()
{
    int at = 0;
    VERIFY_DB(at = country(QStringLiteral("Austrija"), QStringLiteral("AT")));
    // Two identical EUR rows, one USD row on the same day and one later rate.
    VERIFY_DB(rate(at, "2024-01-01", 30, QStringLiteral("EUR")));
    VERIFY_DB(rate(at, "2024-01-01", 30, QStringLiteral("EUR")));
    VERIFY_DB(rate(at, "2024-01-01", 30, QStringLiteral("USD")));
    VERIFY_DB(rate(at, "2024-07-01", 35, QStringLiteral("EUR")));
    m_screen->show();
    auto *history = child<QTableView>("historyView");
    QCOMPARE(history->model()->rowCount(), 4);
    // The history lists the newest date first.
    QCOMPARE(history->model()->index(0, 0).data().toString(), QStringLiteral("01.07.2024."));
    // With no row selected, deleteRate asks nothing and does nothing.
    child<QAction>("deleteRate")->trigger(); // nothing selected: no question
    QVERIFY(m_prompter->questions.isEmpty());
    // Rows 1 to 3 are the three 2024-01-01 rows in no fixed order; if row 1 is not EUR it is the
    // USD one, so rows 2 and 3 are EUR and row 2 is picked.
    const int eur = history->model()->index(1, 2).data().toString() == QStringLiteral("EUR") ? 1 : 2;
    history->selectRow(eur);
    m_prompter->answers << true;
    child<QAction>("deleteRate")->trigger();
    QCOMPARE(m_prompter->questions,
             (QStringList{QStringLiteral("Jeste li sigurni da želite obrisati označeni podatak o dnevnici!?")}));
    QVector<QVariantList> stored;
    VERIFY_DB(stored = rates());
    // Both identical EUR rows are gone, not just the selected one, while the USD row on the same
    // day stays.
    QCOMPARE(stored, (QVector<QVariantList>{{"Austrija", QDate(2024, 1, 1), 30.0, "USD"},
                                            {"Austrija", QDate(2024, 7, 1), 35.0, "EUR"}}));
    QCOMPARE(history->model()->rowCount(), 2);
}

void TestDrzaveDnevnice::importFile()
{
    VERIFY_DB(country(QStringLiteral("Austrija"), QStringLiteral("AT")));
    VERIFY_DB(m_db->exec(QStringLiteral("INSERT INTO VALUTE VALUES ('EUR','euro')")));
    QTemporaryDir dir;
    // The name contains "dnevnice" and ends in ".kvr", so it matches the dialog filter checked
    // below.
    QFile file(dir.filePath(QStringLiteral("dnevnice2024.kvr")));
    QVERIFY(file.open(QIODevice::WriteOnly));
    // CR line ends, Windows-1250 letters, a line with one TAB, two new
    // countries, a new currency.
    file.write("Austrija\t35,00\tEUR\rSAD\t60,50\tUSD\rSamo jedan\t12\r\xc8"
               "e\x9aka\t45\tCZK\rSlova\xe8ka\t35,25\tEUR\r");
    file.close();
    m_screen->show();
    child<QTabWidget>("tabs")->setCurrentIndex(1);
    child<QDateEdit>("importDate")->setDate(QDate(2024, 5, 1));
    // One file name for the dialog and one yes for the summary question are queued before the
    // click.
    m_prompter->fileNames << file.fileName();
    m_prompter->answers << true;
    child<QPushButton>("importFile")->click();
    // The prompter records the dialog title and the filter the screen offered.
    QCOMPARE(m_prompter->dialogs, (QStringList{QStringLiteral("Odredite datoteku s podacima o dnevnicama")}));
    QCOMPARE(m_prompter->selectedFilters, QStringList{QStringLiteral("Kalvor dnevnice (*dnevnice*.kvr)")});
    QCOMPARE(m_prompter->questions.size(), 1);
    QVERIFY(m_prompter->questions.first().endsWith(QStringLiteral("Želite li uvesti dnevnice?")));
    // Of five lines, four are imported; the line with a single TAB is skipped.
    QCOMPARE(m_prompter->messages, QStringList{QStringLiteral("Uvezeno dnevnica: 4.")});

    QVector<QVariantList> rows;
    VERIFY_DB(rows = m_db->rows(QStringLiteral("SELECT DRZAVA, OZNAKA FROM DRZAVE ORDER BY ID")));
    // New countries are stored in file order, ordered by ID, with the code "00".
    QCOMPARE(rows, (QVector<QVariantList>{{"Austrija", "AT"}, {"SAD", "00"}, {QStringLiteral("Češka"), "00"},
                                          {QStringLiteral("Slovačka"), "00"}}));
    VERIFY_DB(rows = m_db->rows(QStringLiteral("SELECT OZNAKA, NAZIV FROM VALUTE ORDER BY OZNAKA")));
    // A new currency is stored with its code as its name.
    QCOMPARE(rows, (QVector<QVariantList>{{"CZK", "CZK"}, {"EUR", "euro"}, {"USD", "USD"}}));
    const QDate day(2024, 5, 1);
    VERIFY_DB(rows = rates());
    // rates() sorts by country name as the database compares it, which puts Češka last here.
    QCOMPARE(rows, (QVector<QVariantList>{{"Austrija", day, 35.0, "EUR"},
                                          {"SAD", day, 60.5, "USD"},
                                          {QStringLiteral("Slovačka"), day, 35.25, "EUR"},
                                          {QStringLiteral("Češka"), day, 45.0, "CZK"}}));
    // The lists and choice lists show the new data.
    QCOMPARE(child<QTableView>("countryList")->model()->rowCount(), 4);
    // After the import, the list and both combos are refilled with the new countries and
    // currencies.
    QCOMPARE(child<CurrencyComboBox>("currency")->count(), 3);
    QCOMPARE(child<CountryComboBox>("country")->count(), 4);
    child<QDateEdit>("dayDate")->setDate(day);
    QCOMPARE(child<QTableView>("dayView")->model()->rowCount(), 4);
}

// A file with a heading line, swapped columns and UTF-8 letters: the user
// sees what the import would do and nothing is stored until he confirms;
// importing the file again adds nothing.
void TestDrzaveDnevnice::importShowsItsSummaryFirst()
{
    VERIFY_DB(m_db->exec(QStringLiteral("INSERT INTO VALUTE VALUES ('EUR','euro')")));
    QTemporaryDir dir;
    QFile file(dir.filePath(QStringLiteral("dnevnice2025.kvr")));
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(QStringLiteral("Država\tIznos\tValuta\nNjemačka\t40,00\tEUR\nČeška\tEUR\t53\nČeška\t45\tCZK\n").toUtf8());
    file.close();
    m_screen->show();
    child<QTabWidget>("tabs")->setCurrentIndex(1);
    child<QDateEdit>("importDate")->setDate(QDate(2025, 1, 1));
    // Lines are numbered from 1 including the heading, so the skipped lines are 1 and 3, and 2
    // rates remain to import.
    const QString summary = QStringLiteral("Datoteka: %1\n"
                                           "Dnevnice vrijede od: 01.01.2025.\n"
                                           "\n"
                                           "Dnevnica za uvoz: 2\n"
                                           "Nove države (2): Njemačka, Češka\n"
                                           "Nove valute (1): CZK\n"
                                           "Preskočeni retci: 2\n"
                                           "  redak 1: zaglavlje (u stupcu iznosa nema broja)\n"
                                           "  redak 3: zamijenjeni stupci: iznos \"EUR\" nije broj, a valuta \"53\" jest")
                                .arg(file.fileName());
    // Sums the rows of all three tables, so any stored row at all changes the number.
    const QString count = QStringLiteral("SELECT (SELECT COUNT(*) FROM DRZAVE) + (SELECT COUNT(*) FROM VALUTE) "
                                         "+ (SELECT COUNT(*) FROM DNEVNICE) FROM RDB$DATABASE");
    // Three file names serve three clicks; only two answers are queued because the third import
    // finds nothing to ask about.
    m_prompter->fileNames << file.fileName() << file.fileName() << file.fileName();
    m_prompter->answers << false << true;
    child<QPushButton>("importFile")->click(); // No: nothing is stored
    QCOMPARE(m_prompter->questions, QStringList{summary + QStringLiteral("\n\nŽelite li uvesti dnevnice?")});
    QVariant n;
    VERIFY_DB(n = m_db->scalar(count));
    // 1 is just the EUR currency inserted above, so answering no stored nothing.
    QCOMPARE(n.toInt(), 1);
    child<QPushButton>("importFile")->click(); // Yes
    QVector<QVariantList> rows;
    VERIFY_DB(rows = rates());
    QCOMPARE(rows, (QVector<QVariantList>{{QStringLiteral("Njemačka"), QDate(2025, 1, 1), 40.0, "EUR"},
                                          {QStringLiteral("Češka"), QDate(2025, 1, 1), 45.0, "CZK"}}));
    VERIFY_DB(n = m_db->scalar(count));
    // 6 is 2 new countries, 1 new currency beside EUR, and 2 rates.
    QCOMPARE(n.toInt(), 6);
    child<QPushButton>("importFile")->click(); // again: nothing to import
    // The third import asks no new question but shows a second message.
    QCOMPARE(m_prompter->questions.size(), 2);
    QCOMPARE(m_prompter->messages.size(), 2);
    QVERIFY(m_prompter->messages.last().endsWith(QStringLiteral("U datoteci nema dnevnica za uvoz.")));
    // A line already in the database is reported by its line number as an existing rate for that
    // country, currency and date.
    QVERIFY(m_prompter->messages.last().contains(
        QStringLiteral("redak 2: dnevnica za državu Njemačka u valuti EUR od tog datuma već postoji u bazi")));
    VERIFY_DB(n = m_db->scalar(count));
    QCOMPARE(n.toInt(), 6);
}

void TestDrzaveDnevnice::importOfAFileThatDoesNotReadChangesNothing()
{
    QTemporaryDir dir;
    QFile binary(dir.filePath(QStringLiteral("slika.kvr")));
    QVERIFY(binary.open(QIODevice::WriteOnly));
    // The explicit length of 15 keeps the embedded NUL and the byte after it, which a plain C
    // string would cut off.
    binary.write(QByteArray("SAD\t60\tUSD\r\n\0\xff", 15));
    binary.close();
    m_screen->show();
    // An empty name, as from a cancelled dialog, gives no message; a missing file and a non-text
    // file each give one.
    m_prompter->fileNames << QString() << dir.filePath(QStringLiteral("nema.txt")) << binary.fileName();
    for (int i = 0; i < 3; ++i)
        child<QPushButton>("importFile")->click();
    QCOMPARE(m_prompter->messages,
             (QStringList{QStringLiteral("Datoteka %1 ne postoji!").arg(dir.filePath(QStringLiteral("nema.txt"))),
                          QStringLiteral("Datoteka %1 nije tekstualna datoteka s podacima o dnevnicama!")
                              .arg(binary.fileName())}));
    QVariant n;
    VERIFY_DB(n = m_db->scalar(QStringLiteral("SELECT (SELECT COUNT(*) FROM DRZAVE) + (SELECT COUNT(*) FROM VALUTE) "
                                              "+ (SELECT COUNT(*) FROM DNEVNICE) FROM RDB$DATABASE")));
    // None of the three attempts stored a country, currency or rate.
    QCOMPARE(n.toInt(), 0);
}

void TestDrzaveDnevnice::deleteAllRatesOfADay()
{
    int at = 0, de = 0;
    VERIFY_DB(at = country(QStringLiteral("Austrija"), QStringLiteral("AT")));
    VERIFY_DB(de = country(QStringLiteral("Njemačka"), QStringLiteral("DE")));
    VERIFY_DB(rate(at, "2024-01-01", 30, QStringLiteral("EUR")));
    VERIFY_DB(rate(de, "2024-01-01", 40, QStringLiteral("EUR")));
    VERIFY_DB(rate(at, "2024-07-01", 35, QStringLiteral("EUR")));
    // The 2023-12-31 rate shows that only the exact date is deleted, not everything up to it.
    VERIFY_DB(rate(de, "2023-12-31", 39, QStringLiteral("EUR")));
    m_screen->show();
    child<QDateEdit>("deleteDate")->setDate(QDate(2024, 1, 1));
    // The first confirmation is answered no and the second yes.
    m_prompter->answers << false << true;
    child<QPushButton>("deleteDay")->click();
    QVector<QVariantList> stored;
    VERIFY_DB(stored = rates());
    // Answering no keeps all four rates.
    QCOMPARE(stored.size(), 4);
    child<QPushButton>("deleteDay")->click();
    const QString question =
        QStringLiteral("Jeste li sigurni da želite obrisati sve unose u evidenciju dnevnica za datum 01.01.2024.?");
    QCOMPARE(m_prompter->questions, (QStringList{question, question}));
    VERIFY_DB(stored = rates());
    QCOMPARE(stored, (QVector<QVariantList>{{"Austrija", QDate(2024, 7, 1), 35.0, "EUR"},
                                            {QStringLiteral("Njemačka"), QDate(2023, 12, 31), 39.0, "EUR"}}));
    // The history follows Austrija, the country selected by default, which is left with only its
    // 2024-07-01 rate.
    QCOMPARE(child<QTableView>("historyView")->model()->rowCount(), 1);
}

// QTEST_MAIN creates the application and runs every private slot, with init and cleanup around
// each test function and each data row; the .moc include is needed because the Q_OBJECT class is
// declared in this .cpp.
QTEST_MAIN(TestDrzaveDnevnice)
#include "tst_tdrzavednevnice.moc"
