/*
 * Tests countries, dated allowance rates and rate-file import against a test database that is
 * rebuilt for every test run. `init` makes a TDataModule1 and a TestDatabase on its DB connection,
 * and `cleanup` drops them. The helpers `country` and `rate` seed rows: the first goes through
 * `Countries::add`, the second through a raw INSERT that skips every check. Parsing tests feed
 * bytes to AllowanceRateFile and compare accepted and skipped lines as "line:..." strings. Import
 * tests go plan, then summary, then apply, and check the table counts, rollback on failure or
 * stop, and that IBTransaction1 is never left active.
 */
#include "core/TDataModule1.h"
#include "core/db/Win1250.h"
#include "reference/AllowanceRateFile.h"
#include "reference/AllowanceRateImport.h"
#include "reference/AllowanceRates.h"
#include "reference/Countries.h"
#include "reference/CountryList.h"
#include "reference/ReferenceTexts.h"
#include "support/ScriptedProgress.h"
#include "support/TestDatabase.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <memory>
#include <sys/stat.h>

using namespace kalvor;

// Countries, dated allowance rates and their lookups through SVEDNEVNICE, the
// country choice list, and the import of a rate table from a file.
class TestAllowanceRates : public QObject
{
    Q_OBJECT

private slots:
    // QTest calls `init` before each test function and each data row, so no run sees rows from
    // another. `failedImportLeavesNothingBehind` counts 0 rows in DRZAVE, VALUTE and DNEVNICE
    // before seeding anything.
    void init();
    void cleanup();

    void countryItemParts_data();
    void countryItemParts();
    void countryListInNameOrder();

    void addCountryRefusesExistingNameOrCode();
    void deleteAndChangeCountry();

    void rateValidAtDate_data();
    void rateValidAtDate();
    void latestRateOfZeroIsNoRate();
    void deleteOneDayOnly();

    void countryTextsThatCannotBeStored_data();
    void countryTextsThatCannotBeStored();
    void refusedRatesStoreNothing_data();
    void refusedRatesStoreNothing();

    void parseFile_data();
    void parseFile();
    void unreadableFiles();
    void importCreatesCountriesCurrenciesAndRates();
    void importSkipsRowsThatCannotBeImported();
    void failedImportLeavesNothingBehind();
    void stoppedImportLeavesNothingBehind();

private:
    // The default code "X" suits one country per test only: a second country with the same code is
    // refused.
    int country(const QString &name, const QString &code = QStringLiteral("X"));
    // Inserts straight into DNEVNICE, so none of `AllowanceRates::add`'s refusals apply. This lets
    // tests store a 0 rate or a USD rate without a VALUTE row.
    void rate(int countryId, const QDate &from, double amount, const QString &currency);
    std::unique_ptr<TDataModule1> m_dm;
    std::unique_ptr<test::TestDatabase> m_db;
};

void TestAllowanceRates::init()
{
    m_dm = std::make_unique<TDataModule1>();
    m_db = std::make_unique<test::TestDatabase>(m_dm->DB);
}

void TestAllowanceRates::cleanup()
{
    // `m_db` goes first because it was built on `m_dm->DB`, which belongs to the module.
    m_db.reset();
    m_dm.reset();
}

int TestAllowanceRates::country(const QString &name, const QString &code)
{
    // `add` takes the code first and the name second, the reverse of this helper's parameters, and
    // gives no id when it refuses.
    const std::optional<int> id = Countries(*m_dm).add(code, name);
    // A refused seed becomes a `db::DbError`, so it surfaces through the VERIFY_DB wrappers around
    // the callers instead of yielding a bogus id.
    if (!id)
        throw db::DbError(QStringLiteral("country not added: ") + name);
    return *id;
}

void TestAllowanceRates::rate(int countryId, const QDate &from, double amount, const QString &currency)
{
    m_db->exec(QStringLiteral("INSERT INTO DNEVNICE (IDDRZAVA,VRIJEDIOD,VALUTA,IZNOS) VALUES (:I,:D,:V,:A)"),
               {{QStringLiteral("I"), countryId}, {QStringLiteral("D"), from}, {QStringLiteral("V"), currency},
                {QStringLiteral("A"), amount}});
}

void TestAllowanceRates::countryItemParts_data()
{
    QTest::addColumn<QString>("item");
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("id");

    // An item is name||code||id, and the id is the third part read as an integer.
    QTest::newRow("full item") << "Austrija||AT||12" << "Austrija" << 12;
    // The id is -1 whenever there is no third part or it is not an integer. The name is still the
    // text before the first "||".
    QTest::newRow("no separator") << "Austrija" << "Austrija" << -1;
    QTest::newRow("one separator") << "Austrija||12" << "Austrija" << -1;
    QTest::newRow("id not a number") << "Austrija||AT||x1" << "Austrija" << -1;
    QTest::newRow("empty id") << "Austrija||AT||" << "Austrija" << -1;
    // An empty code between the separators still leaves the id readable.
    QTest::newRow("empty code") << "Njemačka||||7" << QStringLiteral("Njemačka") << 7;
}

void TestAllowanceRates::countryItemParts()
{
    QFETCH(QString, item);
    QFETCH(QString, name);
    QFETCH(int, id);
    QCOMPARE(ItemCountryName(item), name);
    QCOMPARE(ItemCountryId(item), id);
}

void TestAllowanceRates::countryListInNameOrder()
{
    int at = 0, de = 0;
    VERIFY_DB(de = country(QStringLiteral("Njemačka"), QStringLiteral("DE")));
    VERIFY_DB(at = country(QStringLiteral("Austrija"), QStringLiteral("AT")));
    QStringList items;
    // Njemačka was added first, yet the list comes back in name order.
    VERIFY_DB(items = FillCountryList(m_dm->Read));
    QCOMPARE(items, (QStringList{QStringLiteral("Austrija||AT||%1").arg(at), QStringLiteral("Njemačka||DE||%1").arg(de)}));
    // The lookup ignores letter case on the whole name, including Č, but a prefix such as "Austr"
    // does not match. An empty list gives -1.
    QCOMPARE(FindCountryIndex(items, QStringLiteral("NJEMAČKA")), 1);
    QCOMPARE(FindCountryIndex(items, QStringLiteral("austrija")), 0);
    QCOMPARE(FindCountryIndex(items, QStringLiteral("Austr")), -1);
    QCOMPARE(FindCountryIndex({}, QStringLiteral("Austrija")), -1);
}

