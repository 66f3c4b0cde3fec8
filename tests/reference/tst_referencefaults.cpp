// The reference data's writes with a failure forced at each of their
// statements in turn: the imports of the central bank's rate list and of a
// file of allowance rates, and the entries that check before they insert;
// each failure is reported and leaves every table as it was. Through the
// currencies screen, the import's message names the database's reason.

#include "core/Settings.h"
#include "core/TDataModule1.h"
#include "reference/AllowanceRateFile.h"
#include "reference/AllowanceRateImport.h"
#include "reference/AllowanceRates.h"
#include "reference/BankRateImport.h"
#include "reference/BankRateList.h"
#include "reference/Countries.h"
#include "reference/CurrencyRepository.h"
#include "reference/ExchangeRates.h"
#include "reference/ui/TObradaValuta.h"
#include "support/FaultSweep.h"
#include "support/ScriptedPrompter.h"
#include "support/SourceFiles.h"
#include "support/TestDatabase.h"

#include <QFile>
#include <QPushButton>
#include <QTest>
#include <memory>

using namespace kalvor;

class TestReferenceFaults : public QObject
{
    Q_OBJECT

    QTemporaryDir m_config;
    std::unique_ptr<TDataModule1> m_dm;
    std::unique_ptr<test::TestDatabase> m_db;

    static QString bankList() { return test::SourcePath(QStringLiteral("tests/reference/data/tecajna-lista.json")); }

    // A euro company keeping some of the list's currencies, with rates of
    // the list's first day for two of them.
    void keepCurrencies()
    {
        for (const char *code : {"EUR", "CHF", "GBP", "USD", "HUF"})
            m_db->exec(QStringLiteral("INSERT INTO VALUTE VALUES (:C,:C)"), {{QStringLiteral("C"), QString::fromLatin1(code)}});
        m_db->exec(QStringLiteral("INSERT INTO TECAJ VALUES ('2024-01-02','CHF',1.1)"));
        m_db->exec(QStringLiteral("INSERT INTO TECAJ VALUES ('2024-01-02','USD',0.9)"));
    }

private slots:
    void initTestCase() { qputenv("KALVOR_CONFIG_DIR", m_config.path().toUtf8()); }

    void init()
    {
        m_dm = std::make_unique<TDataModule1>();
        m_db = std::make_unique<test::TestDatabase>(m_dm->DB);
    }

    void cleanup()
    {
        m_db.reset();
        m_dm.reset();
    }

    // Every rate of the list, the stored ones replaced.
    void bankListEveryStatementFails()
    {
        VERIFY_DB(keepCurrencies());
        QFile file(bankList());
        QVERIFY(file.open(QIODevice::ReadOnly));
        BankRateList list;
        QVERIFY(list.parse(file.readAll(), file.fileName()));
        BankRateImport importer(m_dm->Read, m_dm->IBTransaction1);
        BankRateImport::Plan plan;
        VERIFY_DB(plan = importer.plan(list, QStringLiteral("EUR")));
        for (BankRateImport::Planned &p : plan.rates)
            p.replace = true;
        QVERIFY(plan.rates.size() > 3);
        VERIFY_FAULT_SWEEP("central bank's list", m_dm->IBTransaction1, [&] {
            const BankRateImport::Result result = importer.apply(plan);
            return result.written + result.replaced > 0;
        });
    }

    // New currencies and countries with their rates, beside a stored one.
    void allowanceRatesEveryStatementFails()
    {
        VERIFY_DB(m_db->exec(QStringLiteral("INSERT INTO DRZAVE (ID,DRZAVA,OZNAKA) VALUES (1,'Austrija','AT')")));
        VERIFY_DB(m_db->exec(QStringLiteral("INSERT INTO VALUTE VALUES ('EUR','euro')")));
        AllowanceRateFile file;
        file.parse(QByteArray("Austrija\t35,50\tEUR\rSrbija\t40\tRSD\rMakedonija\t45,25\tMKD\rItalija\t50\tEUR\r"));
        AllowanceRateImport import(*m_dm);
        AllowanceRateImport::Plan plan;
        VERIFY_DB(plan = import.plan(file, QDate(2024, 5, 1)));
        QCOMPARE(plan.rates.size(), 4);
        QCOMPARE(plan.newCountries.size(), 3);
        VERIFY_FAULT_SWEEP("allowance rates", m_dm->IBTransaction1,
                           [&] { return import.apply(plan).ratesImported == 4; });
    }

