/*
 * Drives the currency and rate screen offscreen against a test database and checks the controls,
 * the stored rows, and what the user is asked or told. Each test gets a new data module, database,
 * scripted prompter and screen in init, and cleanup destroys them in reverse order. A test seeds
 * VALUTE and TECAJ with SQL, sets named child controls, and clicks buttons or triggers actions. It
 * then compares the prompter's recorded messages, questions, dialogs and offered choices, the
 * views' models and the table contents. Answers, choices and file names are queued on the prompter
 * before the action that needs them. Modal dialogs are filled from a zero-delay timer queued
 * before the action that opens them.
 */
#include "core/Settings.h"
#include "core/TDataModule1.h"
#include "core/ui/CurrencyComboBox.h"
#include "reference/ui/TObradaValuta.h"
#include "support/SourceFiles.h"
#include "support/ScriptedPrompter.h"
#include "support/TestDatabase.h"

#include <QAbstractItemModelTester>
#include <QAction>
#include <QApplication>
#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTabWidget>
#include <QTableView>
#include <QTest>
#include <QTimer>
#include <memory>

using namespace kalvor;

// The screen "Definiranje valuta i tečaja" driven offscreen on a real
// database: its showing, adding currencies and rates, deleting rates, the
// change dialog and the accounting currency.
class TestObradaValuta : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void showingFillsListsAndDates();
    void openedOnRatesTabAtADate();
    void enterRate_data();
    void enterRate();
    void refusedRateStoresNothing_data();
    void refusedRateStoresNothing();
    void currencyTextsAreRefusedOnEveryWrite_data();
    void currencyTextsAreRefusedOnEveryWrite();
    void enterRateNeedsAmountAndCurrency();
    void addingAnExistingCodeShowsBothMessages();
    void addedCurrencyClearsFields();
    void deletingOneOfTwoIdenticalRatesRemovesBoth();
    void changeDialogRenamesTheCurrency();
    void accountingCurrencyIsChosenFromTheList();
    void bankListAsksBeforeReplacing_data();
    void bankListAsksBeforeReplacing();

private:
    // Finds a descendant of the screen by object name, searching recursively. A missing control
    // calls qFatal, which stops the whole run rather than failing one test, so a renamed control
    // is noticed at once.
    template<typename T> T *child(const char *name) const
    {
        T *w = m_screen->findChild<T *>(QString::fromLatin1(name));
        if (!w)
            qFatal("no control %s", name);
        return w;
    }
    void addCurrencies();
    // Removed with its contents when the test object is destroyed. It lives for the whole run
    // because the environment variable points at it from the start.
    QTemporaryDir m_config;
    // The database and the screen are both built from this module, so it must outlive them;
    // cleanup relies on this member order being undone by hand.
    std::unique_ptr<TDataModule1> m_dm;
    std::unique_ptr<test::TestDatabase> m_db;
    std::unique_ptr<test::ScriptedPrompter> m_prompter;
    std::unique_ptr<TObradaValuta> m_screen;
};

void TestObradaValuta::initTestCase()
{
    // Set once before the first init, so every data module, screen and Settings call created later
    // sees this directory in the environment.
    qputenv("KALVOR_CONFIG_DIR", m_config.path().toUtf8());
}

void TestObradaValuta::init()
{
    // The module comes first because the test database wraps its DB member and the screen takes
    // the module by reference.
    m_dm = std::make_unique<TDataModule1>();
    m_db = std::make_unique<test::TestDatabase>(m_dm->DB);
    m_prompter = std::make_unique<test::ScriptedPrompter>();
    m_screen = std::make_unique<TObradaValuta>(*m_dm);
    // Written after the screen is built, so the accounting currency field gets HRK only on
    // showing, as showingFillsListsAndDates expects.
    Settings::current().set(QStringLiteral("DefValuta"), QStringLiteral("HRK"));
}

void TestObradaValuta::cleanup()
{
    // The screen goes first, since it still refers to the data module that is reset last.
    m_screen.reset();
    m_prompter.reset();
    m_db.reset();
    m_dm.reset();
}

