/*
 * Tests currencies and dated exchange rates on a database opened by test::TestDatabase over the DB
 * of a TDataModule1. init builds both objects and cleanup releases them. Rows are put into TECAJ
 * and VALUTE directly through insertRate or m_db->exec, or through the ExchangeRates and
 * CurrencyRepository methods. The tables are then read back through those classes or through
 * scalar and rows queries. Most write tests also check that IBTransaction1 is inactive afterwards,
 * so no call leaves a transaction open on the module. The last test compares TECAJSVE, row by row,
 * with a copy of its body taken from baseSchemaScript.
 */
#include "core/TDataModule1.h"
#include "core/db/DbError.h"
#include "reference/CurrencyRepository.h"
#include "reference/ExchangeRates.h"
#include "core/DatabaseCreator.h"
#include "core/db/Script.h"
#include "reference/ReferenceTexts.h"
#include "support/GeneratedCompanies.h"
#include "support/TestDatabase.h"

#include <QTest>
#include <memory>

using namespace kalvor;

// Currencies and dated exchange rates on a real database: the lookups through
// TECAJSVE, the rate history and the writes of the currency screen.
class TestExchangeRates : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void rateValidAtDate_data();
    void rateValidAtDate();
    void dayViewListsEveryCurrencyWithARate();
    void identicalRowsAreDeletedTogether();
    void historyIsNewestFirst();
    void addingAnExistingCodeStoresNothing();
    void deletingACurrencyLeavesItsRates();
    void renameMatchesTheOldNameToo();
    void refusedRatesStoreNothing_data();
    void refusedRatesStoreNothing();
    void currencyTextsThatCannotBeStored_data();
    void currencyTextsThatCannotBeStored();
    void ratesAtADateAsTheFirstProcedureBody();

private:
    void insertRate(const QDate &date, const QString &currency, double rate);
    // Both are replaced in init and released in cleanup; m_db is constructed over m_dm->DB, so the
    // module must exist first.
    std::unique_ptr<TDataModule1> m_dm;
    std::unique_ptr<test::TestDatabase> m_db;
};

void TestExchangeRates::init()
{
    // The module is created before the fixture because the fixture is given the module's DB
    // member.
    m_dm = std::make_unique<TDataModule1>();
    m_db = std::make_unique<test::TestDatabase>(m_dm->DB);
}

void TestExchangeRates::cleanup()
{
    // Released in the reverse order of init, because m_db was built over m_dm->DB.
    m_db.reset();
    m_dm.reset();
}

// Writes a TECAJ row with a plain INSERT, without any check from ExchangeRates, so tests can store
// rows that add would refuse, such as exact duplicates or rates of codes missing from VALUTE.
void TestExchangeRates::insertRate(const QDate &date, const QString &currency, double rate)
{
    m_db->exec(QStringLiteral("INSERT INTO TECAJ (DATUM,VALUTA,KURS) VALUES (:D,:V,:K)"),
               {{QStringLiteral("D"), date}, {QStringLiteral("V"), currency}, {QStringLiteral("K"), rate}});
}

void TestExchangeRates::rateValidAtDate_data()
{
    // EUR has 7.5 from 1 March and 7.6 from 15 March. A day takes the newest rate dated on or
    // before it, so 14 March gives 7.5, 15 March gives 7.6 and 28 February gives nothing.
    QTest::addColumn<QDate>("day");
    QTest::addColumn<bool>("found");
    QTest::addColumn<double>("rate");

    QTest::newRow("day before the later rate") << QDate(2024, 3, 14) << true << 7.5;
    QTest::newRow("day of the later rate") << QDate(2024, 3, 15) << true << 7.6;
    QTest::newRow("day of the first rate") << QDate(2024, 3, 1) << true << 7.5;
    QTest::newRow("before any rate") << QDate(2024, 2, 28) << false << 0.0;
}

