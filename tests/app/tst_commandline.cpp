// The command line of the program, parsed in-process: which mode a line
// asks for, with which values, and how a malformed line is refused.

#include "app/CommandLine.h"

#include <QtTest>

using namespace kalvor;

Q_DECLARE_METATYPE(kalvor::CommandMode)

class TestCommandLine : public QObject
{
    Q_OBJECT

private slots:
    void parses_data();
    void parses();
    void applicationOfTheMode_data();
    void applicationOfTheMode();
    void usageNamesEveryModeOnce();
};

void TestCommandLine::parses_data()
{
    // `values`: option=value pairs the line must give, a repeated option's
    // values joined with "|"; `message`: for a refused line, the start of
    // its first line, and the usage that follows (a mode's usage line, or
    // the whole usage when the mode is not known).
    QTest::addColumn<QStringList>("args");
    QTest::addColumn<CommandMode>("mode");
    QTest::addColumn<QStringList>("values");
    QTest::addColumn<QString>("message");
    QTest::addColumn<CommandMode>("usageOf");

    const QString good;
    const CommandMode program = CommandMode::Program;

    // Good lines.
    QTest::newRow("no arguments: the program") << QStringList{} << program << QStringList{} << good << program;
    QTest::newRow("help") << QStringList{"--help"} << CommandMode::Help << QStringList{} << good << program;
    QTest::newRow("version") << QStringList{"--version"} << CommandMode::Version << QStringList{} << good << program;
    QTest::newRow("open an order") << QStringList{"--open-order", "7"} << CommandMode::OpenOrder
                                   << QStringList{"open-order=7"} << good << program;
    QTest::newRow("create a demo database, options in any order")
        << QStringList{"--demo", "--password", "masterkey", "--create-db", "/tmp/d.fdb"} << CommandMode::CreateDb
        << QStringList{"create-db=/tmp/d.fdb", "demo=", "password=masterkey", "user="} << good << program;
    QTest::newRow("upgrade with user and password")
        << QStringList{"--upgrade-db", "srv:/d.fdb", "--user", "ANA", "--password", "tajna"} << CommandMode::UpgradeDb
        << QStringList{"upgrade-db=srv:/d.fdb", "user=ANA", "password=tajna"} << good << program;
    QTest::newRow("stays with settings in their order")
        << QStringList{"--set", "DnevCorrect=1", "--stays", "put.kvcalc", "--set", "DnevCorrect=0"}
        << CommandMode::Stays << QStringList{"stays=put.kvcalc", "set=DnevCorrect=1|DnevCorrect=0"} << good << program;
    QTest::newRow("values after =, a password that begins with --")
        << QStringList{"--settlement=7", "--db=/d.fdb", "--password=--tajna", "--set=CijenaKm=0,18"}
        << CommandMode::Settlement << QStringList{"settlement=7", "db=/d.fdb", "password=--tajna", "set=CijenaKm=0,18"}
        << good << program;
    QTest::newRow("print an order with every option")
        << QStringList{"--print-order", "7", "--what", "vouchers-all", "--pdf", "n.pdf", "--colour", "--internal", "0",
                       "--db", "d.fdb", "--user", "U", "--password", "P", "--set", "THead=x"}
        << CommandMode::PrintOrder
        << QStringList{"print-order=7", "what=vouchers-all", "pdf=n.pdf", "colour=", "internal=0", "db=d.fdb",
                       "user=U", "password=P", "set=THead=x"}
        << good << program;
    QTest::newRow("employee list shown") << QStringList{"--print-employees"} << CommandMode::PrintEmployees
                                         << QStringList{"pdf=", "db="} << good << program;
    QTest::newRow("employee card, both ways of writing a day")
        << QStringList{"--employee-card", "5", "--from", "2025-05-01", "--to", "31.05.2025", "--pdf", "k.pdf"}
        << CommandMode::EmployeeCard << QStringList{"employee-card=5", "from=2025-05-01", "to=31.05.2025", "pdf=k.pdf"}
        << good << program;
    QTest::newRow("rates with settings and --replace")
        << QStringList{"--import-rates", "l.json", "--replace", "--set", "DefValuta=EUR"} << CommandMode::ImportRates
        << QStringList{"import-rates=l.json", "replace=", "set=DefValuta=EUR"} << good << program;

    // Unknown, misplaced and repeated options.
    QTest::newRow("a misspelt password is no password")
        << QStringList{"--upgrade-db", "d.fdb", "--pasword", "x"} << program << QStringList{}
        << "Nepoznata opcija: --pasword" << CommandMode::UpgradeDb;
    QTest::newRow("a single dash") << QStringList{"--settlement", "7", "-db", "d.fdb"} << program << QStringList{}
                                   << "Neočekivani argument: -db" << CommandMode::Settlement;
    QTest::newRow("an argument of no option") << QStringList{"nalog.fdb"} << program << QStringList{}
                                              << "Neočekivani argument: nalog.fdb" << program;
    QTest::newRow("-- ends nothing") << QStringList{"--stays", "a", "--", "b"} << program << QStringList{}
                                     << "Neočekivani argument: --" << CommandMode::Stays;
    QTest::newRow("repeated --db") << QStringList{"--settlement", "7", "--db", "a.fdb", "--db", "b.fdb"} << program
                                   << QStringList{} << "Opcija --db zadana je više puta." << CommandMode::Settlement;
    QTest::newRow("repeated --db of the employee list")
        << QStringList{"--print-employees", "--db", "a.fdb", "--db=b.fdb"} << program << QStringList{}
        << "Opcija --db zadana je više puta." << CommandMode::PrintEmployees;
    QTest::newRow("repeated flag") << QStringList{"--import-rates", "l.json", "--replace", "--replace"} << program
                                   << QStringList{} << "Opcija --replace zadana je više puta."
                                   << CommandMode::ImportRates;
    QTest::newRow("two rate lists") << QStringList{"--import-rates", "a.json", "--import-rates", "b.json"} << program
                                    << QStringList{} << "Opcija --import-rates zadana je više puta."
                                    << CommandMode::ImportRates;
    QTest::newRow("an option of another mode") << QStringList{"--settlement", "7", "--replace"} << program
                                               << QStringList{} << "Opcija --replace ne ide uz --settlement."
                                               << CommandMode::Settlement;
    QTest::newRow("--set where no setting is read") << QStringList{"--upgrade-db", "d.fdb", "--set", "A=1"} << program
                                                    << QStringList{} << "Opcija --set ne ide uz --upgrade-db."
                                                    << CommandMode::UpgradeDb;
    QTest::newRow("opening an order takes nothing more") << QStringList{"--open-order", "7", "--db", "d.fdb"}
                                                         << program << QStringList{}
                                                         << "Opcija --db ne ide uz --open-order."
                                                         << CommandMode::OpenOrder;
    QTest::newRow("an option without a mode") << QStringList{"--db", "d.fdb"} << program << QStringList{}
                                              << "Opcija --db ide samo uz način rada." << program;
    QTest::newRow("two modes") << QStringList{"--stays", "a", "--settlement", "7"} << program << QStringList{}
                               << "Zadajte samo jedan način rada, ne: --stays, --settlement" << program;
    QTest::newRow("help with more") << QStringList{"--help", "--version"} << program << QStringList{}
                                    << "Zadajte samo jedan način rada" << program;

    // Values missing or malformed.
    QTest::newRow("--set at the end") << QStringList{"--stays", "a", "--set"} << program << QStringList{}
                                      << "Nedostaje vrijednost opcije --set." << CommandMode::Stays;
    QTest::newRow("backup: the database and the file")
        << QStringList{"--backup", "srv:/d.fdb", "/b/d.fbk", "--user", "U"} << CommandMode::Backup
        << QStringList{"backup=srv:/d.fdb|/b/d.fbk", "user=U"} << good << program;
    QTest::newRow("restore with replace, the first value after =")
        << QStringList{"--replace", "--restore=d.fbk", "/n.fdb"} << CommandMode::Restore
        << QStringList{"restore=d.fbk|/n.fdb", "replace="} << good << program;
    QTest::newRow("backup without its file") << QStringList{"--backup", "d.fdb"} << program << QStringList{}
                                             << "Nedostaje vrijednost opcije --backup." << CommandMode::Backup;
    QTest::newRow("restore whose file is an option") << QStringList{"--restore", "d.fbk", "--replace", "/n.fdb"}
                                                     << program << QStringList{}
                                                     << "Nedostaje vrijednost opcije --restore." << CommandMode::Restore;
    QTest::newRow("backup takes no replace") << QStringList{"--backup", "d.fdb", "d.fbk", "--replace"} << program
                                             << QStringList{} << "Opcija --replace ne ide uz --backup."
                                             << CommandMode::Backup;
    QTest::newRow("a third value") << QStringList{"--backup", "d.fdb", "d.fbk", "x"} << program << QStringList{}
                                   << "Neočekivani argument: x" << CommandMode::Backup;
    QTest::newRow("the next option is no value") << QStringList{"--create-db", "--demo"} << program << QStringList{}
                                                 << "Nedostaje vrijednost opcije --create-db." << CommandMode::CreateDb;
    QTest::newRow("empty value") << QStringList{"--print-employees", "--pdf", ""} << program << QStringList{}
                                 << "Nedostaje vrijednost opcije --pdf." << CommandMode::PrintEmployees;
    QTest::newRow("empty value after =") << QStringList{"--settlement", "7", "--user="} << program << QStringList{}
                                         << "Nedostaje vrijednost opcije --user." << CommandMode::Settlement;
    QTest::newRow("a value to a flag") << QStringList{"--import-rates", "l.json", "--replace=1"} << program
                                       << QStringList{} << "Opcija --replace ne prima vrijednost."
                                       << CommandMode::ImportRates;
    QTest::newRow("id not a number") << QStringList{"--settlement", "x"} << program << QStringList{}
                                     << "Neispravna vrijednost opcije --settlement: \"x\"" << CommandMode::Settlement;
    QTest::newRow("order to open not a number") << QStringList{"--open-order", "prvi"} << program << QStringList{}
                                                << "Neispravna vrijednost opcije --open-order: \"prvi\""
                                                << CommandMode::OpenOrder;
    QTest::newRow("unknown document")
        << QStringList{"--print-order", "7", "--what", "all", "--pdf", "n.pdf"} << program << QStringList{}
        << "Neispravna vrijednost opcije --what: \"all\"" << CommandMode::PrintOrder;
    QTest::newRow("internal neither 0 nor 1")
        << QStringList{"--print-order", "7", "--what", "driver", "--pdf", "n.pdf", "--internal", "2"} << program
        << QStringList{} << "Neispravna vrijednost opcije --internal: \"2\"" << CommandMode::PrintOrder;
    QTest::newRow("not a day") << QStringList{"--employee-card", "5", "--from", "2026-02-30", "--to", "2026-03-01"}
                               << program << QStringList{} << "Neispravna vrijednost opcije --from: \"2026-02-30\""
                               << CommandMode::EmployeeCard;
    QTest::newRow("the card needs its period") << QStringList{"--employee-card", "5", "--from", "1.4.2026"} << program
                                               << QStringList{} << "Nedostaje opcija --to." << CommandMode::EmployeeCard;
    QTest::newRow("the order's printout needs a file") << QStringList{"--print-order", "7", "--what", "driver"}
                                                       << program << QStringList{} << "Nedostaje opcija --pdf."
                                                       << CommandMode::PrintOrder;

    // The cash journal: its texts repeat, its dates take two forms.
    QTest::newRow("cash journal")
        << QStringList{"--cash-journal", "--currency", "EUR", "--from", "01.05.2025", "--to=2025-05-31", "--text",
                       "1. stupac=Br.", "--text", "Naslov=DNEVNIK", "--pdf", "j.pdf"}
        << CommandMode::CashJournal
        << QStringList{"currency=EUR", "from=01.05.2025", "to=2025-05-31", "text=1. stupac=Br.|Naslov=DNEVNIK"}
        << good << program;
    QTest::newRow("journal date that is no day")
        << QStringList{"--cash-journal", "--currency", "EUR", "--from", "31.02.2026", "--day", "--pdf", "j.pdf"}
        << program << QStringList{} << "Neispravna vrijednost opcije --from: \"31.02.2026\""
        << CommandMode::CashJournal;
    // The order register's dates.
    QTest::newRow("register by plate, dates in either form")
        << QStringList{"--register", "--from", "2025-05-01", "--to", "31.05.2025", "--plate", "ZG 100-AB"}
        << CommandMode::Register << QStringList{"from=2025-05-01", "to=31.05.2025", "plate=ZG 100-AB"} << good
        << program;
    QTest::newRow("register: a date that is no date")
        << QStringList{"--register", "--from", "2025-02-30", "--to", "2025-05-31"} << program << QStringList{}
        << "Neispravna vrijednost opcije --from: \"2025-02-30\"" << CommandMode::Register;
    QTest::newRow("register needs its period") << QStringList{"--register", "--from", "2025-05-01"} << program
                                               << QStringList{} << "Nedostaje opcija --to." << CommandMode::Register;
}

