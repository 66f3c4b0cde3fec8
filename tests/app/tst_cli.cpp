// The command-line modes, run as the real program.

#include <QDir>
#include <QFile>
#include "support/SourceFiles.h"
#include "support/ProgramRun.h"

#include <QTemporaryDir>
#include <QtTest>

namespace {

// One stay of a stay text as a .kvcalc file holds it (Windows-1250 bytes).
QByteArray stay(const QByteArray &country, const QByteArray &amount, const QByteArray &currency,
                const QByteArray &entry, const QByteArray &exit, const QByteArray &duration)
{
    // Builds the bytes directly, with no encoding step, so the country name reaches the file in
    // whatever single-byte form the caller passes. The entry, exit and duration fields are day
    // fractions written with a decimal comma; for example "0,375" is 9 of 24 hours.
    return "<PDNSTAVKA><DRZAVA>" + country + "</DRZAVA><DNEVNICA>" + amount + "</DNEVNICA><VALUTA>"
           + currency + "</VALUTA><OD>" + entry + "</OD><DO>" + exit + "</DO><TRAJANJE>" + duration
           + "</TRAJANJE></PDNSTAVKA>";
}

// Stays in a file are separated by CR LF, so each fixture joins its blocks with this.
const QByteArray crlf = "\r\n";

// 24 h in Austria (EUR), 16 h in Hungary (USD, entered 12.01.2007 08:00 to
// 13.01.2007 00:00), 9 h in Slovenia (EUR): 49 h in all.
const QByteArray austria = stay("Austrija", "35,5", "EUR", "0", "1", "1");
// The literal is split after the escape because a following "a" is a hex digit and would otherwise
// extend \xF0 into a longer escape. The duration 0,666666666666667 of a day gives the 16 h stated
// above.
const QByteArray hungary = stay("Ma\xF0" "arska", "40", "USD", "39094,3333333333", "39095", "0,666666666666667");
const QByteArray slovenia = stay("Slovenija", "30", "EUR", "0", "0,375", "0,375");
// Every block, the last one included, ends with CR LF.
const QByteArray threeCountries = austria + crlf + hungary + crlf + slovenia + crlf;
// The same three stays with no break after the last one, for the row that checks the final block
// is still read.
const QByteArray lastWithoutBreak = austria + crlf + hungary + crlf + slovenia;
// 24 h in Austria (EUR) and 8 h in Hungary (USD): 32 h.
const QByteArray thirtyTwoHours = austria + crlf + stay("Ma\xF0" "arska", "40", "USD", "0", "0,333333333333333",
                                                        "0,333333333333333") + crlf;

// 6 h in Croatia, then 7 h in Austria: 13 h.
const QByteArray homeThenAustria = stay("Hrvatska", "30", "EUR", "0", "0,25", "0,25") + crlf
                                   + stay("Austrija", "90", "EUR", "0", "0,291666666666667", "0,291666666666667")
                                   + crlf;

// The expected total line for threeCountries is 24 + 16 + 9 = 49 h, printed as 2 days and 01:00.
const QString fortyNine = QStringLiteral("Ukupno trajanje:\t2 dana 01:00 (49 sati)\n");
// The expected total for thirtyTwoHours is 24 + 8 = 32 h, printed as one day and 08:00.
const QString thirtyTwo = QStringLiteral("Ukupno trajanje:\t1 dan 08:00 (32 sata)\n");

using Run = kalvor::test::ProgramRun;

// Replaces any earlier content. If the open fails or the write is short, QVERIFY or QCOMPARE
// returns from this helper only, and the failure is recorded for the running case.
void writeFile(const QString &path, const QByteArray &content)
{
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    QCOMPARE(file.write(content), content.size());
}

// Returns the marker "(none)" when the file cannot be opened. A store that was absent before a run
// therefore compares equal afterwards only if it is still absent.
QByteArray readFile(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("(none)");
}

} // namespace

