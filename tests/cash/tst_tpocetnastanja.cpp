// The opening balance screens driven through their widgets: the list and its
// filter, adding with the replacement question answered Yes and No, changing
// a row, deleting, and the dialog's figures with their colours.

#include "cash/OpeningBalances.h"
#include "cash/ui/TDefBlStanje.h"
#include "cash/ui/TPocetnaStanja.h"
#include "core/Settings.h"
#include "core/TDataModule1.h"
#include "core/ui/CurrencyComboBox.h"
#include "support/ScriptedPrompter.h"
#include "support/TestDatabase.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QTimer>
#include <QtTest>

using namespace kalvor;

class TestPocetnaStanja : public QObject
{
    Q_OBJECT

    template<typename T>
    T *child(QObject *parent, const char *name)
    {
        // The control is found by its object name. qFatal ends the whole test run, not just the
        // current test, so a renamed control stops every test that follows.
        T *w = parent->findChild<T *>(QString::fromLatin1(name));
        if (!w)
            qFatal("no control %s", name);
        return w;
    }

    // Runs `trigger`, which opens the dialog, and lets `fill` act in it.
    bool inDialog(const std::function<void()> &trigger, const std::function<void(TDefBlStanje *)> &fill)
    {
        bool opened = false;
        // The zero-time timer is queued before trigger runs. It fires from the event loop that the
        // opened dialog runs, so fill acts while the dialog is showing. The lambda captures opened
        // and fill by reference and so relies on firing inside trigger. If the dialog is not
        // visible when it fires, fill is skipped and the false result fails the caller's QVERIFY.
        // Rejecting a dialog that fill left open lets trigger return instead of waiting forever.
        QTimer::singleShot(0, this, [&] {
            TDefBlStanje *d = m_screen->dialog();
            if (!d->isVisible())
                return;
            opened = true;
            fill(d);
            if (d->isVisible())
                d->reject();
        });
        trigger();
        return opened;
    }

    int rows(const QString &where)
    {
        // where is raw SQL appended after WHERE, so "1=1" counts every opening balance row.
        return m_db->scalar(QStringLiteral("SELECT COUNT(*) FROM BLPOCSTANJE WHERE ") + where).toInt();
    }

    // Its path goes into KALVOR_CONFIG_DIR in initTestCase, before any test runs, so settings
    // written by the tests stay in this temporary folder.
    QTemporaryDir m_config;
    std::unique_ptr<TDataModule1> m_dm;
    std::unique_ptr<test::TestDatabase> m_db;
    std::unique_ptr<test::ScriptedPrompter> m_prompter;
    std::unique_ptr<TPocetnaStanja> m_screen;

private slots:
    void initTestCase() { qputenv("KALVOR_CONFIG_DIR", m_config.path().toUtf8()); }

    void init()
    {
        // Each test gets a fresh data module and database. In them, 2008 has opening rows EUR 100
        // and CHF 5, and there is one EUR movement of 20 dated 2008-05-01. The dialog figures in
        // figuresOfAnotherYear are built from these.
        m_dm = std::make_unique<TDataModule1>();
        m_db = std::make_unique<test::TestDatabase>(m_dm->DB);
        m_prompter = std::make_unique<test::ScriptedPrompter>();
        Settings::current().set(QStringLiteral("DefValuta"), QStringLiteral("EUR"));
        for (const char *sql : {"INSERT INTO VALUTE VALUES ('EUR','euro')", "INSERT INTO VALUTE VALUES ('CHF','franak')",
                                "INSERT INTO BLPOCSTANJE (IDSTANJE,GODINA,VALUTA,IZNOS) VALUES (1,2008,'EUR',100)",
                                "INSERT INTO BLPOCSTANJE (IDSTANJE,GODINA,VALUTA,IZNOS) VALUES (2,2008,'CHF',5)",
                                "INSERT INTO BLPROMET (DATUM,TIP,VALUTA,IZNOS,IDNALOG) VALUES ('2008-05-01',4,'EUR',20,-1)"})
            m_db->exec(QString::fromUtf8(sql));
        m_screen = std::make_unique<TPocetnaStanja>(*m_dm);
        // After this the list already holds both rows, with no call to load.
        m_screen->prepareShowing();
    }

    void cleanup()
    {
        // The screen was built on the data module and the test database on its DB, so both are
        // released before the module.
        m_screen.reset();
        m_prompter.reset();
        m_db.reset();
        m_dm.reset();
    }

    void filterAndList()
    {
        auto *filter = child<QComboBox>(m_screen.get(), "currencyFilter");
        QCOMPARE(filter->count(), 2); // "Sve" and the currency of the entries
        QCOMPARE(m_screen->list()->model()->rowCount(), 2);
        // Index 1 is the entry after "Sve". The test expects the list to change only when load
        // runs.
        filter->setCurrentIndex(1);
        // Choosing does not load by itself.
        QCOMPARE(m_screen->list()->model()->rowCount(), 2);
        m_screen->load();
        QCOMPARE(m_screen->list()->model()->rowCount(), 1);
        // Column 1 is the amount, shown with a decimal comma. Only the 2008 EUR row of 100 passes
        // the filter.
        QCOMPARE(m_screen->list()->model()->index(0, 1).data().toString(), QStringLiteral("100,00"));
    }

    void addingAsksBeforeReplacing_data()
    {
        QTest::addColumn<bool>("yes");
        QTest::newRow("Yes") << true;
        QTest::newRow("No") << false;
    }