void TestExchangeRates::rateValidAtDate()
{
    QFETCH(QDate, day);
    QFETCH(bool, found);
    QFETCH(double, rate);
    VERIFY_DB(insertRate(QDate(2024, 3, 1), QStringLiteral("EUR"), 7.5));
    VERIFY_DB(insertRate(QDate(2024, 3, 15), QStringLiteral("EUR"), 7.6));
    // The USD rate is older than any EUR rate, so a 28 February lookup finding nothing for EUR
    // shows that another currency's rate is never taken.
    VERIFY_DB(insertRate(QDate(2024, 2, 1), QStringLiteral("USD"), 6.1));

    ExchangeRates rates(*m_dm);
    std::optional<double> single;
    VERIFY_DB(single = rates.rateAt(QStringLiteral("EUR"), day));
    QCOMPARE(single.has_value(), found);
    QVector<ExchangeRate> all;
    VERIFY_DB(all = rates.ratesAt(day));
    // ratesAt returns a row per currency, so EUR is searched for rather than assumed to be first.
    const auto eur = std::find_if(all.cbegin(), all.cend(), [](const ExchangeRate &r) { return r.currency == "EUR"; });
    QCOMPARE(eur != all.cend(), found);
    if (found) {
        // Exact double comparison holds because the same literal values are read back.
        QCOMPARE(*single, rate);
        QCOMPARE(eur->rate, rate);
    }
    // A currency without any rate up to the day has none.
    VERIFY_DB(single = rates.rateAt(QStringLiteral("GBP"), day));
    QVERIFY(!single.has_value());
}

void TestExchangeRates::dayViewListsEveryCurrencyWithARate()
{
    // On 5 March only EUR and USD have a rate dated on or before the day; CHF starts on 9 March
    // and is left out. The codes are sorted so the check does not depend on the order ratesAt
    // returns.
    VERIFY_DB(insertRate(QDate(2024, 3, 1), QStringLiteral("EUR"), 7.5));
    VERIFY_DB(insertRate(QDate(2024, 3, 2), QStringLiteral("USD"), 6.25));
    VERIFY_DB(insertRate(QDate(2024, 3, 9), QStringLiteral("CHF"), 8.0));
    QVector<ExchangeRate> all;
    VERIFY_DB(all = ExchangeRates(*m_dm).ratesAt(QDate(2024, 3, 5)));
    QCOMPARE(all.size(), 2);
    QStringList codes;
    for (const ExchangeRate &r : all)
        codes << r.currency;
    codes.sort();
    QCOMPARE(codes, (QStringList{"EUR", "USD"}));
}

void TestExchangeRates::identicalRowsAreDeletedTogether()
{
    const QDate day(2024, 3, 1);
    // Two identical 7.5 rows and one 7.55 row on the same day. remove matches on date, currency
    // and rate together, so it deletes both 7.5 rows and leaves only the 7.55 row.
    VERIFY_DB(insertRate(day, QStringLiteral("EUR"), 7.5));
    VERIFY_DB(insertRate(day, QStringLiteral("EUR"), 7.5));
    VERIFY_DB(insertRate(day, QStringLiteral("EUR"), 7.55));
    ExchangeRates rates(*m_dm);
    QVector<ExchangeRate> history;
    VERIFY_DB(history = rates.history(QStringLiteral("EUR")));
    QCOMPARE(history.size(), 3);
    // Dereferencing without a check relies on the 7.5 rows inserted above.
    const ExchangeRate one = *std::find_if(history.cbegin(), history.cend(),
                                           [](const ExchangeRate &r) { return r.rate == 7.5; });
    QVERIFY(rates.remove(one.date, one.currency, one.rate));
    QVariant left;
    VERIFY_DB(left = m_db->scalar(QStringLiteral("SELECT COUNT(*) FROM TECAJ")));
    QCOMPARE(left.toInt(), 1);
    VERIFY_DB(left = m_db->scalar(QStringLiteral("SELECT KURS FROM TECAJ")));
    QCOMPARE(left.toDouble(), 7.55);
}