// Runs the built program as a separate process in each case and checks its exit code, standard
// output and standard error.
class TestCli : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();

    void staysPrintsCountDurationAndTotals_data();
    void staysPrintsCountDurationAndTotals();
    void failuresExitWithAMessage_data();
    void failuresExitWithAMessage();
    void helpAndVersionOnStandardOutput();

private:
    Run run(const QStringList &args) const;
    // The settings store lives in the current case's own folder, so rows never see each other's
    // stores.
    QString storeFile() const { return QDir(m_config).filePath(QStringLiteral("kalvor.ini")); }

    // Holds every case's config folder and journey file, and is removed together with the test
    // object.
    QTemporaryDir m_root;
    // Set by init() before each case and passed to every run.
    QString m_config;
    // Counts the cases started so far; the count numbers both the config folder and the journey
    // file name.
    int m_case = 0;
};

// A failure here stops all cases: the temporary folder must exist and the program must be built at
// KALVOR_EXE.
void TestCli::initTestCase()
{
    QVERIFY(m_root.isValid());
    QVERIFY(QFile::exists(QStringLiteral(KALVOR_EXE)));
}

// Each case gets a settings store folder of its own.
void TestCli::init()
{
    // The first case gets config1, the next config2, and so on. mkpath also succeeds if the folder
    // already exists.
    m_config = m_root.filePath(QStringLiteral("config%1").arg(++m_case));
    QVERIFY(QDir().mkpath(m_config));
}

Run TestCli::run(const QStringList &args) const
{
    // Each run gets this case's config folder, so any settings it reads or writes stay inside that
    // folder.
    return kalvor::test::RunProgram(QStringLiteral(KALVOR_EXE), args, m_config);
}

void TestCli::staysPrintsCountDurationAndTotals_data()
{
    QTest::addColumn<QByteArray>("file");
    QTest::addColumn<QByteArray>("store"); // kalvor.ini; empty: no store
    QTest::addColumn<QStringList>("sets");
    QTest::addColumn<QString>("expected");

    // A store that switches the correction off. It serves the rows checking that the store is read
    // and that --set overrides it.
    const QByteArray correctOff = "[General]\nDnevCorrect=0\n";
    // The count is 2,5 days, as 1 + 1 + 0,5. EUR is Austria's 35,5 plus half of Slovenia's 30,
    // which gives 50,5.
    const QString uncorrected = "Broj dnevnica:\t2,5\n" + fortyNine + "EUR\t50,5\nUSD\t40\n";
    // With the correction on, 49 h counts as 2 days. Slovenia's half drops, leaving EUR at
    // Austria's 35,5.
    const QString corrected = "Broj dnevnica:\t2\n" + fortyNine + "EUR\t35,5\nUSD\t40\n";

    QTest::newRow("DnevCorrect off: 1 + 1 + 0,5")
        << threeCountries << QByteArray() << QStringList{"DnevCorrect=0"} << uncorrected;
    QTest::newRow("DnevCorrect on: the 9 h line gives its half, 49 h count 2")
        << threeCountries << QByteArray() << QStringList{"DnevCorrect=1"} << corrected;
    QTest::newRow("default store corrects")
        << threeCountries << QByteArray() << QStringList{} << corrected;
    QTest::newRow("store read from KALVOR_CONFIG_DIR")
        << threeCountries << correctOff << QStringList{} << uncorrected;
    // DnevCorrect=true is accepted as on and overrides the stored 0.
    QTest::newRow("--set overrides the store")
        << threeCountries << correctOff << QStringList{"DnevCorrect=true"} << corrected;
    QTest::newRow("repeated --set, the last one holds")
        << threeCountries << QByteArray() << QStringList{"DnevCorrect=1", "DnevCorrect=0"} << uncorrected;
    QTest::newRow("last block without a line break is counted")
        << lastWithoutBreak << QByteArray() << QStringList{"DnevCorrect=0"} << uncorrected;
    // The 8 h beyond the full day count as half a day, which halves Hungary's 40 USD to 20.
    QTest::newRow("8 h beyond the day count 0,5 by default")
        << thirtyTwoHours << QByteArray() << QStringList{}
        << "Broj dnevnica:\t1,5\n" + thirtyTwo + "EUR\t35,5\nUSD\t20\n";
    QTest::newRow("8Dnevnica=0: the journey counts 1, USD stays listed at 0")
        << thirtyTwoHours << QByteArray() << QStringList{"8Dnevnica=0"}
        << "Broj dnevnica:\t1\n" + thirtyTwo + "EUR\t35,5\nUSD\t0\n";
    // The 7 h abroad carried into the home line: 1 at home, nothing abroad.
    const QString thirteen = QStringLiteral("Ukupno trajanje:\t13:00 (13 sati)\n");
    QTest::newRow("home country named, option off: the 6 h at home carried abroad")
        << homeThenAustria << QByteArray() << QStringList{"DomacaDrzava=Hrvatska"}
        << "Broj dnevnica:\t1\n" + thirteen + "EUR\t90\n";
    QTest::newRow("foreign allowances first: the 7 h abroad carried home")
        << homeThenAustria << QByteArray() << QStringList{"DomacaDrzava=Hrvatska", "PrvoInozemne=1"}
        << "Broj dnevnica:\t1\n" + thirteen + "EUR\t30\n";
    QTest::newRow("foreign allowances first from the store")
        << homeThenAustria << QByteArray("[General]\nDomacaDrzava=Hrvatska\nPrvoInozemne=1\n") << QStringList{}
        << "Broj dnevnica:\t1\n" + thirteen + "EUR\t30\n";
    QTest::newRow("the option without a home country changes nothing")
        << homeThenAustria << QByteArray() << QStringList{"PrvoInozemne=1"}
        << "Broj dnevnica:\t1\n" + thirteen + "EUR\t90\n";
    // An empty file prints a zero count and a zero duration, with no currency lines.
    QTest::newRow("no stays") << QByteArray() << QByteArray() << QStringList{}
                              << QStringLiteral("Broj dnevnica:\t0\nUkupno trajanje:\t0 sati\n");
}

