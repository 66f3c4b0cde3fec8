/*
 * Tests reading the central bank's JSON list of euro middle rates and importing it into TECAJ,
 * each test on a fresh database that init fills with six currencies. BankRateList parses bytes or
 * a file and refuses the list with one message naming the first fault. BankRateImport::plan then
 * sets each listed rate against the accounting currency and what TECAJ already holds, and apply
 * writes the plan. The import helper runs parse, plan and apply in that order and can force
 * replacement; rates reads TECAJ back sorted so whole tables can be compared.
 */
#include "core/TDataModule1.h"
#include "reference/BankRateImport.h"
#include "reference/BankRateList.h"
#include "support/ScriptedProgress.h"
#include "support/TestDatabase.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <memory>

using namespace kalvor;

// The central bank's rate list against the euro: reading it strictly, and
// writing its rates into TECAJ on a real database.
class TestBankRateImport : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    // Each row pairs raw list bytes with the reason expected right after the common error prefix.
    void badListsAreRefused_data();
    void badListsAreRefused();
    // A file over the size limit must be refused from its size alone, as must paths that are
    // missing or are not files.
    void oversizedFileIsRefusedUnread();
    void importsKeptCurrenciesAsOneUnitInEuro();
    void reimportChangesNothingUnlessReplaced();
    void rateThatRoundsToZeroIsNotStored();
    void stoppedImportWritesNothing();
    // Rows give the accounting currency, an optional stored euro rate, the expected rates for the
    // list's day and the codes expected to be skipped.
    void otherAccountingCurrency_data();
    void otherAccountingCurrency();

private:
    // Raw bytes of the shared list fixture; the test aborts if it cannot be opened.
    QByteArray fixture() const;
    // Parses the fixture, plans it for the given accounting currency and applies the plan, with
    // every planned rate's replace flag set to replace.
    BankRateImport::Result import(const QString &accounting, bool replace = false);
    // All TECAJ rows as DATUM, VALUTA, KURS, sorted by currency and then date so expectations can
    // be written in a fixed order.
    QVector<QVariantList> rates();

    // Data module giving the database, the read query and the transaction that BankRateImport is
    // built on; recreated for every test.
    std::unique_ptr<TDataModule1> m_dm;
    // Test database over m_dm's DB; it must be destroyed before m_dm, which cleanup does.
    std::unique_ptr<test::TestDatabase> m_db;
};

void TestBankRateImport::init()
{
    m_dm = std::make_unique<TDataModule1>();
    m_db = std::make_unique<test::TestDatabase>(m_dm->DB);
    // Only these six codes are kept currencies, with the code in both VALUTE columns; the
    // fixture's AUD is missing on purpose, so it is always skipped.
    for (const char *code : {"EUR", "USD", "CHF", "GBP", "HUF", "HRK"})
        m_db->exec(QStringLiteral("INSERT INTO VALUTE VALUES (:C,:C)"), {{QStringLiteral("C"), QString::fromLatin1(code)}});
}

void TestBankRateImport::cleanup()
{
    // Reset the database first because it was built on m_dm->DB.
    m_db.reset();
    m_dm.reset();
}

QByteArray TestBankRateImport::fixture() const
{
    QFile file(QFINDTESTDATA("data/tecajna-lista.json"));
    if (!file.open(QIODevice::ReadOnly))
        qFatal("no rate list fixture");
    return file.readAll();
}

BankRateImport::Result TestBankRateImport::import(const QString &accounting, bool replace)
{
    BankRateList list;
    if (!list.parse(fixture(), QStringLiteral("lista.json")))
        qFatal("%s", qPrintable(list.error()));
    BankRateImport importer(m_dm->Read, m_dm->IBTransaction1);
    BankRateImport::Plan plan = importer.plan(list, accounting);
    // plan leaves replace unset; forcing it here lets one call test both keeping and replacing an
    // existing rate.
    for (BankRateImport::Planned &p : plan.rates)
        p.replace = replace;
    return importer.apply(plan);
}

QVector<QVariantList> TestBankRateImport::rates()
{
    return m_db->rows(QStringLiteral("SELECT DATUM, VALUTA, KURS FROM TECAJ ORDER BY VALUTA, DATUM"));
}