void TestExchangeRates::historyIsNewestFirst()
{
    // The codes go into VALUTE first because add refuses a currency that VALUTE lacks (see
    // refusedRatesStoreNothing).
    VERIFY_DB(m_db->exec(QStringLiteral("INSERT INTO VALUTE VALUES ('EUR','euro')")));
    VERIFY_DB(m_db->exec(QStringLiteral("INSERT INTO VALUTE VALUES ('USD','dolar')")));
    ExchangeRates rates(*m_dm);
    const auto added = ExchangeRates::AddResult::Added;
    // Added out of date order, so the order history returns comes from the dates: 10 March, then
    // 10 February, then 10 January. The USD rate checks that history keeps to one currency.
    QCOMPARE(rates.add(QDate(2024, 1, 10), QStringLiteral("EUR"), 7.4), added);
    QCOMPARE(rates.add(QDate(2024, 3, 10), QStringLiteral("EUR"), 7.6), added);
    QCOMPARE(rates.add(QDate(2024, 2, 10), QStringLiteral("EUR"), 7.5), added);
    QCOMPARE(rates.add(QDate(2024, 2, 11), QStringLiteral("USD"), 6.0), added);
    QVector<ExchangeRate> history;
    VERIFY_DB(history = rates.history(QStringLiteral("EUR")));
    QCOMPARE(history.size(), 3);
    QCOMPARE(history.at(0).date, QDate(2024, 3, 10));
    QCOMPARE(history.at(1).date, QDate(2024, 2, 10));
    QCOMPARE(history.at(2).rate, 7.4);
    // Every add must have finished its transaction.
    QVERIFY(!m_dm->IBTransaction1.isActive());
}

void TestExchangeRates::addingAnExistingCodeStoresNothing()
{
    // A second EUR returns Exists and keeps the first name. A seven-letter code is Refused by the
    // column width. The empty code is stored as a row of its own, and all() lists it before EUR.
    CurrencyRepository currencies(*m_dm);
    QCOMPARE(currencies.add(QStringLiteral("EUR"), QStringLiteral("euro")), CurrencyRepository::AddResult::Added);
    QCOMPARE(currencies.add(QStringLiteral("EUR"), QStringLiteral("drugi euro")), CurrencyRepository::AddResult::Exists);
    QCOMPARE(currencies.add(QStringLiteral("TOOLONG"), QStringLiteral("x")), CurrencyRepository::AddResult::Refused);
    // Empty texts are stored as they are.
    QCOMPARE(currencies.add(QString(""), QString("")), CurrencyRepository::AddResult::Added);
    QVector<Currency> all;
    VERIFY_DB(all = currencies.all());
    QCOMPARE(all.size(), 2);
    QCOMPARE(all.at(0).code, QString());
    QCOMPARE(all.at(1).code, QStringLiteral("EUR"));
    QCOMPARE(all.at(1).name, QStringLiteral("euro"));
    QVERIFY(!m_dm->IBTransaction1.isActive());
}

void TestExchangeRates::deletingACurrencyLeavesItsRates()
{
    CurrencyRepository currencies(*m_dm);
    QCOMPARE(currencies.add(QStringLiteral("EUR"), QStringLiteral("euro")), CurrencyRepository::AddResult::Added);
    VERIFY_DB(insertRate(QDate(2024, 3, 1), QStringLiteral("EUR"), 7.5));
    // Removing the currency does not touch TECAJ: the rate row survives with a code no longer in
    // VALUTE.
    QVERIFY(currencies.remove(QStringLiteral("EUR")));
    QVariant n;
    VERIFY_DB(n = m_db->scalar(QStringLiteral("SELECT COUNT(*) FROM VALUTE")));
    QCOMPARE(n.toInt(), 0);
    VERIFY_DB(n = m_db->scalar(QStringLiteral("SELECT COUNT(*) FROM TECAJ")));
    QCOMPARE(n.toInt(), 1);
}

