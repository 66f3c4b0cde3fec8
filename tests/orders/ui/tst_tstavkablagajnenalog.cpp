/*
 * Drives the order-linked cash entry dialog offscreen under Qt Test, with a ScriptedPrompter
 * recording the messages the dialog shows. Before each test, init creates a fresh prompter and a
 * dialog prepared as a new entry. cleanup destroys the dialog first and then the prompter.
 * Settings live in a temporary directory named through KALVOR_CONFIG_DIR. The user settings file
 * is removed before every test, so a saved window position never carries over. Each test sets
 * values on named child controls, clicks a button, and then checks the recorded messages, the
 * dialog's result and visibility, and the entry built from it.
 */
#include "core/Amounts.h"
#include "core/Settings.h"
#include "core/ui/CurrencyComboBox.h"
#include "orders/ui/TStavkaBlagajneNalog.h"
#include "support/ScriptedPrompter.h"

#include <QComboBox>
#include <QDateEdit>
#include <QGuiApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>
#include <memory>

using namespace kalvor;

// The order's cash entry dialog driven offscreen: what a new entry starts
// with, the checks of its confirmation in their order, a change keeping the
// entry's id and automatic flag, and the kept position.
class TestStavkaBlagajneNalog : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void newEntryDefaults();
    void confirmChecks_data();
    void confirmChecks();
    void changeKeepsIdAndAutomaticFlag();
    void positionKeptAndMovedOntoTheScreen();

private:
    // Finds a child control by object name and stops the whole run with qFatal if it is absent, so
    // a renamed control fails at once instead of crashing later on a null pointer.
    template<typename T> T *child(const char *name) const
    {
        T *w = m_dialog->findChild<T *>(QString::fromLatin1(name));
        if (!w)
            qFatal("no control %s", name);
        return w;
    }

    QTemporaryDir m_config;
    // confirmChecks indexes this vector with the row's employee column, so combo indexes 0 and 1
    // must map to these entries in this order.
    const QVector<EmployeeRef> m_employees{{7, QStringLiteral("Horvat Ivan"), true},
                                           {9, QStringLiteral("Kovač Ana"), true}};
    // Each item joins a code and a name with "||". The currency combo is then selected by code
    // alone, for example "EUR".
    const QStringList m_currencies{QStringLiteral("EUR||euro"), QStringLiteral("HRK||kuna"),
                                   QStringLiteral("USD||dolar")};
    // Created before the dialog in init and reset after it in cleanup, so the prompter outlives
    // the dialog whose messages it records.
    std::unique_ptr<test::ScriptedPrompter> m_prompter;
    std::unique_ptr<TStavkaBlagajneNalog> m_dialog;
};

void TestStavkaBlagajneNalog::initTestCase()
{
    // Set once before any test runs. m_config is a member, so the directory stays valid for every
    // test.
    qputenv("KALVOR_CONFIG_DIR", m_config.path().toUtf8());
}

void TestStavkaBlagajneNalog::init()
{
    // Every test starts without a saved dialog position, which positionKeptAndMovedOntoTheScreen
    // depends on.
    QFile::remove(userSettingsFile());
    m_prompter = std::make_unique<test::ScriptedPrompter>();
    m_dialog = std::make_unique<TStavkaBlagajneNalog>();
    m_dialog->prepareNew(m_employees, m_currencies, QStringLiteral("HRK"), QDate(2026, 3, 5));
}

void TestStavkaBlagajneNalog::cleanup()
{
    m_dialog.reset();
    m_prompter.reset();
}

void TestStavkaBlagajneNalog::newEntryDefaults()
{
    m_dialog->prepareChange(Blagajna{}, m_employees, m_currencies); // a change before must leave no trace
    m_dialog->prepareNew(m_employees, m_currencies, QStringLiteral("HRK"), QDate(2026, 3, 5));
    QCOMPARE(m_dialog->windowTitle(), QStringLiteral("Stavka blagajne vezana uz nalog"));
    QCOMPARE(child<QPushButton>("confirm")->text(), QStringLiteral("Dodaj"));
    QCOMPARE(child<QLineEdit>("description")->text(), QString());
    QCOMPARE(child<QLineEdit>("voucherLabel")->text(), QString());
    // A new entry shows zero formatted with a comma decimal and two places.
    QCOMPARE(child<QLineEdit>("amount")->text(), QStringLiteral("0,00"));
    // Index -1 means no kind is chosen, and the employee starts empty in the same way.
    QCOMPARE(m_dialog->kind(), -1);
    QCOMPARE(m_dialog->currency(), QStringLiteral("HRK"));
    QCOMPARE(m_dialog->date(), QDate(2026, 3, 5));
    QVERIFY(m_dialog->employee().isEmpty());
    QComboBox *kinds = child<QComboBox>("kind");
    QCOMPARE(kinds->count(), 6);
    QCOMPARE(kinds->itemText(0), QStringLiteral("Uplata/povrat akontacije"));
    QCOMPARE(kinds->itemText(5), QStringLiteral("Prijenos iz blagajne (u banku i slično)"));
    QComboBox *employees = child<QComboBox>("employee");
    QCOMPARE(employees->count(), 2);
    QCOMPARE(employees->itemText(1), QStringLiteral("Kovač Ana"));
}

