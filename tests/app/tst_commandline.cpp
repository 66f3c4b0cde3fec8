// The command line of the program, parsed in-process: which mode a line
// asks for, with which values, and how a malformed line is refused.

#include "app/CommandLine.h"

#include <QtTest>

using namespace kalvor;

// Lets CommandMode be used as a QTest column type and read back with QFETCH.
Q_DECLARE_METATYPE(kalvor::CommandMode)

class TestCommandLine : public QObject
{
    Q_OBJECT

private slots:
    void parses_data();
    void parses();
    void hostileValues_data();
    void hostileValues();
    void applicationOfTheMode_data();
    void applicationOfTheMode();
    void usageNamesEveryModeOnce();
};

// Each row is either a good line, with an expected mode and values, or a refused one, with the
// expected start of its error and the usage that must follow. Refused rows expect mode Program and
// list no values.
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

    // An empty message marks a row whose line must be accepted.
    const QString good;
    // Program serves as the expected mode of refused lines and as the usageOf of good lines, where
    // parses() does not read it.
    const CommandMode program = CommandMode::Program;

    // Good lines.
    QTest::newRow("no arguments: the program") << QStringList{} << program << QStringList{} << good << program;
    QTest::newRow("help") << QStringList{"--help"} << CommandMode::Help << QStringList{} << good << program;
    QTest::newRow("version") << QStringList{"--version"} << CommandMode::Version << QStringList{} << good << program;
    QTest::newRow("open an order") << QStringList{"--open-order", "7"} << CommandMode::OpenOrder
                                   << QStringList{"open-order=7"} << good << program;
    // Flags and options that were not given both yield an empty join. The "demo=" entry is
    // therefore also checked with isSet in parses().
    QTest::newRow("create a demo database, options in any order")
        << QStringList{"--demo", "--password", "masterkey", "--create-db", "/tmp/d.fdb"} << CommandMode::CreateDb
        << QStringList{"create-db=/tmp/d.fdb", "demo=", "password=masterkey", "user="} << good << program;
    QTest::newRow("upgrade with user and password")
        << QStringList{"--upgrade-db", "srv:/d.fdb", "--user", "ANA", "--password", "tajna"} << CommandMode::UpgradeDb
        << QStringList{"upgrade-db=srv:/d.fdb", "user=ANA", "password=tajna"} << good << program;
    // --set may come before the mode. Both values are kept in command-line order and joined with
    // "|".
    QTest::newRow("stays with settings in their order")
        << QStringList{"--set", "DnevCorrect=1", "--stays", "put.kvcalc", "--set", "DnevCorrect=0"}
        << CommandMode::Stays << QStringList{"stays=put.kvcalc", "set=DnevCorrect=1|DnevCorrect=0"} << good << program;
    // After =, the value is taken whole even when it starts with --. A separate argument that
    // starts with -- is refused instead (see the create-db --demo row).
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
    // Neither --pdf nor --db is given, so both have no values, and parses() also requires
    // isSet("pdf") to be false.
    QTest::newRow("employee list shown") << QStringList{"--print-employees"} << CommandMode::PrintEmployees
                                         << QStringList{"pdf=", "db="} << good << program;
    // --from and --to accept both the ISO and the dotted form of a day. parses() checks that they
    // become 1 and 31 May 2025.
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
    // A single dash is not an option prefix, so -db is a stray argument.
    QTest::newRow("a single dash") << QStringList{"--settlement", "7", "-db", "d.fdb"} << program << QStringList{}
                                   << "Neočekivani argument: -db" << CommandMode::Settlement;
    // With no mode known, the refusal is followed by the whole usage rather than one mode's line.
    QTest::newRow("an argument of no option") << QStringList{"nalog.fdb"} << program << QStringList{}
                                              << "Neočekivani argument: nalog.fdb" << program;
    // "--" is not an end-of-options marker here; it is a stray argument.
    QTest::newRow("-- ends nothing") << QStringList{"--stays", "a", "--", "b"} << program << QStringList{}
                                     << "Neočekivani argument: --" << CommandMode::Stays;
    QTest::newRow("repeated --db") << QStringList{"--settlement", "7", "--db", "a.fdb", "--db", "b.fdb"} << program
                                   << QStringList{} << "Opcija --db zadana je više puta." << CommandMode::Settlement;
    // --db as a separate argument and --db= count as the same option.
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
    // An option with no mode gets the whole usage, hence Program as usageOf.
    QTest::newRow("an option without a mode") << QStringList{"--db", "d.fdb"} << program << QStringList{}
                                              << "Opcija --db ide samo uz način rada." << program;
    // The message lists the clashing modes in the order they were given.
    QTest::newRow("two modes") << QStringList{"--stays", "a", "--settlement", "7"} << program << QStringList{}
                               << "Zadajte samo jedan način rada, ne: --stays, --settlement" << program;
    QTest::newRow("help with more") << QStringList{"--help", "--version"} << program << QStringList{}
                                    << "Zadajte samo jedan način rada" << program;

    // Values missing or malformed.
    QTest::newRow("--set at the end") << QStringList{"--stays", "a", "--set"} << program << QStringList{}
                                      << "Nedostaje vrijednost opcije --set." << CommandMode::Stays;
    // Backup takes two positional values, the database and then the file, which are joined with
    // "|".
    QTest::newRow("backup: the database and the file")
        << QStringList{"--backup", "srv:/d.fdb", "/b/d.fbk", "--user", "U"} << CommandMode::Backup
        << QStringList{"backup=srv:/d.fdb|/b/d.fbk", "user=U"} << good << program;
    // The first value may follow = while the second is the next argument. A --replace placed
    // before the mode is still taken.
    QTest::newRow("restore with replace, the first value after =")
        << QStringList{"--replace", "--restore=d.fbk", "/n.fdb"} << CommandMode::Restore
        << QStringList{"restore=d.fbk|/n.fdb", "replace="} << good << program;
    QTest::newRow("backup without its file") << QStringList{"--backup", "d.fdb"} << program << QStringList{}
                                             << "Nedostaje vrijednost opcije --backup." << CommandMode::Backup;
    // An option in the second value's place is not taken as that value, so the value is reported
    // missing.
    QTest::newRow("restore whose file is an option") << QStringList{"--restore", "d.fbk", "--replace", "/n.fdb"}
                                                     << program << QStringList{}
                                                     << "Nedostaje vrijednost opcije --restore." << CommandMode::Restore;
    QTest::newRow("backup takes no replace") << QStringList{"--backup", "d.fdb", "d.fbk", "--replace"} << program
                                             << QStringList{} << "Opcija --replace ne ide uz --backup."
                                             << CommandMode::Backup;
    QTest::newRow("a third value") << QStringList{"--backup", "d.fdb", "d.fbk", "x"} << program << QStringList{}
                                   << "Neočekivani argument: x" << CommandMode::Backup;
    // A next argument that starts with -- is never used as a value.
    QTest::newRow("the next option is no value") << QStringList{"--create-db", "--demo"} << program << QStringList{}
                                                 << "Nedostaje vrijednost opcije --create-db." << CommandMode::CreateDb;
    // An empty argument counts as no value.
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
    // --internal accepts only 0 or 1.
    QTest::newRow("internal neither 0 nor 1")
        << QStringList{"--print-order", "7", "--what", "driver", "--pdf", "n.pdf", "--internal", "2"} << program
        << QStringList{} << "Neispravna vrijednost opcije --internal: \"2\"" << CommandMode::PrintOrder;
    // 30 February does not exist, so the day is refused rather than moved to another date.
    QTest::newRow("not a day") << QStringList{"--employee-card", "5", "--from", "2026-02-30", "--to", "2026-03-01"}
                               << program << QStringList{} << "Neispravna vrijednost opcije --from: \"2026-02-30\""
                               << CommandMode::EmployeeCard;
    // With only --from given, the missing --to is named.
    QTest::newRow("the card needs its period") << QStringList{"--employee-card", "5", "--from", "1.4.2026"} << program
                                               << QStringList{} << "Nedostaje opcija --to." << CommandMode::EmployeeCard;
    // --what is given without --pdf, and the missing --pdf is named.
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
    // An impossible day in dotted form is refused just like one in ISO form.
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