    void addingAsksBeforeReplacing()
    {
        QFETCH(bool, yes);
        // The scripted prompter answers the next question with this value. With Yes the entered
        // 250 replaces the stored 100. With No the 100 stays.
        m_prompter->answers.enqueue(yes);
        QVERIFY(inDialog([&] { m_screen->add(); }, [&](TDefBlStanje *d) {
            QCOMPARE(child<QPushButton>(d, "confirm")->text(), QStringLiteral("Dodaj"));
            // The add dialog is expected to open on 2008 and on EUR, the DefValuta set in init.
            QCOMPARE(child<QLineEdit>(d, "year")->text(), QStringLiteral("2008"));
            QCOMPARE(child<CurrencyComboBox>(d, "currency")->currentCode(), QStringLiteral("EUR"));
            // 2008 has a row: the warning shows and "Stanje (def)" the amount.
            QVERIFY(!child<QLabel>(d, "warning")->isHidden());
            QCOMPARE(child<QLabel>(d, "stored")->text(), QStringLiteral("100,00"));
            child<QLineEdit>(d, "amount")->setText(QStringLiteral("250"));
            child<QPushButton>(d, "confirm")->click();
        }));
        QCOMPARE(m_prompter->questions, QStringList{OpeningBalances::replaceQuestion()});
        // Whichever the answer, 2008 EUR keeps a single row, so adding never creates a duplicate
        // year and currency.
        QCOMPARE(rows(QStringLiteral("GODINA=2008 AND VALUTA='EUR'")), 1);
        QCOMPARE(m_db->scalar(QStringLiteral("SELECT IZNOS FROM BLPOCSTANJE WHERE VALUTA='EUR'")).toDouble(),
                 yes ? 250.0 : 100.0);
    }

    void figuresOfAnotherYear()
    {
        QVERIFY(inDialog([&] { m_screen->add(); }, [&](TDefBlStanje *d) {
            auto *year = child<QLineEdit>(d, "year");
            year->setText(QStringLiteral("2009"));
            d->refreshFigures();
            QVERIFY(child<QLabel>(d, "warning")->isHidden());
            // 2009 has no stored row: the warning stays hidden, and "-" is shown in red.
            QCOMPARE(child<QLabel>(d, "stored")->text(), QStringLiteral("-"));
            QCOMPARE(child<QLabel>(d, "stored")->palette().color(QPalette::WindowText), QColor(Qt::red));
            // The test expects 120,00 from the last opening, which is the 2008 EUR opening of 100
            // plus the movement of 20. It expects 20,00, the movement alone, over all earlier
            // years.
            QCOMPARE(child<QLabel>(d, "fromLastOpening")->text(), QStringLiteral("120,00"));
            QCOMPARE(child<QLabel>(d, "allEarlierYears")->text(), QStringLiteral("20,00"));
            QCOMPARE(child<QLabel>(d, "allEarlierYears")->palette().color(QPalette::WindowText), QColor(Qt::blue));
            // Text that is not a year is expected to be replaced with 2008 when the figures are
            // refreshed.
            year->setText(QStringLiteral("dvije tisuće"));
            d->refreshFigures();
            QCOMPARE(year->text(), QStringLiteral("2008"));
        }));
    }

    void changeAndDelete()
    {
        auto *list = m_screen->list();
        // The list is expected to sort CHF before EUR, so row 1 is the EUR row of 100.
        list->setCurrentIndex(list->model()->index(1, 0)); // EUR after CHF
        QCOMPARE(list->model()->index(1, 2).data().toString(), QStringLiteral("EUR"));
        QVERIFY(inDialog([&] { m_screen->changeCurrent(); }, [&](TDefBlStanje *d) {
            QCOMPARE(child<QPushButton>(d, "confirm")->text(), QStringLiteral("Promijeni"));
            // When changing a row the year field is disabled, so only the amount and the currency
            // can change.
            QVERIFY(!child<QLineEdit>(d, "year")->isEnabled());
            QCOMPARE(child<QLineEdit>(d, "amount")->text(), QStringLiteral("100,00"));
            child<QLineEdit>(d, "amount")->setText(QStringLiteral("5"));
            // Changing EUR 100 into CHF 5 makes the row equal to the existing 2008 CHF 5 row.
            child<CurrencyComboBox>(d, "currency")->setCurrentCode(QStringLiteral("CHF"));
            child<QPushButton>(d, "confirm")->click();
        }));
        // Two rows of 2008 CHF 5,00 now: the deletion removes both.
        QCOMPARE(rows(QStringLiteral("GODINA=2008 AND VALUTA='CHF'")), 2);
        list->setCurrentIndex(list->model()->index(0, 0));
        // The deletion's confirmation is answered Yes before deleteCurrent asks it.
        m_prompter->answers.enqueue(true);
        m_screen->deleteCurrent();
        QCOMPARE(m_prompter->questions.last(),
                 QStringLiteral("Jeste li sigurni da želite obrisati označenu stavku? (2008-5,00 CHF"));
        QCOMPARE(rows(QStringLiteral("1=1")), 0);
        // The list is expected to be reloaded after the deletion, so it shows no rows.
        QCOMPARE(list->model()->rowCount(), 0);
    }
};

QTEST_MAIN(TestPocetnaStanja)
#include "tst_tpocetnastanja.moc"