void TestStavkaBlagajneNalog::confirmChecks_data()
{
    QTest::addColumn<QString>("amount");
    QTest::addColumn<QString>("currency");
    QTest::addColumn<int>("kind");
    QTest::addColumn<int>("employee");
    QTest::addColumn<QString>("description");
    QTest::addColumn<QString>("message"); // empty: accepted unless `accepted` is false
    QTest::addColumn<bool>("accepted");

    const QString zero = QStringLiteral("Nije moguće evidentirati stavku iznosa 0,00!");
    const QString noKind = QStringLiteral("Morate definirati tip transakcije!");
    const QString noEmployee = QStringLiteral("Stavka uz nalog mora biti vezana uz djelatnike na nalogu!");
    // Every check is failing here, yet only the zero message appears, so the zero check runs
    // before all the others.
    QTest::newRow("zero first") << "0,00" << "" << -1 << -1 << "" << zero << false;
    // "0,004" counts as zero because the amount is taken to cents.
    QTest::newRow("below half a cent") << "0,004" << "EUR" << 2 << 0 << "" << zero << false;
    // A non-zero amount without a currency leaves the dialog open with no message, and this check
    // comes before the kind check.
    QTest::newRow("no currency: stays open silently") << "10" << "" << -1 << -1 << "" << "" << false;
    QTest::newRow("no kind") << "10" << "EUR" << -1 << -1 << "" << noKind << false;
    // The kind is checked before the employee, since the previous row reports only the missing
    // kind.
    QTest::newRow("no employee") << "10" << "EUR" << 2 << -1 << "" << noEmployee << false;
    QTest::newRow("text") << "deset" << "EUR" << 2 << 0 << ""
                          << "Polje \"Iznos:\" mora sadržavati broj!" << false;
    QTest::newRow("negative") << "-10" << "EUR" << 2 << 0 << ""
                              << "Polje \"Iznos:\" ne može biti negativno!" << false;
    // 99.999,995 rounds up to 100.000,00 and is rejected as too large, while 99.999,99 in the
    // "largest amount" row is accepted.
    QTest::newRow("beyond the column") << "99.999,995" << "EUR" << 2 << 0 << ""
                                       << "Vrijednost u polju \"Iznos:\" je prevelika!" << false;
    QTest::newRow("outside the code page") << "10" << "EUR" << 2 << 0 << "Dnevnice ₤"
                                           << "Opis: Znak \"₤\"" << false;
    QTest::newRow("largest amount") << "99.999,99" << "EUR" << 2 << 0 << "" << "" << true;
    // The dot is a thousands separator and the comma the decimal point, so this parses as 1250.5.
    QTest::newRow("complete") << "1.250,5" << "USD" << 5 << 1 << "Prijenos" << "" << true;
}

void TestStavkaBlagajneNalog::confirmChecks()
{
    QFETCH(QString, amount);
    QFETCH(QString, currency);
    QFETCH(int, kind);
    QFETCH(int, employee);
    QFETCH(QString, description);
    QFETCH(QString, message);
    QFETCH(bool, accepted);

    m_dialog->show();
    child<QLineEdit>("amount")->setText(amount);
    child<QLineEdit>("description")->setText(description);
    child<CurrencyComboBox>("currency")->setCurrentCode(currency);
    child<QComboBox>("kind")->setCurrentIndex(kind);
    child<QComboBox>("employee")->setCurrentIndex(employee);
    QTest::mouseClick(child<QPushButton>("confirm"), Qt::LeftButton);

    if (message.isEmpty()) {
        QVERIFY(m_prompter->messages.isEmpty());
    } else {
        // Exactly one message is allowed, so a row that triggers two checks at once fails.
        QCOMPARE(m_prompter->messages.size(), 1);
        QVERIFY2(m_prompter->messages.first().startsWith(message), qPrintable(m_prompter->messages.first()));
    }
    // Acceptance requires both an Accepted result and a hidden dialog. A rejected row must also
    // stay visible, which catches a dialog that closes without accepting.
    QCOMPARE(m_dialog->result() == QDialog::Accepted && !m_dialog->isVisible(), accepted);
    if (!accepted) {
        QVERIFY(m_dialog->isVisible());
        return;
    }
    const QDateTime now(QDate(2026, 3, 6), QTime(10, 0));
    // The entry's date comes from the date control prepared in init, while both entered and
    // changed take the given time.
    const Blagajna entry = m_dialog->newEntry(now);
    // A new entry has no id, no order and is not automatic.
    QCOMPARE(entry.id, -1);
    QCOMPARE(entry.orderId, -1);
    QVERIFY(!entry.automatic);
    QCOMPARE(entry.amount, ParseAmount(amount));
    QCOMPARE(entry.currency, currency);
    QCOMPARE(entry.kind, kind);
    QCOMPARE(entry.employeeId, m_employees.at(employee).id);
    QCOMPARE(entry.employeeName, m_employees.at(employee).name);
    QCOMPARE(entry.description, description);
    QCOMPARE(entry.date.date(), QDate(2026, 3, 5));
    QCOMPARE(entry.entered, now);
    QCOMPARE(entry.changed, now);
}