void TestAllowanceRates::addCountryRefusesExistingNameOrCode()
{
    Countries countries(*m_dm);
    QVERIFY(countries.add(QStringLiteral("ATX"), QStringLiteral("Austrija")).has_value());
    // The same name with another code is refused.
    QVERIFY(!countries.add(QStringLiteral("DE"), QStringLiteral("Austrija")).has_value());
    // "AT" is accepted next to "ATX": codes must match exactly, not by prefix.
    QVERIFY(countries.add(QStringLiteral("AT"), QStringLiteral("Njemačka")).has_value());
    // The code is cut to 3 characters before the test: "ATXY" is "ATX".
    QVERIFY(!countries.add(QStringLiteral("ATXY"), QStringLiteral("Italija")).has_value());
    // The name is cut to 40 characters.
    const QString longName = QString(45, QLatin1Char('L'));
    QVERIFY(countries.add(QStringLiteral("LL"), longName).has_value());
    // 41 L's are cut to 40 and then equal the stored name, so they are refused.
    QVERIFY(!countries.add(QStringLiteral("LM"), QString(41, QLatin1Char('L'))).has_value());
    // A name the database cannot hold is refused with the message that
    // names the character, not counted as done.
    QVERIFY_THROWS_EXCEPTION(db::DbError, countries.add(QStringLiteral("RU"), QStringLiteral("Россия")));
    QVector<Country> all;
    VERIFY_DB(all = countries.all());
    // Three countries are stored, in name order: Austrija, the 40 L's, then Njemačka, whose code
    // is AT.
    QCOMPARE(all.size(), 3);
    QCOMPARE(all.at(0).name, QStringLiteral("Austrija"));
    QCOMPARE(all.at(1).name, QString(40, QLatin1Char('L')));
    QCOMPARE(all.at(2).code, QStringLiteral("AT"));
    // No transaction is left open, even after the exception above.
    QVERIFY(!m_dm->IBTransaction1.isActive());
}

void TestAllowanceRates::deleteAndChangeCountry()
{
    int at = 0, de = 0;
    VERIFY_DB(at = country(QStringLiteral("Austrija"), QStringLiteral("AT")));
    VERIFY_DB(de = country(QStringLiteral("Njemačka"), QStringLiteral("DE")));
    VERIFY_DB(rate(at, QDate(2024, 1, 1), 30, QStringLiteral("EUR")));
    Countries countries(*m_dm);
    // `remove` reports success as a bool, and `change` reports how many rows it changed.
    QVERIFY(countries.remove(at));
    int changed = 0;
    VERIFY_DB(changed = countries.change(de, QStringLiteral("D"), QStringLiteral("Deutschland")));
    QCOMPARE(changed, 1);
    QVector<QVariantList> rows;
    VERIFY_DB(rows = m_db->rows(QStringLiteral("SELECT ID, OZNAKA, DRZAVA FROM DRZAVE")));
    // Only Njemačka's row remains, with the new code and name.
    QCOMPARE(rows, (QVector<QVariantList>{{de, "D", "Deutschland"}}));
    // The rates of a deleted country stay.
    QVariant n;
    VERIFY_DB(n = m_db->scalar(QStringLiteral("SELECT COUNT(*) FROM DNEVNICE")));
    // The one DNEVNICE row belonged to the deleted country, so deleting a country does not delete
    // its rates.
    QCOMPARE(n.toInt(), 1);
}

void TestAllowanceRates::rateValidAtDate_data()
{
    QTest::addColumn<QDate>("day");
    QTest::addColumn<double>("amount"); // 0: no usable rate

    // The rate used is the one with the latest VRIJEDIOD not after the day. On 30 June the January
    // rate of 30 still applies, and from 1 July the 35 does.
    QTest::newRow("day before the later rate") << QDate(2024, 6, 30) << 30.0;
    QTest::newRow("day of the later rate") << QDate(2024, 7, 1) << 35.0;
    QTest::newRow("day of the first rate") << QDate(2024, 1, 1) << 30.0;
    // Before 1 January 2024 Austrija has no rate at all.
    QTest::newRow("before any rate") << QDate(2023, 12, 31) << 0.0;
}

void TestAllowanceRates::rateValidAtDate()
{
    QFETCH(QDate, day);
    QFETCH(double, amount);
    int at = 0, de = 0;
    VERIFY_DB(at = country(QStringLiteral("Austrija"), QStringLiteral("AT")));
    VERIFY_DB(de = country(QStringLiteral("Njemačka"), QStringLiteral("DE")));
    VERIFY_DB(rate(at, QDate(2024, 1, 1), 30, QStringLiteral("EUR")));
    VERIFY_DB(rate(at, QDate(2024, 7, 1), 35, QStringLiteral("EUR")));
    VERIFY_DB(rate(de, QDate(2023, 1, 1), 40, QStringLiteral("USD")));

    std::optional<AllowanceRate> one;
    // The static lookup goes by country name through IBTransaction1 and must leave that
    // transaction inactive.
    VERIFY_DB(one = AllowanceRates::rateOf(m_dm->IBTransaction1, QStringLiteral("Austrija"), day));
    QVERIFY(!m_dm->IBTransaction1.isActive());
    QCOMPARE(one.has_value(), amount != 0);
    QVector<AllowanceRate> dayView, calculator;
    VERIFY_DB(dayView = AllowanceRates(*m_dm).ratesAt(day));
    // The same day is also looked up through the Read connection, which must give the same set as
    // `ratesAt`.
    VERIFY_DB(calculator = AllowanceRates::ratesByCountryAt(m_dm->Read, day));
    // Njemačka's 2023 rate applies on every tested day, so even before Austrija's first rate one
    // entry remains.
    QCOMPARE(dayView.size(), amount != 0 ? 2 : 1);
    QCOMPARE(calculator.size(), dayView.size());
    // Entries come in country-name order, so Njemačka is last and, when Austrija has a rate,
    // Austrija is first.
    QCOMPARE(calculator.last().country, QStringLiteral("Njemačka"));
    QCOMPARE(calculator.last().amount, 40.0);
    if (amount != 0) {
        QCOMPARE(one->amount, amount);
        QCOMPARE(one->currency, QStringLiteral("EUR"));
        QCOMPARE(calculator.first().country, QStringLiteral("Austrija"));
        QCOMPARE(calculator.first().amount, amount);
    }
}