// Shared by both data sets. A refused line must start with the expected text and, after its first
// line break, end with exactly the expected usage. An accepted line must match the mode and every
// listed value.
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
        // usageLine has no trailing break, so one is added before comparing it with the rest of
        // the error; usage() is compared as it stands.
        const QString usage = usageOf == CommandMode::Program ? CommandLine::usage()
                                                              : CommandLine::usageLine(usageOf) + u'\n';
        // indexOf finds the first break, so the fault itself must fit on one line and the usage
        // must make up all the rest.
        QCOMPARE(error.mid(error.indexOf(u'\n') + 1), usage);
        return;
    }
    QVERIFY2(line.isValid(), qPrintable(line.error()));
    QCOMPARE(line.mode(), mode);
    for (const QString &pair : values) {
        // section splits at the first = only: "set=DnevCorrect=1|DnevCorrect=0" gives the option
        // "set" and the expected text "DnevCorrect=1|DnevCorrect=0".
        const QString option = pair.section(u'=', 0, 0);
        const QString expected = pair.section(u'=', 1);
        // Repeated values are joined with "|" to match the row. An option that was not given
        // yields an empty string.
        QCOMPARE(line.values(option).join(u'|'), expected);
    }
    // Flags have no value but are given.
    if (values.contains(QStringLiteral("demo=")))
        QVERIFY(line.isSet(QStringLiteral("demo")));
    if (values.contains(QStringLiteral("pdf=")))
        QVERIFY(!line.isSet(QStringLiteral("pdf")));
    // Every good row with a from= entry uses 1 May to 31 May 2025, in ISO or dotted form, so both
    // forms are checked against the same days.
    if (std::any_of(values.cbegin(), values.cend(), [](const QString &v) { return v.startsWith(u"from="); })) {
        QCOMPARE(line.date(QStringLiteral("from")), QDate(2025, 5, 1));
        QCOMPARE(line.date(QStringLiteral("to")), QDate(2025, 5, 31));
    }
}