void TestObradaValuta::addCurrencies()
{
    // USD is inserted before EUR, yet the tests expect EUR in the first list row, so the screen
    // orders currencies by code and not by insertion.
    m_db->exec(QStringLiteral("INSERT INTO VALUTE VALUES ('USD','dolar')"));
    m_db->exec(QStringLiteral("INSERT INTO VALUTE VALUES ('EUR','euro')"));
}

void TestObradaValuta::showingFillsListsAndDates()
{
    VERIFY_DB(addCurrencies());
    // Dated today, so the rate shows in the day view, whose date starts at today on the first
    // showing.
    VERIFY_DB(m_db->exec(QStringLiteral("INSERT INTO TECAJ VALUES (:D,'USD',6.5)"),
                         {{QStringLiteral("D"), QDate::currentDate()}}));
    // An old date is set before showing to prove that show resets it to today.
    child<QDateEdit>("validFrom")->setDate(QDate(2020, 1, 1));
    // Attached before show, so every reset and row change the first showing makes is checked for
    // model consistency and reported as a QtTest failure.
    QAbstractItemModelTester tester(child<QTableView>("currencyList")->model(),
                                    QAbstractItemModelTester::FailureReportingMode::QtTest);
    m_screen->show();
    QCOMPARE(child<QTabWidget>("tabs")->currentIndex(), 0);
    QCOMPARE(child<QLineEdit>("accountingCurrency")->text(), QStringLiteral("HRK"));
    QCOMPARE(child<QDateEdit>("validFrom")->date(), QDate::currentDate());
    QCOMPARE(child<QDateEdit>("dayDate")->date(), QDate::currentDate());
    QCOMPARE(child<QTableView>("currencyList")->model()->rowCount(), 2);
    QCOMPARE(child<QTableView>("currencyList")->model()->index(0, 0).data().toString(), QStringLiteral("EUR"));
    QCOMPARE(child<CurrencyComboBox>("currency")->currentCode(), QStringLiteral("EUR"));
    QCOMPARE(child<CurrencyComboBox>("historyCurrency")->currentCode(), QStringLiteral("EUR"));
    const QAbstractItemModel *day = child<QTableView>("dayView")->model();
    QCOMPARE(day->rowCount(), 1);
    QCOMPARE(day->index(0, 0).data().toString(), QStringLiteral("USD"));
    // The stored 6.5 is shown with a decimal comma and seven decimals.
    QCOMPARE(day->index(0, 1).data().toString(), QStringLiteral("6,5000000"));
    // Empty because the history combo starts on EUR, which has no rates.
    QCOMPARE(child<QTableView>("historyView")->model()->rowCount(), 0);
    // Choosing a currency shows its history.
    child<CurrencyComboBox>("historyCurrency")->setCurrentCode(QStringLiteral("USD"));
    QCOMPARE(child<QTableView>("historyView")->model()->rowCount(), 1);
    QVERIFY(m_prompter->messages.isEmpty());
}

void TestObradaValuta::openedOnRatesTabAtADate()
{
    VERIFY_DB(addCurrencies());
    VERIFY_DB(m_db->exec(QStringLiteral("INSERT INTO TECAJ VALUES ('2024-03-01','EUR',7.5)")));
    VERIFY_DB(m_db->exec(QStringLiteral("INSERT INTO TECAJ VALUES ('2024-03-15','EUR',7.6)")));
    // Called before show, it selects the second tab and sets both dates; the first showing keeps
    // them instead of moving to today.
    m_screen->prepareRatesTab(QDate(2024, 3, 14));
    m_screen->show();
    QCOMPARE(child<QTabWidget>("tabs")->currentIndex(), 1);
    QCOMPARE(child<QDateEdit>("validFrom")->date(), QDate(2024, 3, 14));
    QCOMPARE(child<QDateEdit>("dayDate")->date(), QDate(2024, 3, 14));
    const QAbstractItemModel *day = child<QTableView>("dayView")->model();
    // On 14 March the day view shows the newest rate on or before that day, the 1 March rate of
    // 7.5; on 15 March it shows 7.6, and on 28 February, before any rate, it shows none.
    QCOMPARE(day->rowCount(), 1);
    QCOMPARE(day->index(0, 1).data().toString(), QStringLiteral("7,5000000"));
    child<QDateEdit>("dayDate")->setDate(QDate(2024, 3, 15));
    QCOMPARE(day->index(0, 1).data().toString(), QStringLiteral("7,6000000"));
    child<QDateEdit>("dayDate")->setDate(QDate(2024, 2, 28));
    QCOMPARE(day->rowCount(), 0);
    // The next showing keeps the tab and its date.
    m_screen->hide();
    m_screen->show();
    QCOMPARE(child<QDateEdit>("validFrom")->date(), QDate(2024, 3, 14));
    QCOMPARE(child<QDateEdit>("dayDate")->date(), QDate(2024, 3, 14));
}

