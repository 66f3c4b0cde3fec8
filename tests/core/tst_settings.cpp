/*
 * Tests the Settings store with Qt Test by building Settings objects, setting, saving or writing
 * values, then loading a second object and reading the INI files on disk. init points the store at
 * a new folder for every test through an environment variable, so no test sees another's files. A
 * table of expected names, kinds, defaults and groups drives the checks on defaults and on the key
 * table. Data-driven tests cover round trips, malformed stored values, save-time fallbacks and
 * command-line overrides. The free password-scrambling and colour functions are checked against
 * fixed outputs.
 */
#include "core/Settings.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

using namespace kalvor;
using Kind = Settings::Kind;
using Group = Settings::Group;

// Registers both enums with Qt's meta-type system so their values can be carried in QVariant.
Q_DECLARE_METATYPE(Settings::Kind)
Q_DECLARE_METATYPE(Settings::Group)

namespace {

// One row of the expected key table. group defaults to Main, so only the printing rows need to set
// it.
struct Expected
{
    const char *name;
    Kind kind;
    // Both the content and the QVariant type of this value are checked, so Number rows use double
    // literals such as 15.0 and Flag rows use plain int 0 or 1.
    QVariant value;
    Group group = Group::Main;
};

// Takes the row by value and returns the copy moved to the PrintEvSetup group, which marks keys
// stored in their own INI section.
Expected printing(Expected e)
{
    e.group = Group::PrintEvSetup;
    return e;
}

// Every setting with the value a store without any value must yield.
QVector<Expected> expectedDefaults()
{
    // The logo default depends on the folder the test binary runs from, so it is built at run
    // time. QCoreApplication must already exist, which QTEST_GUILESS_MAIN provides.
    const QString logo = QDir(QCoreApplication::applicationDirPath()).filePath("logotip.bmp");
    // The order of these rows is part of the test, because tableHoldsExactlyTheExpectedKeys
    // compares the name list in order. OznakaPomak is an Integer whose listed default is an empty
    // string, yet integer() must still return 0 for it.
    return {
        {"DB", Kind::Text, QString()},
        {"USER", Kind::Text, QString("SYSDBA")},
        {"USER2", Kind::Scrambled, QString("korimatno")},
        {"Prompt", Kind::Flag, 0},
        {"Local", Kind::Flag, 1},
        {"Server", Kind::Text, QString()},
        {"Naslov", Kind::Text, QString("Prijevozničko poduzeće - cestovni prijevoz tereta - Mjesto")},
        {"BackTitleColor", Kind::Integer, 128},
        {"FontTitleColor", Kind::Integer, 65535},
        {"Tvrtka", Kind::Text, QString("Prijevozničko poduzeće")},
        {"TAdresa", Kind::Text, QString("Ulica i kućni broj")},
        {"TSjediste", Kind::Text, QString("Mjesto")},
        {"TMBR", Kind::Text, QString()},
        {"THead", Kind::Text, QString()},
        {"MjObracun", Kind::Text, QString()},
        {"LogoPrint", Kind::Text, logo},
        {"SlovaValuta", Kind::Text, QString("kuna")},
        {"SlovaStoti", Kind::Text, QString("lipa")},
        {"SlovaVeznik", Kind::Text, QString("i")},
        {"SlovaValuta2", Kind::Text, QString()},
        {"SlovaValuta5", Kind::Text, QString()},
        {"SlovaStoti2", Kind::Text, QString()},
        {"SlovaStoti5", Kind::Text, QString()},
        {"SlovaMuskiRod", Kind::Flag, 0},
        {"DefValuta", Kind::Text, QString()},
        {"AltValuta", Kind::Text, QString()},
        {"CijenaKm", Kind::Number, 0.18},
        {"Postotak", Kind::Number, 15.0},
        {"CijenaKm2", Kind::Number, 0.5},
        {"ObracunKm", Kind::Flag, 0},
        {"ObracunPostotak", Kind::Flag, 0},
        {"ObracunFiksno", Kind::Flag, 0},
        {"ObracunDnevnice", Kind::Flag, 1},
        {"ObracunOMD", Kind::Flag, 0},
        {"ZaradaSamoVozacu", Kind::Flag, 0},
        {"HideAlternativni", Kind::Flag, 1},
        {"AltValuta2", Kind::Flag, 0},
        {"VozacDnevnice", Kind::Flag, 0},
        {"OstaliDnevnice", Kind::Flag, 1},
        {"MultiValuta", Kind::Flag, 0},
        {"DoubleAlternativno", Kind::Flag, 0},
        {"12Dnevnica", Kind::Integer, 1},
        {"8Dnevnica", Kind::Integer, 1},
        {"DnevniceKALVOR", Kind::Flag, 1},
        {"DnevniceOld", Kind::Flag, 0},
        {"Preostalo0", Kind::Flag, 0},
        {"DnevniceDetails", Kind::Flag, 0},
        {"DnevCorrect", Kind::Flag, 1},
        {"DomacaDrzava", Kind::Text, QString()},
        {"PrvoInozemne", Kind::Flag, 0},
        {"AutomatskaOznaka", Kind::Flag, 1},
        {"Oznaka_tip", Kind::Integer, 0},
        {"Oznaka_separator", Kind::Text, QString("/")},
        {"Oznaka_prefiks", Kind::Text, QString()},
        {"Oznaka_sufiks", Kind::Text, QString()},
        {"OznakaDatum", Kind::Integer, 0},
        {"VozacRacuni", Kind::Flag, 1},
        {"PrintOMD", Kind::Flag, 1},
        {"NemaDnevnicaOznaka", Kind::Text, QString("/")},
        {"IspisiSateDane", Kind::Flag, 1},
        {"LMargina", Kind::Text, QString()},
        {"RMargina", Kind::Text, QString()},
        {"UMargina", Kind::Text, QString()},
        {"BMargina", Kind::Text, QString()},
        {"PrintNewNalog", Kind::Flag, 1},
        {"NalogVozilaDodatak", Kind::Flag, 1},
        {"AutoBlagajna", Kind::Flag, 0},
        {"BlagajnePoValuti", Kind::Flag, 0},
        {"AkontacijaDatumObracuna", Kind::Flag, 1},
        {"AkontacijaProvjera", Kind::Flag, 1},
        {"IsplataAk", Kind::Text, QString("Nalog za isplatu akontacije")},
        {"UplataAk", Kind::Text, QString("Povrat/uplata akontacije")},
        {"TrosakRacuni", Kind::Text, QString("Isplata troška gotovinskih računa")},
        {"IsplataDn", Kind::Text, QString("Isplata dnevnica")},
        {"UplOznaka", Kind::Text, QString("UP-__")},
        {"IspOznaka", Kind::Text, QString("IS-__")},
        {"BDUkupnaSuma", Kind::Flag, 0},
        {"BDStranicaSuma", Kind::Flag, 0},
        {"BrojDanaDelta", Kind::Integer, 7},
        {"BrojKmDelta", Kind::Integer, 500},
        {"AutoStatus", Kind::Flag, 0},
        {"ZadaceDefault", Kind::Text, QString("PREVOZ TERETA")},
        {"OpisRacunaDefault", Kind::Text, QString()},
        {"UKoristDefault", Kind::Text,
         QString("Putarina RH\nPutarina SLO\nTerminal BiH\nTerminal HR\nTerminal SLO")},
        {"PopuniKm", Kind::Flag, 0},
        {"PovratakOff", Kind::Flag, 1},
        {"PrikaziDetalje", Kind::Flag, 1},
        {"AutomatskaDjelatnik", Kind::Flag, 1},
        {"Oznaka_Djtip", Kind::Integer, 0},
        {"OznakaPomak", Kind::Integer, QString()},
        {"AutoGenerator", Kind::Flag, 1},
        {"NeVremenaNalog", Kind::Flag, 1},
        {"v2Vremena", Kind::Flag, 1},
        {"v2Parcijalni", Kind::Flag, 1},
        {"PrintAllDjelatnici", Kind::Flag, 0},
        {"ReduciraniNalogDjelatnika", Kind::Flag, 1},
        {"DjNalogVrstaVozila", Kind::Flag, 1},
        {"KnIspis", Kind::Flag, 1},
        {"VodiBlagajnu", Kind::Flag, 1},
        {"DjNalogNaziv", Kind::Text, QString("NALOG ZA SLUŽBENO PUTOVANJE")},
        {"TrajanjePuta", Kind::Integer, 1},
        {"NovoAktivni", Kind::Flag, 0},
        {"NoviNalogZaduziKarte", Kind::Flag, 1},
        {"DatumNalogaIzrada", Kind::Flag, 1},
        {"AutoDatumOdlazak", Kind::Flag, 1},
        {"AutoDeltaOdlazak", Kind::Integer, 1},
        {"DozvoliBezDionice", Kind::Flag, 1},
        {"InicijalnaDionica", Kind::Flag, 0},
        {"OpisInicijalna", Kind::Text, QString("Garaža")},
        {"PDVKarte", Kind::Number, 18.03279},
        printing({"EPNLogoPrint", Kind::Flag, 1}),
        printing({"EVPrintL", Kind::Integer, 10}),
        printing({"EVPrintR", Kind::Integer, 10}),
        printing({"EVPrintT", Kind::Integer, 5}),
        printing({"EVPrintB", Kind::Integer, 5}),
        printing({"EVPisac", Kind::Text, QString()}),
        printing({"EVShowBefore", Kind::Flag, 0}),
        printing({"EVERLinije", Kind::Flag, 0}),
        printing({"EVECLinije", Kind::Flag, 0}),
        printing({"EVENaslov", Kind::Flag, 1}),
        printing({"EVEMultiColor", Kind::Flag, 1}),
        printing({"EVE0Boja", Kind::Integer, 15658734}),
        printing({"EVE1Boja", Kind::Integer, 0xFFFFFF}),
        printing({"EVLogoSvaka", Kind::Flag, 0}),
        printing({"EVDatumVrijeme", Kind::Flag, 0}),
        printing({"EVPageNum", Kind::Flag, 1}),
    };
}

// The cash journal labels in the order Settings::journalTable() must list them, compared as one
// list.
const QList<QPair<QString, QString>> expectedJournalTexts{
    {"Naslov", "DNEVNIK - IZVJEŠTAJ BLAGAJNE"},
    {"1. stupac", "Red.br."},
    {"2. stupac", "Temeljnica"},
    {"3. stupac", "OPIS"},
    {"4. stupac", "ULAZ"},
    {"5. stupac", "IZLAZ"},
    {"6. stupac", "Broj računa"},
    {"Promet", "Promet blagajne"},
    {"Saldo", "Saldo blagajne"},
    {"Ukupno uplate", "Ukupno naplaćeno"},
    {"Ukupno isplate", "Ukupno isplaćeno"},
    {"Kontrola", "Kontrolirao"},
    {"Blagajnik", "Blagajnik"},
};

// Truncate replaces any store an earlier step left behind. QVERIFY returns only from this helper,
// so a failed open is recorded and the calling test carries on. The QFile destructor closes and
// flushes the file before the caller loads it.
void writeFile(const QString &path, const QByteArray &content)
{
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(content);
}

// A missing or unreadable file gives an empty array instead of a failure, so a contains() check on
// it simply finds nothing.
QByteArray readFile(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// A fresh object loaded from the current store, used to see what a previous save really put on
// disk.
Settings loaded()
{
    Settings s;
    s.load();
    return s;
}

} // namespace

// Slots run in declaration order, and each one is preceded by init, which gives it a store folder
// of its own.
class TestSettings : public QObject
{
    Q_OBJECT

private slots:
    void init();