void TestCommandLine::parses()
{
    QFETCH(QStringList, args);
    QFETCH(CommandMode, mode);
    QFETCH(QStringList, values);
    QFETCH(QString, message);
    QFETCH(CommandMode, usageOf);

    const CommandLine line = CommandLine::parse(args);
    if (!message.isEmpty()) {
        QVERIFY2(!line.isValid(), "the line is taken");
        const QString error = line.error();
        QVERIFY2(error.startsWith(message), qPrintable(error));
        const QString usage = usageOf == CommandMode::Program ? CommandLine::usage()
                                                              : CommandLine::usageLine(usageOf) + u'\n';
        QCOMPARE(error.mid(error.indexOf(u'\n') + 1), usage);
        return;
    }
    QVERIFY2(line.isValid(), qPrintable(line.error()));
    QCOMPARE(line.mode(), mode);
    for (const QString &pair : values) {
        const QString option = pair.section(u'=', 0, 0);
        const QString expected = pair.section(u'=', 1);
        QCOMPARE(line.values(option).join(u'|'), expected);
    }
    // Flags have no value but are given.
    if (values.contains(QStringLiteral("demo=")))
        QVERIFY(line.isSet(QStringLiteral("demo")));
    if (values.contains(QStringLiteral("pdf=")))
        QVERIFY(!line.isSet(QStringLiteral("pdf")));
    if (line.isSet(QStringLiteral("from"))) {
        QCOMPARE(line.date(QStringLiteral("from")), QDate(2025, 5, 1));
        QCOMPARE(line.date(QStringLiteral("to")), QDate(2025, 5, 31));
    }
}