void TestObradaValuta::enterRate_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<double>("stored");

    // A dot followed by a comma is read as a thousands separator, so "1.234,5678" is stored as
    // 1234.5678. A lone dot counts as a decimal point, just as a lone comma does.
    QTest::newRow("thousands and decimal comma") << "1.234,5678" << 1234.5678;
    QTest::newRow("decimal point") << "7.5" << 7.5;
    QTest::newRow("decimal comma") << "7,5" << 7.5;
}

void TestObradaValuta::enterRate()
{
    QFETCH(QString, text);
    QFETCH(double, stored);
    VERIFY_DB(addCurrencies());
    m_screen->prepareRatesTab(QDate(2024, 3, 1));
    m_screen->show();
    child<CurrencyComboBox>("currency")->setCurrentCode(QStringLiteral("USD"));
    child<QLineEdit>("amount")->setText(text);
    // After a good rate, the row carries the validFrom date, the currency combo returns to its
    // first entry, the amount shows "0,00", and validFrom keeps its date.
    child<QPushButton>("addRate")->click();
    QVERIFY(m_prompter->messages.isEmpty());
    QVector<QVariantList> rows;
    VERIFY_DB(rows = m_db->rows(QStringLiteral("SELECT DATUM, VALUTA, KURS FROM TECAJ")));
    QCOMPARE(rows, (QVector<QVariantList>{{QDate(2024, 3, 1), "USD", stored}}));
    QCOMPARE(child<CurrencyComboBox>("currency")->currentIndex(), 0);
    QCOMPARE(child<QLineEdit>("amount")->text(), QStringLiteral("0,00"));
    QCOMPARE(child<QDateEdit>("validFrom")->date(), QDate(2024, 3, 1));
    // The day view was read again.
    child<QDateEdit>("dayDate")->setDate(QDate(2024, 3, 1));
    QCOMPARE(child<QTableView>("dayView")->model()->rowCount(), 1);
}

void TestObradaValuta::refusedRateStoresNothing_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("message");
    const QString notPositive = QStringLiteral("Tečaj mora biti veći od nule!");
    QTest::newRow("negative") << "-5" << notPositive;
    QTest::newRow("zero") << "0,00" << notPositive;
    // Text without digits gets the same message as zero and negative values.
    QTest::newRow("no digits") << "abc" << notPositive;
}

// A rate of 0 or below is refused with a message and the inputs stay.
void TestObradaValuta::refusedRateStoresNothing()
{
    QFETCH(QString, text);
    QFETCH(QString, message);
    VERIFY_DB(addCurrencies());
    m_screen->prepareRatesTab(QDate(2024, 3, 1));
    m_screen->show();
    child<CurrencyComboBox>("currency")->setCurrentCode(QStringLiteral("USD"));
    child<QLineEdit>("amount")->setText(text);
    child<QPushButton>("addRate")->click();
    // Exactly one message. The amount text and the chosen currency are left as typed, and TECAJ
    // stays empty.
    QCOMPARE(m_prompter->messages, QStringList{message});
    QCOMPARE(child<QLineEdit>("amount")->text(), text);
    QCOMPARE(child<CurrencyComboBox>("currency")->currentCode(), QStringLiteral("USD"));
    QVariant n;
    VERIFY_DB(n = m_db->scalar(QStringLiteral("SELECT COUNT(*) FROM TECAJ")));
    QCOMPARE(n.toInt(), 0);
}