void TestAllowanceRates::latestRateOfZeroIsNoRate()
{
    int at = 0, de = 0;
    VERIFY_DB(at = country(QStringLiteral("Austrija"), QStringLiteral("AT")));
    VERIFY_DB(de = country(QStringLiteral("Njemačka"), QStringLiteral("DE")));
    VERIFY_DB(rate(at, QDate(2024, 1, 1), 30, QStringLiteral("EUR")));
    // A later rate of 0 overrides the January rate of 30 from 1 February on.
    VERIFY_DB(rate(at, QDate(2024, 2, 1), 0, QStringLiteral("EUR")));
    VERIFY_DB(rate(de, QDate(2024, 1, 1), 40, QStringLiteral("EUR")));
    QVector<AllowanceRate> dayView;
    // On 1 March the day view leaves Austrija out, because its latest rate is 0.
    VERIFY_DB(dayView = AllowanceRates(*m_dm).ratesAt(QDate(2024, 3, 1)));
    QCOMPARE(dayView.size(), 1);
    QCOMPARE(dayView.first().country, QStringLiteral("Njemačka"));
    std::optional<AllowanceRate> one;
    VERIFY_DB(one = AllowanceRates(*m_dm).rateOf(QStringLiteral("Austrija"), QDate(2024, 3, 1)));
    QVERIFY(!one.has_value());
    // 15 January lies before the zero rate, so the 30 is still found.
    VERIFY_DB(one = AllowanceRates(*m_dm).rateOf(QStringLiteral("Austrija"), QDate(2024, 1, 15)));
    QVERIFY(one.has_value());
}

void TestAllowanceRates::deleteOneDayOnly()
{
    int at = 0, de = 0;
    VERIFY_DB(at = country(QStringLiteral("Austrija"), QStringLiteral("AT")));
    VERIFY_DB(de = country(QStringLiteral("Njemačka"), QStringLiteral("DE")));
    VERIFY_DB(rate(at, QDate(2024, 1, 1), 30, QStringLiteral("EUR")));
    VERIFY_DB(rate(de, QDate(2024, 1, 1), 40, QStringLiteral("EUR")));
    VERIFY_DB(rate(at, QDate(2024, 7, 1), 35, QStringLiteral("EUR")));
    VERIFY_DB(rate(de, QDate(2024, 1, 2), 41, QStringLiteral("EUR")));
    int deleted = 0;
    // `removeDay` deletes every country's rows dated exactly that day: the 30 and the 40. The 35
    // (July) and the 41 (2 January) stay.
    VERIFY_DB(deleted = AllowanceRates(*m_dm).removeDay(QDate(2024, 1, 1)));
    QCOMPARE(deleted, 2);
    QVector<QVariantList> rows;
    VERIFY_DB(rows = m_db->rows(QStringLiteral("SELECT IZNOS FROM DNEVNICE ORDER BY IZNOS")));
    QCOMPARE(rows, (QVector<QVariantList>{{35.0}, {41.0}}));
    // Deleting one row by all four values.
    QVERIFY(AllowanceRates(*m_dm).remove(at, QDate(2024, 7, 1), QStringLiteral("EUR"), 35));
    QVector<AllowanceRate> history;
    // `history` lists one country's rates: none remain for Austrija, one for Njemačka.
    VERIFY_DB(history = AllowanceRates(*m_dm).history(at));
    QVERIFY(history.isEmpty());
    VERIFY_DB(history = AllowanceRates(*m_dm).history(de));
    QCOMPARE(history.size(), 1);
}

void TestAllowanceRates::countryTextsThatCannotBeStored_data()
{
    QTest::addColumn<QString>("code");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("message");
    // %1 is the field caption, %2 the character and %3 its code point as four hex digits, as in
    // "0420".
    const QString unencodable = QStringLiteral("Polje \"%1\" sadrži znak \"%2\" (U+%3) koji se ne može zapisati u bazu: "
                                               "kodna stranica Windows-1250 ga ne sadrži. Zamijenite ga ili ga obrišite.");
    QTest::newRow("|| in the name") << "FB" << "Foo||Bar" << QStringLiteral("Naziv države ne smije sadržavati znakove \"||\"!");
    // The "||" check covers the code as well as the name.
    QTest::newRow("|| in the code") << "F||" << "Foo" << QStringLiteral("Oznaka države ne smije sadržavati znakove \"||\"!");
    QTest::newRow("tag in the name") << "PD" << "</PDNSTAVKA>"
                                     << QStringLiteral("Naziv države ne smije sadržavati znakove \"<\" i \">\"!");
    QTest::newRow("no Windows-1250 in the name") << "RU" << QStringLiteral("Россия")
                                                 << unencodable.arg(QStringLiteral("Naziv države"), QStringLiteral("Р"), "0420");
    QTest::newRow("no Windows-1250 in the code") << QStringLiteral("R→") << "Rusija"
                                                 << unencodable.arg(QStringLiteral("Oznaka države"), QStringLiteral("→"), "2192");
}