void TestCommandLine::applicationOfTheMode_data()
{
    QTest::addColumn<QStringList>("args");
    QTest::addColumn<int>("application");
    QTest::addColumn<bool>("screen");

    const auto kind = [](CommandApplication a) { return int(a); };
    QTest::newRow("program") << QStringList{} << kind(CommandApplication::MainWindow) << true;
    QTest::newRow("open an order") << QStringList{"--open-order", "1"} << kind(CommandApplication::MainWindow) << true;
    QTest::newRow("help") << QStringList{"--help"} << kind(CommandApplication::None) << false;
    QTest::newRow("settlement") << QStringList{"--settlement", "1"} << kind(CommandApplication::Core) << false;
    QTest::newRow("stays") << QStringList{"--stays", "a"} << kind(CommandApplication::Core) << false;
    QTest::newRow("order printout draws without a screen")
        << QStringList{"--print-order", "1", "--what", "driver", "--pdf", "a.pdf"} << kind(CommandApplication::Gui)
        << false;
    QTest::newRow("employee list in the preview")
        << QStringList{"--print-employees"} << kind(CommandApplication::Widgets) << true;
    QTest::newRow("employee list to a file") << QStringList{"--print-employees", "--pdf", "a.pdf"}
                                             << kind(CommandApplication::Widgets) << false;
}