void TestObradaValuta::currencyTextsAreRefusedOnEveryWrite_data()
{
    QTest::addColumn<QString>("code");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("message");
    // The placeholders are the field label, the offending character and its code point as four hex
    // digits. For "рубль" only the first character, "р" (U+0440), is named.
    const QString unencodable = QStringLiteral("Polje \"%1\" sadrži znak \"%2\" (U+%3) koji se ne može zapisati u bazu: "
                                               "kodna stranica Windows-1250 ga ne sadrži. Zamijenite ga ili ga obrišite.");
    // Each row breaks exactly one rule, so the one expected message identifies which check refused
    // it.
    QTest::newRow("|| in the code") << "X||Y" << "iks" << QStringLiteral("Oznaka valute ne smije sadržavati znakove \"||\"!");
    QTest::newRow("|| in the name") << "XY" << "a||b" << QStringLiteral("Naziv valute ne smije sadržavati znakove \"||\"!");
    QTest::newRow("arrow in the code") << QStringLiteral("X→") << "iks"
                                       << unencodable.arg(QStringLiteral("Oznaka valute"), QStringLiteral("→"), "2192");
    QTest::newRow("Cyrillic in the name") << "RUB" << QStringLiteral("рубль")
                                          << unencodable.arg(QStringLiteral("Naziv valute"), QStringLiteral("р"), "0440");
}

// Adding and renaming a currency say alike why a text cannot be stored.
void TestObradaValuta::currencyTextsAreRefusedOnEveryWrite()
{
    QFETCH(QString, code);
    QFETCH(QString, name);
    QFETCH(QString, message);
    VERIFY_DB(addCurrencies());
    m_screen->show();
    child<QLineEdit>("currencyCode")->setText(code);
    child<QLineEdit>("currencyName")->setText(name);
    child<QPushButton>("addCurrency")->click();
    QCOMPARE(m_prompter->messages, QStringList{message});
    QCOMPARE(child<QLineEdit>("currencyCode")->text(), code);

    // Row 0 is EUR because the list is ordered by code.
    child<QTableView>("currencyList")->selectRow(0); // EUR
    // The zero-delay timer fires inside the modal loop that trigger starts, fills the dialog and
    // confirms it. The captures by reference stay valid because trigger returns only after the
    // dialog closes. A failed QVERIFY there only leaves the lambda.
    QTimer::singleShot(0, this, [&] {
        auto *dialog = qobject_cast<QDialog *>(QApplication::activeModalWidget());
        QVERIFY(dialog);
        dialog->findChild<QLineEdit *>(QStringLiteral("code"))->setText(code);
        dialog->findChild<QLineEdit *>(QStringLiteral("name"))->setText(name);
        dialog->findChild<QPushButton *>(QStringLiteral("confirm"))->click();
    });
    child<QAction>("changeCurrency")->trigger();
    // Renaming repeats the same message. Both currencies keep their original code and name, so
    // neither path wrote anything.
    QCOMPARE(m_prompter->messages, (QStringList{message, message}));
    QVector<QVariantList> rows;
    VERIFY_DB(rows = m_db->rows(QStringLiteral("SELECT OZNAKA, NAZIV FROM VALUTE ORDER BY OZNAKA")));
    QCOMPARE(rows, (QVector<QVariantList>{{"EUR", "euro"}, {"USD", "dolar"}}));
}