// Neither an added nor a renamed country stores a text that its rows could
// not be found by again, that breaks a stay text or that the database cannot
// hold; each says why.
void TestAllowanceRates::countryTextsThatCannotBeStored()
{
    QFETCH(QString, code);
    QFETCH(QString, name);
    QFETCH(QString, message);
    int at = 0;
    VERIFY_DB(at = country(QStringLiteral("Austrija"), QStringLiteral("AT")));
    Countries countries(*m_dm);
    // `CountryTextProblem` finds "||" and angle brackets before the database is touched; for
    // those, `add` refuses quietly. Text outside Windows-1250 passes that check, and `add` throws
    // instead. The thrown error's `userMessage`, given the field captions, must then give the same
    // expected text.
    QString problem = CountryTextProblem(code, name);
    try {
        QVERIFY(!countries.add(code, name).has_value());
        QVERIFY(!problem.isEmpty());
    } catch (const db::DbError &e) {
        QVERIFY(problem.isEmpty());
        problem = e.userMessage(CountryFieldCaptions());
    }
    QCOMPARE(problem, message);
    try {
        // `change` refuses all five cases by throwing, including the ones `add` refuses quietly.
        countries.change(at, code, name);
        QFAIL("the country was renamed");
    } catch (const db::DbError &e) {
        QCOMPARE(e.userMessage(CountryFieldCaptions()), message);
    }
    QVector<QVariantList> rows;
    VERIFY_DB(rows = m_db->rows(QStringLiteral("SELECT OZNAKA, DRZAVA FROM DRZAVE")));
    // Only the seeded Austrija row is left, unchanged.
    QCOMPARE(rows, (QVector<QVariantList>{{"AT", "Austrija"}}));
    QVERIFY(!m_dm->IBTransaction1.isActive());
}

void TestAllowanceRates::refusedRatesStoreNothing_data()
{
    // 0 stands for the id of the country stored in the test.
    QTest::addColumn<int>("country"); // 0: the stored country
    QTest::addColumn<QString>("currency");
    QTest::addColumn<double>("amount");
    QTest::addColumn<int>("result");
    QTest::addColumn<QString>("message");
    const QString noCountry = QStringLiteral("Odabrana država ne postoji u bazi (možda ju je obrisao drugi korisnik). "
                                             "Odaberite državu ponovno.");
    const QString noCurrency = QStringLiteral("Odabrana valuta ne postoji u bazi (možda ju je obrisao drugi korisnik). "
                                              "Odaberite valutu ponovno.");
    QTest::newRow("negative") << 0 << "EUR" << -45.0 << int(AllowanceRates::AddResult::Negative)
                              << QStringLiteral("Iznos dnevnice ne smije biti manji od nule!");
    // The id of the list item "Foo||Bar||00||7" reads as -1.
    QTest::newRow("country id -1") << -1 << "EUR" << 30.0 << int(AllowanceRates::AddResult::UnknownCountry) << noCountry;
    QTest::newRow("country deleted") << 9999 << "EUR" << 30.0 << int(AllowanceRates::AddResult::UnknownCountry)
                                     << noCountry;
    // VALUTE holds "X||Y" but not "X", so a currency cut at the separator is unknown.
    QTest::newRow("currency cut at ||") << 0 << "X" << 30.0 << int(AllowanceRates::AddResult::UnknownCurrency)
                                        << noCurrency;
}

void TestAllowanceRates::refusedRatesStoreNothing()
{
    QFETCH(int, country);
    QFETCH(QString, currency);
    QFETCH(double, amount);
    QFETCH(int, result);
    QFETCH(QString, message);
    int at = 0;
    // `this->` is needed because the fetched local `country` hides the member function of the same
    // name.
    VERIFY_DB(at = this->country(QStringLiteral("Austrija"), QStringLiteral("AT")));
    VERIFY_DB(m_db->exec(QStringLiteral("INSERT INTO VALUTE VALUES ('EUR','euro')")));
    VERIFY_DB(m_db->exec(QStringLiteral("INSERT INTO VALUTE VALUES ('X||Y','iks')")));
    AllowanceRates rates(*m_dm);
    // A 0 in the data is replaced by the stored country's id.
    const AllowanceRates::AddResult got = rates.add(country == 0 ? at : country, QDate(2024, 1, 1), currency, amount);
    QCOMPARE(int(got), result);
    // `refusalMessage` turns each refusal into the text the user sees.
    QCOMPARE(AllowanceRates::refusalMessage(got), message);
    QVariant n;
    VERIFY_DB(n = m_db->scalar(QStringLiteral("SELECT COUNT(*) FROM DNEVNICE")));
    QCOMPARE(n.toInt(), 0);
    // A rate of 0 is still a rate the program stores.
    QCOMPARE(rates.add(at, QDate(2024, 1, 1), QStringLiteral("EUR"), 0), AllowanceRates::AddResult::Added);
    // Refusals and the stored rate both leave no transaction open.
    QVERIFY(!m_dm->IBTransaction1.isActive());
}