void TestStavkaBlagajneNalog::changeKeepsIdAndAutomaticFlag()
{
    Blagajna stored;
    stored.id = 41;
    stored.automatic = true;
    stored.orderId = 3;
    stored.orderLabel = QStringLiteral("12/2026");
    stored.kind = Blagajna::AllowancePayment;
    stored.amount = 1036;
    stored.currency = QStringLiteral("EUR");
    stored.employeeId = 9;
    stored.employeeName = QStringLiteral("Kovač Ana");
    stored.description = QStringLiteral("Isplata dnevnica");
    stored.voucherLabel = QStringLiteral("IS-__");
    stored.date = QDateTime(QDate(2026, 3, 1), QTime(0, 0));

    m_dialog->prepareChange(stored, m_employees, m_currencies);
    m_dialog->show();
    QCOMPARE(child<QPushButton>("confirm")->text(), QStringLiteral("Promijeni"));
    // The stored 1036 is shown with a thousands dot and two decimals.
    QCOMPARE(child<QLineEdit>("amount")->text(), QStringLiteral("1.036,00"));
    QCOMPARE(m_dialog->employee().id, 9);
    // The stored AllowancePayment kind appears as combo index 2.
    QCOMPARE(m_dialog->kind(), 2);
    QCOMPARE(m_dialog->currency(), QStringLiteral("EUR"));
    QCOMPARE(child<QLineEdit>("voucherLabel")->text(), QStringLiteral("IS-__"));

    child<QLineEdit>("amount")->setText(QStringLiteral("1000,5"));
    // Emitting editingFinished directly triggers the reformatting without a focus change, so
    // "1000,5" becomes "1.000,50".
    child<QLineEdit>("amount")->editingFinished();
    QCOMPARE(child<QLineEdit>("amount")->text(), QStringLiteral("1.000,50"));
    child<QComboBox>("employee")->setCurrentIndex(0);
    QTest::mouseClick(child<QPushButton>("confirm"), Qt::LeftButton);
    QCOMPARE(m_dialog->result(), int(QDialog::Accepted));

    const QDateTime now(QDate(2026, 3, 7), QTime(8, 0));
    // applyTo keeps id, automatic and orderId from the stored entry and takes the amount and the
    // employee from the controls. Employee index 0 gives id 7.
    m_dialog->applyTo(stored, now);
    QCOMPARE(stored.id, 41);
    QVERIFY(stored.automatic);
    QCOMPARE(stored.orderId, 3);
    QCOMPARE(stored.amount, 1000.5);
    QCOMPARE(stored.employeeId, 7);
    QCOMPARE(stored.employeeName, QStringLiteral("Horvat Ivan"));
    QCOMPARE(stored.changed, now);
}

void TestStavkaBlagajneNalog::positionKeptAndMovedOntoTheScreen()
{
    m_dialog->show();
    // Moving after show sets the position that cancelling saves under the poz/StavkeBL and
    // poz/StavkeBT keys.
    m_dialog->move(120, 90);
    QTest::mouseClick(child<QPushButton>("cancel"), Qt::LeftButton);
    {
        // Each scoped QSettings is destroyed at the closing brace, before the next dialog reads
        // the file.
        QSettings store(userSettingsFile(), QSettings::IniFormat);
        QCOMPARE(store.value(QStringLiteral("poz/StavkeBL")).toInt(), 120);
        QCOMPARE(store.value(QStringLiteral("poz/StavkeBT")).toInt(), 90);
    }

    TStavkaBlagajneNalog second;
    second.show();
    // A new dialog restores the saved position when shown.
    QCOMPARE(second.pos(), QPoint(120, 90));
    second.reject();

    {
        QSettings store(userSettingsFile(), QSettings::IniFormat);
        // Coordinates far off any screen must not be used as they are: the third dialog has to
        // land inside the primary screen's available area.
        store.setValue(QStringLiteral("poz/StavkeBL"), 40000);
        store.setValue(QStringLiteral("poz/StavkeBT"), -40000);
    }
    TStavkaBlagajneNalog third;
    third.show();
    QVERIFY(QGuiApplication::primaryScreen()->availableGeometry().contains(third.pos()));
}

// The moc include is needed because the Q_OBJECT class is declared in this source file.
QTEST_MAIN(TestStavkaBlagajneNalog)
#include "tst_tstavkablagajnenalog.moc"