void TestObradaValuta::enterRateNeedsAmountAndCurrency()
{
    // With no currencies the combo has no current code, which triggers the second message.
    m_screen->show(); // no currency at all: the lists stay empty
    auto *amount = child<QLineEdit>("amount");
    amount->setText(QStringLiteral("  "));
    child<QPushButton>("addRate")->click();
    amount->setText(QStringLiteral("7,5"));
    child<QPushButton>("addRate")->click();
    // The amount is checked before the currency: a blank amount gives only the first message, and
    // a valid amount with no currency gives only the second.
    QCOMPARE(m_prompter->messages,
             (QStringList{QStringLiteral("Niste unijel ispravnu vrijednost tečaja!"), QStringLiteral("Niste odabrali valutu!")}));
    QVariant n;
    VERIFY_DB(n = m_db->scalar(QStringLiteral("SELECT COUNT(*) FROM TECAJ")));
    QCOMPARE(n.toInt(), 0);
    // Leaving the field writes the rate with seven decimals.
    amount->setText(QStringLiteral("7,5"));
    // Emitted by hand because offscreen no focus change happens; the handler rewrites the text
    // with seven decimals.
    emit amount->editingFinished();
    QCOMPARE(amount->text(), QStringLiteral("7,5000000"));
}

void TestObradaValuta::addingAnExistingCodeShowsBothMessages()
{
    VERIFY_DB(addCurrencies());
    m_screen->show();
    child<QLineEdit>("currencyCode")->setText(QStringLiteral("EUR"));
    child<QLineEdit>("currencyName")->setText(QStringLiteral("novi euro"));
    child<QPushButton>("addCurrency")->click();
    // A duplicate code gives the specific message first and then the general adding error. The
    // fields keep the typed code and VALUTE keeps the old name.
    QCOMPARE(m_prompter->messages, (QStringList{QStringLiteral("Valuta s tom oznakom već postoji u bazi!"),
                                                QStringLiteral("Pogreška prilikom dodavanja valute!")}));
    QCOMPARE(child<QLineEdit>("currencyCode")->text(), QStringLiteral("EUR"));
    QVector<QVariantList> rows;
    VERIFY_DB(rows = m_db->rows(QStringLiteral("SELECT OZNAKA, NAZIV FROM VALUTE ORDER BY OZNAKA")));
    QCOMPARE(rows, (QVector<QVariantList>{{"EUR", "euro"}, {"USD", "dolar"}}));
}

void TestObradaValuta::addedCurrencyClearsFields()
{
    VERIFY_DB(addCurrencies());
    m_screen->show();
    auto *list = child<QTableView>("currencyList");
    // USD is selected before CHF is added, so the new row is inserted ahead of it.
    list->selectRow(1); // USD
    child<QLineEdit>("currencyCode")->setText(QStringLiteral("CHF"));
    child<QLineEdit>("currencyName")->setText(QStringLiteral("švicarski franak"));
    child<QPushButton>("addCurrency")->click();
    QVERIFY(m_prompter->messages.isEmpty());
    QVERIFY(child<QLineEdit>("currencyCode")->text().isEmpty());
    QVERIFY(child<QLineEdit>("currencyName")->text().isEmpty());
    QCOMPARE(list->model()->rowCount(), 3);
    // CHF sorts first, pushing USD from row 1 to row 2.
    QCOMPARE(list->model()->index(0, 1).data().toString(), QStringLiteral("švicarski franak"));
    // The selected row stays selected.
    QCOMPARE(list->currentIndex().row(), 2);
    // Deleting asks first, then deletes by the code.
    m_prompter->answers << true;
    child<QAction>("deleteCurrency")->trigger();
    QCOMPARE(m_prompter->questions, (QStringList{QStringLiteral("Jeste li sigurni da želite obrisati označenu valutu?!")}));
    QCOMPARE(list->model()->rowCount(), 2);
    QVariant n;
    VERIFY_DB(n = m_db->scalar(QStringLiteral("SELECT COUNT(*) FROM VALUTE WHERE OZNAKA='USD'")));
    // The deleted currency is the selected USD row, removed by its code.
    QCOMPARE(n.toInt(), 0);
}