void TestCommandLine::applicationOfTheMode()
{
    QFETCH(QStringList, args);
    QFETCH(int, application);
    QFETCH(bool, screen);
    const CommandLine line = CommandLine::parse(args);
    QVERIFY2(line.isValid(), qPrintable(line.error()));
    QCOMPARE(int(line.application()), application);
    QCOMPARE(line.needsScreen(), screen);
}

// The usage text is made from the table: each mode's line appears in it.
void TestCommandLine::usageNamesEveryModeOnce()
{
    const QString usage = CommandLine::usage();
    QVERIFY(usage.startsWith(QStringLiteral("Uporaba:\n  kalvor\n")));
    for (const char *mode : {"--create-db PUTANJA", "--upgrade-db BAZA", "--stays DATOTEKA", "--open-order ID",
                             "--print-order ID", "--settlement ID", "--print-employees", "--import-rates DATOTEKA",
                             "--employee-card ID",
                             "--help", "--version"})
        QCOMPARE(usage.count(QStringLiteral("kalvor ") + QLatin1String(mode)), 1);
    QCOMPARE(CommandLine::usageLine(CommandMode::Settlement),
             QStringLiteral("Uporaba: kalvor --settlement ID [--db BAZA] [--user K] [--password L] "
                            "[--set KLJUČ=VRIJEDNOST]..."));
}

QTEST_GUILESS_MAIN(TestCommandLine)
#include "tst_commandline.moc"