void TestAllowanceRates::parseFile_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QStringList>("rows"); // line:country|amount|currency
    QTest::addColumn<QStringList>("skipped"); // line:reason
    QTest::addColumn<QStringList>("countries");
    QTest::addColumn<QStringList>("currencies");

    // CR LF is one line break. Amounts use a decimal comma and appear as `arg(double)` prints
    // them: "35.5", "40". Countries and currencies are listed once each, in the order first seen.
    QTest::newRow("CR LF") << QByteArray("Austrija\t35,50\tEUR\r\nNjemacka\t40\tEUR\r\n")
                           << QStringList{"1:Austrija|35.5|EUR", "2:Njemacka|40|EUR"} << QStringList{}
                           << QStringList{"Austrija", "Njemacka"} << QStringList{"EUR"};
    QTest::newRow("CR only, blank lines") << QByteArray("Austrija\t35,5\tEUR\r\rSAD\t60\tUSD\r")
                                          << QStringList{"1:Austrija|35.5|EUR", "3:SAD|60|USD"} << QStringList{}
                                          << QStringList{"Austrija", "SAD"} << QStringList{"EUR", "USD"};
    // A last line with no line break is still read.
    QTest::newRow("LF, no end") << QByteArray("Austrija\t35\tEUR\nSAD\t60\tUSD")
                                << QStringList{"1:Austrija|35|EUR", "2:SAD|60|USD"} << QStringList{}
                                << QStringList{"Austrija", "SAD"} << QStringList{"EUR", "USD"};
    // A line with two columns is skipped with its reason, and the next line is still read.
    QTest::newRow("one TAB only") << QByteArray("Austrija\t35,50\r\nSAD\t60\tUSD\r\n") << QStringList{"2:SAD|60|USD"}
                                  << QStringList{"1:redak nema tri stupca odvojena tabulatorom (država, iznos, valuta)"}
                                  << QStringList{"SAD"} << QStringList{"USD"};
    QTest::newRow("a fourth column") << QByteArray("Austrija\t35\tEUR\tx\r\nSAD\t60\tUSD\t\r\n")
                                     << QStringList{"2:SAD|60|USD"}
                                     << QStringList{"1:redak ima više od tri stupca odvojena tabulatorom"}
                                     << QStringList{"SAD"} << QStringList{"USD"};
    // Blanks around each field are trimmed.
    QTest::newRow("blanks trimmed") << QByteArray(" Austrija \t 35,5 \t EUR \r\n")
                                    << QStringList{"1:Austrija|35.5|EUR"} << QStringList{} << QStringList{"Austrija"}
                                    << QStringList{"EUR"};
    // Bytes that are not UTF-8 are taken as Windows-1250, which gives the expected name.
    QTest::newRow("Windows-1250 letters") << QByteArray("Gr\x9a\x9e\xe8\xe6\xf0ka\t3\tEUR\r\n")
                                          << QStringList{QStringLiteral("1:Gršžčćđka|3|EUR")} << QStringList{}
                                          << QStringList{QStringLiteral("Gršžčćđka")} << QStringList{"EUR"};
    // UTF-8 text is read as UTF-8, so files in either encoding are accepted.
    QTest::newRow("UTF-8 letters") << QByteArray("Njema\xc4\x8dka\t40\tEUR\n\xc4\x8c" "e\xc5\xa1ka\t45\tCZK\n")
                                   << QStringList{QStringLiteral("1:Njemačka|40|EUR"), QStringLiteral("2:Češka|45|CZK")}
                                   << QStringList{} << QStringList{QStringLiteral("Njemačka"), QStringLiteral("Češka")}
                                   << QStringList{"EUR", "CZK"};
    // The UTF-8 byte order mark is dropped and does not shift the line numbers. A letter
    // Windows-1250 lacks refuses the whole line, and the reason quotes both the letter and the
    // name.
    QTest::newRow("UTF-8 with a mark, a letter Windows-1250 lacks")
        << QByteArray("\xEF\xBB\xBF") + QStringLiteral("Россия\t50\tRUB\nSrbija\t40\tRSD\n").toUtf8()
        << QStringList{"2:Srbija|40|RSD"}
        << QStringList{QStringLiteral("1:znak \"Р\" u \"Россия\" ne može se zapisati u bazu "
                                      "(kodna stranica Windows-1250 ga ne sadrži)")}
        << QStringList{"Srbija"} << QStringList{"RSD"};
    QTest::newRow("heading line") << QByteArray("Dr\x9e" "ava\tIznos\tValuta\r\nAustrija\t35\tEUR\r\n")
                                  << QStringList{"2:Austrija|35|EUR"}
                                  << QStringList{"1:zaglavlje (u stupcu iznosa nema broja)"} << QStringList{"Austrija"}
                                  << QStringList{"EUR"};
    // When the amount is not a number but the currency is, the line is reported as swapped
    // columns.
    QTest::newRow("swapped columns") << QByteArray("Austrija\t35\tEUR\r\nNjemacka\tEUR\t53\r\n")
                                     << QStringList{"1:Austrija|35|EUR"}
                                     << QStringList{"2:zamijenjeni stupci: iznos \"EUR\" nije broj, a valuta \"53\" jest"}
                                     << QStringList{"Austrija"} << QStringList{"EUR"};
    // Each line is refused for its own reason, in file order. No line is accepted, so
    // `countries()` and `currencies()` stay empty: they are built from accepted lines only.
    QTest::newRow("texts the program cannot store")
        << QByteArray("Foo||Bar\t30\tEUR\nAustrija\t30\tX||Y\n</PDNSTAVKA>\t30\tEUR\nAustrija\t-45\tEUR\n"
                      "Austrija\t30\tEURO12\n\t31\tEUR\nAustrija\t32\t\n")
        << QStringList{}
        << QStringList{QStringLiteral("1:Naziv države ne smije sadržavati znakove \"||\""),
                       QStringLiteral("2:Oznaka valute ne smije sadržavati znakove \"||\""),
                       QStringLiteral("3:Naziv države ne smije sadržavati znakove \"<\" i \">\""),
                       QStringLiteral("4:iznos -45 manji je od nule"),
                       QStringLiteral("5:oznaka valute \"EURO12\" dulja je od 5 znakova"),
                       QStringLiteral("6:nema naziva države"), QStringLiteral("7:nema oznake valute")}
        << QStringList{} << QStringList{};
    // An allowance is a plain amount below 10 000 with at most two decimals,
    // in a currency of letters, for a country named as countries are; the
    // line says why it was left out.
    QTest::newRow("absurd values")
        << QByteArray("Austrija\t35\tEUR\r\n"
                      "Malta\t99999999999999999999\tEUR\r\nMalta\t10000\tEUR\r\nMalta\t1e5\tEUR\r\n"
                      "12\t34\t56\r\nfoo\tbar\tbaz\r\nMalta\t35,555\tEUR\r\nMalta\t1.234,50\tEUR\r\n"
                      "Malta\t+35\tEUR\r\nMal\x07ta\t35\tEUR\r\nMalta\t3\x1b""5\tEUR\r\nMalta\t35\tE\x01R\r\n"
                      "Malta\t35\tE1R\r\nMalta 2\t35\tEUR\r\nMalta\t35\tEU R\r\n"
                      "Bosna i Hercegovina\t9999,99\tBAM\r\nGvineja-Bisau\t0\tXOF\r\n"
                      "St. Kitts i Nevis\t50.5\tXCD\r\nKongo (Dem. Rep.)\t55,00\tusd\r\n")
        << QStringList{"1:Austrija|35|EUR", "16:Bosna i Hercegovina|9999.99|BAM", "17:Gvineja-Bisau|0|XOF",
                       "18:St. Kitts i Nevis|50.5|XCD", "19:Kongo (Dem. Rep.)|55|usd"}
        << QStringList{QStringLiteral("2:iznos 99999999999999999999 nije moguć za dnevnicu (dnevnica je manja od "
                                      "10.000,00)"),
                       QStringLiteral("3:iznos 10000 nije moguć za dnevnicu (dnevnica je manja od 10.000,00)"),
                       QStringLiteral("4:iznos \"1e5\" nije broj (iznos se piše znamenkama s decimalnim zarezom, "
                                      "npr. 35,50)"),
                       QStringLiteral("5:naziv države \"12\" nije naziv: smije sadržavati samo slova, razmake, "
                                      "crtice, točke, zareze, apostrofe i zagrade"),
                       QStringLiteral("6:iznos \"bar\" nije broj (iznos se piše znamenkama s decimalnim zarezom, "
                                      "npr. 35,50)"),
                       QStringLiteral("7:iznos 35,555 ima više od dvije decimale"),
                       QStringLiteral("8:iznos \"1.234,50\" nije broj (iznos se piše znamenkama s decimalnim "
                                      "zarezom, npr. 35,50)"),
                       QStringLiteral("9:iznos \"+35\" nije broj (iznos se piše znamenkama s decimalnim zarezom, "
                                      "npr. 35,50)"),
                       QStringLiteral("10:naziv države sadrži kontrolni znak (U+0007)"),
                       QStringLiteral("11:iznos sadrži kontrolni znak (U+001B)"),
                       QStringLiteral("12:oznaka valute sadrži kontrolni znak (U+0001)"),
                       QStringLiteral("13:oznaka valute \"E1R\" smije sadržavati samo slova"),
                       QStringLiteral("14:naziv države \"Malta 2\" nije naziv: smije sadržavati samo slova, "
                                      "razmake, crtice, točke, zareze, apostrofe i zagrade"),
                       QStringLiteral("15:oznaka valute \"EU R\" smije sadržavati samo slova")}
        << QStringList{"Austrija", "Bosna i Hercegovina", "Gvineja-Bisau", "St. Kitts i Nevis", "Kongo (Dem. Rep.)"}
        << QStringList{"EUR", "BAM", "XOF", "XCD", "usd"};
    // In the row above, 10000 is refused while 9999,99 is kept, so the bound is strictly below 10
    // 000. A decimal point ("50.5") and a comma ("55,00") are both read, but thousand separators,
    // a plus sign and exponents are refused. Digits make a country name invalid ("Malta 2"), and a
    // currency may hold letters only, in either case ("usd"). An empty file gives nothing at all.
    QTest::newRow("empty file") << QByteArray() << QStringList{} << QStringList{} << QStringList{} << QStringList{};
}