    void emptyStoreYieldsTheDefaults();
    void tableHoldsExactlyTheExpectedKeys();
    void cashJournalTextsStartWithTheirDefaults();

    void savedValueReadsBack_data();
    void savedValueReadsBack();
    void storeHoldsNumbersAsNumbersAndPrintingInItsGroup();
    void handWrittenStoreIsRead();
    void malformedValueFallsBackToDefault_data();
    void malformedValueFallsBackToDefault();
    void savingFallbacks_data();
    void savingFallbacks();
    void connectionKeysAreWrittenAlone();
    void runtimeDefaultOfTheDatabase();
    void unwritableStoreIsReported();
    void commandLineOverride_data();
    void commandLineOverride();

    void passwordRoundTrip_data();
    void passwordRoundTrip();
    void shortPasswordKeepsTheStoredForm_data();
    void shortPasswordKeepsTheStoredForm();
    void keyEqualCharacterSurvivesTheStore();

    void colourValues();

private:
    // One temporary directory for the whole run, removed when the test object is destroyed. Every
    // per-test folder is created inside it.
    QTemporaryDir m_root;
    // Counts calls to init. init runs once per data row too, so every row gets its own folder:
    // store1, store2, and so on.
    int m_case = 0;
};

// Each test gets a store folder of its own.
void TestSettings::init()
{
    QVERIFY(m_root.isValid());
    // The counter is incremented before use, so the first folder is store1.
    const QString folder = m_root.filePath(QString("store%1").arg(++m_case));
    QVERIFY(QDir().mkpath(folder));
    // The store location comes from KALVOR_CONFIG_DIR. Setting it before any Settings is built
    // sends every load and save of this test to the new folder. The comparisons that follow
    // confirm the path functions follow the variable and use these two file names.
    qputenv("KALVOR_CONFIG_DIR", folder.toUtf8());
    QCOMPARE(configFolder(), folder);
    QCOMPARE(machineSettingsFile(), folder + "/kalvor.ini");
    QCOMPARE(userSettingsFile(), folder + "/kalvor-user.ini");
}

void TestSettings::emptyStoreYieldsTheDefaults()
{
    const Settings s = loaded();
    // Both value and type id are compared because QVariant equality converts between numeric
    // types. Without the type check, int 0 would pass for double 0.0.
    for (const Expected &e : expectedDefaults()) {
        const QVariant v = s.value(e.name);
        if (v != e.value || v.typeId() != e.value.typeId())
            QFAIL(qPrintable(QString("%1: %2, expected %3")
                                 .arg(e.name, v.toString(), e.value.toString())));
    }
    QCOMPARE(s.text("UplOznaka"), "UP-__");
    QCOMPARE(s.number("CijenaKm"), 0.18);
    QCOMPARE(s.integer("BrojKmDelta"), 500);
    QVERIFY(s.flag("Local"));
    QVERIFY(!s.flag("Prompt"));
    // This holds even though the table default for OznakaPomak is an empty string.
    QCOMPARE(s.integer("OznakaPomak"), 0);
}

void TestSettings::tableHoldsExactlyTheExpectedKeys()
{
    const QVector<Expected> expected = expectedDefaults();
    QStringList names;
    // Comparing whole ordered lists catches missing keys, extra keys and keys out of order in one
    // step.
    for (const Settings::Key &key : Settings::table())
        names << key.name;
    QStringList expectedNames;
    for (const Expected &e : expected)
        expectedNames << e.name;
    QCOMPARE(names, expectedNames);

    for (const Expected &e : expected) {
        const Settings::Key *key = Settings::find(e.name);
        QVERIFY(key);
        QCOMPARE(key->kind, e.kind);
        QCOMPARE(key->group, e.group);
    }
    // find returns null for a name that is not in the table.
    QVERIFY(!Settings::find("Nepostojeci"));
    // Text keys carry a length limit. applyOverride refuses over-long text, as the DefValuta row
    // of commandLineOverride shows.
    QCOMPARE(Settings::find("TMBR")->maxLength, 13);
    QCOMPARE(Settings::find("UplOznaka")->maxLength, 20);
    QCOMPARE(Settings::find("IsplataAk")->maxLength, 200);
}

void TestSettings::cashJournalTextsStartWithTheirDefaults()
{
    QList<QPair<QString, QString>> table;
    for (const Settings::JournalText &row : Settings::journalTable())
        table << qMakePair(row.name, row.text);
    QCOMPARE(table, expectedJournalTexts);

    // Edited texts stay until the end of the run but are never stored.
    Settings s;
    // The text is set before load, so this also checks that load leaves journal texts alone.
    s.setJournalText("Naslov", "BLAGAJNA");
    s.load();
    QCOMPARE(s.journalText("Naslov"), "BLAGAJNA");
    // write succeeds, but the edited journal text must not reach the file.
    QVERIFY(s.write());
    QVERIFY(!readFile(machineSettingsFile()).contains("BLAGAJNA"));
    // A new object starts from the journal defaults, because they are never read from the store.
    QCOMPARE(loaded().journalText("Naslov"), "DNEVNIK - IZVJEŠTAJ BLAGAJNE");
    // resetToDefaults restores the journal texts as well as the key values.
    s.resetToDefaults();
    QCOMPARE(s.journalText("Naslov"), "DNEVNIK - IZVJEŠTAJ BLAGAJNE");
}

void TestSettings::savedValueReadsBack_data()
{
    QTest::addColumn<QString>("key");
    QTest::addColumn<QVariant>("value");
    QTest::addColumn<QVariant>("expected");

    // Embedded newlines and commas are the characters the INI format would otherwise split or
    // escape.
    const QString lines = "Putarina A\nTerminal B, d.o.o.\n";
    QTest::newRow("text with commas and Croatian letters")
        << "Naslov" << QVariant("Prijevoz Šćuka, \"Đurđevac\", 23") << QVariant("Prijevoz Šćuka, \"Đurđevac\", 23");
    QTest::newRow("text of lines") << "UKoristDefault" << QVariant(lines) << QVariant(lines);
    QTest::newRow("text with outer blanks") << "Oznaka_separator" << QVariant(" - ") << QVariant(" - ");
    // An empty input reads back as a null QString. It compares equal to the empty string and keeps
    // the QString type.
    QTest::newRow("text emptied") << "SlovaVeznik" << QVariant("") << QVariant(QString());
    QTest::newRow("integer") << "AutoDeltaOdlazak" << QVariant(3) << QVariant(3);
    // Input that arrives as text from a field is trimmed and parsed by set, so " 1200 " becomes
    // int 1200.
    QTest::newRow("integer from a field") << "BrojKmDelta" << QVariant(" 1200 ") << QVariant(1200);
    QTest::newRow("negative integer") << "OznakaPomak" << QVariant(-3) << QVariant(-3);
    QTest::newRow("colour") << "BackTitleColor" << QVariant(0xABCDEF) << QVariant(0xABCDEF);
    // Flags are normalised to int 0 or 1 whatever type is passed in. The row below shows that any
    // non-zero number, such as 5, becomes 1.
    QTest::newRow("flag off") << "Local" << QVariant(false) << QVariant(0);
    QTest::newRow("flag on") << "AutoStatus" << QVariant(true) << QVariant(1);
    QTest::newRow("flag from a number") << "PopuniKm" << QVariant(5) << QVariant(1);
    QTest::newRow("number") << "CijenaKm" << QVariant(0.2345) << QVariant(0.2345);
    // One third only reads back equal if save writes the double with full precision.
    QTest::newRow("number, many digits") << "PDVKarte" << QVariant(1.0 / 3.0) << QVariant(1.0 / 3.0);
    // USER2 is scrambled in the file, but value() gives the plain text both before and after the
    // round trip.
    QTest::newRow("password") << "USER2" << QVariant("tajna") << QVariant("tajna");
    QTest::newRow("printing integer") << "EVPrintL" << QVariant(25) << QVariant(25);
    QTest::newRow("printing text") << "EVPisac" << QVariant("Pisač 1") << QVariant("Pisač 1");
    QTest::newRow("printing flag") << "EVPageNum" << QVariant(0) << QVariant(0);
}

void TestSettings::savedValueReadsBack()
{
    QFETCH(QString, key);
    QFETCH(QVariant, value);
    QFETCH(QVariant, expected);

    Settings s;
    // set converts to the key's kind straight away, so value() already matches expected before
    // anything is saved.
    s.set(key, value);
    QCOMPARE(s.value(key), expected);
    s.save();

    const Settings next = loaded();
    QCOMPARE(next.value(key), expected);
    // The type check proves a Flag reloads as int rather than bool or text, and a Number reloads
    // as double.
    QCOMPARE(next.value(key).typeId(), expected.typeId());
    // The other keys keep their defaults.
    QCOMPARE(next.text("IspOznaka"), "IS-__");
}

void TestSettings::storeHoldsNumbersAsNumbersAndPrintingInItsGroup()
{
    Settings s;
    // Only CijenaKm is set. Local and BrojKmDelta still appear in the file, which shows that save
    // writes defaults too.
    s.set("CijenaKm", 0.25);
    s.save();
    const QString file = readFile(machineSettingsFile());
    // Each value must appear unquoted on its own line, so numbers are stored as plain text rather
    // than quoted or wrapped as variants.
    QVERIFY2(file.contains("\nCijenaKm=0.25\n"), qPrintable(file));
    QVERIFY(file.contains("\nLocal=1\n"));
    QVERIFY(file.contains("\nBrojKmDelta=500\n"));
    // The default password must not appear in plain text, because USER2 is stored scrambled.
    QVERIFY(!file.contains("korimatno"));

    // Printing keys must follow the [PrintEvSetup] header, and main keys must come before it.
    const qsizetype printGroup = file.indexOf("[PrintEvSetup]");
    QVERIFY(printGroup > 0);
    QVERIFY(file.indexOf("\nEVPrintL=10\n") > printGroup);
    QVERIFY(file.indexOf("\nEVE0Boja=15658734\n") > printGroup);
    QVERIFY(file.indexOf("\nLocal=1\n") < printGroup);
    // save writes only the machine file. The user file is never created.
    QVERIFY(!QFile::exists(userSettingsFile()));
}

// A store written elsewhere (no value cached in this process) is parsed from its text.
void TestSettings::handWrittenStoreIsRead()
{
    // The unquoted Naslov value contains a comma and must still read as one text. USER2 holds the
    // stored form of "tajna" listed in shortPasswordKeepsTheStoredForm, with its control character
    // written as an INI escape. EVPisac is quoted so the comma stays in the text.
    writeFile(machineSettingsFile(),
              "[General]\n"
              "Local=0\nServer=srv1\nCijenaKm=0.25\nBrojDanaDelta=-2\nNaslov=Prijevoz, d.o.o.\n"
              "USER2=W0]\\x18L\n"
              "[PrintEvSetup]\nEVPrintL=12\nEVPisac=\"Pisač, ured\"\n");
    const Settings s = loaded();
    QCOMPARE(s.value("Local"), QVariant(0));
    QCOMPARE(s.value("Server"), QVariant("srv1"));
    QCOMPARE(s.value("CijenaKm"), QVariant(0.25));
    QCOMPARE(s.value("BrojDanaDelta"), QVariant(-2));
    QCOMPARE(s.value("Naslov"), QVariant("Prijevoz, d.o.o."));
    QCOMPARE(s.value("USER2"), QVariant("tajna"));
    QCOMPARE(s.value("EVPrintL"), QVariant(12));
    QCOMPARE(s.value("EVPisac"), QVariant("Pisač, ured"));
}

void TestSettings::malformedValueFallsBackToDefault_data()
{
    QTest::addColumn<QString>("key");
    QTest::addColumn<QByteArray>("main");
    QTest::addColumn<QByteArray>("printing");

    // Each row puts one bad line either in the General section (main) or in the printing section
    // (printing). The other column stays empty.
    QTest::newRow("text in a number") << "CijenaKm" << QByteArray("CijenaKm=abc") << QByteArray();
    QTest::newRow("comma in a number") << "Postotak" << QByteArray("Postotak=\"12,5\"") << QByteArray();
    QTest::newRow("not a finite number") << "CijenaKm2" << QByteArray("CijenaKm2=nan") << QByteArray();
    // The integer rows reject fractions, values that do not fit in 32 bits, and empty text.
    QTest::newRow("fraction in an integer") << "BrojDanaDelta" << QByteArray("BrojDanaDelta=12.5") << QByteArray();
    QTest::newRow("integer beyond 32 bits") << "BrojKmDelta" << QByteArray("BrojKmDelta=99999999999") << QByteArray();
    QTest::newRow("empty integer") << "12Dnevnica" << QByteArray("12Dnevnica=") << QByteArray();
    // Some integers are choices with a fixed range. Oznaka_tip=7 and OznakaDatum=3 are out of
    // range, while savingFallbacks shows OznakaDatum=2 is accepted.
    QTest::newRow("label pattern beyond its choices") << "Oznaka_tip" << QByteArray("Oznaka_tip=7") << QByteArray();
    QTest::newRow("negative allowance choice") << "12Dnevnica" << QByteArray("12Dnevnica=-3") << QByteArray();
    QTest::newRow("label date beyond its choices") << "OznakaDatum" << QByteArray("OznakaDatum=3") << QByteArray();
    QTest::newRow("text in a flag") << "Local" << QByteArray("Local=da") << QByteArray();
    QTest::newRow("list in a number") << "PDVKarte" << QByteArray("PDVKarte=1, 2") << QByteArray();
    // A Qt variant notation such as @Rect is refused for text and password keys instead of being
    // converted.
    QTest::newRow("binary value in a text") << "Tvrtka" << QByteArray("Tvrtka=@Rect(1 2 3 4)") << QByteArray();
    QTest::newRow("binary value in a password") << "USER2" << QByteArray("USER2=@Point(1 2)") << QByteArray();
    QTest::newRow("text in a printing integer") << "EVPrintT" << QByteArray() << QByteArray("EVPrintT=pet");
    // A printing key is read only from its own section. The same line under General is ignored.
    QTest::newRow("printing key outside its group") << "EVPrintB" << QByteArray("EVPrintB=30") << QByteArray();
}

void TestSettings::malformedValueFallsBackToDefault()
{
    QFETCH(QString, key);
    QFETCH(QByteArray, main);
    QFETCH(QByteArray, printing);

    // Every store also holds a good Server line and a good EVPrintR line, so the test proves one
    // bad line does not throw away the rest of the file. An empty column only adds a blank line.
    writeFile(machineSettingsFile(), "[General]\nServer=srv1\n" + main + "\n[PrintEvSetup]\nEVPrintR=22\n"
                                         + printing + "\n");
    const Settings s = loaded();
    const Settings::Key *k = Settings::find(key);
    QVERIFY(k);
    // The expected value is taken from the table's own default, not from a literal.
    QCOMPARE(s.value(key), k->defaultValue);
    // The well-formed values of the same store are read.
    QCOMPARE(s.text("Server"), "srv1");
    QCOMPARE(s.integer("EVPrintR"), 22);
}

void TestSettings::savingFallbacks_data()
{
    QTest::addColumn<QString>("key");
    QTest::addColumn<QVariant>("field");
    QTest::addColumn<QVariant>("saved");

    // Field text that cannot be parsed is replaced when it is written. For BrojDanaDelta,
    // BrojKmDelta and the four margins the replacement is the table default, for example 7 days
    // and 10 for the left margin.
    QTest::newRow("days, text") << "BrojDanaDelta" << QVariant("abc") << QVariant(7);
    QTest::newRow("days, empty") << "BrojDanaDelta" << QVariant("") << QVariant(7);
    // Both a comma fraction and, further down, "1e3" are rejected as integers.
    QTest::newRow("days, fraction") << "BrojDanaDelta" << QVariant("12,5") << QVariant(7);
    QTest::newRow("days, whole") << "BrojDanaDelta" << QVariant("30") << QVariant(30);
    QTest::newRow("kilometres") << "BrojKmDelta" << QVariant("x") << QVariant(500);
    QTest::newRow("left margin") << "EVPrintL" << QVariant("x") << QVariant(10);
    QTest::newRow("right margin") << "EVPrintR" << QVariant("") << QVariant(10);
    QTest::newRow("top margin") << "EVPrintT" << QVariant("x") << QVariant(5);
    QTest::newRow("bottom margin") << "EVPrintB" << QVariant("1e3") << QVariant(5);
    QTest::newRow("label offset") << "OznakaPomak" << QVariant("x") << QVariant(0);
    // These rows fall back to zero instead of the default: TrajanjePuta and AutoDeltaOdlazak
    // default to 1 but save 0, and CijenaKm defaults to 0.18 but saves 0.0.
    QTest::newRow("trip duration") << "TrajanjePuta" << QVariant("dva") << QVariant(0);
    QTest::newRow("departure days") << "AutoDeltaOdlazak" << QVariant("") << QVariant(0);
    QTest::newRow("number") << "CijenaKm" << QVariant("abc") << QVariant(0.0);
    // Choices and flags fall back to their default. 12Dnevnica gets 1 for text or for -3, and
    // Oznaka_tip gets 0 for 7.
    QTest::newRow("choice without a fallback") << "12Dnevnica" << QVariant("x") << QVariant(1);
    QTest::newRow("choice out of range") << "12Dnevnica" << QVariant(-3) << QVariant(1);
    QTest::newRow("label pattern out of range") << "Oznaka_tip" << QVariant(7) << QVariant(0);
    QTest::newRow("last label date choice") << "OznakaDatum" << QVariant(2) << QVariant(2);
    QTest::newRow("flag without a fallback") << "VodiBlagajnu" << QVariant("x") << QVariant(1);
}

void TestSettings::savingFallbacks()
{
    QFETCH(QString, key);
    QFETCH(QVariant, field);
    QFETCH(QVariant, saved);

    Settings s;
    s.set(key, field);
    // Unlike save, write reports success, and every row requires it.
    QVERIFY(s.write());
    QCOMPARE(loaded().value(key), saved);
}

void TestSettings::connectionKeysAreWrittenAlone()
{
    Settings s;
    s.set("USER", "ADMIN");
    s.set("USER2", "nova");
    s.set("Local", 0);
    s.set("Server", "srv1");
    s.set("Naslov", "Ne sprema se");
    // Given connectionKeys, write stores only those keys. Naslov was changed too but must be
    // neither saved nor present in the file at all.
    QVERIFY(s.write(Settings::connectionKeys()));

    const Settings next = loaded();
    QCOMPARE(next.text("USER"), "ADMIN");
    QCOMPARE(next.text("USER2"), "nova");
    QVERIFY(!next.flag("Local"));
    QCOMPARE(next.text("Server"), "srv1");
    QCOMPARE(next.text("Naslov"), Settings::find("Naslov")->defaultValue.toString());
    QVERIFY(!readFile(machineSettingsFile()).contains("Naslov"));
}

void TestSettings::runtimeDefaultOfTheDatabase()
{
    Settings s;
    s.load();
    QCOMPARE(s.text("DB"), QString());
    // setDefault changes the default for this object only while the program runs. A load with no
    // stored DB keeps the new default.
    s.setDefault("DB", "/opt/kalvor/Baza/kalvbaza.fdb");
    QCOMPARE(s.text("DB"), "/opt/kalvor/Baza/kalvbaza.fdb");
    s.load();
    QCOMPARE(s.text("DB"), "/opt/kalvor/Baza/kalvbaza.fdb");

    // A stored path overrides the default.
    writeFile(machineSettingsFile(), "[General]\nDB=/srv/baze/prijevoz.fdb\n");
    s.load();
    QCOMPARE(s.text("DB"), "/srv/baze/prijevoz.fdb");
    QCOMPARE(s.defaultValue("DB").toString(), "/opt/kalvor/Baza/kalvbaza.fdb");
}

void TestSettings::unwritableStoreIsReported()
{
    // A plain file sits where the store folder should be, so creating the store fails. Both the
    // full and the partial write must return false.
    const QString blocker = m_root.filePath("not-a-folder");
    writeFile(blocker, "x");
    qputenv("KALVOR_CONFIG_DIR", blocker.toUtf8());
    Settings s;
    QVERIFY(!s.write());
    QVERIFY(!s.write(Settings::connectionKeys()));
}

void TestSettings::commandLineOverride_data()
{
    QTest::addColumn<QString>("pair");
    QTest::addColumn<QString>("key");
    QTest::addColumn<QVariant>("value"); // invalid: the pair is refused
    QTest::addColumn<QString>("named");  // what the refusal names

    // An invalid QVariant marks a row whose pair applyOverride must refuse.
    const QVariant refused;
    // Flags accept 0, 1, true and false in any letter case. 2 and empty are refused.
    QTest::newRow("flag 0") << "DnevCorrect=0" << "DnevCorrect" << QVariant(0) << "";
    QTest::newRow("flag true") << "DnevniceDetails=true" << "DnevniceDetails" << QVariant(1) << "";
    QTest::newRow("flag FALSE") << "DnevCorrect=FALSE" << "DnevCorrect" << QVariant(0) << "";
    QTest::newRow("flag 2") << "DnevCorrect=2" << "DnevCorrect" << refused << "DnevCorrect";
    QTest::newRow("flag empty") << "DnevCorrect=" << "DnevCorrect" << refused << "DnevCorrect";
    QTest::newRow("integer") << "8Dnevnica=0" << "8Dnevnica" << QVariant(0) << "";
    QTest::newRow("negative integer") << "BrojDanaDelta=-3" << "BrojDanaDelta" << QVariant(-3) << "";
    // 8Dnevnica accepts 0 but refuses 2 because its choices stop below 2.
    QTest::newRow("choice beyond the group") << "8Dnevnica=2" << "8Dnevnica" << refused << "8Dnevnica";
    QTest::newRow("fraction in an integer") << "BrojDanaDelta=2,5" << "BrojDanaDelta" << refused << "BrojDanaDelta";
    QTest::newRow("integer beyond 32 bits") << "BrojKmDelta=99999999999" << "BrojKmDelta" << refused << "BrojKmDelta";
    // Numbers accept either a comma or a full stop as the decimal separator, but grouping as in
    // 1.234,5 is refused.
    QTest::newRow("number, comma") << "CijenaKm=0,25" << "CijenaKm" << QVariant(0.25) << "";
    QTest::newRow("number, full stop") << "CijenaKm=0.25" << "CijenaKm" << QVariant(0.25) << "";
    QTest::newRow("whole number") << "Postotak=20" << "Postotak" << QVariant(20.0) << "";
    QTest::newRow("number with grouping") << "CijenaKm=1.234,5" << "CijenaKm" << refused << "CijenaKm";
    QTest::newRow("text in a number") << "CijenaKm=abc" << "CijenaKm" << refused << "CijenaKm";
    // Text is taken exactly as typed, outer blanks included. Only the first = splits the key from
    // the value.
    QTest::newRow("text as it is") << "Tvrtka= Prijevoz, d.o.o. " << "Tvrtka" << QVariant(" Prijevoz, d.o.o. ") << "";
    QTest::newRow("text holding =") << "MjObracun=Zagreb=Sjever" << "MjObracun" << QVariant("Zagreb=Sjever") << "";
    QTest::newRow("empty text") << "Oznaka_separator=" << "Oznaka_separator" << QVariant("") << "";
    QTest::newRow("password, plain") << "USER2=tajna" << "USER2" << QVariant("tajna") << "";
    QTest::newRow("text beyond the field") << "DefValuta=EURO12" << "DefValuta" << refused << "DefValuta";
    QTest::newRow("printing key") << "EVPrintL=12" << "EVPrintL" << QVariant(12) << "";
    QTest::newRow("unknown key") << "Nepostojeca=1" << "Nepostojeca" << refused << "Nepostojeca";
    // Key names are case-sensitive, and the error names the key as it was typed.
    QTest::newRow("key in other case") << "dnevcorrect=0" << "DnevCorrect" << refused << "dnevcorrect";
    QTest::newRow("no =") << "DnevCorrect" << "DnevCorrect" << refused << "DnevCorrect";
    // With no key, the error names the whole argument.
    QTest::newRow("no key") << "=1" << "DnevCorrect" << refused << "=1";
}

void TestSettings::commandLineOverride()
{
    QFETCH(QString, pair);
    QFETCH(QString, key);
    QFETCH(QVariant, value);
    QFETCH(QString, named);

    // The store bytes are captured before the override so the last comparison can prove
    // applyOverride writes nothing.
    writeFile(machineSettingsFile(), "[General]\nDnevCorrect=1\n");
    const QByteArray store = readFile(machineSettingsFile());
    Settings s = loaded();
    const QVariant before = s.value(key);
    QString error;
    const bool applied = s.applyOverride(pair, &error);
    // A pair is applied exactly when the row gives a valid expected value.
    QCOMPARE(applied, value.isValid());
    if (applied) {
        QVERIFY(error.isEmpty());
        QCOMPARE(s.value(key), value);
    } else {
        QVERIFY2(error.contains(named), qPrintable(error));
        // A refused pair leaves the current value untouched.
        QCOMPARE(s.value(key), before);
    }
    // For this run only: the store is as it was.
    QCOMPARE(readFile(machineSettingsFile()), store);
}

void TestSettings::passwordRoundTrip_data()
{
    QTest::addColumn<QString>("password");

    // The rows cover lengths around the 8-character key and around 31 characters. They also
    // include characters equal to the key character at the same position, which would scramble to
    // code 0, and the key itself.
    QTest::newRow("empty") << QString();
    QTest::newRow("short") << "tajna";
    QTest::newRow("eight characters") << "Abc12345";
    QTest::newRow("the default, nine characters") << "korimatno";
    QTest::newRow("31 characters") << "abcdefghijklmnopqrstuvwxyz01234";
    QTest::newRow("longer than 31") << QString(45, u'x');
    QTest::newRow("the key itself") << "#Q7v-Kd3";
    QTest::newRow("key character at position 2") << "aQ";
    QTest::newRow("key character beyond the eighth") << "abcdefgh#Q";
    QTest::newRow("key character in 31") << "abcdefghijklmnopqrstuvwxyz0123#";
    QTest::newRow("Croatian letters") << "šifraČćĐ";
    // This character lies outside the basic plane, so it takes two QChar units as a surrogate
    // pair.
    QTest::newRow("outside the basic plane") << QString::fromUtf8("lozinka\xF0\x9F\x9A\x9A");
    // A password made only of dots, like the padding of the long form in
    // keyEqualCharacterSurvivesTheStore, must still round-trip.
    QTest::newRow("dots and hex digits") << QString(32, u'.');
}

void TestSettings::passwordRoundTrip()
{
    QFETCH(QString, password);

    const QString stored = scramblePassword(password);
    // The stored form must never contain code 0, which the store cannot hold.
    QVERIFY(!stored.contains(QChar(u'\0')));
    QCOMPARE(unscramblePassword(stored), password);

    Settings s;
    s.set("USER2", password);
    QVERIFY(s.write());
    // The same password must also survive a write to the file and a fresh load.
    QCOMPARE(loaded().text("USER2"), password);
}

void TestSettings::shortPasswordKeepsTheStoredForm_data()
{
    QTest::addColumn<QString>("password");
    QTest::addColumn<QString>("stored");

    // Each character exclusive-or the key "#Q7v-Kd3" at its position.
    QTest::newRow("tajna") << "tajna" << QString::fromLatin1("W0]\x18L");
    QTest::newRow("eight") << "Abc12345" << QString::fromLatin1("b3TG\x1fxP\x06");
    QTest::newRow("one") << "x" << "[";
    // Beyond the eighth character the key starts again.
    QTest::newRow("nine") << "korimatno" << QString::fromLatin1("H>E\x1f@*\x10]L");
}

void TestSettings::shortPasswordKeepsTheStoredForm()
{
    QFETCH(QString, password);
    QFETCH(QString, stored);

    QCOMPARE(scramblePassword(password), stored);
    QCOMPARE(unscramblePassword(stored), password);
    // Every key character is non-zero, so the exclusive-or always changes each character of these
    // passwords.
    for (qsizetype i = 0; i < password.size(); ++i)
        QVERIFY(stored[i] != password[i]);
}

void TestSettings::keyEqualCharacterSurvivesTheStore()
{
    // Code 0 cannot be stored: the long form takes over, at least 32 characters.
    QCOMPARE(scramblePassword("aQ"), QString(24, u'.') + "00420000");
    // Every character of the key scrambles to code 0, so the whole password takes the long form,
    // 32 characters here.
    QCOMPARE(scramblePassword("#Q7v-Kd3"), QString(32, u'0'));
    QCOMPARE(unscramblePassword(QString(24, u'.') + "00420000"), "aQ");

    // A long form damaged by hand still reads as something, never fails.
    const QString damaged = QString(28, u'.') + "zz00";
    // The unscrambled result keeps the input's length, even though the damaged text holds non-hex
    // characters.
    QCOMPARE(unscramblePassword(damaged).size(), damaged.size());
}

void TestSettings::colourValues()
{
    // The stored integer is read as 0xBBGGRR with red in the low byte. 128 is red 128. 65535 is
    // 0x00FFFF, so red 255, green 255 and blue 0. 15658734 is 0xEEEEEE.
    QCOMPARE(settingColor(128), QColor(128, 0, 0));
    QCOMPARE(settingColor(65535), QColor(255, 255, 0));
    QCOMPARE(settingColor(15658734), QColor(0xEE, 0xEE, 0xEE));
    // The reverse packs blue into the high byte, so RGB 12, 34, 56 becomes 0x563412.
    QCOMPARE(settingColorValue(QColor(0x12, 0x34, 0x56)), 0x563412);
}

// Builds a QCoreApplication without a GUI and runs every slot. The moc include is needed because
// the Q_OBJECT class is declared in this file.
QTEST_GUILESS_MAIN(TestSettings)
#include "tst_settings.moc"