void TestExchangeRates::renameMatchesTheOldNameToo()
{
    // change takes the old code and old name and updates only a row that still has both. After the
    // outside rename, EUR no longer matches and 0 rows change, while USD matches and becomes USN.
    CurrencyRepository currencies(*m_dm);
    QCOMPARE(currencies.add(QStringLiteral("EUR"), QStringLiteral("euro")), CurrencyRepository::AddResult::Added);
    QCOMPARE(currencies.add(QStringLiteral("USD"), QStringLiteral("dolar")), CurrencyRepository::AddResult::Added);
    // Another client renames the euro meanwhile.
    VERIFY_DB(m_db->exec(QStringLiteral("UPDATE VALUTE SET NAZIV='Euro (EMU)' WHERE OZNAKA='EUR'")));
    int changed = -1;
    VERIFY_DB(changed = currencies.change(QStringLiteral("EUR"), QStringLiteral("euro"), QStringLiteral("EUX"),
                                          QStringLiteral("promijenjen")));
    QCOMPARE(changed, 0);
    VERIFY_DB(changed = currencies.change(QStringLiteral("USD"), QStringLiteral("dolar"), QStringLiteral("USN"),
                                          QStringLiteral("američki dolar")));
    QCOMPARE(changed, 1);
    QVector<QVariantList> rows;
    VERIFY_DB(rows = m_db->rows(QStringLiteral("SELECT OZNAKA, NAZIV FROM VALUTE ORDER BY OZNAKA")));
    QCOMPARE(rows.size(), 2);
    QCOMPARE(rows.at(0), (QVariantList{"EUR", "Euro (EMU)"}));
    QCOMPARE(rows.at(1), (QVariantList{"USN", QStringLiteral("američki dolar")}));
    // A rename onto an existing code fails with the database's own message.
    QVERIFY_THROWS_EXCEPTION(db::DbError, currencies.change(QStringLiteral("USN"), QStringLiteral("američki dolar"),
                                                            QStringLiteral("EUR"), QStringLiteral("x")));
    // The failed rename too must leave no transaction open.
    QVERIFY(!m_dm->IBTransaction1.isActive());
}

void TestExchangeRates::refusedRatesStoreNothing_data()
{
    QTest::addColumn<QString>("currency");
    QTest::addColumn<double>("rate");
    QTest::addColumn<int>("result");
    QTest::addColumn<QString>("message");
    // A zero rate is refused as well as a negative one, so a rate must be strictly above zero.
    const QString notPositive = QStringLiteral("Tečaj mora biti veći od nule!");
    const QString unknown = QStringLiteral("Odabrana valuta ne postoji u bazi (možda ju je obrisao drugi korisnik). "
                                           "Odaberite valutu ponovno.");
    QTest::newRow("negative") << "EUR" << -5.0 << int(ExchangeRates::AddResult::NotPositive) << notPositive;
    QTest::newRow("zero") << "EUR" << 0.0 << int(ExchangeRates::AddResult::NotPositive) << notPositive;
    // The list item "X||Y||n" of a currency stored with the code "X||Y"
    // gives the code "X", which no currency has.
    QTest::newRow("code cut at ||") << "X" << 7.5 << int(ExchangeRates::AddResult::UnknownCurrency) << unknown;
    QTest::newRow("no code") << "" << 7.5 << int(ExchangeRates::AddResult::UnknownCurrency) << unknown;
    // The database refuses to compare a code longer than the column.
    QTest::newRow("code longer than the column") << "TOOLONG" << 1.0 << int(ExchangeRates::AddResult::Refused)
                                                 << QString();
}

void TestExchangeRates::refusedRatesStoreNothing()
{
    QFETCH(QString, currency);
    QFETCH(double, rate);
    QFETCH(int, result);
    QFETCH(QString, message);
    // The 'X||Y' currency exists, so refusing "X" shows the lookup needs the whole code, not a
    // prefix. For every row, TECAJ must stay empty and no transaction may stay open.
    VERIFY_DB(m_db->exec(QStringLiteral("INSERT INTO VALUTE VALUES ('EUR','euro')")));
    VERIFY_DB(m_db->exec(QStringLiteral("INSERT INTO VALUTE VALUES ('X||Y','n')")));
    ExchangeRates rates(*m_dm);
    const ExchangeRates::AddResult got = rates.add(QDate(2024, 2, 1), currency, rate);
    QCOMPARE(int(got), result);
    QCOMPARE(ExchangeRates::refusalMessage(got), message);
    QVariant n;
    VERIFY_DB(n = m_db->scalar(QStringLiteral("SELECT COUNT(*) FROM TECAJ")));
    QCOMPARE(n.toInt(), 0);
    QVERIFY(!m_dm->IBTransaction1.isActive());
}