void TestObradaValuta::deletingOneOfTwoIdenticalRatesRemovesBoth()
{
    VERIFY_DB(addCurrencies());
    VERIFY_DB(m_db->exec(QStringLiteral("INSERT INTO TECAJ VALUES ('2024-03-01','EUR',7.5)")));
    VERIFY_DB(m_db->exec(QStringLiteral("INSERT INTO TECAJ VALUES ('2024-03-01','EUR',7.5)")));
    VERIFY_DB(m_db->exec(QStringLiteral("INSERT INTO TECAJ VALUES ('2024-03-02','EUR',7.6)")));
    m_screen->show();
    auto *history = child<QTableView>("historyView");
    QCOMPARE(history->model()->rowCount(), 3);
    // Row 2 is one of the two 1 March copies; after the delete only the 2 March rate is left,
    // shown first.
    history->selectRow(2);
    // The first question is declined and the second confirmed, so the first trigger must leave all
    // three rows.
    m_prompter->answers << false << true;
    child<QAction>("deleteRate")->trigger(); // No: nothing goes
    QCOMPARE(history->model()->rowCount(), 3);
    child<QAction>("deleteRate")->trigger();
    QCOMPARE(m_prompter->questions.last(), QStringLiteral("Jeste li sigurni da želite obrisati označeni tečaj?"));
    // The delete removes every row equal to the selected one, so both identical copies go and one
    // row remains.
    QCOMPARE(history->model()->rowCount(), 1);
    QCOMPARE(history->model()->index(0, 0).data().toString(), QStringLiteral("02.03.2024."));
}

void TestObradaValuta::changeDialogRenamesTheCurrency()
{
    VERIFY_DB(addCurrencies());
    m_screen->show();
    child<QTableView>("currencyList")->selectRow(0); // EUR
    QString shownCode;
    QTimer::singleShot(0, this, [&] {
        auto *dialog = qobject_cast<QDialog *>(QApplication::activeModalWidget());
        QVERIFY(dialog);
        QCOMPARE(dialog->windowTitle(), QStringLiteral("Promijeni podatke o valuti"));
        // The dialog shows the old code in a label; only the name field is edited, so the code
        // stays EUR.
        shownCode = dialog->findChild<QLabel *>(QStringLiteral("oldCode"))->text();
        dialog->findChild<QLineEdit *>(QStringLiteral("name"))->setText(QStringLiteral("Euro"));
        dialog->findChild<QPushButton *>(QStringLiteral("confirm"))->click();
    });
    child<QAction>("changeCurrency")->trigger();
    QCOMPARE(shownCode, QStringLiteral("EUR"));
    // The list is reread after the dialog is confirmed, so row 0 shows the new name at once.
    QCOMPARE(child<QTableView>("currencyList")->model()->index(0, 1).data().toString(), QStringLiteral("Euro"));
    QVariant name;
    VERIFY_DB(name = m_db->scalar(QStringLiteral("SELECT NAZIV FROM VALUTE WHERE OZNAKA='EUR'")));
    QCOMPARE(name.toString(), QStringLiteral("Euro"));
}

void TestObradaValuta::accountingCurrencyIsChosenFromTheList()
{
    VERIFY_DB(addCurrencies());
    m_screen->show();
    QSignalSpy chosen(m_screen.get(), &TObradaValuta::accountingCurrencyChosen);
    // With no selected row the action emits nothing and changes nothing.
    child<QAction>("setAccountingCurrency")->trigger(); // no row selected: nothing
    QCOMPARE(chosen.count(), 0);
    // Row 1 is USD, since EUR sorts first.
    child<QTableView>("currencyList")->selectRow(1);
    child<QAction>("setAccountingCurrency")->trigger();
    QCOMPARE(chosen.count(), 1);
    QCOMPARE(chosen.first().first().toString(), QStringLiteral("USD"));
    QCOMPARE(child<QLineEdit>("accountingCurrency")->text(), QStringLiteral("USD"));
    // Choosing emits the code, fills the read-only field and writes DefValuta to the settings.
    QCOMPARE(Settings::current().text(QStringLiteral("DefValuta")), QStringLiteral("USD"));
}