// Every mode given missing, repeated, empty, non-numeric, negative, huge and
// malformed values: each is refused with its fault and the mode's usage, or
// taken with a defined meaning. The rows are made from each mode's shortest
// good line, so a mode added to the table gets its share by adding its line.
void TestCommandLine::hostileValues_data()
{
    QTest::addColumn<QStringList>("args");
    QTest::addColumn<CommandMode>("mode");
    QTest::addColumn<QStringList>("values");
    QTest::addColumn<QString>("message");
    QTest::addColumn<CommandMode>("usageOf");

    // Describes one mode; the fields decide which kinds of rows the loop below makes for it.
    struct ModeLine
    {
        CommandMode mode;
        QStringList args;         // the shortest good line, the mode's option first
        bool takesId = false;     // the mode's value is an id
        QStringList required = {}; // options the mode cannot do without
        QStringList dates = {};    // its date options
        // False for modes that take no --db: create-db, upgrade-db, stays, open-order, backup and
        // restore.
        bool takesDb = true;
    };
    const QString from = QStringLiteral("2025-05-01"), to = QStringLiteral("2025-05-31");
    // Defaulted fields may be left off. Settlement gives only the mode, the line and takesId, so
    // it requires nothing, has no dates and takes --db.
    const QVector<ModeLine> lines = {
        {CommandMode::CreateDb, {"--create-db", "d.fdb"}, false, {}, {}, false},
        {CommandMode::UpgradeDb, {"--upgrade-db", "d.fdb"}, false, {}, {}, false},
        {CommandMode::Stays, {"--stays", "p.kvcalc"}, false, {}, {}, false},
        {CommandMode::OpenOrder, {"--open-order", "1"}, true, {}, {}, false},
        {CommandMode::PrintOrder, {"--print-order", "1", "--what", "driver", "--pdf", "n.pdf"}, true, {"what", "pdf"}},
        {CommandMode::Settlement, {"--settlement", "1"}, true},
        {CommandMode::PrintEmployees, {"--print-employees"}},
        {CommandMode::ImportRates, {"--import-rates", "l.json"}},
        {CommandMode::CashJournal, {"--cash-journal", "--currency", "EUR", "--from", from, "--to", to, "--pdf", "j.pdf"},
         false, {"currency", "from", "pdf"}, {"from", "to"}},
        {CommandMode::EmployeeCard, {"--employee-card", "1", "--from", from, "--to", to}, true, {"from", "to"},
         {"from", "to"}},
        {CommandMode::Register, {"--register", "--from", from, "--to", to}, false, {"from", "to"}, {"from", "to"}},
        {CommandMode::StatusCheck, {"--status-check", "-1", "--date", from}, false, {}, {"date"}},
        {CommandMode::FuelConsumption, {"--fuel-consumption", "1", "--from", from, "--to", to}, true, {},
         {"from", "to"}},
        {CommandMode::FuelPurchases, {"--fuel-purchases", "1", "--from", from, "--to", to}, true, {}, {"from", "to"}},
        {CommandMode::FuelSummary, {"--fuel-summary", "--from", from, "--to", to}, false, {}, {"from", "to"}},
        {CommandMode::CashBalance, {"--cash-balance", "--currency", "EUR", "--date", from}, false, {"currency", "date"},
         {"date"}},
        {CommandMode::Backup, {"--backup", "d.fdb", "d.fbk"}, false, {}, {}, false},
        {CommandMode::Restore, {"--restore", "d.fbk", "n.fdb"}, false, {}, {}, false},
    };
    const QString good;
    // Refused rows expect Program as their mode. Good rows put Program in usageOf, where parses()
    // does not read it.
    const CommandMode refused = CommandMode::Program;
    // Returns the new row so the caller can stream its columns; the row tag is "name: what".
    const auto row = [](const QString &name, const QString &what) -> QTestData & {
        return QTest::newRow(qPrintable(name + QStringLiteral(": ") + what));
    };
    // `args` with the value of `option` replaced by `value`.
    const auto withValue = [](QStringList args, const QString &option, const QString &value) {
        args[args.indexOf(QStringLiteral("--") + option) + 1] = value;
        return args;
    };
    // Signs, spaces, decimal and exponent forms, hex, and 2147483648 (one past the largest id
    // accepted below) must all be refused, with the value quoted in the message.
    const QStringList badIds = {"x", "-5", "0", "-0", "+7", " 7", "7 ", "7.0", "7,0", "1e3", "0x10", "2147483648",
                                "99999999999999999999", QString::fromUtf8("\xef\xbc\x97"), QString::fromUtf8("\xd9\xa3"),
                                "7; DROP TABLE NALOZI"};
    // All of these must be refused: impossible days (2025 has no 29 February), other separators
    // and shapes, surrounding spaces, a trailing break and a time part.
    const QStringList badDays = {"2025-13-01", "2025-02-29", "32.01.2025", "1.1.25", "2025/05/01", "-2025-05-01",
                                 "99999-01-01", "0000-01-01", "danas", "2025-05-01T00:00", " 2025-05-01",
                                 "2025-05-01 ", "2025-05-01\n", "01.05.2025..", "1..5.2025",
                                 QString::fromUtf8("\xd9\xa2\xd9\xa0\xd9\xa2\xd9\xa5-05-01")};

    // Each mode yields the same kinds of rows, chosen by its fields.
    for (const ModeLine &line : lines) {
        const QString option = line.args.first();
        const QString name = option.mid(2);
        // True when the mode's option has a value of its own. StatusCheck's "-1" counts because it
        // does not start with --, while PrintEmployees and Register have none.
        const bool hasValue = line.args.size() > 1 && !line.args.at(1).startsWith(QLatin1String("--"));
        // The shortest line must be accepted, with no values checked.
        row(name, "the shortest line") << line.args << line.mode << QStringList{} << good << refused;

        // The mode twice, with the same value and with another.
        QStringList twice = line.args;
        // Repeating the mode is refused even with the same value. An example is
        // {"--backup","d.fdb","d.fbk","--backup","d.fdb","d.fbk"}.
        twice << option;
        if (hasValue)
            twice << line.args.at(1);
        // These two modes take two values, so the second value is repeated as well.
        if (line.mode == CommandMode::Backup || line.mode == CommandMode::Restore)
            twice << line.args.at(2);
        row(name, "the mode twice") << twice << refused << QStringList{}
                                    << QStringLiteral("Opcija %1 zadana je više puta.").arg(option) << line.mode;

        if (hasValue) {
            row(name, "the mode's value missing at the end")
                << QStringList{option} << refused << QStringList{}
                << QStringLiteral("Nedostaje vrijednost opcije %1.").arg(option) << line.mode;
            // The option with = is followed by the rest of the line. For Backup this gives
            // {"--backup=","d.fbk"}, whose empty first value must be reported as missing.
            row(name, "the mode's value empty after =")
                << (QStringList{option + u'='} + line.args.mid(2))
                << refused << QStringList{} << QStringLiteral("Nedostaje vrijednost opcije %1.").arg(option)
                << line.mode;
        }
        // Only modes whose value is an id get the id rows.
        if (line.takesId) {
            for (const QString &bad : badIds)
                row(name, "id \"" + bad + u'"')
                    << withValue(line.args, name, bad) << refused << QStringList{}
                    << QStringLiteral("Neispravna vrijednost opcije %1: \"%2\"").arg(option, bad) << line.mode;
            // The largest id the database holds, and leading zeros: a
            // decimal number all the same.
            row(name, "the largest id") << withValue(line.args, name, "2147483647") << line.mode
                                        << QStringList{name + "=2147483647"} << good << refused;
            row(name, "id with leading zeros") << withValue(line.args, name, "007") << line.mode
                                               << QStringList{name + "=007"} << good << refused;
        }
        // Drops a required option together with its value, for example --currency EUR from the
        // cash journal line, and expects that option to be named as missing.
        for (const QString &required : line.required) {
            QStringList without = line.args;
            const qsizetype at = without.indexOf(QStringLiteral("--") + required);
            without.remove(at, 2);
            row(name, "without --" + required) << without << refused << QStringList{}
                                               << QStringLiteral("Nedostaje opcija --%1.").arg(required) << line.mode;
        }
        for (const QString &date : line.dates) {
            // The bad value is quoted as given, except that a line break appears in the message as
            // the two characters \n.
            for (const QString &bad : badDays)
                row(name, "--" + date + " \"" + bad + u'"')
                    << withValue(line.args, date, bad) << refused << QStringList{}
                    << QStringLiteral("Neispravna vrijednost opcije --%1: \"%2\"")
                           .arg(date, QString(bad).replace(u'\n', QStringLiteral("\\n")))
                    << line.mode;
            // A date option added a second time, even with a good day, is refused as repeated.
            row(name, "--" + date + " repeated")
                << (line.args + QStringList{"--" + date, from}) << refused << QStringList{}
                << QStringLiteral("Opcija --%1 zadana je više puta.").arg(date) << line.mode;
            // A date option with nothing after it is missing its value.
            row(name, "--" + date + " without its day")
                << (line.args + QStringList{"--" + date}) << refused << QStringList{}
                << QStringLiteral("Nedostaje vrijednost opcije --%1.").arg(date) << line.mode;
        }
        // Only modes with a from-to period get these rows.
        if (line.dates.contains(QStringLiteral("to"))) {
            // Swaps the two days, giving --from 2025-05-31 --to 2025-05-01, which must be refused
            // with both days named.
            QStringList reversed = withValue(withValue(line.args, "from", to), "to", from);
            row(name, "a period that ends before it begins")
                << reversed << refused << QStringList{}
                << QStringLiteral("Razdoblje završava prije nego što počinje: --from %1 je iza --to %2.").arg(to, from)
                << line.mode;
            // A period where from equals to is valid.
            row(name, "a period of one day") << withValue(line.args, "to", from) << line.mode << QStringList{} << good
                                             << refused;
        }
        if (line.takesDb) {
            // The separate form and the = form together still count as two --db options.
            row(name, "--db twice") << (line.args + QStringList{"--db", "a.fdb", "--db=b.fdb"}) << refused
                                    << QStringList{} << "Opcija --db zadana je više puta." << line.mode;
            row(name, "--db without its value") << (line.args + QStringList{"--db"}) << refused << QStringList{}
                                                << "Nedostaje vrijednost opcije --db." << line.mode;
            // A path of any length and any characters is a path; opening
            // it is the mode's work.
            const QString hostile = QStringLiteral("/tmp/O'Brien \"%_\\'; DROP TABLE NALOZI; --.fdb");
            row(name, "a hostile database path taken verbatim")
                << (line.args + QStringList{"--db", hostile}) << line.mode << QStringList{"db=" + hostile} << good
                << refused;
            // Length alone never causes a path to be refused.
            const QString huge(100000, u'x');
            row(name, "a path of 100 000 characters") << (line.args + QStringList{"--db=" + huge}) << line.mode
                                                      << QStringList{"db=" + huge} << good << refused;
        }
    }

    // The status check's kind is one of four.
    for (const char *bad : {"3", "-2", "01", "+1", "sve", "1.0", ""})
        row("status-check", QStringLiteral("kind \"%1\"").arg(QLatin1String(bad)))
            << QStringList{"--status-check=" + QLatin1String(bad)} << refused << QStringList{}
            << (*bad ? QStringLiteral("Neispravna vrijednost opcije --status-check: \"%1\"").arg(QLatin1String(bad))
                     : QStringLiteral("Nedostaje vrijednost opcije --status-check."))
            << CommandMode::StatusCheck;
    // A stray argument or an unknown option on more than one line.
    row("settlement", "a stray argument with a line break")
        << QStringList{"--settlement", "7", "a\nb"} << refused << QStringList{} << "Neočekivani argument: a\\nb"
        << CommandMode::Settlement;
    // Only the name before = is quoted, with its break escaped.
    row("settlement", "an unknown option with a line break")
        << QStringList{"--settlement", "7", "--d\nb=x"} << refused << QStringList{} << "Nepoznata opcija: --d\\nb"
        << CommandMode::Settlement;
    // Texts that the modes compare with stored ones are taken verbatim.
    const QString driver = QStringLiteral("O'Brien'; DROP TABLE NALOZI; -- %_\\");
    // --driver is in no required list, but it is accepted and its text is kept unchanged.
    row("register", "a hostile driver's name") << QStringList{"--register", "--from", from, "--to", to, "--driver", driver}
                                               << CommandMode::Register << QStringList{"driver=" + driver} << good
                                               << refused;
    row("register", "a plate with a value that begins with --")
        << QStringList{"--register", "--from", from, "--to", to, "--plate=--ZG"} << CommandMode::Register
        << QStringList{"plate=--ZG"} << good << refused;
}