void TestBankRateImport::badListsAreRefused_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("why");

    // A valid first entry, so the faults below sit in entry 2 and the messages must count entries
    // from 1.
    const QByteArray usd = R"({"datum_primjene":"2024-01-02","valuta":"USD","srednji_tecaj":"1,0956"})";
    const auto list = [&](const QByteArray &entry) { return "[" + usd + "," + entry + "]"; };

    QTest::newRow("empty") << QByteArray() << "datoteka je prazna";
    QTest::newRow("blank") << QByteArray(" \n\t") << "datoteka je prazna";
    QTest::newRow("not json") << QByteArray("Tečajna lista br. 1") << "nije JSON";
    // The first 500 bytes of the fixture must be reported as cut off rather than as not being
    // JSON.
    QTest::newRow("truncated") << fixture().left(500) << "datoteka je odrezana";
    QTest::newRow("object") << usd << "JSON je jedan objekt, a ne popis tečajeva";
    QTest::newRow("empty array") << QByteArray("[]") << "popis ne sadrži nijedan tečaj";
    QTest::newRow("entry not an object") << list("\"USD\"") << "stavka 2 nije objekt s tečajem";
    QTest::newRow("no currency")
        << list(R"({"datum_primjene":"2024-01-02","srednji_tecaj":"0,9297"})") << "stavka 2 nema \"valuta\"";
    QTest::newRow("currency no code")
        << list(R"({"datum_primjene":"2024-01-02","valuta":12,"srednji_tecaj":"0,9297"})")
        << "stavka 2: \"valuta\" nije oznaka valute (12)";
    QTest::newRow("no rate")
        << list(R"({"datum_primjene":"2024-01-02","valuta":"CHF"})") << "stavka 2 (CHF) nema \"srednji_tecaj\"";
    QTest::newRow("rate 0")
        << list(R"({"datum_primjene":"2024-01-02","valuta":"CHF","srednji_tecaj":"0,0000"})")
        << "stavka 2 (CHF): \"srednji_tecaj\" nije veći od nule (\"0,0000\")";
    QTest::newRow("negative rate")
        << list(R"({"datum_primjene":"2024-01-02","valuta":"CHF","srednji_tecaj":"-0,9297"})")
        << "stavka 2 (CHF): \"srednji_tecaj\" nije veći od nule (\"-0,9297\")";
    QTest::newRow("rate not a number")
        << list(R"({"datum_primjene":"2024-01-02","valuta":"CHF","srednji_tecaj":"0,92a7"})")
        << "stavka 2 (CHF): \"srednji_tecaj\" nije broj (\"0,92a7\")";
    // A thousands separator is not accepted, so a grouped number is refused as not a number.
    QTest::newRow("rate grouped")
        << list(R"({"datum_primjene":"2024-01-02","valuta":"HUF","srednji_tecaj":"1.382,80"})")
        << "stavka 2 (HUF): \"srednji_tecaj\" nije broj (\"1.382,80\")";
    QTest::newRow("no date") << list(R"({"valuta":"CHF","srednji_tecaj":"0,9297"})")
                             << "stavka 2 (CHF) nema \"datum_primjene\"";
    // February 30 has the right shape but is no real date, so it is refused like a date written in
    // another form.
    QTest::newRow("date not a date")
        << list(R"({"datum_primjene":"2024-02-30","valuta":"CHF","srednji_tecaj":"0,9297"})")
        << "stavka 2 (CHF): \"datum_primjene\" nije datum oblika GGGG-MM-DD (\"2024-02-30\")";
    QTest::newRow("date written otherwise")
        << list(R"({"datum_primjene":"02.01.2024.","valuta":"CHF","srednji_tecaj":"0,9297"})")
        << "stavka 2 (CHF): \"datum_primjene\" nije datum oblika GGGG-MM-DD (\"02.01.2024.\")";
    // The code is compared without regard to case: "usd" repeats USD on the same day, and the
    // message names USD and the earlier entry.
    QTest::newRow("currency twice on a day")
        << list(R"({"datum_primjene":"2024-01-02","valuta":"usd","srednji_tecaj":"1,0957"})")
        << "stavka 2 (USD): tečaj za 02.01.2024. ponavlja se (već u stavci 1)";
    // The first bad entry is the one named.
    QTest::newRow("first of two bad entries")
        << "[" + usd + R"(,{"valuta":"CHF"},{"valuta":"GBP","srednji_tecaj":"x"}])"
        << "stavka 2 (CHF) nema \"srednji_tecaj\"";
    // 2 MiB of bytes in a fixed pattern, under the size limit, so the parser itself must reject it
    // as not JSON.
    QByteArray junk(2 * 1024 * 1024, '\0');
    for (qsizetype i = 0; i < junk.size(); ++i)
        junk[i] = char((i * 7919) % 251);
    QTest::newRow("junk") << junk << "nije JSON";
}