// Writes the optional store and the journey file, then runs --stays with each pair as its own
// --set, in order. It requires exit 0, the exact output and an unchanged store.
void TestCli::staysPrintsCountDurationAndTotals()
{
    QFETCH(QByteArray, file);
    QFETCH(QByteArray, store);
    QFETCH(QStringList, sets);
    QFETCH(QString, expected);

    // An empty store column leaves no kalvor.ini, so the program's defaults apply.
    if (!store.isEmpty())
        writeFile(storeFile(), store);
    const QByteArray storeBefore = readFile(storeFile());
    // Named by the case number, so each row reads its own file.
    const QString path = m_root.filePath(QStringLiteral("journey%1.kvcalc").arg(m_case));
    writeFile(path, file);

    QStringList args{QStringLiteral("--stays"), path};
    // Order matters because the last --set for a key wins.
    for (const QString &pair : sets)
        args << QStringLiteral("--set") << pair;
    const Run r = run(args);
    // On failure, the program's standard error is shown as the message.
    QVERIFY2(r.rc == 0, qPrintable(r.err));
    QCOMPARE(r.out, expected);
    // Overrides hold for the run only.
    QCOMPARE(readFile(storeFile()), storeBefore);
}

// Rows expect exit code 1 when a file or database fails and 2 for a malformed line or setting. The
// message only has to appear somewhere in standard error.
void TestCli::failuresExitWithAMessage_data()
{
    // FILE stands for a readable stay file, MISSING for a path without a
    // file, FOLDER for a folder, LIST for a readable rate list, PDF for a
    // PDF to write.
    QTest::addColumn<QStringList>("args");
    QTest::addColumn<int>("rc");
    QTest::addColumn<QString>("message");

    QTest::newRow("missing file") << QStringList{"--stays", "MISSING"} << 1 << "Datoteka ne postoji: MISSING";
    QTest::newRow("folder") << QStringList{"--stays", "FOLDER"} << 1 << "Datoteku nije moguće pročitati: FOLDER";
    // A source that never reaches its end must still finish with the unreadable-file message and
    // exit 1.
    QTest::newRow("a device that never ends") << QStringList{"--stays", "/dev/zero"} << 1
                                              << "Datoteku nije moguće pročitati: /dev/zero";
    QTest::newRow("a binary file") << QStringList{"--stays", "BINARY"} << 1
                                   << "Datoteka nije tekstualna datoteka s podacima o putovanju: BINARY";
    QTest::newRow("a negative order id") << QStringList{"--settlement", "-5"} << 2
                                         << "Neispravna vrijednost opcije --settlement: \"-5\"\nUporaba: kalvor --settlement ID";
    QTest::newRow("unknown key") << QStringList{"--stays", "FILE", "--set", "Nepostojeca=1"} << 2
                                 << "Nepoznata postavka: Nepostojeca";
    // Exit 2 with the unknown key, even though the file is also missing: the settings fault is the
    // one reported.
    QTest::newRow("unknown key before a missing file")
        << QStringList{"--set", "Nepostojeca=1", "--stays", "MISSING"} << 2 << "Nepoznata postavka: Nepostojeca";
    // Only the quoted pair is required in the message.
    QTest::newRow("pair without =") << QStringList{"--stays", "FILE", "--set", "DnevCorrect"} << 2
                                    << "\"DnevCorrect\"";
    QTest::newRow("flag that is no flag") << QStringList{"--stays", "FILE", "--set", "DnevCorrect=da"} << 2
                                          << "Neispravna vrijednost postavke DnevCorrect: \"da\"";
    // In rows whose message is just "Uporaba:", only the presence of the usage text is required.
    QTest::newRow("--set without a pair") << QStringList{"--stays", "FILE", "--set"} << 2 << "Uporaba:";
    QTest::newRow("--stays without a file") << QStringList{"--stays"} << 2 << "Uporaba:";
    QTest::newRow("unknown option") << QStringList{"--stays", "FILE", "--verbose"} << 2 << "Uporaba:";
    QTest::newRow("--open-order without a number") << QStringList{"--open-order", "prvi"} << 2 << "Uporaba:";
    QTest::newRow("--open-order with more") << QStringList{"--open-order", "7", "--verbose"} << 2 << "Uporaba:";
    // A misspelt option never falls back to a default: nothing is connected.
    QTest::newRow("misspelt password") << QStringList{"--upgrade-db", "MISSING", "--pasword", "x"} << 2
                                       << "Nepoznata opcija: --pasword\nUporaba: kalvor --upgrade-db BAZA";
    // Every mode on a database names what happened to its file, as the
    // program does at its start (DAMAGED is a file that is no database).
    const QString damaged = QStringLiteral("Datoteka baze podataka je oštećena ili nije baza podataka:\nDAMAGED\n"
                                           "Vratite bazu iz sigurnosne kopije (ili se obratite administratoru).");
    // Each database mode is expected to stop with exit 1 and the same damaged-file text, with
    // DAMAGED replaced by the real path.
    QTest::newRow("damaged database: --upgrade-db") << QStringList{"--upgrade-db", "DAMAGED"} << 1 << damaged;
    QTest::newRow("damaged database: --settlement")
        << QStringList{"--settlement", "7", "--db", "DAMAGED"} << 1 << damaged;
    QTest::newRow("damaged database: --print-employees")
        << QStringList{"--print-employees", "--pdf", "PDF", "--db", "DAMAGED"} << 1 << damaged;
    QTest::newRow("damaged database: --print-order")
        << QStringList{"--print-order", "7", "--what", "vehicle", "--pdf", "PDF", "--db", "DAMAGED"} << 1 << damaged;
    // The import additionally states that nothing in the database changed.
    QTest::newRow("damaged database: --import-rates")
        << QStringList{"--import-rates", "LIST", "--db", "DAMAGED"} << 1
        << damaged + "\nUvoz tečajne liste nije proveden, u bazi se ništa nije promijenilo.";
    QTest::newRow("damaged database: --status-check")
        << QStringList{"--status-check", "-1", "--db", "DAMAGED"} << 1 << damaged;
}