void TestExchangeRates::currencyTextsThatCannotBeStored_data()
{
    // Codes and names may not contain "||", codes may not contain "<" or ">", and neither may hold
    // characters outside Windows-1250. Each case expects its own message naming the field.
    QTest::addColumn<QString>("code");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("message");
    QTest::newRow("|| in the code") << "X||Y" << "iks" << QStringLiteral("Oznaka valute ne smije sadržavati znakove \"||\"!");
    QTest::newRow("|| in the name") << "XY" << "iks||ipsilon"
                                    << QStringLiteral("Naziv valute ne smije sadržavati znakove \"||\"!");
    QTest::newRow("tag in the code") << "<E>" << "iks"
                                     << QStringLiteral("Oznaka valute ne smije sadržavati znakove \"<\" i \">\"!");
    QTest::newRow("no Windows-1250 in the code")
        << QStringLiteral("E→") << "iks"
        << QStringLiteral("Polje \"Oznaka valute\" sadrži znak \"→\" (U+2192) koji se ne može zapisati u bazu: "
                          "kodna stranica Windows-1250 ga ne sadrži. Zamijenite ga ili ga obrišite.");
    QTest::newRow("no Windows-1250 in the name")
        << "XY" << QStringLiteral("rubalj Ж")
        << QStringLiteral("Polje \"Naziv valute\" sadrži znak \"Ж\" (U+0416) koji se ne može zapisati u bazu: "
                          "kodna stranica Windows-1250 ga ne sadrži. Zamijenite ga ili ga obrišite.");
}

// Neither an added nor a renamed currency stores a text that its rows could
// not be found by again or that the database cannot hold; each says why.
void TestExchangeRates::currencyTextsThatCannotBeStored()
{
    QFETCH(QString, code);
    QFETCH(QString, name);
    QFETCH(QString, message);
    CurrencyRepository currencies(*m_dm);
    QCOMPARE(currencies.add(QStringLiteral("EUR"), QStringLiteral("euro")), CurrencyRepository::AddResult::Added);
    // A text may be stopped by CurrencyTextProblem before any write, or by the database as a
    // DbError whose userMessage names the field through CurrencyFieldCaptions. The try accepts
    // either path, but exactly one of them may report the problem, and both must give the same
    // message.
    QString problem = CurrencyTextProblem(code, name);
    try {
        QCOMPARE(currencies.add(code, name), CurrencyRepository::AddResult::Refused);
        QVERIFY(!problem.isEmpty());
    } catch (const db::DbError &e) {
        QVERIFY(problem.isEmpty());
        problem = e.userMessage(CurrencyFieldCaptions());
    }
    QCOMPARE(problem, message);
    try {
        // change must throw for every row, even where add refused without throwing, and its
        // message must match the one add gave.
        currencies.change(QStringLiteral("EUR"), QStringLiteral("euro"), code, name);
        QFAIL("the currency was renamed");
    } catch (const db::DbError &e) {
        QCOMPARE(e.userMessage(CurrencyFieldCaptions()), message);
    }
    QVector<QVariantList> rows;
    VERIFY_DB(rows = m_db->rows(QStringLiteral("SELECT OZNAKA, NAZIV FROM VALUTE")));
    // Only the EUR row added at the start may remain, unrenamed.
    QCOMPARE(rows, (QVector<QVariantList>{{"EUR", "euro"}}));
    QVERIFY(!m_dm->IBTransaction1.isActive());
}