void TestBankRateImport::badListsAreRefused()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QString, why);
    BankRateList list;
    // The path is used only in the message; nothing is read from it.
    QVERIFY(!list.parse(bytes, QStringLiteral("/tmp/lista.json")));
    // A refused list must hold no rates at all, not the entries before the fault.
    QVERIFY(list.rates().isEmpty());
    QVERIFY2(list.error().startsWith(QStringLiteral("Datoteka /tmp/lista.json nije ispravna tečajna lista: ") + why),
             qPrintable(list.error()));
    // Every refusal ends by saying that no rate was written.
    QVERIFY(list.error().endsWith(QStringLiteral("Nijedan tečaj nije upisan.")));
}

void TestBankRateImport::oversizedFileIsRefusedUnread()
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("smece.json"));
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    const QByteArray block(1024 * 1024, 'x');
    // Fifty 1 MiB blocks make 50 MiB, well over the 10 MB limit.
    for (int i = 0; i < 50; ++i)
        file.write(block);
    file.close();
    BankRateList list;
    QVERIFY(!list.read(path));
    QCOMPARE(list.error(), QStringLiteral("Datoteka %1 nije ispravna tečajna lista: datoteka je veća od 10 MB. "
                                          "Nijedan tečaj nije upisan.").arg(path));
    QVERIFY(!list.read(dir.filePath(QStringLiteral("nema.json"))));
    QVERIFY(list.error().contains(QStringLiteral("datoteka ne postoji")));
    // A directory exists but is not a regular file and gets its own reason.
    QVERIFY(!list.read(dir.path()));
    QVERIFY(list.error().contains(QStringLiteral("nije obična datoteka")));
}

void TestBankRateImport::importsKeptCurrenciesAsOneUnitInEuro()
{
    const BankRateImport::Result result = import(QStringLiteral("EUR"));
    // Four kept currencies are written and AUD is skipped; a rate for one unit in euro is the
    // inverse of the listed middle rate, e.g. USD 1/1,0956 rounds to 0.9127419.
    QCOMPARE(result.written, 4);
    QCOMPARE(result.replaced, 0);
    QCOMPARE(result.skipped.size(), 1);
    QCOMPARE(result.skipped.at(0).source.currency, QStringLiteral("AUD"));
    QCOMPARE(result.skipped.at(0).reason, QStringLiteral("valuta nije u popisu valuta"));
    const QDate day(2024, 1, 2);
    const QVector<QVariantList> expected{{day, "CHF", 1.0756158}, {day, "GBP", 1.1558956},
                                         {day, "HUF", 0.0026123}, {day, "USD", 0.9127419}};
    QCOMPARE(rates(), expected);
    // The summary lists the counts, then each skipped rate with its code, date and reason.
    QCOMPARE(BankRateImport::summary(result, QStringLiteral("lista.json")),
             QStringLiteral("Tečajna lista: lista.json\nUpisano tečajeva: 4\nZamijenjeno: 0\nPreskočeno: 1\n"
                            "  AUD 02.01.2024.: valuta nije u popisu valuta"));
}