    // The entries of the currencies and countries screens: a check, then
    // the insert.
    void entriesEveryStatementFails_data()
    {
        QTest::addColumn<int>("entry");
        QTest::newRow("currency added") << 0;
        QTest::newRow("country added") << 1;
        QTest::newRow("allowance rate added") << 2;
        QTest::newRow("exchange rate added") << 3;
    }

    void entriesEveryStatementFails()
    {
        QFETCH(int, entry);
        VERIFY_DB(m_db->exec(QStringLiteral("INSERT INTO DRZAVE (ID,DRZAVA,OZNAKA) VALUES (1,'Austrija','AT')")));
        VERIFY_DB(m_db->exec(QStringLiteral("INSERT INTO VALUTE VALUES ('EUR','euro')")));
        const auto add = [&] {
            switch (entry) {
            case 0:
                return CurrencyRepository(*m_dm).add(QStringLiteral("CHF"), QStringLiteral("franak"))
                    == CurrencyRepository::AddResult::Added;
            case 1:
                return Countries(*m_dm).add(QStringLiteral("CH"), QStringLiteral("Švicarska")).has_value();
            case 2:
                return AllowanceRates(*m_dm).add(1, QDate(2024, 5, 1), QStringLiteral("EUR"), 35.5)
                    == AllowanceRates::AddResult::Added;
            default:
                return ExchangeRates(*m_dm).add(QDate(2024, 5, 1), QStringLiteral("EUR"), 1)
                    == ExchangeRates::AddResult::Added;
            }
        };
        VERIFY_FAULT_SWEEP(QTest::currentDataTag(), m_dm->IBTransaction1, add);
    }

    // "Uvoz tečajne liste HNB..." failing at the rate after the second one
    // written: the import's message with the database's reason, and no rate
    // of the list stored.
    void bankListThroughTheScreen()
    {
        test::ScriptedPrompter prompter;
        Settings::current().set(QStringLiteral("DefValuta"), QStringLiteral("EUR"));
        VERIFY_DB(keepCurrencies());
        const QString before = test::TableFingerprint(m_dm->IBTransaction1);
        TObradaValuta screen(*m_dm);
        screen.prepareRatesTab(QDate(2024, 3, 14));
        int inserts = 0;
        m_dm->DB.setStatementSink([&inserts](const QString &sql) {
            if (sql.startsWith(QStringLiteral("INSERT INTO TECAJ")) && ++inserts == 2)
                db::Database::failStatement(1);
        });
        prompter.fileNames.enqueue(bankList());
        prompter.choices.enqueue(QStringLiteral("Da za sve"));
        QTest::mouseClick(screen.findChild<QPushButton *>(QStringLiteral("importBankList")), Qt::LeftButton);
        m_dm->DB.setStatementSink({});
        QVERIFY(!db::Database::isFailureArmed());
        QCOMPARE(prompter.messages,
                 QStringList{QStringLiteral("Uvoz tečajne liste nije proveden, u bazi se ništa nije promijenilo.\n")
                             + db::Database::injectedFailureMessage()});
        QCOMPARE(prompter.kinds, QList<Prompter::Kind>{Prompter::Kind::Error});
        QVERIFY(!m_dm->IBTransaction1.isActive());
        QCOMPARE(test::TableFingerprint(m_dm->IBTransaction1), before);
    }
};

QTEST_MAIN(TestReferenceFaults)
#include "tst_referencefaults.moc"