// TECAJSVE finds each currency's latest rate by the index on TECAJ; the
// procedure as the delivered database had it (kept here under another name)
// is the oracle: the same rows in the same order for every day from before
// the first rate to after the last, on generated companies with a few rates
// added at the edges (a rate many years old, one of a later year only, two
// rates of one day, currency codes alike but for blanks, a code of five
// letters).
void TestExchangeRates::ratesAtADateAsTheFirstProcedureBody()
{
    // Copies CREATE PROCEDURE TECAJSVE from the schema script up to and including "END". The
    // length to + 3 - from stops before the '^' that follows, because the text is executed alone
    // rather than as part of a script.
    const QString base = baseSchemaScript();
    const qsizetype from = base.indexOf("CREATE PROCEDURE TECAJSVE");
    const qsizetype to = base.indexOf("END^", from);
    QVERIFY(from >= 0 && to > from);
    QString first = base.mid(from, to + 3 - from);
    // Renamed so the copy and TECAJSVE can exist side by side in one database.
    first.replace("PROCEDURE TECAJSVE", "PROCEDURE TECAJSVE_FIRST");

    // For each seed, the fixture's file is closed, replaced by a copy of the generated company
    // database, and reopened, so every seed starts from its own data.
    for (std::uint32_t seed : test::companySeeds()) {
        db::Database database;
        test::TestDatabase fixture(database);
        fixture.close();
        QVERIFY(QFile::remove(fixture.path()) && QFile::copy(test::generatedCompany(seed), fixture.path()));
        fixture.open();
        QDate firstRate, lastRate;
        // Kept in a lambda so that one VERIFY_DB covers creating the procedure, reading the span
        // and inserting the edge rows.
        const auto addEdges = [&] {
            {
                // As DDL: the parameters of the body are no statement parameters.
                db::Transaction write(database);
                // The procedure is created and committed in its own transaction, before any rows
                // are added or read.
                db::TransactionGuard guard(write);
                db::executeImmediate(write, first);
                guard.commit();
            }
            // The span is read before the edge rows are inserted, so the old and later dates lie
            // outside the generated data.
            const auto span = fixture.rows("SELECT MIN(DATUM), MAX(DATUM) FROM TECAJ");
            firstRate = span[0][0].toDate();
            lastRate = span[0][1].toDate();
            // middle is halfway between the first and last rate. For example, 1 January to 31
            // December 2020 is 365 days, halved to 182, giving 1 July. old is 15 years before the
            // first rate, and later is 3 days after the last.
            const QDate old = firstRate.addYears(-15), later = lastRate.addDays(3),
                        middle = firstRate.addDays(firstRate.daysTo(lastRate) / 2);
            // The edges are: GBP at old and twice on middle (9.75 and 9.7); JPY and 'ABCDE' only
            // at later; codes 'AB ' and 'AB A'; and a NULL code. These fixed literals are spliced
            // into the SQL, and only the date is bound.
            const QVector<QPair<QDate, QString>> edges{{old, "'GBP', 9.5"},  {later, "'JPY', 0.06"},
                                                       {middle, "'GBP', 9.75"}, {middle, "'GBP', 9.7"},
                                                       {middle, "'AB ', 1.5"}, {middle, "NULL, 2.5"},
                                                       {middle, "'AB A', 1.25"}, {later, "'ABCDE', 3"},
                                                      };
            for (const auto &edge : edges)
                fixture.exec("INSERT INTO TECAJ (DATUM, VALUTA, KURS) VALUES (:D, " + edge.second + ")",
                             {{"D", edge.first}});
        };
        VERIFY_DB(addEdges());
        // One read transaction serves every comparison of this seed.
        db::Transaction t(database);
        int compared = 0;
        // Starts 16 years before the first rate, one year before old, and steps a year at a time
        // while the day is more than 3 days before the first rate. The yearly steps land on the
        // first rate's own day, and from there the loop goes day by day until 5 days past the last
        // rate.
        for (QDate day = firstRate.addYears(-16); day <= lastRate.addDays(5);
             day = day < firstRate.addDays(-3) ? day.addYears(1) : day.addDays(1)) {
            test::Rows expected, ours;
            VERIFY_DB(expected = test::fetchRows(t, "SELECT * FROM TECAJSVE_FIRST(:DAT)", {{"DAT", day}}));
            VERIFY_DB(ours = test::fetchRows(t, "SELECT * FROM TECAJSVE(:DAT)", {{"DAT", day}}));
            // Compares columns 0 to 2 of both results in the order fetched, so TECAJSVE must match
            // the copy in content and order.
            COMPARE_ROWS(ours, expected, {0, 1, 2});
            ++compared;
        }
        test::Rows none;
        // A NULL date must give no rows at all.
        VERIFY_DB(none = test::fetchRows(t, "SELECT * FROM TECAJSVE(NULL)"));
        QCOMPARE(none.size(), 0);
        // Guards against a span so short, or a loop so broken, that hardly any day was compared.
        QVERIFY(compared > 20);
    }
}

QTEST_GUILESS_MAIN(TestExchangeRates)
#include "tst_exchangerates.moc"