void TestBankRateImport::reimportChangesNothingUnlessReplaced()
{
    import(QStringLiteral("EUR"));
    const QVector<QVariantList> first = rates();

    // The same list again: every rate is there already.
    BankRateImport::Result again = import(QStringLiteral("EUR"));
    QCOMPARE(again.written + again.replaced, 0);
    // All four rates already exist with the same value and AUD is still unknown, so five rates are
    // skipped.
    QCOMPARE(again.skipped.size(), 5);
    QCOMPARE(again.skipped.at(1).reason, QStringLiteral("isti tečaj već postoji"));
    QCOMPARE(rates(), first);

    // A rate typed by hand differs: kept unless replaced, then it is the
    // only rate of that day.
    m_db->exec(QStringLiteral("UPDATE TECAJ SET KURS=0.9 WHERE VALUTA='USD'"));
    BankRateList list;
    QVERIFY(list.parse(fixture(), QStringLiteral("lista.json")));
    BankRateImport importer(m_dm->Read, m_dm->IBTransaction1);
    BankRateImport::Plan plan = importer.plan(list, QStringLiteral("EUR"));
    QStringList conflicts;
    // conflicts() is true only where the stored rate differs from the planned one, so only the
    // edited USD rate yields a question.
    for (const BankRateImport::Planned &p : plan.rates)
        if (p.conflicts())
            conflicts << BankRateImport::replaceQuestion(p);
    QCOMPARE(conflicts, QStringList{QStringLiteral("Tečaj za USD od 02.01.2024. već postoji. Zamijeniti?")});
    again = importer.apply(plan);
    QCOMPARE(again.written + again.replaced, 0);
    // Without replace, the differing rate is skipped and its reason shows the stored value to
    // seven decimals.
    QVERIFY(again.skipped.last().reason.startsWith(QStringLiteral("tečaj već postoji (0,9000000)")));
    QCOMPARE(m_db->scalar(QStringLiteral("SELECT KURS FROM TECAJ WHERE VALUTA='USD'")).toDouble(), 0.9);

    // With replace forced, the edited USD rate is overwritten with the listed one, which restores
    // the table of the first import exactly.
    again = import(QStringLiteral("EUR"), true);
    QCOMPARE(again.replaced, 1);
    QCOMPARE(again.written, 0);
    QCOMPARE(rates(), first);
}

// "Prekini" in the middle of the list: the rates written before it are
// rolled back with the rest.
void TestBankRateImport::stoppedImportWritesNothing()
{
    test::ScriptedProgress progress;
    // The scripted progress asks to stop on reaching step 2 of the run.
    progress.stopAt = 2;
    const BankRateImport::Result result = import(QStringLiteral("EUR"));
    QVERIFY(result.stopped);
    QCOMPARE(result.written + result.replaced, 0);
    QCOMPARE(progress.labels, QStringList{QStringLiteral("Uvoz tečajne liste…")});
    // The step count covers only the planned rates, so AUD adds no step.
    QCOMPARE(progress.steps, QList<int>{4}); // AUD is not kept: not planned
    QCOMPARE(progress.reached, QList<int>{2});
    // The progress is ended once even though the import was stopped.
    QCOMPARE(progress.ended, 1);
    QCOMPARE(rates(), QVector<QVariantList>());

    // Not stopped, the same list is written whole.
    progress.stopAt = -1;
    // With stopping turned off, the same fixture writes all four rates, so the rollback left
    // nothing behind.
    QCOMPARE(import(QStringLiteral("EUR")).written, 4);
}