void TestObradaValuta::bankListAsksBeforeReplacing_data()
{
    QTest::addColumn<QStringList>("answers");
    // Number of replace questions asked; choices are button texts consumed in order.
    QTest::addColumn<int>("questions");
    QTest::addColumn<QStringList>("rates"); // CHF, GBP and USD of the list's day afterwards

    const QString chf = QStringLiteral("CHF 1,0756158"), gbp = QStringLiteral("GBP 1,1558956"),
                  usd = QStringLiteral("USD 0,9127419");
    const QString chfBefore = QStringLiteral("CHF 1,1000000"), usdBefore = QStringLiteral("USD 0,9000000");
    // "Da za sve" answers the first conflict and every later one, so one question replaces both
    // CHF and USD.
    QTest::newRow("yes for all") << QStringList{"Da za sve"} << 1 << QStringList{chf, gbp, usd};
    // "Ne" keeps CHF, and the second question, about USD, is answered "Da", so only USD is
    // replaced.
    QTest::newRow("no, then yes") << QStringList{"Ne", "Da"} << 2 << QStringList{chfBefore, gbp, usd};
    QTest::newRow("no for all") << QStringList{"Ne za sve"} << 1 << QStringList{chfBefore, gbp, usdBefore};
    // Closing the box keeps every stored rate, as "Ne za sve".
    QTest::newRow("box closed") << QStringList{} << 1 << QStringList{chfBefore, gbp, usdBefore};
}

// "Uvoz tečajne liste HNB..." on a euro company that keeps some of the
// list's currencies and has rates of that day for two of them.
void TestObradaValuta::bankListAsksBeforeReplacing()
{
    QFETCH(QStringList, answers);
    QFETCH(int, questions);
    QFETCH(QStringList, rates);
    // A euro accounting currency; the day view afterwards lists only CHF, GBP and USD, with no EUR
    // row.
    Settings::current().set(QStringLiteral("DefValuta"), QStringLiteral("EUR"));
    for (const char *code : {"EUR", "CHF", "GBP", "USD"})
        VERIFY_DB(m_db->exec(QStringLiteral("INSERT INTO VALUTE VALUES (:C,:C)"),
                             {{QStringLiteral("C"), QString::fromLatin1(code)}}));
    // These two rates share the list's day, so CHF and USD conflict while GBP is new.
    VERIFY_DB(m_db->exec(QStringLiteral("INSERT INTO TECAJ VALUES ('2024-01-02','CHF',1.1)")));
    VERIFY_DB(m_db->exec(QStringLiteral("INSERT INTO TECAJ VALUES ('2024-01-02','USD',0.9)")));
    m_screen->prepareRatesTab(QDate(2024, 3, 14));
    m_screen->show();

    // Consumed by the file dialog that the button opens.
    m_prompter->fileNames.enqueue(test::SourcePath(QStringLiteral("tests/reference/data/tecajna-lista.json")));
    for (const QString &answer : std::as_const(answers))
        m_prompter->choices.enqueue(answer);
    // A real mouse click; the import runs synchronously before the checks.
    QTest::mouseClick(child<QPushButton>("importBankList"), Qt::LeftButton);

    QCOMPARE(m_prompter->dialogs, QStringList{QStringLiteral("Odredite tečajnu listu HNB")});
    QCOMPARE(m_prompter->questions.size(), questions);
    // CHF is the first conflict asked about, with the date written as day.month.year.
    QCOMPARE(m_prompter->questions.first(), QStringLiteral("Tečaj za CHF od 02.01.2024. već postoji. Zamijeniti?"));
    QCOMPARE(m_prompter->offered.first(), QStringList({"Da", "Da za sve", "Ne", "Ne za sve"}));
    QCOMPARE(m_prompter->messages.size(), 1);
    // One closing message that lists what was skipped; on failure QVERIFY2 prints the whole text.
    QVERIFY2(m_prompter->messages.first().contains(QStringLiteral("Preskočeno: ")), qPrintable(m_prompter->messages.first()));
    // The day view moves to the list's day.
    QCOMPARE(child<QDateEdit>("dayDate")->date(), QDate(2024, 1, 2));
    const QAbstractItemModel *day = child<QTableView>("dayView")->model();
    QStringList shown;
    for (int row = 0; row < day->rowCount(); ++row)
        shown << day->index(row, 0).data().toString() + u' ' + day->index(row, 1).data().toString();
    QCOMPARE(shown, rates);
}

QTEST_MAIN(TestObradaValuta)
#include "tst_tobradavaluta.moc"