// Creates each placeholder's file fresh and substitutes the real paths into both the arguments and
// the message. It then runs the program and checks the exit code, the message, the empty output
// and that no PDF appeared.
void TestCli::failuresExitWithAMessage()
{
    QFETCH(QStringList, args);
    QFETCH(int, rc);
    QFETCH(QString, message);

    const QString file = m_root.filePath(QStringLiteral("journey.kvcalc"));
    writeFile(file, threeCountries);
    const QString missing = m_root.filePath(QStringLiteral("nema.kvcalc"));
    const QString folder = m_root.path();
    const QString binary = m_root.filePath(QStringLiteral("slika.kvcalc"));
    // The explicit length of 16 keeps the NUL bytes, which would otherwise end the literal early.
    writeFile(binary, QByteArray("\x89PNG\r\n\x1a\n\0\0\0\rIHDR", 16));
    const QString damaged = m_root.filePath(QStringLiteral("ostecena.fdb"));
    // A one-byte file that cannot be a database.
    writeFile(damaged, "x");
    const QString pdf = m_root.filePath(QStringLiteral("ispis.pdf"));
    // A readable rate list, so in the import row only the database can be the cause of failure.
    const QString rateList = kalvor::test::SourcePath(QStringLiteral("tests/reference/data/tecajna-lista.json"));
    // Replaces every occurrence of each placeholder in a copy of the text. It is applied to the
    // message as well, so the expected paths match the ones passed.
    const auto place = [&](QString s) {
        return s.replace(QLatin1String("DAMAGED"), damaged)
            .replace(QLatin1String("PDF"), pdf)
            .replace(QLatin1String("LIST"), rateList)
            .replace(QLatin1String("MISSING"), missing)
            .replace(QLatin1String("FOLDER"), folder)
            .replace(QLatin1String("BINARY"), binary)
            .replace(QLatin1String("FILE"), file);
    };
    for (QString &arg : args)
        arg = place(arg);

    const Run r = run(args);
    QCOMPARE(r.rc, rc);
    // A containment check, because the expected message is only one part of standard error.
    QVERIFY2(r.err.contains(place(message)), qPrintable(r.err));
    // A cause that is named is not put under the configuration message.
    QVERIFY2(!r.err.contains(QStringLiteral("nije dobro konfigurirana")), qPrintable(r.err));
    // A failing run prints nothing to standard output.
    QCOMPARE(r.out, QString());
    // Nothing is written to the pdf path beforehand, so a file there could only come from the
    // failing run.
    QVERIFY(!QFile::exists(pdf));
}

// Help and version both exit 0 and write to standard output. For help, only the start of the
// output and one usage line are checked.
void TestCli::helpAndVersionOnStandardOutput()
{
    const Run help = run({QStringLiteral("--help")});
    QCOMPARE(help.rc, 0);
    // Help writes nothing to standard error.
    QCOMPARE(help.err, QString());
    QVERIFY2(help.out.startsWith(QStringLiteral("Uporaba:\n")), qPrintable(help.out));
    QVERIFY(help.out.contains(QStringLiteral("kalvor --import-rates DATOTEKA")));

    const Run version = run({QStringLiteral("--version")});
    QCOMPARE(version.rc, 0);
    QCOMPARE(version.out, QStringLiteral("Kalvor Inačica 1.5.2\n"));
}

// Uses a core application only; the cases just start processes and read files.
QTEST_GUILESS_MAIN(TestCli)
#include "tst_cli.moc"