// Runs the same checks on the hostile rows. QFETCH in parses() can read them because both data
// functions declare identical columns.
void TestCommandLine::hostileValues()
{
    parses();
}

// Kinds are stored as int, so CommandApplication needs no metatype declaration to be used as a
// column.
void TestCommandLine::applicationOfTheMode_data()
{
    QTest::addColumn<QStringList>("args");
    QTest::addColumn<int>("application");
    QTest::addColumn<bool>("screen");

    const auto kind = [](CommandApplication a) { return int(a); };
    // Starting with no arguments, like opening an order, needs the main window and a screen.
    QTest::newRow("program") << QStringList{} << kind(CommandApplication::MainWindow) << true;
    QTest::newRow("open an order") << QStringList{"--open-order", "1"} << kind(CommandApplication::MainWindow) << true;
    QTest::newRow("help") << QStringList{"--help"} << kind(CommandApplication::None) << false;
    QTest::newRow("settlement") << QStringList{"--settlement", "1"} << kind(CommandApplication::Core) << false;
    QTest::newRow("stays") << QStringList{"--stays", "a"} << kind(CommandApplication::Core) << false;
    // Printing an order to a file needs the Gui kind but no screen.
    QTest::newRow("order printout draws without a screen")
        << QStringList{"--print-order", "1", "--what", "driver", "--pdf", "a.pdf"} << kind(CommandApplication::Gui)
        << false;
    // Without --pdf the employee list is shown, so the Widgets kind needs a screen; with --pdf it
    // does not.
    QTest::newRow("employee list in the preview")
        << QStringList{"--print-employees"} << kind(CommandApplication::Widgets) << true;
    QTest::newRow("employee list to a file") << QStringList{"--print-employees", "--pdf", "a.pdf"}
                                             << kind(CommandApplication::Widgets) << false;
}

// Each line must parse as valid before its application kind and screen need are compared.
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
    // The usage must open with the bare program line, before any mode.
    const QString usage = CommandLine::usage();
    QVERIFY(usage.startsWith(QStringLiteral("Uporaba:\n  kalvor\n")));
    // Each listed mode line must appear exactly once. The "kalvor " prefix ties each match to the
    // start of a usage line.
    for (const char *mode : {"--create-db PUTANJA", "--upgrade-db BAZA", "--stays DATOTEKA", "--open-order ID",
                             "--print-order ID", "--settlement ID", "--print-employees", "--import-rates DATOTEKA",
                             "--employee-card ID",
                             "--help", "--version"})
        QCOMPARE(usage.count(QStringLiteral("kalvor ") + QLatin1String(mode)), 1);
    // A mode's own line is given in full, with optional options in brackets and --set marked as
    // repeatable.
    QCOMPARE(CommandLine::usageLine(CommandMode::Settlement),
             QStringLiteral("Uporaba: kalvor --settlement ID [--db BAZA] [--user K] [--password L] "
                            "[--set KLJUČ=VRIJEDNOST]..."));
}

QTEST_GUILESS_MAIN(TestCommandLine)
#include "tst_commandline.moc"