void TestAllowanceRates::parseFile()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QStringList, rows);
    QFETCH(QStringList, skipped);
    QFETCH(QStringList, countries);
    QFETCH(QStringList, currencies);
    AllowanceRateFile file;
    file.parse(bytes);
    QStringList got;
    for (const AllowanceRateRow &r : file.rows())
        got << QStringLiteral("%1:%2|%3|%4").arg(r.line).arg(r.country).arg(r.amount).arg(r.currency);
    QCOMPARE(got, rows);
    got.clear();
    for (const SkippedRateLine &l : file.skipped())
        got << QStringLiteral("%1:%2").arg(l.line).arg(l.reason);
    QCOMPARE(got, skipped);
    QCOMPARE(file.countries(), countries);
    QCOMPARE(file.currencies(), currencies);
    // A file read from the disk line by line gives the same.
    QTemporaryDir dir;
    QFile disk(dir.filePath(QStringLiteral("dnevnice.kvr")));
    QVERIFY(disk.open(QIODevice::WriteOnly));
    disk.write(bytes);
    disk.close();
    AllowanceRateFile read;
    QCOMPARE(read.read(disk.fileName()), AllowanceRateFile::Status::Read);
    // The disk read is compared by counts and countries only; the bytes are the same, so matching
    // counts mean the file path adds or loses nothing.
    QCOMPARE(read.rows().size(), file.rows().size());
    QCOMPARE(read.skipped().size(), file.skipped().size());
    QCOMPARE(read.countries(), countries);
}

// Only an ordinary text file of a plausible size is read: a device never
// ends, a named pipe would wait for a writer, and neither is ever opened.
void TestAllowanceRates::unreadableFiles()
{
    QTemporaryDir dir;
    AllowanceRateFile file;
    // A path that does not exist gives Missing, while a directory, a device and a named pipe give
    // NotAFile.
    QCOMPARE(file.read(dir.filePath("nema.txt")), AllowanceRateFile::Status::Missing);
    QCOMPARE(file.read(dir.path()), AllowanceRateFile::Status::NotAFile);
    QCOMPARE(file.read(QStringLiteral("/dev/zero")), AllowanceRateFile::Status::NotAFile);
    const QString pipe = dir.filePath("cijev");
    // `mkfifo` returns 0 on success, and the pipe is made readable and writable by its owner only.
    QCOMPARE(::mkfifo(QFile::encodeName(pipe).constData(), 0600), 0);
    QCOMPARE(file.read(pipe), AllowanceRateFile::Status::NotAFile);
    QCOMPARE(AllowanceRateFile::failureMessage(AllowanceRateFile::Status::NotAFile, QStringLiteral("/dev/zero")),
             QStringLiteral("/dev/zero nije obična datoteka, pa se iz nje ne mogu učitati dnevnice!"));

    QFile large(dir.filePath("velika.kvr"));
    QVERIFY(large.open(QIODevice::WriteOnly));
    large.write("Austrija\t35\tEUR\r\n");
    QVERIFY(large.resize(AllowanceRateFile::kMaxSize + 1)); // sparse: no disk used
    large.close();
    // The size check comes first, so even the readable first line is not parsed and no rows
    // remain.
    QCOMPARE(file.read(large.fileName()), AllowanceRateFile::Status::TooLarge);
    QVERIFY(file.rows().isEmpty());
    QCOMPARE(AllowanceRateFile::failureMessage(AllowanceRateFile::Status::TooLarge, QStringLiteral("v.kvr")),
             QStringLiteral("Datoteka v.kvr je prevelika za datoteku s podacima o dnevnicama (najviše 10 MB)!"));

    QFile binary(dir.filePath("slika.kvr"));
    QVERIFY(binary.open(QIODevice::WriteOnly));
    // The explicit length of 20 keeps the embedded NUL: the 17 bytes of text plus the three
    // control bytes.
    binary.write(QByteArray("Austrija\t35\tEUR\r\n\0\x01\x02", 20));
    binary.close();
    QCOMPARE(file.read(binary.fileName()), AllowanceRateFile::Status::NotText);
    QVERIFY(file.rows().isEmpty());
    // Only checks that some message exists for NotText; its wording is not fixed here.
    QVERIFY(!AllowanceRateFile::failureMessage(AllowanceRateFile::Status::NotText, binary.fileName()).isEmpty());
}