// One unit of a currency whose middle rate is above 20 000 000 is worth less
// than the seventh decimal: it is skipped, never stored as 0. A 0 stored by an
// earlier import is no rate and gives way to the listed one without asking.
void TestBankRateImport::rateThatRoundsToZeroIsNotStored()
{
    m_db->exec(QStringLiteral("INSERT INTO VALUTE VALUES ('VES','VES')"));
    // A stored 0 for USD stands in TECAJ before the import and must not count as a conflict.
    m_db->exec(QStringLiteral("INSERT INTO TECAJ VALUES ('2024-01-02','USD',0)"));
    BankRateList list;
    QVERIFY2(list.parse(R"([{"datum_primjene":"2024-01-02","valuta":"USD","srednji_tecaj":"1,0956"},
                            {"datum_primjene":"2024-01-02","valuta":"VES","srednji_tecaj":"25000000,00"},
                            {"datum_primjene":"2024-01-02","valuta":"GBP","srednji_tecaj":"0,86513"}])",
                        QStringLiteral("lista.json")),
             qPrintable(list.error()));
    BankRateImport importer(m_dm->Read, m_dm->IBTransaction1);
    BankRateImport::Plan plan = importer.plan(list, QStringLiteral("EUR"));
    // VES gives 1/25000000 = 0.00000004, which is 0 at seven decimals, so only USD and GBP are
    // planned.
    QCOMPARE(plan.rates.size(), 2);
    for (const BankRateImport::Planned &p : plan.rates)
        QVERIFY(!p.conflicts());
    const QString why = QStringLiteral("tečaj zaokružen na sedam decimala iznosi 0 (srednji tečaj 25.000.000,0000000), "
                                       "nije upisan");
    QCOMPARE(plan.skipped.size(), 1);
    QCOMPARE(plan.skipped.first().reason, why);

    // A plan changed after the fact still writes no 0.
    BankRateImport::Planned zero = plan.rates.first();
    zero.source.currency = QStringLiteral("VES");
    zero.rate = 0;
    // Appends a VES entry with rate 0 to test that apply itself refuses to store a 0.
    plan.rates << zero;
    const BankRateImport::Result result = importer.apply(plan);
    // GBP is written as 1/0,86513 = 1.1558956, USD replaces the stored 0, and the added VES entry
    // joins the planned skip, making two skipped rates.
    QCOMPARE(result.written, 1);
    QCOMPARE(result.replaced, 1);
    QCOMPARE(result.skipped.size(), 2);
    QCOMPARE(result.skipped.last().source.currency, QStringLiteral("VES"));
    const QDate day(2024, 1, 2);
    QCOMPARE(rates(), (QVector<QVariantList>{{day, "GBP", 1.1558956}, {day, "USD", 0.9127419}}));
    QVERIFY(BankRateImport::summary(result, QStringLiteral("lista.json"))
                .contains(QStringLiteral("Upisano tečajeva: 1\nZamijenjeno: 1\nPreskočeno: 2\n  VES 02.01.2024.: ") + why));
}

void TestBankRateImport::otherAccountingCurrency_data()
{
    QTest::addColumn<QString>("accounting");
    // The stored euro row is dated 2023-12-29, before the list's day, and must still be found as
    // the rate valid on that day.
    QTest::addColumn<double>("storedEuro"); // the euro's stored rate, 0 for none
    QTest::addColumn<QVector<QVariantList>>("expected");
    QTest::addColumn<QStringList>("skipped");

    const QDate day(2024, 1, 2);
    // Through the euro's stored rate valid that day.
    QTest::newRow("kuna")
        << "HRK" << 7.5345
        << QVector<QVariantList>{{day, "CHF", 8.1042272}, {day, "GBP", 8.7090957}, {day, "HUF", 0.0196826},
                                 {day, "USD", 6.8770537}}
        << QStringList{"AUD"};
    // With no euro rate stored, no kept currency can be converted, so every listed currency is
    // skipped and nothing is written.
    QTest::newRow("kuna without a euro rate")
        << "HRK" << 0.0 << QVector<QVariantList>{} << QStringList{"AUD", "CHF", "GBP", "HUF", "USD"};
    // Through the list's own rate of the accounting currency; the euro is
    // written too.
    QTest::newRow("dollar")
        << "USD" << 0.0
        << QVector<QVariantList>{{day, "CHF", 1.1784447}, {day, "EUR", 1.0956}, {day, "GBP", 1.2663993},
                                 {day, "HUF", 0.0028621}}
        << QStringList{"AUD"};
}

void TestBankRateImport::otherAccountingCurrency()
{
    QFETCH(QString, accounting);
    QFETCH(double, storedEuro);
    QFETCH(QVector<QVariantList>, expected);
    QFETCH(QStringList, skipped);
    // A stored euro rate of 0 in the data means no row is inserted.
    if (storedEuro > 0)
        m_db->exec(QStringLiteral("INSERT INTO TECAJ VALUES ('2023-12-29','EUR',:K)"), {{QStringLiteral("K"), storedEuro}});
    const BankRateImport::Result result = import(accounting);
    QStringList skippedCodes;
    for (const BankRateImport::Skipped &s : result.skipped)
        skippedCodes << s.source.currency;
    QCOMPARE(skippedCodes, skipped);
    QVector<QVariantList> written;
    // Only rows for the list's day count, so the inserted euro row of 2023-12-29 stays out of the
    // comparison.
    for (const QVariantList &row : rates())
        if (row.at(0).toDate() == QDate(2024, 1, 2))
            written << row;
    QCOMPARE(written, expected);
}

QTEST_GUILESS_MAIN(TestBankRateImport)
#include "tst_bankrateimport.moc"