// The plan writes nothing; the import writes the new currencies and
// countries only together with the rates. A country or currency that differs
// from a stored one in letter case only is that one, a row repeating a
// country and currency is refused, and importing the same file again adds
// nothing.
void TestAllowanceRates::importCreatesCountriesCurrenciesAndRates()
{
    int at = 0;
    VERIFY_DB(at = country(QStringLiteral("Austrija"), QStringLiteral("AT")));
    VERIFY_DB(m_db->exec(QStringLiteral("INSERT INTO VALUTE VALUES ('EUR','euro')")));
    AllowanceRateFile file;
    file.parse(QByteArray("AUSTRIJA\t35,50\teur\rSrbija\t40\tRSD\r\xc8"
                          "e\x9aka\t45,25\tCZK\rSrbija\t41\tRSD\rNula\t0\tEUR\r"));
    const QDate day(2024, 5, 1);
    AllowanceRateImport import(*m_dm);
    AllowanceRateImport::Plan plan;
    VERIFY_DB(plan = import.plan(file, day));
    // AUSTRIJA and "eur" match the stored Austrija and EUR regardless of case, so only RSD and CZK
    // are new currencies.
    QCOMPARE(plan.newCurrencies, (QStringList{"RSD", "CZK"}));
    QCOMPARE(plan.newCountries, (QStringList{"Srbija", QStringLiteral("Češka"), "Nula"}));
    QCOMPARE(plan.rates.size(), 4);
    // The first rate uses the stored country's id and the stored spelling "EUR", not the file's
    // "eur".
    QCOMPARE(plan.rates.first().countryId, at);
    QCOMPARE(plan.rates.first().currency, QStringLiteral("EUR"));
    // The date is written dd.MM.yyyy with a closing dot, and each skipped line is listed indented
    // under the count.
    QCOMPARE(AllowanceRateImport::summary(plan, QStringLiteral("/tmp/dnevnice.kvr")),
             QStringLiteral("Datoteka: /tmp/dnevnice.kvr\n"
                            "Dnevnice vrijede od: 01.05.2024.\n"
                            "\n"
                            "Dnevnica za uvoz: 4\n"
                            "Nove države (3): Srbija, Češka, Nula\n"
                            "Nove valute (2): RSD, CZK\n"
                            "Preskočeni retci: 1\n"
                            "  redak 4: država Srbija s valutom RSD ponavlja se (već u retku 2)"));
    QVariant n;
    VERIFY_DB(n = m_db->scalar(QStringLiteral("SELECT (SELECT COUNT(*) FROM DRZAVE) + (SELECT COUNT(*) FROM VALUTE) "
                                              "+ (SELECT COUNT(*) FROM DNEVNICE) FROM RDB$DATABASE")));
    // 1 country + 1 currency + 0 rates = 2, the same as before the plan, so planning wrote
    // nothing.
    QCOMPARE(n.toInt(), 2);

    AllowanceRateImport::Result result;
    VERIFY_DB(result = import.apply(plan));
    QCOMPARE(result.ratesImported, 4);
    QCOMPARE(result.newCountries, plan.newCountries);
    QCOMPARE(result.newCurrencies, plan.newCurrencies);
    QVERIFY(!m_dm->IBTransaction1.isActive());
    QVector<QVariantList> rows;
    VERIFY_DB(rows = m_db->rows(QStringLiteral("SELECT DRZAVA, OZNAKA FROM DRZAVE ORDER BY ID")));
    // New countries get the code "00" and are stored in file order.
    QCOMPARE(rows, (QVector<QVariantList>{{"Austrija", "AT"}, {"Srbija", "00"}, {QStringLiteral("Češka"), "00"},
                                          {"Nula", "00"}}));
    VERIFY_DB(rows = m_db->rows(QStringLiteral("SELECT OZNAKA, NAZIV FROM VALUTE ORDER BY OZNAKA")));
    // A new currency's NAZIV is its code.
    QCOMPARE(rows, (QVector<QVariantList>{{"CZK", "CZK"}, {"EUR", "euro"}, {"RSD", "RSD"}}));
    const QString stored = QStringLiteral("SELECT D.DRZAVA, N.IZNOS, N.VALUTA, N.VRIJEDIOD FROM DNEVNICE N "
                                          "JOIN DRZAVE D ON D.ID = N.IDDRZAVA ORDER BY N.IZNOS");
    // Rows are ordered by amount, so the 0 rate of Nula comes first.
    const QVector<QVariantList> expected{{"Nula", 0.0, "EUR", day},
                                         {"Austrija", 35.5, "EUR", day},
                                         {"Srbija", 40.0, "RSD", day},
                                         {QStringLiteral("Češka"), 45.25, "CZK", day}};
    VERIFY_DB(rows = m_db->rows(stored));
    QCOMPARE(rows, expected);
    // The day view leaves the zero rate out.
    QVector<AllowanceRate> dayView;
    VERIFY_DB(dayView = AllowanceRates(*m_dm).ratesAt(day));
    QCOMPARE(dayView.size(), 3);

    // The same file again: every rate exists already.
    VERIFY_DB(plan = import.plan(file, day));
    QVERIFY(plan.rates.isEmpty());
    QVERIFY(plan.newCountries.isEmpty());
    QVERIFY(plan.newCurrencies.isEmpty());
    QCOMPARE(plan.skipped.size(), 5);
    QCOMPARE(plan.skipped.first().reason, QStringLiteral("dnevnica za državu Austrija u valuti EUR od tog datuma "
                                                         "već postoji u bazi"));
    // Applying the empty plan leaves the stored rows unchanged.
    VERIFY_DB(result = import.apply(plan));
    VERIFY_DB(rows = m_db->rows(stored));
    QCOMPARE(rows, expected);
    // Stored by another client between the plan and the import: refused then.
    VERIFY_DB(plan = import.plan(file, day.addDays(1)));
    VERIFY_DB(rate(at, day.addDays(1), 36, QStringLiteral("EUR")));
    VERIFY_DB(result = import.apply(plan));
    QCOMPARE(result.ratesImported, 3);
    QCOMPARE(result.skipped.size(), 1);
    QCOMPARE(result.skipped.first().line, 1);
}

void TestAllowanceRates::importSkipsRowsThatCannotBeImported()
{
    VERIFY_DB(country(QStringLiteral("Austrija"), QStringLiteral("AT")));
    AllowanceRateFile file;
    const QString longName = QString(45, QLatin1Char('D'));
    file.parse(QByteArray("Austrija\t30\tTOOLONG\r\n\t31\tEUR\r\nAustrija\t32\t\r\n")
               + db::toWin1250(longName) + QByteArray("\t33\tEUR\r\nAustrija \t34\t EUR\r\n"));
    AllowanceRateImport import(*m_dm);
    AllowanceRateImport::Plan plan;
    VERIFY_DB(plan = import.plan(file, QDate(2024, 5, 1)));
    // No VALUTE row was seeded, so EUR is new here. "TOOLONG" never reaches the plan, because the
    // parser refuses currencies longer than 5 characters.
    QCOMPARE(plan.newCurrencies, (QStringList{"EUR"}));
    // The 45-character name is cut to 40.
    QCOMPARE(plan.newCountries, (QStringList{QString(40, QLatin1Char('D'))}));
    QCOMPARE(plan.rates.size(), 2);
    // The three skipped lines are the long currency, the missing country and the missing currency.
    QCOMPARE(plan.skipped.size(), 3);
    AllowanceRateImport::Result result;
    VERIFY_DB(result = import.apply(plan));
    QCOMPARE(result.ratesImported, 2);
    QVector<QVariantList> rows;
    VERIFY_DB(rows = m_db->rows(QStringLiteral("SELECT D.DRZAVA, N.IZNOS FROM DNEVNICE N "
                                               "JOIN DRZAVE D ON D.ID = N.IDDRZAVA ORDER BY N.IZNOS")));
    // The trimmed "Austrija " matches the stored country, so its 34 is stored for it.
    QCOMPARE(rows, (QVector<QVariantList>{{QString(40, QLatin1Char('D')), 33.0}, {"Austrija", 34.0}}));
    QVERIFY(!m_dm->IBTransaction1.isActive());
}

// A rate the database refuses undoes the whole import: no country or
// currency of the file stays behind without its rates.
void TestAllowanceRates::failedImportLeavesNothingBehind()
{
    AllowanceRateFile file;
    file.parse(QByteArray("Srbija\t40\tRSD\nAustrija\t35\tEUR\n"));
    AllowanceRateImport import(*m_dm);
    AllowanceRateImport::Plan plan;
    VERIFY_DB(plan = import.plan(file, QDate(2024, 5, 1)));
    // The long currency is set after planning, so only the database insert can refuse it.
    plan.rates.last().currency = QStringLiteral("PREDUGA"); // longer than the column
    QVERIFY_THROWS_EXCEPTION(db::DbError, import.apply(plan));
    QVERIFY(!m_dm->IBTransaction1.isActive());
    QVariant n;
    VERIFY_DB(n = m_db->scalar(QStringLiteral("SELECT (SELECT COUNT(*) FROM DRZAVE) + (SELECT COUNT(*) FROM VALUTE) "
                                              "+ (SELECT COUNT(*) FROM DNEVNICE) FROM RDB$DATABASE")));
    // 0 rows: Srbija, RSD and its rate, written before the failing insert, were rolled back along
    // with the rest.
    QCOMPARE(n.toInt(), 0);
}

// "Prekini" after the first rate: its new country and currency and the
// rate itself are rolled back with the rest.
void TestAllowanceRates::stoppedImportLeavesNothingBehind()
{
    AllowanceRateFile file;
    file.parse(QByteArray("Srbija\t40\tRSD\nAustrija\t35\tEUR\nItalija\t30\tEUR\n"));
    AllowanceRateImport import(*m_dm);
    AllowanceRateImport::Plan plan;
    VERIFY_DB(plan = import.plan(file, QDate(2024, 5, 1)));
    test::ScriptedProgress progress;
    // The scripted progress stops the import after the first step.
    progress.stopAt = 1;
    AllowanceRateImport::Result result;
    // A stop does not throw: `apply` returns normally with `stopped` set.
    VERIFY_DB(result = import.apply(plan));
    QVERIFY(result.stopped);
    // The rate written before the stop is rolled back, so the count of imported rates is 0.
    QCOMPARE(result.ratesImported, 0);
    QCOMPARE(progress.labels, QStringList{QStringLiteral("Uvoz dnevnica…")});
    // One progress step per planned rate, so 3 steps for three lines.
    QCOMPARE(progress.steps, QList<int>{3});
    QCOMPARE(progress.reached, QList<int>{1});
    QVERIFY(!m_dm->IBTransaction1.isActive());
    QVariant n;
    VERIFY_DB(n = m_db->scalar(QStringLiteral("SELECT (SELECT COUNT(*) FROM DRZAVE) + (SELECT COUNT(*) FROM VALUTE) "
                                              "+ (SELECT COUNT(*) FROM DNEVNICE) FROM RDB$DATABASE")));
    QCOMPARE(n.toInt(), 0);
    QCOMPARE(AllowanceRateImport::stoppedMessage(),
             QStringLiteral("Uvoz dnevnica je prekinut, u bazi se ništa nije promijenilo."));
}

// No widgets are used, so QTEST_GUILESS_MAIN runs the tests on a QCoreApplication.
QTEST_GUILESS_MAIN(TestAllowanceRates)
#include "tst_allowancerates.moc"
